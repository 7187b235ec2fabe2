// The boss placed at its home point whose story comes 0.5 s after set-up: entry, story and its
// one form change.
#include <gtest/gtest.h>

#include "boss/BossHuiMieShiZhe.h"
#include "game/boss/BossFixture.h"
#include "scene/LayerJuqing.h"

namespace {

using bosstest::PhaseCase;

// Every test here starts from the family set-up plus a "boss1" armature written with five fire
// bones, the number the first test expects the boss to collect. The hit-point cases assume a total
// of 1000.
class HuiMieShiZheTest : public bosstest::BossFamilyTest {
protected:
    void SetUp() override {
        BossFamilyTest::SetUp();
        writeArmature("boss1", 5);
    }
};

}  // namespace

TEST_F(HuiMieShiZheTest, AtAHighHomeItFormsAtOnceAndWandersTheTallRectangle) {
    BossHuiMieShiZhe* boss = addBoss<BossHuiMieShiZhe>();
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{240.f, 752.f}));
    EXPECT_EQ(boss->getActionByTag(BossBase::kEntryTag), nullptr);
    EXPECT_EQ(movement(boss), "Deformation_1");
    EXPECT_EQ(boss->getBossFireBones().size(), 5u);
    stepSeconds(1.05f);
    EXPECT_EQ(movement(boss), "fly_1");
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    // The barrage and the wander start apart: the form change ends about 1 s after set-up and
    // fires the barrage at once, while the wander needs roughly another second.
    EXPECT_EQ(boss->getActionByTag(BossBase::kWanderTag), nullptr);
    stepSeconds(1.f);
    followWander(boss, 247.f, 0.f);
}

TEST_F(HuiMieShiZheTest, OnAStageNotYetWonTheStoryHalfASecondAfterSetUp) {
    UserInfo::getInstance()->isJinruLevel[1] = false;
    battle->showJuqing();
    BossHuiMieShiZhe* boss = addBoss<BossHuiMieShiZhe>();
    EXPECT_TRUE(movement(boss).empty()) << "nothing plays";
    // 0.45 s and then 0.1 s more bracket the 0.5 s delay, so a story that came early or late would
    // fail one of the two checks.
    stepSeconds(0.45f);
    EXPECT_FALSE(battle->getIsBossJuqingShown());
    stepSeconds(0.1f);
    EXPECT_TRUE(battle->getIsBossJuqingShown());
    EXPECT_EQ(battle->getJuqingLayer()->getJieduan(), 1);
    stepSeconds(3.f);
    EXPECT_TRUE(movement(boss).empty());
    battle->getJuqingLayer()->setIsOver(true);
    step(3);
    EXPECT_EQ(movement(boss), "Deformation_1");

    // Stage 2 has no dialogue file: the story call hands straight back.
    UserInfo::getInstance()->curLevel = 2;
    UserInfo::getInstance()->isJinruLevel[2] = false;
    // The story is shown once per battle, so the mark left by the first boss has to be cleared
    // before a second one can ask for it.
    battle->setIsBossJuqingShown(false);
    BossHuiMieShiZhe* next = addBoss<BossHuiMieShiZhe>();
    stepSeconds(0.55f);
    EXPECT_EQ(movement(next), "Deformation_1");
}

TEST_F(HuiMieShiZheTest, PhasesByRemainingHitPoints) {
    expectPhases<BossHuiMieShiZhe>(
        {
            {499.f, {}, 0, 0.5f, "fly_1", {}, true},
            {500.f, {0}, 1, 1.1f, "fly_2", {}, true},
            {1000.f, {}, 0, 0.f, "die", {}, false},
        },
        1.1f, 0);
}

TEST_F(HuiMieShiZheTest, TheFormKeepsTheWanderAndTheFractionStopsAtDeath) {
    BossHuiMieShiZhe* boss = bossAfter<BossHuiMieShiZhe>(2.2f);
    boss->hurt(600.f);
    step();
    EXPECT_EQ(movement(boss), "Deformation_2");
    EXPECT_NE(boss->getActionByTag(BossBase::kWanderTag), nullptr);
    boss->hurt(5000.f);
    // 600 damage leaves 400 of 1000, and the fraction 0.4 was taken in the step after it. The
    // killing hit must not pull it to zero or below.
    step(2);
    EXPECT_FLOAT_EQ(boss->getEnemyPer(), 0.4f);
}
