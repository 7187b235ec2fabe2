/*
 * Steps a director through whole frames and checks when its work takes effect: scene changes,
 * callbacks, time scaling, frame order and pausing. Each test starts a scene with runScene, sets
 * up timers, updates or actions, then advances the loop and compares counters or an ordered log.
 * Scene changes asked for inside a frame wait for its end, so those tests read the running scene
 * both in the callback and after the step. Callbacks capture test locals by reference, so the
 * frames they fire in must run before the test returns.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/2d/Scene.h"
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class DirectorTest : public testkit::EngineTest {
protected:
    std::vector<std::string> log;  // outlives the scenes, which the teardown ends
};

// Logs "+" on entering, "-" on leaving and "x" on cleanup, each after the base hook has finished.
// One shared vector thus shows how the hooks of several scenes interleave.
struct TrackedScene : Scene {
    static TrackedScene* create(std::vector<std::string>* log, const std::string& name) {
        auto* s = makeAutoreleased<TrackedScene>();
        s->log = log;
        s->setName(name);
        return s;
    }
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        Scene::onEnter();
        log->push_back(getName() + "+");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(getName() + "-");
    }
    void cleanup() override {
        Scene::cleanup();
        log->push_back(getName() + "x");
    }
};

// Counts its own destruction.
struct Counted : Node {
    static Counted* create(int* deaths) {
        auto* n = makeAutoreleased<Counted>();
        n->deaths = deaths;
        return n;
    }
    int* deaths = nullptr;
    // Writes through the pointer unchecked, so a node of this type must get its counter, as
    // create() gives it, before it can die.
    ~Counted() override { ++*deaths; }
};

TEST_F(DirectorTest, SceneChangesAskedDuringAFrameApplyAtItsEnd) {
    Director* d = Director::getInstance();
    auto* a = TrackedScene::create(&log, "A");
    runScene(a);
    EXPECT_EQ(d->getRunningScene(), a);

    auto* b = TrackedScene::create(&log, "B");
    Scene* seenDuringFrame = nullptr;
    // With a delay of 0 the timer fires in the very next frame, so replaceScene is called while
    // the director is in the middle of it.
    a->scheduleOnce([&](float) {
        d->replaceScene(b);
        seenDuringFrame = d->getRunningScene();
    }, 0.f, "swap");
    step(1);
    EXPECT_EQ(seenDuringFrame, a);
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-", "Ax", "B+"}));
}

TEST_F(DirectorTest, PushPopAndAPopThenReplaceInOneFrame) {
    Director* d = Director::getInstance();
    auto* a = TrackedScene::create(&log, "A");
    auto* b = TrackedScene::create(&log, "B");
    auto* c = TrackedScene::create(&log, "C");
    runScene(a);
    // Pushed between frames, B is running as soon as the call returns; no step is needed.
    d->pushScene(b);
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(d->getSceneStackSize(), 2u);
    log.clear();

    // The pop makes A the scene to return to and the replace then puts C in A's place, so the
    // stack goes from two scenes to one. A logs no "A-" here because it had already left when B
    // was pushed.
    b->scheduleOnce([&](float) {
        d->popScene();
        d->replaceScene(c);
    }, 0.f, "flow");
    step(1);
    EXPECT_EQ(d->getRunningScene(), c);
    EXPECT_EQ(d->getSceneStackSize(), 1u);
    // A never came back: it was cleaned up when replaced underneath, B when it left.
    EXPECT_EQ(log, (std::vector<std::string>{"Ax", "B-", "Bx", "C+"}));
}

TEST_F(DirectorTest, AChangeAskedForFromAnEnterHookFollowsTheOneBeingApplied) {
    struct Redirect : TrackedScene {
        Scene* then = nullptr;
        void onEnter() override {
            TrackedScene::onEnter();
            // The exchange empties the field before the director is called, so entering this scene
            // again would not redirect a second time.
            if (then) Director::getInstance()->replaceScene(std::exchange(then, nullptr));
        }
        // Would log "A!" if A were ever told that its entry had finished; the expected log has no
        // such entry.
        void onEnterTransitionDidFinish() override {
            TrackedScene::onEnterTransitionDidFinish();
            log->push_back(getName() + "!");
        }
    };
    auto* a = makeAutoreleased<Redirect>();
    a->log = &log;
    a->setName("A");
    auto* b = TrackedScene::create(&log, "B");
    a->then = b;
    runScene(a);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), b);
    // A entered, left at once and was cleaned up; it never settled.
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-", "Ax", "B+"}));
}

TEST_F(DirectorTest, NodeRemovedInsideItsOwnCallbackLivesUntilTheCallbackReturns) {
    runScene(Scene::create());
    int deaths = 0;
    Node* parent = Node::create();
    Director::getInstance()->getRunningScene()->addChild(parent);
    Counted* n = Counted::create(&deaths);
    parent->addChild(n);
    bool touchedAfterRemoval = false;
    // The lambda goes on using n after the tree has let go of it, so something must hold the node
    // until the lambda returns. The count must be 0 inside the callback and 1 once the frame is
    // over.
    n->scheduleOnce([&](float) {
        parent->removeFromParent();  // takes the node's parent, and so the node, away
        n->setPosition(5.f, 5.f);    // still a live object
        touchedAfterRemoval = n->getPosition().x == 5.f && deaths == 0;
    }, 0.f, "self");
    step(1);
    EXPECT_TRUE(touchedAfterRemoval);
    EXPECT_EQ(deaths, 1);
}

TEST_F(DirectorTest, NestedTimeScalesMultiply) {
    runScene(Scene::create());
    Director* d = Director::getInstance();
    d->getScheduler()->setTimeScale(0.5f);
    Scheduler* own = Scheduler::create();
    own->setTimeScale(0.5f);
    // The inner scheduler gets its time from the main one, already halved, and halves it again:
    // 1/60 s becomes 1/120 and then 1/240 s per frame.
    d->getScheduler()->scheduleUpdateForScheduler(own);
    Node* n = Node::create();
    // Set before the timer is scheduled, so that the timer goes to the inner scheduler and not to
    // the director's.
    n->setScheduler(own);
    d->getRunningScene()->addChild(n);
    int firedAtFrame = -1;
    int frame = 0;
    n->scheduleOnce([&](float) { firedAtFrame = frame; }, 2.f, "late");
    // The lambda reads the loop's own counter, so it must be declared outside the loop. The limit
    // of 540 frames leaves 60 to spare and ends the loop with -1 if the timer never fires.
    for (frame = 1; frame <= 60 * 9 && firedAtFrame < 0; ++frame) d->mainLoop(1.f / 60.f);
    // 2 s at a quarter of the speed: 8 s, that is 480 frames.
    EXPECT_EQ(firedAtFrame, 480);
}

TEST_F(DirectorTest, FrameOrderIsActionsThenUpdatesThenTimers) {
    runScene(Scene::create());
    Director* d = Director::getInstance();
    std::vector<std::string> order;

    struct Probe : ActionInterval {
        // A local struct can't reach the test's variables, so it gets the vector by pointer.
        std::vector<std::string>* out = nullptr;
        Probe* clone() const override { return nullptr; }
        void update(float) override { out->push_back("action"); }
    };
    struct Updater : Node {
        std::vector<std::string>* out = nullptr;
        std::string name;
        void update(float) override { out->push_back(name); }
    };
    auto* u1 = makeAutoreleased<Updater>();
    u1->out = &order;
    u1->name = "update1";
    auto* u2 = makeAutoreleased<Updater>();
    u2->out = &order;
    u2->name = "update2";
    // Added in the opposite order to the scheduling below, so "update1" before "update2" shows
    // that updates follow the order of scheduling, not that of the children.
    d->getRunningScene()->addChild(u2);
    d->getRunningScene()->addChild(u1);
    u1->scheduleUpdate();
    u2->scheduleUpdate();
    u1->scheduleUpdate();  // idempotent
    u2->schedule([&](float) { order.push_back("timer"); }, "t");
    auto* probe = new Probe();
    probe->out = &order;
    // Long enough that the action is still running after the one frame stepped.
    probe->initWithDuration(10.f);
    probe->autorelease();
    u1->runAction(probe);
    EXPECT_TRUE(order.empty());  // an action started between frames steps with the next frame

    step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update1", "update2", "timer"}));
}

TEST_F(DirectorTest, ActionStartedDuringAFrameStepsOnTheNextActionStep) {
    runScene(Scene::create());
    Director* d = Director::getInstance();
    Node* n = Node::create();
    d->getRunningScene()->addChild(n);
    int steps = 0;
    struct Counter : ActionInterval {
        int* steps = nullptr;
        Counter* clone() const override { return nullptr; }
        void update(float) override { ++*steps; }
    };
    // Timers come after actions within a frame, so the action step of frame 1 is already past when
    // this one starts. Its first update comes in frame 2.
    n->scheduleOnce([&](float) {
        auto* c = new Counter();
        c->steps = &steps;
        c->initWithDuration(1.f);
        c->autorelease();
        n->runAction(c);
    }, 0.f, "start");
    step(1);
    EXPECT_EQ(steps, 0);
    step(1);
    EXPECT_EQ(steps, 1);
}

TEST_F(DirectorTest, PausedDirectorRunsNoTimersAndPausedNodesWait) {
    runScene(Scene::create());
    Director* d = Director::getInstance();
    RefPtr<Node> n(Node::create());  // kept by the test while it is out of the tree
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");  // not in the scene yet: waits
    step(3);
    EXPECT_EQ(ticks, 0);
    // Entering the running scene wakes the timer without making up for the three frames it waited:
    // three more frames give 3 ticks, not 6.
    d->getRunningScene()->addChild(n.get());
    step(3);
    EXPECT_EQ(ticks, 3);
    d->pause();
    step(3);
    EXPECT_EQ(ticks, 3);
    d->resume();
    // Without cleanup the node keeps its timer but is paused with it, so the count stays at 3
    // although the director runs again.
    n->removeFromParentAndCleanup(false);
    step(2);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
