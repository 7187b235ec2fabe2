/*
 * Builds small node trees and reads back what they promise: child order and lookups, the children
 * stamp, refused adds, transforms, cascading colour and opacity, and the enter and exit hooks.
 * Most checks need no running scene, since the tree answers at once after each change; only the
 * hook test starts one, because nodes enter when they join a running scene. No test steps a frame
 * itself, and several go on reading nodes they have just removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class NodeTest : public testkit::EngineTest {
protected:
    std::vector<std::string> log;  // outlives the nodes, which the teardown ends
};

// Logs after the base hook, which has passed the event on to the children by then, so a child's
// entry comes before its parent's. Without a log it stays silent.
struct HookNode : Node {
    static HookNode* create() { return makeAutoreleased<HookNode>(); }
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        Node::onEnter();
        if (log) log->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        if (log) log->push_back(getName() + ":finish");
    }
    void onExit() override {
        Node::onExit();
        if (log) log->push_back(getName() + ":exit");
    }
};

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndLookUpByTagNameAndPath) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // The third argument is a name when it is a string and a tag when it is a number. With z 1, 0
    // and 1 the order becomes b, a, c.
    root->addChild(a, 1, "a");
    root->addChild(b, 0, 7);
    root->addChild(c, 1, "c");
    ASSERT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(root->getChildAt(0), b);
    EXPECT_EQ(root->getChildAt(1), a);
    EXPECT_EQ(root->getChildAt(2), c);
    EXPECT_EQ(root->getChildByTag(7), b);
    EXPECT_EQ(root->getChildByName("c"), c);
    EXPECT_EQ(root->getChildByTag(99), nullptr);

    Node* button = Node::create();
    a->addChild(button, 0, "Button_1");
    // A slash walks down one child per part, while findDescendantByName takes a bare name and
    // searches below the children too.
    EXPECT_EQ(root->getChildByName("a/Button_1"), button);
    EXPECT_EQ(root->getChildByName("a/Missing"), nullptr);
    EXPECT_EQ(root->findDescendantByName("Button_1"), button);

    // Equal z keeps arrival order; a node whose z changes arrives anew.
    a->setLocalZOrder(0);
    EXPECT_EQ(root->getChildAt(0), b);
    EXPECT_EQ(root->getChildAt(1), a);

    // Removal clears the parent link at once. The test holds no reference of its own to a, and may
    // still read it only because no frame has ended since it was created.
    root->removeChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    root->removeChild(a);  // no longer a child: nothing happens
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTest, TheChildrenStampChangesWithEveryAddRemovalAndReorderOnly) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> other = Node::create();
    EXPECT_NE(parent->getChildrenStamp(), other->getChildrenStamp()) << "no two nodes share a stamp";
    std::vector<uint64_t> seen{parent->getChildrenStamp(), other->getChildrenStamp()};
    // Compares with every stamp seen so far, not just the last, so going back to an old value
    // fails as well. It also records the stamp, so each call needs a fresh change before it.
    auto changed = [&] {
        const uint64_t now = parent->getChildrenStamp();
        const bool isNew = std::find(seen.begin(), seen.end(), now) == seen.end();
        seen.push_back(now);
        return isNew;
    };
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 1);
    EXPECT_TRUE(changed());
    parent->addChild(b, 0);
    EXPECT_TRUE(changed());
    const uint64_t held = parent->getChildrenStamp();
    parent->getChildren();  // sorting shows the same order it stood for
    a->setPosition(5.f, 5.f);
    a->setVisible(false);
    a->setTag(7);
    // A grandchild changes the stamp of a, its own parent, but not that of the node above.
    a->addChild(Node::create());
    EXPECT_EQ(parent->getChildrenStamp(), held);
    a->setLocalZOrder(-1);
    EXPECT_TRUE(changed());
    parent->removeChild(b);
    EXPECT_TRUE(changed());
    // Only a is left by now, so this still removes something and must give a new stamp.
    parent->removeAllChildren();
    EXPECT_TRUE(changed());
}

TEST_F(NodeTest, ANodeWithAParentOrAnAncestorIsNotAddedAgain) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    // The count is shared and may not start at zero, so the test looks at the difference: one
    // failure for each of the three refused adds.
    const int before = engine::assertFailureCount();
    // The node a has no parent, so a check for an existing parent would let it through; only the
    // walk up from c finds it.
    c->addChild(a);  // would close a loop
    b->addChild(b);
    Node::create()->addChild(c);  // c already has a parent
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(c->getParent(), b);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(engine::assertFailureCount(), before + 3);
}

TEST_F(NodeTest, TransformsConvertBetweenSpaces) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 200.f);
    parent->setScale(2.f);
    parent->setRotation(90.f);  // clockwise
    Node* child = Node::create();
    child->setPosition(10.f, 0.f);
    parent->addChild(child);

    Vec2 world = child->convertToWorldSpace(Vec2::ZERO);
    // (10, 0) scaled by 2 is (20, 0); turned 90 degrees clockwise it points down.
    EXPECT_NEAR(world.x, 100.f, 1e-3);
    EXPECT_NEAR(world.y, 180.f, 1e-3);
    // Goes back through the inverse of both transforms and must land on the child's own origin.
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0.f, 1e-3);
    EXPECT_NEAR(back.y, 0.f, 1e-3);

    Node* box = Node::create();
    box->setContentSize({40.f, 20.f});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(100.f, 100.f);
    box->setScale(0.5f);
    // Half of 40 by 20 is 20 by 10, centred on (100, 100): x runs from 90 to 110 and y from 95 to
    // 105. The point tested below is the corner at (110, 95).
    Rect bb = box->getBoundingBox();
    EXPECT_FLOAT_EQ(bb.getMinX(), 90.f);
    EXPECT_FLOAT_EQ(bb.getMaxY(), 105.f);
    EXPECT_TRUE(bb.containsPoint({110.f, 95.f}));  // edge inclusive
}

TEST_F(NodeTest, LayersIgnoreAnchorAndSpanTheVisibleArea) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(480.f, 854.f));
    layer->setPosition(10.f, 20.f);
    // The layer's origin lands exactly on its position. A centred anchor would have moved it by
    // half the size, to (-230, -407).
    EXPECT_EQ(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10.f, 20.f));
    LayerColor* dim = LayerColor::create(Color4B{0, 0, 0, 180});
    EXPECT_EQ(dim->getOpacity(), 180);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // Turning the cascade on takes effect at once, without setting the opacity again: the child
    // shows 255 * 128 / 255 = 128.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // Both opacities multiply: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTest, EnterAndExitHooksRunThroughTheSubtree) {
    Scene* scene = Scene::create();
    runScene(scene);
    HookNode* a = HookNode::create();
    a->setName("a");
    a->log = &log;
    HookNode* b = HookNode::create();
    b->setName("b");
    b->log = &log;
    // Joined before a enters the scene, so the single addChild below brings both nodes in and runs
    // their enter and finish hooks.
    a->addChild(b);
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "a:enter", "b:finish", "a:finish",
                                             "b:exit", "a:exit"}));
}

TEST_F(NodeTest, EverySceneHasADefaultCameraFirst) {
    Scene* scene = Scene::create();
    scene->addChild(Node::create());
    // The scene brings its own camera besides the node added here. The assert stops the test
    // before it indexes into too short a list.
    ASSERT_GE(scene->getChildrenCount(), 2u);
    EXPECT_EQ(scene->getChildAt(0), scene->getDefaultCamera());
    EXPECT_NE(dynamic_cast<Camera*>(scene->getChildAt(0)), nullptr);
}

}  // namespace
