// The challenge boss whose update starts with the fight: hits before it, its four phases, the
// closing flight loop by attack, and the escorts of its half-life program.
#include <gtest/gtest.h>

#include "boss/BossJucuitufu.h"
#include "game/boss/BossFixture.h"

namespace {

using bosstest::PhaseCase;

// Every test starts from the family set-up plus a "boss_6" armature written with seven fire bones.
// Phases 0 to 3 follow falling hit points: half, 40%, a threshold reached with 300 of 1000 left,
// and 10%.
class JucuitufuTest : public bosstest::BossFamilyTest {
protected:
    void SetUp() override {
        BossFamilyTest::SetUp();
        writeArmature("boss_6", 7);
    }
};

}  // namespace

TEST_F(JucuitufuTest, NothingOfTheFrameRunsBeforeTheFightThenEveryCrossedPhaseAtOnce) {
    BossJucuitufu* boss = addBoss<BossJucuitufu>();
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{240.f, 1354.f}));
    EXPECT_EQ(boss->getBossFireBones().size(), 7u);
    stepSeconds(1.5f);
    // The hit lands during the entry and leaves 300 of 1000. The points are lost now, but the
    // fraction and the phases wait for the first update.
    boss->hurt(700.f);
    // 1.9 s in, just short of the fight. The 0.15 s below passes the 2 s mark, where three phases
    // are marked in one go and the attack mode is that of the last one crossed.
    stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(boss->getEnemyPer(), 1.f) << "no update yet";
    EXPECT_FALSE(boss->getPhaseDone(0));
    EXPECT_EQ(battle->props.size(), 0u);
    stepSeconds(0.15f);
    EXPECT_TRUE(boss->getPhaseDone(0));
    EXPECT_TRUE(boss->getPhaseDone(1));
    EXPECT_TRUE(boss->getPhaseDone(2));
    EXPECT_FALSE(boss->getPhaseDone(3));
    EXPECT_EQ(boss->getAttackMode(), 3);
}

TEST_F(JucuitufuTest, OpensWithItsOwnFlightLoopAndWanders) {
    BossJucuitufu* boss = bossAfter<BossJucuitufu>(2.05f);
    EXPECT_EQ(movement(boss), "fiy");
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    stepSeconds(1.f);
    followWander(boss, 117.f, 0.f);
}

TEST_F(JucuitufuTest, PhasesByRemainingHitPoints) {
    // Each deeper phase replaces the attack of the one before, so only the barrage of the last
    // phase crossed is listed. At 600 that is phase 1 with mode 2, and at 700 phase 2 with mode 3.
    expectPhases<BossJucuitufu>(
        {
            {499.f, {}, 0, 0.5f, "fiy", {}, true},
            {500.f, {0}, 1, 1.1f, "fly", {}, true},
            {600.f, {0, 1}, 2, 1.1f, "attack_zhong", {1}, false},        // exactly 40%
            {700.f, {0, 1, 2}, 3, 1.1f, "attack_zhong", {2}, false},     // the 40% program never fires
            {900.f, {0, 1, 2, 3}, 4, 1.1f, "attack_hou", {3}, false},  // exactly 10%; a one-step program
            {1000.f, {}, 0, 0.f, "die", {}, false},
        },
        2.1f, 0);
}

TEST_F(JucuitufuTest, TheFortyPercentChainClosesWithTheOpeningLoopTheOthersWithFly) {
    BossJucuitufu* boss = bossAfter<BossJucuitufu>(2.1f);
    boss->hurt(600.f);
    stepSeconds(1.1f);
    EXPECT_EQ(patterns(boss->getPhaseBarrage(1)), programPatterns(&Barrage::initBossBarrageWhenSixPerLifeLeft, 30));
    // The closing is waited for before the next hit, so that the second attack starts from a boss
    // back in its flight loop.
    expectClosing(boss, "attack_hou", "fiy", 1);
    // 400 down to 300 crosses one new threshold. Phases 0 and 1 are already marked and do not run
    // again, so the chain that follows belongs to phase 2 alone.
    boss->hurt(100.f);
    stepSeconds(1.1f);
    EXPECT_EQ(movement(boss), "attack_zhong");
    expectClosing(boss, "attack_hou", "fly", 2);
}

TEST_F(JucuitufuTest, HalfLifeEscortsAtStepsFiveAndTwelveAndOnceWithAPause) {
    auto* boss = bossAfter<bosstest::Recording<BossJucuitufu>>(2.1f);
    // Exactly half crosses only the first phase, so no attack chain gets in the way and the
    // half-life program fires as soon as the form change ends.
    boss->hurt(500.f);
    stepSeconds(1.2f);
    ASSERT_TRUE(boss->formations.empty());
    ASSERT_TRUE(stepToCounter(boss, 5));
    step();
    EXPECT_EQ(boss->formations, (std::vector<int>{83, 84}));
    EXPECT_EQ(boss->delays, (std::vector<float>{0.f, 1.f}));
    EXPECT_FALSE(boss->getBarrage()->getFireState()) << "held for 1 s";
    // 0.9 s and then 0.15 s more bracket the 1 s hold. The counter must still show 5 afterwards,
    // since the hold pauses the program and does not restart it.
    stepSeconds(0.9f);
    EXPECT_FALSE(boss->getBarrage()->getFireState());
    stepSeconds(0.15f);
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    EXPECT_EQ(boss->getBarrage()->getBarrayIndex(), 5) << "goes on from the same step";

    ASSERT_TRUE(stepToCounter(boss, 12));
    step();
    EXPECT_EQ(boss->formations, (std::vector<int>{83, 84, 83}));
    // At step 12 formation 83 comes with a delay of 1 s, while at step 5 it comes at once.
    EXPECT_FLOAT_EQ(boss->delays.back(), 1.f);
    EXPECT_TRUE(boss->getBarrage()->getFireState()) << "no pause: the once-per-boss escort has come";

    // The next pass: formation 83 again at 5, never 84.
    ASSERT_TRUE(stepToCounter(boss, 4));
    ASSERT_TRUE(stepToCounter(boss, 5));
    step();
    EXPECT_EQ(boss->formations, (std::vector<int>{83, 84, 83, 83}));
    EXPECT_FLOAT_EQ(boss->delays.back(), 0.f);
}
