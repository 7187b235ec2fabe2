// Nodes on clocks of their own: a scheduler ticked by the main one and an action manager ticked
// by that scheduler, removed at every moment of a frame, and clocks shared by several nodes.
#include <gtest/gtest.h>

#include "engine/2d/Scene.h"
#include "engine/action/ActionManager.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct CountedScheduler : Scheduler {
    int* deaths = nullptr;
    ~CountedScheduler() override { ++*deaths; }
};

struct CountedManager : ActionManager {
    int* deaths = nullptr;
    ~CountedManager() override { ++*deaths; }
};

class OwnClockTest : public testkit::SceneTest {
protected:
    Scheduler* mainScheduler() const { return Director::getInstance()->getScheduler(); }

    // A fresh own scheduler ticked by the main one, and an own action manager ticked by it.
    void makeClocks() {
        auto* s = new CountedScheduler();
        s->deaths = &schedulerDeaths;
        s->autorelease();
        auto* m = new CountedManager();
        m->deaths = &managerDeaths;
        m->autorelease();
        mainScheduler()->scheduleUpdate(s, false);
        s->scheduleUpdate(m, false);
        own = s;
        manager = m;
    }

    // A node whose actions run on the own manager; its timers stay on the main scheduler
    // unless `onOwnScheduler`.
    Node* makeNode(bool onOwnScheduler) {
        Node* n = Node::create();
        n->setActionManager(manager);
        if (onOwnScheduler) n->setScheduler(own);
        scene->addChild(n);
        return n;
    }

    Scheduler* own = nullptr;      // not held by the test
    ActionManager* manager = nullptr;
    int schedulerDeaths = 0;
    int managerDeaths = 0;
};

enum class Moment { EarlierUpdate, OwnAction, OwnTimer, LaterMainTimer, BetweenFrames };

struct RemovalCase {
    const char* name;
    Moment moment;
    bool onOwnScheduler;
};

class OwnClockRemovalTest : public OwnClockTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(OwnClockRemovalTest, ANodeRemovedAtAnyMomentTakesItsClocksDownAfterTheStep) {
    const RemovalCase& c = GetParam();
    // Its per-frame update is registered before the own scheduler, so it runs earlier in
    // every frame.
    struct Killer : Node {
        Node* victim = nullptr;
        bool armed = false;
        void update(float) override {
            if (armed) victim->removeFromParent();
            armed = false;
        }
    };
    auto* killer = makeAutoreleased<Killer>();
    scene->addChild(killer);
    killer->scheduleUpdate();
    Node* victim = nullptr;

    makeClocks();
    victim = makeNode(c.onOwnScheduler);
    victim->runAction(MoveBy::create(100.f, Vec2{100.f, 0.f}));
    if (c.moment == Moment::OwnAction) {
        victim->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(), nullptr));
    }
    if (c.moment == Moment::OwnTimer || c.moment == Moment::LaterMainTimer) {
        // On the own scheduler when the node runs there, otherwise on the main one after it.
        victim->scheduleOnce([&](float) { victim->removeFromParent(); }, 0.5f, "later");
    }
    killer->victim = victim;
    step(2);
    ASSERT_EQ(victim->getParent(), scene);
    EXPECT_GT(victim->getPositionX(), 0.f) << "the own clock steps the node's actions";

    killer->armed = c.moment == Moment::EarlierUpdate;
    if (c.moment == Moment::BetweenFrames) victim->removeFromParent();
    step(40);  // the removal happens within these frames; frames go on after it
    EXPECT_EQ(killer->getParent(), scene);
    EXPECT_FALSE(mainScheduler()->isUpdateScheduled(own))
        << "the last user gone, the own scheduler is no longer ticked";
    EXPECT_EQ(managerDeaths, 1);
    EXPECT_EQ(schedulerDeaths, 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, OwnClockRemovalTest,
                         ::testing::Values(RemovalCase{"EarlierUpdate", Moment::EarlierUpdate, false},
                                           RemovalCase{"EarlierUpdateOwnScheduler", Moment::EarlierUpdate, true},
                                           RemovalCase{"OwnAction", Moment::OwnAction, false},
                                           RemovalCase{"OwnActionOwnScheduler", Moment::OwnAction, true},
                                           RemovalCase{"OwnTimer", Moment::OwnTimer, true},
                                           RemovalCase{"LaterMainTimer", Moment::LaterMainTimer, false},
                                           RemovalCase{"BetweenFrames", Moment::BetweenFrames, false},
                                           RemovalCase{"BetweenFramesOwnScheduler", Moment::BetweenFrames, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OwnClockTest, SharedClocksOutliveOneOfTheirNodesAndStopWithTheLast) {
    makeClocks();
    Node* first = makeNode(true);
    Node* second = makeNode(true);
    int secondTicks = 0;
    second->schedule([&](float) { ++secondTicks; }, "tick");
    first->runAction(MoveBy::create(10.f, Vec2{10.f, 0.f}));
    second->runAction(MoveBy::create(10.f, Vec2{10.f, 0.f}));
    step(2);

    first->removeFromParent();  // cleanup lets its clocks go; the second node still uses them
    const float before = second->getPositionX();
    const int ticksBefore = secondTicks;
    step(10);
    EXPECT_TRUE(mainScheduler()->isUpdateScheduled(own));
    EXPECT_GT(second->getPositionX(), before);
    EXPECT_EQ(secondTicks, ticksBefore + 10);
    EXPECT_EQ(managerDeaths, 0);
    EXPECT_EQ(schedulerDeaths, 0);

    // A node that switches away lets go too: the last user gone, both clocks stop.
    second->setActionManager(Director::getInstance()->getActionManager());
    second->setScheduler(mainScheduler());
    EXPECT_FALSE(mainScheduler()->isUpdateScheduled(own));
    step(1);
    EXPECT_EQ(managerDeaths, 1);
    EXPECT_EQ(schedulerDeaths, 1);
    EXPECT_EQ(secondTicks, ticksBefore + 10) << "timers stay behind on the scheduler left";
}

TEST_F(OwnClockTest, AnEntryKeepsItsClockAliveAndAClockWithoutUsersKeepsTicking) {
    makeClocks();
    int ticks = 0;
    int target = 0;
    own->scheduleUpdate(&target, false, [&](float) { ++ticks; });
    step(3);  // the pool has let go of both clocks: only the entries hold them
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(managerDeaths + schedulerDeaths, 0);
    EXPECT_EQ(own->getUserCount(), 1u) << "the manager it ticks";

    // The director's clocks keep running with no node left on them.
    Node* n = Node::create();
    scene->addChild(n);
    n->removeFromParent();
    step(1);
    EXPECT_TRUE(mainScheduler()->isUpdateScheduled(Director::getInstance()->getActionManager()));

    own->unscheduleUpdate(manager);  // its last user: the own scheduler stops with it
    EXPECT_EQ(managerDeaths, 1);
    EXPECT_FALSE(mainScheduler()->isUpdateScheduled(own));
    EXPECT_EQ(schedulerDeaths, 1);
    const int ticksAtStop = ticks;
    step(2);
    EXPECT_EQ(ticks, ticksAtStop);
}

}  // namespace
