/*
 * Turns reported stamina gifts into rows and claimed rows into stamina. init builds the layout and
 * then asks for the gifts; each report reaches showGivedTili, which appends to rows and senderIds
 * at the same index. Both claim paths read the stored stamina, refuse when it is full, null the
 * claimed entries instead of erasing them, send getPower for the sender and write the new total
 * through storeStamina. The two vectors must therefore grow together and never be compacted on
 * their own.
 */
#include "scene/GIvedTiliLayer.h"

#include <algorithm>
#include <string>

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Layer.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/FriendList.h"
#include "scene/SceneManager.h"
#include "scene/TopNodeManager.h"
#include "scene/ZhuZhanJiangLiLayer.h"

namespace {

using engine::ui::Button;

constexpr uint8_t kBandOpacity = 150;
// The dimmed band: the full width and the middle 80% of the height, around the inbox's origin
// (the friend list's layout root, at the screen centre).
constexpr float kBandHeightShare = 0.8f;

}  // namespace

GIvedTiliLayer* GIvedTiliLayer::s_instance = nullptr;

// The inbox's origin is the screen centre, while a colour layer is placed by its lower left
// corner, hence the shift by half its size. A visible area of 960 x 640 gives a 960 x 512 band at
// (-480, -256).
void GIvedTiliLayer::addDimBand(engine::Node* inbox) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* band = engine::LayerColor::create(engine::Color4B{0, 0, 0, kBandOpacity}, visible.width,
                                            visible.height * kBandHeightShare);
    band->setPosition(-visible.width * 0.5f, -visible.height * kBandHeightShare * 0.5f);
    inbox->addChild(band);
}

GIvedTiliLayer::~GIvedTiliLayer() {
    if (s_instance == this) s_instance = nullptr;
}

bool GIvedTiliLayer::init() {
    if (!LayerBase::init()) return false;
    // Added before the layout so that it is drawn behind it.
    addDimBand(this);
    s_instance = this;
    layout::swallowTouches(this);
    addBackKeyListener([this] { cancalBtnCallBack(nullptr); });
    layoutRoot = engine::LayoutReader::createNode(kLayoutFile);
    addChild(layoutRoot);
    if (auto* assist = layout::find<Button>(layoutRoot, kAssistButton))
        assist->addClickEventListener([this](engine::Ref* sender) { zhuzhanBtnCallBack(sender); });
    if (auto* close = layout::find<Button>(layoutRoot, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { cancalBtnCallBack(sender); });
    if (auto* all = layout::find<Button>(layoutRoot, kClaimAllButton)) {
        all->addClickEventListener([this](engine::Ref* sender) { okBtnCallBack(sender); });
        all->setTag(kClaimAllTag);
    }
    listPanel = layout::find<engine::Node>(layoutRoot, kListPanel);
    // Without the named panel the rows go straight on the layout root, so listPanel is not null
    // when rows are added.
    if (listPanel == nullptr) listPanel = layoutRoot;
    // The sample rows in the layout would otherwise stand among the real ones.
    for (const char* sample : kSampleRows)
        if (engine::Node* row = listPanel->getChildByName(sample)) row->removeFromParentAndCleanup(true);
    // Asked last: by now the instance is set and the list panel is ready to take rows.
    checkSendedPower();
    return true;
}

void GIvedTiliLayer::showGivedTili(int userId, const char* nameText, const char* secondText) {
    engine::log("1---------------------------");
    // Claim all adds 2 stamina a row: past this many gift reports in one opening (far more than
    // the panel shows) a report is dropped, so one claim adds at most twice this.
    constexpr size_t kMaxGiftRows = 50;
    if (rows.size() >= kMaxGiftRows) {
        engine::log("stamina gift from %d dropped: the inbox holds %d rows", userId, static_cast<int>(rows.size()));
        return;
    }
    engine::Node* row = engine::LayoutReader::createNode(kRowFile);
    rows.push_back(row);
    listPanel->addChild(row);
    // The slot counts claimed rows too, as their entries stay in the vector. The third row ever
    // added has slot 2 and lands at 378 - 2 * 38.41 = 301.18.
    const float slot = static_cast<float>(rows.size() - 1);
    row->setPosition(kRowX, kFirstRowY - slot * kRowPitch);
    if (auto* claim = layout::find<Button>(row, kRowClaimButton)) {
        claim->addClickEventListener([this](engine::Ref* sender) { lingquBtnCallBack(sender); });
        // The tag carries the sender's id to lingquBtnCallBack, which finds the rows by it and not
        // by their position.
        claim->setTag(userId);
    }
    layout::setText(row, kRowNameText, nameText ? nameText : "");
    layout::setText(row, kRowSecondText, secondText ? secondText : "");
    senderIds.push_back(userId);
}

// Shows the toast as well as answering, so call it only when a claim is really being tried. At 99
// a claim still goes through and may pass 100.
bool GIvedTiliLayer::staminaFull(int stamina) const {
    if (stamina < kStaminaFull) return false;
    systemToast(GBKToUTF8(kFullToast));
    return true;
}

// Writes the stored value and the top bar together so that they agree; the bar is skipped when
// there is none.
void GIvedTiliLayer::storeStamina(int stamina) {
    UserInfo::getInstance()->setIntegerUserInfo(userkey::kStaminaNum, stamina);
    if (TopNodeManager* bar = TopNodeManager::getCurInstance()) bar->setTiliBar(stamina);
}

// Clears every row of one sender but adds a single gift. It reads the tag before the loop, since
// removing the row can destroy the button that was tapped.
void GIvedTiliLayer::lingquBtnCallBack(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return;
    const int stamina = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kStaminaNum);
    const int id = button->getTag();
    if (staminaFull(stamina)) return;
    // The tapped button goes with its row: keep what is needed of it first.
    for (size_t k = 0; k < rows.size(); ++k) {
        if (senderIds[k] != id || rows[k] == nullptr) continue;
        rows[k]->removeFromParentAndCleanup(true);
        rows[k] = nullptr;
        // Each removal lifts all remaining later rows by one pitch, including rows of the same
        // sender still to be removed. With senders A, B, A, C, removing the first row lifts three
        // rows and removing the third lifts C again, leaving B and C in the first two slots.
        for (size_t later = k + 1; later < rows.size(); ++later)
            if (rows[later]) rows[later]->setPosition(rows[later]->getPosition() + engine::Vec2{0.f, kRowPitch});
    }
    // One sender's gifts are worth one gift, however many rows they fill.
    storeStamina(stamina + kGiftStamina);
    getPower(id);
    // The friend list is told only once no unclaimed row is left.
    const bool anyLeft = std::any_of(rows.begin(), rows.end(), [](engine::Node* r) { return r != nullptr; });
    if (!anyLeft)
        if (FriendList* list = FriendList::getCurInstance()) list->deleteXiaoxiTanhao();
}

// Fullness is checked once, before the loop, so the total may go past 100: 99 with three open rows
// ends at 105. Entries already nulled by single claims are skipped and earn nothing.
void GIvedTiliLayer::okBtnCallBack(engine::Ref*) {
    int stamina = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kStaminaNum);
    if (staminaFull(stamina)) return;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (rows[k] == nullptr) continue;
        getPower(senderIds[k]);
        rows[k]->removeFromParentAndCleanup(true);
        rows[k] = nullptr;
        stamina += kGiftStamina;
    }
    // Stored once after the loop, so the top bar is updated a single time with the final total.
    storeStamina(stamina);
    if (FriendList* list = FriendList::getCurInstance()) list->deleteXiaoxiTanhao();
}

void GIvedTiliLayer::zhuzhanBtnCallBack(engine::Ref*) {
    if (ZhuZhanJiangLiLayer* rewards = ZhuZhanJiangLiLayer::create()) addChild(rewards, kAssistZOrder);
}

// The shown-layer state and the instance are reset before the removal, which may destroy this
// object.
void GIvedTiliLayer::cancalBtnCallBack(engine::Ref*) {
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
    if (s_instance == this) s_instance = nullptr;
    removeFromParentAndCleanup(true);
}
