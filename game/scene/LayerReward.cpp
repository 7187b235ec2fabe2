/*
 * Shows the ranking reward table and pays the player's own reward in two steps. Opening the layer
 * requests the rewards of the board that matches the challenge tier; paihangRewardCallback fills
 * the table, keeps the player's amounts in fields and submits a claim. Only an accepted claim,
 * reported to paihangRewardSubmitCallback, adds those amounts to UserInfo and opens the box that
 * shows them. The rewardWaiting flag links the two steps, so one stored reward is paid at most
 * once.
 */
#include "scene/LayerReward.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/SaturatingMath.h"
#include "common/TextEncoding.h"
#include "common/TextHelpers.h"
#include "common/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "scene/PaihangJangliBoxLayer.h"

namespace {

// A table reads as entries split by "#", each a place, a colon and its amounts:
// "1:500;20;5#2:300;10;3" holds places 1 and 2. The player's own reward is the amounts part alone,
// "500;20;5".
constexpr const char* kAmountSeparator = ";";
constexpr const char* kEntrySeparator = "#";
constexpr const char* kPlaceSeparator = ":";
constexpr float kLoadingFontSize = 24.f;

// The part at the index, or the empty text.
std::string partAt(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? parts[index] : std::string();
}

// Leading digits as atoi reads them, without its overflow behaviour; 0 for a missing part. A
// reward only ever adds: a negative amount pays nothing.
int amountAt(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? std::max(0, engine::Value(parts[index]).asInt()) : 0;
}

}  // namespace

LayerReward* LayerReward::m_instance = nullptr;

LayerReward::~LayerReward() {
    if (m_instance == this) m_instance = nullptr;
}

bool LayerReward::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void LayerReward::loadFinishCallBack() {
    // Set before the reward request at the end of this method, so the layer is already reachable
    // through m_instance when the request goes out.
    m_instance = this;
    layout::swallowTouches(this);
    addBackKeyListener([this] { okBtnTouchCallBack(nullptr); });
    engine::Node* root = layout::addLayout(this, kLayoutFile, 0);
    if (auto* ok = layout::find<engine::ui::Button>(root, "Button_1"))
        ok->addClickEventListener([this](engine::Ref* s) { okBtnTouchCallBack(s); });
    layout::setText(root, "Text_5", GBKToUTF8(kWhenText));
    layout::setText(root, "Text_6", GBKToUTF8(kHowText));
    listView = layout::find<engine::ui::ScrollView>(root, "ScrollView_1");
    if (listView) {
        listView->removeAllChildrenWithCleanup(true);
        loadingText = engine::ui::Text::create(GBKToUTF8(kLoadingText), "", kLoadingFontSize);
        loadingText->setPosition(listView->getPosition());
        // The label goes beside the list, not into it: showRewardList removes the list's children
        // but still uses loadingText on a later call. Sharing the parent also lets the list's
        // position be used unchanged.
        if (engine::Node* parent = listView->getParent()) parent->addChild(loadingText);
    }
    // A tier without a board sends no request, and the loading text stays until showRewardList is
    // called.
    const int board = currentBoard();
    if (board != kNoBoard) getPaiHangReward(board);
}

void LayerReward::okBtnTouchCallBack(engine::Ref*) { removeFromParentAndCleanup(true); }

void LayerReward::showRewardList(const char* rewardTable) {
    // Hidden before the list is checked and whatever the table holds, so a null or empty table
    // also ends the loading display.
    if (loadingText) loadingText->setVisible(false);
    if (listView == nullptr) return;
    // A table of fewer entries or parts shows the missing ones as empty texts.
    const std::vector<std::string> entries = split(rewardTable != nullptr ? rewardTable : "", kEntrySeparator);
    listView->removeAllChildrenWithCleanup(true);
    const engine::Size view = listView->getContentSize();
    const float pitch = kRowHeight + kRowGap;
    // The scroll height is that of kTableRows rows, however many entries arrived, because the loop
    // below builds a row for each of them.
    listView->setInnerContainerSize(engine::Size{view.width, pitch * kTableRows});
    for (int i = 0; i < kTableRows; ++i) {
        const std::string entry = partAt(entries, static_cast<size_t>(i));
        const size_t colon = entry.find(kPlaceSeparator);
        // This local text hides the field place, which holds the player's own rank. An entry
        // without a colon is taken whole as the place and leaves the three amounts blank.
        const std::string place = colon == std::string::npos ? entry : entry.substr(0, colon);
        const std::vector<std::string> amounts =
            split(colon == std::string::npos ? std::string() : entry.substr(colon + 1), kAmountSeparator);
        engine::Node* row = engine::LayoutReader::createNode(kRowFile);
        row->setPosition(view.width / 2.f + kRowDx,
                         view.height - kRowTopOffset - pitch * static_cast<float>(i) - kRowHeight / 2.f);
        row->setTag(i);
        listView->addChild(row);
        layout::setText(row, "Text_38", partAt(amounts, 0));
        layout::setText(row, "Text_38_Copy", partAt(amounts, 1));
        layout::setText(row, "Text_38_Copy_Copy", partAt(amounts, 2));
        layout::setText(row, "Text_37", GBKToUTF8(("第" + place + "名").c_str()));
    }
}

// Tiers other than 0 and 1 have no board; callers must check for kNoBoard before sending a
// request.
int LayerReward::currentBoard() {
    switch (UserInfo::getInstance()->challengeTier) {
        case 0: return kBoardOfTier0;
        case 1: return kBoardOfTier1;
        default: return kNoBoard;
    }
}

void LayerReward::paihangRewardCallback(int rank, const char* ownReward, const char* rewardTable) {
    showRewardList(rewardTable);
    const std::vector<std::string> parts =
        split(ownReward != nullptr ? ownReward : "", kAmountSeparator);
    // The incoming rank counts from 0, so rank 0 is shown as place 1.
    place = saturatingSum(rank, 1);
    gold = amountAt(parts, 0);
    energy = amountAt(parts, 1);
    diamonds = amountAt(parts, 2);
    // The amounts are held here because the claim's answer carries only a yes or no. With "500;20"
    // the gold is 500, the energy 20 and the missing diamonds 0.
    rewardWaiting = true;
    const int board = currentBoard();
    if (board != kNoBoard) getPaiHangRewardSubmit(board);
}

void LayerReward::paihangRewardSubmitCallback(bool accepted) {
    // A refused claim leaves rewardWaiting set, so a later accepted answer can still pay the
    // stored amounts.
    if (!accepted) return;
    if (!rewardWaiting) {
        engine::log("ranking reward claim dropped: no reward is waiting to be paid");
        return;
    }
    // Cleared before paying, so a second accepted answer stops at the check above and adds
    // nothing.
    rewardWaiting = false;
    UserInfo* user = UserInfo::getInstance();
    user->addUserGold(gold);
    user->addUserEnergy(energy);
    user->addUserDiamond(diamonds);
    // The amounts are already added by now; failing to create the box only loses the display, not
    // the reward.
    if (PaihangJangliBoxLayer* box = PaihangJangliBoxLayer::create()) {
        addChild(box, kBoxZOrder);
        box->setTextPaiming(place);
        box->setTextGold(gold);
        box->setTextEnergy(energy);
        box->setTextDiamond(diamonds);
    }
}
