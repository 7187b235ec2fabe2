// The golden boss: placed at home with two forms before the fight, the story between them,
// phase tests in an order of their own with attacks told apart by attack mode, and the escorts
// of its half-life program.
#include <gtest/gtest.h>

#include "boss/BossJinSeShanGuang.h"
#include "game/boss/BossFixture.h"
#include "scene/LayerJuqing.h"

namespace {

using bosstest::PhaseCase;

// Every test starts from the family set-up plus a "boss_7" armature written with ten fire bones.
// Phase numbers follow the thresholds: 0 at 60%, 1 at half, 2 at 40% and 3 at 20%, though the boss
// tests them in another order.
class JinSeShanGuangTest : public bosstest::BossFamilyTest {
protected:
    void SetUp() override {
        BossFamilyTest::SetUp();
        writeArmature("boss_7", 10);
    }
};

}  // namespace

TEST_F(JinSeShanGuangTest, AtHomeThroughTwoFormsThenTheFightAndTheWander) {
    BossJinSeShanGuang* boss = addBoss<BossJinSeShanGuang>();
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{240.f, 612.f}));
    EXPECT_EQ(boss->getActionByTag(BossBase::kEntryTag), nullptr);
    EXPECT_EQ(movement(boss), "Deformation");
    EXPECT_EQ(boss->getBossFireBones().size(), 10u);
    // The two forms last about 1 s each, so the checks at 1.05 s and 2.05 s fall just after each
    // one ends. The main barrage stays silent through both, and the wander waits about a second
    // more.
    stepSeconds(1.05f);
    EXPECT_EQ(movement(boss), "Deformation_1");
    EXPECT_FALSE(boss->getBarrage()->getFireState());
    stepSeconds(1.f);
    EXPECT_EQ(movement(boss), "fly_1");
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    EXPECT_EQ(boss->getActionByTag(BossBase::kWanderTag), nullptr);
    stepSeconds(1.f);
    followWander(boss, 117.f, 0.f);
}

TEST_F(JinSeShanGuangTest, TheStoryComesBetweenTheFormsAndTheSecondFormAfterIt) {
    UserInfo::getInstance()->isJinruLevel[1] = false;
    battle->showJuqing();  // stage 1's opening part
    BossJinSeShanGuang* boss = addBoss<BossJinSeShanGuang>();
    stepSeconds(1.05f);
    EXPECT_TRUE(battle->getIsBossJuqingShown());
    EXPECT_EQ(battle->getJuqingLayer()->getJieduan(), 1);
    // The second form would need only 1 s, so after 3 s its absence shows that the boss is held by
    // the story and not merely slow.
    stepSeconds(3.f);
    EXPECT_NE(movement(boss), "Deformation_1");
    EXPECT_FALSE(boss->getBarrage()->getFireState());
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{240.f, 612.f}));
    battle->getJuqingLayer()->setIsOver(true);
    step(3);
    EXPECT_EQ(movement(boss), "Deformation_1");
    stepSeconds(1.05f);
    EXPECT_EQ(movement(boss), "fly_1");
    EXPECT_TRUE(boss->getBarrage()->getFireState());
}

TEST_F(JinSeShanGuangTest, PhasesByRemainingHitPoints) {
    // When one hit crosses several thresholds, the later test overwrites the attack mode of the
    // earlier. At 900 damage all four phases are marked but the mode left is 3, that of 40%, so
    // the barrage list holds only phase 2.
    expectPhases<BossJinSeShanGuang>(
        {
            {399.f, {}, 0, 0.5f, "fly_1", {}, true},
            {400.f, {0}, 1, 1.1f, "attack_zhong_1", {0}, false},     // exactly 60%
            {500.f, {0, 1}, 1, 1.1f, "attack_zhong_1", {0}, false},  // half, then 60%, whose attack replaces the form
            // 40%, then 60%, then half: the last attack animation started is the 60% one.
            {600.f, {0, 1, 2}, 2, 1.1f, "attack_zhong_1", {0}, false},
            // 20%, 60%, half, 40%: the attack mode ends at 40%'s, whose program fires.
            {900.f, {0, 1, 2, 3}, 3, 1.1f, "attack_zhong_2", {2}, false},
            {1000.f, {}, 0, 0.f, "die", {}, false},
        },
        2.1f, 1);
}

TEST_F(JinSeShanGuangTest, AttackChainsAndTheAttackModeThatMakesNoBarrage) {
    BossJinSeShanGuang* boss = bossAfter<BossJinSeShanGuang>(2.1f);
    // 450 damage leaves 550 of 1000, under 60% but still above half, so the 60% attack runs
    // without the form change.
    boss->hurt(450.f);  // 60%
    stepSeconds(1.1f);
    EXPECT_EQ(patterns(boss->getPhaseBarrage(0)), programPatterns(&Barrage::initBossBarrageWhenSixPerLifeLeft, 33));
    stepSeconds(1.f);
    // By now the program may still be running or may just have ended, so both the attack loop and
    // its closing are accepted.
    EXPECT_TRUE(movement(boss) == "attack_kong_1" || movement(boss) == "attack_hou_1") << movement(boss);
    expectClosing(boss, "attack_hou_1", "fly_1", 0);

    // 55% to 30%: 40% then half; the attack mode is half's, so "attack_qian_2" makes nothing.
    boss->hurt(250.f);
    stepSeconds(1.1f);
    EXPECT_EQ(boss->getAttackMode(), 2);
    EXPECT_EQ(movement(boss), "attack_zhong_2");
    EXPECT_EQ(boss->getPhaseBarrage(2), nullptr);
    EXPECT_EQ(boss->getPhaseBarrage(3), nullptr);
    stepSeconds(10.f);
    EXPECT_EQ(movement(boss), "attack_zhong_2") << "no closing follows";
    EXPECT_FALSE(boss->getBarrage()->getFireState());
}

TEST_F(JinSeShanGuangTest, AfterHalfLifeTwentyThenFortyInOneHitFiresOnlyTheFortyProgram) {
    BossJinSeShanGuang* boss = bossAfter<BossJinSeShanGuang>(2.1f);
    // This hit uses up the 60% and half phases, and their attack is played to its closing. The
    // next hit can then cross only 40% and 20%.
    boss->hurt(550.f);
    stepSeconds(1.1f);
    expectClosing(boss, "attack_hou_1", "fly_1", 0);
    boss->hurt(300.f);  // 45% to 15%
    step();
    EXPECT_EQ(boss->getAttackMode(), 3);
    stepSeconds(1.1f);
    ASSERT_NE(boss->getPhaseBarrage(2), nullptr);
    EXPECT_EQ(boss->getPhaseBarrage(3), nullptr) << "the low-life program never runs";
    expectClosing(boss, "attack_hou_2", "fly_2", 2);
}

TEST_F(JinSeShanGuangTest, HalfLifeEscortsEveryPassAtEightAndOnceAtTwelveWithAHold) {
    auto* boss = bossAfter<bosstest::Recording<BossJinSeShanGuang>>(2.1f);
    // The opening program is taken past counter 8 first, to show that the escorts depend on the
    // half-life program and not on the counter alone.
    ASSERT_TRUE(stepToCounter(boss, 8, 60.f));
    step(2);
    EXPECT_TRUE(boss->formations.empty()) << "none above half";

    boss->hurt(500.f);
    stepSeconds(1.2f);
    // 500 damage also crosses 60%, so that attack has to close before the half-life program fires.
    // The limit is therefore far longer than the 60 used above.
    ASSERT_TRUE(stepToCounter(boss, 8, 900.f));
    step();
    EXPECT_EQ(boss->formations, (std::vector<int>{143}));
    ASSERT_TRUE(stepToCounter(boss, 12, 900.f));
    step();
    EXPECT_EQ(boss->formations, (std::vector<int>{143, 137, 138}));
    // Delays pair with formations by index: 143 comes at once, 137 after 1 s and 138 after 2 s.
    EXPECT_EQ(boss->delays, (std::vector<float>{0.f, 1.f, 2.f}));
    EXPECT_FALSE(boss->getBarrage()->getFireState());
    // 1.9 s and then 0.15 s more bracket the 2 s hold of the main barrage.
    stepSeconds(1.9f);
    EXPECT_FALSE(boss->getBarrage()->getFireState()) << "held for 2 s";
    stepSeconds(0.15f);
    EXPECT_TRUE(boss->getBarrage()->getFireState());

    // The counter stands at 12, so reaching 7 proves that a new pass has begun before 8 is looked
    // for.
    ASSERT_TRUE(stepToCounter(boss, 7, 900.f));
    ASSERT_TRUE(stepToCounter(boss, 8, 900.f));
    step();
    ASSERT_TRUE(stepToCounter(boss, 12, 900.f));
    step();
    EXPECT_EQ(boss->formations, (std::vector<int>{143, 137, 138, 143})) << "137 and 138 come once per boss";
}
