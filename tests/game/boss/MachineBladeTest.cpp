// The boss whose wander starts at the end of its transformation, in 5 s legs: set-up, the story
// hand-back, its three phases, and attacks that share one animation told apart by attack mode.
#include <gtest/gtest.h>

#include "boss/MachineBlade.h"
#include "game/boss/BossFixture.h"

namespace {

using bosstest::PhaseCase;

class MachineBladeTest : public bosstest::BossFamilyTest {
protected:
    void SetUp() override {
        BossFamilyTest::SetUp();
        writeArmature("boss_8", 9);
    }
};

}  // namespace

TEST_F(MachineBladeTest, MarksABossShownAndWandersFromTheEndOfItsTransformation) {
    UserInfo::getInstance()->setIsBossShowed(false);
    MachineBlade* boss = addBoss<MachineBlade>();
    EXPECT_TRUE(UserInfo::getInstance()->getIsBossShowed());
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{240.f, 1354.f}));
    EXPECT_EQ(boss->getHomePos(), (engine::Vec2{240.f, 612.f}));
    // The same nine that SetUp passes to writeArmature, so the two numbers have to change
    // together.
    EXPECT_EQ(boss->getBossFireBones().size(), 9u);
    // The two steps bracket the change: no wander at 1.9 s, wandering by 2.05 s.
    stepSeconds(1.9f);
    EXPECT_EQ(boss->getActionByTag(BossBase::kWanderTag), nullptr);
    stepSeconds(0.15f);
    EXPECT_EQ(movement(boss), "fly");
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    EXPECT_NE(boss->getActionByTag(BossBase::kWanderTag), nullptr) << "at the end of the transformation";
    followWander(boss, 117.f, 5.f);
    EXPECT_EQ(boss->getActionByTag(BossBase::kEntryTag), nullptr) << "the entry ended without a wander call";
}

TEST_F(MachineBladeTest, AfterTheStoryALegStartsAtOnceAndAnotherTwoSecondsLater) {
    UserInfo::getInstance()->curLevel = 2;  // no dialogue file: the battle resumes the boss at once
    UserInfo::getInstance()->isJinruLevel[2] = false;
    MachineBlade* boss = addBoss<MachineBlade>();
    stepSeconds(2.05f);
    EXPECT_TRUE(battle->getIsBossJuqingShown());
    EXPECT_EQ(boss->getActionByTag(BossBase::kEntryTag), nullptr) << "the story hook stopped the entry";
    engine::Action* first = boss->getActionByTag(BossBase::kWanderTag);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    // Well short of a 5 s leg, so a different action here can't be the first leg running out.
    stepSeconds(2.05f);
    engine::Action* second = boss->getActionByTag(BossBase::kWanderTag);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "replaced before its 5 s were up";
}

TEST_F(MachineBladeTest, PhasesByRemainingHitPoints) {
    expectPhases<MachineBlade>(
        {
            {499.f, {}, 0, 0.5f, "fly", {}, true},
            {500.f, {0}, 1, 1.1f, "fly_1", {}, true},
            {650.f, {0, 1}, 2, 1.1f, "attack_zhong", {1}, false},     // exactly 35%
            {850.f, {0, 1, 2}, 3, 1.1f, "attack_zhong", {2}, false},  // all three: the 35% barrage never exists
            {1000.f, {}, 0, 0.f, "die", {}, false},
        },
        2.1f, 0);
}

TEST_F(MachineBladeTest, BothAttacksAtOnceAfterHalfLifeMakeOnlyTheLastBarrage) {
    MachineBlade* boss = bossAfter<MachineBlade>(2.1f);
    boss->hurt(500.f);
    stepSeconds(1.2f);
    EXPECT_EQ(movement(boss), "fly_1");
    // Brings the damage to 900, which leaves 100 of 1000 and passes both remaining thresholds in
    // one hit.
    boss->hurt(400.f);
    stepSeconds(1.1f);
    EXPECT_EQ(boss->getAttackMode(), 3);
    EXPECT_EQ(boss->getPhaseBarrage(1), nullptr);
    ASSERT_NE(boss->getPhaseBarrage(2), nullptr);
    EXPECT_EQ(patterns(boss->getPhaseBarrage(2)), programPatterns(&Barrage::initBossBarrageWhenLessLifeLeft, 29));
    expectClosing(boss, "attack_hou", "fly_1", 2);
}
