/*
 * Drives the scene manager through real scene switches and compares what it records with what the
 * director runs. The tests cover the start values, immediate and deferred switches, the argument
 * handed to a screen, and types outside the table. A second theme is state that must outlive or
 * end with a switch: the hub mark, the remembered previous scenes, the task reward tip and the
 * under-powered mark of a battle. The two parameterised suites reuse the same fixture, so their
 * cases also start without a running scene.
 */
#include <gtest/gtest.h>

#include "bridge/StartupTables.h"
#include "common/File/JsonReader.h"
#include "common/Singleton.h"
#include "common/quantitative/FightLogicManager.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "game/scene/SceneManagerFixture.h"
#include "scene/SceneJiangliGuan.h"
#include "scene/SceneJiangliWin.h"
#include "scene/StageSelectLayer.h"
#include "scene/TaskFinishTip.h"
#include "scene/WinLayer.h"

namespace {

using engine::Director;
using engine::Scene;


class SceneManagerTest : public scenetest::SceneFlowTest {
protected:
    // The base set-up has to come first, because it prepares the engine and the fresh singletons
    // that the table registration and the screens build on.
    void SetUp() override {
        SceneFlowTest::SetUp();
        // The screens read the tables that start-up registers.
        for (const startup::StartupTable& table : startup::kStartupTables)
            JsonReader::getInstance()->regisiterFile(table.file, table.id);
        // The mark sits in a singleton shared by the whole test program, so it is cleared both
        // before and after a test; otherwise a test that ends with the mark set could change the
        // next one.
        fight()->setIsChangeFight(false);
    }
    void TearDown() override {
        fight()->setIsChangeFight(false);
        SceneFlowTest::TearDown();
    }
    static FightLogicManager* fight() { return Singleton<FightLogicManager>::Ptr(); }
    static Scene* running() { return Director::getInstance()->getRunningScene(); }
    // The screen of the running scene, after its camera.
    template <class Screen>
    static Screen* runningScreen() {
        // Needs a running scene. The cast gives null when the second child is a screen of another
        // type.
        return dynamic_cast<Screen*>(running()->getChildAt(1));
    }
};

TEST_F(SceneManagerTest, StartsWithTheDocumentedValues) {
    EXPECT_EQ(manager()->getProSceneType(), SCENE_PLANE_SELECT);
    EXPECT_EQ(manager()->getProSceneTypeForTansuo(), SCENE_PLANE_SELECT);
    EXPECT_EQ(manager()->getPlaySort(), PLAY_SORT_CAMPAIGN);
    EXPECT_EQ(manager()->getUserInfoShowLayer(), USER_INFO_LAYER_NONE);
    // Only a start value: no scene is running at this point.
    EXPECT_EQ(manager()->getCurScene(), SCENE_DIAL_PANEL);
    EXPECT_FALSE(manager()->hasLeftHub);
}

TEST_F(SceneManagerTest, FirstSwitchStartsTheEngineAndLaterOnesReplaceTheScene) {
    // The fixture starts no scene, so the switch below has to take the path that starts the
    // director rather than the one that replaces a scene.
    ASSERT_EQ(running(), nullptr);
    manager()->runScene(SCENE_LOGO, -1);
    Scene* title = running();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTag(), SCENE_LOGO);
    EXPECT_EQ(manager()->getCurScene(), SCENE_LOGO);

    manager()->runScene(SCENE_PLANE_SELECT, -1);
    ASSERT_NE(running(), title);
    EXPECT_EQ(running()->getTag(), SCENE_PLANE_SELECT);
    // A depth of 1 shows that the title was replaced; a pushed scene would leave two on the stack.
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
}

TEST_F(SceneManagerTest, AskingForTheRunningTypeChangesNothingNotEvenTheHubMark) {
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    Scene* hub = running();
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    // A frame is run so that a replacement wrongly queued for the end of the frame would show up
    // in the pointer check below.
    step();
    EXPECT_EQ(running(), hub);
    EXPECT_FALSE(manager()->hasLeftHub);

    // Leaving the plane selection for another type sets the mark, and a further switch between two
    // other screens keeps it set.
    manager()->runScene(SCENE_INTENSIFY, -1);
    EXPECT_TRUE(manager()->hasLeftHub);
    manager()->runScene(SCENE_STAGE_SELECT, -1);
    EXPECT_TRUE(manager()->hasLeftHub);
}

TEST_F(SceneManagerTest, ASwitchForgetsTheTaskRewardTipSoTheNextOneShowsInTheNewScene) {
    _DailyTaskInfo paid;
    paid.gold = 500;
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    TaskFinishTip::showTaskRewardTip(paid);
    // This reference keeps the tip node alive after the switch drops it, so that its parent can
    // still be read below.
    engine::RefPtr<engine::Node> first(TaskFinishTip::getTipNode());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getParent(), running());

    manager()->runScene(SCENE_INTENSIFY, -1);
    // Both halves matter: the stored pointer must be cleared and the node detached, or the next
    // tip could not be attached to the new scene.
    EXPECT_EQ(TaskFinishTip::getTipNode(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    TaskFinishTip::showTaskRewardTip(paid);
    ASSERT_NE(TaskFinishTip::getTipNode(), nullptr);
    EXPECT_EQ(TaskFinishTip::getTipNode()->getParent(), running());
    TaskFinishTip::resetTaskFinishTip();
}

TEST_F(SceneManagerTest, SwitchAskedDuringAFrameTakesEffectAtItsEnd) {
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    Scene* hub = running();
    Scene* seenInFrame = nullptr;
    // The function is queued here and runs inside the step below. It captures locals by reference,
    // which holds because that step finishes before the test returns.
    Director::getInstance()->getScheduler()->performFunctionInMainThread([&] {
        manager()->runScene(SCENE_STAGE_SELECT, -1);
        seenInFrame = running();
        // The manager records the new type at once, while the director still runs the old scene
        // until the frame ends. Code that runs in between sees the two disagree.
        EXPECT_EQ(manager()->getCurScene(), SCENE_STAGE_SELECT);
    });
    step();
    EXPECT_EQ(seenInFrame, hub);
    ASSERT_NE(running(), hub);
    EXPECT_EQ(running()->getTag(), SCENE_STAGE_SELECT);
}

TEST_F(SceneManagerTest, RemembersThePreviousScenesTheScreensLeaveForEachOther) {
    manager()->runScene(SCENE_STAGE_SELECT, -1);
    manager()->setProSceneType(SCENE_STAGE_SELECT);
    manager()->setProSceneTypeForTansuo(SCENE_INTENSIFY);
    // Two more switches follow without a setter call, to show that runScene itself leaves both
    // remembered values alone.
    manager()->runScene(SCENE_INTENSIFY, -1);
    manager()->runScene(SCENE_DIAL_PANEL, -1);
    EXPECT_EQ(manager()->getProSceneType(), SCENE_STAGE_SELECT);
    EXPECT_EQ(manager()->getProSceneTypeForTansuo(), SCENE_INTENSIFY);

    // The hangar's back button: back where it was opened from.
    manager()->runScene(manager()->getProSceneType(), -1);
    EXPECT_EQ(running()->getTag(), SCENE_STAGE_SELECT);
}

TEST_F(SceneManagerTest, EveryTypeBuildsItsScreenTaggedWithTheType) {
    for (int type = 0; type < kSceneTypeCount; ++type) {
        // Result screens are built here with -1 as well, so they have to cope with a missing
        // argument.
        manager()->runScene(static_cast<SceneType>(type), -1);
        ASSERT_NE(running(), nullptr) << type;
        EXPECT_EQ(running()->getTag(), type);
        EXPECT_EQ(manager()->getCurScene(), type);
        // One frame per screen lets its first update run, so a failure there is counted too and
        // not just one during construction.
        step();
    }
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

// One switch with its argument; expected is the value the screen must report, which may be a named
// constant of that screen rather than the number passed.
struct ArgumentCase {
    SceneType type;
    int arg;
    int expected;
};

class SceneManagerArgumentTest : public SceneManagerTest,
                                 public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(SceneManagerArgumentTest, HandsTheArgumentToTheScreen) {
    const ArgumentCase c = GetParam();
    manager()->runScene(c.type, c.arg);
    // Each screen class has its own getter, so the type selects the cast. A case added for another
    // type fails until it gets a branch here.
    switch (c.type) {
        case SCENE_WIN: EXPECT_EQ(runningScreen<WinLayer>()->getResultType(), c.expected); break;
        case SCENE_JIANGLI_WIN: EXPECT_EQ(runningScreen<SceneJiangliWin>()->getResultType(), c.expected); break;
        case SCENE_STAGE_SELECT:
            EXPECT_EQ(runningScreen<StageSelectLayer>()->getShowTouchEvent(), c.expected);
            break;
        case SCENE_JIANGLI_GUAN:
            EXPECT_EQ(runningScreen<SceneJiangliGuan>()->getShowTouchEvent(), c.expected);
            break;
        default: FAIL() << "no argument for type " << c.type;
    }
    EXPECT_EQ(running()->getTag(), c.type);
}

// On the result screens 0 means won and 1 means lost. On the two map screens a number passes
// through unchanged, as 5 does, while -1 has to arrive as the screen's kNone.
INSTANTIATE_TEST_SUITE_P(ArgumentTypes, SceneManagerArgumentTest,
                         ::testing::Values(ArgumentCase{SCENE_WIN, 0, WinLayer::kWon},
                                           ArgumentCase{SCENE_WIN, 1, WinLayer::kLost},
                                           ArgumentCase{SCENE_JIANGLI_WIN, 0, SceneJiangliWin::kWon},
                                           ArgumentCase{SCENE_JIANGLI_WIN, 1, SceneJiangliWin::kLost},
                                           ArgumentCase{SCENE_STAGE_SELECT, 5, 5},
                                           ArgumentCase{SCENE_STAGE_SELECT, -1, StageSelectLayer::kNone},
                                           ArgumentCase{SCENE_JIANGLI_GUAN, 1, 1},
                                           ArgumentCase{SCENE_JIANGLI_GUAN, -1, SceneJiangliGuan::kNone}));

TEST_F(SceneManagerTest, TypeOutsideTheTableBuildsNothing) {
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    Scene* hub = running();
    // Set before the bad requests, so that the check below can tell a rejected switch from one
    // that got as far as clearing the mark.
    fight()->setIsChangeFight(true);
    // Covers one below the first type, the first value past the last type, and one far outside.
    for (int type : {-1, kSceneTypeCount, 100}) {
        manager()->runScene(static_cast<SceneType>(type), -1);
        step();
        EXPECT_EQ(running(), hub) << type;
        EXPECT_EQ(manager()->getCurScene(), SCENE_PLANE_SELECT) << type;
    }
    EXPECT_FALSE(manager()->hasLeftHub);
    EXPECT_TRUE(fight()->getIsChangeFight());
    // One assertion failure for each of the three rejected types.
    EXPECT_EQ(engine::assertFailureCount(), 3);
}

// A destination reached from the battle, and whether the under-powered mark must still be set on
// arrival.
struct FightChangeCase {
    SceneType to;
    bool kept;
};

class SceneManagerFightChangeTest : public SceneManagerTest,
                                    public ::testing::WithParamInterface<FightChangeCase> {};

// The stage map marks an under-powered start after its switch to loading; the mark lasts for
// that battle (and the treasure stage inside it) and goes with any other way out.
TEST_P(SceneManagerFightChangeTest, UnderPoweredMarkLastsOnlyForItsBattle) {
    const FightChangeCase c = GetParam();
    manager()->runScene(SCENE_STAGE_SELECT, -1);
    manager()->runScene(SCENE_LOADING, -1);
    fight()->setIsChangeFight(true);
    manager()->runScene(SCENE_MAIN_GAME, -1);
    EXPECT_TRUE(fight()->getIsChangeFight());

    // The two result screens that take an argument get 0, a won battle; the other destinations get
    // -1 for none.
    manager()->runScene(c.to, c.to == SCENE_WIN || c.to == SCENE_JIANGLI_WIN ? 0 : -1);
    EXPECT_EQ(fight()->getIsChangeFight(), c.kept) << SceneManager::getSceneTypeName(c.to);
}

// Of these destinations only the treasure stage and the loading screen keep the mark; result
// screens, plane selection and stage map clear it.
INSTANTIATE_TEST_SUITE_P(WaysOutOfTheBattle, SceneManagerFightChangeTest,
                         ::testing::Values(FightChangeCase{SCENE_DUOBAO, true},
                                           FightChangeCase{SCENE_LOADING, true},
                                           FightChangeCase{SCENE_WIN, false},
                                           FightChangeCase{SCENE_CHALLENGE_WIN, false},
                                           FightChangeCase{SCENE_JIANGLI_WIN, false},
                                           FightChangeCase{SCENE_PLANE_SELECT, false},
                                           FightChangeCase{SCENE_STAGE_SELECT, false}));

TEST_F(SceneManagerTest, UnderPoweredMarkSurvivesTheTreasureStageRoundTrip) {
    manager()->runScene(SCENE_MAIN_GAME, -1);
    fight()->setIsChangeFight(true);
    manager()->runScene(SCENE_DUOBAO, -1);
    // Coming back is a switch into the battle, not a new start, so the mark has to survive both
    // directions and go only with the result screen.
    manager()->runScene(SCENE_MAIN_GAME, -1);
    EXPECT_TRUE(fight()->getIsChangeFight());
    manager()->runScene(SCENE_WIN, 0);
    EXPECT_FALSE(fight()->getIsChangeFight());
}

}  // namespace
