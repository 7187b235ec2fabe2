/*
 * Flies homing missiles through the scene step by step, from the muzzle curve to the choice of a
 * target, the chase and the loss of the target. A missile and its enemy know each other: the
 * missile holds the target and the enemy lists the missiles that follow it. Either side can go
 * first, so the tests check that the link is undone from both ends. The fixture supplies plane,
 * wings and fire controller, and time passes only through step and stepSeconds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bullet/SingleBulletStreak.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "game/plane/PlayerSideFixture.h"

namespace {

class StreakMissileTest : public playertest::PlayerSideTest {
protected:
    void SetUp() override {
        PlayerSideTest::SetUp();
        plane = makePlane(2);
        wings = makeWings(2);
        controller = makeController();
    }

    // An enemy has to be in two places: the layer owns it as a node, and the wave director lists
    // it as a possible target.
    Enemy* addEnemy(const engine::Vec2& at) {
        Enemy* enemy = Enemy::create();
        enemy->setPosition(at);
        layer->addChild(enemy);
        waveDirector()->addEnemy(enemy);
        return enemy;
    }

    // A missile as the homing wing fires it, from the left escort's first muzzle bone.
    SingleBulletStreak* fire(float speed = 600.f) {
        // The cast relies on the controller building type 29 as a SingleBulletStreak. The settings
        // that follow must be made before the next step, when the launch is set up. With position
        // adjusting off, the missile keeps the muzzle point passed in.
        auto* missile = static_cast<SingleBulletStreak*>(
            controller->AddSingleBullet(29, wings->getLeftShootPos(true), 0.f, speed, 10.f, 0.f, false, 1, 1, 1));
        missile->setTextureType(SingleBullet::TEXTURE_STREAK);
        missile->setShootIndex(0);
        missile->setSide(BULLET_SIDE_LEFT);
        missile->setIsAdjustPos(false);
        return missile;
    }

    // Looks from the enemy's side of the link, which getTarget on the missile does not show.
    static bool tracks(const Enemy* enemy, const SingleBulletStreak* missile) {
        const auto& list = enemy->getTrackList();
        return std::find(list.begin(), list.end(), missile) != list.end();
    }

    Plane* plane = nullptr;
    WingPlane* wings = nullptr;
    PlaneBullet* controller = nullptr;
};

TEST_F(StreakMissileTest, LeavesAlongItsMuzzleCurveThenChoosesTheNearestEnemyOnScreen) {
    // Two enemies at the same distance from where the curve ends: the earlier one wins; one just
    // outside the target area is never chosen however near.
    SingleBulletStreak* probe = fire();
    stepSeconds(0.1f);
    step(1);
    EXPECT_FALSE(probe->getIsMoving());  // still on its 0.2 s curve
    stepSeconds(0.2f);
    ASSERT_TRUE(probe->getIsMoving());
    EXPECT_FALSE(probe->getIsGotTarget());  // nothing to chase
    EXPECT_EQ(probe->getBulletSize().width, 500.f);

    const engine::Vec2 from = wings->getLeftShootPos(true);
    Enemy* outside = addEnemy({2.f, from.y + 60.f});
    // The two offsets mirror each other in x, each about 335 points from the muzzle, so just the
    // order of adding can decide between them.
    Enemy* first = addEnemy(from + engine::Vec2(-150.f, 300.f));
    Enemy* twin = addEnemy(from + engine::Vec2(150.f, 300.f));
    SingleBulletStreak* missile = fire();
    stepSeconds(0.35f);
    ASSERT_TRUE(missile->getIsGotTarget());
    EXPECT_EQ(missile->getTarget(), first);
    EXPECT_TRUE(tracks(first, missile));
    EXPECT_FALSE(tracks(twin, missile));
    EXPECT_FALSE(tracks(outside, missile));
}

TEST_F(StreakMissileTest, SpeedsUpFortyPointsAFrameWhateverItsTurns) {
    addEnemy({240.f, 800.f});
    SingleBulletStreak* missile = fire(600.f);
    stepSeconds(0.3f);
    ASSERT_TRUE(missile->getIsMoving());
    // The speed is measured after the curve has ended. Five frames at 40 points each must add 200
    // to its length, even though homing turns the vector meanwhile.
    const float before = missile->getBulletSpeed().length();
    step(5);
    EXPECT_NEAR(missile->getBulletSpeed().length(), before + 5 * 40.f, 0.05f);
}

TEST_F(StreakMissileTest, ForgetsATargetThatGoesAndNeverCallsIntoIt) {
    Enemy* enemy = addEnemy({240.f, 700.f});
    SingleBulletStreak* missile = fire();
    stepSeconds(0.3f);
    ASSERT_EQ(missile->getTarget(), enemy);
    step(1);  // the layer is now the enemy's only owner
    // Both holders have to let go, the director's list first and then the layer, before the enemy
    // is destroyed.
    waveDirector()->removeEnemy(enemy);
    enemy->removeFromParent();  // destroyed: it clears its track list
    step(1);
    EXPECT_FALSE(missile->getIsGotTarget());
    EXPECT_EQ(missile->getTarget(), nullptr);
    // With no target left, the missile must fly straight on, so the direction is compared and not
    // the length.
    const engine::Vec2 heading = missile->getBulletSpeed().getNormalized();
    step(3);
    EXPECT_NEAR(missile->getBulletSpeed().getNormalized().x, heading.x, 1e-4f);
    missile->removeTargetEnemy();  // nothing to call into
    missile->removeFromParent();
}

TEST_F(StreakMissileTest, ATargetChangingFormOrAMissileLeavingTakesItOffTheTrackList) {
    Enemy* enemy = addEnemy({240.f, 700.f});
    SingleBulletStreak* changing = fire();
    SingleBulletStreak* leaving = fire();
    stepSeconds(0.3f);
    ASSERT_TRUE(tracks(enemy, changing));
    ASSERT_TRUE(tracks(enemy, leaving));
    // The missile itself breaks the link here, while it and the enemy both live on.
    changing->removeTargetEnemy();
    EXPECT_FALSE(tracks(enemy, changing));
    EXPECT_FALSE(changing->getIsGotTarget());
    // Removal is queued and carried out on the next step, hence the step before the checks. The
    // free count of 0 shows that this type is not kept for reuse.
    controller->RemoveBullet(leaving);  // handed back: never pooled, it leaves the scene
    step(1);
    EXPECT_FALSE(tracks(enemy, leaving));
    EXPECT_EQ(controller->getFreeCount(29), 0u);
}

}  // namespace
