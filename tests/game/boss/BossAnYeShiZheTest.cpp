// The plain fly-in boss: entry, home and wander, its two phases by hit points, and its attack
// chain closing with "attack_qian_hou".
#include <gtest/gtest.h>

#include "boss/BossAnYeShiZhe.h"
#include "game/boss/BossFixture.h"

namespace {

using bosstest::PhaseCase;

class AnYeShiZheTest : public bosstest::BossFamilyTest {
protected:
    void SetUp() override {
        BossFamilyTest::SetUp();
        writeArmature("boss_3", 8);
    }
};

}  // namespace

TEST_F(AnYeShiZheTest, FliesInToALowHomeAndWandersAtThirtyPointsASecond) {
    BossAnYeShiZhe* boss = addBoss<BossAnYeShiZhe>();
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{240.f, 1354.f}));
    EXPECT_EQ(boss->getHomePos(), (engine::Vec2{240.f, 612.f}));
    EXPECT_EQ(boss->getBossFireBones().size(), 8u);
    EXPECT_EQ(boss->getHp(), 1000);
    stepSeconds(1.02f);
    EXPECT_NEAR(boss->getPositionY(), 612.f, 0.01f);
    EXPECT_EQ(movement(boss), "Deformation");
    stepSeconds(1.f);
    EXPECT_EQ(movement(boss), "fly");
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    stepSeconds(1.f);
    followWander(boss, 117.f, 0.f);
}

TEST_F(AnYeShiZheTest, PhasesByRemainingHitPoints) {
    expectPhases<BossAnYeShiZhe>(
        {
            {499.f, {}, 0, 0.5f, "fly", {}, true},
            {500.f, {0}, 1, 1.1f, "fly_1", {}, true},                     // exactly half
            {590.f, {0}, 1, 1.1f, "fly_1", {}, true},
            {600.f, {0, 1}, 2, 1.1f, "attack_zhong", {1}, false},         // exactly 40%, both in one hit
            {900.f, {0, 1}, 2, 0.3f, "Deformation_1", {}, false},         // the move home first
            {1000.f, {}, 0, 0.f, "die", {}, false},                       // the killing hit runs none
        },
        2.1f, 0);
}

TEST_F(AnYeShiZheTest, AttackChainEndsWithTheHalfLifeProgram) {
    BossAnYeShiZhe* boss = bossAfter<BossAnYeShiZhe>(2.1f);
    boss->hurt(500.f);
    stepSeconds(1.2f);
    boss->hurt(100.f);
    stepSeconds(1.1f);
    EXPECT_EQ(movement(boss), "attack_zhong");
    EXPECT_EQ(battle->props.size(), 2u) << "the form dropped its pair once";
    expectClosing(boss, "attack_qian_hou", "fly_1", 1);
}
