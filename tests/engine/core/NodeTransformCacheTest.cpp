// Rotation skews, and the cached node-to-parent and node-to-world transforms following every
// change of a node, of its ancestors and of its parent.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/2d/Node.h"
#include "engine/physics/PhysicsBody.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class NodeTransformTest : public testkit::EngineTest {};

void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct SkewCase {
    const char* what;
    float skewX, skewY;
    Vec2 right;  // where the node's point (10, 0) lands in its parent
    Vec2 up;     // and (0, 10)
};

TEST_F(NodeTransformTest, RotationSkewsTurnTheAxesApart) {
    const SkewCase cases[] = {
        {"Y 180 mirrors left to right", 0.f, 180.f, {-10.f, 0.f}, {0.f, 10.f}},
        {"X 180 turns upside down", 180.f, 0.f, {10.f, 0.f}, {0.f, -10.f}},
        {"equal skews are the rotation", 90.f, 90.f, {0.f, -10.f}, {10.f, 0.f}},
        {"Y 90 alone turns only the x axis", 0.f, 90.f, {0.f, -10.f}, {0.f, 10.f}},
    };
    for (const SkewCase& c : cases) {
        Node* n = Node::create();
        n->setRotationSkewX(c.skewX);
        n->setRotationSkewY(c.skewY);
        const AffineTransform t = n->getNodeToParentTransform();
        expectNear(t.apply({10.f, 0.f}), c.right, c.what);
        expectNear(t.apply({0.f, 10.f}), c.up, c.what);
        EXPECT_EQ(n->getRotationSkewX(), c.skewX);
        EXPECT_EQ(n->getRotationSkewY(), c.skewY);
    }

    // A shear of 180 leaves the node as it is; setRotation sets both skews.
    Node* sheared = Node::create();
    sheared->setSkewY(180.f);
    expectNear(sheared->getNodeToParentTransform().apply({10.f, 0.f}), {10.f, 0.f}, "shear 180");
    sheared->setRotationSkewY(180.f);
    sheared->setRotation(30.f);
    EXPECT_EQ(sheared->getRotationSkewY(), 30.f);
}

TEST_F(NodeTransformTest, CachedTransformsFollowTheNodeItsAncestorsAndItsParent) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    leaf->setPosition(10.f, 0.f);
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO), {10.f, 0.f}, "at first");
    const uint64_t first = leaf->getWorldTransformStamp();
    EXPECT_EQ(leaf->getWorldTransformStamp(), first) << "nothing changed";

    // A move elsewhere in the tree leaves the stamp as it was.
    Node* sibling = Node::create();
    mid->addChild(sibling);
    sibling->setPosition(5.f, 5.f);
    expectNear(sibling->convertToWorldSpace(Vec2::ZERO), {5.f, 5.f}, "sibling");
    EXPECT_EQ(leaf->getWorldTransformStamp(), first) << "a sibling moved";

    root->setPosition(100.f, 0.f);  // an ancestor two levels up
    expectNear(mid->convertToWorldSpace(Vec2::ZERO), {100.f, 0.f}, "the parent read first");
    EXPECT_NE(leaf->getWorldTransformStamp(), first);
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO), {110.f, 0.f}, "root moved");

    mid->setRotation(90.f);
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO), {100.f, -10.f}, "parent turned");
    EXPECT_EQ(leaf->getNodeToParentTransform().tx, 10.f);

    leaf->setScale(3.f);
    leaf->setContentSize({2.f, 2.f});
    leaf->setAnchorPoint({0.5f, 0.5f});
    expectNear(leaf->convertToWorldSpace({1.f, 1.f}), {100.f, -10.f}, "own anchor");

    // Taken to another parent, then out of the tree.
    Node* other = Node::create();
    other->setPosition(0.f, 500.f);
    leaf->retain();
    leaf->removeFromParentAndCleanup(false);
    expectNear(leaf->convertToWorldSpace({1.f, 1.f}), {10.f, 0.f}, "no parent");
    other->addChild(leaf);
    leaf->release();
    expectNear(leaf->convertToWorldSpace({1.f, 1.f}), {10.f, 500.f}, "new parent");
}

// A node that only moves keeps the turn and scale it made; every other change makes them anew.
// After each change (and a move), the node's transform is that of a fresh node in the same state.
TEST_F(NodeTransformTest, MovedNodesKeepTheirTurnAndScaleUntilTheyChange) {
    struct Change {
        const char* what;
        std::function<void(Node*)> apply;
    };
    const Change changes[] = {
        {"scale", [](Node* n) { n->setScale(1.5f); }},
        {"scale x", [](Node* n) { n->setScaleX(-0.5f); }},
        {"scale y", [](Node* n) { n->setScaleY(2.f); }},
        {"rotation", [](Node* n) { n->setRotation(33.f); }},
        {"rotation skew x", [](Node* n) { n->setRotationSkewX(12.f); }},
        {"rotation skew y", [](Node* n) { n->setRotationSkewY(-80.f); }},
        {"3d rotation", [](Node* n) { n->setRotation3D({20.f, 40.f, 60.f}); }},
        {"skew x", [](Node* n) { n->setSkewX(15.f); }},
        {"skew y", [](Node* n) { n->setSkewY(-25.f); }},
        {"anchor", [](Node* n) { n->setAnchorPoint({0.2f, 0.9f}); }},
        {"content size", [](Node* n) { n->setContentSize({30.f, 7.f}); }},
        {"anchor ignored", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
    };
    auto start = [](Node* n) {
        n->setContentSize({10.f, 20.f});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setRotation(70.f);
        n->setScale(0.8f, 1.2f);
    };
    for (const Change& change : changes) {
        Node* moved = Node::create();
        start(moved);
        moved->getNodeToParentTransform();
        moved->setPosition(5.f, 6.f);
        moved->getNodeToParentTransform();
        change.apply(moved);
        moved->setPosition(7.f, -3.f);
        const AffineTransform t = moved->getNodeToParentTransform();

        Node* fresh = Node::create();
        start(fresh);
        change.apply(fresh);
        fresh->setPosition(7.f, -3.f);
        const AffineTransform u = fresh->getNodeToParentTransform();
        EXPECT_FLOAT_EQ(t.a, u.a) << change.what;
        EXPECT_FLOAT_EQ(t.b, u.b) << change.what;
        EXPECT_FLOAT_EQ(t.c, u.c) << change.what;
        EXPECT_FLOAT_EQ(t.d, u.d) << change.what;
        EXPECT_FLOAT_EQ(t.tx, u.tx) << change.what;
        EXPECT_FLOAT_EQ(t.ty, u.ty) << change.what;
    }
}

// The world transform of a node that only moved is worked out from the translation alone; after
// any change of the node or its parent (also one whose local transform was read before the
// world's), it is the whole product again: to the bit that of a fresh tree in the same state.
TEST_F(NodeTransformTest, MovedNodesWorldTransformIsTheWholeProductAfterEveryChange) {
    struct Change {
        const char* what;
        std::function<void(Node* parent, Node* node)> apply;
    };
    const Change changes[] = {
        {"only moved", [](Node*, Node*) {}},
        {"turned", [](Node*, Node* n) { n->setRotation(-21.f); }},
        {"scaled", [](Node*, Node* n) { n->setScale(1.7f, 0.4f); }},
        {"skewed", [](Node*, Node* n) { n->setSkewX(9.f); }},
        {"anchor", [](Node*, Node* n) { n->setAnchorPoint({0.1f, 0.8f}); }},
        {"content size", [](Node*, Node* n) { n->setContentSize({3.f, 41.f}); }},
        {"anchor ignored", [](Node*, Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
        {"parent moved", [](Node* p, Node*) { p->setPosition(-13.f, 77.f); }},
        {"parent turned", [](Node* p, Node*) { p->setRotation(101.f); }},
    };
    auto build = [](Node*& parent, Node*& node) {
        Node* root = Node::create();
        root->setScale(0.9f);
        root->setPosition(3.f, 4.f);
        parent = Node::create();
        parent->setRotation(37.f);
        parent->setScale(1.1f, 0.7f);
        parent->setPosition(120.f, 300.f);
        root->addChild(parent);
        node = Node::create();
        node->setContentSize({12.f, 6.f});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setRotation(15.f);
        parent->addChild(node);
    };
    for (const Change& change : changes) {
        for (const bool localFirst : {false, true}) {
            Node* parent = nullptr;
            Node* moved = nullptr;
            build(parent, moved);
            moved->setPosition(5.f, 6.f);
            moved->getNodeToWorldTransform();
            moved->setPosition(-8.f, 2.5f);
            moved->getNodeToWorldTransform();
            change.apply(parent, moved);
            moved->setPosition(7.f, -3.f);
            if (localFirst) moved->getNodeToParentTransform();
            const AffineTransform t = moved->getNodeToWorldTransform();

            Node* freshParent = nullptr;
            Node* fresh = nullptr;
            build(freshParent, fresh);
            change.apply(freshParent, fresh);
            fresh->setPosition(7.f, -3.f);
            const AffineTransform u = fresh->getNodeToWorldTransform();
            EXPECT_EQ(std::memcmp(&t, &u, sizeof t), 0) << change.what << (localFirst ? ", local read first" : "");
        }
    }
}

// Above a node that leads to bodies, every change is marked on the way down, so its world
// transform is worked out from its parent's cache without checking the ancestors further up.
// Changes made while no body lay below were not marked: a node taking its first body below (its
// own, or a subtree's) is checked against every ancestor again.
TEST_F(NodeTransformTest, NodesLeadingToBodiesFollowChangesAboveMadeBeforeTheyHeldAny) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    leaf->setPosition(10.f, 0.f);
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO), {10.f, 0.f}, "at first");

    root->setPosition(100.f, 0.f);
    leaf->setPhysicsBody(PhysicsBody::createCircle(1.f));
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO), {110.f, 0.f}, "root moved before the leaf held a body");
    root->setPosition(200.f, 0.f);
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO), {210.f, 0.f}, "root moved over the body");
    mid->setPosition(5.f, 0.f);
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO), {215.f, 0.f}, "the parent moved");
    root->setRotation(90.f);
    mid->setPosition(6.f, 0.f);
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO), {200.f, -16.f}, "root turned, then the parent moved");

    // A subtree holding a body, put under a branch whose top moved while it led to none.
    Node* top = Node::create();
    Node* branch = Node::create();
    top->addChild(branch);
    expectNear(branch->convertToWorldSpace(Vec2::ZERO), {0.f, 0.f}, "the branch at first");
    top->setPosition(0.f, 50.f);
    Node* holder = Node::create();
    holder->setPhysicsBody(PhysicsBody::createCircle(1.f));
    Node* held = Node::create();
    held->setPosition(1.f, 2.f);
    holder->addChild(held);
    branch->addChild(holder);
    expectNear(held->convertToWorldSpace(Vec2::ZERO), {1.f, 52.f}, "the top moved before the branch led to a body");
}

}  // namespace
