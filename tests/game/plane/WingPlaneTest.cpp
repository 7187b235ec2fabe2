/*
 * The wing planes are checked at two levels: WingMoveLogic alone, which yields one orbit offset
 * per call, and the WingPlane pair, which adds that offset to its own position and the shoot
 * offset to get its muzzle points. The pair trails the published fighter by one frame and changes
 * its orbit along with the rage movements. A rage approach is recorded step by step and replayed
 * backwards on return, so the order of resets and steps matters throughout. Tests of the pair
 * build a fighter first because the wings take their position from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "game/plane/PlayerSideFixture.h"

namespace {

using playertest::PlayerSideTest;

// Advances the logic n times and keeps the offsets in order. The logic is taken by reference, so
// its step count and record carry on from where the previous call left them.
std::vector<engine::Vec2> steps(WingMoveLogic& logic, int n) {
    std::vector<engine::Vec2> out;
    for (int i = 0; i < n; ++i) out.push_back(logic.getNextOffsetPos());
    return out;
}

TEST(WingMoveLogicTest, FirstOrbitRecordsItsRageApproachAndFliesItBackLastStepFirst) {
    WingMoveLogic left(1, WingMoveLogic::kSideLeft, WingMoveLogic::kMoveNormal);
    // The first normal step is at 12 degrees on a circle of 20 points, so x is about 19.56. The
    // factor 0.017453292 turns degrees into radians.
    EXPECT_NEAR(left.getNextOffsetPos().x, 20.f * std::cos(12.f * 0.017453292f), 1e-4f);

    left.reset(0, WingMoveLogic::kSideLeft, WingMoveLogic::kMoveRage, true);
    // The approach moves 8 across and 2 down per step, so 20 steps end at (160, -40).
    const std::vector<engine::Vec2> approach = steps(left, 20);
    EXPECT_EQ(approach.front(), engine::Vec2(8.f, -2.f));
    EXPECT_EQ(approach.back(), engine::Vec2(160.f, -40.f));
    EXPECT_EQ(left.getVecPos().size(), 20u);
    // The angle goes on from the step count: 21 x 12 = 252 degrees, which puts x at about 147.64.
    // The record stays at the approach, as orbit steps are not part of the way back.
    const engine::Vec2 orbit = left.getNextOffsetPos();  // step 21 orbits 40 points about x 160
    EXPECT_NEAR(orbit.x, 40.f * std::cos(252.f * 0.017453292f) + 160.f, 1e-3f);
    EXPECT_EQ(orbit.y, -40.f);

    left.reset(0, WingMoveLogic::kSideLeft, WingMoveLogic::kMoveNormal, true);
    const std::vector<engine::Vec2> back = steps(left, 20);
    // Replay runs from the end of the record, so the first offset returned is approach[19] and the
    // last is approach[0].
    for (int i = 0; i < 20; ++i) EXPECT_EQ(back[i], approach[19 - i]) << i;
    EXPECT_EQ(left.getCurOffsetPos(), engine::Vec2::ZERO);  // replaying leaves the offset alone
    // Then the normal orbit resumes from its first step.
    EXPECT_NEAR(left.getNextOffsetPos().x, 20.f * std::cos(12.f * 0.017453292f), 1e-4f);
    EXPECT_TRUE(left.getVecPos().empty());
}

TEST(WingMoveLogicTest, ARageCutShortReplaysOnlyItsRecordAndANewRageFinishesTheReplayFirst) {
    WingMoveLogic right(1, WingMoveLogic::kSideRight, WingMoveLogic::kMoveRage);
    // The right side mirrors x and keeps y, so five steps give (-40, -10).
    const std::vector<engine::Vec2> approach = steps(right, 5);
    EXPECT_EQ(approach.back(), engine::Vec2(-40.f, -10.f));
    right.reset(0, WingMoveLogic::kSideRight, WingMoveLogic::kMoveNormal, true);
    EXPECT_EQ(right.getNextOffsetPos(), approach[4]);
    EXPECT_EQ(right.getNextOffsetPos(), approach[3]);
    // Rage again with three recorded steps still to replay.
    right.reset(0, WingMoveLogic::kSideRight, WingMoveLogic::kMoveRage, true);
    // The new rage waits until the old record is played out. Starting at once would make the wing
    // jump from approach[3] to the beginning of a new approach.
    EXPECT_EQ(steps(right, 3), (std::vector<engine::Vec2>{approach[2], approach[1], approach[0]}));
    EXPECT_EQ(right.getNextOffsetPos(), engine::Vec2(-8.f, -2.f));  // a new approach from (0, 0)
}

TEST(WingMoveLogicTest, KindsSwayByTheirRules) {
    // Kinds 2 and 4 change only on even steps in normal flight.
    for (int kind : {2, 4}) {
        WingMoveLogic logic(kind, WingMoveLogic::kSideLeft, WingMoveLogic::kMoveNormal);
        // Step 1 is odd and leaves the offset at zero, step 2 moves it, and step 3 must repeat
        // step 2.
        EXPECT_EQ(logic.getNextOffsetPos(), engine::Vec2::ZERO) << kind;
        const engine::Vec2 second = logic.getNextOffsetPos();
        EXPECT_NE(second, engine::Vec2::ZERO) << kind;
        EXPECT_EQ(logic.getNextOffsetPos(), second) << kind;
    }
    // Kind 2 in rage moves 20 points inward and down over 5 steps, then bobs about -20.
    WingMoveLogic bob(2, WingMoveLogic::kSideLeft, WingMoveLogic::kMoveRage);
    EXPECT_EQ(steps(bob, 5).back(), engine::Vec2(20.f, -20.f));
    // At 144 degrees the cosine is about -0.809, so the bob stands near -28.09.
    EXPECT_NEAR(bob.getNextOffsetPos().y, 10.f * std::cos(144.f * 0.017453292f) - 20.f, 1e-3f);
    // Kind 3 holds still, and in rage follows its arc for 19 steps from (0, 0), then stays.
    WingMoveLogic still(3, WingMoveLogic::kSideLeft, WingMoveLogic::kMoveNormal);
    EXPECT_EQ(steps(still, 3).back(), engine::Vec2::ZERO);
    WingMoveLogic arc(3, WingMoveLogic::kSideRight, WingMoveLogic::kMoveRage);
    const std::vector<engine::Vec2> path = steps(arc, 25);
    // The sine of 336 degrees is about -0.407, so the first x is near -9.33, toward the fighter
    // from the right side.
    EXPECT_NEAR(path[0].x, -100.f * (std::sin(336.f * 0.017453292f) + 0.5f), 1e-3f);
    EXPECT_LT(path[18].x, 0.f);
    // Recording stops with the arc. The held steps after it add nothing, so the way back has no
    // pause at its start.
    EXPECT_EQ(arc.getVecPos().size(), 19u);
    for (int i = 19; i < 25; ++i) EXPECT_EQ(path[i], path[18]) << i;
}

TEST_F(PlayerSideTest, PairFollowsTheFighterExactlyOneFrameLate) {
    Plane* plane = makePlane(2);
    WingPlane* wings = makeWings(0);
    EXPECT_EQ(wings->getWingPosition(false), plane->getPlanePosition(true));
    EXPECT_EQ(wings->getCurState(), WING_STATE_FOLLOWING);
    // The position is saved before the fighter moves, because the pair is expected there for one
    // more frame after the move.
    const engine::Vec2 start = plane->getPlanePosition(true);
    step(1);
    plane->setPlanePosition({100.f, 200.f});
    // The pair uses the position of the frame before, so it still shows the start here and reaches
    // (100, 200) one step later.
    step(1);
    EXPECT_EQ(wings->getWingPosition(false), start);
    step(1);
    EXPECT_EQ(wings->getWingPosition(false), engine::Vec2(100.f, 200.f));
    // The muzzle points are the node, the shoot offset and the orbit offset.
    EXPECT_EQ(wings->getLeftShootPos(false),
              wings->getWingPosition(false) + engine::Vec2(-80.f, -30.f) + wings->getLeftMoveLogic()->getCurOffsetPos());
}

TEST_F(PlayerSideTest, HubDrawsTheOrbitOneAndAHalfTimesLarger) {
    makePlane(2);
    WingPlane* wings = makeWings(0);
    step(3);
    const engine::Vec2 orbit = wings->getLeftMoveLogic()->getCurOffsetPos();
    // A zero orbit would make the 1.5 factor below pass without proving anything.
    ASSERT_NE(orbit, engine::Vec2::ZERO);
    EXPECT_EQ(wings->getLeftShootOffset(), engine::Vec2(-80.f, -30.f) + orbit);
    // No step lies between the two reads, so the orbit is unchanged and the scene alone makes the
    // difference. The shoot offset of (-80, -30) is not enlarged.
    SceneManager::shareSceneManager()->setCurScene(SCENE_PLANE_SELECT);
    EXPECT_EQ(wings->getLeftShootOffset(), engine::Vec2(-80.f, -30.f) + orbit * 1.5f);
}

TEST_F(PlayerSideTest, RageMovementsSwitchTheOrbitsAndBack) {
    Plane* plane = makePlane(2);
    WingPlane* wings = makeWings(0);
    step(2);
    // The rage lasts 1 s and is driven through the fighter, which passes its movements on to the
    // published pair.
    plane->setIntensifyCount(4, 1.f, true, true);
    step(1);  // the movement's start already switches to the rage formation
    EXPECT_EQ(wings->getLeftMoveLogic()->getMoveType(), WingMoveLogic::kMoveRage);
    EXPECT_EQ(wings->getRightMoveLogic()->getMoveType(), WingMoveLogic::kMoveRage);
    step(30);
    EXPECT_EQ(wings->getLeftWing()->getAnimation()->getCurrentMovementID(), "fly");
    stepSeconds(0.55f);  // the rage ends: "baozou_hou", then back to the normal orbit
    EXPECT_EQ(wings->getLeftWing()->getAnimation()->getCurrentMovementID(), "baozou_hou");
    // The normal orbit returns when "baozou_hou" has finished, not when the rage time runs out.
    step(31);
    EXPECT_EQ(wings->getLeftWing()->getAnimation()->getCurrentMovementID(), "normal");
    EXPECT_EQ(wings->getLeftMoveLogic()->getMoveType(), WingMoveLogic::kMoveNormal);
    // The way back replays the recorded approach: the muzzle stands at the bare shoot offset.
    EXPECT_EQ(wings->getLeftShootOffset(), engine::Vec2(-80.f, -30.f));
}

TEST_F(PlayerSideTest, DeadPairIgnoresMovementsUntilRevived) {
    makePlane(2);
    WingPlane* wings = makeWings(2);
    wings->WingDie();
    // The request is dropped while the pair is dead, so the movement stays "normal" and the wings
    // remain hidden.
    wings->playWingAnimation("fly");
    EXPECT_EQ(wings->getLeftWing()->getAnimation()->getCurrentMovementID(), "normal");
    EXPECT_FALSE(wings->getLeftWing()->isVisible());
    wings->WingRevive();
    EXPECT_TRUE(wings->getRightWing()->isVisible());
    EXPECT_EQ(wings->getRightWing()->getAnimation()->getCurrentMovementID(), "normal");
}

TEST_F(PlayerSideTest, WingScaleAndLooksFollowTheSelectedWing) {
    makePlane(2);
    const float scales[] = {0.45f, 0.52f, 0.5f, 0.45f};
    const char* armatures[] = {"liaoji0_1", "liaoji1", "liaoji2_1", "liaoji3_1"};
    for (int selected = 0; selected < 4; ++selected) {
        WingPlane* wings = makeWings(selected, 1);
        // The wing types follow the selection index directly, unlike the fighter types, where 0
        // and 2 are exchanged.
        EXPECT_EQ(wings->getWingType(), WING_TYPE_0 + selected);
        EXPECT_FLOAT_EQ(wings->getWingScale(), scales[selected]);
        EXPECT_EQ(wings->getLeftWing()->getArmatureName(), armatures[selected]);
        wings->setDefaultWingScale(false);
        EXPECT_FLOAT_EQ(wings->getRightWing()->getScale(), 1.f);
    }
    // The last pair built, wing 3, is the published one. Its shoot bones reach index 7, and asking
    // for index 8 gives null.
    EXPECT_NE(WingPlane::getCurInstance()->getLeftShootBone(7), nullptr);
    EXPECT_EQ(WingPlane::getCurInstance()->getLeftShootBone(8), nullptr);
}

TEST_F(PlayerSideTest, FlyInStartsFromTheSidesAndEndsAtTheShootOffsets) {
    makePlane(2);
    UserInfo::getInstance()->curWingType = 0;
    // The pair is built by hand because makeWings would start it following at once, and this test
    // needs the fly-in mode.
    WingPlane* wings = WingPlane::create();
    layer->addChild(wings);
    WingPlane::setCurInstance(wings);
    wings->initPosWithMode(false);
    EXPECT_EQ(wings->getCurState(), WING_STATE_FLYING_IN);
    // The node stays at the origin during the fly-in, so the wings' own positions can be read as
    // screen positions. The right wing starts at the right edge, 480 / 9 = 53.3 points up.
    EXPECT_EQ(wings->getWingPosition(false), engine::Vec2::ZERO);
    EXPECT_EQ(wings->getRightWing()->getPosition(), engine::Vec2(480.f, 480.f / 9.f));
    stepSeconds(0.6f);
    // The left wing ends at about (160, 254.67), the fighter's start position plus the shoot
    // offset.
    EXPECT_EQ(wings->getLeftWing()->getPosition(), engine::Vec2(240.f, 854.f / 3.f) + engine::Vec2(-80.f, -30.f));
}

TEST_F(PlayerSideTest, PairPointerIsClearedOnlyByThePairItNames) {
    makePlane(2);
    WingPlane* first = makeWings(0);
    WingPlane* second = makeWings(1);
    // One step lets the references held since creation go, so that removing a pair from the layer
    // really destroys it.
    step(1);
    first->removeFromParent();
    step(1);
    EXPECT_EQ(WingPlane::getCurInstance(), second);
    second->removeFromParent();
    step(1);
    engine::resetAssertFailureCount();
    EXPECT_EQ(WingPlane::getCurInstance(), nullptr);
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

}  // namespace
