// The battle's contact rules: every pair of categories with its effect, in both orders where
// the rules say so; the graze paid when a marked bullet leaves the ring; the first pickup's
// introduction; bodies that lost their node.
#include <gtest/gtest.h>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"

#include <string>

#include "Braid/BraidGate.h"
#include "Braid/DreamLaneObj.h"
#include "common/PhysicsCategory.h"
#include "common/UserInfoKeys.h"
#include "engine/ui/TextAtlas.h"
#include "game/scene/BattleRulesFixture.h"
#include "prop/MolotovShow.h"
#include "prop/Prop.h"
#include "scene/LayerJiaoXue.h"

namespace battletest {
namespace {

// Counts its uses instead of having an effect, so a pickup row can tell that the contact reached
// the prop exactly once.
class RecordingProp : public Prop {
public:
    ENGINE_CREATE_FUNC(RecordingProp)
    void useProp() override { ++uses; }
    int uses = 0;
};

// Names a side of the contact, not a separate actor: the laser, shield, graze ring and pickup area
// are all bodies on the plane that differ by category, and the piercing bullet shares its category
// with the ordinary one.
enum class Kind { Plane, Enemy, PlayerBullet, PiercingBullet, EnemyBullet, FireArea, PropArea, RageLaser, Shield, Graze, Prop, Pickup, Edge };

// What a row sets up before the contact.
struct Setup {
    // Rows fill these fields by position, as in {kMediumKind, true} for a transforming enemy, so
    // enemyKind and transforming must stay first and in this order. The named initializers also
    // have to follow the order of declaration.
    int enemyKind = kMediumKind;
    bool transforming = false;
    int storms = 0;      // magnetic-storm charges
    bool opening = false;  // first campaign stage, never taught
    bool shielded = false;
    bool invulnerable = false;
    bool grazed = false;   // the enemy bullet carries its graze mark
    bool dying = false;
};

// What a row expects after it; -1 leaves the enemy's hit points unchecked.
struct Expect {
    // What the contact handler returns: true lets the pair go on to collide, false ends it there.
    // Rows list the fields by position and leave the tail at these defaults, so a new field
    // belongs at the end.
    bool collide = false;
    // Zero cannot mean unchecked, because rows in which a small enemy or a meteor dies expect
    // exactly 0.
    int enemyHp = -1;
    bool planeDead = false;
    int stormsFired = 0;
    int handedBack = 0;  // bullets handed back to their barrage or fire controller
    // The mark on the enemy bullet afterwards. It is compared in every row, also where no enemy
    // bullet takes part, and there it stays false.
    bool grazed = false;
    int propUses = 0;
};

// The order of a and b is part of a case. With the enemy first, fire takes 25% of the maximum, 200
// - 50 = 150, and burns a transforming enemy too; with the fire first it takes 30% of what
// remains, 200 - 60 = 140, and spares one. Boss rows that say table count from 600: 10% is 60 and
// leaves 140, 5% is 30 and leaves 170.
struct PairCase {
    const char* name;
    Kind a;
    Kind b;
    Setup setup;
    Expect expect;
};

// Hit points 200 of 200; the stats table says 600. Player bullets hit for 7.
const PairCase kPairs[] = {
    {"bullet on enemy", Kind::PlayerBullet, Kind::Enemy, {}, {false, 193, false, 0, 1}},
    {"enemy on bullet", Kind::Enemy, Kind::PlayerBullet, {}, {false, 193, false, 0, 1}},
    {"bullet on a dying enemy is spent", Kind::PlayerBullet, Kind::Enemy, {.dying = true}, {false, 193, false, 0, 1}},
    {"piercing bullet stays", Kind::PiercingBullet, Kind::Enemy, {}, {false, 193, false, 0, 0}},
    {"bullet passes a transforming enemy", Kind::PlayerBullet, Kind::Enemy, {kMediumKind, true}, {false, 200, false, 0, 0}},
    {"fire with enemy first: 25% of max", Kind::Enemy, Kind::FireArea, {}, {false, 150}},
    {"fire with enemy first: boss 10% of table", Kind::Enemy, Kind::FireArea, {kBossKind}, {false, 140}},
    {"fire with enemy first: small dies", Kind::Enemy, Kind::FireArea, {kSmallKind}, {false, 0}},
    {"fire with enemy first: transforming still burns", Kind::Enemy, Kind::FireArea, {kMediumKind, true}, {false, 150}},
    {"fire first: 30% of remaining", Kind::FireArea, Kind::Enemy, {}, {false, 140}},
    {"fire first: boss 5% of remaining", Kind::FireArea, Kind::Enemy, {kBossKind}, {false, 190}},
    {"fire first: transforming is spared", Kind::FireArea, Kind::Enemy, {kMediumKind, true}, {false, 200}},
    {"rage laser: 5% of max", Kind::RageLaser, Kind::Enemy, {}, {true, 190}},
    {"rage laser: boss 1% of max", Kind::Enemy, Kind::RageLaser, {kBossKind}, {true, 198}},
    {"rage laser: small dies", Kind::RageLaser, Kind::Enemy, {kSmallKind}, {true, 0}},
    {"effect area: 25% of max", Kind::PropArea, Kind::Enemy, {}, {true, 150}},
    {"effect area: boss 5% of table", Kind::Enemy, Kind::PropArea, {kBossKind}, {true, 170}},
    {"effect area: meteor dies", Kind::PropArea, Kind::Enemy, {kMeteorKind}, {true, 0}},
    {"effect area cancels an enemy bullet", Kind::PropArea, Kind::EnemyBullet, {.grazed = true}, {true, -1, false, 0, 1, false}},
    {"enemy bullet kills the plane", Kind::Plane, Kind::EnemyBullet, {.grazed = true}, {false, -1, true, 0, 1, false}},
    {"enemy bullet kills the plane (B first)", Kind::EnemyBullet, Kind::Plane, {}, {false, -1, true, 0, 1}},
    {"a storm charge saves the plane", Kind::EnemyBullet, Kind::Plane, {.storms = 1}, {false, -1, false, 1, 1}},
    {"no storm in the opening stage", Kind::Plane, Kind::EnemyBullet, {.storms = 1, .opening = true}, {false, -1, true, 0, 1}},
    {"shield takes the hit", Kind::Plane, Kind::EnemyBullet, {.storms = 1, .shielded = true}, {false, -1, false, 0, 1}},
    {"invulnerable plane survives", Kind::Plane, Kind::EnemyBullet, {.invulnerable = true}, {false, -1, false, 0, 1}},
    {"ramming kills, never storms", Kind::Enemy, Kind::Plane, {.storms = 1}, {false, 200, true, 0, 0}},
    {"ramming on a shield", Kind::Plane, Kind::Enemy, {.shielded = true}, {false, 200, false}},
    {"shield absorbs a bullet, mark kept", Kind::Shield, Kind::EnemyBullet, {.grazed = true}, {false, -1, false, 0, 1, true}},
    {"graze ring marks a bullet", Kind::EnemyBullet, Kind::Graze, {}, {false, -1, false, 0, 0, true}},
    {"pickup collected", Kind::Prop, Kind::Pickup, {}, {false, -1, false, 0, 0, false, 1}},
    {"pickup collected (B first)", Kind::Pickup, Kind::Prop, {}, {false, -1, false, 0, 0, false, 1}},
    {"plane and edge collide", Kind::Plane, Kind::Edge, {}, {true}},
    {"enemy bullet and bullet pass unhandled", Kind::EnemyBullet, Kind::PlayerBullet, {}, {true}},
};

// Gives these tests their own suite name; the battle, plane, wings, barrage and controller they
// use come from the shared fixture.
class BattleContactsTest : public BattleRulesTest {};

TEST_F(BattleContactsTest, EachPairOfCategoriesHasItsEffect) {
    bool first = true;
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        // Hit points, marks and counters would carry over from the row before, so each row after
        // the first gets a new battle. The first uses the one the fixture has already set up.
        if (!first) restart();
        first = false;
        UserInfo* user = user_();
        // Marks the pickup introduction as already seen; otherwise the pickup rows would open it,
        // as a later test shows.
        user->setBoolUserInfo(userkey::kChufaDaoju, true);
        user->cibaoNum = c.setup.storms;
        if (c.setup.opening) user->curLevel = 0;
        if (c.setup.shielded) plane->addFanghuzhao(5.f);
        plane->setIsGOD(c.setup.invulnerable);

        // Every row builds the enemy, the enemy bullet and the prop, taking part or not, because
        // the checks at the end read all three.
        Enemy* enemy = makeEnemy(c.setup.enemyKind);
        enemy->setDoDeformationAction(c.setup.transforming);
        enemy->setIsDead(c.setup.dying);
        SingleBullet* enemyBullet = makeEnemyBullet();
        enemyBullet->setIsPTDirve(c.setup.grazed);
        RecordingProp* prop = RecordingProp::create();
        battle->addChild(prop);
        // The body hangs on a child of the node it is given, so with this extra node the prop sits
        // two levels above its body.
        engine::Node* propLook = engine::Node::create();
        prop->addChild(propLook);
        engine::Node* areaEffect = engine::Node::create();
        battle->addChild(areaEffect);
        MolotovShow* fire = MolotovShow::create({240.f, 400.f});
        battle->addChild(fire);

        // Makes the body for one side of the row. Player bullets are created here on demand, with
        // damage 7, while the other kinds hang their body on an actor that already exists.
        auto shapeFor = [&](Kind kind) -> engine::PhysicsShape* {
            switch (kind) {
                case Kind::Plane: return bodyUnder(plane, CATEGORY_PLANE);
                case Kind::Enemy: return bodyUnder(enemy, CATEGORY_ENEMY);
                case Kind::PlayerBullet: return bodyUnder(makePlayerBullet(7.f), CATEGORY_PLAYER_BULLET);
                case Kind::PiercingBullet: return bodyUnder(makePlayerBullet(7.f, true), CATEGORY_PLAYER_BULLET);
                case Kind::EnemyBullet: return bodyUnder(enemyBullet, CATEGORY_ENEMY_BULLET);
                case Kind::FireArea: return bodyUnder(fire, CATEGORY_FIRE_AREA);
                case Kind::PropArea: return bodyUnder(areaEffect, CATEGORY_PROP_AREA);
                // Same node as the plane's own body, so nothing but the category tells the handler
                // that this is the laser.
                case Kind::RageLaser: return bodyUnder(plane, CATEGORY_RAGE_LASER);
                case Kind::Shield: return bodyUnder(plane, CATEGORY_SHIELD);
                case Kind::Graze: return bodyUnder(plane, CATEGORY_GRAZE);
                case Kind::Prop: return bodyUnder(propLook, CATEGORY_PROP);
                case Kind::Pickup: return bodyUnder(plane, CATEGORY_PICKUP);
                case Kind::Edge: return bodyUnder(battle, CATEGORY_EDGE);
            }
            // Each Kind returns inside the switch; this covers a value outside the enum.
            return nullptr;
        };
        // Made one after the other and passed in the row's order, which decides the fire rules.
        engine::PhysicsShape* a = shapeFor(c.a);
        engine::PhysicsShape* b = shapeFor(c.b);

        EXPECT_EQ(begin(a, b), c.expect.collide);
        if (c.expect.enemyHp >= 0) {
            EXPECT_EQ(enemy->getHp(), c.expect.enemyHp);
        }
        EXPECT_EQ(plane->getIsDead(), c.expect.planeDead);
        EXPECT_EQ(battle->storms, c.expect.stormsFired);
        // Adds up both ways back, the barrage's list and the controller's queue, so one number
        // serves enemy and player bullets. A piercing bullet that flies on counts 0.
        EXPECT_EQ(static_cast<int>(barrage->returned.size() + controller->getQueuedCount()), c.expect.handedBack);
        // Still readable after the bullet was handed back. A hit on the plane or an effect area
        // clears the mark, while the shield leaves it.
        EXPECT_EQ(enemyBullet->getIsPTDirve(), c.expect.grazed);
        EXPECT_EQ(prop->uses, c.expect.propUses);
    }
}

TEST_F(BattleContactsTest, TheDeadPlaneDropsStopsFiringAndShakesTheScreen) {
    // The number of lives decides the drop checked below: with two left it is two weapon upgrades
    // and nothing else among the props.
    user_()->lifeNum = 2;
    controller->StartFireBullet(true, true, true);
    engine::PhysicsShape* hit = bodyUnder(plane, CATEGORY_PLANE);
    begin(hit, bodyUnder(makeEnemyBullet(), CATEGORY_ENEMY_BULLET));
    EXPECT_TRUE(plane->getIsDead());
    EXPECT_TRUE(wings->getIsDead()) << "past the tutorial the wings die with the plane";
    EXPECT_EQ(battle->props.size(), 2u) << "two lives: two weapon upgrades";
    EXPECT_FALSE(battle->getPlaneMoveState());
    // The shake is an action on the battle layer, found by its tag.
    EXPECT_NE(battle->getActionByTag(888), nullptr);

    // Early in the tutorial the wing planes are left as they are.
    restart();
    user_()->setJiaoxueJindu(-46);
    // Here the plane dies by ramming instead of by a bullet, so the wings' rule is seen with the
    // other cause of death.
    begin(bodyUnder(plane, CATEGORY_PLANE), bodyUnder(makeEnemy(kMediumKind), CATEGORY_ENEMY));
    EXPECT_TRUE(plane->getIsDead());
    EXPECT_FALSE(wings->getIsDead());
}

TEST_F(BattleContactsTest, APiercingBulletHurtsEachEnemyOnceAndAnAreaHitsOnce) {
    SingleBullet* bullet = makePlayerBullet(7.f, true);
    engine::PhysicsShape* shot = bodyUnder(bullet, CATEGORY_PLAYER_BULLET);
    Enemy* enemies[] = {makeEnemy(kMediumKind), makeEnemy(kMediumKind), makeEnemy(kMediumKind)};
    for (Enemy* e : enemies) {
        engine::PhysicsShape* body = bodyUnder(e, CATEGORY_ENEMY);
        // The same pair is reported twice, once in each order, and must count as one hit: 200 - 7
        // = 193, where two hits would leave 186.
        begin(shot, body);
        begin(body, shot);
    }
    for (Enemy* e : enemies) EXPECT_EQ(e->getHp(), 193);
    // Nothing was queued for reuse, so the bullet is still in flight after three enemies.
    EXPECT_EQ(controller->getQueuedCount(), 0u);

    engine::Node* effect = engine::Node::create();
    battle->addChild(effect);
    engine::PhysicsShape* area = bodyUnder(effect, CATEGORY_PROP_AREA);
    engine::PhysicsShape* boss = bodyUnder(makeEnemy(kBossKind), CATEGORY_ENEMY);
    // The same area meets the same boss three times. One hit leaves 200 - 30 = 170; three would
    // leave 110.
    for (int i = 0; i < 3; ++i) begin(area, boss);
    // The body's node is a child of the enemy, hence the step up to the parent before the cast.
    EXPECT_EQ(static_cast<Enemy*>(boss->getBody()->getNode()->getParent())->getHp(), 170) << "5% of 600, once";
}

TEST_F(BattleContactsTest, GrazeIsPaidWhenAMarkedBulletLeavesTheRing) {
    engine::ui::TextAtlas* score = engine::ui::TextAtlas::create();
    battle->addChild(score);
    battle->setScoreText(score);
    SingleBullet* bullet = makeEnemyBullet();
    engine::PhysicsShape* shot = bodyUnder(bullet, CATEGORY_ENEMY_BULLET);
    engine::PhysicsShape* ring = bodyUnder(plane, CATEGORY_GRAZE);
    // Entering the ring sets the mark and pays nothing yet; the score comes with the separation.
    begin(shot, ring);
    // Counted after the mark is set, so the difference below is what leaving the ring adds.
    const size_t children = battle->getChildrenCount();
    // The ring comes first here and the bullet first in the second half, so both orders of the
    // separation are covered.
    battle->contactSeparate(ring, shot, engine::Vec2{50.f, 60.f});
    EXPECT_EQ(LevelData::getInstance()->getScorePTDrive(), 100);
    EXPECT_EQ(score->getString(), std::to_string(LevelData::getInstance()->getScoreTotal()));
    EXPECT_EQ(battle->getChildrenCount(), children + 2) << "the spark and the floating score";
    EXPECT_TRUE(bullet->getIsPTDirve()) << "the mark stays";

    // A bullet that hit the plane lost its mark: leaving the ring pays nothing.
    SingleBullet* hit = makeEnemyBullet();
    engine::PhysicsShape* hitShape = bodyUnder(hit, CATEGORY_ENEMY_BULLET);
    begin(hitShape, ring);
    // With no storm charge and a shield up, the plane survives the hit without a storm, and the
    // lost mark is the one thing that differs from the paying bullet.
    user_()->cibaoNum = 0;
    plane->addFanghuzhao(5.f);
    begin(bodyUnder(plane, CATEGORY_PLANE), hitShape);
    battle->contactSeparate(hitShape, ring, engine::Vec2{0.f, 0.f});
    // Still the 100 of the first bullet.
    EXPECT_EQ(LevelData::getInstance()->getScorePTDrive(), 100);
}

TEST_F(BattleContactsTest, TheFirstPickupEverOpensItsIntroduction) {
    // The opposite of the setting in the table of pairs: no pickup has been explained yet.
    user_()->setBoolUserInfo(userkey::kChufaDaoju, false);
    RecordingProp* prop = RecordingProp::create();
    battle->addChild(prop);
    engine::Node* look = engine::Node::create();
    prop->addChild(look);
    begin(bodyUnder(plane, CATEGORY_PICKUP), bodyUnder(look, CATEGORY_PROP));
    // The prop takes effect at once; the introduction does not replace or delay its use.
    EXPECT_EQ(prop->uses, 1);
    // A missing child gives null, and the cast keeps it null, so this fails both for no layer and
    // for a layer of another class.
    EXPECT_NE(dynamic_cast<LayerJiaoXue*>(battle->getChildByTag(LayerJiaoXue::kChufaTag)), nullptr);
    EXPECT_TRUE(battle->getNeedShowPauseMask());
    EXPECT_FALSE(battle->getPlaneMoveState());
    EXPECT_EQ(user_()->getJiaoxueMode(), JIAOXUE_MODE_INTRODUCTION);
}

TEST_F(BattleContactsTest, ThePlaneEntersAPortalOrTheDoorWhicheverBodyComesFirst) {
    DreamLaneObj* door = DreamLaneObj::create(1);
    battle->addChild(door);
    // The armature is dereferenced below, so the test must stop here if it did not load.
    ASSERT_NE(door->getArmature(), nullptr);
    engine::PhysicsShape* doorBody = bodyUnder(door, CATEGORY_GATE);
    EXPECT_FALSE(begin(doorBody, bodyUnder(plane, CATEGORY_PLANE)));
    // The door closes; the end of its closing enters the treasure stage.
    EXPECT_EQ(door->getArmature()->getAnimation()->getCurrentMovementID(), "hou");
    // Entering protects the plane, takes the controls away and slows the enemies to a hundredth
    // while the door closes.
    EXPECT_TRUE(plane->getIsGOD());
    EXPECT_FALSE(battle->getPlaneMoveState());
    EXPECT_FLOAT_EQ(EnemyManager::getInstance()->getEnemyTimeScale(), 0.01f);

    restart();
    BraidGate* gate = BraidGate::create();
    gate->setGateBitmask(CATEGORY_GATE, 0, CATEGORY_PLANE);
    battle->addChild(gate, 1);
    // The portal brings its own body, unlike the door, and comes second here while the door came
    // first.
    EXPECT_FALSE(begin(bodyUnder(plane, CATEGORY_PLANE), gate->getPhysicsBody()->getFirstShape()));
    EXPECT_TRUE(plane->getIsGOD());
    EXPECT_FALSE(gate->getIsMoving());
    // Added at 1 above, and lifted to 101 on entry.
    EXPECT_EQ(gate->getLocalZOrder(), 101);
    EXPECT_FALSE(battle->getIsBraidEntered()) << "the portal's closing leads in at its end";
}

TEST_F(BattleContactsTest, ABodyWithoutANodeLetsThePairCollide) {
    // No node owns this body, so the test has to hold the reference itself.
    engine::RefPtr<engine::PhysicsBody> loose(engine::PhysicsBody::createCircle(5.f));
    // With this category the pair would kill the plane if the body had a node, so the missing node
    // alone explains why it lives.
    loose->setCategoryBitmask(CATEGORY_ENEMY_BULLET);
    EXPECT_TRUE(begin(loose->getFirstShape(), bodyUnder(plane, CATEGORY_PLANE)));
    EXPECT_FALSE(plane->getIsDead());
}

}  // namespace
}  // namespace battletest
