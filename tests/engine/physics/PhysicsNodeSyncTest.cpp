#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class PhysicsNodeSyncTest : public PhysicsTest {
protected:
    // Where a ray along the given line first meets a shape; false when it meets none.
    bool firstHit(const Vec2& from, const Vec2& to, Vec2& at) {
        bool hit = false;
        world()->rayCast(
            [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
                at = info.contact;
                hit = true;
                return false;
            },
            from, to);
        return hit;
    }
    void expectHitAt(const Vec2& from, const Vec2& to, const Vec2& expected) {
        Vec2 at;
        ASSERT_TRUE(firstHit(from, to, at));
        EXPECT_NEAR(at.x, expected.x, 0.05f);
        EXPECT_NEAR(at.y, expected.y, 0.05f);
    }
};

}  // namespace

// A 10 x 10 box on a child at (10, 0) of a parent at (200, 300), turned 90 degrees clockwise
// and scaled by 2: the box is 20 x 20 around (200, 280). Every later change of the parent is
// followed, also a scale that differs by axis.
TEST_F(PhysicsNodeSyncTest, BodyFollowsItsNodeThroughScaledTurnedAndMovedAncestors) {
    Node* parent = Node::create();
    parent->setPosition(200.f, 300.f);
    parent->setRotation(90.f);
    parent->setScale(2.f);
    scene->addChild(parent);
    PhysicsBody* box = PhysicsBody::createBox({10.f, 10.f});
    box->setDynamic(false);
    addBody(box, {10.f, 0.f}, "box", parent);

    expectHitAt({0.f, 280.f}, {480.f, 280.f}, {190.f, 280.f});
    Vec2 at;
    EXPECT_FALSE(firstHit({0.f, 291.f}, {480.f, 291.f}, at));
    step();
    EXPECT_NEAR(box->getPosition().x, 200.f, 1e-3f);
    EXPECT_NEAR(box->getPosition().y, 280.f, 1e-3f);

    parent->setScale(3.f);  // 30 x 30 around (200, 270)
    expectHitAt({0.f, 270.f}, {480.f, 270.f}, {185.f, 270.f});
    parent->setRotation(0.f);  // around (230, 300)
    parent->setPosition(200.f, 310.f);
    expectHitAt({0.f, 310.f}, {480.f, 310.f}, {215.f, 310.f});
    parent->setScale(1.f, 3.f);  // 10 wide, 30 high, around (210, 310)
    expectHitAt({210.f, 0.f}, {210.f, 854.f}, {210.f, 295.f});
    expectHitAt({0.f, 322.f}, {480.f, 322.f}, {205.f, 322.f});
    step();
    EXPECT_NEAR(box->getPosition().x, 210.f, 1e-3f);
    EXPECT_NEAR(box->getPosition().y, 310.f, 1e-3f);

    parent->setScale(-1.f, 1.f);  // mirrored: around (190, 310)
    expectHitAt({0.f, 310.f}, {480.f, 310.f}, {185.f, 310.f});
    parent->setScale(0.f);  // shrunk to a point: meets nothing, breaks nothing
    step();
    EXPECT_FALSE(firstHit({0.f, 311.f}, {480.f, 311.f}, at));
    parent->setScale(1.f);
    expectHitAt({0.f, 311.f}, {480.f, 311.f}, {205.f, 311.f});
}

// The body's origin is the node's anchor point, moved by the body's offset in the node's axes;
// a dynamic body with an offset moves its node by what it moved itself.
TEST_F(PhysicsNodeSyncTest, BodySitsAtTheAnchorPointPlusItsOffset) {
    PhysicsBody* box = PhysicsBody::createBox({40.f, 20.f});
    box->setDynamic(false);
    Node* node = Node::create();
    node->setContentSize({40.f, 20.f});
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(100.f, 100.f);
    node->setPhysicsBody(box);
    scene->addChild(node);
    expectHitAt({0.f, 100.f}, {480.f, 100.f}, {80.f, 100.f});
    node->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);  // the position now places the corner
    expectHitAt({0.f, 100.f}, {480.f, 100.f}, {80.f, 100.f});
    expectHitAt({100.f, 0.f}, {100.f, 854.f}, {100.f, 90.f});
    box->setPositionOffset({0.f, 11.f});
    node->setRotation(90.f);  // the node's +y is the world's +x
    expectHitAt({200.f, 100.f}, {0.f, 100.f}, {121.f, 100.f});

    PhysicsBody* bullet = PhysicsBody::createBox({4.f, 4.f});
    bullet->setPositionOffset({0.f, 11.f});
    bullet->setVelocity({0.f, 60.f});
    Node* shot = addBody(bullet, {300.f, 100.f}, "shot");
    shot->setScale(2.f);
    step(60);
    EXPECT_NEAR(shot->getPositionX(), 300.f, 1e-3f);
    EXPECT_NEAR(shot->getPositionY(), 160.f, 0.5f);
    EXPECT_NEAR(bullet->getPosition().y, 182.f, 0.5f);
}

// A dynamic body with a velocity moves its node, also a node inside a turned parent, and keeps
// its velocity when something else moves the node.
TEST_F(PhysicsNodeSyncTest, DynamicBodyMovesItsNode) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 100.f);
    parent->setRotation(90.f);
    scene->addChild(parent);
    PhysicsBody* ball = PhysicsBody::createCircle(5.f);
    ball->setVelocity({60.f, 0.f});
    Node* node = addBody(ball, {0.f, 0.f}, "ball", parent);
    step(60);
    Vec2 world = node->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(world.x, 160.f, 0.5f);
    EXPECT_NEAR(world.y, 100.f, 0.5f);
    EXPECT_NEAR(node->getPositionX(), 0.f, 0.5f);  // world +x is the parent's +y
    EXPECT_NEAR(node->getPositionY(), 60.f, 0.5f);

    node->setPosition(0.f, 0.f);  // back to the start by hand
    step(30);
    world = node->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(world.x, 130.f, 0.5f);
    EXPECT_NEAR(ball->getVelocity().x, 60.f, 1e-3f);

    ball->setAngularVelocity(kPi);  // half a turn per second, counter-clockwise
    step(30);
    EXPECT_NEAR(node->getRotation(), -90.f, 0.5f);  // the parent's 90 plus a quarter back

    ball->setDynamic(false);
    Vec2 before = node->getPosition();
    step(30);
    EXPECT_EQ(node->getPosition(), before);
    EXPECT_NEAR(ball->getVelocity().x, 60.f, 1e-3f);  // kept, not used
}

// A dynamic body that joins with shapes and loses them all before the next step is stepped
// by its velocity all the same, as one that joined without any.
TEST_F(PhysicsNodeSyncTest, DynamicBodyLeftWithoutShapesBeforeItsFirstStepStillMoves) {
    struct Case {
        const char* name;
        int shapes;
        std::function<void(PhysicsBody*)> takeAway;
    };
    const Case cases[] = {
        {"none given", 0, [](PhysicsBody*) {}},
        {"its one shape removed", 1, [](PhysicsBody* b) { b->removeShape(b->getFirstShape()); }},
        {"both shapes removed one by one", 2,
         [](PhysicsBody* b) {
             b->removeShape(b->getFirstShape());
             b->removeShape(b->getFirstShape());
         }},
        {"all shapes removed at once", 2, [](PhysicsBody* b) { b->removeAllShapes(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsBody* body = PhysicsBody::create();
        for (int i = 0; i < c.shapes; ++i) body->addShape(PhysicsShapeCircle::create(5.f));
        body->setVelocity({60.f, 0.f});
        Node* node = addBody(body, {100.f, 100.f}, c.name);
        c.takeAway(body);
        ASSERT_TRUE(body->getShapes().empty());
        step(60);
        EXPECT_NEAR(node->getPositionX(), 160.f, 0.5f);
        node->removeFromParent();
    }
}

// A body that leaves its world and comes back while the world is busy (here within a ray cast's
// callback), its node moved meanwhile, is where the node is after the next step.
TEST_F(PhysicsNodeSyncTest, BodyBackBeforeItsWorldLetItGoFollowsItsNodeMovedMeanwhile) {
    PhysicsBody* body = PhysicsBody::createBox({10.f, 10.f});
    Node* node = addBody(body, {100.f, 100.f}, "box");
    step();
    RefPtr<Node> keep(node);
    bool moved = false;
    world()->rayCast(
        [&](PhysicsWorld&, const PhysicsRayCastInfo&, void*) {
            if (!moved) {
                moved = true;
                node->removeFromParent();
                node->setPosition(300.f, 100.f);
                scene->addChild(node);
            }
            return false;
        },
        {100.f, 0.f}, {100.f, 200.f});
    ASSERT_TRUE(moved);
    EXPECT_EQ(body->getWorld(), world());
    step();
    EXPECT_NEAR(body->getPosition().x, 300.f, 1e-3f);
    expectHitAt({300.f, 0.f}, {300.f, 200.f}, {300.f, 95.f});
}

TEST_F(PhysicsNodeSyncTest, GravityPullsOnlyDynamicBodiesThatTakeIt) {
    world()->setGravity({0.f, -100.f});
    PhysicsBody* falling = PhysicsBody::createCircle(5.f);
    PhysicsBody* floating = PhysicsBody::createCircle(5.f);
    floating->setGravityEnable(false);
    PhysicsBody* fixed = PhysicsBody::createCircle(5.f);
    fixed->setDynamic(false);
    Node* a = addBody(falling, {100.f, 800.f}, "falling");
    Node* b = addBody(floating, {200.f, 800.f}, "floating");
    Node* c = addBody(fixed, {300.f, 800.f}, "fixed");
    step(60);
    EXPECT_NEAR(a->getPositionY(), 800.f - 50.f, 2.f);  // about g t^2 / 2
    EXPECT_NEAR(falling->getVelocity().y, -100.f, 0.5f);
    EXPECT_FLOAT_EQ(b->getPositionY(), 800.f);
    EXPECT_FLOAT_EQ(c->getPositionY(), 800.f);
}

// The battle's screen edge: an edge box of category 16 that collides with pickups (32); a
// pickup with full restitution and no friction keeps bouncing inside it at its speed.
TEST_F(PhysicsNodeSyncTest, BallBouncesInsideTheEdgeBox) {
    const Size visible = Director::getInstance()->getVisibleSize();
    PhysicsBody* edge = PhysicsBody::createEdgeBox(visible, kPhysicsBodyMaterialDefault, 2.f);
    EXPECT_FALSE(edge->isDynamic());
    edge->getFirstShape()->setRestitution(1.f);
    edge->getFirstShape()->setFriction(0.f);
    setMasks(edge, 16, 544, 544);
    addBody(edge, {visible.width / 2, visible.height / 2}, "edge");

    PhysicsBody* ball = PhysicsBody::createCircle(15.f);
    setMasks(ball, 32, 16, 80);
    ball->getFirstShape()->setRestitution(1.f);
    ball->getFirstShape()->setFriction(0.f);
    ball->setVelocity({150.f, -200.f});
    Node* node = addBody(ball, {240.f, 427.f}, "ball");

    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int frame = 0; frame < 600; ++frame) {
        step();
        const Vec2& p = node->getPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_GE(minX, 0.f);
    EXPECT_LE(maxX, visible.width);
    EXPECT_GE(minY, 0.f);
    EXPECT_LE(maxY, visible.height);
    EXPECT_LT(minY, 40.f);  // it did reach the bottom and the sides
    EXPECT_LT(minX, 40.f);
    EXPECT_GT(maxX, visible.width - 40.f);
    EXPECT_NEAR(ball->getVelocity().length(), 250.f, 2.5f);
    EXPECT_GE(begins("ball", "edge"), 4);
    EXPECT_EQ(edge->getNode()->getPosition(), Vec2(visible.width / 2, visible.height / 2));
}

TEST_F(PhysicsNodeSyncTest, BodyJoinsAndLeavesWithItsNodeAndReplacesThePreviousOne) {
    Node* holder = Node::create();
    PhysicsBody* first = PhysicsBody::createCircle(5.f);
    holder->setPhysicsBody(first);
    EXPECT_EQ(first->getWorld(), nullptr);  // not in a scene yet
    scene->addChild(holder);
    EXPECT_EQ(first->getWorld(), world());

    PhysicsBody* second = PhysicsBody::createCircle(5.f);
    RefPtr<PhysicsBody> keepFirst(first);
    holder->setPhysicsBody(second);
    EXPECT_EQ(first->getWorld(), nullptr);
    EXPECT_EQ(first->getNode(), nullptr);
    EXPECT_EQ(second->getNode(), holder);
    EXPECT_EQ(second->getWorld(), world());

    Node* other = Node::create();
    scene->addChild(other);
    other->setPhysicsBody(second);  // a body has one node
    EXPECT_EQ(holder->getPhysicsBody(), nullptr);
    EXPECT_EQ(second->getNode(), other);

    RefPtr<Node> keepOther(other);
    other->removeFromParent();
    EXPECT_EQ(second->getWorld(), nullptr);
    scene->addChild(other);
    EXPECT_EQ(second->getWorld(), world());
    second->removeFromWorld();
    EXPECT_EQ(second->getWorld(), nullptr);
    EXPECT_EQ(second->getNode(), other);
    EXPECT_EQ(world()->getAllBodies().size(), 0u);
    step();
}

// Every kind of change above a body reaches it, between steps (a ray cast) and at a step: moves,
// turns, scales (down to nothing and back), skews and anchors of the node or of any ancestor,
// a subtree taken to another parent, bodies given and taken away, offsets. Each body sits where
// its node's world transform puts it, to the bit.
TEST_F(PhysicsNodeSyncTest, BodiesFollowEveryChangeOfTheTreeAboveThem) {
    std::mt19937 random{20261227u};
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto newBody = [] {
        PhysicsBody* body = PhysicsBody::createCircle(3.f);
        body->setDynamic(false);
        return body;
    };

    constexpr size_t kNodes = 12;
    std::vector<RefPtr<Node>> nodes;
    for (size_t i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(uniform(-100.f, 100.f) + (i == 0 ? 240.f : 0.f), uniform(-100.f, 100.f));
        node->setRotation(uniform(-180.f, 180.f));
        node->setContentSize({uniform(0.f, 20.f), uniform(0.f, 20.f)});
        node->setAnchorPoint({0.5f, 0.5f});
        if (i % 2 == 0) node->setPhysicsBody(newBody());
        (i == 0 ? static_cast<Node*>(scene) : nodes[pick(i)].get())->addChild(node);
        nodes.emplace_back(node);
    }
    auto inSubtree = [](const Node* node, const Node* root) {
        for (; node; node = node->getParent())
            if (node == root) return true;
        return false;
    };

    for (int round = 0; round < 400; ++round) {
        Node* node = nodes[pick(kNodes)].get();
        switch (pick(8)) {
            case 0: node->setPosition(node->getPosition() + Vec2{uniform(-20.f, 20.f), uniform(-20.f, 20.f)}); break;
            case 1: node->setRotation(uniform(-180.f, 180.f)); break;
            case 2: node->setScale(pick(6) == 0 ? 0.f : uniform(0.6f, 1.5f), uniform(0.6f, 1.5f)); break;
            case 3: node->setPositionX(uniform(-50.f, 50.f)); node->setSkewX(uniform(-20.f, 20.f)); break;
            case 4: node->setAnchorPoint({uniform(0.f, 1.f), uniform(0.f, 1.f)}); break;
            case 5: {  // to another parent (not inside itself), or to the scene
                Node* parent = nodes[pick(kNodes)].get();
                if (inSubtree(parent, node)) parent = scene;
                RefPtr<Node> keep(node);
                node->removeFromParentAndCleanup(false);
                parent->addChild(node);
                break;
            }
            case 6: node->setPhysicsBody(node->getPhysicsBody() ? nullptr : newBody()); break;
            default:
                if (PhysicsBody* body = node->getPhysicsBody()) body->setPositionOffset({uniform(-5.f, 5.f), 0.f});
                break;
        }
        if (round % 2 == 0) {
            step();
        } else {
            Vec2 at;
            firstHit({0.f, 0.f}, {480.f, 854.f}, at);
        }
        for (const RefPtr<Node>& n : nodes) {
            const PhysicsBody* body = n->getPhysicsBody();
            if (!body || !n->isRunning()) continue;
            const Vec2 expected = n->convertToWorldSpace(n->getAnchorPointInPoints() + body->getPositionOffset());
            ASSERT_FLOAT_EQ(body->getPosition().x, expected.x) << "round " << round;
            ASSERT_FLOAT_EQ(body->getPosition().y, expected.y) << "round " << round;
        }
    }
    for (const RefPtr<Node>& n : nodes) n->removeFromParent();
    step();
    EXPECT_TRUE(world()->getAllBodies().empty());
}

// More bodies move in one frame than the world's list of moved bodies first has room for (it
// grows while they join), and some of them leave the world after their move, leaving holes in
// it: after the step every body in the world sits at its node, and each that left stays where
// it was until it is back and synced.
TEST_F(PhysicsNodeSyncTest, EveryBodyOfAFrameFullOfMovesFollowsItsNode) {
    constexpr int kBodies = 70;
    constexpr int kLeaving = 7;  // every 7th body leaves the world after its move
    std::vector<Node*> nodes;
    for (int i = 0; i < kBodies; ++i) {
        PhysicsBody* body = PhysicsBody::createCircle(2.f);
        body->setDynamic(false);
        nodes.push_back(addBody(body, {6.f * static_cast<float>(i), 100.f}, "body"));
    }
    step();
    auto atNode = [](const Node* node) { return node->convertToWorldSpace(node->getAnchorPointInPoints()); };
    for (int round = 1; round <= 3; ++round) {
        const float y = 100.f + 10.f * static_cast<float>(round);
        std::vector<Vec2> before;
        for (const Node* node : nodes) before.push_back(node->getPhysicsBody()->getPosition());
        for (int i = 0; i < kBodies; ++i) {
            Node* node = nodes[static_cast<size_t>(i)];
            node->setPosition({6.f * static_cast<float>(i) + static_cast<float>(round), y});
            if (i % kLeaving == 0) {
                if (round == 2) node->removeFromPhysicsWorld();
                if (round == 3) node->addToPhysicsWorld();
            }
        }
        step();
        for (int i = 0; i < kBodies; ++i) {
            const Node* node = nodes[static_cast<size_t>(i)];
            const PhysicsBody* body = node->getPhysicsBody();
            const bool away = round == 2 && i % kLeaving == 0;
            EXPECT_EQ(body->getPosition(), away ? before[static_cast<size_t>(i)] : atNode(node))
                << "round " << round << ", body " << i;
        }
    }
}

// A move reaches the body whatever the body went through since its last sync: moved twice
// between steps, given to another node, taken out of the world and put back, handed back to its
// node by a step (a dynamic body), or left on a node outside the scene.
TEST_F(PhysicsNodeSyncTest, EveryMoveReachesTheBodyAfterItChangedNodeOrWorld) {
    auto expectAtNode = [](const PhysicsBody* body, const char* when) {
        const Node* node = body->getNode();
        ASSERT_NE(node, nullptr) << when;
        const Vec2 expected = node->convertToWorldSpace(node->getAnchorPointInPoints());
        EXPECT_EQ(body->getPosition(), expected) << when;
    };
    PhysicsBody* body = PhysicsBody::createCircle(4.f);
    body->setDynamic(false);
    Node* first = addBody(body, {100.f, 100.f}, "first");
    step();
    first->setPosition({110.f, 100.f});
    first->setPosition({120.f, 105.f});
    step();
    expectAtNode(body, "moved twice between steps");

    Node* second = addBody(nullptr, {300.f, 300.f}, "second");
    second->setPhysicsBody(body);
    step();
    expectAtNode(body, "given to another node");
    second->setPosition({310.f, 290.f});
    step();
    expectAtNode(body, "its new node moved");
    first->setPosition({50.f, 50.f});  // no longer its node
    step();
    expectAtNode(body, "its old node moved");

    second->removeFromPhysicsWorld();
    second->setPosition({320.f, 280.f});
    step();
    EXPECT_EQ(body->getWorld(), nullptr);
    second->addToPhysicsWorld();
    step();
    expectAtNode(body, "back in the world");
    second->setPosition({330.f, 270.f});
    step();
    expectAtNode(body, "moved once back");

    RefPtr<Node> keep(second);
    second->removeFromParent();
    second->setPosition({340.f, 260.f});
    scene->addChild(second);
    step();
    expectAtNode(body, "its node back in the scene");

    PhysicsBody* ball = PhysicsBody::createCircle(4.f);
    Node* rolling = addBody(ball, {200.f, 500.f}, "rolling");
    ball->setVelocity({60.f, 0.f});
    step(3);
    EXPECT_GT(rolling->getPosition().x, 200.f) << "the steps move the node";
    ball->setVelocity(Vec2::ZERO);
    rolling->setPosition({150.f, 400.f});
    step();
    expectAtNode(ball, "a node the steps moved, moved by hand");
}
