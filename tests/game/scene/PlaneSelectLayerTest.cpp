/*
 * Builds the hub screen, a PlaneSelectLayer, from prepared player state and checks what the build
 * and later taps, key presses and frames do. A test first sets the date, the stored keys and the
 * UserInfo fields, then calls buildHub, because the build is what reads them. UserInfo, TaskData,
 * SceneManager and the bar are shared instances, so their state carries over from one build to the
 * next within a test. A test that goes on using the hub after a rebuild takes the new pointer.
 * Pop-ups are found by type among the hub's children, and guarded taps need a 0.25 s wait between
 * them.
 */
#include <gtest/gtest.h>

#include "bullet/SingleBullet.h"
#include "common/ClickSound.h"
#include "common/UserInfoKeys.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/WidgetClick.h"
#include "scene/LayerJiaoXue.h"
#include "game/scene/HubFixture.h"
#include <algorithm>

#include "engine/base/Director.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/DuanwuLayer.h"
#include "scene/KefuLayer.h"
#include "scene/LayerDengLuJiangLi.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/TaskLayer.h"
#include "scene/TipsLayer.h"

namespace {

using hubtest::HubTest;
using hubtest::k2025January1;
using hubtest::k2026January1;
using hubtest::kSecondsPerDay;
using engine::EventKeyboard;

// The starting values 0, 1 and 3 all differ from the reset values 2, 2 and 0, so each key shows
// whether the reset ran.
TEST_F(HubTest, TheFirstBuildOfADayResetsTheBonusChancesAndASecondBuildChangesNothing) {
    setIntKey(userkey::kLaserBonusCount, 0);
    setIntKey(userkey::kMeteorBonusCount, 1);
    setIntKey(userkey::kDreamGiftNum, 3);
    ASSERT_NE(buildHub(), nullptr);
    EXPECT_EQ(intKey(userkey::kLaserBonusCount), 2);
    EXPECT_EQ(intKey(userkey::kMeteorBonusCount), 2);
    EXPECT_EQ(intKey(userkey::kDreamGiftNum), 0);
    const struct tm* now = _GetSystemTimeTM();
    // The day is stored as a year and a day of the year, and the next build compares both with the
    // clock.
    EXPECT_EQ(intKey(userkey::kPreJinruYear), now->tm_year);
    EXPECT_EQ(intKey(userkey::kPreJinruDay), now->tm_yday);

    // The player spends chances and takes a gift; the hub is built again the same day.
    setIntKey(userkey::kLaserBonusCount, 1);
    setIntKey(userkey::kMeteorBonusCount, 0);
    setIntKey(userkey::kDreamGiftNum, 1);
    // The values just set differ from 2, 2 and 0 again, so a second reset on the same day would
    // show.
    buildHub();
    EXPECT_EQ(intKey(userkey::kLaserBonusCount), 1);
    EXPECT_EQ(intKey(userkey::kMeteorBonusCount), 0);
    EXPECT_EQ(intKey(userkey::kDreamGiftNum), 1);

    // A date change while the hub is open takes effect at the next build.
    setDay(k2026January1 + 181 * kSecondsPerDay);
    // A frame with the new date and the old hub still open. The count stays at 1, so the check
    // belongs to the build and not to the frame update.
    step();
    EXPECT_EQ(intKey(userkey::kLaserBonusCount), 1);
    buildHub();
    EXPECT_EQ(intKey(userkey::kLaserBonusCount), 2);
    EXPECT_EQ(intKey(userkey::kMeteorBonusCount), 2);
    EXPECT_EQ(intKey(userkey::kDreamGiftNum), 0);

    // The same day of another year is another day.
    setIntKey(userkey::kLaserBonusCount, 0);
    // Day 181 again, but with year 125 in place of 126. A check of the day number alone would miss
    // the change. The date also moves backwards, so any different day counts, not just a later
    // one.
    setDay(k2025January1 + 181 * kSecondsPerDay);
    buildHub();
    EXPECT_EQ(intKey(userkey::kLaserBonusCount), 2);
}

// The prize level survives only if the last claim was today or yesterday. Days of the year count
// from 0, so on 1 January yesterday is day 364 of a common year or day 365 of a leap year. For 1
// January 2025 the previous year is 124, a leap year, so day 365 keeps the level and day 364
// resets it.
TEST_F(HubTest, TheSignInLadderIsKeptAfterAClaimYesterdayAndResetOtherwise) {
    // Years are counted from 1900: 2024 is 124 (a multiple of 4), 2025 is 125.
    const struct {
        const char* name;
        double today;  // midnight UTC
        int year, day;  // the last claim
        // True if the prize level stays at 4, false if the build puts it back to 0.
        bool kept;
    } cases[] = {
        {"claimed today", k2026January1 + 100 * kSecondsPerDay, 126, 100, true},
        {"claimed yesterday", k2026January1 + 100 * kSecondsPerDay, 126, 99, true},
        {"claimed two days ago", k2026January1 + 100 * kSecondsPerDay, 126, 98, false},
        {"claimed tomorrow's day", k2026January1 + 100 * kSecondsPerDay, 126, 101, false},
        {"yesterday's day a year ago", k2026January1 + 100 * kSecondsPerDay, 125, 99, false},
        {"31 December of a common year, today 1 January", k2026January1, 125, 364, true},
        {"30 December of a common year, today 1 January", k2026January1, 125, 363, false},
        {"day 365 does not exist in a common year", k2026January1, 125, 365, false},
        {"31 December of a leap year, today 1 January", k2025January1, 124, 365, true},
        {"30 December of a leap year, today 1 January", k2025January1, 124, 364, false},
        {"31 December two years ago", k2026January1, 124, 365, false},
        {"31 December, today 2 January", k2026January1 + kSecondsPerDay, 125, 364, false},
        {"never claimed", k2026January1 + 100 * kSecondsPerDay, 0, 0, false},
        {"never claimed, today 1 January", k2026January1, 0, 0, false},
    };
    // Each row sets the date, the last claim and the level itself, so no row depends on the one
    // before. In the last row the unset day 0 equals today's day 0, and only the year tells that
    // there was no claim.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDay(c.today);
        UserInfo* user = UserInfo::getInstance();
        user->preDengluYear = c.year;
        user->preDengluDay = c.day;
        // Any level other than 0 would do; it has to differ from the reset value.
        setIntKey(userkey::kJiangpinLevel, 4);
        buildHub();
        EXPECT_EQ(intKey(userkey::kJiangpinLevel), c.kept ? 4 : 0);
    }
}

// The preview fighter, its wing planes and their bullets all hang on the hub's root, and one
// PlaneBullet node fires for both. The test first watches bullets appear and then follows the
// weapon level through two full cycles.
TEST_F(HubTest, ThePreviewFighterAndWingPlanesFireWhileTheWeaponLevelLoops) {
    // Fighter 1 fires plain bullets (fighter 0 is the laser fighter).
    UserInfo::getInstance()->curPlaneType = 1;
    PlaneSelectLayer* hub = buildHub();
    ASSERT_NE(hub, nullptr);
    Plane* plane = hub->getPreviewPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(Plane::getCurInstance(), plane);
    EXPECT_EQ(plane->getParent(), hub->getRoot());
    WingPlane* wings = WingPlane::getCurInstance();
    ASSERT_NE(wings, nullptr);
    EXPECT_EQ(wings->getParent(), hub->getRoot());
    std::vector<PlaneBullet*> fire = childrenOf<PlaneBullet>(hub->getRoot());
    ASSERT_EQ(fire.size(), 1u);

    EXPECT_TRUE(fire[0]->getIsFireBullet());
    EXPECT_TRUE(fire[0]->getIsPlaneFire());
    EXPECT_TRUE(fire[0]->getIsWingPlaneFire());
    // Over half a second both the fighter's and the wing planes' bullets appear.
    bool fighterShot = false, wingShot = false;
    // 30 frames are half a second at 60 frames a second. The level sampling below counts on this
    // time having passed.
    for (int frame = 0; frame < 30; ++frame) {
        step();
        // Collected anew in each frame, because firing changes the set of bullets.
        for (SingleBullet* bullet : childrenOf<SingleBullet>(fire[0])) {
            // A pooled bullet is still a child of the node but not in flight, so it must not count
            // as a shot. For the others the part tells the source: BULLET_PART_4 and up belong to
            // the wing planes, lower parts to the fighter.
            if (bullet->getIsPooled()) continue;
            (bullet->getBulletPart() >= BULLET_PART_4 ? wingShot : fighterShot) = true;
        }
    }
    EXPECT_TRUE(fighterShot);
    EXPECT_TRUE(wingShot);

    // Levels 0 to 3 for 1.2 s each, rage for 5 s, then level 0 again: a cycle of 9.8 s. Sampled
    // in the middle of each stretch, from the build on.
    const int start = plane->getIntensifyCount();
    EXPECT_EQ(start, 0) << "a new fighter's level";
    const struct {
        // Seconds since the build. Four levels of 1.2 s end at 4.8 s and rage ends at 9.8 s, so
        // 7.3 s is the middle of rage. 10.4 s is 0.6 s into the second cycle, 17.1 s is in its
        // rage, and 20.2 s is 0.6 s into the third.
        float at;
        int level;
    } samples[] = {{0.6f, 0}, {1.8f, 1}, {3.0f, 2}, {4.2f, 3}, {7.3f, 4}, {10.4f, 0}, {11.6f, 1}, {17.1f, 4},
                   {20.2f, 0}};
    // The 30 frames above have already used up the first half second.
    float now = 0.5f;
    for (const auto& s : samples) {
        // Steps by the difference to the previous sample. The samples lie at least 0.6 s from a
        // level change, so a frame of rounding does not matter.
        stepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(plane->getIntensifyCount(), s.level) << "at " << s.at << " s";
    }
    EXPECT_FALSE(childrenOf<SingleBullet>(fire[0]).empty()) << "the preview keeps firing";
}

// The request counter is never reset here, so each expected number is a running total. The keys
// act when they are released.
TEST_F(HubTest, TheBackKeyAsksForTheExitDialogOnlyWhenNoPopUpTakesThePress) {
    PlaneSelectLayer* hub = buildHub();
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(javaRequests("systeOutDialog"), 1);
    keyReleased(EventKeyboard::KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(javaRequests("systeOutDialog"), 2);
    keyReleased(EventKeyboard::KeyCode::KEY_SPACE);
    EXPECT_EQ(javaRequests("systeOutDialog"), 2) << "other keys do nothing";

    // One panel: the first press closes the panel only, the second reaches the hub.
    hub->duanwuClickEvent(nullptr);
    // Makes sure that the panel is open; otherwise the next press would reach the hub and the
    // counts below would mean nothing.
    ASSERT_EQ(childrenOf<DuanwuLayer>(hub).size(), 1u);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(childrenOf<DuanwuLayer>(hub).empty());
    EXPECT_EQ(javaRequests("systeOutDialog"), 2);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 1) << "the panel closes with the click";
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(javaRequests("systeOutDialog"), 3);

    // Two pop-ups: one press closes the upper one; the lower one stays and the hub's rule runs on
    // the same press.
    stepSeconds(0.25f);
    // Opened first, so it ends up as the lower of the two. The wait that follows lets the lock run
    // out, or the second pop-up would not open.
    hub->kefuBtnTouchEvent(nullptr);
    stepSeconds(0.25f);
    hub->duanwuClickEvent(nullptr);
    ASSERT_EQ(childrenOf<KefuLayer>(hub).size(), 1u);
    ASSERT_EQ(childrenOf<DuanwuLayer>(hub).size(), 1u);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(childrenOf<DuanwuLayer>(hub).empty());
    EXPECT_EQ(childrenOf<KefuLayer>(hub).size(), 1u);
    // Up from 3: the press that closed the upper panel also asked for the exit dialog.
    EXPECT_EQ(javaRequests("systeOutDialog"), 4);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(childrenOf<KefuLayer>(hub).empty());
    // With a single pop-up left, the press is used up by closing it, so the total stays at 4.
    EXPECT_EQ(javaRequests("systeOutDialog"), 4);
}

// Tutorial progress is a negative number that rises towards 0. The steps -28 and -27 lie on either
// side of the limit: at -28 the key does nothing, at -27 it asks for the dialog.
TEST_F(HubTest, BelowTheLastHangarStepOfTheTutorialTheHubHasNoBackKey) {
    for (int step : {-50, -28}) {
        SCOPED_TRACE(step);
        UserInfo::getInstance()->setJiaoxueJindu(step);
        buildHub();
        keyReleased(EventKeyboard::KeyCode::KEY_BACK);
        // The requests add up over the loop, so 0 in the second round also confirms the first.
        EXPECT_EQ(javaRequests("systeOutDialog"), 0);
    }
    UserInfo::getInstance()->setJiaoxueJindu(-27);
    buildHub();
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(javaRequests("systeOutDialog"), 1);
}

// Three hubs in turn: after the tutorial, at the hangar step -44, and for a new player at -50. The
// sound count runs on through all three, so it rises only when a tap really leaves the hub.
TEST_F(HubTest, TheHangarAndStageMapButtonsLeaveOnceAndTheChallengeButtonOnlyTips) {
    UserInfo* user = UserInfo::getInstance();
    SceneManager* scenes = SceneManager::shareSceneManager();
    // Asks for the event list again on each call, so it can be used before and after the taps that
    // should send the event.
    const auto guideOneSent = [] {
        const auto events = AttributionKit::trackedEvents();
        return std::count(events.begin(), events.end(), std::pair<std::string, std::string>{"guide_1", "1"});
    };
    // Past the tutorial (no overlay over the buttons): the challenge button only tips.
    user->setJiaoxueJindu(0);
    PlaneSelectLayer* hub = buildHub();
    ASSERT_TRUE(clickWidget(PlaneSelectLayer::kChallengeButton, hub->getRoot()));
    ASSERT_EQ(childrenOf<TipsLayer>(hub).size(), 1u);
    EXPECT_EQ(effectsPlayed(PlaneSelectLayer::kGotoSound), 0);
    EXPECT_EQ(scenes->getCurScene(), SCENE_PLANE_SELECT);
    // Dismisses the tip box and waits out the lock before the next part.
    childrenOf<TipsLayer>(hub)[0]->OkClickEvent(nullptr);
    stepSeconds(0.25f);

    user->setJiaoxueJindu(-44);
    hub = buildHub();
    // Set to a scene other than the hub, so the check after the switch can tell that the hangar
    // button overwrote it.
    scenes->setProSceneType(SCENE_STAGE_SELECT);

    // Taps in one frame: the first asks for the hangar; while that switch is pending the other
    // buttons are dead.
    ASSERT_TRUE(engine::ui::clickWidgetByName(hub->getRoot(), PlaneSelectLayer::kHangarButton));
    // If this tap got through, the scene below would be the stage map. No frame runs between the
    // three taps; the switch happens in the step after them.
    ASSERT_TRUE(engine::ui::clickWidgetByName(hub->getRoot(), PlaneSelectLayer::kStageMapButton));
    ASSERT_TRUE(engine::ui::clickWidgetByName(hub->getRoot(), PlaneSelectLayer::kHangarButton));
    step();
    EXPECT_EQ(scenes->getCurScene(), SCENE_INTENSIFY);
    // Up by one from -44, although the hangar button was tapped twice.
    EXPECT_EQ(user->getJiaoxueJindu(), -43);
    EXPECT_EQ(scenes->getProSceneType(), SCENE_PLANE_SELECT) << "the hangar's back button returns here";
    EXPECT_EQ(effectsPlayed(PlaneSelectLayer::kGotoSound), 1);
    EXPECT_EQ(PlaneSelectLayer::getCurInstance(), nullptr) << "the hub clears its own instance";

    // A new player: the welcome dialog covers the buttons, so the first tap only sends it out and
    // lifts the stage-map button.
    user->setJiaoxueJindu(-50);
    hub = buildHub();
    // Again a value that differs from the hub, this time to show that the stage-map button leaves
    // it alone, unlike the hangar button.
    scenes->setProSceneType(SCENE_CHALLENGE_MAIN);
    auto* stageMap = engine::ui::seek<engine::ui::Button>(hub->getRoot(), PlaneSelectLayer::kStageMapButton);
    ASSERT_NE(stageMap, nullptr);
    ASSERT_TRUE(engine::ui::clickWidgetByName(hub->getRoot(), PlaneSelectLayer::kStageMapButton));
    // Waits for the dialog's slide and a little more, so that the button has been lifted by the
    // time it is checked.
    stepSeconds(LayerJiaoXue::kSlideSeconds + 0.1f);
    EXPECT_EQ(user->getJiaoxueJindu(), -50);
    EXPECT_EQ(scenes->getCurScene(), SCENE_PLANE_SELECT);
    // Still the one sound from the hangar tap, because the dialog took this tap.
    EXPECT_EQ(effectsPlayed(PlaneSelectLayer::kGotoSound), 1);
    EXPECT_EQ(stageMap->getLocalZOrder(), LayerJiaoXue::kLiftedZOrder);
    EXPECT_EQ(guideOneSent(), 0);
    // The lifted button takes the taps: the welcome step moves on and is reported once.
    ASSERT_TRUE(engine::ui::clickWidgetByName(hub->getRoot(), PlaneSelectLayer::kStageMapButton));
    // The second tap comes while the switch is pending. It must not move the tutorial on to -48,
    // play the sound or report the step again.
    ASSERT_TRUE(engine::ui::clickWidgetByName(hub->getRoot(), PlaneSelectLayer::kStageMapButton));
    step();
    EXPECT_EQ(user->getJiaoxueJindu(), -49);
    EXPECT_EQ(scenes->getCurScene(), SCENE_STAGE_SELECT);
    EXPECT_EQ(scenes->getProSceneType(), SCENE_CHALLENGE_MAIN) << "the stage map keeps the previous scene";
    EXPECT_EQ(effectsPlayed(PlaneSelectLayer::kGotoSound), 2);
    EXPECT_EQ(guideOneSent(), 1);
}

// The first tap starts a lock that both pop-ups share, so the festival panel has to wait although
// it has not been opened yet.
TEST_F(HubTest, TheLeavingFlagAndTheLockGuardTheHubsPopUps) {
    PlaneSelectLayer* hub = buildHub();
    hub->kefuBtnTouchEvent(nullptr);
    hub->duanwuClickEvent(nullptr);
    EXPECT_EQ(childrenOf<KefuLayer>(hub).size(), 1u);
    EXPECT_TRUE(childrenOf<DuanwuLayer>(hub).empty()) << "locked for 0.2 s";
    stepSeconds(0.25f);
    hub->duanwuClickEvent(nullptr);
    EXPECT_EQ(childrenOf<DuanwuLayer>(hub).size(), 1u);
    EXPECT_EQ(childrenOf<DuanwuLayer>(hub)[0]->getLocalZOrder(), PlaneSelectLayer::kPopupZOrder);
}

// The stored highest power is tried once just below and once above the current power: the build
// raises the first and leaves the second.
TEST_F(HubTest, FirstStartIsReportedOnceAndTheHighestPowerOnlyRises) {
    UserInfo* user = UserInfo::getInstance();
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    // The power shown is the fighter's plus the wing planes'. Both come from the same lookup,
    // where a wing type is found 4 places after its own number.
    const int power = levels->getCurPlaneObj(user->curPlaneType)->power +
                      levels->getCurPlaneObj(user->curWingType + 4)->power;
    // Keeps power - 1 from going below 0, so the stored value stays a plausible one.
    ASSERT_GT(power, 0);
    setIntKey(userkey::kPowerHighest, power - 1);
    PlaneSelectLayer* hub = buildHub();
    EXPECT_EQ(intKey(userkey::kPowerHighest), power);
    auto* number = dynamic_cast<engine::LabelAtlas*>(
        hub->getRoot()->findDescendantByName(PlaneSelectLayer::kPowerNumberName));
    ASSERT_NE(number, nullptr);
    // The label shows the current power, which equals the new highest in this case.
    EXPECT_EQ(number->getString(), std::to_string(power));

    setIntKey(userkey::kPowerHighest, power + 100);
    buildHub();
    EXPECT_EQ(intKey(userkey::kPowerHighest), power + 100);

    // Read after two builds: the first one sends the event and sets the stored flag, and the flag
    // keeps the second from sending it again.
    const auto events = AttributionKit::trackedEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), std::pair<std::string, std::string>{"first_start", "1"}), 1);
    EXPECT_TRUE(user->getboolKeyInfo(userkey::kFirstStart));
}

// Checks each node's own visible flag after a plain build, together with the places where the hub,
// its bar and its music end up.
TEST_F(HubTest, TheBuildHidesWhatTheHubDoesNotOffer) {
    PlaneSelectLayer* hub = buildHub();
    engine::Node* root = hub->getRoot();
    EXPECT_EQ(root->getName(), PlaneSelectLayer::kLayerName);
    EXPECT_EQ(hub->getName(), PlaneSelectLayer::kLayerName);
    for (const char* path : {PlaneSelectLayer::kFeedbackButton, PlaneSelectLayer::kSignInButton,
                             PlaneSelectLayer::kSignInBadge, PlaneSelectLayer::kHiButton, PlaneSelectLayer::kHiddenButton,
                             PlaneSelectLayer::kGanenNode, PlaneSelectLayer::kShouchongNode,
                             PlaneSelectLayer::kMysteryNode}) {
        EXPECT_FALSE(engine::ui::seek<engine::Node>(root, path)->isVisible()) << path;
    }
    // This button is tested for being disabled, not for being hidden.
    EXPECT_FALSE(engine::ui::seek<engine::ui::Button>(root, "ProjectNode_157/Button_49")->isEnabled());
    // The other side of the first loop: these must stay visible, so a build that hides too much
    // fails here.
    for (const char* path : {PlaneSelectLayer::kHangarButton, PlaneSelectLayer::kStageMapButton,
                             PlaneSelectLayer::kChallengeButton, PlaneSelectLayer::kTaskButton}) {
        EXPECT_TRUE(engine::ui::seek<engine::Node>(root, path)->isVisible()) << path;
    }
    EXPECT_NE(root->findDescendantByName(PlaneSelectLayer::kTaskGlowName), nullptr);
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), hub);
    // The hub and its root share one name. The scene's own child of that name is the hub, and the
    // root lies one level below.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByName(PlaneSelectLayer::kLayerName), hub);
    EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->currentBackgroundMusic(), PlaneSelectLayer::kMusic);
    EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicLooping());
}

TEST_F(HubTest, TheNewScenesTaskBadgeShowsWhileATaskRewardWaits) {
    // Without stored progress no reward waits, so the badge starts hidden.
    EXPECT_FALSE(buildHub()->isTaskTagShown());
    // The task lists read the stored progress when they are created.
    setIntKey("task_normal_50", 1);  // normal kind 0 reached its target 1
    // The build above may have created the task data from the old keys. Destroying the instance
    // makes the next build read the key just written.
    TaskData::destroyInstance();
    EXPECT_TRUE(buildHub()->isTaskTagShown());
    // Marks the normal task as claimed, so its reward no longer waits and the badge in the last
    // check must come from the achievement alone.
    setIntKey("task_normal_50", TaskData::kClaimed);
    setIntKey("task_achievement_40", 14);  // achievement kind 14 reached its target
    TaskData::destroyInstance();
    EXPECT_TRUE(buildHub()->isTaskTagShown());
}

TEST_F(HubTest, TheUpdateNoticeShowsOnceAfterAConversionAndATapHidesIt) {
    // Set by hand in place of a real conversion; this flag is what the build looks at.
    Singleton<PlaneLevelUpLogicManager>::Ptr()->setIsUpdate(true);
    PlaneSelectLayer* hub = buildHub();
    engine::Node* notice = hub->getChildByName(PlaneSelectLayer::kUpdateNoticeName);
    ASSERT_NE(notice, nullptr);
    // The build that shows the notice also lowers the flag, which is why the second build below
    // has no notice.
    EXPECT_FALSE(Singleton<PlaneLevelUpLogicManager>::Ptr()->getIsUpdate());
    std::vector<engine::ui::Button*> covers = childrenOf<engine::ui::Button>(notice);
    ASSERT_EQ(covers.size(), 1u);
    // closeNode gets the button that was tapped and hides the notice that holds it.
    hub->closeNode(covers[0]);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(notice->getParent(), hub) << "it stays, invisible";

    hub = buildHub();
    EXPECT_EQ(hub->getChildByName(PlaneSelectLayer::kUpdateNoticeName), nullptr);
}

// The panel opens by itself when the festival is on and the show flag is still set. The build that
// opens it clears the flag, so later builds show just the icon.
TEST_F(HubTest, TheFestivalPanelOpensByItselfOnTheFirstBuildOfARunOnly) {
    // 20 June 2026, inside the festival week.
    setDay(k2026January1 + 170 * kSecondsPerDay);
    UserInfo* user = UserInfo::getInstance();
    user->set_activity_switch_duanwu(true);
    user->setDuanwuLayerShow(true);
    // Both the switch and the date must be right. Checked first, so that a wrong date is not
    // mistaken for a fault in the hub.
    ASSERT_TRUE(user->isActivityDuanwuOpening());
    PlaneSelectLayer* hub = buildHub();
    EXPECT_NE(hub->getChildByName(PlaneSelectLayer::kFestivalIconName), nullptr);
    EXPECT_EQ(childrenOf<DuanwuLayer>(hub).size(), 1u);
    EXPECT_FALSE(user->getDuanwuLayerShow());

    hub = buildHub();
    EXPECT_NE(hub->getChildByName(PlaneSelectLayer::kFestivalIconName), nullptr);
    EXPECT_TRUE(childrenOf<DuanwuLayer>(hub).empty());
    // The icon opens it, under the 0.2 s lock.
    hub->duanwuClickEvent(nullptr);
    // Falls inside the lock started by the tap before, so it adds no second panel.
    hub->duanwuClickEvent(nullptr);
    EXPECT_EQ(childrenOf<DuanwuLayer>(hub).size(), 1u);

    // Outside the festival week: no icon.
    setDay(k2026January1 + 100 * kSecondsPerDay);
    // The switch is still on from the start of the test, so the date alone removes the icon.
    hub = buildHub();
    EXPECT_EQ(hub->getChildByName(PlaneSelectLayer::kFestivalIconName), nullptr);
}

// One build for each tutorial step, covering three outcomes: an overlay in the button box, a task
// screen that opens by itself, or neither. No row has both.
TEST_F(HubTest, TheTutorialStepsOfTheHub) {
    const struct {
        int step;
        // Progress after the build. In this table only -36 moves on by itself, to -35, and its row
        // also expects one task screen with one click.
        int after;
        bool resume;   // left set for the next screen (at -44 and -37 the hub's own overlay reads it)
        bool overBox;  // the hangar / stage-map box lifted for the overlay, which sits in it
        int clicks;    // the task screen opens by itself, with the click
    } cases[] = {
        {-50, -50, false, true, 0}, {-44, -44, false, true, 0}, {-37, -37, false, true, 0},
        {-36, -35, false, false, 1}, {-35, -35, false, false, 1}, {-34, -34, false, false, 1},
        {-33, -33, false, false, 1}, {-31, -31, true, true, 0},  {-30, -30, true, true, 0},
        {-27, -27, true, true, 0},  {-45, -45, false, false, 0}, {-32, -32, false, false, 0},
        {-26, -26, false, false, 0}, {0, 0, false, false, 0},
    };
    // The resume flag and the sound engine are reset in each round, so the flag and the click
    // count come from that round's build.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        UserInfo* user = UserInfo::getInstance();
        user->setJiaoxueJindu(c.step);
        user->setJiaoxueResume(false);
        engine::SimpleAudioEngine::getInstance()->reset();
        PlaneSelectLayer* hub = buildHub();
        EXPECT_EQ(user->getJiaoxueJindu(), c.after);
        EXPECT_EQ(user->getJiaoxueResume(), c.resume);
        // Compares a yes or no with the row's flag, so a box lifted at the wrong step fails just
        // like one that was not lifted.
        EXPECT_EQ(engine::ui::seek<engine::Node>(hub->getRoot(), PlaneSelectLayer::kButtonBox)->getLocalZOrder() ==
                      PlaneSelectLayer::kTutorialBoxZOrder,
                  c.overBox);
        // The overlay is looked for inside the button box and not under the hub, because that is
        // where the lifted box has to carry it.
        EXPECT_EQ(childrenOf<LayerJiaoXue>(engine::ui::seek<engine::Node>(hub->getRoot(), PlaneSelectLayer::kButtonBox))
                      .size(),
                  c.overBox ? 1u : 0u);
        EXPECT_EQ(effectsPlayed(kClickSoundFile), c.clicks);
        const std::vector<TaskLayer*> tasks = childrenOf<TaskLayer>(hub);
        // The click count serves as the number of task screens too, since each one opens with a
        // click.
        ASSERT_EQ(tasks.size(), static_cast<size_t>(c.clicks));
        if (tasks.empty()) continue;
        EXPECT_EQ(TaskLayer::getCurInstance(), tasks[0]);
        EXPECT_EQ(tasks[0]->getLocalZOrder(), PlaneSelectLayer::kPopupZOrder);
    }
}

// Opens the task screen in two ways, by the button and by the tutorial step, and closes it through
// the same helper.
TEST_F(HubTest, TheTaskButtonAndTheQuestStepsOpenTheTaskScreenWhoseCloseRefreshesTheBadge) {
    // Closes the current task screen with the hub's task badge showing the wrong state, so that
    // the close callback's refresh is seen.
    const auto closeTaskScreenOver = [](PlaneSelectLayer* hub) {
        TaskData* data = TaskData::getInstance();
        // A reward waiting in any of the three task lists is enough to show the badge.
        const bool waiting = data->isShowTanhao(TASK_DAILY) || data->isShowTanhao(TASK_NORMAL) ||
                             data->isShowTanhao(TASK_ACHIEVEMENT);
        // Puts the badge in the opposite state on purpose. Had it been right already, a close that
        // refreshes nothing would pass as well.
        hub->showTaskTag(!waiting);
        TaskLayer::getCurInstance()->closeClickEvent(nullptr);
        EXPECT_EQ(hub->isTaskTagShown(), waiting) << "closing refreshes the task badge";
        EXPECT_TRUE(childrenOf<TaskLayer>(hub).empty());
    };
    PlaneSelectLayer* hub = buildHub();
    ASSERT_NE(TopNodeManager::getCurInstance(), nullptr);
    ASSERT_TRUE(engine::ui::clickWidgetByName(hub->getRoot(), PlaneSelectLayer::kTaskButton));
    step();
    std::vector<TaskLayer*> tasks = childrenOf<TaskLayer>(hub);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(TaskLayer::getCurInstance(), tasks[0]);
    EXPECT_EQ(tasks[0]->getName(), PlaneSelectLayer::kTaskScreenName);
    EXPECT_EQ(tasks[0]->getLocalZOrder(), PlaneSelectLayer::kPopupZOrder);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 1);
    closeTaskScreenOver(hub);

    // The quest step opens it by itself; closing works the same, and also with no bar.
    UserInfo::getInstance()->setJiaoxueJindu(-33);
    hub = buildHub();
    ASSERT_EQ(childrenOf<TaskLayer>(hub).size(), 1u);
    closeTaskScreenOver(hub);
    // Progress is still -33, since that step does not move on during the build, so this build
    // opens a task screen once more.
    hub = buildHub();
    // Removed while the task screen is open, so its close callback runs without a bar.
    TopNodeManager::doDelete();
    TaskLayer::getCurInstance()->closeClickEvent(nullptr);
    EXPECT_TRUE(childrenOf<TaskLayer>(hub).empty());
}

// The pop-up is a child of the hub, and a claim has to reach the badge, which sits under the hub's
// root.
TEST_F(HubTest, TheSignInButtonOpensThePopUpAndAClaimHidesTheBadge) {
    PlaneSelectLayer* hub = buildHub();
    auto* button = engine::ui::seek<engine::ui::Button>(hub->getRoot(), PlaneSelectLayer::kSignInButton);
    engine::Node* badge = engine::ui::seek<engine::Node>(hub->getRoot(), PlaneSelectLayer::kSignInBadge);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(button->isVisible()) << "the hub does not offer the sign-in button";
    // Shown, as a layout that offered it would show it, the button opens the pop-up.
    button->setVisible(true);
    // Shown by hand because the build hides it; left hidden, it would pass the check after the
    // claim without being touched.
    badge->setVisible(true);
    ASSERT_TRUE(engine::ui::clickWidgetByName(hub->getRoot(), PlaneSelectLayer::kSignInButton));
    step();
    std::vector<LayerDengLuJiangLi*> popups = childrenOf<LayerDengLuJiangLi>(hub);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getLocalZOrder(), PlaneSelectLayer::kPopupZOrder);
    // Called directly in place of a tap on the claim button. One call has two results: the hub's
    // badge disappears and the pop-up is removed.
    popups[0]->lingquCallback(nullptr);
    EXPECT_FALSE(badge->isVisible()) << "the claim tells the hub";
    EXPECT_TRUE(childrenOf<LayerDengLuJiangLi>(hub).empty());
}

}  // namespace
