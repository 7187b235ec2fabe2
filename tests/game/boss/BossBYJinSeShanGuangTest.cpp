// The golden boss's variant: placed at home, four attacks each bound to its own animations and
// program whatever the attack mode, and middle loops that play themselves again.
#include <gtest/gtest.h>

#include "boss/BossBYJinSeShanGuang.h"
#include "game/boss/BossFixture.h"

namespace {

using bosstest::PhaseCase;

class BYJinSeShanGuangTest : public bosstest::BossFamilyTest {
protected:
    void SetUp() override {
        BossFamilyTest::SetUp();
        writeArmature("boss10", 6);
    }
};

}  // namespace

TEST_F(BYJinSeShanGuangTest, AtHomeItFormsAtOnceAndWanders) {
    BossBYJinSeShanGuang* boss = addBoss<BossBYJinSeShanGuang>();
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{240.f, 612.f}));
    EXPECT_EQ(movement(boss), "Deformation_1");
    EXPECT_EQ(boss->getBossFireBones().size(), 6u);
    stepSeconds(1.05f);
    EXPECT_EQ(movement(boss), "fly_1");
    stepSeconds(1.f);
    followWander(boss, 117.f, 0.f);
}

TEST_F(BYJinSeShanGuangTest, PhasesByRemainingHitPoints) {
    expectPhases<BossBYJinSeShanGuang>(
        {
            {249.f, {}, 0, 0.5f, "fly_1", {}, true},
            {250.f, {0}, 1, 1.1f, "attack_zhong_1", {0}, false},          // exactly 75%
            {400.f, {0, 1}, 2, 1.1f, "attack_zhong_2", {1}, false},       // only the second reaches its end
            {500.f, {0, 1, 2}, 3, 1.1f, "attack_zhong_2", {1}, false},    // and the form between
            {800.f, {0, 1, 2, 3, 4}, 5, 1.1f, "attack_zhong_4", {4}, false},
            {1000.f, {}, 0, 0.f, "die", {}, false},
        },
        1.1f, 2);
}

TEST_F(BYJinSeShanGuangTest, EachAttackRunsItsOwnProgramOnceWhileItsMiddleLoopRepeats) {
    BossBYJinSeShanGuang* boss = bossAfter<BossBYJinSeShanGuang>(1.1f);
    boss->hurt(250.f);
    stepSeconds(0.6f);
    EXPECT_EQ(movement(boss), "attack_qian_1");
    boss->hurt(150.f);  // 60% while "attack_qian_1" plays: the attack mode moves on
    stepSeconds(0.45f);
    EXPECT_EQ(boss->getAttackMode(), 2);
    ASSERT_NE(boss->getPhaseBarrage(0), nullptr) << "bound to its animation, not to the attack mode";
    EXPECT_EQ(patterns(boss->getPhaseBarrage(0)),
              programPatterns(&Barrage::initBossBarrageWhenSevenFiveLifeLeft, 49));
    stepSeconds(0.6f);
    ASSERT_NE(boss->getPhaseBarrage(1), nullptr);
    EXPECT_EQ(patterns(boss->getPhaseBarrage(1)), programPatterns(&Barrage::initBossBarrageWhenSixPerLifeLeft, 49));
    stepSeconds(0.85f);
    EXPECT_EQ(movement(boss), "attack_zhong_2") << "the middle loop plays itself again";
    expectClosing(boss, "attack_hou_2", "fly_1", 1);
}
