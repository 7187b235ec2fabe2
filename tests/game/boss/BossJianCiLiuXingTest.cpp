// The boss that comes in along curves: its path and story decision, its form and two recentring
// phases whose barrages fire to the end, and the last campaign stage without them.
#include <gtest/gtest.h>

#include "boss/BossJianCiLiuXing.h"
#include "game/boss/BossFixture.h"
#include "scene/LayerJuqing.h"

namespace {

using bosstest::PhaseCase;

// Every test starts from the family set-up plus a "boss_9" armature written with six fire bones.
// Stage 1 counts as already won unless a test clears its entry, so by default no story interrupts
// the entry path.
class JianCiLiuXingTest : public bosstest::BossFamilyTest {
protected:
    void SetUp() override {
        BossFamilyTest::SetUp();
        writeArmature("boss_9", 6);
    }
};

}  // namespace

TEST_F(JianCiLiuXingTest, ComesAlongTwoCurvesThenFormsAndWanders) {
    BossJianCiLiuXing* boss = addBoss<BossJianCiLiuXing>();
    EXPECT_EQ(boss->getPosition(), (engine::Vec2{-50.f, 900.f}));
    EXPECT_EQ(boss->getHomePos(), (engine::Vec2{240.f, 612.f}));
    EXPECT_NE(boss->getActionByTag(BossBase::kEntryTag), nullptr);
    stepSeconds(0.5f);
    EXPECT_LT(boss->getPositionX(), 240.f) << "the first curve swings out to the left";
    // This samples the path at 0.98 s, just before the first of two curves of about 1 s each ends.
    stepSeconds(0.48f);
    // Near the end of the first curve, (240, 750), which it reaches swinging back from the right.
    EXPECT_GT(boss->getPositionX(), 240.f);
    EXPECT_LT(boss->getPositionX(), 300.f);
    EXPECT_NEAR(boss->getPositionY(), 750.f, 1.f);
    // Now 2.02 s in: the second curve has ended at home and the first form has begun. That form
    // takes 1 s more, which is why the later tests take their boss at 3.1 s.
    stepSeconds(1.04f);
    EXPECT_NEAR(boss->getPositionX(), 240.f, 0.5f);
    EXPECT_NEAR(boss->getPositionY(), 612.f, 0.5f);
    EXPECT_EQ(movement(boss), "Deformation1_1");
    stepSeconds(1.f);
    EXPECT_EQ(movement(boss), "fly1_2");
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    stepSeconds(1.f);
    followWander(boss, 117.f, 0.f);
}

TEST_F(JianCiLiuXingTest, TheStoryAtTheEndOfThePathThenTheFormFromResumeMove) {
    UserInfo::getInstance()->isJinruLevel[1] = false;
    battle->showJuqing();
    BossJianCiLiuXing* boss = addBoss<BossJianCiLiuXing>();
    stepSeconds(2.05f);
    EXPECT_TRUE(battle->getIsBossJuqingShown());
    EXPECT_EQ(battle->getJuqingLayer()->getJieduan(), 1);
    // The form lasts about 1 s, so 2 s of waiting would show one started by a timer and not by the
    // end of the story.
    stepSeconds(2.f);
    EXPECT_NE(movement(boss), "Deformation1_1");
    EXPECT_FALSE(boss->getBarrage()->getFireState());
    battle->getJuqingLayer()->setIsOver(true);
    // The boss does not watch the dialogue itself. The battle needs a few frames to notice that it
    // is over and to call resumeMove.
    step(3);
    EXPECT_EQ(movement(boss), "Deformation1_1");
}

TEST_F(JianCiLiuXingTest, PhasesByRemainingHitPoints) {
    // Phase 0 is the form change at half, phase 1 the recentring at 60% and phase 2 the one at
    // 40%. So 400 damage, leaving 600 of 1000, marks phase 1 and not phase 0. The main barrage is
    // still silent in each phase row because it returns only about 3 s after the recentring
    // barrage starts.
    expectPhases<BossJianCiLiuXing>(
        {
            {399.f, {}, 0, 0.5f, "fly1_2", {}, true},
            {400.f, {1}, 1, 0.6f, "fly1_2", {1}, false},                 // exactly 60%: home, then its barrage
            {500.f, {0, 1}, 1, 0.6f, "Deformation2_1", {1}, false},      // half, then 60%
            {600.f, {0, 1, 2}, 3, 0.6f, "Deformation2_1", {1, 2}, false},  // all three; both barrages
            {1000.f, {}, 0, 0.f, "die", {}, false},
        },
        3.1f, 0);
}

TEST_F(JianCiLiuXingTest, RecentringBarrageFiresOnBesideTheMainOneFromThreeSecondsLater) {
    BossJianCiLiuXing* boss = bossAfter<BossJianCiLiuXing>(3.1f);
    boss->hurt(400.f);
    step();
    EXPECT_TRUE(boss->getDoDeformationAction());
    EXPECT_FALSE(boss->getBarrage()->getFireState());
    // The move home takes about half a second, and the phase barrage is made only when it ends.
    stepSeconds(0.55f);
    ASSERT_NE(boss->getPhaseBarrage(1), nullptr);
    EXPECT_EQ(patterns(boss->getPhaseBarrage(1)), programPatterns(&Barrage::initBossBarrageWhenSixPerLifeLeft, 48));
    EXPECT_TRUE(boss->getPhaseBarrage(1)->getFireState());
    EXPECT_FALSE(boss->getDoDeformationAction()) << "in reach again once the barrage starts";
    // 0.55 s plus 2.85 s is 3.4 s after the hit, and the next 0.15 s makes 3.55 s. The two checks
    // bracket the return of the main barrage at 3.5 s.
    stepSeconds(2.85f);
    EXPECT_FALSE(boss->getBarrage()->getFireState());
    stepSeconds(0.15f);
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    EXPECT_EQ(movement(boss), "fly1_2");
    stepSeconds(20.f);
    EXPECT_TRUE(boss->getPhaseBarrage(1)->getFireState()) << "no one-loop end";
}

TEST_F(JianCiLiuXingTest, AFormChangeBegunWhileRecentringIsNotCutShortByTheRecentringsEnd) {
    BossJianCiLiuXing* boss = bossAfter<BossJianCiLiuXing>(3.1f);
    boss->hurt(400.f);
    step();
    ASSERT_TRUE(boss->getPhaseDone(1));
    // Half life reached just before the recentring hands back to the main barrage (3.5 s on).
    stepSeconds(3.f);
    // This takes 600 down to exactly 500, half of the total, about half a second before the
    // recentring is due to end.
    boss->hurt(100.f);
    step();
    ASSERT_TRUE(boss->getPhaseDone(0));
    EXPECT_EQ(movement(boss), "Deformation2_1");
    // About 3.6 s after the first hit, the recentring's end at 3.5 s has passed. If it still acted
    // on the boss, the flight loop would have replaced the form animation here.
    stepSeconds(0.6f);
    EXPECT_EQ(movement(boss), "Deformation2_1") << "the form change plays on";
    stepSeconds(0.5f);
    EXPECT_EQ(movement(boss), "fly2_2") << "the form change's end came";
    EXPECT_TRUE(boss->getBarrage()->getFireState());
    EXPECT_FALSE(boss->getDoDeformationAction());
}

TEST_F(JianCiLiuXingTest, TheLastCampaignStageOnlyChangesForm) {
    UserInfo* user = UserInfo::getInstance();
    user->curLevel = 31;
    // The stage is marked as won so that no story holds the boss up before the hit.
    user->isJinruLevel[31] = true;
    BossJianCiLiuXing* boss = bossAfter<BossJianCiLiuXing>(3.1f);
    // The damage is a share of the boss's own hit points, so it leaves 30% whatever total this
    // stage gives. That is below 60%, half and 40%, so only the stage can keep phases 1 and 2 from
    // running.
    boss->hurt(static_cast<float>(boss->getHp()) * 0.7f);
    stepSeconds(1.f);
    EXPECT_TRUE(boss->getPhaseDone(0));
    EXPECT_FALSE(boss->getPhaseDone(1));
    EXPECT_FALSE(boss->getPhaseDone(2));
    EXPECT_EQ(boss->getPhaseBarrage(1), nullptr);
    EXPECT_EQ(boss->getPhaseBarrage(2), nullptr);

    // The same stage index in the challenge keeps them.
    user->setGameMode(Enemy::kModeChallenge);
    user->challengeStage = 1;
    BossJianCiLiuXing* challenge = bossAfter<BossJianCiLiuXing>(3.1f);
    challenge->hurt(static_cast<float>(challenge->getHp()) * 0.7f);
    step();
    EXPECT_TRUE(challenge->getPhaseDone(1));
    EXPECT_TRUE(challenge->getPhaseDone(2));
}
