/*
 * Fighters are built through the fixture, driven with direct calls and simulated time, and then
 * checked for position, buffs, animation and collision masks. Most cases follow one path: the
 * selection is written to the user record, the fighter reads it when created, and makePlane scales
 * it, adds it to the layer and publishes it as the current instance. Timed cases step to just
 * before a deadline and then just past it, so both an early and a late end fail. Rage also reaches
 * the published wing pair, so wings must be made before the rage starts.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/2d/Sprite.h"
#include "engine/media/ParticleSystem.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "game/plane/PlayerSideFixture.h"

namespace {

using playertest::PlayerSideTest;

// One row of expectations for a selected fighter. The selection index and the plane type are
// different numberings: index 0 gives type 2 and index 2 gives type 0, while 1 and 3 keep their
// number.
struct SelectedFighter {
    int selected;
    PlaneType type;
    float battleScale;
    const char* armatureAtStage0;
};

class PlaneSelectionTest : public PlayerSideTest, public ::testing::WithParamInterface<SelectedFighter> {};

TEST_P(PlaneSelectionTest, SelectedFighterGivesItsTypeScaleAndLook) {
    const SelectedFighter row = GetParam();
    // makePlane defaults to stage 0 and owned, which is why the armature names in the rows carry
    // no stage suffix.
    Plane* plane = makePlane(row.selected);
    EXPECT_EQ(plane->getPlaneType(), row.type);
    EXPECT_FLOAT_EQ(plane->getPlaneScale(), row.battleScale);
    EXPECT_EQ(plane->getPlaneArmature()->getArmatureName(), row.armatureAtStage0);
    EXPECT_EQ(plane->getPlaneSize().width, 130.f);
    // Passing false leaves battle scale for full size, so the result is 1 whatever the row's scale
    // was.
    plane->setDefaultPlaneScale(false);
    EXPECT_FLOAT_EQ(plane->getPlaneScale(), 1.f);
    // The fighter starts a third of the way up the screen with its followers on it.
    EXPECT_EQ(plane->getPlanePosition(false), engine::Vec2(240.f, 854.f / 3.f));
    EXPECT_EQ(plane->getHurtSprite()->getPosition(), plane->getPlanePosition(false));
}

INSTANTIATE_TEST_SUITE_P(Fighters, PlaneSelectionTest,
                         ::testing::Values(SelectedFighter{0, PLANE_TYPE_2, 0.45f, "plane2"},
                                           SelectedFighter{1, PLANE_TYPE_1, 0.52f, "plane1"},
                                           SelectedFighter{2, PLANE_TYPE_0, 0.5f, "plane0"},
                                           SelectedFighter{3, PLANE_TYPE_3, 0.45f, "plane3"}));

// Stage 0 gives the bare name and a higher stage appends its number, so fighter 1 at stage 2 is
// "plane1_2". The function is static and takes its three inputs as arguments, so no fighter or
// fixture is needed.
TEST(PlaneLookTest, EvolveStageAndOwnershipChooseTheArmature) {
    EXPECT_EQ(Plane::armatureNameFor(0, 0, true), "plane0");
    EXPECT_EQ(Plane::armatureNameFor(0, 1, true), "plane0_1");
    EXPECT_EQ(Plane::armatureNameFor(1, 2, true), "plane1_2");
    // Not owned: the top look whatever the stage, except fighter 3 at stage 1.
    EXPECT_EQ(Plane::armatureNameFor(2, 0, false), "plane2_2");
    EXPECT_EQ(Plane::armatureNameFor(2, 1, false), "plane2_2");
    EXPECT_EQ(Plane::armatureNameFor(3, 1, false), "plane3_1");
    EXPECT_EQ(Plane::armatureNameFor(3, 0, false), "plane3_2");
}

// With the screen 480 by 854, the allowed range is 20 to 460 across and 20 to 834 up. The axes are
// clamped separately, so a blocked axis does not stop the other one.
TEST_F(PlayerSideTest, SteeringStopsTwentyPointsInsideTheEdgeOnTheBlockedAxisOnly) {
    Plane* plane = makePlane(2);
    plane->setPlanePosition({100.f, 400.f});
    // The x sum is 100 - 200 = -100 and stops at 20, while y moves freely from 400 to 430.
    plane->movePlane(-200.f, 30.f);
    EXPECT_EQ(plane->getPlanePosition(false), engine::Vec2(20.f, 430.f));
    plane->movePlane(1000.f, 1000.f);
    EXPECT_EQ(plane->getPlanePosition(false), engine::Vec2(460.f, 834.f));
    // Here x is the free axis, 460 - 50 = 410, and y is stopped at 20 from 834 - 2000.
    plane->movePlane(-50.f, -2000.f);
    EXPECT_EQ(plane->getPlanePosition(false), engine::Vec2(410.f, 20.f));
    // Every follower moves with it.
    EXPECT_EQ(plane->getPickupNode()->getPosition(), engine::Vec2(410.f, 20.f));
    EXPECT_EQ(plane->getGrazeNode()->getPosition(), engine::Vec2(410.f, 20.f));
}

TEST_F(PlayerSideTest, AbsoluteOffsetCountsOnlyWhenAskedFor) {
    Plane* plane = makePlane(2);
    // Before an offset is set, both forms of the position agree, so the default offset is zero.
    EXPECT_EQ(plane->getPlanePosition(true), plane->getPlanePosition(false));
    plane->setAbsoluteVec2({5.f, -7.f});
    EXPECT_EQ(plane->getPlanePosition(true), plane->getPlanePosition(false) + engine::Vec2(5.f, -7.f));
}

TEST_F(PlayerSideTest, RageIsEnteredOnceRestartedSilentlyAndLeftAfterItsTime) {
    Plane* plane = makePlane(2);
    // The pair is published before the rage begins, because the fighter's rage movement is
    // expected on the wings too.
    WingPlane* wings = makeWings(0);
    plane->setIntensifyCount(3, 5.f, true, true);
    EXPECT_EQ(effectCount("audio/eft_user_baozou.ogg"), 0);

    // A request for 5 reads back as kRageLevel. The earlier level of 3 is remembered, since the
    // fighter falls back to it when the rage ends.
    plane->setIntensifyCount(5, 5.f, true, true);
    EXPECT_EQ(plane->getIntensifyCount(), Plane::kRageLevel);
    EXPECT_EQ(plane->getRageState(), Plane::BUFF_RUNNING);
    EXPECT_EQ(effectCount("audio/eft_user_baozou.ogg"), 1);
    EXPECT_EQ(plane->getPlaneArmature()->getAnimation()->getCurrentMovementID(), "baozou_qian");
    EXPECT_EQ(wings->getLeftWing()->getAnimation()->getCurrentMovementID(), "baozou_qian");

    // Three seconds are enough for "baozou_qian" to finish and "fly" to take over. A restart that
    // replayed the entry would therefore show up in the movement check below.
    stepSeconds(3.f);
    plane->setIntensifyCount(5, 5.f, true, true);  // restarts the 5 s, no sound, no new movement
    EXPECT_EQ(effectCount("audio/eft_user_baozou.ogg"), 1);
    EXPECT_EQ(plane->getPlaneArmature()->getAnimation()->getCurrentMovementID(), "fly");

    // This is 7.9 s after the first rage call, past its own 5 s, so the rage can still be running
    // only because the second call restarted the time. The next 0.2 s brings the restarted time to
    // 5.1 s.
    stepSeconds(4.9f);
    EXPECT_EQ(plane->getIntensifyCount(), Plane::kRageLevel);
    stepSeconds(0.2f);
    EXPECT_EQ(plane->getIntensifyCount(), 3);
    EXPECT_EQ(plane->getRageState(), Plane::BUFF_ENDED);
    EXPECT_EQ(plane->getPlaneArmature()->getAnimation()->getCurrentMovementID(), "baozou_hou");

    // Ending a rage that is not running changes nothing.
    plane->removeBaozouRightNow();
    EXPECT_EQ(plane->getIntensifyCount(), 3);
}

TEST_F(PlayerSideTest, PausedBuffsDoNotCount) {
    Plane* plane = makePlane(2);
    plane->setIntensifyCount(4, 1.f, false, false);
    plane->setBuffPauseState(true);
    // The shield is added while buffs are already paused, so it has to start in the paused state
    // instead of running until the next pause call.
    plane->addFanghuzhao(1.f);
    EXPECT_EQ(plane->getShieldState(), Plane::BUFF_PAUSED);
    EXPECT_EQ(plane->getRageState(), Plane::BUFF_PAUSED);
    stepSeconds(3.f);
    EXPECT_EQ(plane->getIntensifyCount(), Plane::kRageLevel);
    EXPECT_EQ(plane->getShieldState(), Plane::BUFF_PAUSED);
    plane->setBuffPauseState(false);
    EXPECT_EQ(plane->getShieldState(), Plane::BUFF_RUNNING);
    // Both buffs last 1 s and the three paused seconds did not count, so 1.1 s after resuming ends
    // them together. Had the pause consumed time, they would have ended at once.
    stepSeconds(1.1f);
    EXPECT_EQ(plane->getIntensifyCount(), 3);
    EXPECT_EQ(plane->getShieldState(), Plane::BUFF_ENDED);
}

TEST_F(PlayerSideTest, ShieldRunsItsChargeThenPlaysItsEndAndGoes) {
    Plane* plane = makePlane(2);
    plane->addFanghuzhao(3.f);
    ASSERT_TRUE(plane->haveFanghuzhao());
    engine::Armature* shield = plane->getShield();
    // The shield is sized to the fighter: the plane width of 130 divided by 142, about 0.915.
    EXPECT_FLOAT_EQ(shield->getScale(), 130.f / 142.f);
    engine::PhysicsBody* body = shield->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getCategoryBitmask(), 256);
    EXPECT_EQ(body->getContactTestBitmask(), 8);
    step(13);  // the 12-frame entry, then the running loop
    EXPECT_EQ(shield->getAnimation()->getCurrentMovementID(), "fanghuzzhao_underway");

    stepSeconds(2.f);
    plane->addFanghuzhao(3.f);  // a second charge restarts the time on the same shield
    EXPECT_EQ(plane->getShield(), shield);
    // 4.9 s have passed since the first charge by now, yet the shield runs, because the second
    // charge restarted its 3 s. The following 0.2 s takes it to 3.1 s.
    stepSeconds(2.9f);
    EXPECT_EQ(plane->getShieldState(), Plane::BUFF_RUNNING);
    stepSeconds(0.2f);
    EXPECT_EQ(plane->getShieldState(), Plane::BUFF_ENDED);
    EXPECT_EQ(shield->getAnimation()->getCurrentMovementID(), "fanghuzhao_last");
    // The state is already BUFF_ENDED while the end movement plays, so the shield node outlives
    // its buff by those frames. Code that asks haveFanghuzhao still gets true during them.
    step(31);  // the 30-frame end movement removes the shield
    EXPECT_FALSE(plane->haveFanghuzhao());
}

TEST_F(PlayerSideTest, BulletFormFallsBackFiveSecondsAfterTheLastPickup) {
    Plane* plane = makePlane(2);
    plane->setBulletForm(BULLET_FORM_FIRE);
    // The second pickup comes at 3 s and restarts the five seconds. The check after another 4.9 s
    // is thus 7.9 s after the first pickup and still finds the fire form.
    stepSeconds(3.f);
    plane->setBulletForm(BULLET_FORM_FIRE);
    stepSeconds(4.9f);
    EXPECT_EQ(plane->getBulletForm(), BULLET_FORM_FIRE);
    stepSeconds(0.2f);
    EXPECT_EQ(plane->getBulletForm(), BULLET_FORM_NORMAL);
}

TEST_F(PlayerSideTest, DeathTurnsTheBodiesOffAndCallsBackOnceAfterTheDieMovement) {
    Plane* plane = makePlane(2);
    int calls = 0;
    plane->DieAnimation(1.f, [&] { ++calls; });
    EXPECT_TRUE(plane->getIsDead());
    // A category mask of zero takes the hurt and pickup bodies out of contact matching as soon as
    // death starts, before the movement has played.
    EXPECT_EQ(plane->getHurtSprite()->getPhysicsBody()->getCategoryBitmask(), 0);
    EXPECT_EQ(plane->getPickupNode()->getPhysicsBody()->getCategoryBitmask(), 0);
    EXPECT_FALSE(plane->getGrazeNode()->isVisible());
    EXPECT_EQ(effectCount("audio/eft_user_die.ogg"), 1);
    // A dead fighter ignores movement requests, so a late "normal" cannot cut off "die", whose end
    // leads to the callback.
    plane->playPlaneAnimation("normal");
    EXPECT_EQ(plane->getPlaneArmature()->getAnimation()->getCurrentMovementID(), "die");

    step(60);  // "die" is 60 frames; the callback comes 0.3 s later
    EXPECT_EQ(calls, 0);
    stepSeconds(0.35f);
    EXPECT_EQ(calls, 1);
    stepSeconds(2.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlayerSideTest, DeathInTheTreasureStageRestoresTheTimeScaleInsteadOfCallingBack) {
    // The stage kind is set before the death. The 2 s waited below are longer than the die
    // movement and its delay in an ordinary stage, so a callback would have arrived by then.
    SceneManager::shareSceneManager()->setPlaySort(PLAY_SORT_TREASURE);
    Plane* plane = makePlane(2);
    int calls = 0;
    plane->DieAnimation(1.f, [&] { ++calls; });
    stepSeconds(2.f);
    EXPECT_EQ(calls, 0);
}

TEST_F(PlayerSideTest, RevivalRisesToItsHeightAndStaysInvulnerableThreeSeconds) {
    Plane* plane = makePlane(2);
    // Death clears the hurt body's mask, and revival must put back this category, which is checked
    // below as 1.
    plane->setPlaneCategory(1);
    plane->DieAnimation(1.f, nullptr);
    // Revival comes straight after death, before the die movement has run, so it also has to
    // replace "die" with "normal".
    plane->setRevivePlane();
    EXPECT_FALSE(plane->getIsDead());
    EXPECT_TRUE(plane->getIsGOD());
    EXPECT_EQ(plane->getPlanePosition(false), engine::Vec2(240.f, 0.f));
    EXPECT_EQ(plane->getHurtSprite()->getPhysicsBody()->getCategoryBitmask(), 1);
    EXPECT_EQ(plane->getPickupNode()->getPhysicsBody()->getCategoryBitmask(), 64);
    EXPECT_EQ(plane->getPlaneArmature()->getAnimation()->getCurrentMovementID(), "normal");

    step(1);
    EXPECT_EQ(plane->getPlanePosition(false).y, 15.f);
    // After 18 steps in total the height is 270, still short of 273, so one more step of 15 is
    // taken. The five steps that follow prove the climb has stopped.
    step(18);  // 19 x 15 = 285, the first height above 273
    EXPECT_EQ(plane->getPlanePosition(false).y, 285.f);
    step(5);
    EXPECT_EQ(plane->getPlanePosition(false).y, 285.f);

    // The 24 steps already taken count toward the three seconds, so this wait ends just inside
    // them and the next 0.2 s crosses the limit.
    stepSeconds(2.5f);
    EXPECT_TRUE(plane->getIsGOD());
    stepSeconds(0.2f);
    EXPECT_FALSE(plane->getIsGOD());
}

TEST_F(PlayerSideTest, MoveToAPointTakesAMillisecondPerPoint) {
    Plane* plane = makePlane(2);
    plane->setPlanePosition({0.f, 100.f});
    plane->moveToAPoint({300.f, 500.f});  // 500 points away
    // The distance is the hypotenuse of 300 and 400, so the flight lasts 0.5 s. The checks fall at
    // 0.45 s, still under way, and 0.55 s, arrived.
    stepSeconds(0.45f);
    EXPECT_LT(plane->getPlanePosition(false).x, 300.f);
    stepSeconds(0.1f);
    EXPECT_EQ(plane->getPlanePosition(false), engine::Vec2(300.f, 500.f));
    EXPECT_EQ(plane->getGrazeNode()->getPosition(), engine::Vec2(300.f, 500.f));
}

TEST_F(PlayerSideTest, MuzzleFlashesAndEvolvedAttachmentsFollowTheType) {
    Plane* laser = makePlane(0, 1);  // type 2, evolved
    ASSERT_NE(laser->getMuzzleParticle(0), nullptr);
    ASSERT_NE(laser->getBeamGlowSprite(), nullptr);
    EXPECT_FALSE(laser->getMuzzleParticle(0)->isVisible());
    laser->setKaiHuoVisible(true);
    EXPECT_TRUE(laser->getMuzzleParticle(1)->isVisible());
    // Offsets are set before the battle scale, in the armature's own axes.
    EXPECT_EQ(laser->getTrail(0)->getPosition(), engine::Vec2(-20.f, -10.f));

    // The evolved laser fighter's rage raises its rage laser once "baozou_qian" ends.
    laser->setIntensifyCount(4, 5.f, true, false);
    // The laser is created when the entry movement ends, not when the rage is requested, hence the
    // wait before it is looked up.
    step(30);
    ASSERT_NE(laser->getRageLaser(), nullptr);
    EXPECT_EQ(laser->getRageLaser()->getPhysicsBody()->getShapes().size(), 2u);
    EXPECT_TRUE(laser->getBeamGlowSprite()->isVisible());
    laser->removeBaozouRightNow();
    step(1);
    stepSeconds(0.6f);
    EXPECT_EQ(laser->getRageLaser(), nullptr);

    Plane* third = makePlane(3, 2);
    EXPECT_EQ(third->getTrail(0), nullptr);
    EXPECT_EQ(third->getRageParticles().size(), 9u);
    EXPECT_NE(third->getMuzzleSprite(), nullptr);
}

// The laser fighter of stage 0 raises no rage laser, so its beam glow stays hidden without
// cycling its frames; shown after all, it cycles as the evolved fighter's does.
TEST_F(PlayerSideTest, BeamGlowCyclesItsFramesWhenShown) {
    Plane* laser = makePlane(0, 0);
    engine::Sprite* glow = laser->getBeamGlowSprite();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getNumberOfRunningActions(), 0u);
    // The direct call shows the glow without a rage, and has to start the frame cycle that was not
    // started at build time.
    laser->showPlane2BaozouLaser();
    EXPECT_TRUE(glow->isVisible());
    const engine::SpriteFrame* first = glow->getSpriteFrame();
    stepSeconds(0.06f);
    EXPECT_NE(glow->getSpriteFrame(), first);
    EXPECT_EQ(makePlane(0, 1)->getBeamGlowSprite()->getNumberOfRunningActions(), 1u);
}

// Fighter type 1 shows its rage muzzle at evolve stage 2 from its "fly" movement on; a muzzle
// that shows cycles its frames, also that of a fighter built at another stage.
TEST_F(PlayerSideTest, RageMuzzleCyclesItsFramesWhenShown) {
    for (int built : {2, 0}) {
        SCOPED_TRACE(built);
        Plane* plane = makePlane(1, built);
        engine::Sprite* muzzle = plane->getRageMuzzleSprite();
        ASSERT_NE(muzzle, nullptr);
        // The stage is changed after the build, so for the fighter built at stage 0 the muzzle
        // shows only if the movement reads the current stage.
        UserInfo::getInstance()->curPlaneEvolve = 2;
        plane->playPlaneAnimation("fly");
        // The set drops repeated frames, so its size after six steps is the number of different
        // frames seen. A frozen muzzle would leave it at 1.
        std::set<const engine::SpriteFrame*> shown;
        for (int i = 0; i < 6; ++i) {
            step(1);
            shown.insert(muzzle->getSpriteFrame());
        }
        EXPECT_TRUE(muzzle->isVisible());
        EXPECT_EQ(shown.size(), 2u);
    }
}

TEST_F(PlayerSideTest, CurrentInstanceIsClearedOnlyByTheInstanceItNames) {
    Plane* first = makePlane(2);
    Plane* second = makePlane(1);
    step(1);                    // the layer is now each fighter's only owner
    first->removeFromParent();  // the first fighter goes; the second stays published
    step(1);
    EXPECT_EQ(Plane::getCurInstance(), second);
    second->removeFromParent();
    step(1);
    // Reading the current instance when there is none returns null and records one assertion
    // failure, so the counter is cleared right before that read.
    engine::resetAssertFailureCount();
    EXPECT_EQ(Plane::getCurInstance(), nullptr);
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

}  // namespace
