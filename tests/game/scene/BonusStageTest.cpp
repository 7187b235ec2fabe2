/*
 * Drives the bonus-stage select screen and its result screen through their handlers and checks
 * what they leave in the player's data. A test stores chances, stamina and difficulty, makes a
 * screen the running scene with showSelect or showResult, then reads the popup, the run's outputs,
 * the reported events or the current scene. Opening a stage and starting a run share a short
 * re-click lock, so waitForLock has to stand between two such presses that should both act. The
 * reward tables are shared by the whole program, so the fixture swaps in fixed rows and puts the
 * old ones back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "common/LayoutLookup.h"
#include "common/TimeHelpers.h"
#include "common/quantitative/RewardRoll.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/scene/ResultFixture.h"
#include "scene/LayerJiaoXue.h"
#include "scene/SceneJiangliGuan.h"
#include "scene/SceneJiangliWin.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

using engine::ui::Button;
using engine::ui::TouchEventType;

constexpr int kLaser = SceneJiangliGuan::kLaserMode;
constexpr int kMeteor = SceneJiangliGuan::kMeteorMode;

class BonusStageTest : public resulttest::ResultTest {
protected:
    // The tables belong to a JsonSave that outlives the test. They are copied here before the rows
    // below replace part of them, and the tear-down puts the copies back, so later tests read the
    // tables as they were loaded.
    void SetUp() override {
        resulttest::ResultTest::SetUp();
        JsonSave* cache = Singleton<JsonSave>::Ptr();
        savedLaser = cache->levelOutputToGoldLaser;
        savedMeteor = cache->levelOutputToGoldMeter;
        savedProps = cache->levelOutputToProps;
        // Saved just now, so that the bar the select screen installs recovers no stamina and
        // the stamina a test stores is the stamina the attack sees.
        user()->setIntegerUserInfo(userkey::kStaminaSaveTime, static_cast<int>(_GetSystemTimeLong()));
        // Fixed reward bounds: any draw gives the same amounts.
        for (int d = 0; d < 3; ++d) {
            // A row is an item number with its lowest and highest amount; item 0 is gold and 1 is
            // energy. A laser run thus yields 100 and 40, a meteor run 300 and 0, at all three
            // difficulties.
            cache->levelOutputToGoldLaser[0][d] = {{0, 100, 100}, {1, 40, 40}};
            cache->levelOutputToGoldMeter[0][d] = {{0, 300, 300}, {1, 0, 0}};
        }
    }
    void TearDown() override {
        JsonSave* cache = Singleton<JsonSave>::Ptr();
        cache->levelOutputToGoldLaser = savedLaser;
        cache->levelOutputToGoldMeter = savedMeteor;
        cache->levelOutputToProps = savedProps;
        kept.clear();
        resulttest::ResultTest::TearDown();
    }

    // The select screen as the running scene. The test keeps it alive: a handler called
    // between frames replaces the scene at once.
    SceneJiangliGuan* showSelect() {
        engine::Scene* scene = SceneJiangliGuan::scene();
        runScene(scene);
        step();
        auto* screen = dynamic_cast<SceneJiangliGuan*>(scene->getChildAt(1));
        kept.emplace_back(screen);
        return screen;
    }
    // Unlike the select screen, the result is not kept: the pointer holds as long as its scene
    // runs, so a test must not use it after the next scene change.
    SceneJiangliWin* showResult(int result) {
        engine::Scene* scene = SceneJiangliWin::scene(result);
        runScene(scene);
        step();
        return dynamic_cast<SceneJiangliWin*>(scene->getChildAt(1));
    }
    // The buttons live in the popup, so a stage button must have been pressed first; before that
    // there is no popup to search.
    static Button* difficultyButton(SceneJiangliGuan* screen, int tag) {
        return dynamic_cast<Button*>(
            screen->getPopupNode()->findDescendantByName(SceneJiangliGuan::kDifficultyButtons[tag]));
    }
    static int tipsOn(engine::Node* screen) {
        int n = 0;
        for (engine::Node* child : screen->getChildren()) n += dynamic_cast<TipsLayer*>(child) ? 1 : 0;
        return n;
    }
    // Lets the re-click lock reopen.
    void waitForLock() { stepSeconds(SceneJiangliGuan::kLockSeconds + 0.05f); }

private:
    std::vector<engine::RefPtr<engine::Node>> kept;
    JsonSave::ListByModeAndStage<_LevelOutputToGoldInfo> savedLaser, savedMeteor;
    JsonSave::ListByModeAndStage<_LevelOutputToPropsInfo> savedProps;
};

// The tutorial overlay among the screen's children, or null.
LayerJiaoXue* overlayOn(engine::Node* screen) {
    for (engine::Node* child : screen->getChildren())
        if (auto* overlay = dynamic_cast<LayerJiaoXue*>(child)) return overlay;
    return nullptr;
}

// The introduction borrows the tutorial overlay: the mode goes from guided to introduction while
// it is open and back to guided when it closes. The stored flag then keeps the next visit free of
// it.
TEST_F(BonusStageTest, TheFirstVisitIntroducesBonusStagesUntilATouchClosesIt) {
    user()->setBoolUserInfo(userkey::kChufaJiangli, false);
    user()->setJiaoxueMode(JIAOXUE_MODE_GUIDED);
    user()->setJiaoxueJindu(JIAOXUE_DONE);  // a player who reaches the bonus stages
    SceneJiangliGuan* screen = showSelect();
    LayerJiaoXue* intro = overlayOn(screen);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->getChufaKind(), CHUFA_JIANGLI);
    EXPECT_EQ(user()->getJiaoxueMode(), JIAOXUE_MODE_INTRODUCTION);
    EXPECT_EQ(intro->getText()->getString().rfind("Plentiful gold", 0), 0u);
    EXPECT_FALSE(intro->getButton(2)->isVisible()) << "a touch anywhere closes it";

    // The tap has to wait until the overlay has slid in, and the checks until it has slid out and
    // gone.
    stepSeconds(LayerJiaoXue::kSlideSeconds + 0.1f);
    tap(engine::Vec2{240.f, 400.f});
    stepSeconds(LayerJiaoXue::kSlideSeconds + 0.1f);
    EXPECT_EQ(overlayOn(screen), nullptr);
    EXPECT_TRUE(user()->getboolKeyInfo(userkey::kChufaJiangli));
    EXPECT_EQ(user()->getJiaoxueMode(), JIAOXUE_MODE_GUIDED);
    EXPECT_EQ(overlayOn(showSelect()), nullptr);
}

TEST_F(BonusStageTest, HardOpensFromTheEighthStageAndHellNever) {
    // 7 is the last stage that keeps hard shut and 8 the first that opens it; hell stays shut for
    // both.
    for (int highest : {7, 8}) {
        setIntKey(userkey::kHighestLevel, highest);
        SceneJiangliGuan* screen = showSelect();
        screen->laserTouchEvent(nullptr);
        Button* easy = difficultyButton(screen, SceneJiangliGuan::kEasy);
        Button* hard = difficultyButton(screen, SceneJiangliGuan::kHard);
        Button* hell = difficultyButton(screen, SceneJiangliGuan::kHell);
        ASSERT_TRUE(easy && hard && hell);
        EXPECT_TRUE(easy->isEnabled());
        EXPECT_TRUE(easy->isHighlighted());
        EXPECT_EQ(hard->isEnabled(), highest == 8);
        EXPECT_EQ(hard->isBright(), highest == 8);
        EXPECT_FALSE(hell->isEnabled());
        EXPECT_FALSE(hell->isBright());
    }
}

TEST_F(BonusStageTest, AStageButtonStartsItsDifficultyAgainAtEasy) {
    setIntKey(userkey::kHighestLevel, 10);
    SceneJiangliGuan* screen = showSelect();
    screen->laserTouchEvent(nullptr);
    Button* hard = difficultyButton(screen, SceneJiangliGuan::kHard);
    // Follows the opening press without a wait: choosing a difficulty is not held back by the
    // re-click lock.
    screen->gukaTouchEvent(hard, TouchEventType::ENDED);
    EXPECT_EQ(user()->laserTrapLevel, SceneJiangliGuan::kHard);
    EXPECT_TRUE(hard->isHighlighted());
    EXPECT_FALSE(difficultyButton(screen, SceneJiangliGuan::kEasy)->isHighlighted());
    // A touch that does not complete shows the stored choice.
    screen->gukaTouchEvent(difficultyButton(screen, SceneJiangliGuan::kEasy), TouchEventType::CANCELED);
    EXPECT_FALSE(difficultyButton(screen, SceneJiangliGuan::kEasy)->isHighlighted());

    // Closing hides the popup and keeps the object, so getPopupLayer still answers.
    screen->popbackGuankajieshao();
    EXPECT_FALSE(screen->getPopupLayer()->isVisible());
    waitForLock();
    // The second press reopens the popup and puts the stored difficulty back from hard to easy.
    screen->laserTouchEvent(nullptr);
    EXPECT_TRUE(screen->getPopupLayer()->isVisible());
    EXPECT_EQ(user()->getGameMode(), kLaser);
    EXPECT_EQ(user()->laserTrapLevel, SceneJiangliGuan::kEasy);
}

TEST_F(BonusStageTest, TheAttackChecksChancesThenStaminaAndStartsTheRun) {
    struct Case {
        int mode, chances, stamina;
        bool starts;
    };
    // A run needs 1 stamina and a chance of its own mode. One of each is enough; 50 stamina do not
    // make up for a missing chance.
    const Case cases[] = {{kLaser, 2, 1, true},  {kLaser, 2, 0, false}, {kLaser, 0, 50, false},
                          {kMeteor, 1, 1, true}, {kMeteor, 0, 1, false}};
    for (const Case& c : cases) {
        // The rows share one test, so the scene manager starts afresh and SCENE_LOADING can't be
        // left from the row before.
        SceneManager::destroyInstance();
        setIntKey(c.mode == kLaser ? userkey::kLaserBonusCount : userkey::kMeteorBonusCount, c.chances);
        setIntKey(userkey::kStaminaNum, c.stamina);
        // Markers: a started run sets the cost to 1 and replaces the outputs, a refused one leaves
        // the 9.
        user()->levelTiliCost = 9;
        run()->currencyOutputs = {{7, 7}};
        SceneJiangliGuan* screen = showSelect();
        if (c.mode == kLaser)
            screen->laserTouchEvent(nullptr);
        else
            screen->meterTouchEvent(nullptr);
        auto* left = dynamic_cast<engine::ui::Text*>(
            screen->getPopupNode()->findDescendantByName(SceneJiangliGuan::kChancesText));
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->getString(), std::to_string(c.chances));
        EXPECT_EQ(left->getTextColor().g, c.chances <= 0 ? 0 : 255);

        // Opening the popup took the lock; without the wait the attack would be ignored.
        waitForLock();
        screen->starTouchEvent(nullptr);
        EXPECT_EQ(screen->isLeaving(), c.starts) << c.mode << "/" << c.chances << "/" << c.stamina;
        EXPECT_EQ(tipsOn(screen), c.starts ? 0 : 1);
        // Stamina is charged by the result screen, not here.
        EXPECT_EQ(stamina(), c.stamina);
        if (c.starts) {
            EXPECT_EQ(scenes()->getCurScene(), SCENE_LOADING);
            EXPECT_EQ(user()->levelTiliCost, 1);
            const int gold = c.mode == kLaser ? 100 : 300;
            const int energy = c.mode == kLaser ? 40 : 0;
            // The meteor's energy of 0 still gets its entry, so both modes give two. The old entry
            // for item 7 is gone.
            ASSERT_EQ(run()->currencyOutputs.size(), 2u);
            EXPECT_EQ(run()->currencyOutputs[0].itemId, 0);
            EXPECT_EQ(run()->currencyOutputs[0].amount, gold);
            EXPECT_EQ(run()->currencyOutputs[1].itemId, 1);
            EXPECT_EQ(run()->currencyOutputs[1].amount, energy);
        } else {
            EXPECT_EQ(user()->levelTiliCost, 9);
        }
    }
}

TEST_F(BonusStageTest, EachDifficultysFirstAttackIsReportedOnce) {
    setIntKey(userkey::kHighestLevel, 10);
    setIntKey(userkey::kStaminaNum, 0);  // every attack stops at the stamina check
    SceneJiangliGuan* screen = showSelect();
    screen->laserTouchEvent(nullptr);
    // The second attack at the same difficulty reports nothing more, though neither run started:
    // the report comes before the stamina check.
    for (int i = 0; i < 2; ++i) {
        waitForLock();
        screen->starTouchEvent(nullptr);
    }
    screen->gukaTouchEvent(difficultyButton(screen, SceneJiangliGuan::kHard), TouchEventType::ENDED);
    waitForLock();
    screen->starTouchEvent(nullptr);
    waitForLock();
    // The meteor popup opens at easy, whatever was chosen for the laser trap, so its attack counts
    // under 0 and nothing is reported under 1.
    screen->meterTouchEvent(nullptr);
    waitForLock();
    screen->starTouchEvent(nullptr);
    EXPECT_EQ(eventsNamed(numbered(userkey::kLaserTrapEnter, 0)), 1);
    EXPECT_EQ(eventsNamed(numbered(userkey::kLaserTrapEnter, 1)), 1);
    EXPECT_EQ(eventsNamed(numbered(userkey::kMeteorShowerEnter, 0)), 1);
    EXPECT_EQ(eventsNamed(numbered(userkey::kMeteorShowerEnter, 1)), 0);
}

TEST_F(BonusStageTest, TheScreensBarSharesItsReClickLock) {
    SceneJiangliGuan* screen = showSelect();
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), screen);
    EXPECT_EQ(bar->getHeader(), screen->findDescendantByName("ProjectNode_7"));
    ASSERT_NE(bar->getToggleButton(), nullptr);
    EXPECT_EQ(bar->getToggleButton()->getParent()->getName(), SceneJiangliGuan::kBottomArea);

    // A bar button and a stage button within 0.2 s: only the first acts, either way round.
    bar->friendClickEvent(nullptr);
    EXPECT_EQ(tipsOn(screen), 1);
    // No frame runs between the two calls, so the lock taken by the bar is still closed and no
    // popup is made.
    screen->laserTouchEvent(nullptr);
    EXPECT_EQ(screen->getPopupLayer(), nullptr);
    waitForLock();
    screen->laserTouchEvent(nullptr);
    ASSERT_NE(screen->getPopupLayer(), nullptr);
    bar->friendClickEvent(nullptr);
    // Still 1, the tip of the first press: the lock taken by the stage button stopped the bar this
    // time.
    EXPECT_EQ(tipsOn(screen), 1);
}

TEST_F(BonusStageTest, EveryEligiblePropRowDrawsTwiceEvenAtChanceZero) {
    setIntKey(userkey::kStaminaNum, 5);
    user()->curLevel = 3;
    // The list is the one for stage 3, the current level. In a row stand the item, a number that
    // is 0 for rows that are rolled, the lowest and highest amount, and the chance.
    Singleton<JsonSave>::Ptr()->levelOutputToProps[0][3] = {
        {5, 0, 1, 4, 0.f},      // never drops, still draws twice
        {6, 1, 1, 1, 1.f},      // not rolled: no draw
        {7, 0, 0, 1000, 1.f}};  // always drops; its amount tells which draw it took
    SceneJiangliGuan* screen = showSelect();
    screen->laserTouchEvent(nullptr);
    waitForLock();
    // Seeded directly before the attack, so that nothing drawn while the screen opened shifts the
    // sequence.
    engine::Random::getInstance().seed(77);
    screen->starTouchEvent(nullptr);
    // Draws: gold, energy, the first row's amount and chance, then the last row's amount.
    engine::Random::getInstance().seed(77);
    // These four are passed over; the fifth draw sets the amount of item 7. If a row at chance 0
    // skipped its draws, the amount would come from the third.
    for (int i = 0; i < 4; ++i) engine::random01();
    const int expected = rollAmount(engine::random01(), 0, 1000);
    ASSERT_EQ(run()->propOutputs.size(), 1u);
    EXPECT_EQ(run()->propOutputs[0].itemId, 7);
    EXPECT_EQ(run()->propOutputs[0].amount, expected);
}

TEST_F(BonusStageTest, EnteredWithAStageIndexItOpensThatStagesPopup) {
    struct Case {
        int index;
        bool popup;
        int mode;
    };
    const Case cases[] = {{SceneJiangliGuan::kLaserEntry, true, kLaser},
                          {SceneJiangliGuan::kMeteorEntry, true, kMeteor},
                          {SceneJiangliGuan::kNone, false, 0}};
    for (const Case& c : cases) {
        SceneManager::destroyInstance();
        user()->setGameMode(0);
        // Hard is stored beforehand, so the easy found below shows that the entry resets the
        // difficulty as a button press does.
        user()->meteorShowerLevel = SceneJiangliGuan::kHard;
        scenes()->runScene(SCENE_JIANGLI_GUAN, c.index);
        auto* screen = dynamic_cast<SceneJiangliGuan*>(
            engine::Director::getInstance()->getRunningScene()->getChildAt(1));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getPopupLayer() != nullptr, c.popup) << c.index;
        EXPECT_EQ(user()->getGameMode(), c.mode) << c.index;
        if (c.mode == kMeteor) {
            EXPECT_EQ(user()->meteorShowerLevel, SceneJiangliGuan::kEasy);
        }
    }
}

TEST_F(BonusStageTest, BackGoesToTheHubOnceItWasLeftElseToTheMap) {
    SceneJiangliGuan* screen = showSelect();
    screen->backTouchEvent(nullptr);
    EXPECT_EQ(scenes()->getCurScene(), SCENE_STAGE_SELECT);
    EXPECT_EQ(effectsPlayed(SceneJiangliGuan::kBackSound), 1);
    // The screen is already leaving. The test's own reference keeps it valid for this call, which
    // is ignored: the sound count stays at 1.
    screen->backTouchEvent(nullptr);
    EXPECT_EQ(effectsPlayed(SceneJiangliGuan::kBackSound), 1);

    // One flag decides where back leads: the stage map while it is false, the plane select once it
    // is true.
    scenes()->hasLeftHub = true;
    showSelect()->backTouchEvent(nullptr);
    EXPECT_EQ(scenes()->getCurScene(), SCENE_PLANE_SELECT);

    showSelect()->qianghuaTouchEvent(nullptr);
    EXPECT_EQ(scenes()->getCurScene(), SCENE_INTENSIFY);
    // The scene that was left is noted as the previous one, so the intensify scene can tell where
    // it was entered from.
    EXPECT_EQ(scenes()->getProSceneType(), SCENE_JIANGLI_GUAN);
}

TEST_F(BonusStageTest, AWonLaserTrapPaysItsGoldShowsOneRewardAndTakesAChance) {
    user()->setGameMode(kLaser);
    user()->laserTrapLevel = 0;
    setIntKey(userkey::kLaserBonusCount, 2);
    setIntKey(userkey::kStaminaNum, 10);
    user()->levelTiliCost = 1;
    const int gold = user()->getUserGold(), energy = user()->getUserEnergy();
    // An energy amount of 0 pays nothing and gets no picture, which leaves one reward.
    run()->currencyOutputs = {{0, 120}, {1, 0}};
    SceneJiangliWin* screen = showResult(SceneJiangliWin::kWon);
    EXPECT_EQ(user()->getUserGold(), gold + 120);
    EXPECT_EQ(user()->getUserEnergy(), energy);
    EXPECT_EQ(intKey(userkey::kLaserBonusCount), 1);
    EXPECT_EQ(stamina(), 9);
    std::vector<Button*> rewards;
    // Reward buttons carry no name, which tells them from the named buttons of the layout. Their
    // tag is the item number, 0 for gold.
    for (engine::Node* child : screen->getLayoutRoot()->getChildren()) {
        auto* b = dynamic_cast<Button*>(child);
        if (b && b->getName().empty()) rewards.push_back(b);
    }
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->getTag(), 0);
    EXPECT_EQ(rewards[0]->getNormalPicture().name, SceneJiangliWin::kGoldPicture);
    EXPECT_FLOAT_EQ(rewards[0]->getPositionX(), -43.6f);
    auto* label = dynamic_cast<engine::ui::TextAtlas*>(
        screen->getLayoutRoot()->findDescendantByName(SceneJiangliWin::kAmountLabel));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "120");
}

TEST_F(BonusStageTest, AWinWithBothRewardsPaysBothAndTheLabelShowsTheEnergy) {
    user()->setGameMode(kMeteor);
    const int gold = user()->getUserGold(), energy = user()->getUserEnergy();
    setIntKey(userkey::kMeteorBonusCount, 0);
    run()->currencyOutputs = {{0, 300}, {1, 45}};
    SceneJiangliWin* screen = showResult(SceneJiangliWin::kWon);
    EXPECT_EQ(user()->getUserGold(), gold + 300);
    EXPECT_EQ(user()->getUserEnergy(), energy + 45);
    // No floor: the select screen keeps a run from starting without a chance.
    EXPECT_EQ(intKey(userkey::kMeteorBonusCount), -1);
    auto* label = dynamic_cast<engine::ui::TextAtlas*>(
        screen->getLayoutRoot()->findDescendantByName(SceneJiangliWin::kAmountLabel));
    // Gold and energy share one label, and with both paid it reads 45, not 300.
    EXPECT_EQ(label->getString(), "45");
}

TEST_F(BonusStageTest, TheResultShowsItsBackButtonAloneAndAFailureItsWordsOfComfort) {
    struct Case {
        int result;
        const char* back;
        const char* hangar;
        const char* message;  // "Text_1" afterwards; null: left as laid out
    };
    // The two layouts number their buttons differently: Button_1 is the way back after a win and
    // the hangar button after a failure, so a lookup by name has to know the result.
    const Case cases[] = {
        {SceneJiangliWin::kWon, "Button_1", "Button_3", nullptr},
        {SceneJiangliWin::kLost, "Button_2", "Button_1", SceneJiangliWin::kFailMessage},
    };
    user()->setGameMode(kLaser);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        engine::Node* root = showResult(c.result)->getLayoutRoot();
        auto* back = layout::find<Button>(root, c.back);
        auto* hangar = layout::find<Button>(root, c.hangar);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(hangar, nullptr);
        EXPECT_TRUE(back->isVisible());
        EXPECT_FALSE(hangar->isVisible()) << "the hangar button never shows";
        if (c.message != nullptr) {
            EXPECT_EQ(layout::find<engine::ui::Text>(root, "Text_1")->getString(), c.message);
        }
    }
}

TEST_F(BonusStageTest, FirstWinsAndFailuresOfADifficultyAreReportedOnce) {
    user()->setGameMode(kMeteor);
    user()->meteorShowerLevel = 1;
    // The first win stores a flag under the event's own numbered key, here for difficulty 1, and
    // the repeat adds no event. Failures are counted apart from wins.
    showResult(SceneJiangliWin::kWon);
    showResult(SceneJiangliWin::kWon);
    showResult(SceneJiangliWin::kLost);
    showResult(SceneJiangliWin::kLost);
    EXPECT_EQ(eventsNamed(numbered(userkey::kMeteorShowerVictory, 1)), 1);
    EXPECT_EQ(eventsNamed(numbered(userkey::kMeteorShowerFail, 1)), 1);
    EXPECT_EQ(eventsNamed(numbered(userkey::kLaserTrapVictory, 1)), 0);
    EXPECT_TRUE(flag(numbered(userkey::kMeteorShowerVictory, 1)));
}

TEST_F(BonusStageTest, AFailurePaysNothingAndTakesNothing) {
    user()->setGameMode(kLaser);
    setIntKey(userkey::kLaserBonusCount, 2);
    setIntKey(userkey::kStaminaNum, 10);
    user()->levelTiliCost = 1;
    const int gold = user()->getUserGold();
    run()->currencyOutputs = {{0, 120}, {1, 30}};
    SceneJiangliWin* screen = showResult(SceneJiangliWin::kLost);
    EXPECT_EQ(user()->getUserGold(), gold);
    EXPECT_EQ(intKey(userkey::kLaserBonusCount), 2);
    EXPECT_EQ(stamina(), 10);
    EXPECT_EQ(taskProgress(TASK_DAILY, 3), 0);
    EXPECT_TRUE(clickWidget("Button_2", screen->getLayoutRoot()));
    EXPECT_EQ(scenes()->getCurScene(), SCENE_JIANGLI_GUAN);
}

TEST_F(BonusStageTest, WinningWithNoStaminaLeavesZero) {
    user()->setGameMode(kLaser);
    setIntKey(userkey::kStaminaNum, 0);
    user()->levelTiliCost = 1;
    showResult(SceneJiangliWin::kWon);
    // 0 less the cost of 1 stops at 0; the chance count, which can reach -1, has no such stop.
    EXPECT_EQ(stamina(), 0);
}

TEST_F(BonusStageTest, WinTasksFollowTheStageAndItsDifficulty) {
    struct Case {
        int mode, difficulty, daily, easy, hard;
    };
    // Kinds: laser daily 3, normal 7 (easy) and 15 (hard); meteor 4, 8 and 16.
    const Case cases[] = {{kLaser, 0, 1, 1, 0}, {kLaser, 1, 1, 0, 1}, {kLaser, 2, 1, 0, 0},
                          {kMeteor, 0, 1, 1, 0}, {kMeteor, 2, 1, 0, 0}};
    // Hell counts for the daily task alone: its rows expect 1, 0 and 0.
    for (const Case& c : cases) {
        TaskData::destroyInstance();
        for (LayerTaskType type : {TASK_DAILY, TASK_NORMAL}) {
            for (int kind : {3, 4, 7, 8, 15, 16}) {
                // Progress kept in the store by key number: start each case from nothing.
                for (const _Task_data_config& t : type == TASK_DAILY ? TaskData::getInstance()->getDailyTaskVec()
                                                                      : TaskData::getInstance()->getNormalTaskVec()) {
                    if (t.kind == kind) setIntKey(TaskData::progressKey(type, t.keyNumber), 0);
                }
            }
        }
        // The instance made for the loops above may hold progress read before the keys were
        // cleared, so it is reset to start from 0.
        TaskData::getInstance()->resetData();
        user()->setGameMode(c.mode);
        // Both difficulties get the value, so the row does not depend on which one its mode reads.
        user()->laserTrapLevel = c.difficulty;
        user()->meteorShowerLevel = c.difficulty;
        showResult(SceneJiangliWin::kWon);
        const bool laser = c.mode == kLaser;
        EXPECT_EQ(taskProgress(TASK_DAILY, laser ? 3 : 4), c.daily) << c.mode << "/" << c.difficulty;
        EXPECT_EQ(taskProgress(TASK_NORMAL, laser ? 7 : 8), c.easy) << c.mode << "/" << c.difficulty;
        EXPECT_EQ(taskProgress(TASK_NORMAL, laser ? 15 : 16), c.hard) << c.mode << "/" << c.difficulty;
    }
}

TEST_F(BonusStageTest, AGoodsRewardPictureOpensItsDescription) {
    user()->setGameMode(kLaser);
    // The reward is a goods item and not gold or energy; its button carries the item number as its
    // tag, which is how it is found below.
    run()->currencyOutputs = {{bagtest::kChip, 2}};
    SceneJiangliWin* screen = showResult(SceneJiangliWin::kWon);
    Button* goods = dynamic_cast<Button*>(screen->getLayoutRoot()->getChildByTag(bagtest::kChip));
    ASSERT_NE(goods, nullptr);
    screen->outputClickEvent(goods);
    int infos = 0;
    for (engine::Node* child : screen->getChildren()) infos += child->getLocalZOrder() == 2 ? 1 : 0;
    EXPECT_EQ(infos, 1);
}

}  // namespace
