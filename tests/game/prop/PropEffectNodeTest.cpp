// The pickup effect nodes in a running battle: the space tear's split, flash, zoom and speed
// curve and its end; the fountain's rays; the blast column's explosions; the fireball's
// placement, speed floor, burn-out and exit.
#include <gtest/gtest.h>

#include <cmath>

#include "common/PhysicsCategory.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/physics/PhysicsBody.h"
#include "game/prop/PropFixture.h"
#include "prop/BlastBoobShow.h"
#include "prop/EngineFountainShow.h"
#include "prop/MolotovShow.h"
#include "prop/SpaceBreakShow.h"

namespace {

using engine::Vec2;
using proptest::PropTest;

constexpr float kDegToRad = 3.14159265f / 180.f;

class PickupEffectNodeTest : public PropTest {
protected:
    // Steps frames until the tear's tick count reaches n (or 600 frames went by).
    void stepUntilTick(SpaceBreakShow* tear, int n) {
        // The 600-frame limit ends the loop when the tick count stops advancing, so a broken tear
        // makes the caller's next expectation fail instead of hanging the run. A count already at
        // n takes no step, so calls must go in rising order of n.
        for (int i = 0; i < 600 && tear->getTickCount() < n; ++i) step();
    }
};

TEST_F(PickupEffectNodeTest, TheSpaceTearSplitsAcrossItsAxisZoomsAndEndsTheSlowMotion) {
    // Slow motion has to be on before the tear is added: the checks below expect the enemies at
    // 0.3 until the tear's curve takes over, and the last ones expect the tear's end to switch it
    // off.
    battle->showSlow(5.f);
    SpaceBreakShow* tear = SpaceBreakShow::create({240.f, 427.f});
    ASSERT_NE(tear, nullptr);
    // The tear takes itself out of the battle at its end. This reference keeps it alive so that
    // its null parent can still be read.
    const engine::RefPtr<SpaceBreakShow> held(tear);
    battle->addChild(tear, SpaceBreakShow::kZOrder);
    // The halves part along 180 degrees minus the tear angle. For a tear angle of 30 that is 150
    // degrees, so half A moves at about (-259.8, 150) and half B at the exact opposite, which
    // makes them separate at 600 points a second.
    const float theta = static_cast<float>(180 - tear->getTearAngle()) * kDegToRad;
    const Vec2 va = tear->getHalfA()->getPhysicsBody()->getVelocity();
    EXPECT_NEAR(va.x, 300.f * std::cos(theta), 1e-2f);
    EXPECT_NEAR(va.y, 300.f * std::sin(theta), 1e-2f);
    EXPECT_EQ(tear->getHalfB()->getPhysicsBody()->getVelocity(), -va);
    EXPECT_EQ(tear->getHalfA()->getPhysicsBody()->getCategoryBitmask(), CATEGORY_PROP_AREA);
    EXPECT_EQ(tear->getHalfA()->getPhysicsBody()->getCollisionBitmask(), 0);
    EXPECT_EQ(tear->getHalfA()->getPhysicsBody()->getContactTestBitmask(), 1026);
    EXPECT_FLOAT_EQ(tear->getHalfA()->getScaleY(), 4.f);

    const float defaultScale = plane->getDefaultScale();
    // Flash 50, 47, 44, ... and gone from tick 17; zoom 1.45 at tick 9.
    stepUntilTick(tear, 3);
    // The tick count is one ahead of the ticks named above, which run from 0. At count 3, ticks 0
    // to 2 have run and the opacity has dropped twice, to 44; at count 18, tick 17 has run, where
    // 50 - 51 would fall below zero, so 0 is expected.
    ASSERT_NE(tear->getFlashLayer(), nullptr);
    EXPECT_EQ(tear->getFlashLayer()->getOpacity(), 50 - 3 * 2);
    stepUntilTick(tear, 10);
    EXPECT_NEAR(plane->getPlaneScale(), defaultScale * 1.45f, 1e-3f);
    EXPECT_FLOAT_EQ(EnemyManager::getInstance()->getEnemyTimeScale(), 0.3f) << "slow until tick 10";
    stepUntilTick(tear, 11);
    // The speed mirrors the zoom as 2 minus the zoom factor: the further the zoom is above 1, the
    // slower the enemies. When the zoom is back at 1, the speed is 1 as well, as checked at count
    // 78.
    EXPECT_NEAR(EnemyManager::getInstance()->getEnemyTimeScale(), 2.f - (1.45f - SpaceBreakShow::kZoomOutStep * 10.f), 1e-4f);
    stepUntilTick(tear, 18);
    EXPECT_EQ(tear->getFlashLayer()->getOpacity(), 0);
    stepUntilTick(tear, 78);
    EXPECT_NEAR(plane->getPlaneScale(), defaultScale, 1e-3f);
    EXPECT_FLOAT_EQ(EnemyManager::getInstance()->getEnemyTimeScale(), 1.f);
    // The curve is over and the enemies are at full speed, yet the battle still counts as slowing:
    // that state lasts until the tear itself leaves.
    EXPECT_TRUE(battle->getIsSlowing());

    // At 600 points a second apart the halves pass 1600 after about 2.7 s; then it ends.
    stepSeconds(1.2f);
    EXPECT_EQ(tear->getParent(), battle);
    stepSeconds(0.4f);
    EXPECT_EQ(tear->getParent(), nullptr);
    EXPECT_FALSE(battle->getIsSlowing());
    EXPECT_EQ(battle->getSlowEffectNode(), nullptr);
}

TEST_F(PickupEffectNodeTest, ATearWithoutSlowMotionDipsTheSpeedAndOutsideTheBattleChangesNothing) {
    SpaceBreakShow* tear = SpaceBreakShow::create({240.f, 427.f});
    battle->addChild(tear, SpaceBreakShow::kZOrder);
    stepUntilTick(tear, 11);
    // The same curve applies without slow motion: the zoom is about 1.39 here, and 2 - 1.39 gives
    // 0.61.
    EXPECT_NEAR(EnemyManager::getInstance()->getEnemyTimeScale(), 0.61f, 0.01f);

    // On another parent: neither speed nor zoom.
    SpaceBreakShow* loose = SpaceBreakShow::create({240.f, 427.f});
    engine::Node* elsewhere = engine::Node::create();
    battle->getParent()->addChild(elsewhere);
    elsewhere->addChild(loose);
    // The first tear must go before the two resets, or its later ticks could write the speed and
    // zoom again and hide what the loose one does. Nothing here holds it, so its pointer is not
    // used afterwards.
    tear->removeFromParentAndCleanup(true);
    EnemyManager::getInstance()->setEnemySpeedScaleBuff(1.f);
    plane->setPlaneScale(plane->getDefaultScale());
    // Count 20 is well past the point where a tear in the battle has changed both zoom and speed.
    stepUntilTick(loose, 20);
    EXPECT_FLOAT_EQ(EnemyManager::getInstance()->getEnemyTimeScale(), 1.f);
    EXPECT_FLOAT_EQ(plane->getPlaneScale(), plane->getDefaultScale());
    // Nor in a battle layer outside the battle scene.
    SceneManager::shareSceneManager()->setCurScene(SCENE_PLANE_SELECT);
    battle->showScare(1.3f);
    battle->setSpeed(0.5f);
    EXPECT_FLOAT_EQ(plane->getPlaneScale(), plane->getDefaultScale());
    EXPECT_FLOAT_EQ(EnemyManager::getInstance()->getEnemyTimeScale(), 1.f);
}

TEST_F(PickupEffectNodeTest, TheFountainEndsWhenEveryRayHasLeftTheCircleRoundTheScreen) {
    EngineFountainShow* centre = EngineFountainShow::create({240.f, 427.f});
    EngineFountainShow* corner = EngineFountainShow::create({0.f, 0.f});
    ASSERT_NE(centre, nullptr);
    // Only the corner fountain is held, because its pointer is read after it has ended. The centre
    // one is checked through the battle's list of children instead.
    const engine::RefPtr<EngineFountainShow> heldCorner(corner);
    battle->addChild(centre, EngineFountainShow::kZOrder);
    battle->addChild(corner, EngineFountainShow::kZOrder);
    // The rays are 45 degrees apart, starting along the x axis: ray 1 should move at about (282.8,
    // 282.8).
    for (int i = 0; i < EngineFountainShow::kRayCount; ++i) {
        const Vec2 v = corner->getRay(i)->getPhysicsBody()->getVelocity();
        EXPECT_NEAR(v.x, 400.f * std::cos(45.f * kDegToRad * static_cast<float>(i)), 1e-2f);
        EXPECT_NEAR(v.y, 400.f * std::sin(45.f * kDegToRad * static_cast<float>(i)), 1e-2f);
        EXPECT_EQ(corner->getRay(i)->getPhysicsBody()->getContactTestBitmask(), 1034);
    }
    step(5);
    EXPECT_FALSE(corner->getCore()->isVisible());
    // R is about 490 points: the centre one ends after about 1.23 s, the corner one (its
    // diagonal ray crosses the whole screen) after about 2.45 s.
    stepSeconds(1.4f);
    // The size is tested first, so an empty list fails the check without element 0 being read.
    EXPECT_TRUE(childrenOf<EngineFountainShow>().size() == 1u && childrenOf<EngineFountainShow>()[0] == corner);
    stepSeconds(0.7f);
    // The corner lies on the circle itself, so rays pointing away from the screen are outside
    // almost at once. The fountain must still stay for the one crossing the screen.
    EXPECT_EQ(corner->getParent(), battle);
    stepSeconds(0.4f);
    EXPECT_EQ(corner->getParent(), nullptr);
}

TEST_F(PickupEffectNodeTest, TheBlastColumnZigZagsUpFromTheBottomAndEndsByItself) {
    BlastBoobShow* column = BlastBoobShow::create({20.f, 500.f});
    ASSERT_NE(column, nullptr);
    const engine::RefPtr<BlastBoobShow> held(column);
    battle->addChild(column, BlastBoobShow::kZOrder);
    stepSeconds(0.06f);
    ASSERT_EQ(column->getBlastIndex(), 1);
    for (int j = 0; j < BlastBoobShow::kBlastCount; ++j) {
        engine::Armature* blast = column->getBlast(j);
        ASSERT_NE(blast, nullptr);
        // Heights count from the bottom of the screen, whatever the y of 500 passed to create: the
        // first blast is at 80, the tenth at 800. Even blasts lie up to 50 points right of x = 20,
        // odd ones up to 50 left.
        EXPECT_FLOAT_EQ(blast->getPositionY(), 80.f * static_cast<float>(j + 1));
        if (j % 2 == 0) {
            EXPECT_GE(blast->getPositionX(), 20.f);
            EXPECT_LE(blast->getPositionX(), 70.f);
        } else {
            EXPECT_LE(blast->getPositionX(), 20.f);
            EXPECT_GE(blast->getPositionX(), -30.f);
        }
    }
    // Every blast is placed by the first tick, but a blast gets its body only when its turn comes,
    // so at index 1 the first has one and the sixth does not.
    EXPECT_NE(column->getBlast(0)->getPhysicsBody(), nullptr);
    EXPECT_EQ(column->getBlast(5)->getPhysicsBody(), nullptr) << "started one a tick";
    stepSeconds(0.5f);
    EXPECT_NE(column->getBlast(9)->getPhysicsBody(), nullptr);
    stepSeconds(1.5f);
    EXPECT_EQ(column->getParent(), nullptr);
}

TEST_F(PickupEffectNodeTest, TheFireballStartsInsideKeepsItsPaceBurnsOutAndLeaves) {
    MolotovShow* fire = MolotovShow::create({0.f, 900.f});
    ASSERT_NE(fire, nullptr);
    const engine::RefPtr<MolotovShow> held(fire);
    engine::Sprite* ball = fire->getFireball();
    const engine::Size size = ball->getContentSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The requested point (0, 900) is pulled in by the ball's size plus 5 points from the left and
    // top edges. A 40 by 40 ball on a screen 854 high would start at (45, 809).
    EXPECT_EQ(ball->getPosition(), (Vec2{size.width + 5.f, visible.height - size.height - 5.f}));
    engine::PhysicsBody* body = ball->getPhysicsBody();
    EXPECT_NEAR(body->getVelocity().length(), 1000.f, 0.1f);
    EXPECT_GE(body->getVelocity().x, 0.f) << "never leftward";
    EXPECT_EQ(body->getCategoryBitmask(), CATEGORY_FIRE_AREA);
    EXPECT_EQ(body->getContactTestBitmask(), 18);
    battle->addChild(fire, MolotovShow::kZOrder);

    // Slowed to 150: back to 200 in the same direction at the next tick; stopped: straight down.
    body->setVelocity({90.f, 120.f});
    stepSeconds(0.1f);
    EXPECT_NEAR(body->getVelocity().length(), 200.f, 1.f);
    EXPECT_NEAR(body->getVelocity().y / body->getVelocity().x, 120.f / 90.f, 0.01f);
    body->setVelocity(Vec2::ZERO);
    stepSeconds(0.1f);
    EXPECT_NEAR(body->getVelocity().x, 0.f, 1e-3f);
    EXPECT_NEAR(body->getVelocity().y, -200.f, 1.f);

    // It bounces inside the screen for 5 s, then burns out and flies off.
    stepSeconds(4.6f);
    // About 4.8 s have passed since the fireball was added, just short of its 5 s. The next 0.3 s
    // cross that limit, and the category of 0 shows that it has burnt out.
    EXPECT_EQ(fire->getParent(), battle);
    EXPECT_EQ(body->getCategoryBitmask(), CATEGORY_FIRE_AREA);
    stepSeconds(0.3f);
    EXPECT_EQ(body->getCategoryBitmask(), 0);
    stepSeconds(6.f);
    EXPECT_EQ(fire->getParent(), nullptr);
}

}  // namespace
