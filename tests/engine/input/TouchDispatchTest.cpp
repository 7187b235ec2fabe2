#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

const Vec2 kPoint{100.f, 200.f};

class TouchDispatchTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    Node* addNode(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z, name);
        return n;
    }

    // A one-by-one listener on `node` that logs "<name>:<phase>" and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true,
                                       bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        if (node)
            dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    std::vector<std::string> take() { return std::exchange(log, {}); }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TouchDispatchTest, TopMostFirstThroughZOrderSiblingsAndParents) {
    Node* a = addNode(scene, "a");
    Node* b = addNode(scene, "b", 1);
    Node* c = addNode(scene, "c");  // after a at the same z: above a
    Node* a1 = addNode(a, "a1");
    Node* aBelow = addNode(a, "aBelow", -1);  // drawn before a, so under it
    for (Node* n : {a, b, c, a1, aBelow}) listen(n, n->getName());
    auto* first = listen(nullptr, "fixed-1");
    auto* last = listen(nullptr, "fixed+1");
    dispatcher()->addEventListenerWithFixedPriority(last, 1);
    dispatcher()->addEventListenerWithFixedPriority(first, -1);

    touchBegan(kPoint);
    EXPECT_EQ(take(), (Log{"fixed-1:began", "b:began", "c:began", "a1:began", "a:began",
                           "aBelow:began", "fixed+1:began"}));

    // Orders change with the tree: a raised above b now comes first with its child on top.
    a->setLocalZOrder(2);
    touchEnded(kPoint);
    take();
    touchBegan(kPoint);
    EXPECT_EQ(take(), (Log{"fixed-1:began", "a1:began", "a:began", "aBelow:began", "b:began",
                           "c:began", "fixed+1:began"}));
}

TEST_F(TouchDispatchTest, TheOrderKeptBetweenBatchesFollowsListenersAndTheTreeAroundThem) {
    Node* a = addNode(scene, "a");
    Node* b = addNode(scene, "b", 1);
    Node* bullets = addNode(scene, "bullets", 1);
    listen(a, "a");
    listen(b, "b");
    auto downAndUp = [&] {
        touchBegan(kPoint);
        touchEnded(kPoint);
        Log began;
        for (const std::string& line : take())
            if (line.ends_with(":began")) began.push_back(line);
        return began;
    };
    EXPECT_EQ(downAndUp(), (Log{"b:began", "a:began"}));

    // Nodes without listeners come and go: the order is not rebuilt for them.
    const uint64_t rebuilds = dispatcher()->getOrderRebuildCount();
    for (int frame = 0; frame < 5; ++frame) {
        for (int i = 0; i < 20; ++i) addNode(bullets, "bullet", i % 3);
        bullets->getChildren().front()->removeFromParent();
        bullets->getChildren().back()->setLocalZOrder(-5);
        EXPECT_EQ(downAndUp(), (Log{"b:began", "a:began"}));
    }
    EXPECT_EQ(dispatcher()->getOrderRebuildCount(), rebuilds);

    // A listener added between batches, a z-order change, a removal: each shows in the next.
    Node* c = addNode(scene, "c", 2);
    listen(c, "c");
    EXPECT_EQ(downAndUp(), (Log{"c:began", "b:began", "a:began"}));
    a->setLocalZOrder(5);
    EXPECT_EQ(downAndUp(), (Log{"a:began", "c:began", "b:began"}));
    RefPtr<Node> parked(b);  // a removed node goes with the pool unless held
    b->removeFromParentAndCleanup(false);  // its listener stays, unheard while out of the scene
    EXPECT_EQ(downAndUp(), (Log{"a:began", "c:began"}));
    bullets->addChild(b, 0);  // back, under a subtree with no listener of its own
    EXPECT_EQ(downAndUp(), (Log{"a:began", "c:began", "b:began"}));
    bullets->setLocalZOrder(9);  // moves b with it
    EXPECT_EQ(downAndUp(), (Log{"b:began", "a:began", "c:began"}));

    // A listener on a node outside the tree joins with its subtree.
    RefPtr<Node> group(Node::create());
    Node* d = addNode(group.get(), "d");
    listen(d, "d");
    EXPECT_EQ(downAndUp(), (Log{"b:began", "a:began", "c:began"}));
    scene->addChild(group.get(), 6);
    EXPECT_EQ(downAndUp(), (Log{"b:began", "d:began", "a:began", "c:began"}));
    dispatcher()->removeEventListenersForTarget(a);
    EXPECT_EQ(downAndUp(), (Log{"b:began", "d:began", "c:began"}));

    // A subtree whose last listener went moves without a rebuild; one given a listener again
    // while in the tree is followed when it moves.
    dispatcher()->removeEventListenersForTarget(d);
    EXPECT_EQ(downAndUp(), (Log{"b:began", "c:began"}));
    const uint64_t quiet = dispatcher()->getOrderRebuildCount();
    group->setLocalZOrder(-3);
    EXPECT_EQ(downAndUp(), (Log{"b:began", "c:began"}));
    EXPECT_EQ(dispatcher()->getOrderRebuildCount(), quiet);
    listen(d, "d2");
    EXPECT_EQ(downAndUp(), (Log{"b:began", "c:began", "d2:began"}));
    group->setLocalZOrder(10);
    EXPECT_EQ(downAndUp(), (Log{"d2:began", "b:began", "c:began"}));
}

TEST_F(TouchDispatchTest, ClaimsRouteMovesAndEndsAndSwallowingStopsTheTouch) {
    Node* top = addNode(scene, "top", 2);
    Node* middle = addNode(scene, "middle", 1);
    Node* bottom = addNode(scene, "bottom", 0);
    listen(top, "top", /*claim=*/false);
    auto* mid = listen(middle, "middle", /*claim=*/true, /*swallow=*/false);
    listen(bottom, "bottom", /*claim=*/true, /*swallow=*/true);

    touchBegan(kPoint);
    touchMoved(kPoint + Vec2(5, 0));
    touchEnded(kPoint + Vec2(5, 0));
    // The top listener declined: it sees no moves or end.
    EXPECT_EQ(take(), (Log{"top:began", "middle:began", "bottom:began", "middle:moved",
                           "bottom:moved", "middle:ended", "bottom:ended"}));

    // A swallowing claimer above keeps the touch from everything below it.
    mid->setSwallowTouches(true);
    touchBegan(kPoint);
    touchCancelled(kPoint);
    EXPECT_EQ(take(), (Log{"top:began", "middle:began", "middle:cancelled"}));

    // A swallowing listener that declines lets the touch through.
    mid->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("middle:declined");
        return false;
    };
    tap(kPoint);
    EXPECT_EQ(take(), (Log{"top:began", "middle:declined", "bottom:began", "bottom:ended"}));
}

TEST_F(TouchDispatchTest, TouchesCarryTheirPathAndFingersAreIndependent) {
    Node* n = addNode(scene, "n");
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event* e) {
        EXPECT_EQ(e->getCurrentTarget(), n);
        return t->getID() == 1;  // only the second finger is claimed
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        EXPECT_EQ(t->getID(), 1);
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);

    touchBegan({1, 1}, 0);
    touchBegan({10, 20}, 1);
    touchMoved({12, 25}, 1);
    touchMoved({15, 30}, 1);
    touchMoved({50, 50}, 0);  // unclaimed finger: nothing
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {12, 25}, {15, 30}, {3, 5}}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 2u);
    touchEnded({15, 30}, 1);
    touchEnded({50, 50}, 0);
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
    touchMoved({1, 1}, 0);  // a finger that is not down is ignored
}

TEST_F(TouchDispatchTest, HiddenDisabledAndNonRunningNodesGetNoTouchDowns) {
    Node* parent = addNode(scene, "parent");
    Node* child = addNode(parent, "child");
    Node* visible = addNode(scene, "visible", -1);
    listen(child, "child");
    auto* visibleListener = listen(visible, "visible");
    Node* orphan = Node::create();  // never in the scene
    listen(orphan, "orphan");

    parent->setVisible(false);  // hides the child too
    tap(kPoint);
    EXPECT_EQ(take(), (Log{"visible:began", "visible:ended"}));

    parent->setVisible(true);
    child->retain();
    child->removeFromParentAndCleanup(false);  // out of the scene but its listener stays
    tap(kPoint);
    EXPECT_EQ(take(), (Log{"visible:began", "visible:ended"}));
    parent->addChild(child);
    child->release();
    tap(kPoint);
    EXPECT_EQ(take(), (Log{"child:began", "visible:began", "child:ended", "visible:ended"}));

    // A pushed scene covers the old one; the old one's listeners are still.
    Scene* over = Scene::create();
    listen(over, "over");
    Director::getInstance()->pushScene(over);
    step();
    tap(kPoint);
    EXPECT_EQ(take(), (Log{"over:began", "over:ended"}));

    Director::getInstance()->popScene();
    step();
    child->pause();  // a paused node hears nothing until resumed
    tap(kPoint);
    EXPECT_EQ(take(), (Log{"visible:began", "visible:ended"}));
    visibleListener->setEnabled(false);
    tap(kPoint);
    EXPECT_TRUE(take().empty());
    child->resume();
    tap(kPoint);
    EXPECT_EQ(take(), (Log{"child:began", "child:ended"}));
}

TEST_F(TouchDispatchTest, ListenersDieWithTheirNode) {
    Node* doomed = addNode(scene, "doomed");
    Node* inner = addNode(doomed, "inner");
    listen(doomed, "doomed");
    EventListenerTouchOneByOne* innerListener = listen(inner, "inner");
    RefPtr<EventListener> watch = innerListener;
    listen(scene, "scene");
    const size_t before = dispatcher()->getListenerCount();

    touchBegan(kPoint);
    take();
    doomed->removeFromParent();  // mid-touch: the claimers go, the touch goes on
    step();
    EXPECT_FALSE(watch->isRegistered());
    EXPECT_EQ(dispatcher()->getListenerCount(), before - 2);
    touchEnded(kPoint);
    EXPECT_EQ(take(), (Log{"scene:ended"}));

    // A node that never entered the scene takes its listener along when it is destroyed.
    Node* orphan = Node::create();
    RefPtr<EventListener> orphanListener = listen(orphan, "orphan");
    EXPECT_TRUE(dispatcher()->hasEventListenersForTarget(orphan));
    step();  // the pool drops the orphan
    EXPECT_FALSE(orphanListener->isRegistered());
    EXPECT_EQ(orphanListener->getAssociatedNode(), nullptr);
}

TEST_F(TouchDispatchTest, ASecondTouchDownForTheSameFingerCancelsTheFirst) {
    listen(addNode(scene, "n"), "n");
    touchBegan(kPoint, 3);
    touchBegan(kPoint + Vec2(1, 1), 3);
    touchEnded(kPoint, 3);
    EXPECT_EQ(take(), (Log{"n:began", "n:cancelled", "n:began", "n:ended"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, ListenersChangedDuringDispatchTakeEffectSafely) {
    Node* top = addNode(scene, "top", 2);
    Node* middle = addNode(scene, "middle", 1);
    Node* bottom = addNode(scene, "bottom", 0);
    auto* self = listen(top, "top");
    auto* victim = listen(bottom, "bottom");
    auto* adder = listen(middle, "middle");
    RefPtr<EventListener> keepSelf = self, keepVictim = victim;  // still inspected once removed
    Node* late = addNode(scene, "late", 3);

    self->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top:began");
        dispatcher()->removeEventListener(self);  // removes itself from its own callback
        return true;
    };
    adder->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("middle:began");
        dispatcher()->removeEventListener(victim);  // one not yet called
        if (late->getChildrenCount() == 0) listen(late, "late");
        return true;
    };
    touchBegan(kPoint);
    EXPECT_EQ(take(), (Log{"top:began", "middle:began"}));
    // A touch-down and move in the same frame: the added listener joins from the next event.
    dispatcher()->queueTouchBegan(1, kPoint);
    dispatcher()->queueTouchMoved(0, kPoint);
    step();
    EXPECT_EQ(take(), (Log{"late:began", "middle:began", "middle:moved"}));
    EXPECT_FALSE(self->isRegistered());
}

TEST_F(TouchDispatchTest, CustomListenersComingAndGoingLeaveTheTouchOrderAlone) {
    Node* a = addNode(scene, "a");
    Node* b = addNode(scene, "b", 1);
    listen(a, "a");
    auto* top = listen(b, "b");
    tap(kPoint);
    const Log twoTaps{"b:began", "a:began", "b:ended", "a:ended", "b:began", "a:began", "b:ended", "a:ended"};
    EXPECT_EQ(take(), Log(twoTaps.begin(), twoTaps.begin() + 4));
    const uint64_t rebuilds = dispatcher()->getOrderRebuildCount();

    // Contact-like listeners come and go between and during touches; each hears its own name.
    int heard = 0;
    EventListenerCustom* contact = dispatcher()->addCustomEventListener("contact", [&](EventCustom* e) {
        EXPECT_EQ(e->getEventName(), "contact");
        ++heard;
    });
    RefPtr<EventListener> keepContact = contact;  // removed again by every later touch-down
    top->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("b:began");
        dispatcher()->dispatchCustomEvent(std::string("contact"));
        dispatcher()->removeEventListener(contact);
        dispatcher()->addCustomEventListener("other", [&](EventCustom*) { ++heard; });
        return true;
    };
    tap(kPoint);
    dispatcher()->dispatchCustomEvent("contact");
    dispatcher()->removeCustomEventListeners("other");
    tap(kPoint);
    EXPECT_EQ(take(), twoTaps);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(dispatcher()->getOrderRebuildCount(), rebuilds);
}

TEST_F(TouchDispatchTest, AllAtOnceListenersGetWhatWasNotSwallowed) {
    Node* battle = addNode(scene, "battle");
    Node* popup = addNode(scene, "popup", 5);
    std::vector<std::string> phases;
    Vec2 lastLocation;
    auto* all = EventListenerTouchAllAtOnce::create();
    auto note = [&](const char* phase) {
        return [&phases, &lastLocation, phase](const std::vector<Touch*>& touches, Event*) {
            ASSERT_EQ(touches.size(), 1u);
            phases.push_back(phase);
            lastLocation = touches[0]->getLocation();
        };
    };
    all->onTouchesBegan = note("began");
    all->onTouchesMoved = note("moved");
    all->onTouchesEnded = note("ended");
    dispatcher()->addEventListenerWithSceneGraphPriority(all, battle);
    auto* swallower = listen(popup, "popup", true, true);

    tap(kPoint);
    EXPECT_TRUE(phases.empty());

    dispatcher()->removeEventListener(swallower);
    touchBegan({5, 5});
    touchMoved({8, 9});
    touchEnded({8, 9});
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(lastLocation, Vec2(8, 9));
}

}  // namespace
