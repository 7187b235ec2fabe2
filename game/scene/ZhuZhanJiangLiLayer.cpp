/*
 * Shows gold rewards as rows in a scroll view and pays them all out with one press. init builds
 * the layout, sizes the scroll container and then adds the rows through showInvitedGold, which
 * keeps each amount as the row's tag. okBtnCallBack sums those tags, empties the list and credits
 * the player, then updates the gold display and shows a notice that removes itself. The rows
 * vector holds plain pointers to children of the scroll view, so both have to be emptied together.
 */
#include "scene/ZhuZhanJiangLiLayer.h"

#include <algorithm>
#include <string>

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "scene/FriendList.h"
#include "scene/GIvedTiliLayer.h"
#include "scene/SceneManager.h"
#include "scene/TopNodeManager.h"

namespace {

using engine::ui::Button;

constexpr int kNoticeZOrder = 1;
constexpr float kNoticeLabelScale = 2.f;
constexpr float kNoticeDelaySeconds = 1.f;
constexpr float kNoticeFadeSeconds = 1.f;
// The sample rows: ids from 20000, gold from 100 in steps of 10.
constexpr int kSampleFirstId = 20000;
constexpr int kSampleFirstGold = 100;
constexpr int kSampleGoldStep = 10;
constexpr const char* kSampleName = "nick_name";
constexpr const char* kSampleTime = "2015-10-20 17:49";
// A row stands this share of its height above its slot's foot.
constexpr double kRowLift = 0.4;
constexpr float kRowX = 240.f;

}  // namespace

ZhuZhanJiangLiLayer* ZhuZhanJiangLiLayer::s_instance = nullptr;

ZhuZhanJiangLiLayer::~ZhuZhanJiangLiLayer() {
    // Another layer may have registered itself meanwhile, so a layer clears only its own entry.
    if (s_instance == this) s_instance = nullptr;
}

bool ZhuZhanJiangLiLayer::init() {
    if (!LayerBase::init()) return false;
    GIvedTiliLayer::addDimBand(this);
    s_instance = this;
    layout::swallowTouches(this);
    addBackKeyListener([this] { cancalBtnCallBack(nullptr); });
    layoutRoot = engine::LayoutReader::createNode(kLayoutFile);
    addChild(layoutRoot);
    if (auto* close = layout::find<Button>(layoutRoot, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { cancalBtnCallBack(sender); });
    if (auto* all = layout::find<Button>(layoutRoot, kClaimAllButton)) {
        all->addClickEventListener([this](engine::Ref* sender) { okBtnCallBack(sender); });
        all->setTag(kClaimAllTag);
    }
    scrollView = layout::find<engine::ui::ScrollView>(layoutRoot, kScrollView);
    // Without the scroll view the layer still opens: showInvitedGold then adds nothing, and claim
    // all finds no rows.
    if (scrollView == nullptr) return true;
    scrollView->removeChildByName(kSampleRow);
    // Fifteen rows of 37 need 555; a taller view wins, so the content is at least as high as the
    // view. The size must be set before the rows are added, since showInvitedGold measures down
    // from the container's height.
    const float content = std::max(kRowHeight * kSampleRows, scrollView->getContentSize().height);
    scrollView->setInnerContainerSize(
        engine::Size{scrollView->getInnerContainerSize().width, content});
    for (int i = 0; i < kSampleRows; ++i)
        showInvitedGold(kSampleFirstId + i, kSampleName, kSampleTime,
                        kSampleFirstGold + kSampleGoldStep * i);
    return true;
}

void ZhuZhanJiangLiLayer::showInvitedGold(int, const char* nameText, const char* timeText, int gold) {
    if (scrollView == nullptr) return;
    engine::Node* row = engine::LayoutReader::createNode(kRowFile);
    rows.push_back(row);
    const double height = scrollView->getInnerContainerSize().height;
    const double n = static_cast<double>(rows.size());
    // The row is already in the vector, so n starts at 1: with a container height of 555 the first
    // row stands at 555 − 0.6 × 37 = 532.8 and the second at 495.8.
    row->setPosition(kRowX, static_cast<float>(height - (n - kRowLift) * kRowHeight));
    row->setTag(gold);
    scrollView->addChild(row);
    layout::setText(row, kRowNameText, nameText ? nameText : "");
    layout::setText(row, kRowTimeText, timeText ? timeText : "");
    layout::setText(row, kRowGoldText, std::to_string(gold));
}

void ZhuZhanJiangLiLayer::okBtnCallBack(engine::Ref*) {
    if (rows.empty()) {
        systemToast(GBKToUTF8(kNoRewardToast));
        return;
    }
    int sum = 0;
    for (engine::Node*& row : rows) {
        if (row == nullptr) continue;
        sum += row->getTag();
        row->removeFromParentAndCleanup(true);
        row = nullptr;
    }
    // With the list empty, a second press pays nothing and ends in the toast.
    rows.clear();
    UserInfo* user = UserInfo::getInstance();
    // Credited before the top bar is updated, because the bar's text is read back from the new
    // total.
    user->addUserGold(sum);
    if (TopNodeManager* bar = TopNodeManager::getCurInstance())
        bar->setGoldText(std::to_string(user->getUserGold()).c_str());
    if (FriendList* list = FriendList::getCurInstance()) list->deleteXiaoxiTanhao();

    engine::Node* notice = engine::LayoutReader::createNode(kNoticeFile);
    addChild(notice, kNoticeZOrder);
    if (auto* label = layout::find<engine::ui::TextAtlas>(notice, kNoticeLabel)) {
        label->setScale(kNoticeLabelScale);
        // Anchored at the middle of its left edge, so a longer sum grows to the right.
        label->setAnchorPoint(engine::Vec2{0.f, 0.5f});
        label->setString(std::to_string(sum));
    }
    notice->runAction(engine::Sequence::create(engine::DelayTime::create(kNoticeDelaySeconds),
                                               engine::FadeTo::create(kNoticeFadeSeconds, 0),
                                               engine::RemoveSelf::create(true)));
}

void ZhuZhanJiangLiLayer::cancalBtnCallBack(engine::Ref*) {
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
    // Cleared before the removal, which may release the last reference and destroy the layer;
    // nothing may touch a member after that.
    if (s_instance == this) s_instance = nullptr;
    removeFromParentAndCleanup(true);
}
