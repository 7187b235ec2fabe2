// The fly-in boss with the short attack chain: its phases, and the borrowed program whose end
// brings the main barrage back.
#include <gtest/gtest.h>

#include "boss/BossJiSuMeiYing.h"
#include "game/boss/BossFixture.h"

namespace {

using bosstest::PhaseCase;

// Every test starts from the family set-up plus a "boss_5" armature with ten fire bones, matching
// the count checked after the boss is added.
class JiSuMeiYingTest : public bosstest::BossFamilyTest {
protected:
    void SetUp() override {
        BossFamilyTest::SetUp();
        writeArmature("boss_5", 10);
    }
};

}  // namespace

TEST_F(JiSuMeiYingTest, FliesInAndWanders) {
    BossJiSuMeiYing* boss = addBoss<BossJiSuMeiYing>();
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{240.f, 1354.f}));
    EXPECT_EQ(boss->getHomePos(), (engine::Vec2{240.f, 612.f}));
    EXPECT_EQ(boss->getBossFireBones().size(), 10u);
    stepSeconds(2.05f);
    EXPECT_EQ(movement(boss), "fly");
    stepSeconds(1.f);
    followWander(boss, 117.f, 0.f);
}

TEST_F(JiSuMeiYingTest, PhasesByRemainingHitPoints) {
    // 499 damage leaves 501 of 1000, one point above half, so no phase runs. The killing hit
    // crosses both thresholds too, yet its phase list is empty because death comes before any
    // phase.
    expectPhases<BossJiSuMeiYing>(
        {
            {499.f, {}, 0, 0.5f, "fly", {}, true},
            {500.f, {0}, 1, 1.1f, "fly_1", {}, true},
            // Exactly 40%, both in one hit: the borrowed one-step program has already run.
            {600.f, {0, 1}, 2, 1.1f, "fly_1", {1}, true},
            {1000.f, {}, 0, 0.f, "die", {}, false},
        },
        2.1f, 0);
}

TEST_F(JiSuMeiYingTest, TheBorrowedProgramRunsOnceThenTheMainBarrageReturns) {
    BossJiSuMeiYing* boss = bossAfter<BossJiSuMeiYing>(2.1f);
    // One hit down to 400 crosses half and 40% together, so the form change and the borrowed
    // program start in the same frame.
    boss->hurt(600.f);
    stepSeconds(1.1f);
    Barrage* attack = boss->getPhaseBarrage(1);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(patterns(attack), programPatterns(&Barrage::initBossBarrageWhenLessLifeLeft, 30));
    EXPECT_FALSE(boss->getDoDeformationAction());
    EXPECT_NE(boss->getActionByTag(BossBase::kWanderTag), nullptr) << "the wander goes on through the attack";
    int frames = 0;
    // The length of the program is not fixed here, so the loop waits for the main barrage itself.
    // The cap of 1800 frames, 30 s at 60 steps a second, turns a barrage that never returns into a
    // failed assertion and not an endless loop.
    while (!boss->getBarrage()->getFireState() && frames < 60 * 30) {
        step();
        ++frames;
    }
    ASSERT_TRUE(boss->getBarrage()->getFireState()) << "the end of the program brings it back";
    EXPECT_FALSE(attack->getFireState());
    EXPECT_EQ(movement(boss), "fly_1");
    stepSeconds(10.f);
    EXPECT_FALSE(attack->getFireState()) << "once per fight";
}
