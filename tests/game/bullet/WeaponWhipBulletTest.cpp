#include <gtest/gtest.h>

#include "Braid/DuoBaoBoss.h"
#include "Braid/DuoBaoLayer.h"
#include "bullet/HurtEffectObj.h"
#include "bullet/WeaponBulletManager.h"
#include "bullet/WeaponWhipBullet.h"
#include "engine/2d/Sprite.h"
#include "../plane/PlayerSideFixture.h"
#include "../prop/PickupFrames.h"

namespace {

using playertest::PlayerSideTest;

constexpr engine::Vec2 kRoot{240.f, 100.f};
constexpr int kDamage = 3;
constexpr int kHp = 1000;

class WhipTest : public PlayerSideTest {
protected:
    void SetUp() override {
        PlayerSideTest::SetUp();
        WeaponBulletManager::destroyForTests();
        HurtEffectObj::destroyForTests();
        makePlane(0)->setPlanePosition(kRoot);
    }
    void TearDown() override {
        layer->removeAllChildren();
        WeaponBulletManager::destroyForTests();
        HurtEffectObj::destroyForTests();
        PlayerSideTest::TearDown();
    }

    // A live enemy whose body sprite is `side` points square.
    Enemy* addEnemy(const engine::Vec2& p, float side = 40.f, int hp = kHp) {
        Enemy* enemy = Enemy::create();
        engine::Sprite* body = engine::Sprite::create();
        body->setContentSize({side, side});
        enemy->setBodySprite(body);
        enemy->setPosition(p);
        enemy->setHp(hp);
        layer->addChild(enemy);
        waveDirector()->addEnemy(enemy);
        return enemy;
    }

    WeaponWhipBullet* startWhip(const engine::Vec2& offset = engine::Vec2::ZERO) {
        WeaponWhipBullet* whip = WeaponBulletManager::Ptr()->getWeaponBullet(offset, kDamage);
        whip->startRun(0.f);
        layer->addChild(whip, 99, 20);
        return whip;
    }

    static engine::Vec2 segmentAt(const WeaponWhipBullet* whip, int i) { return whip->getSegment(i).sprite->getPosition(); }
    static bool hasHitSprite(const Enemy* enemy) { return enemy->getChildByName(HurtEffectObj::kSpriteName) != nullptr; }
};

// Frame 1 lays the idle chain straight up (a third of a segment's height apart), frame 2 finds
// the enemy on it, frame 3 bends the chain towards it.
TEST_F(WhipTest, TargetStraightAboveTheRootBendsTheChainIntoAStraightVerticalLine) {
    Enemy* enemy = addEnemy(kRoot + engine::Vec2{0.f, 400.f});
    WeaponWhipBullet* whip = startWhip();
    step(1);
    const float spacing = whip->getSegment(1).sprite->getContentSize().height / 3.f;
    EXPECT_FLOAT_EQ(segmentAt(whip, 10).y - kRoot.y, 10 * spacing) << "idle chain";
    EXPECT_EQ(whip->getTarget(), nullptr);
    step(1);
    ASSERT_EQ(whip->getTarget(), enemy);
    step(1);
    for (int i = 0; i < WeaponWhipBullet::kSegmentCount; ++i) ASSERT_FLOAT_EQ(segmentAt(whip, i).x, kRoot.x) << i;
    EXPECT_NEAR(segmentAt(whip, 100).y - kRoot.y, 305.f, 1e-3f);
    EXPECT_NEAR(segmentAt(whip, 199).y - kRoot.y, 400.0895f, 1e-2f);
    EXPECT_EQ(whip->getSegment(0).controlPos, (engine::Vec2{kRoot.x, kRoot.y + 410.f}));
    // One touch in the search, one in the locked walk, however many samples lie on the enemy.
    EXPECT_EQ(enemy->getHp(), kHp - 2 * kDamage);
    EXPECT_TRUE(hasHitSprite(enemy));
    EXPECT_EQ(whip->getHeadSprite()->getPosition(), segmentAt(whip, whip->getHeadIndex()));
    EXPECT_EQ(whip->getHeadIndex(), 15);
}

TEST_F(WhipTest, CloseTargetsUseTheCubicCurveThroughTwoRaisedPoints) {
    // S = (0, 0), T = (0, 100): C = (0, 260); the cubic runs through (0, 300) twice.
    WeaponWhipBullet whip;
    BZCarve segment;
    segment.startPos = {0.f, 0.f};
    segment.endPos = {0.f, 100.f};
    segment.controlPos = {0.f, 260.f};
    EXPECT_NEAR(whip.checkBa(0.5f, segment).y, 237.5f, 1e-3f);
    EXPECT_NEAR(whip.checkBa(0.5f, segment).x, 0.f, 1e-4f);
    // Target up and to the left: the second extra point moves 80 further left.
    segment.startPos = {100.f, 0.f};
    segment.endPos = {0.f, 100.f};
    segment.controlPos = {260.f, 260.f};
    const engine::Vec2 p = whip.checkBa(0.5f, segment);
    // x: 0.375 x 260 + 0.375 x (0 - 260 - 80) + 0.125 x 100
    EXPECT_NEAR(p.x, 0.375f * 260.f + 0.375f * -340.f + 12.5f, 1e-3f);
}

TEST_F(WhipTest, IdleChainHurtsEveryEnemyItTouchesAndLocksTheLastInListOrder) {
    Enemy* lower = addEnemy(kRoot + engine::Vec2{0.f, 200.f});
    Enemy* upper = addEnemy(kRoot + engine::Vec2{0.f, 600.f});
    WeaponWhipBullet* whip = startWhip();
    step(2);
    EXPECT_EQ(lower->getHp(), kHp - kDamage);
    EXPECT_EQ(upper->getHp(), kHp - kDamage);
    EXPECT_EQ(whip->getTarget(), upper);
}

TEST_F(WhipTest, ATargetThatLeftTheListIsDroppedAndTheSearchRunsInTheSameFrame) {
    Enemy* first = addEnemy(kRoot + engine::Vec2{0.f, 400.f});
    WeaponWhipBullet* whip = startWhip();
    step(3);
    ASSERT_EQ(whip->getTarget(), first);
    waveDirector()->removeEnemy(first);
    // On the chain as it was last laid out.
    Enemy* second = addEnemy(segmentAt(whip, 50));
    step(1);
    EXPECT_EQ(whip->getTarget(), second);
    // Touched by the locked walk, then again by the search that finds it.
    EXPECT_EQ(second->getHp(), kHp - 2 * kDamage);
}

TEST_F(WhipTest, HitSpritesAreHiddenOffTheChainAndGoBackWhenTheyKill) {
    Enemy* crossed = addEnemy(kRoot + engine::Vec2{0.f, 200.f});
    Enemy* target = addEnemy(kRoot + engine::Vec2{0.f, 400.f});
    WeaponWhipBullet* whip = startWhip();
    step(3);
    ASSERT_EQ(whip->getTarget(), target);
    ASSERT_TRUE(hasHitSprite(crossed));
    crossed->setPosition(kRoot + engine::Vec2{200.f, 200.f});
    step(1);
    EXPECT_FALSE(crossed->getChildByName(HurtEffectObj::kSpriteName)->isVisible());

    const size_t freeBefore = HurtEffectObj::Ptr()->getFreeCount();
    target->setHp(kDamage);
    step(1);
    EXPECT_TRUE(target->getIsDead());
    EXPECT_FALSE(hasHitSprite(target)) << "the killing touch gives the hit sprite back";
    EXPECT_EQ(HurtEffectObj::Ptr()->getFreeCount(), freeBefore + 1);
}

TEST_F(WhipTest, StartRunScalesEverySpriteAndTheReturnedWhipStopsAndTakesOneHitSpriteBack) {
    for (float scale : {0.f, 0.5f}) {
        WeaponWhipBullet* whip = WeaponBulletManager::Ptr()->getWeaponBullet(engine::Vec2::ZERO, kDamage);
        whip->startRun(scale);
        const float expected = scale == 0.f ? WeaponWhipBullet::kDefaultScaleX : scale;
        EXPECT_FLOAT_EQ(whip->getSegment(0).sprite->getScaleX(), expected);
        EXPECT_FLOAT_EQ(whip->getSegment(199).sprite->getScaleX(), expected);
        EXPECT_FLOAT_EQ(whip->getHeadSprite()->getScaleX(), expected);
        WeaponBulletManager::Ptr()->releaseObj(whip);
    }

    Enemy* enemy = addEnemy(kRoot + engine::Vec2{0.f, 400.f});
    WeaponWhipBullet* whip = startWhip();
    step(3);
    ASSERT_TRUE(hasHitSprite(enemy));
    const int head = whip->getHeadIndex();
    WeaponBulletManager::Ptr()->releaseObj(whip);
    whip->removeFromParentAndCleanup(false);
    EXPECT_EQ(whip->getTarget(), nullptr);
    EXPECT_FALSE(hasHitSprite(enemy));
    const int hp = enemy->getHp();
    step(5);
    EXPECT_EQ(enemy->getHp(), hp) << "a returned whip no longer refreshes";
    EXPECT_EQ(whip->getHeadIndex(), head);
}

TEST_F(WhipTest, GemsDropOnlyInTheTreasureStageOnEnemiesAlreadyHitWhileTheBossIsUnshielded) {
    proptest::cachePickupFrames();
    engine::Scene* scene = layer->getScene();
    Plane* fighter = Plane::getCurInstance();
    DuoBaoLayer* stage = DuoBaoLayer::create();
    scene->addChild(stage, 0, DuoBaoLayer::kLayerTag);
    // The stage publishes a fighter of its own; the whip here follows the test's.
    Plane::setCurInstance(fighter);
    WingPlane::setCurInstance(nullptr);
    step(120);  // past the stage's title, which brings in the stage's own boss
    // Only this test's enemy and boss are whipped.
    ASSERT_NE(stage->getBossPtr(), nullptr);
    EnemyManager::getInstance()->removeEnemy(stage->getBossPtr());
    DuoBaoBoss* boss = DuoBaoBoss::create();
    stage->addChild(boss);
    stage->setBossPtr(boss);
    addEnemy(kRoot + engine::Vec2{0.f, 400.f});
    startWhip();

    scene->setTag(SCENE_MAIN_GAME);
    step(60);
    EXPECT_EQ(stage->getDroppedGemCount(), 0) << "outside the treasure stage";

    scene->setTag(SCENE_DUOBAO);
    boss->addFanghuzhao();
    step(60);
    EXPECT_EQ(stage->getDroppedGemCount(), 0) << "shield up";

    boss->removeFanghuzhaoRightNow();
    step(60);
    // One draw in three drops a gem; the chain touches the enemy with up to three segments a
    // frame, each touch a draw.
    EXPECT_GT(stage->getDroppedGemCount(), 5);
    EXPECT_LT(stage->getDroppedGemCount(), 90);
}

}  // namespace
