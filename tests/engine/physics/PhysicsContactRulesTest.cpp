#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

using Code = PhysicsContact::EventCode;

class PhysicsContactRulesTest : public PhysicsTest {
protected:
    // A dynamic ball flying right into a wall that only follows its node.
    struct Shot {
        Node* ball;
        Node* wall;
    };
    Shot shoot(int ballCategory, int ballCollision, int ballTest, int wallCategory, int wallCollision,
               int wallTest) {
        PhysicsBody* ball = PhysicsBody::createCircle(10.f);
        setMasks(ball, ballCategory, ballCollision, ballTest);
        ball->setVelocity({300.f, 0.f});
        PhysicsBody* wall = PhysicsBody::createBox({40.f, 200.f});
        wall->setDynamic(false);
        setMasks(wall, wallCategory, wallCollision, wallTest);
        return {addBody(ball, {100.f, 400.f}, "ball"), addBody(wall, {200.f, 400.f}, "wall")};
    }
    static constexpr float kWallFront = 180.f;
    static constexpr float kWallBack = 220.f;
};

struct ContactEventCopy {
    std::string a;
    Vec2 point;
};

struct MaskRow {
    const char* what;
    int ballCategory, ballCollision, ballTest;
    int wallCategory, wallCollision, wallTest;
    bool reported;
    bool bounces;
};

}  // namespace

TEST_F(PhysicsContactRulesTest, MasksDecideReportingAndBouncing) {
    const MaskRow rows[] = {
        {"both test, both collide", 1, 2, 2, 2, 1, 1, true, true},
        {"both test, no collision", 1, 0, 2, 2, 0, 1, true, false},
        {"collide without reporting", 1, 2, 0, 2, 1, 0, false, true},
        {"wall's test lacks the ball's category", 1, 0, 2, 2, 0, 4, false, false},
        {"ball's test lacks the wall's category", 1, 0, 4, 2, 0, 1, false, false},
        {"colliding, wall's test lacks the ball's category", 1, 2, 2, 2, 1, 4, false, true},
        {"colliding, ball's test lacks the wall's category", 1, 2, 4, 2, 1, 1, false, true},
        {"wall's collision lacks the ball's category", 1, 2, 2, 2, 4, 1, true, false},
        {"ball's collision lacks the wall's category", 1, 4, 2, 2, 1, 1, true, false},
        {"no category", 0, -1, -1, 2, -1, -1, false, false},
        {"pickup against the screen edge", 32, 16, 80, 16, 544, 544, true, true},
        {"enemy body against a player bullet", 2, 0, 20997, 4, 0, 2, true, false},
    };
    for (const MaskRow& row : rows) {
        SCOPED_TRACE(row.what);
        events.clear();
        Shot shot = shoot(row.ballCategory, row.ballCollision, row.ballTest, row.wallCategory,
                          row.wallCollision, row.wallTest);
        step(40);
        EXPECT_EQ(begins("ball", "wall"), row.reported ? 1 : 0);
        EXPECT_EQ(separates("ball", "wall"), row.reported ? 1 : 0);
        const bool solved = count(Code::PRESOLVE, "ball", "wall") > 0 && count(Code::POSTSOLVE, "ball", "wall") > 0;
        EXPECT_EQ(solved, row.reported && row.bounces);
        const float x = shot.ball->getPositionX();
        if (row.bounces) {
            EXPECT_LT(x, kWallFront);
            EXPECT_LT(shot.ball->getPhysicsBody()->getVelocity().x, 0.f);
        } else {
            EXPECT_GT(x, kWallBack);
            EXPECT_FLOAT_EQ(shot.ball->getPhysicsBody()->getVelocity().x, 300.f);
        }
        EXPECT_FLOAT_EQ(shot.wall->getPositionX(), 200.f);
        shot.ball->removeFromParent();
        shot.wall->removeFromParent();
        step();
    }
}

TEST_F(PhysicsContactRulesTest, BeginPointIsOnTheContactAndShapesNameTheBodies) {
    shoot(1, 0, 2, 2, 0, 1);
    step(40);
    ASSERT_EQ(begins("ball", "wall"), 1);
    const auto& e = events.front();
    ASSERT_EQ(e.code, Code::BEGIN);
    EXPECT_GE(e.pointCount, 1);
    EXPECT_NEAR(e.point.x, kWallFront, 6.f);
    EXPECT_NEAR(e.point.y, 400.f, 1.f);
}

TEST_F(PhysicsContactRulesTest, BeginFalseIgnoresThePairUntilItPartsThenReportsAgain) {
    onBegin = [](PhysicsContact&) { return false; };
    Shot shot = shoot(1, 2, 2, 2, 1, 1);  // would bounce if begin allowed it
    step(16);                             // touching the wall's front
    ASSERT_EQ(begins("ball", "wall"), 1);
    step(8);                              // deep inside, still overlapping
    EXPECT_EQ(begins("ball", "wall"), 1);
    EXPECT_EQ(count(Code::PRESOLVE, "ball", "wall"), 0);
    EXPECT_EQ(separates("ball", "wall"), 0);
    step(20);                             // out the other side
    EXPECT_GT(shot.ball->getPositionX(), kWallBack + 10.f);
    EXPECT_EQ(separates("ball", "wall"), 1);

    // Back through the wall: a new contact, and this time it may collide.
    onBegin = nullptr;
    shot.ball->getPhysicsBody()->setVelocity({-300.f, 0.f});
    step(30);
    EXPECT_EQ(begins("ball", "wall"), 2);
    EXPECT_GT(shot.ball->getPositionX(), kWallBack);
    EXPECT_GT(shot.ball->getPhysicsBody()->getVelocity().x, 0.f);
}

// Bodies that only follow their nodes (the battle's enemies and bullets) report to each other.
TEST_F(PhysicsContactRulesTest, NodeDrivenBodiesReportBeginSeparateAndReentry) {
    PhysicsBody* enemy = PhysicsBody::createCircle(20.f);
    setMasks(enemy, 2, 0, 4);
    PhysicsBody* bullet = PhysicsBody::createBox({6.f, 12.f});
    setMasks(bullet, 4, 0, 2);
    bullet->setDynamic(false);  // one dynamic, one not: both follow their nodes
    Node* e = addBody(enemy, {240.f, 500.f}, "enemy");
    Node* b = addBody(bullet, {240.f, 300.f}, "bullet");
    step();
    EXPECT_TRUE(events.empty());
    b->setPosition(240.f, 490.f);
    step();
    EXPECT_EQ(begins("enemy", "bullet"), 1);
    step(5);
    EXPECT_EQ(begins("enemy", "bullet"), 1);
    EXPECT_EQ(count(Code::PRESOLVE, "enemy", "bullet"), 0);  // no collision mask: nothing solved
    e->setPosition(100.f, 100.f);
    step();
    EXPECT_EQ(separates("enemy", "bullet"), 1);
    e->setPosition(240.f, 495.f);
    step();
    EXPECT_EQ(begins("enemy", "bullet"), 2);
    EXPECT_FLOAT_EQ(e->getPositionY(), 495.f);
    EXPECT_FLOAT_EQ(b->getPositionY(), 490.f);
}

TEST_F(PhysicsContactRulesTest, MaskChangesWhileOverlappingReportOrEndTheContact) {
    PhysicsBody* plane = PhysicsBody::createCircle(10.f);
    setMasks(plane, 0, 0, 2);  // dead: no category
    PhysicsBody* enemy = PhysicsBody::createCircle(20.f);
    setMasks(enemy, 2, 0, 1);
    addBody(plane, {240.f, 400.f}, "plane");
    addBody(enemy, {250.f, 400.f}, "enemy");
    step(3);
    EXPECT_EQ(begins("plane", "enemy"), 0);
    plane->setCategoryBitmask(1);  // revived on top of the enemy
    step();
    EXPECT_EQ(begins("plane", "enemy"), 1);
    enemy->setContactTestBitmask(0);
    step();
    EXPECT_EQ(separates("plane", "enemy"), 1);
    enemy->setContactTestBitmask(1);
    step();
    EXPECT_EQ(begins("plane", "enemy"), 2);
}

TEST_F(PhysicsContactRulesTest, DisabledBodiesTakePartInNoContact) {
    PhysicsBody* a = PhysicsBody::createCircle(10.f);
    setMasks(a, 1, 0, 2);
    PhysicsBody* b = PhysicsBody::createCircle(10.f);
    setMasks(b, 2, 0, 1);
    a->setEnabled(false);
    addBody(a, {240.f, 400.f}, "a");
    addBody(b, {245.f, 400.f}, "b");
    step(3);
    EXPECT_TRUE(events.empty());
    a->setEnabled(true);
    step();
    EXPECT_EQ(begins("a", "b"), 1);
    // The listener told of the separation takes the leaving body's shapes off right away.
    onSeparate = [](PhysicsContact& c) {
        for (PhysicsShape* s : {c.getShapeA(), c.getShapeB()})
            if (s->getBody() && !s->getBody()->isEnabled()) s->getBody()->removeAllShapes();
    };
    b->setEnabled(false);
    EXPECT_EQ(separates("a", "b"), 1);  // outside a step the change is immediate
    EXPECT_TRUE(b->getShapes().empty());
    step(3);
    EXPECT_EQ(begins("a", "b"), 1);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->getWorld(), world());  // still in the world, just not taking part
    b->addShape(PhysicsShapeCircle::create(10.f));
    b->setEnabled(true);
    step();
    EXPECT_EQ(begins("a", "b"), 2);
}

// A bullet meets two enemies in the same step; the first contact removes the bullet (or the
// node holding it). The second contact of that step is not reported, the body leaves the world
// after the step, and the pair that began ends.
TEST_F(PhysicsContactRulesTest, RemovingANodeInsideABeginTakesEffectAfterTheStep) {
    for (bool removeParent : {false, true}) {
        SCOPED_TRACE(removeParent ? "parent removed" : "bullet removed");
        events.clear();
        RefPtr<Node> barrage(Node::create());
        scene->addChild(barrage.get());
        PhysicsBody* bullet = PhysicsBody::createCircle(5.f);
        setMasks(bullet, 4, 0, 2);
        RefPtr<Node> b(addBody(bullet, {100.f, 100.f}, "bullet", barrage.get()));
        Node* enemies[2];
        for (int i = 0; i < 2; ++i) {
            PhysicsBody* enemy = PhysicsBody::createCircle(20.f);
            setMasks(enemy, 2, 0, 4);
            enemies[i] = addBody(enemy, {240.f + 10.f * i, 400.f}, "enemy" + std::to_string(i));
        }
        step();
        RefPtr<PhysicsBody> keep(bullet);
        onBegin = [&](PhysicsContact& c) {
            Node* hit = nameOf(c.getShapeA()) == "bullet" ? c.getShapeA()->getBody()->getNode()
                                                          : c.getShapeB()->getBody()->getNode();
            (removeParent ? hit->getParent() : hit)->removeFromParent();
            return true;
        };
        b->setPosition(245.f, 400.f);
        step();
        onBegin = nullptr;
        EXPECT_EQ(begins("bullet", "enemy0") + begins("bullet", "enemy1"), 1);
        EXPECT_EQ(separates("bullet", "enemy0") + separates("bullet", "enemy1"), 1);
        EXPECT_EQ(bullet->getWorld(), nullptr);
        EXPECT_EQ(bullet->getNode(), b.get());  // still attached, only out of the world
        step(3);
        EXPECT_EQ(events.size(), 2u);
        for (Node* e : enemies) e->removeFromParent();
        barrage->removeFromParent();
        step();
    }
}

// A moving body taken off its node in a begin of a long frame (several steps in one): the world
// lets it go after the frame, and nothing it did in the later steps reaches the node or the
// body once it is gone.
TEST_F(PhysicsContactRulesTest, ABodyTakenOffItsNodeInsideALongFrameIsLetGo) {
    PhysicsBody* enemy = PhysicsBody::createCircle(20.f);
    setMasks(enemy, 2, 0, 4);
    addBody(enemy, {240.f, 400.f}, "enemy");
    PhysicsBody* bullet = PhysicsBody::createCircle(5.f);
    setMasks(bullet, 4, 0, 2);
    bullet->setVelocity({0.f, 600.f});
    Node* shot = addBody(bullet, {240.f, 350.f}, "bullet");
    step();  // the frame lets the new body out of the autorelease pool
    onBegin = [&](PhysicsContact&) {
        shot->setPhysicsBody(nullptr);  // the last hold on the body but the world's
        return true;
    };
    world()->step(3.f / 60.f);
    onBegin = nullptr;
    EXPECT_EQ(begins("enemy", "bullet"), 1);
    EXPECT_EQ(shot->getPhysicsBody(), nullptr);
    EXPECT_EQ(world()->getAllBodies().size(), 1u);
    const Vec2 at = shot->getPosition();
    step(2);
    EXPECT_EQ(shot->getPosition(), at);
}

TEST_F(PhysicsContactRulesTest, BodiesAddedInsideAContactJoinAfterTheStep) {
    PhysicsBody* enemy = PhysicsBody::createCircle(20.f);
    setMasks(enemy, 2, 0, 12);
    PhysicsBody* bullet = PhysicsBody::createCircle(5.f);
    setMasks(bullet, 4, 0, 2);
    addBody(enemy, {240.f, 400.f}, "enemy");
    Node* spark = nullptr;
    onBegin = [&](PhysicsContact&) {
        if (!spark) {
            PhysicsBody* area = PhysicsBody::createCircle(30.f);
            setMasks(area, 8, 0, 2);
            spark = addBody(area, {240.f, 400.f}, "area");
            EXPECT_EQ(area->getWorld(), world());
        }
        return true;
    };
    addBody(bullet, {240.f, 400.f}, "bullet");
    step();
    EXPECT_EQ(begins("enemy", "bullet"), 1);
    EXPECT_EQ(begins("enemy", "area"), 0);
    step();
    EXPECT_EQ(begins("enemy", "area"), 1);
}

TEST_F(PhysicsContactRulesTest, ShapeMasksDecidePerShapeAndBodyMasksReachLaterShapes) {
    PhysicsBody* laser = PhysicsBody::create();
    laser->setDynamic(false);
    PhysicsShape* left = laser->addShape(PhysicsShapeBox::create({20.f, 20.f}, kPhysicsShapeMaterialDefault, {-50.f, 0.f}));
    PhysicsShape* right = laser->addShape(PhysicsShapeBox::create({20.f, 20.f}, kPhysicsShapeMaterialDefault, {50.f, 0.f}));
    left->setCategoryBitmask(4096);
    left->setCollisionBitmask(0);
    left->setContactTestBitmask(2);  // only the left shape reports
    EXPECT_EQ(laser->getCategoryBitmask(), PhysicsShape::kDefaultCategoryBitmask);
    addBody(laser, {240.f, 400.f}, "laser");
    PhysicsBody* enemy = PhysicsBody::createCircle(5.f);
    setMasks(enemy, 2, 0, 4096);
    Node* e = addBody(enemy, {290.f, 400.f}, "enemy");
    step();
    EXPECT_EQ(begins("laser", "enemy"), 0);
    e->setPosition(190.f, 400.f);
    step();
    EXPECT_EQ(begins("laser", "enemy"), 1);
    EXPECT_EQ(right->getContactTestBitmask(), 0);

    PhysicsBody* masked = PhysicsBody::create();
    setMasks(masked, 8, 0, 2);
    PhysicsShape* later = masked->addShape(PhysicsShapeCircle::create(3.f));
    EXPECT_EQ(later->getCategoryBitmask(), 8);
    EXPECT_EQ(later->getContactTestBitmask(), 2);
    EXPECT_EQ(later->getCollisionBitmask(), 0);
    EXPECT_EQ(masked->getContactTestBitmask(), 2);
}

// A parked bullet: its node and every node under it leave the world at once (their contacts
// end), stay attached, and come back together; a node that is not running waits to enter.
TEST_F(PhysicsContactRulesTest, ASubtreesBodiesLeaveTheWorldAndComeBackTogether) {
    PhysicsBody* enemy = PhysicsBody::createCircle(30.f);
    setMasks(enemy, 2, 0, 4);
    enemy->setDynamic(false);
    addBody(enemy, {240.f, 500.f}, "enemy");
    auto bulletBody = [] {
        PhysicsBody* body = PhysicsBody::createBox({6.f, 12.f});
        body->setDynamic(false);
        setMasks(body, 4, 0, 2);
        return body;
    };
    Node* bullet = addBody(bulletBody(), {240.f, 500.f}, "bullet");
    addBody(bulletBody(), {0.f, 5.f}, "head", bullet);
    Node* plain = Node::create();  // a node without a body between two that have one
    bullet->addChild(plain);
    addBody(bulletBody(), {0.f, -5.f}, "tail", plain);
    step();
    ASSERT_EQ(begins("enemy", "bullet") + begins("enemy", "head") + begins("enemy", "tail"), 3);
    ASSERT_EQ(world()->getAllBodies().size(), 4u);

    bullet->removeFromPhysicsWorld();
    EXPECT_EQ(world()->getAllBodies().size(), 1u);
    EXPECT_EQ(separates("enemy", "bullet") + separates("enemy", "head") + separates("enemy", "tail"), 3);
    EXPECT_NE(bullet->getPhysicsBody(), nullptr) << "bodies stay attached";
    EXPECT_EQ(bullet->getPhysicsBody()->getWorld(), nullptr);
    step(3);
    EXPECT_EQ(begins("enemy", "bullet"), 1) << "out of the world, nothing is reported";

    bullet->addToPhysicsWorld();
    EXPECT_EQ(world()->getAllBodies().size(), 4u);
    step();
    EXPECT_EQ(begins("enemy", "bullet") + begins("enemy", "head") + begins("enemy", "tail"), 6);

    // Off the tree, taken out, and back only when it enters the scene again.
    RefPtr<Node> keep(bullet);
    bullet->removeFromPhysicsWorld();
    bullet->removeFromParentAndCleanup(false);
    bullet->addToPhysicsWorld();
    EXPECT_EQ(world()->getAllBodies().size(), 1u);
    scene->addChild(bullet);
    EXPECT_EQ(world()->getAllBodies().size(), 4u);
}

// A pooled bullet leaves the world and comes back many times, in either of the space's indexes
// (one that only follows its node, one a contact could push): each time it touched something,
// leaving ends that contact; each time it touched nothing, leaving ends nothing, and contacts of
// other bodies go on.
TEST_F(PhysicsContactRulesTest, APooledBulletEndsTheContactsOfEachVisitAndOnlyThose) {
    struct Row {
        const char* what;
        int bulletCollision;
        bool bulletDynamic;
    };
    const Row rows[] = {{"follows its node", 0, false}, {"can be pushed", 2, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        events.clear();
        PhysicsBody* enemy = PhysicsBody::createCircle(30.f);
        setMasks(enemy, 2, 4, 4 | 8);
        enemy->setDynamic(false);
        Node* e = addBody(enemy, {240.f, 500.f}, "enemy");
        PhysicsBody* wing = PhysicsBody::createCircle(10.f);
        setMasks(wing, 8, 0, 2);
        wing->setDynamic(false);
        Node* w = addBody(wing, {270.f, 500.f}, "wing");
        PhysicsBody* body = PhysicsBody::createBox({6.f, 12.f});
        setMasks(body, 4, row.bulletCollision, 2);
        body->setDynamic(row.bulletDynamic);
        body->setGravityEnable(false);
        Node* bullet = addBody(body, {240.f, 480.f}, "bullet");
        step();
        ASSERT_EQ(begins("enemy", "wing"), 1);

        // Three visits that touch the enemy and one that does not, alternating.
        const Vec2 places[] = {{240.f, 480.f}, {60.f, 100.f}, {235.f, 490.f}, {245.f, 485.f}};
        int touched = 0;
        for (size_t visit = 0; visit < 8; ++visit) {
            if (visit > 0) {
                bullet->setPosition(places[visit % 4]);
                bullet->addToPhysicsWorld();
                step();
            }
            const bool touches = visit % 4 != 1;
            touched += touches ? 1 : 0;
            EXPECT_EQ(begins("enemy", "bullet"), touched) << "visit " << visit;
            bullet->removeFromPhysicsWorld();
            EXPECT_EQ(separates("enemy", "bullet"), touched) << "visit " << visit;
            step(2);
        }
        EXPECT_EQ(begins("enemy", "wing"), 1);
        EXPECT_EQ(separates("enemy", "wing"), 0);
        bullet->removeFromParentAndCleanup(true);
        step(4);  // the space keeps nothing of the bullet's pieces
        e->removeFromParentAndCleanup(true);
        EXPECT_EQ(separates("enemy", "wing"), 1);
        w->removeFromParentAndCleanup(true);
    }
}

// A shape whose contacts the world finds itself is handed to the native space once it gets a
// collision mask (here of a category nobody has, so that nothing is pushed): the contacts it is in
// go on through the hand-over, with the shape in the native space and with one outside it, and end
// once when the shapes part.
TEST_F(PhysicsContactRulesTest, ContactsGoOnWhenAShapeIsHandedToTheNativeSpace) {
    constexpr int kNobody = 0x100;
    PhysicsBody* plane = PhysicsBody::createCircle(10.f);
    setMasks(plane, 1, 0, 2 | 4);
    PhysicsBody* enemy = PhysicsBody::createCircle(20.f);
    setMasks(enemy, 2, kNobody, 1);  // in the native space from the start
    PhysicsBody* bullet = PhysicsBody::createCircle(5.f);
    setMasks(bullet, 4, 0, 1);
    Node* p = addBody(plane, {240.f, 400.f}, "plane");
    addBody(enemy, {255.f, 400.f}, "enemy");
    addBody(bullet, {232.f, 400.f}, "bullet");
    step();
    ASSERT_EQ(begins("plane", "enemy"), 1);
    ASSERT_EQ(begins("plane", "bullet"), 1);
    plane->setCollisionBitmask(kNobody);
    step(3);
    EXPECT_EQ(begins("plane", "enemy"), 1);
    EXPECT_EQ(begins("plane", "bullet"), 1);
    EXPECT_EQ(separates("plane", "enemy"), 0);
    EXPECT_EQ(separates("plane", "bullet"), 0);
    p->setPosition(100.f, 100.f);
    step(2);
    EXPECT_EQ(separates("plane", "enemy"), 1);
    EXPECT_EQ(separates("plane", "bullet"), 1);
    EXPECT_EQ(begins("plane", "enemy"), 1);
}

// A separation found by the world itself is reported where the contact last was, moved along with
// the pair's first shape since.
TEST_F(PhysicsContactRulesTest, ASeparationIsReportedWhereTheContactMovedWithItsFirstShape) {
    PhysicsBody* enemy = PhysicsBody::createCircle(20.f);
    setMasks(enemy, 2, 0, 4);
    PhysicsBody* bullet = PhysicsBody::createCircle(5.f);
    setMasks(bullet, 4, 0, 2);
    Node* e = addBody(enemy, {240.f, 400.f}, "enemy");
    Node* b = addBody(bullet, {240.f, 378.f}, "bullet");
    step();
    ASSERT_EQ(begins("enemy", "bullet"), 1);
    const ContactEventCopy began{events.back().a, events.back().point};
    ASSERT_GE(events.back().pointCount, 1);
    const Vec2 away{-150.f, -200.f};
    (began.a == "enemy" ? e : b)->setPosition((began.a == "enemy" ? e : b)->getPosition() + away);
    step();
    ASSERT_EQ(separates("enemy", "bullet"), 1);
    const auto& parted = events.back();
    EXPECT_EQ(parted.a, began.a);
    ASSERT_GE(parted.pointCount, 1);
    EXPECT_NEAR(parted.point.x, began.point.x + away.x, 1e-3f);
    EXPECT_NEAR(parted.point.y, began.point.y + away.y, 1e-3f);
}

// A body whose shapes the world tested itself, left without a shape while it stays in the world,
// is stepped again: a velocity given it then moves it and its node.
TEST_F(PhysicsContactRulesTest, ABodyLeftWithoutShapesStillMovesByItsVelocity) {
    PhysicsBody* body = PhysicsBody::createCircle(10.f);
    setMasks(body, 4, 0, 2);
    body->setGravityEnable(false);
    Node* n = addBody(body, {100.f, 100.f}, "mover");
    step(2);
    body->removeAllShapes();
    body->setVelocity({600.f, 0.f});
    step(6);
    EXPECT_NEAR(n->getPositionX(), 160.f, 1e-3f);
    EXPECT_FLOAT_EQ(n->getPositionY(), 100.f);
}

// A box bullet flies up through a turned square enemy (a diamond), 4 points a step, through its
// middle or beside its right corner, where their boxes overlap long before and after the shapes
// do: the contact begins in the step the shapes first overlap, goes on while they do (told without
// measuring it anew), and ends in the step they part.
TEST_F(PhysicsContactRulesTest, ABulletThroughATurnedEnemyTouchesItExactlyWhileTheyOverlap) {
    const float halfDiagonal = 20.f * std::sqrt(2.f);
    struct Pass {
        float x;      // the bullet's, from the enemy's centre
        float reach;  // how far from the enemy's height the bullet's centre overlaps it
    };
    // Beside the corner the bullet's left side (x + 3 - 3) is 17 points out: the diamond is
    // 2 * (halfDiagonal - 17) tall there, and the bullet 12.
    const Pass passes[] = {{0.f, halfDiagonal + 6.f}, {20.f, halfDiagonal - 17.f + 6.f}};
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.x);
        events.clear();
        PhysicsBody* enemy = PhysicsBody::createBox({40.f, 40.f});
        setMasks(enemy, 2, 0, 4);
        Node* e = addBody(enemy, {240.f, 400.f}, "enemy");
        e->setRotation(45.f);
        PhysicsBody* bullet = PhysicsBody::createBox({6.f, 12.f});
        setMasks(bullet, 4, 0, 2);
        Node* b = addBody(bullet, {240.f + pass.x, 350.f}, "bullet");
        for (float y = 350.f; y <= 460.f; y += 4.f) {
            b->setPositionY(y);
            step();
            const bool began = y > 400.f - pass.reach;
            const bool ended = y >= 400.f + pass.reach;
            EXPECT_EQ(begins("enemy", "bullet"), began ? 1 : 0) << "bullet at " << y;
            EXPECT_EQ(separates("enemy", "bullet"), ended ? 1 : 0) << "bullet at " << y;
        }
        e->removeFromParent();
        b->removeFromParent();
        step();
    }
}
