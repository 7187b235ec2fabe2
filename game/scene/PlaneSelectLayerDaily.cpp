// What a hub build checks beyond its layout: the sign-in streak, the first build of the day, the
// tutorial steps, the festival icon and the one-time update notice.
#include "common/ClickSound.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "scene/DuanwuLayer.h"
#include "scene/HubDailyDates.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/PlaneSelectLayer.h"

#include "scene/LayerJiaoXue.h"
#include "scene/TaskLayer.h"
#include "scene/TopNodeManager.h"

namespace {

constexpr int kLadderRestart = 0;
constexpr int kBonusChancesPerDay = 2;
constexpr int kDreamGiftsAtDayStart = 0;

const engine::Vec2 kFestivalIconPosition{433.f, 470.f};
constexpr const char* kFestivalButton = "Button_4";
constexpr int kFestivalIconZOrder = 0;
constexpr const char* kNoticeFrame = "tongyonganjian_kong.png";
// Stretches the empty frame into a touch area for the whole screen; a frame 20 units wide would
// become 2000 wide.
constexpr float kNoticeButtonScale = 100.f;
constexpr int kNoticeButtonZOrder = 2;
// Below the pop-ups at 1, so a panel opened during the same build lies over the notice.
constexpr int kNoticeZOrder = 0;

// The hub's tutorial steps (the overlay's step table names them).
constexpr int kStepDone = -26;
constexpr int kStepWelcome = -50;
constexpr int kStepHangarButton = -44;
constexpr int kStepSecondStage = -37;
constexpr int kStepQuest = -36;
constexpr int kStepClaimFirst = -35;
constexpr int kStepClaimSecond = -34;
constexpr int kStepUnfinishedQuest = -33;
constexpr int kStepLongPress = -31;
constexpr int kStepEvolution = -30;
constexpr int kStepWellDone = -27;

}  // namespace

// Only reads the stored sign-in date and never writes it. A broken streak therefore puts the
// ladder back to 0 on each build until that date changes, and a kept one leaves both the ladder
// and the badge alone.
void PlaneSelectLayer::setDenglujiangli() {
    UserInfo* user = UserInfo::getInstance();
    switch (signInStreak(DayStamp{user->preDengluYear, user->preDengluDay}, todayStamp())) {
        case SignInStreak::CLAIMED_TODAY:
            hideEntry(kSignInBadge);
            return;
        case SignInStreak::KEPT:
            return;
        case SignInStreak::BROKEN:
            user->setIntegerUserInfo(userkey::kJiangpinLevel, kLadderRestart);
            return;
    }
}

void PlaneSelectLayer::setFirstJinruData() {
    UserInfo* user = UserInfo::getInstance();
    const DayStamp today = todayStamp();
    if (DayStamp{user->preJinruYear, user->preJinruDay} == today) return;
    // The test above reads these two fields, so they are set directly along with the stored keys;
    // a second build on the same day then returns early and leaves the counts alone.
    user->preJinruYear = today.year;
    user->preJinruDay = today.day;
    user->setIntegerUserInfo(userkey::kPreJinruYear, today.year);
    user->setIntegerUserInfo(userkey::kPreJinruDay, today.day);
    // The chances are set, not added, so unused ones do not pile up: a player with 1 left from
    // yesterday has 2 today, not 3.
    user->setIntegerUserInfo(userkey::kLaserBonusCount, kBonusChancesPerDay);
    user->setIntegerUserInfo(userkey::kMeteorBonusCount, kBonusChancesPerDay);
    user->setIntegerUserInfo(userkey::kDreamGiftNum, kDreamGiftsAtDayStart);
}

// Sorts the current step into three outcomes: an overlay on the stage-map button (-50, -37), an
// overlay on the hangar button (-44, -31, -30, -27) or the task screen (-36 to -33). Steps in
// between, such as -49 or -43, need nothing from the hub, and from -26 on the tutorial is over.
void PlaneSelectLayer::showJiaoxue() {
    UserInfo* user = UserInfo::getInstance();
    const int step = user->getJiaoxueJindu();
    if (step >= kStepDone) return;
    auto* hangar = engine::ui::seek<engine::ui::Button>(root, kHangarButton);
    auto* stageMap = engine::ui::seek<engine::ui::Button>(root, kStageMapButton);
    switch (step) {
        case kStepWelcome:
            // The overlay points at the stage-map button itself, after its welcome dialog.
            openTutorialOverlay(stageMap, false);
            return;
        case kStepHangarButton:
        case kStepLongPress:
        case kStepEvolution:
        case kStepWellDone:
            // Set before the overlay is created, so the value is already in place while
            // LayerJiaoXue is being built. The welcome step does not set it.
            user->setJiaoxueResume(true);
            openTutorialOverlay(hangar, true);
            return;
        case kStepSecondStage:
            user->setJiaoxueResume(true);
            openTutorialOverlay(stageMap, true);
            return;
        case kStepQuest:
        case kStepClaimFirst:
        case kStepClaimSecond:
        case kStepUnfinishedQuest:
            // Step -36 moves on to -35 as the screen opens, and -35 is simply written again; -34
            // and -33 keep their value.
            if (step == kStepQuest || step == kStepClaimFirst) user->setJiaoxueJindu(kStepClaimFirst);
            openTaskScreen();
            return;
        default:
            return;
    }
}

// The overlay becomes a child of the button box and so shares its place in the drawing order. Its
// position is converted into the box's space: for an unscaled box whose origin is at (100, 50),
// that gives (-100, -50), which puts the overlay back on the screen's origin.
void PlaneSelectLayer::openTutorialOverlay(engine::ui::Button* button, bool pointAtOnce) {
    engine::Node* box = engine::ui::seek<engine::Node>(root, kButtonBox);
    if (box == nullptr) return;
    // Lifts the box over its siblings in root, the header at 1 and the bar's bottom part at 11,
    // which would otherwise be drawn over the overlay.
    box->setLocalZOrder(kTutorialBoxZOrder);
    LayerJiaoXue* overlay = LayerJiaoXue::create();
    if (overlay == nullptr) return;
    // The overlay covers the screen from the box's point under the screen origin.
    overlay->setPosition(box->convertToNodeSpace(engine::Vec2{0.f, 0.f}));
    box->addChild(overlay);
    // The button has to be registered before showNeedShowBtn() is called. A layout without the
    // button still gets the overlay, with nothing added to it.
    if (button != nullptr) overlay->addNeedShowBtn(button);
    if (pointAtOnce) overlay->showNeedShowBtn();
}

void PlaneSelectLayer::openTaskScreen() {
    playClickSound();
    TaskLayer* tasks = TaskLayer::create();
    if (tasks == nullptr) return;
    // The screen is made the current instance before it joins the hub, so code that runs on
    // entering can already find it.
    TaskLayer::setCurInstance(tasks);
    addChild(tasks, kPopupZOrder);
    // Captures nothing of the hub: the bar is reached through its current instance.
    tasks->setCloseCallback([] {
        if (TopNodeManager* bar = TopNodeManager::getCurInstance()) bar->refreshTaskTanhaoState();
    });
}

void PlaneSelectLayer::showFestivalIcon() {
    engine::Node* icon = layout::addLayout(this, kFestivalIconFile, kFestivalIconZOrder, true, kFestivalIconPosition);
    icon->setName(kFestivalIconName);
    // Sought from the icon, not from root, because the icon's layout hangs on the hub itself.
    if (auto* button = engine::ui::seek<engine::ui::Button>(icon, kFestivalButton))
        button->addClickEventListener([this](engine::Ref* sender) { duanwuClickEvent(sender); });
    UserInfo* user = UserInfo::getInstance();
    // The panel opens by itself on one build only: the flag is cleared before the panel is
    // created, and afterwards the icon's button is the way in. This opening does not pass through
    // the tap lock.
    if (!user->getDuanwuLayerShow()) return;
    user->setDuanwuLayerShow(false);
    if (DuanwuLayer* panel = DuanwuLayer::create()) addChild(panel, kPopupZOrder);
}

void PlaneSelectLayer::showUpdateNotice() {
    engine::Node* notice = engine::LayoutReader::createNode(kUpdateNoticeFile);
    notice->setName(kUpdateNoticeName);
    engine::ui::Button* cover =
        engine::ui::Button::create(kNoticeFrame, kNoticeFrame, kNoticeFrame, engine::ui::TextureResType::PLIST);
    cover->setScale(kNoticeButtonScale);
    cover->addClickEventListener([this](engine::Ref* sender) { closeNode(sender); });
    // The notice's origin is placed at the middle of the view, so the enlarged button spreads from
    // there to all sides. It must stay a direct child of the notice, because closeNode() hides the
    // sender's parent.
    cover->setPosition(engine::Vec2::ZERO);
    notice->addChild(cover, kNoticeButtonZOrder);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    notice->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(notice, kNoticeZOrder);
    // Cleared when the notice is shown, not when it is closed, so the next build does not show it
    // again even if the player leaves without tapping.
    Singleton<PlaneLevelUpLogicManager>::Ptr()->setIsUpdate(false);
}
