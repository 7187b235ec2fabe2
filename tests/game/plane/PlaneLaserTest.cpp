#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "bullet/WeaponBulletManager.h"
#include "enemyPlane/Enemy.h"
#include "engine/media/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/armature/Armature.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "common/PhysicsCategory.h"
#include "engine/base/Director.h"
#include "plane/PlaneLaser.h"
#include "PlayerSideFixture.h"

namespace {

using playertest::PlayerSideTest;

constexpr engine::Vec2 kPlanePos{240.f, 150.f};

class LaserTest : public PlayerSideTest {
protected:
    void SetUp() override {
        PlayerSideTest::SetUp();
        WeaponBulletManager::destroyForTests();
        layer->getScene()->setTag(SCENE_MAIN_GAME);
        // Selected fighter 0 is the laser fighter.
        plane = makePlane(0);
        plane->setPlanePosition(kPlanePos);
        controller = makeController();
    }
    void TearDown() override {
        layer->removeAllChildren();
        WeaponBulletManager::destroyForTests();
        PlayerSideTest::TearDown();
    }

    Enemy* addEnemy(const engine::Vec2& p, int type = 0) {
        Enemy* enemy = Enemy::create();
        enemy->setPosition(p);
        enemy->setHp(100000);
        enemy->setEnemyType(type);
        layer->addChild(enemy);
        waveDirector()->addEnemy(enemy);
        return enemy;
    }

    PlaneLaser* addBeam(int kind, int slot, int tag = 0) {
        PlaneLaser* laser = PlaneLaser::create(kind, slot);
        controller->addChild(laser, 0, tag);
        return laser;
    }

    // "tag:kind/slot" of every beam of the controller, in tag order.
    std::string beams() const {
        std::map<int, std::string> byTag;
        for (engine::Node* child : controller->getChildren())
            if (auto* laser = dynamic_cast<PlaneLaser*>(child))
                byTag[laser->getTag()] += std::to_string(laser->getKind()) + "/" + std::to_string(laser->getSlot());
        std::string out;
        for (const auto& [tag, beam] : byTag) out += (out.empty() ? "" : " ") + std::to_string(tag) + ":" + beam;
        return out;
    }

    float windowHeight() const { return engine::Director::getInstance()->getWinSize().height; }

    Plane* plane = nullptr;
    PlaneBullet* controller = nullptr;
};

// --- beams by weapon level -----------------------------------------------------------------------

struct BeamLevelCase {
    int stage;
    int level;
    int laserCount;
    std::string beams;
};

class BeamLevelTest : public LaserTest, public ::testing::WithParamInterface<BeamLevelCase> {};

TEST_P(BeamLevelTest, EachLevelLeavesItsBeamsAndCount) {
    const BeamLevelCase& c = GetParam();
    // Start from the fullest set of the other stage's table, so that removals show.
    for (int tag = 0; tag < 20; ++tag) addBeam(1, 0, tag);
    controller->setCurrentBulletLevel(c.level);
    c.stage == 0 ? controller->clearOrAddLaserByLevelChange() : controller->clearOrAddLaserByLevelChange_Evo();
    EXPECT_EQ(controller->getLaserNum(), c.laserCount);
    // Kept beams are the ones added above (kind 1, slot 0); removed tags are gone.
    std::string expected = c.beams;
    EXPECT_EQ(beams(), expected);
}

// Tags outside the stage's table keep the kind-1 stand-ins; the rest is the table.
INSTANTIATE_TEST_SUITE_P(
    Levels, BeamLevelTest,
    ::testing::Values(
        BeamLevelCase{0, 0, 2, "0:1/0 1:1/0 8:1/0 9:1/0 10:1/0 11:1/0 12:1/0 13:1/0 14:1/0 15:1/0 16:1/0 17:1/0 18:1/0 19:1/0"},
        BeamLevelCase{0, 3, 7, "0:1/0 1:1/0 2:1/0 3:1/0 4:1/0 5:1/0 6:1/0 8:1/0 9:1/0 10:1/0 11:1/0 12:1/0 13:1/0 14:1/0 15:1/0 16:1/0 17:1/0 18:1/0 19:1/0"},
        BeamLevelCase{0, 4, 1, "7:1/0 8:1/0 9:1/0 10:1/0 11:1/0 12:1/0 13:1/0 14:1/0 15:1/0 16:1/0 17:1/0 18:1/0 19:1/0"},
        BeamLevelCase{1, 0, 2, "0:1/0 1:1/0 2:1/0 3:1/0 4:1/0 5:1/0 6:1/0 7:1/0 8:1/0 9:1/0"},
        BeamLevelCase{1, 3, 10, "0:1/0 1:1/0 2:1/0 3:1/0 4:1/0 5:1/0 6:1/0 7:1/0 8:1/0 9:1/0 10:1/0 11:1/0 12:1/0 13:1/0 15:1/0 16:1/0 17:1/0 18:1/0"},
        BeamLevelCase{1, 4, 1, "0:1/0 1:1/0 2:1/0 3:1/0 4:1/0 5:1/0 6:1/0 7:1/0 19:1/0"}));

TEST_F(LaserTest, BeamsAreBuiltWithTheirKindAndSlotAndTheRageLevelLeavesOneBeam) {
    for (int level : {0, 1, 2, 3}) {
        controller->setCurrentBulletLevel(level);
        controller->clearOrAddLaserByLevelChange();
    }
    EXPECT_EQ(beams(), "0:0/3 1:0/4 2:0/1 3:0/2 4:1/1 5:1/2 6:2/0");
    controller->setCurrentBulletLevel(4);
    controller->clearOrAddLaserByLevelChange();
    EXPECT_EQ(beams(), "7:3/0");
    EXPECT_EQ(controller->getLaserNum(), 1);

    // Stage 1: going from level 2 to 3 leaves tags 12 and 13 on slots 5 and 6.
    controller->removeAllLaser();  // at stage 0: tags 7 down to 0
    for (int level : {2, 3}) {
        controller->setCurrentBulletLevel(level);
        controller->clearOrAddLaserByLevelChange_Evo();
    }
    EXPECT_EQ(beams(), "8:0/7 9:0/8 10:0/5 11:0/6 12:0/5 13:0/6 15:0/1 16:0/2 17:4/3 18:4/4");
    // Off the table: only the first two stage-0 beams, only when neither is there.
    controller->setCurrentBulletLevel(9);
    controller->clearOrAddLaserByLevelChange();
    EXPECT_EQ(controller->getLaserNum(), 10) << "unchanged";
    EXPECT_NE(beams().find("0:0/3 1:0/4"), std::string::npos);
}

TEST_F(LaserTest, BeamIsRootedAtItsBoneAndReachesTheTopOfTheWindow) {
    PlaneLaser* laser = addBeam(1, 3);
    engine::Bone* bone = plane->getBoneInfo("shoot_3");
    ASSERT_NE(bone, nullptr);
    const engine::Vec2 root =
        kPlanePos + engine::Vec2{bone->getWorldInfo()->x, bone->getWorldInfo()->y} * plane->getPlaneScale();
    step(1);
    engine::Sprite* beam = laser->getBeamSprite();
    EXPECT_NEAR(beam->getPositionX(), root.x, 1e-3f);
    EXPECT_NEAR(beam->getPositionY(), root.y, 1e-3f);
    EXPECT_NEAR(beam->getScaleY() * beam->getContentSize().height, windowHeight() - root.y, 1e-2f);
    EXPECT_TRUE(laser->getHitParticle()->isVisible());
    EXPECT_EQ(laser->getHitParticle()->getPosition(), (engine::Vec2{root.x, windowHeight()}));

    // A slot the fighter has no bone for roots the beam at the fighter.
    PlaneLaser* boneless = addBeam(1, 40, 1);
    step(1);
    EXPECT_EQ(boneless->getBeamSprite()->getPosition(), kPlanePos);
}

// Kinds 3 and 5 show their rage particles at the beam's end; the others keep theirs hidden and
// emitting nothing, while every kind's hit particle shows and runs.
TEST_F(LaserTest, OnlyTheRageKindsShowAndRunTheirRageParticles) {
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        PlaneLaser* laser = addBeam(kind, 3, kind);
        step(2);
        const bool rage = kind == 3;
        for (int index : {0, 1}) {
            engine::ParticleSystem* particle = laser->getRageParticle(index);
            ASSERT_NE(particle, nullptr);
            EXPECT_EQ(particle->isVisible(), rage);
            EXPECT_EQ(particle->isActive(), rage);
        }
        EXPECT_TRUE(laser->getHitParticle()->isVisible());
        EXPECT_TRUE(laser->getHitParticle()->isActive());
    }
}

// The rage beam shows its burst at the beam's end, cycling its frames; the other kinds keep
// theirs hidden and still.
TEST_F(LaserTest, OnlyTheRageBeamShowsAndCyclesItsBurst) {
    for (int kind : {1, PlaneLaser::kRageBeamKind}) {
        SCOPED_TRACE(kind);
        PlaneLaser* laser = addBeam(kind, 0, kind);
        step(1);
        const bool rage = kind == PlaneLaser::kRageBeamKind;
        engine::Sprite* burst = laser->getBurstSprite();
        EXPECT_EQ(burst->isVisible(), rage);
        const engine::SpriteFrame* first = burst->getSpriteFrame();
        stepSeconds(0.05f);
        EXPECT_EQ(burst->getSpriteFrame() != first, rage);
    }
}

// A straight beam stops at the first enemy or ball a ray up the screen meets; of the enemies the
// ray met (up to five), the last in the live list's order takes the damage. Other bodies let the
// ray through, also one whose category holds the enemies' bit among others.
TEST_F(LaserTest, StraightBeamEndsAtTheFirstEnemyOrBallItsRayMeets) {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    scene->setTag(SCENE_MAIN_GAME);
    scene->getPhysicsWorld()->setGravity(engine::Vec2::ZERO);
    layer->removeAllChildren();
    layer = engine::Layer::create();
    scene->addChild(layer);
    runScene(scene);
    plane = makePlane(0);
    plane->setPlanePosition(kPlanePos);
    controller = makeController();
    PlaneLaser* laser = addBeam(1, 40);  // no bone: rooted at the fighter
    laser->setAttack(600);               // 10 a frame for the one beam

    auto bodyAt = [&](float y, int category) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setContentSize({60.f, 40.f});
        engine::PhysicsBody* body = engine::PhysicsBody::createBox({60.f, 40.f});
        body->setDynamic(false);
        body->setCategoryBitmask(category);
        sprite->setPhysicsBody(body);
        Enemy* enemy = addEnemy({kPlanePos.x, y});
        enemy->setBodySprite(sprite);
        return enemy;
    };
    Enemy* pickup = bodyAt(kPlanePos.y + 150.f, CATEGORY_PROP);
    Enemy* mixed = bodyAt(kPlanePos.y + 200.f, CATEGORY_ENEMY | CATEGORY_PROP);
    Enemy* near = bodyAt(kPlanePos.y + 300.f, CATEGORY_ENEMY);
    Enemy* far = bodyAt(kPlanePos.y + 500.f, CATEGORY_ENEMY);
    const int hp = near->getHp();
    step(2);
    engine::Sprite* beam = laser->getBeamSprite();
    EXPECT_NEAR(beam->getScaleY() * beam->getContentSize().height, 280.f, 0.5f) << "to the lower edge of the box";
    EXPECT_NEAR(laser->getHitParticle()->getPositionY(), kPlanePos.y + 280.f, 0.5f);
    EXPECT_EQ(pickup->getHp(), hp);
    EXPECT_EQ(mixed->getHp(), hp);
    EXPECT_EQ(near->getHp(), hp);
    EXPECT_EQ(far->getHp(), hp - 20);

    waveDirector()->removeEnemy(near);
    near->removeFromParentAndCleanup(true);
    Enemy* ball = bodyAt(kPlanePos.y + 400.f, CATEGORY_BALL);
    step(2);
    EXPECT_NEAR(beam->getScaleY() * beam->getContentSize().height, 380.f, 0.5f) << "a ball stops it too";
    EXPECT_EQ(ball->getHp(), hp - 20);
    EXPECT_EQ(far->getHp(), hp - 20);
}

TEST_F(LaserTest, APictureWithoutHeightGivesScaleZero) {
    PlaneLaser* straight = addBeam(1, 0);
    PlaneLaser* aiming = addBeam(0, 0, 1);
    straight->getBeamSprite()->setContentSize({24.f, 0.f});
    aiming->getBeamSprite()->setContentSize({24.f, 0.f});
    addEnemy(kPlanePos + engine::Vec2{50.f, 200.f});
    step(1);
    EXPECT_EQ(straight->getBeamSprite()->getScaleY(), 0.f);
    EXPECT_EQ(aiming->getBeamSprite()->getScaleY(), 0.f);
}

// --- damage --------------------------------------------------------------------------------------

struct DamageCase {
    int attack;
    int laserCount;
    int perFrame;
};

class BeamDamageTest : public LaserTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BeamDamageTest, AimingBeamHurtsItsTargetEveryFrameByTheAttackSplitAmongTheBeams) {
    const DamageCase& c = GetParam();
    PlaneLaser* laser = addBeam(0, 0);
    laser->setAttack(c.attack);
    controller->setLaserNum(c.laserCount);
    Enemy* enemy = addEnemy(kPlanePos + engine::Vec2{0.f, 300.f});
    const int hp = enemy->getHp();
    step(10);
    EXPECT_EQ(enemy->getHp(), hp - 10 * c.perFrame);
}

INSTANTIATE_TEST_SUITE_P(Split, BeamDamageTest,
                         ::testing::Values(DamageCase{500, 10, 0},  // 8 / 10 truncates to 0
                                           DamageCase{500, 2, 4}, DamageCase{500, 1, 8}, DamageCase{500, 0, 0},
                                           DamageCase{59, 1, 0}));

// --- aiming --------------------------------------------------------------------------------------

TEST_F(LaserTest, AimingBeamLocksOnlyCloserThanTheWindowHeightAndInsideTheScreenMargin) {
    PlaneLaser* laser = addBeam(0, 0);
    const engine::Vec2 root = laser->getBeamSprite()->getPosition();
    const float h = windowHeight();
    for (engine::Vec2 p : {kPlanePos + engine::Vec2{0.f, h}, engine::Vec2{4.f, kPlanePos.y + 100.f}}) {
        Enemy* enemy = addEnemy(p);
        step(1);
        EXPECT_EQ(laser->getTarget(), nullptr) << p.x << "," << p.y;
        EXPECT_EQ(laser->getAngle(), 0.f);
        EXPECT_EQ(laser->getHitParticle()->getPosition(), (engine::Vec2{root.x, h}));
        waveDirector()->removeEnemy(enemy);
    }
}

struct AngleCase {
    engine::Vec2 offset;  // of the enemy from the beam's root
    float angle;
};

class AimAngleTest : public LaserTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AimAngleTest, AngleIsClockwiseFromStraightUp) {
    PlaneLaser* laser = addBeam(0, 0);
    step(1);
    const engine::Vec2 root = laser->getBeamSprite()->getPosition();
    addEnemy(root + GetParam().offset);
    step(1);
    EXPECT_NEAR(laser->getAngle(), GetParam().angle, 1e-3f);
    EXPECT_NEAR(laser->getBeamSprite()->getRotation(), GetParam().angle, 1e-3f);
    EXPECT_NEAR(laser->getBeamSprite()->getScaleY() * laser->getBeamSprite()->getContentSize().height,
                GetParam().offset.length(), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Quadrants, AimAngleTest,
                         ::testing::Values(AngleCase{{0.f, 200.f}, 0.f}, AngleCase{{100.f, 0.f}, 0.f},
                                           AngleCase{{-100.f, 0.f}, 0.f}, AngleCase{{100.f, 100.f}, 45.f},
                                           AngleCase{{-100.f, 100.f}, -45.f}, AngleCase{{100.f, -100.f}, 135.f},
                                           AngleCase{{-100.f, -100.f}, -135.f}));

// Boss-like enemies aim at their bones, picked anew every second; a bone the skeleton lacks
// comes down to the highest it has, and with none the enemy itself is the aim.
TEST_F(LaserTest, AimBoneIndexIsClampedToTheBonesTheEnemyHas) {
    PlaneLaser* laser = addBeam(0, 0);
    const engine::Vec2 enemyPos = kPlanePos + engine::Vec2{0.f, 300.f};
    Enemy* boss = addEnemy(enemyPos, 31);  // picks among "shoot_1" to "shoot_6", 7 straight up
    engine::Armature* skeleton = engine::Armature::create();
    boss->setArmature(skeleton);
    engine::Bone* only = skeleton->getBone("shoot_1");
    only->getWorldInfo()->x = 100.f;
    only->getWorldInfo()->y = 0.f;
    std::set<int> drawn;
    for (int second = 0; second < 12; ++second) {
        stepSeconds(1.f);
        const int index = laser->getAimBoneIndex();
        drawn.insert(index);
        const engine::Vec2 aim = laser->getHitParticle()->getPosition();
        if (index >= 1 && index <= 6) {
            EXPECT_EQ(aim, (enemyPos + engine::Vec2{100.f, 0.f})) << "index " << index;
        } else {
            EXPECT_FLOAT_EQ(aim.y, windowHeight()) << "index " << index << " points straight up";
        }
    }
    EXPECT_GT(drawn.size(), 2u) << "the index changes from second to second";

    // Without any of its bones the beam aims at the enemy.
    boss->setArmature(engine::Armature::create());
    stepSeconds(3.f);
    ASSERT_GE(laser->getAimBoneIndex(), 1);
    if (laser->getAimBoneIndex() <= 6) {
        EXPECT_EQ(laser->getHitParticle()->getPosition(), enemyPos);
    }
}

// Each aiming enemy type draws its bone index from its own row (1 to n, n + 1 when the draw is
// exactly 1; an index over the cap is 1); every other type, out of range ones too, aims straight
// up (index 0).
TEST_F(LaserTest, EachEnemyTypeDrawsItsAimBoneFromItsOwnRow) {
    struct Case {
        int type;
        int n;  // 0: no row
    };
    const Case cases[] = {{9, 2},  {41, 2}, {18, 3}, {45, 3}, {20, 4}, {47, 4}, {23, 5}, {49, 5}, {31, 7},
                          {33, 7}, {7, 0},  {27, 0}, {36, 0}, {50, 0}, {-1, 0}, {1000, 0}};
    PlaneLaser* laser = addBeam(0, 0);
    for (const Case& c : cases) {
        Enemy* enemy = addEnemy(kPlanePos + engine::Vec2{0.f, 300.f}, c.type);
        engine::Armature* skeleton = engine::Armature::create();
        for (const char* bone : {"shoot_1", "shoot_2", "shoot_3", "shoot_4", "shoot_5", "shoot_6"})
            skeleton->getBone(bone);
        enemy->setArmature(skeleton);
        stepSeconds(1.5f);  // past the next draw: what the last type drew is gone
        int highest = 0;
        std::set<int> drawn;
        for (int second = 0; second < 20; ++second) {
            stepSeconds(1.f);
            drawn.insert(laser->getAimBoneIndex());
            highest = std::max(highest, laser->getAimBoneIndex());
        }
        if (c.n == 0) {
            EXPECT_EQ(drawn, std::set<int>{0}) << "type " << c.type;
        } else {
            EXPECT_GE(*drawn.begin(), 1) << "type " << c.type;
            EXPECT_LE(highest, c.n + 1) << "type " << c.type;
            EXPECT_GE(highest, c.n) << "type " << c.type << " draws up to its row's n in 20 seconds";
        }
        waveDirector()->removeEnemy(enemy);
        enemy->removeFromParentAndCleanup(true);
    }
}

TEST_F(LaserTest, OtherSkeletalEnemiesAreAimedStraightUpAndPlainOnesDirectly) {
    PlaneLaser* laser = addBeam(0, 0);
    const engine::Vec2 root = laser->getBeamSprite()->getPosition();
    Enemy* enemy = addEnemy(root + engine::Vec2{50.f, 200.f}, 7);
    step(1);
    EXPECT_EQ(laser->getHitParticle()->getPosition(), enemy->getPosition()) << "no skeleton";
    enemy->setArmature(engine::Armature::create());
    step(1);
    EXPECT_FLOAT_EQ(laser->getHitParticle()->getPosition().y, windowHeight()) << "type 7 with a skeleton";
}

// --- whips and beams going away --------------------------------------------------------------------

TEST_F(LaserTest, RemoveAllLaserReturnsBothWhipsSharingATagAndForgetsTheLevel) {
    WeaponBulletManager* manager = WeaponBulletManager::Ptr();
    for (float x : {-20.f, 20.f}) {
        WeaponWhipBullet* whip = manager->getWeaponBullet({x, 5.f}, 1);
        whip->startRun(0.f);
        controller->addChild(whip, 99, 22);
    }
    addBeam(1, 0, 3);
    controller->setCurrentBulletLevel(2);
    controller->removeAllLaser();
    EXPECT_EQ(manager->getPool().getUsed(), 0);
    EXPECT_EQ(controller->getChildByTag(22), nullptr);
    EXPECT_EQ(controller->getChildByTag(3), nullptr);
    EXPECT_EQ(controller->getCurrentBulletLevel(), -1);
    EXPECT_EQ(manager->getPool().getItem(0)->getParent(), nullptr);
}

TEST_F(LaserTest, WhipsStillInUseGoBackToTheirPoolWhenTheControllerLeavesTheScreen) {
    WeaponBulletManager* manager = WeaponBulletManager::Ptr();
    WeaponWhipBullet* whip = manager->getWeaponBullet(engine::Vec2::ZERO, 1);
    whip->startRun(0.f);
    controller->addChild(whip, 99, 20);
    controller->removeFromParentAndCleanup(true);
    EXPECT_EQ(manager->getPool().getUsed(), 0);
    EXPECT_EQ(whip->getParent(), nullptr);
    step(2);
    // The whip lives on in the pool and serves the next controller.
    EXPECT_EQ(manager->getWeaponBullet(engine::Vec2::ZERO, 1), whip);
}

}  // namespace
