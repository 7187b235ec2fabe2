// The treasure boss's hazards: laser balls growing, flying and calling for the quick-time event,
// the lightning ball's upward turn, the rebound board's life, and the homing missiles.
#include <gtest/gtest.h>

#include <cmath>

#include "Braid/DuoBaoAim.h"
#include "Braid/DuoBaoBigBall.h"
#include "Braid/DuoBaoBoard.h"
#include "Braid/DuoBaoBoss.h"
#include "Braid/DuoBaoBossMissile.h"
#include "Braid/DuoBaoLaserBall.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "game/Braid/DuoBaoHazardFixture.h"

using duobaotest::HazardTest;

namespace {

// Places single hazards on the treasure stage or on the plain layer beside it, then compares
// speeds, masks, scales and parents after measured stretches of time. Most aim at the fixture's
// plane at 240,200, so a hazard straight above it must get a purely downward velocity. Several
// hazards look for their stage through their parent, which is why some tests add a stray one
// elsewhere and expect it to keep to itself. Timers are mostly run by stepping frames, and called
// directly where a position or speed must not change in between.
constexpr float kTick = DuoBaoLaserBall::kGrowInterval;

TEST_F(HazardTest, LaserBallGrowsInStepsAndReportsOnceWhenGrown) {
    DuoBaoLaserBall* ball = DuoBaoLaserBall::create();
    stage->addChild(ball);
    EXPECT_FLOAT_EQ(ball->getScale(), 0.f);
    int frames = 0;
    // Steps until the ball's own tick counter gets there, and adds to the same frame count on each
    // use so the total can be compared with real time. The limit of 600 frames ends the loop if
    // the counter ever stops.
    auto runUntilTick = [&](int tick) {
        while (ball->getGrowTick() < tick && frames < 600) {
            step();
            ++frames;
        }
    };
    runUntilTick(11);  // ticks 0-10 have run
    // Each tick sets a scale of 0.05 times its number: tick 10 gives 0.5 and tick 29 gives 1.45.
    EXPECT_NEAR(ball->getScale(), 0.5f, 1e-5f);
    runUntilTick(30);  // tick 29: the largest scale
    EXPECT_NEAR(ball->getScale(), 1.45f, 1e-5f);
    EXPECT_EQ(stage->getLaserBallReadyCount(), 0);
    runUntilTick(31);  // tick 30, about 0.99 s after it was made
    // Ticks fall on frame boundaries, so the sum may be off by up to two frames.
    EXPECT_NEAR(frames * kFrameSeconds, 31 * kTick, 2 * kFrameSeconds);
    EXPECT_EQ(stage->getLaserBallReadyCount(), 1);
    stepSeconds(2.f);
    EXPECT_EQ(stage->getLaserBallReadyCount(), 1);
    EXPECT_NEAR(ball->getScale(), 1.45f, 1e-5f);

    // Away from the stage a ball grows but reports nothing; stopped early it never grows up.
    DuoBaoLaserBall* stray = DuoBaoLaserBall::create();
    // The parent is the plain layer, so there is no stage to count this ball as ready.
    layer->addChild(stray);
    DuoBaoLaserBall* stopped = DuoBaoLaserBall::create();
    stage->addChild(stopped);
    stepSeconds(kTick * 5);
    // The call itself ends the growth, even with a scale of 1. About five ticks have run by then,
    // so the ball stays near 0.2 however long the test waits.
    stopped->setNodeSchedulerTimeScale(1.f);
    stepSeconds(2.f);
    EXPECT_EQ(stage->getLaserBallReadyCount(), 1);
    EXPECT_NEAR(stray->getScale(), 1.45f, 1e-5f);
    EXPECT_LT(stopped->getScale(), 0.3f);
}

TEST_F(HazardTest, LaserBallFliesAtThePlaneThenIsSpentAndLeavesByTheMargin) {
    DuoBaoLaserBall* ball = DuoBaoLaserBall::create();
    stage->addChild(ball);
    ball->setPosition(240.f, 700.f);
    // The flight begins after the given 0.5 s, so the launch velocity is read at 0.6 s. The plane
    // is 500 points straight below, which leaves no sideways part.
    ball->doMove(0.5f);
    stepSeconds(0.6f);
    EXPECT_NEAR(ball->getLaunchVelocity().x, 0.f, 1e-3f);
    EXPECT_NEAR(ball->getLaunchVelocity().y, -1000.f, 1e-3f);
    EXPECT_EQ(ball->getPhysicsBody()->getCategoryBitmask(), DuoBaoLaserBall::kCategory);
    stepSeconds(5.f);
    EXPECT_EQ(ball->getPhysicsBody()->getCategoryBitmask(), 0);

    // The off-screen check is strict: exactly on the margin stays, half a point past goes.
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    DuoBaoLaserBall* edge = DuoBaoLaserBall::create();
    stage->addChild(edge);
    edge->setPosition(visibleWidth + 100.f, 400.f);
    // Called directly, with no frame in between, so the ball is exactly where the test put it when
    // the margin is checked.
    edge->moveTimer(0.1f);
    EXPECT_EQ(edge->getParent(), stage);
    edge->setPosition(visibleWidth + 100.5f, 400.f);
    edge->moveTimer(0.1f);
    EXPECT_EQ(edge->getParent(), nullptr);
}

TEST_F(HazardTest, LaserBallCallsForTheQteOnlyWithinReach) {
    DuoBaoLaserBall* ball = DuoBaoLaserBall::create();
    stage->addChild(ball);
    int calls = 0;
    ball->checkDisToShowQTE(true, [&] { ++calls; });
    // The distance depends on the plane's width, so it is computed from the plane in use and not
    // written as a number.
    const float reach = plane->getPlaneSize().width + DuoBaoLaserBall::kQteMargin;
    const engine::Vec2 at = plane->getPlanePosition(true);
    ball->setPosition(at.x, at.y + reach);  // exactly at reach: not yet
    step(3);
    EXPECT_EQ(calls, 0);
    ball->setPosition(at.x, at.y + reach - 1.f);
    step(3);
    EXPECT_EQ(calls, 3);  // every frame until stopped
    ball->checkDisToShowQTE(false, nullptr);
    step(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(HazardTest, LightningBallTurnsUpOnlyAfterTheBoard) {
    DuoBaoBigBall* ball = DuoBaoBigBall::create();
    stage->addChild(ball);
    ball->setPosition(240.f, 600.f);
    ball->shoot();
    EXPECT_NEAR(ball->getLaunchVelocity().y, -1000.f, 1e-3f);
    engine::PhysicsBody* body = ball->getBigBallPhysicsBody();
    stepSeconds(0.2f);
    EXPECT_LT(body->getVelocity().y, 0.f);  // not turned: keeps falling

    // The contact mask is what marks the ball as turned. A periodic check then sees it falling and
    // sends it straight up, so time has to pass before the velocity changes.
    ball->setBitmask(DuoBaoBigBall::kCategory, DuoBaoBigBall::kCollision, DuoBaoBigBall::kTurnedContactTest);
    stepSeconds(0.06f);
    EXPECT_FLOAT_EQ(body->getVelocity().x, 0.f);
    EXPECT_FLOAT_EQ(body->getVelocity().y, 1000.f);

    // Restoring the scale restores the velocity of the shot, not the turned one.
    ball->setNodeSchedulerTimeScale(0.f);
    EXPECT_FLOAT_EQ(body->getVelocity().y, 0.f);
    ball->setNodeSchedulerTimeScale(1.f);
    EXPECT_NEAR(body->getVelocity().y, -1000.f, 1e-3f);

    // Barely sinking after the turn counts as not going down.
    DuoBaoBigBall* slow = DuoBaoBigBall::create();
    stage->addChild(slow);
    slow->setBitmask(DuoBaoBigBall::kCategory, DuoBaoBigBall::kCollision, DuoBaoBigBall::kTurnedContactTest);
    slow->getBigBallPhysicsBody()->setVelocity({0.f, -0.5f});
    // A speed of -0.5 is within the tolerance, so the check leaves it alone and does not replace
    // it with 1000 upwards.
    slow->directionCheckTimer(0.05f);
    EXPECT_FLOAT_EQ(slow->getBigBallPhysicsBody()->getVelocity().y, -0.5f);
}

TEST_F(HazardTest, BoardRemovesItselfAfterTwoSeconds) {
    DuoBaoBoard* board = DuoBaoBoard::create();
    engine::RefPtr<DuoBaoBoard> held(board);  // it frees itself when it goes
    stage->addChild(board);
    ASSERT_NE(board->getPhysicsBody(), nullptr);
    EXPECT_EQ(board->getPhysicsBody()->getContactTestBitmask(), DuoBaoBoard::kContactTest);
    board->showReboundAction();
    // 1.9 s and then 2.1 s in total bracket the board's two seconds.
    stepSeconds(1.9f);
    EXPECT_EQ(board->getParent(), stage);
    stepSeconds(0.2f);
    EXPECT_EQ(board->getParent(), nullptr);
}

TEST(DuoBaoAimTest, HeadingIsMeasuredClockwiseFromUp) {
    struct Case {
        engine::Vec2 velocity;
        float heading;
    };
    // The headings do not run from 0 to 360: down-left is 225, but left is -90 and not 270. They
    // span -90 up to just under 270, so code comparing two of them has to allow for the jump.
    const Case cases[] = {
        {{0.f, 1.f}, 0.f},    {{1.f, 1.f}, 45.f},    {{1.f, 0.f}, 90.f},  {{1.f, -1.f}, 135.f},
        {{0.f, -1.f}, 180.f}, {{-1.f, -1.f}, 225.f}, {{-1.f, 0.f}, -90.f}, {{-1.f, 1.f}, -45.f},
    };
    for (const Case& c : cases) {
        std::optional<float> heading = duobaoaim::headingOf(c.velocity);
        ASSERT_TRUE(heading.has_value());
        EXPECT_NEAR(*heading, c.heading, 1e-3f) << c.velocity.x << "," << c.velocity.y;
    }
    // A zero vector, or a target at the same point, has no direction. The result is then empty and
    // must be tested before it is used.
    EXPECT_FALSE(duobaoaim::headingOf({0.f, 0.f}).has_value());
    EXPECT_FALSE(duobaoaim::directionTo({3.f, 4.f}, {3.f, 4.f}).has_value());
}

TEST_F(HazardTest, MissileReaimsEveryTenthOfASecondAndOnlyZeroFreezesIt) {
    DuoBaoBossMissile* missile = DuoBaoBossMissile::create();
    stage->addChild(missile);
    missile->setPosition(240.f, 600.f);
    // 180 is straight down in the clockwise-from-up measure, and the missile starts out fully
    // transparent and fades in while flying.
    EXPECT_FLOAT_EQ(missile->getRotation(), 180.f);
    EXPECT_EQ(missile->getOpacity(), 0);
    missile->shoot(0.f);
    step(2);
    EXPECT_NEAR(missile->getMissileSpeedVec2().y, -100.f, 1e-3f);

    // The plane moves aside: the missile snaps to it at the next re-aim.
    plane->setPlanePosition({600.f, 600.f});
    const engine::Vec2 before = missile->getMissileSpeedVec2();
    // 0.12 s is just over one re-aim interval. The plane is now off to the right, so the velocity
    // must have gained a positive x.
    stepSeconds(0.12f);
    EXPECT_NE(missile->getMissileSpeedVec2().x, before.x);
    EXPECT_GT(missile->getMissileSpeedVec2().x, 0.f);
    EXPECT_EQ(missile->getOpacity() > 0, true);

    // A dead plane: the missile keeps its last velocity.
    plane->setIsDead(true);
    plane->setPlanePosition({0.f, 0.f});
    const engine::Vec2 kept = missile->getMissileSpeedVec2();
    // Three re-aim intervals pass. The dead plane was moved far to the left, so any re-aim would
    // show as a changed x.
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(missile->getMissileSpeedVec2().x, kept.x);
    plane->setIsDead(false);

    // 0.02 still flies at full speed; 0 stops it.
    missile->setNodeSchedulerTimeScale(0.02f);
    engine::Vec2 p = missile->getPosition();
    float travelled = 0.f;
    // The distance is summed frame by frame, since a turn on the way would make the straight line
    // from start to end shorter than the path flown.
    for (int i = 0; i < 6; ++i) {
        step();
        travelled += missile->getPosition().distance(p);
        p = missile->getPosition();
    }
    EXPECT_NEAR(travelled, 10.f, 0.1f);  // 100 px/s for 0.1 s
    missile->setNodeSchedulerTimeScale(0.f);
    p = missile->getPosition();
    step(6);
    EXPECT_EQ(missile->getPosition().x, p.x);
    EXPECT_EQ(missile->getPosition().y, p.y);
}

TEST_F(HazardTest, MissileTurnedOnTheBossHomesOnItOnlyFromTheStage) {
    DuoBaoBoss* boss = DuoBaoBoss::create();
    stage->addChild(boss);
    // Being a child of the stage is not enough: the missile finds the boss through the pointer the
    // stage holds.
    stage->setBossPtr(boss);
    boss->setBossPosition({240.f, 800.f});
    DuoBaoBossMissile* missile = DuoBaoBossMissile::create();
    stage->addChild(missile);
    missile->setPosition(240.f, 300.f);
    missile->shoot(0.f);
    step(2);
    missile->setTrackTarget(DuoBaoBossMissile::TRACK_BOSS);
    missile->setMissileSpeed(2000.f);
    missile->setBitmask(DuoBaoBossMissile::kCategory, DuoBaoBossMissile::kCollision,
                        DuoBaoBossMissile::kBossContactTest);
    stepSeconds(0.12f);
    // The boss is straight above at 800 and the plane below at 200, so an upward velocity proves
    // that the target has changed. The new speed of 2000 is taken up at the same re-aim.
    EXPECT_NEAR(missile->getMissileSpeedVec2().y, 2000.f, 1.f);
    EXPECT_NEAR(missile->getRotation(), 0.f, 1e-3f);
    EXPECT_EQ(missile->getPhysicsBody()->getContactTestBitmask(), 130);

    // Away from the stage it cannot find the boss and keeps its velocity.
    DuoBaoBossMissile* stray = DuoBaoBossMissile::create();
    layer->addChild(stray);
    stray->setTrackTarget(DuoBaoBossMissile::TRACK_BOSS);
    stray->shoot(0.f);
    step(2);
    const engine::Vec2 kept = stray->getMissileSpeedVec2();
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(stray->getMissileSpeedVec2().x, kept.x);
    EXPECT_FLOAT_EQ(stray->getMissileSpeedVec2().y, kept.y);
}

}  // namespace
