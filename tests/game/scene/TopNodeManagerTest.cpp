/*
 * Checks the shared bar with gold, diamonds and stamina: recovery over time, displayed numbers,
 * the low-stamina blink, the folding bottom bar, button callbacks, the hub's task mark and the
 * scenes that show it. Tests write values to UserInfo, create the bar, then read both the store
 * and the bar's widgets. Creating the bar already applies stamina recovery, so stored values have
 * to be in place before that. The bar, TaskData and SceneManager are shared instances, and the
 * fixture drops them after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/UserInfo.h"
#include "common/TimeHelpers.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Clock.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "game/common/ScreenTestFixture.h"
#include "scene/LayerTask.h"
#include "scene/PlaneSelectLayer.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

using engine::ui::Button;
using engine::ui::seek;

// The starting time of a test, as an int like the stored save time; stepping 300 seconds moves the
// expected save time to kNow + 300.
constexpr int kNow = static_cast<int>(testkit::EngineTest::kFixedEpoch);

class TopNodeManagerTest : public screentest::ScreenTest {
protected:
    // These instances would otherwise carry their state into the next test. They are dropped while
    // the base fixture is still up.
    void TearDown() override {
        TopNodeManager::doDelete();
        TaskData::destroyInstance();
        SceneManager::destroyInstance();
        ScreenTest::TearDown();
    }

    // Recovery is worked out from the pair, so both are written together. A bar that already
    // exists shows the new value only after a refresh or a setTiliBar call.
    static void saveStamina(int stamina, int savedTime) {
        UserInfo* user = UserInfo::getInstance();
        user->setIntegerUserInfo(userkey::kStaminaNum, stamina);
        user->setIntegerUserInfo(userkey::kStaminaSaveTime, savedTime);
    }
    static int stamina() { return UserInfo::getInstance()->getIntegerKeyInfo(userkey::kStaminaNum); }
    static int savedTime() {
        return UserInfo::getInstance()->getIntegerKeyInfo(userkey::kStaminaSaveTime);
    }

    // A bar installed on the test screen over a header and bottom-button area of missing
    // layouts (lenient: every node the bar names exists).
    TopNodeManager* installBar() {
        TopNodeManager::doDelete();
        TopNodeManager::setCurInstance(TopNodeManager::create());
        TopNodeManager* bar = TopNodeManager::getCurInstance();
        screen()->addChild(bar);
        header = engine::LayoutReader::createNode("test_header.csb");
        screen()->addChild(header);
        area = engine::LayoutReader::createNode("test_bottom_area.csb");
        screen()->addChild(area);
        host = engine::Node::create();
        screen()->addChild(host);
        // Connects the bar to the header, then moves its bottom part under host. From here on host
        // is hidden and the toggle button in area stands in for it.
        bar->setCurTopNodeListen(header);
        bar->addBottomNode(host, seek<engine::Node>(area, "Node_anchor"), 0.f, 0.f);
        return bar;
    }
    // Looks at direct children only, so a box nested deeper is not counted.
    int tipBoxesOn(engine::Node* parent) const {
        int boxes = 0;
        for (engine::Node* child : parent->getChildren()) boxes += dynamic_cast<TipsLayer*>(child) ? 1 : 0;
        return boxes;
    }

    // Owned by the screen and null until installBar() has run.
    engine::Node* header = nullptr;
    engine::Node* area = nullptr;
    engine::Node* host = nullptr;
};

struct CatchUpCase {
    const char* name;
    int stamina;
    int savedTime;
    int expectedStamina;
    int expectedSavedTime;
};

TEST_F(TopNodeManagerTest, ANewBarCatchesUpTheStaminaRecoveredWhileAway) {
    // One point comes back per 300 seconds. From 95, 1000 seconds give 3 points and 98, and the
    // 100 seconds left over are dropped because the save time becomes kNow. From 99, 3000 seconds
    // would give 10 points but stop at 100. At 299 seconds neither value changes, so the started
    // interval keeps counting. With the save time at -2000000000, the elapsed time is kNow +
    // 2000000000, which no longer fits a 32-bit int once kNow exceeds 147483647.
    const CatchUpCase cases[] = {
        {"three intervals, the rest is lost", 95, kNow - 1000, 98, kNow},
        {"full stays full, the time moves on", 100, kNow - 3600, 100, kNow},
        {"above the cap is kept", 120, kNow - 3600, 120, kNow},
        {"capped at 100", 99, kNow - 3000, 100, kNow},
        {"no saved time yet", 40, 0, 100, kNow},
        {"less than one interval", 50, kNow - 299, 50, kNow - 299},
        {"saved time in the future", 50, kNow + 600, 50, kNow + 600},
        {"far future does not overflow", 50, -2000000000, 100, kNow},
    };
    for (const CatchUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        saveStamina(c.stamina, c.savedTime);
        // Creation alone does the catching up; no header or bottom area is needed.
        TopNodeManager::setCurInstance(TopNodeManager::create());
        EXPECT_EQ(stamina(), c.expectedStamina);
        EXPECT_EQ(savedTime(), c.expectedSavedTime);
        TopNodeManager::setCurInstance(nullptr);
    }
}

TEST_F(TopNodeManagerTest, TheTimerAddsAPointEveryFiveMinutesUpToTheCap) {
    // Saving at kNow leaves nothing to catch up, so the points counted below come from the running
    // timer.
    saveStamina(98, kNow);
    TopNodeManager* bar = installBar();
    stepSeconds(299.f);
    EXPECT_EQ(stamina(), 98);
    stepSeconds(1.f);
    EXPECT_EQ(stamina(), 99);
    EXPECT_EQ(savedTime(), kNow + 300);
    EXPECT_EQ(bar->getTxtTili()->getString(), "99");
    EXPECT_FLOAT_EQ(bar->getBarTili()->getPercent(), 99.f);
    // Two more intervals: the first brings 99 to 100, the second adds nothing but still moves the
    // save time, from kNow + 600 to kNow + 900.
    stepSeconds(600.f);
    EXPECT_EQ(stamina(), 100);
    EXPECT_EQ(savedTime(), kNow + 900) << "at the cap the saved time still moves on";
    EXPECT_EQ(bar->getTxtTili()->getString(), "100");
}

TEST_F(TopNodeManagerTest, TheHeaderShowsTheStoredNumbers) {
    UserInfo* user = UserInfo::getInstance();
    // Gold is changed by a difference, so the current amount is subtracted to land on exactly 1234
    // whatever the store started with.
    user->addUserGold(1234 - user->getUserGold());
    saveStamina(85, kNow);
    TopNodeManager* bar = installBar();
    ASSERT_NE(bar->getTxtGold(), nullptr);
    EXPECT_EQ(bar->getTxtGold()->getString(), "1234");
    EXPECT_FLOAT_EQ(bar->getTxtGold()->getScale(), 1.2f);
    // The cap is part of the text only when the header is first filled; later updates write the
    // bare number.
    EXPECT_EQ(bar->getTxtTili()->getString(), "85/100");
    EXPECT_FLOAT_EQ(bar->getBarTili()->getPercent(), 85.f);
    EXPECT_FALSE(seek<engine::Node>(header, "LoadingBar_1/Text_23")->isVisible());
    EXPECT_FALSE(seek<Button>(header, "Button_2")->isVisible());

    user->addUserGold(6);
    user->addUserDiamond(7);
    saveStamina(60, kNow);
    TopNodeManager::refreshAllNumbers();
    EXPECT_EQ(bar->getTxtGold()->getString(), "1240");
    // Compared with the store because the starting number of diamonds is not fixed here.
    EXPECT_EQ(bar->getTxtDiamond()->getString(), std::to_string(user->getUserDiamond()));
    EXPECT_EQ(bar->getTxtTili()->getString(), "60") << "after a refresh only the number";

    TopNodeManager::doDelete();
    EXPECT_EQ(TopNodeManager::getCurInstance(), nullptr);
    TopNodeManager::refreshAllNumbers();  // no bar: nothing to do
}

TEST_F(TopNodeManagerTest, LowStaminaBlinksOnceAndStopsAboveTen) {
    // Ten is the highest value that still blinks; 11 ends it.
    saveStamina(10, kNow);
    TopNodeManager* bar = installBar();
    engine::Node* blink = bar->getBlinkNode();
    ASSERT_NE(blink, nullptr);
    ASSERT_NE(blink->getActionByTag(TopNodeManager::kBlinkActionTag), nullptr);
    // Both calls ask for the blink again while it runs, and the count must stay at one action.
    bar->refreshTiliFlashBlinkState();
    bar->setTiliBar(10);
    EXPECT_EQ(blink->getNumberOfRunningActions(), 1u) << "the blink does not stack";

    stepSeconds(0.25f);
    // Shows that the opacity has really dropped, so the later check for 255 proves that stopping
    // the blink restores it.
    EXPECT_LT(blink->getOpacity(), 255);
    saveStamina(11, kNow);
    bar->setTiliBar(11);
    EXPECT_EQ(blink->getActionByTag(TopNodeManager::kBlinkActionTag), nullptr);
    EXPECT_EQ(blink->getOpacity(), 255);
}

TEST_F(TopNodeManagerTest, TheBottomBarFoldsOutAndIn) {
    TopNodeManager* bar = installBar();
    Button* toggle = bar->getToggleButton();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(bar->getBottomBar()->getParent(), host);
    // Host and toggle are opposites: folded in shows the toggle, folded out shows host.
    EXPECT_FALSE(host->isVisible());
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_FALSE(seek<engine::Node>(area, "Node_anchor")->isVisible());

    ASSERT_TRUE(clickWidget(TopNodeManager::kToggleButton, area));
    EXPECT_TRUE(host->isVisible());
    EXPECT_FALSE(toggle->isVisible());
    // The button that folds the bar in belongs to the bottom bar itself, while the one that folds
    // it out sits in the screen's area.
    ASSERT_TRUE(clickWidget("ProjectNode_3/Button_1", bar->getBottomBar()));
    EXPECT_FALSE(host->isVisible());
    EXPECT_TRUE(toggle->isVisible());
}

TEST_F(TopNodeManagerTest, BarButtonsCallTheScreensCallbacksOrShowTips) {
    TopNodeManager* bar = installBar();
    std::string clicked;
    bar->setSettingClickCallback([&](engine::Ref*) { clicked += "settings "; });
    bar->setBagClickCallback([&](engine::Ref*) { clicked += "bag "; });
    bar->setFriendClickCallback([&](engine::Ref*) { clicked += "friends "; });
    bar->setShopClickCallback([&](engine::Ref*) { clicked += "shop "; });
    bar->setShopShowPropClickCallback([&](engine::Ref*) { clicked += "props "; });
    bar->setTiliClickCallback([&](engine::Ref*) { clicked += "stamina "; });
    // The bar starts folded in with its host hidden, so this comes before the clicks on its
    // buttons.
    bar->bottomClickEvent(nullptr);
    for (const char* button : {"Button_1", "Button_3", "Button_4"})
        ASSERT_TRUE(clickWidget(button, bar->getBottomBar())) << button;
    EXPECT_EQ(clicked, "settings bag friends ");

    bar->shopClickEvent(nullptr);
    bar->shopShowPropClickEvent(nullptr);
    bar->tiliClickEvent(nullptr);
    // Three calls, but two boxes: one of them opens no box on the bar.
    EXPECT_EQ(tipBoxesOn(bar), 2);
    EXPECT_EQ(clicked, "settings bag friends ") << "the shop and stamina callbacks are never called";

    // The header outlives the bar when the next screen deletes it first.
    TopNodeManager::doDelete();
    step();  // the bar is gone for good
    // The header is still on the screen, so the click has to land and yet open nothing. The boxes
    // are counted on the screen because the bar no longer exists.
    ASSERT_TRUE(clickWidget("Button_8_Copy", header));
    EXPECT_EQ(tipBoxesOn(screen()), 0);
}

TEST_F(TopNodeManagerTest, TheHubsTaskMarkShowsWhileADailyNormalOrAchievementTaskWaits) {
    UserInfo* user = UserInfo::getInstance();
    user->dailyTaskDay = _GetSystemTimeTM()->tm_yday;  // the daily lists were reset today already
    auto setProgress = [user](const char* key, int progress) { user->setIntegerUserInfo(key, progress); };
    // The reference keeps the hub usable after it is taken out of the scene at the end of the
    // test.
    engine::RefPtr<PlaneSelectLayer> hub(PlaneSelectLayer::create());
    scene()->addChild(hub.get());
    setProgress("task_normal_50", 1);  // normal kind 0, target 1
    TopNodeManager* bar = installBar();
    EXPECT_TRUE(hub->isTaskTagShown()) << "fitting the bottom bar refreshes the mark";

    // A task counts once its progress is at or past its target, so 9 of 5 shows the mark and 2 of
    // 3 does not. A claimed task no longer counts, and event tasks never do, even at 168 of 168.
    const struct {
        const char* name;
        const char* key;
        int progress;
        bool shown;
    } cases[] = {
        {"nothing reached", nullptr, 0, false},
        {"a daily task reached", "task_daily_5", 3, true},           // daily kind 6, target 3
        {"a daily task one short", "task_daily_5", 2, false},
        {"a daily task past its target", "task_daily_0", 9, true},   // daily kind 1, target 5
        {"a normal task reached", "task_normal_63", 1, true},        // normal kind 15
        {"a claimed normal task", "task_normal_50", TaskData::kClaimed, false},
        {"an achievement task reached", "task_achievement_40", 14, true},  // kind 14, target 14
        {"an achievement task one short", "task_achievement_40", 13, false},
        {"only an event task reached", "task_event_9", 168, false},  // event kind 3, target 168
    };
    const char* keys[] = {"task_daily_5", "task_daily_0", "task_normal_50", "task_normal_63",
                          "task_achievement_40", "task_event_9"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears every key used in the table, so that a row cannot pass on progress left by the
        // one before.
        for (const char* key : keys) setProgress(key, 0);
        if (c.key != nullptr) setProgress(c.key, c.progress);
        // Progress was written to UserInfo behind TaskData's back, so TaskData is reset before the
        // mark is worked out again.
        TaskData::getInstance()->resetData();
        // Starts from the opposite of the expected state, so the check passes only if the refresh
        // really sets the mark.
        hub->showTaskTag(!c.shown);
        bar->refreshTaskTanhaoState();
        EXPECT_EQ(hub->isTaskTagShown(), c.shown);
    }

    // Only the hub of the running scene is touched.
    setProgress("task_daily_5", 3);
    TaskData::getInstance()->resetData();
    // A daily task now stands at 3 of 3, which would turn the mark on. It stays off because the
    // hub is no longer in the running scene.
    hub->removeFromParent();
    hub->showTaskTag(false);
    bar->refreshTaskTanhaoState();
    EXPECT_FALSE(hub->isTaskTagShown());
}

TEST_F(TopNodeManagerTest, TheBarShowsOnlyOnMenuScenes) {
    const struct {
        SceneType type;
        bool visible;
    } cases[] = {{SCENE_PLANE_SELECT, true}, {SCENE_INTENSIFY, true},   {SCENE_STAGE_SELECT, true},
                 {SCENE_CHALLENGE_MAIN, true}, {SCENE_CHALLENGE, true}, {SCENE_MAIN_GAME, false},
                 {SCENE_LOADING, false},       {SCENE_WIN, false},      {SCENE_DIAL_PANEL, false},
                 {SCENE_LOGO, false}};
    // One bar serves all rows: the answer follows the current scene type, without the bar being
    // rebuilt.
    installBar();
    for (const auto& c : cases) {
        SceneManager::shareSceneManager()->setCurScene(c.type);
        EXPECT_EQ(TopNodeManager::isTopNodeVisible(), c.visible) << c.type;
    }
}

}  // namespace
