// The flight-path builder and the shared movement steps, on the enemy's own clock.
#include <gtest/gtest.h>

#include "enemyPlane/EnemyPath.h"
#include "game/enemyPlane/EnemyFixture.h"

using enemytest::EnemyTest;

namespace {

// Leaves `n` and `inner` at their defaults, so a Repeat leg needs both filled in by the caller
// before it goes into the catalogue.
PathLeg leg(PathLeg::Kind kind, engine::Vec2 a = {}, float t = 0.f, bool asWritten = false) {
    PathLeg l;
    l.kind = kind;
    l.a = a;
    l.t = t;
    l.asWritten = asWritten;
    return l;
}

class EnemyPathTest : public EnemyTest {
protected:
    // The catalogue is static, so a path set by one test would still be there for the next unless
    // it is cleared here.
    void TearDown() override {
        EnemyPathCatalogue::clear();
        EnemyTest::TearDown();
    }
    // A campaign enemy on the path, past its start delay (speed factor 1 in the laser trap).
    Enemy* makeOnPath(int kind, int path) {
        UserInfo::getInstance()->setGameMode(2);
        UserInfo::getInstance()->laserTrapLevel = 0;
        Enemy* enemy = Enemy::create();
        // A marker position: a path that places nothing leaves the enemy at (7, 9), which the
        // first test checks.
        enemy->setPosition({7.f, 9.f});
        waves->addChild(enemy);
        EnemyManager::getInstance()->addEnemy(enemy);
        enemy->initEnemy(kind, path, 0.f, false);
        // One frame takes the enemy past its zero delay, so timings in the tests start just after
        // placement; their small margins cover this.
        step();
        return enemy;
    }
};

}  // namespace

TEST_F(EnemyPathTest, InvalidOrUnbuiltPathNumbersPlaceNothing) {
    // 380 is set with its start at (1, 1), so wrongly accepting it would show as a move away from
    // (7, 9). 200 is not set here.
    EnemyPathCatalogue::set(380, {{1.f, 1.f}, false, false, {leg(PathLeg::Kind::Wait, {}, 5.f)}});
    for (int path : {0, -1, 380, 200}) {
        Enemy* enemy = makeOnPath(0, path);
        EXPECT_EQ(enemy->getPosition(), (engine::Vec2{7.f, 9.f})) << path;
        EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u) << path;
    }
}

TEST_F(EnemyPathTest, LegsRunOnTheOwnClockAndReleaseInTheBattleChain) {
    // M(100, 500) 1 > W 0.5! > 2*{D(10, 0) 0.25} > R
    PathLeg twice = leg(PathLeg::Kind::Repeat);
    twice.n = 2;
    twice.inner = {leg(PathLeg::Kind::MoveBy, {10.f, 0.f}, 0.25f)};
    EnemyPathCatalogue::set(9, {{0.f, 900.f}, false, false,
                                {leg(PathLeg::Kind::MoveTo, {100.f, 500.f}, 1.f),
                                 leg(PathLeg::Kind::Wait, {}, 0.5f, true), twice, leg(PathLeg::Kind::Release)}});
    Enemy* enemy = makeOnPath(0, 9);
    // At half speed, enemy time is real time times 0.5: 2.05 s gives 1.025 s, just past the 1 s
    // move and inside the wait.
    EnemyManager::getInstance()->setEnemySpeedScaleBuff(0.5f);
    EXPECT_NEAR(enemy->getPosition().y, 900.f, 1.f);
    stepSeconds(2.05f);  // 1 s of enemy time, and a frame's start
    EXPECT_NEAR(enemy->getPosition().x, 100.f, 0.5f);
    EXPECT_NEAR(enemy->getPosition().y, 500.f, 0.5f);
    // 4.05 s in all gives 2.025 s of enemy time; the path needs 1 + 0.5 + 2 x 0.25 = 2 s and ends
    // at x = 100 + 2 x 10 = 120.
    stepSeconds(2.f);  // the wait and both moves
    EXPECT_NEAR(enemy->getPosition().x, 120.f, 0.5f);
    EXPECT_TRUE(enemy->getIsDeath());
    EXPECT_EQ(EnemyManager::getInstance()->getEnemyList().size(), 1u);
    // Release only marks the enemy dead; the manager's list keeps it until this update, which
    // passes no time.
    EnemyManager::getInstance()->update(0.f);
    EXPECT_TRUE(EnemyManager::getInstance()->getEnemyList().empty());
}

TEST_F(EnemyPathTest, DurationsAreDividedByTheSpeedFactorUnlessWritten) {
    // Set before `initEnemy`, and without `makeOnPath`, which would put the level back to 0.
    UserInfo::getInstance()->laserTrapLevel = 2;  // speed row 6: 1.3
    EnemyPathCatalogue::set(20, {{0.f, 0.f}, false, false, {leg(PathLeg::Kind::MoveBy, {130.f, 0.f}, 1.3f)}});
    EnemyPathCatalogue::set(21, {{0.f, 0.f}, false, false, {leg(PathLeg::Kind::MoveBy, {130.f, 0.f}, 1.3f, true)}});
    UserInfo::getInstance()->setGameMode(2);
    Enemy* scaled = Enemy::create();
    Enemy* written = Enemy::create();
    for (Enemy* e : {scaled, written}) waves->addChild(e);
    scaled->initEnemy(0, 20, 0.f, false);
    written->initEnemy(0, 21, 0.f, false);
    ASSERT_NEAR(scaled->getSpeedFactor(), 1.3f, 1e-5f);
    // The scaled move lasts 1.3 / 1.3 = 1 s and is done; the written one lasts 1.3 s and is near
    // 130 x 1.05 / 1.3 = 105.
    stepSeconds(1.05f);
    EXPECT_NEAR(scaled->getPosition().x, 130.f, 0.5f);
    EXPECT_LT(written->getPosition().x, 110.f);
}

TEST_F(EnemyPathTest, GrowInEndsAfter39Frames) {
    Enemy* enemy = makeOnPath(0, 0);
    enemy->setScale(0.05f);
    enemy->enemyBodyScale();
    // Growing from 0.05 to 1.025 in 39 frames averages 0.025 a frame.
    step(38);
    EXPECT_LT(enemy->getScaleX(), 1.f);
    step();
    EXPECT_NEAR(enemy->getScaleX(), 1.025f, 1e-4f);
    EXPECT_NEAR(enemy->getScaleY(), 1.025f, 1e-4f);
    // The frame that reaches full size does not unschedule the update; the next one does, without
    // changing the scale.
    EXPECT_TRUE(enemy->isScheduled("enemyBodyScaleUpdate"));
    step();
    EXPECT_FALSE(enemy->isScheduled("enemyBodyScaleUpdate"));
    EXPECT_NEAR(enemy->getScaleX(), 1.025f, 1e-4f);
}

TEST_F(EnemyPathTest, PatrolAndPointToPointLoops) {
    Enemy* patrol = makeOnPath(0, 50);
    patrol->enemyRepeatForever();
    EXPECT_EQ(patrol->getPosition(), (engine::Vec2{120.f, 540.f}));
    stepSeconds(0.9f);
    EXPECT_EQ(patrol->getPosition(), (engine::Vec2{120.f, 540.f}));
    stepSeconds(2.7f);
    EXPECT_NEAR(patrol->getPosition().y, 705.f, 0.5f);

    // Path 365: a 0.6 s glide from (240, 900) to (240, 600), then 0.2 s waits and 0.6 s moves.
    Enemy* glide = makeOnPath(0, 365);
    glide->moveAndRepeat({240.f, 900.f}, {240.f, 600.f}, {120.f, 600.f});
    // Each reading falls inside a 0.2 s wait, when the enemy stands still: 0.65 s, 1.5 s and 2.3
    // s, against waits starting at 0.6, 1.4 and 2.2 s.
    stepSeconds(0.65f);
    EXPECT_NEAR(glide->getPosition().y, 600.f, 0.5f);
    stepSeconds(0.2f + 0.6f + 0.05f);
    EXPECT_NEAR(glide->getPosition().x, 120.f, 0.5f);
    stepSeconds(0.2f + 0.6f);
    EXPECT_NEAR(glide->getPosition().x, 240.f, 0.5f);

    // A one-time glide of no length fires at once.
    Enemy* still = makeOnPath(0, 350);
    still->moveOnlyOneTime({50.f, 50.f}, {50.f, 50.f});
    step(2);
    EXPECT_EQ(still->getPosition(), (engine::Vec2{50.f, 50.f}));
}

TEST_F(EnemyPathTest, RoamingTargetsAreWholePointsInTheRectangle) {
    Enemy* enemy = makeOnPath(0, 117);
    for (int i = 0; i < 5; ++i) {
        // Ends the last round's actions so that two roams never run together.
        enemy->stopAllActions();
        enemy->moveInLimitedRect();
        stepSeconds(15.f);
        const engine::Vec2 at = enemy->getPosition();
        EXPECT_GE(at.x, 63.f);
        EXPECT_LE(at.x, 213.f);
        EXPECT_GE(at.y, 619.f);
        EXPECT_LE(at.y, 729.f);
    }
}
