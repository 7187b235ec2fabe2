// The type set-up: looks, bodies and barrages of the catalogue, the class scale, the
// transformation's new body, and the rage-laser flash, swing, kill counters and escort summon.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Braid/LogicManager.h"
#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "enemyPlane/EnemyTypes.h"
#include "engine/2d/Sprite.h"
#include "engine/action/ActionManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "game/enemyPlane/EnemyFixture.h"

namespace {

using engine::Vec2;

// A plane whose "body" bone carries a four-point contour, a "stub" bone a two-point one, and
// three fire bones; "Deformation" (20 frames) holds the body bone 30 up.
constexpr const char* kPlaneDescription = R"({
  "name": "%s",
  "contentSize": [120, 100],
  "anchorPoint": [0.5, 0.5],
  "bones": [
    {"name": "body", "position": [0, 0], "colliders": [[[-20, -10], [20, -10], [20, 10], [-20, 10]]]},
    {"name": "stub", "position": [0, 0], "colliders": [[[0, 0], [5, 5]]]},
    {"name": "shoot_1", "position": [-10, 20]},
    {"name": "shoot_2", "position": [0, 25]},
    {"name": "shoot_3", "position": [10, 20]}
  ],
  "movements": [
    {"name": "Deformation", "frames": 20, "fps": 60, "loop": false,
     "boneFrames": {"body": [{"frame": 0, "position": [0, 30]}]}},
    {"name": "fly", "frames": 60, "fps": 60, "loop": true}
  ]
})";

// Adds to the enemy fixture a live bullet manager and a temporary folder on the search path, so a
// test can supply its own armature description. The static helpers read physics bodies back as
// plain points. Types with no written description get the default armature instead.
class EnemyTypeTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The armature data manager is a singleton, so it is dropped here and again in TearDown. A
        // plane registered by one test would otherwise still be known to the next, which might
        // expect the default armature.
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
        bullets = BarrageManager::create();
        battle->addChild(bullets);
        // Enemies take their barrage from the current manager, so this has to be set before a test
        // makes its first armed enemy.
        BarrageManager::setCurInstance(bullets);
    }
    void TearDown() override {
        // Clears the current manager before the base fixture takes the battle down, because the
        // manager is a child of that battle and the static pointer would outlast it.
        BarrageManager::setCurInstance(nullptr);
        engine::ArmatureDataManager::destroyInstance();
        EnemyTest::TearDown();
    }

    // Writes the shared plane description under the given name and registers it. The file on disk
    // ends in .armature.json while the registered path ends in .ExportJson. Call it before making
    // the enemy that wears the armature.
    void loadPlane(const std::string& name) {
        char json[2048];
        // The description is used as a format string with a single %s for the name, so a literal
        // percent sign added to it must be doubled. Text beyond the 2048 bytes would be cut off
        // and leave broken JSON.
        std::snprintf(json, sizeof json, kPlaneDescription, name.c_str());
        tempDir().write("anim/" + name + ".armature.json", json);
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/" + name + ".ExportJson");
    }

    // Passes a null look through as a null body, so one ASSERT_NE on the result covers both a
    // missing look and a missing body.
    static const engine::PhysicsBody* bodyOf(const engine::Node* look) {
        return look == nullptr ? nullptr : look->getPhysicsBody();
    }
    // The cast is unchecked: the shape must be a polygon and the index must exist. Circles are
    // read through their own cast in the meteor and orb checks.
    static std::vector<Vec2> outline(const engine::PhysicsBody* body, size_t shape = 0) {
        return static_cast<const engine::PhysicsShapePolygon*>(body->getShapes()[shape])->getOutline();
    }
    // Compares point by point in order, so the same polygon starting at another corner or wound
    // the other way fails. The size assertion leaves this helper before the loop can index past
    // the shorter list, but the calling test goes on.
    static void expectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << i;
        }
    }

    // Kept so that a test which clears the current manager can put the same one back.
    BarrageManager* bullets = nullptr;
};

TEST_F(EnemyTypeTest, SpriteFightersGetTheirPolygonAMaskABarrageAndTheClassScale) {
    struct Case {
        int type;
        int enemyClass;
        int mask;
        float scale;
        std::vector<Vec2> points;
    };
    const Case cases[] = {
        {0, Enemy::kClassSmall, 20997, 0.75f, {{13, -17}, {-16, -17}, {-29, 17}, {29, 17}}},
        {4, Enemy::kClassMedium, 20997, 0.6f, {{27, 16}, {25, -17}, {-25, -17}, {-27, 16}}},
        {5, 12, 20997, 1.f, {{27, 16}, {25, -17}, {-25, -17}, {-27, 16}}},
        {38, Enemy::kClassSmall, 517, 0.75f, {{-27, -3}, {-11, 24}, {12, 24}, {27, -3}, {12, -25}, {-16, -25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The class goes in before the enemy is made because the look's scale follows from it:
        // small gives 0.75, medium 0.6, and 12 leaves the scale at 1.
        setClass(c.type, c.enemyClass);
        Enemy* enemy = makeEnemy(c.type);
        engine::Sprite* look = enemy->getBodySprite();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->getParent(), enemy);
        EXPECT_EQ(look->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(look->getScale(), c.scale);
        EXPECT_EQ(enemy->getArmature(), nullptr);
        const engine::PhysicsBody* body = bodyOf(look);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getCategoryBitmask(), 2);
        EXPECT_EQ(body->getCollisionBitmask(), 0);
        EXPECT_EQ(body->getContactTestBitmask(), c.mask);
        ASSERT_EQ(body->getShapes().size(), 1u);
        // The outline is in the sprite's own points, before its scale. Types 4 and 5 therefore
        // expect the same four corners although one look is scaled by 0.6 and the other by 1.
        expectPoints(outline(body), c.points);
        // Armed but silent until the fire step; a sprite fighter fires from its own position.
        ASSERT_NE(enemy->getBarrage(), nullptr);
        EXPECT_EQ(enemy->getBarrage()->getEnemyType(), c.type);
        EXPECT_FALSE(enemy->getBarrage()->getFireState());
        EXPECT_TRUE(enemy->getBarrage()->getFireBones().empty());
        // A sprite fighter has no transformation to play, so its barrage fires as soon as this
        // call returns.
        enemy->startEnemyBulletFire();
        EXPECT_TRUE(enemy->getBarrage()->getFireState());
        EXPECT_TRUE(enemy->getIsShow());
        EXPECT_TRUE(enemy->getInit());
    }
    // Types 3, 4 and 5 share the polygon but not the picture.
    EXPECT_STREQ(EnemyTypes::find(3)->name, "ZC_2_3.png");
    EXPECT_STREQ(EnemyTypes::find(5)->name, "ZC_2_1.png");
}

TEST_F(EnemyTypeTest, ArmaturePlanesTakeTheirLookFireBonesAndContourBody) {
    struct Case {
        int type;
        const char* armature;
        int bones;
        int mask;
    };
    const Case cases[] = {{7, "ZC_3_2", 1, 20997},  {11, "PT_2_1", 3, 517}, {20, "JY_3_1", 5, 20997},
                          {21, "JY_3_1", 5, 20997}, {35, "BYJY_4", 6, 20997}, {44, "JY_6_1", 5, 517}};
    // Only PT_2_1 gets a description, so type 11 finds its three fire bones in the file while the
    // other types run on the default armature.
    loadPlane("PT_2_1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        setClass(c.type, Enemy::kClassLarge);
        Enemy* enemy = makeEnemy(c.type);
        engine::Armature* look = enemy->getArmature();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->getArmatureName(), c.armature);
        EXPECT_EQ(look->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(look->getScale(), 0.6f);
        EXPECT_EQ(enemy->getBodySprite(), nullptr);
        ASSERT_NE(bodyOf(look), nullptr);
        EXPECT_EQ(bodyOf(look)->getContactTestBitmask(), c.mask);
        // The default armature makes the fire bones it is asked for.
        ASSERT_EQ(enemy->getFireBones().size(), static_cast<size_t>(c.bones));
        // Bone names count from 1 while the list counts from 0, so index 0 must be shoot_1.
        for (int i = 0; i < c.bones; ++i)
            EXPECT_EQ(enemy->getFireBones()[static_cast<size_t>(i)]->getName(), "shoot_" + std::to_string(i + 1));
        ASSERT_NE(enemy->getBarrage(), nullptr);
        EXPECT_EQ(enemy->getBarrage()->getFireBones().size(), static_cast<size_t>(c.bones));
        // Compares addresses: the barrage must hold the enemy's own bones, not others with the
        // same names, or shots would not leave from the moving armature.
        EXPECT_EQ(enemy->getBarrage()->getFireBones()[0].get(), enemy->getFireBones()[0]);
    }
    // The described plane: one reversed polygon per contour, the two-point contour skipped.
    Enemy* described = makeEnemy(11);
    const engine::PhysicsBody* body = bodyOf(described->getArmature());
    ASSERT_EQ(body->getShapes().size(), 1u);
    // The file lists the contour as (-20,-10), (20,-10), (20,10), (-20,10), and the body holds it
    // back to front. The 0.6 class scale does not show here, unlike in the body rebuilt after the
    // transformation.
    expectPoints(outline(body), {{-20, 10}, {20, 10}, {20, -10}, {-20, -10}});
}

// Follows an armature plane through its fire step: Deformation plays with the barrage silent, and
// its end switches to fly, swaps the body and opens fire. The contact mask widens from 517 to
// 20997 with the new body.
TEST_F(EnemyTypeTest, TheEndOfTheTransformationRebuildsTheBodyAndStartsTheBarrage) {
    loadPlane("PT_2_1");
    setClass(11, Enemy::kClassMedium);
    Enemy* enemy = makeEnemy(11);
    engine::Armature* look = enemy->getArmature();
    const engine::PhysicsBody* first = bodyOf(look);
    ASSERT_EQ(first->getContactTestBitmask(), 517);
    enemy->startEnemyBulletFire();
    EXPECT_EQ(look->getAnimation()->getCurrentMovementID(), "Deformation");
    EXPECT_FALSE(enemy->getBarrage()->getFireState()) << "armature planes fire once transformed";
    // 25 frames outlast the 20-frame Deformation, so its end has been handled by the time of the
    // checks.
    step(25);
    EXPECT_EQ(look->getAnimation()->getCurrentMovementID(), "fly");
    EXPECT_TRUE(enemy->getBarrage()->getFireState());
    EXPECT_TRUE(enemy->getTransformFinish());
    const engine::PhysicsBody* rebuilt = bodyOf(look);
    ASSERT_NE(rebuilt, nullptr);
    // Just the two addresses are compared. The first body is not read again, since it may be gone
    // once it has been replaced.
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(rebuilt->getCategoryBitmask(), 2);
    EXPECT_EQ(rebuilt->getCollisionBitmask(), 0);
    EXPECT_EQ(rebuilt->getContactTestBitmask(), 20997);
    // The contour where the transformed armature (scale 0.6) places it, less the armature's place.
    ASSERT_EQ(rebuilt->getShapes().size(), 1u);
    // Repeats the expected placing: the bone's 30 up is added first, then the scale is applied.
    // The corner (-20, 10) becomes (-20, 40) and ends at (-12, 24).
    auto at = [](float x, float y) { return Vec2{x, y + 30.f} * 0.6f; };
    expectPoints(outline(rebuilt), {at(-20, 10), at(20, 10), at(20, -10), at(-20, -10)});
}

TEST_F(EnemyTypeTest, WithoutABulletManagerOrARowTheEnemyStillFlies) {
    BarrageManager::setCurInstance(nullptr);
    // Starts the count from zero so that the check below sees just the failures raised while this
    // enemy is made.
    engine::resetAssertFailureCount();
    Enemy* unarmed = makeEnemy(9);
    EXPECT_EQ(unarmed->getBarrage(), nullptr);
    EXPECT_NE(unarmed->getArmature(), nullptr);
    EXPECT_TRUE(unarmed->getInit());
    EXPECT_GT(engine::assertFailureCount(), 0) << "the missing manager is reported";
    // With no barrage to start, the fire step and the whole transformation must still run through;
    // 40 frames go well past its end.
    unarmed->startEnemyBulletFire();
    step(40);
    EXPECT_EQ(unarmed->getBarrage(), nullptr);
    BarrageManager::setCurInstance(bullets);

    // These types end up with no look and no barrage, yet must count as shown and initialised and
    // stay on the scheduler, so they still get their updates.
    for (int type : {15, 28, 34, 49}) {
        SCOPED_TRACE(type);
        Enemy* bare = makeEnemy(type);
        EXPECT_EQ(bare->getBodySprite(), nullptr);
        EXPECT_EQ(bare->getArmature(), nullptr);
        EXPECT_EQ(bare->getBarrage(), nullptr);
        EXPECT_TRUE(bare->getIsShow());
        EXPECT_TRUE(bare->getInit());
        EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(bare));
    }
    // Values below zero and from 62 up must give null rather than read outside the catalogue; 61,
    // the seal, is the highest type used in these tests.
    for (int type : {-3, 62, 400}) EXPECT_EQ(EnemyTypes::find(type), nullptr) << type;
}

TEST_F(EnemyTypeTest, SmallFightersTurnFromTheOriginOthersKeepTheirPreviousPosition) {
    Enemy* small = makeEnemy(0, {100.f, 0.f});
    step();
    // Its first heading update measures the travel from (0, 0): straight right.
    EXPECT_NEAR(small->getRotation(), -90.f, 1e-3f);
    setClass(1, Enemy::kClassMedium);
    EXPECT_FLOAT_EQ(makeEnemy(1, {100.f, 0.f})->getRotation(), 0.f);
}

TEST_F(EnemyTypeTest, MeteorsTargetAndLaserObstaclesTakeTheirBodies) {
    for (int type : {27, 53}) {
        Enemy* meteor = makeEnemy(type);
        engine::Sprite* look = meteor->getBodySprite();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->getLocalZOrder(), 0);
        const auto* circle = static_cast<const engine::PhysicsShapeCircle*>(bodyOf(look)->getShapes()[0]);
        // A meteor's radius is half the width of its picture, so changing the picture changes what
        // it hits.
        EXPECT_FLOAT_EQ(circle->getRadius(), look->getContentSize().width * 0.5f);
        EXPECT_EQ(circle->getMaterial(), (engine::PhysicsMaterial{0.1f, 1.f, 0.f}));
        EXPECT_EQ(bodyOf(look)->getContactTestBitmask(), 20997);
        EXPECT_EQ(meteor->getBarrage(), nullptr);
    }

    Enemy* target = makeEnemy(36);
    ASSERT_NE(target->getArmature(), nullptr);
    EXPECT_EQ(target->getArmature()->getAnimation()->getCurrentMovementID(), "fly");
    EXPECT_EQ(bodyOf(target->getArmature())->getContactTestBitmask(), 20996);
    EXPECT_EQ(target->getBarrage(), nullptr);

    // The beams: the picture is scaled, the body stays in the enemy's points.
    struct Beam {
        int type;
        float scaleX;
        float halfWidth;
    };
    for (const Beam& b : {Beam{55, 0.55f, 220.f}, Beam{56, 0.3f, 120.f}, Beam{57, 0.175f, 70.f}}) {
        SCOPED_TRACE(b.type);
        Enemy* beam = makeEnemy(b.type);
        engine::Sprite* look = beam->getBodySprite();
        ASSERT_NE(look, nullptr);
        EXPECT_FLOAT_EQ(look->getScaleX(), b.scaleX) << "class 9 keeps its own scale";
        EXPECT_EQ(beam->getEnemyClass(), Enemy::kClassObstacle);
        EXPECT_EQ(look->getBlendFunc(), (engine::BlendFunc{1, 771}));
        // The outline is stored before the sprite's scale, so it is multiplied back. All three
        // beams hold 400 there: 400 x 0.55 = 220, 400 x 0.3 = 120 and 400 x 0.175 = 70.
        EXPECT_NEAR(outline(bodyOf(look))[0].x * look->getScaleX(), b.halfWidth, 1e-3f);
        // The flicker runs on the sprite's own action manager, not the enemy's.
        EXPECT_EQ(look->getActionManager(), engine::Director::getInstance()->getActionManager());
        EXPECT_EQ(look->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(look->getPosition(), Vec2::ZERO);
    }
    // Built by hand because the body offset has to be set before initEnemy for the look to be
    // placed with it.
    Enemy* offset = Enemy::create();
    waves->addChild(offset);
    offset->setBodyOffset({30.f, -40.f});
    offset->initEnemy(57, 1, 0.f, false);
    step();
    EXPECT_EQ(offset->getBodySprite()->getPosition(), (Vec2{30.f, -40.f}));

    for (int type : {58, 59}) {
        engine::Sprite* post = makeEnemy(type)->getBodySprite();
        EXPECT_FLOAT_EQ(post->getRotation(), type == 58 ? 90.f : -90.f);
        // Both posts expect the same corners although they are turned opposite ways, because the
        // outline is in the sprite's own points and leaves its rotation out.
        expectPoints(outline(bodyOf(post)), {{15, 30}, {15, -30}, {-15, -30}, {-15, 30}});
    }
    const auto* orb = static_cast<const engine::PhysicsShapeCircle*>(
        bodyOf(makeEnemy(60)->getBodySprite())->getShapes()[0]);
    EXPECT_FLOAT_EQ(orb->getRadius(), 18.f);

    // The seal: an armature and four corner sprites, no body, no HP bar.
    Enemy* seal = makeEnemy(61);
    ASSERT_NE(seal->getArmature(), nullptr);
    EXPECT_EQ(seal->getArmature()->getArmatureName(), "jiguang_fengyin");
    EXPECT_EQ(bodyOf(seal->getArmature()), nullptr);
    std::vector<std::pair<Vec2, float>> corners;
    // Every child other than the armature counts as a corner, so a further child on the seal would
    // break the count of four. The checks below also rely on the order of the children.
    for (engine::Node* child : seal->getChildren())
        if (child != seal->getArmature()) corners.push_back({child->getPosition(), child->getRotation()});
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0], (std::pair<Vec2, float>{{-210, 210}, 135.f}));
    // The last corner lies opposite the first through the centre, and its picture is turned by a
    // further 180 degrees, from 135 to 315.
    EXPECT_EQ(corners[3], (std::pair<Vec2, float>{{210, -210}, 315.f}));
}

TEST_F(EnemyTypeTest, RageLaserFlashPlaysOnceAtATimeAndShakesTheArmature) {
    Enemy* sprite = makeEnemy(0);
    sprite->startHurtSprite();
    EXPECT_EQ(sprite->getHurtFlash(), nullptr) << "only armature enemies flash";

    setClass(9, Enemy::kClassMedium);
    Enemy* enemy = makeEnemy(9);
    engine::Armature* look = enemy->getArmature();
    enemy->startHurtSprite();
    engine::Sprite* flash = enemy->getHurtFlash();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), 2);
    EXPECT_EQ(flash->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_TRUE(flash->isVisible());
    // The shake runs on the armature under tag 10, apart from the flash, which runs on its own
    // sprite. The two have different lengths and are guarded separately.
    ASSERT_NE(look->getActionByTag(10), nullptr);
    // A second hit while it plays changes nothing.
    enemy->startHurtSprite();
    EXPECT_EQ(flash->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(look->getNumberOfRunningActions(), 1u);
    // Long enough for the flash to end and hide, while the 0.6 s shake has about 0.4 s left.
    stepSeconds(0.2f);
    EXPECT_FALSE(flash->isVisible());
    // The next flash comes while the 0.6 s shake still runs: no second shake.
    enemy->startHurtSprite();
    EXPECT_TRUE(flash->isVisible());
    EXPECT_EQ(look->getNumberOfRunningActions(), 1u);
    // Brings the total to 1.2 s, past the end of the shake, which must leave the armature back at
    // x = 0 rather than at its last shaken place.
    stepSeconds(1.f);
    EXPECT_EQ(look->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(look->getPosition().x, 0.f, 1e-3f);
}

TEST_F(EnemyTypeTest, TheSpriteSwingsOutAndBack) {
    Enemy* enemy = makeEnemy(0);
    engine::Sprite* look = enemy->getBodySprite();
    // The time is for one way: 180 points out in 2 s and back in another 2 s. That averages 90
    // points a second, so the tolerance of 8 is about 0.09 s of travel.
    enemy->setSwing({180.f, 0.f}, 2.f);
    stepSeconds(2.f);
    EXPECT_NEAR(look->getPosition().x, 180.f, 8.f);
    stepSeconds(2.f);
    EXPECT_NEAR(look->getPosition().x, 0.f, 8.f);
    EXPECT_NEAR(look->getPosition().y, 0.f, 1e-3f);
}

TEST_F(EnemyTypeTest, KillsFeedTheTreasureCountersAndEscortsResetTheBossKills) {
    // The scene object table is registered before the logics are added, and the assertion below
    // stops the test if either is absent, since getLogic is dereferenced without a check.
    JsonReader::GetInstance()->regisiterFile(LogicManager::kSceneObjTable, 7);
    LogicManager::getInstance()->addLogic(1, nullptr);
    LogicManager::getInstance()->addLogic(2, nullptr);
    ASSERT_TRUE(LogicManager::getInstance()->hasLogic(1) && LogicManager::getInstance()->hasLogic(2));
    Enemy* enemy = makeEnemy(0);
    enemy->hurt(1000.f);
    // The enemy is already dead, so this second hit must not feed the counters again.
    enemy->hurt(1000.f);
    EXPECT_EQ(LogicManager::getInstance()->getLogic(1)->getParam().count, 1) << "fed once per death";
    EXPECT_EQ(LogicManager::getInstance()->getLogic(2)->getParam().count, 1);
    // The logic manager is a singleton, so both logics are removed here to keep later kills from
    // feeding them.
    LogicManager::getInstance()->eraseLogic(1);
    LogicManager::getInstance()->eraseLogic(2);

    // Starts from a value other than zero so that the reset by the escort call can be seen.
    UserInfo::getInstance()->setBossEnemyDead(7);
    makeEnemy(0)->addAssistEnemyGrounp(42, 3.f, 1);
    EXPECT_EQ(UserInfo::getInstance()->getBossEnemyDead(), 0);
    const auto& rows = EnemyManager::getInstance()->getGroupRows();
    // The summon adds one group row to the wave director: formation 42 after a delay of 3, with
    // the member flag set and the drop, stage mark and repeat flags off.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].formationId, 42);
    EXPECT_FLOAT_EQ(rows[0].delay, 3.f);
    EXPECT_TRUE(rows[0].memberFlag);
    EXPECT_FALSE(rows[0].mustDrop || rows[0].randomDrop || rows[0].stageMark || rows[0].repeat);
}

}  // namespace
