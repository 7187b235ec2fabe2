/*
 * Drives bullet patterns with ids from 101 to 150 tick by tick and compares the recorded shots
 * with expected angles, speeds, positions and ticks. The harness supplies owner, plane and fire
 * point; a test may pass a callback that moves the owner during the run, which separates patterns
 * that keep their first fire point from values read afresh. Random patterns are held to ranges and
 * firing ticks instead of exact shots.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bullet/BarragePatternKit.h"
#include "game/bullet/PatternHarness.h"

namespace {

using patterntest::BarragePatternTest;
using patterntest::Shot;
using patterntest::StepRun;

// Signed difference of two angles in degrees, from -180 up to but not including 180, so that
// values either side of 0 compare as close. For 359.99 and 0.02 the sum is 1259.97, the remainder
// 179.97 and the result -0.03. The added 720 keeps fmod's argument positive, since fmod keeps the
// sign of its dividend.
float turnDiff(float a, float b) { return std::fmod(a - b + 720.f + 180.f, 360.f) - 180.f; }

// Directions and speeds of the first volley, fire point A unless noted. Plane at (200, 300),
// owner at (200, 600): theta from the owner is 270 degrees.
struct Volley {
    int id;
    // In firing order. The list may be shorter than the volley: the test needs at least this many
    // shots and leaves further ones unchecked.
    std::vector<float> degrees;
    float speed;
};

TEST_F(BarragePatternTest, FirstVolleysOf101To150PointWhereTheyShould) {
    const Volley kVolleys[] = {
        {101, {316.05f}, 195.f},
        {103, {290.09f, 284.38f, 278.67f, 272.96f, 267.24f, 261.53f, 255.82f, 250.10f}, 195.f},
        {104, {290.04f, 284.33f, 278.62f, 272.90f, 267.19f, 261.48f, 255.76f, 250.05f}, 195.f},
        {106, {280.04f}, 256.02f},
        {107, {261.05f, 279.04f, 243.06f, 297.03f, 225.07f, 315.02f}, 130.f},
        {109, {261.f, 279.f, 243.01f, 296.99f, 225.02f, 314.98f}, 130.f},
        {111, {280.02f, 270.05f, 260.08f}, 260.f},
        {125, {64.03f, 3.87f, 303.71f, 243.55f, 183.39f, 123.23f}, 143.f},
        {127, {56.04f, 355.87f, 295.71f, 235.55f, 175.39f, 115.23f}, 286.f},
        {134, {90.f, 72.01f}, 130.f},
        {142, {60.03f}, 130.f},
    };
    for (const Volley& v : kVolleys) {
        const std::vector<Shot> shots = drive(v.id).firstVolley();
        ASSERT_GE(shots.size(), v.degrees.size()) << "pattern " << v.id;
        for (size_t i = 0; i < v.degrees.size(); ++i) {
            EXPECT_NEAR(turnDiff(shots[i].degrees(), v.degrees[i]), 0.f, 0.03f) << "pattern " << v.id << " bullet " << i;
            EXPECT_NEAR(shots[i].speed(), v.speed, 0.05f) << "pattern " << v.id << " bullet " << i;
        }
    }
    // 117: three speeds within each group of three.
    const std::vector<Shot> groups = drive(117).shots;
    ASSERT_EQ(groups.size(), 9u);
    constexpr float kSpeeds[] = {130.f, 145.f, 150.f};
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(groups[i].speed(), kSpeeds[i % 3], 0.01f);
    EXPECT_NEAR(turnDiff(groups[8].degrees(), 289.06f), 0.f, 0.03f);
}

TEST_F(BarragePatternTest, FirstTickPatternsLeaveTheShotCounterAlone) {
    for (int id : {107, 109, 110, 111, 117, 118}) {
        BarrageFire* player = startStep(id);
        player->fireBarrage();
        EXPECT_TRUE(player->getIsFinished()) << "pattern " << id;
        EXPECT_EQ(player->shotCount, 0) << "pattern " << id;
    }
}

TEST_F(BarragePatternTest, KeptPointPatternsStayWhereTheFirePointWas) {
    // 123, 141 and 149 keep their points at the first volley while the owner walks away.
    for (int id : {123, 141, 149}) {
        const StepRun run = drive(id, 1000, [this](int) { owner->setPosition(owner->getPosition() + engine::Vec2(3.f, 0.f)); });
        const int lastTick = run.shots.back().tick;
        const int firstTick = run.shots.front().tick;
        float firstX = 0.f, lastX = 0.f;
        for (const Shot& s : run.shots) {
            // Zero stands for not recorded yet, so the first bullet of the first tick is compared
            // with the first bullet of the last tick.
            if (s.tick == firstTick && firstX == 0.f) firstX = s.position.x;
            if (s.tick == lastTick && lastX == 0.f) lastX = s.position.x;
        }
        EXPECT_NEAR(firstX, lastX, 1e-3f) << "pattern " << id;
    }
    // 145: the row stays at the kept point but aims from the current fire point A.
    const StepRun row = drive(145, 1000, [this](int t) {
        if (t == 3) owner->setPosition(owner->getPosition() + engine::Vec2(100.f, 0.f));
    });
    ASSERT_EQ(row.shots.size(), 48u);
    const Shot& late = row.shots[8];
    EXPECT_EQ(late.tick, 6);
    EXPECT_NEAR(late.position.x, row.shots[0].position.x, 1e-3f);
    // Read after the run, so firePointA already includes the owner's jump of 100 at tick 3. The
    // shot at tick 6 must aim from there, although it still starts at the old point.
    const engine::Vec2 aim = (engine::Vec2(200.f, 300.f) - firePointA());
    EXPECT_NEAR(late.velocity.x, 650.f * aim.x / aim.length(), 0.05f);
}

TEST_F(BarragePatternTest, RowAimedAtAPlaneOnTheFirePointGoesAlongAngleZero) {
    // With the plane on the fire point the aim vector has length zero and no direction; the row
    // must still get a full 650 along x.
    setPlanePosition(firePointA());
    for (const Shot& s : drive(145).shots) {
        EXPECT_NEAR(s.velocity.x, 650.f, 1e-3f);
        EXPECT_NEAR(s.velocity.y, 0.f, 1e-3f);
    }
}

TEST_F(BarragePatternTest, RandomSprayFiresOnEvenTicksAtFiftyOrMore) {
    scriptRandom(0);
    const StepRun run = drive(129);
    EXPECT_EQ(run.endTick, 753);
    // There are at most 365 even ticks up to 728, so this many shots means that some ticks fire
    // more than one bullet.
    EXPECT_GT(run.shots.size(), 600u);
    for (const Shot& s : run.shots) {
        EXPECT_EQ(s.tick % 2, 0);
        EXPECT_LE(s.tick, 728);
        EXPECT_GE(s.speed(), 50.f - 1e-3f);
        EXPECT_LE(std::abs(s.velocity.x), 200.f);
    }
    // The stretch keeps the direction, and a zero draw goes straight down.
    const engine::Vec2 slow = patternkit::atLeastSpeed({3.f, -4.f}, 50.f);
    // The vector (3, -4) has length 5, so reaching 50 multiplies both parts by 10. A vector
    // already faster than the minimum, such as (120, 0), comes back unchanged.
    EXPECT_NEAR(slow.x, 30.f, 1e-4f);
    EXPECT_NEAR(slow.y, -40.f, 1e-4f);
    EXPECT_EQ(patternkit::atLeastSpeed(engine::Vec2::ZERO, 50.f), engine::Vec2(0.f, -50.f));
    EXPECT_EQ(patternkit::atLeastSpeed({120.f, 0.f}, 50.f), engine::Vec2(120.f, 0.f));
}

}  // namespace
