/*
 * Steps schedulers by hand in frames of one sixtieth of a second and checks which callbacks fire,
 * in what order, and when what they hold is let go. Callbacks append to a vector or bump a
 * counter, so one comparison after a few frames covers order, count and timing together. Timers,
 * per-frame updates, node updates and their steps, nested schedulers and queued functions all pass
 * through the same update call. Targets are mostly addresses of plain ints, as the scheduler uses
 * them as identity. Where nodes are locals, the test unschedules everything before they go out of
 * scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Rounded to float, so sixty of these need not add up to exactly 1. Cases that expect a firing at
// frame 60 and none at frame 59 sit on that edge, and a change in how elapsed time is summed shows
// there first.
constexpr float kFrame = 1.f / 60.f;

// Each test gets its own fixture and so its own scheduler, apart from the director's. Nothing but
// the test ticks it.
struct SchedulerTest : testkit::EngineTest {
    RefPtr<Scheduler> s{Scheduler::create()};
    int target = 0;  // any address works as a target
    void frames(int n) {
        for (int i = 0; i < n; ++i) s->update(kFrame);
    }
};

TEST_F(SchedulerTest, IntervalRepeatAndDelayFireOnTheExpectedFrames) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int expectedFirings;
    } cases[] = {
        {0.f, Scheduler::kRepeatForever, 0.f, 10, 10},  // every frame
        {1.f, Scheduler::kRepeatForever, 0.f, 59, 0},
        {1.f, Scheduler::kRepeatForever, 0.f, 60, 1},
        {1.f, Scheduler::kRepeatForever, 0.f, 180, 3},
        {0.5f, 2, 0.f, 600, 3},  // once plus two repeats
        {0.f, 0, 1.f, 60, 1},    // one-shot after a delay
        {0.f, 0, 1.f, 59, 0},
        {1.f, Scheduler::kRepeatForever, 1.f, 120, 2},
    };
    for (const Case& c : cases) {
        // A scheduler per case, because the target and the key "k" are the same in all of them and
        // a leftover timer would be re-armed.
        RefPtr<Scheduler> sch(Scheduler::create());
        int fired = 0;
        sch->schedule([&](float) { ++fired; }, &target, c.interval, c.repeat, c.delay, false, "k");
        for (int i = 0; i < c.frames; ++i) sch->update(kFrame);
        EXPECT_EQ(fired, c.expectedFirings)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
    }
}

TEST_F(SchedulerTest, UnscheduleAndReArmFromInsideTheCallback) {
    int a = 0, b = 0;
    s->schedule([&](float) {
        ++a;
        // The timer removes itself while it is being run, so the scheduler must cope with the
        // entry going away under it.
        s->unschedule("a", &target);
    }, &target, 0.f, false, "a");
    s->schedule([&](float) {
        ++b;
        // Same key and target, so this replaces the timer now running. The new callback first runs
        // on the next frame.
        if (b == 1) s->schedule([&](float) { b += 100; }, &target, 0.f, false, "b");
    }, &target, 0.f, false, "b");
    frames(3);
    EXPECT_EQ(a, 1);
    // Frame 1 adds 1 and re-arms, frames 2 and 3 add 100 each. A replacement that also ran in its
    // own frame would give 301.
    EXPECT_EQ(b, 1 + 100 + 100);
    EXPECT_FALSE(s->isScheduled("a", &target));
    EXPECT_TRUE(s->isScheduled("b", &target));
}

TEST_F(SchedulerTest, PausedTargetsWaitAndUpdatesKeepRegistrationOrder) {
    std::vector<int> order;
    int t1 = 0, t2 = 0;
    s->scheduleUpdate(&t2, false, [&](float) { order.push_back(2); });
    s->scheduleUpdate(&t1, false, [&](float) { order.push_back(1); });
    s->scheduleUpdate(&t2, false, [&](float) { order.push_back(99); });  // already there
    frames(1);
    // The repeated registration neither replaced the callback of t2 nor moved it: 99 is absent and
    // 2 still comes first.
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    s->pauseTarget(&t2);
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 1}));
    s->resumeTarget(&t2);
    s->unscheduleUpdate(&t1);
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 1, 2}));

    // An update scheduled (unpaused) on a target that is already paused waits for its resume.
    int t3 = 0;
    // The pause is recorded for an address the scheduler has no entry for, and it wins over the
    // unpaused flag passed on the next line.
    s->pauseTarget(&t3);
    s->scheduleUpdate(&t3, false, [&](float) { order.push_back(3); });
    frames(2);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 1, 2, 2, 2}));
    s->resumeTarget(&t3);
    frames(1);
    // t3 keeps the place it took when it was scheduled, after t2, although it was paused at the
    // time.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 1, 2, 2, 2, 2, 3}));
}

// A pause on a target that has nothing here yet holds, whatever other targets are paused
// after it, until the target is resumed or unscheduled.
TEST_F(SchedulerTest, APauseOnATargetWithNothingHoldsUntilItsResumeOrItsCleanUp) {
    enum class End { Resume, UnscheduleAll };
    struct Case {
        int othersPausedAfter;
        bool timer;  // what the target gets while paused: a timer, else an update
        End end;
    };
    // The cases vary how many other targets are paused later, since a remembered pause must not
    // depend on being the most recent one.
    const Case cases[] = {{0, false, End::Resume}, {1, false, End::Resume}, {2, true, End::Resume},
                          {0, true, End::UnscheduleAll}, {1, false, End::UnscheduleAll},
                          {2, false, End::UnscheduleAll}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.othersPausedAfter << " others, timer " << c.timer);
        RefPtr<Scheduler> sched{Scheduler::create()};
        int paused = 0, others[2] = {};
        int fired = 0;
        auto run = [&] { sched->update(kFrame); };
        // Gives the target its timer or update, unpaused as far as the flag goes, so whatever
        // keeps it silent is the earlier pause.
        auto give = [&] {
            if (c.timer)
                sched->schedule([&](float) { ++fired; }, &paused, 0.f, false, "t");
            else
                sched->scheduleUpdate(&paused, false, [&](float) { ++fired; });
        };
        sched->pauseTarget(&paused);
        for (int i = 0; i < c.othersPausedAfter; ++i) sched->pauseTarget(&others[i]);
        EXPECT_TRUE(sched->isTargetPaused(&paused));
        if (c.end == End::Resume) {
            give();
            run();
            EXPECT_EQ(fired, 0);
            sched->resumeTarget(&paused);
            run();
            EXPECT_EQ(fired, 1);
        } else {
            // The target has nothing scheduled here, yet this call must still forget its pause.
            // What is given afterwards then runs on the very next frame.
            sched->unscheduleAllForTarget(&paused);
            EXPECT_FALSE(sched->isTargetPaused(&paused));
            give();
            run();
            EXPECT_EQ(fired, 1);
        }
        EXPECT_FALSE(sched->isTargetPaused(&paused));
        // Ending one target's pause leaves the others paused.
        for (int i = 0; i < c.othersPausedAfter; ++i) EXPECT_TRUE(sched->isTargetPaused(&others[i]));
    }
}

// The parent passes on its scaled delta and the child scales it again: 1/60 s times 2 is 1/30 s,
// times 0.25 is 1/120 s, half a frame.
TEST_F(SchedulerTest, ChildSchedulersFollowTheProductOfTimeScales) {
    RefPtr<Scheduler> child(Scheduler::create());
    child->setTimeScale(0.25f);
    s->setTimeScale(2.f);
    s->scheduleUpdateForScheduler(child.get());
    float seen = 0.f;
    child->scheduleUpdate(&target, false, [&](float dt) { seen = dt; });
    frames(1);
    EXPECT_FLOAT_EQ(seen, kFrame * 0.5f);
    s->unscheduleUpdateForScheduler(child.get());
    // Reset so that a zero after the next frame proves the child was not ticked; otherwise the old
    // value would remain.
    seen = 0.f;
    frames(1);
    EXPECT_EQ(seen, 0.f);
}

// A clock ticks in its place among the updates, and not while it is paused (registered paused,
// or paused later) or after it is unregistered.
TEST_F(SchedulerTest, AClockTicksInOrderOnlyWhileItIsRegisteredAndNotPaused) {
    // Both clocks use the same target address for their own updates. That is no clash, as
    // registrations belong to one scheduler.
    RefPtr<Scheduler> child(Scheduler::create());
    RefPtr<Scheduler> idle(Scheduler::create());
    std::vector<int> order;
    int before = 0, after = 0;
    s->scheduleUpdate(&before, false, [&](float) { order.push_back(1); });
    s->scheduleUpdate(child.get(), false);
    // Registered paused, so its 9 is missing from the first frame, but its place between child and
    // the last update is already taken.
    s->scheduleUpdate(idle.get(), true);
    s->scheduleUpdate(&after, false, [&](float) { order.push_back(3); });
    child->scheduleUpdate(&target, false, [&](float) { order.push_back(2); });
    idle->scheduleUpdate(&target, false, [&](float) { order.push_back(9); });
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    order.clear();
    s->pauseTarget(child.get());
    s->resumeTarget(idle.get());
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 9, 3}));
    order.clear();
    // The resumed clock is back in its old place, between 1 and 3, not at the end.
    s->resumeTarget(child.get());
    s->unscheduleUpdate(idle.get());
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, MainThreadFunctionsRunOnTheNextUpdate) {
    int ran = 0;
    // Queued, not run in place: ran is still 0 until the first frame. A function queued while the
    // queue is being run waits too, or the first frame would already give 11.
    s->performFunctionInMainThread([&] {
        ++ran;
        s->performFunctionInMainThread([&] { ran += 10; });  // waits one more update
    });
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 1);
    frames(1);
    EXPECT_EQ(ran, 11);
}

TEST_F(SchedulerTest, ACallbackHoldingTheLastReferenceToANodeCanBeDroppedSafely) {
    // The node's destructor unschedules its own timers while the dropped callback is destroyed.
    Node* n = Node::create();
    // Keeps n alive when the pool is cleared below.
    RefPtr<Node> keepN(n);
    int fired = 0;
    {
        RefPtr<Node> m(Node::create());
        m->schedule([](float) {}, "m1");
        m->schedule([](float) {}, "m2");
        n->schedule([keep = m](float) {}, "k");
        n->schedule([&](float) { ++fired; }, "n2");
        // With the pool's reference gone, m is held by the local pointer and by the callback "k".
        // The end of this block leaves the callback as its last owner.
        engine::AutoreleasePool::getInstance().clear();
    }
    n->unschedule("k");
    EXPECT_TRUE(n->isScheduled("n2"));
    EXPECT_FALSE(n->isScheduled("k"));
    // Nodes schedule on the director's scheduler, not on s. Only "n2" is left: "k" was
    // unscheduled, and "m1" and "m2" went with the node it held.
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, UpdatesRemovedInAStepLetGoAtItsEndAndTheOrderHoldsUntilTheSweep) {
    // What a removed update's callback holds goes at the end of the step that removed it, though
    // the entry itself waits for a sweep; the order of the rest, and of updates added after, holds.
    RefPtr<Node> held(Node::create());
    // Drops the pool's reference, so the counts below are exact: one for held and one for the
    // callback's copy.
    engine::AutoreleasePool::getInstance().clear();
    std::vector<int> order;
    std::vector<int> targets(200);
    s->scheduleUpdate(&target, false, [&](float) {
        // Registered first, so it runs before the updates it removes, and none of the even ones
        // may still run in this frame. On the second frame the same calls find nothing to remove.
        for (size_t i = 0; i < targets.size(); i += 2) s->unscheduleUpdate(&targets[i]);
    });
    for (size_t i = 0; i < targets.size(); ++i) {
        const int id = static_cast<int>(i);
        if (i == 0)
            s->scheduleUpdate(&targets[i], false, [keep = held, &order, id](float) { order.push_back(id); });
        else
            s->scheduleUpdate(&targets[i], false, [&order, id](float) { order.push_back(id); });
    }
    EXPECT_EQ(held->getReferenceCount(), 2u);
    frames(1);
    // The count falls within the very frame that removed the update, without waiting for another
    // one.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    std::vector<int> odd;
    for (int i = 1; i < 200; i += 2) odd.push_back(i);
    EXPECT_EQ(order, odd);
    int late = 0;
    s->scheduleUpdate(&late, false, [&order](float) { order.push_back(-1); });
    order.clear();
    frames(1);
    odd.push_back(-1);
    // The late update comes after every odd one, so it must not slip into a place freed in the
    // middle.
    EXPECT_EQ(order, odd);
    // The remover, the 100 odd targets and the late one. Removed entries are not counted, even if
    // they still wait for a sweep.
    EXPECT_EQ(s->updateTargetCount(), 1u + 100u + 1u);
}

// A node that records its own updates; its step function records them apart.
struct TracedNode : Node {
    // Shared by all traced nodes. A test must point it at its own vector before the first frame,
    // and clears it again at the end because that vector is a local.
    static std::vector<std::string>* log;
    std::string id;
    void update(float) override { log->push_back(id); }
    // The star tells a step from the node's own update. The cast holds only for traced nodes, so
    // the step must not be set on another type.
    static void step(Node* node, float) { log->push_back(static_cast<TracedNode*>(node)->id + "*"); }
};
std::vector<std::string>* TracedNode::log = nullptr;

TEST_F(SchedulerTest, NodeStepsRunInPlaceOfTheUpdateInOrderUntilTheUpdateGoes) {
    std::vector<std::string> log;
    TracedNode::log = &log;
    TracedNode a, b, c, withCallback, unscheduled;
    a.id = "a";
    b.id = "b";
    c.id = "c";
    int companion = 0;
    s->scheduleNodeUpdate(&a, false);
    s->scheduleNodeUpdate(&b, false);
    s->scheduleUpdate(&withCallback, false, [&](float) { log.push_back("cb"); });
    s->scheduleNodeUpdate(&c, false);
    // Changes what is called for b but not its place: "b*" stays between "a" and "cb".
    s->setNodeStep(&b, &TracedNode::step, &companion);
    s->setNodeStep(&withCallback, &TracedNode::step, nullptr);  // not its own update: nothing
    s->setNodeStep(&unscheduled, &TracedNode::step, nullptr);   // nothing scheduled: nothing
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b*", "cb", "c"}));

    log.clear();
    s->pauseTarget(&b);
    frames(1);
    s->resumeTarget(&b);
    frames(1);
    // The paused frame skips b, and the step is still set after the resume.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "cb", "c", "a", "b*", "cb", "c"}));

    // A new update of the node calls the node's own update again, in its new place.
    log.clear();
    // Unscheduling drops the step along with the place, so b comes back last and without the star.
    s->unscheduleUpdate(&b);
    s->scheduleNodeUpdate(&b, false);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "cb", "c", "b"}));
    // The nodes are locals while s belongs to the fixture and outlives them, so their entries must
    // go first.
    s->unscheduleAll();
    TracedNode::log = nullptr;
}

// Scheduling with a step in one call: as scheduleNodeUpdate followed by setNodeStep.
TEST_F(SchedulerTest, ANodeScheduledWithAStepTakesItUnlessAnotherKindOfUpdateHoldsTheNode) {
    std::vector<std::string> log;
    TracedNode::log = &log;
    TracedNode fresh, own, withCallback, paused;
    fresh.id = "fresh";
    own.id = "own";
    paused.id = "paused";
    s->scheduleNodeUpdate(&own, false);
    s->scheduleUpdate(&withCallback, false, [&](float) { log.push_back("cb"); });
    s->pauseTarget(&paused);
    s->scheduleNodeStep(&own, false, &TracedNode::step, nullptr);           // its own update: the step
    s->scheduleNodeStep(&withCallback, false, &TracedNode::step, nullptr);  // a callback holds it: nothing
    s->scheduleNodeStep(&fresh, false, &TracedNode::step, nullptr);
    s->scheduleNodeStep(&paused, false, &TracedNode::step, nullptr);  // starts in the target's pause
    s->scheduleNodeStep(nullptr, false, &TracedNode::step, nullptr);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"own*", "cb", "fresh*"}));
    // The four are own, withCallback, fresh and paused: a paused target counts, and the null node
    // added nothing.
    EXPECT_EQ(s->updateTargetCount(), 4u);
    log.clear();
    s->resumeTarget(&paused);
    frames(1);
    // The order follows the scheduling, not the pause: paused was paused before fresh was
    // scheduled, yet it comes after it.
    EXPECT_EQ(log, (std::vector<std::string>{"own*", "cb", "fresh*", "paused*"}));
    s->unscheduleAll();
    TracedNode::log = nullptr;
}

TEST_F(SchedulerTest, AStepThatSchedulesManyMoreRunsOnAndTheNewOnesWaitForTheNextFrame) {
    struct Spawner : Node {
        Scheduler* scheduler = nullptr;
        std::vector<int>* targets = nullptr;
        int* calls = nullptr;
        static void step(Node* node, float) {
            auto* self = static_cast<Spawner*>(node);
            // Enough new entries that the slots move while this step runs.
            for (int& t : *self->targets)
                self->scheduler->scheduleUpdate(&t, false, [calls = self->calls](float) { ++*calls; });
        }
    };
    std::vector<int> targets(500);
    int calls = 0;
    Spawner spawner;
    spawner.scheduler = s.get();
    spawner.targets = &targets;
    spawner.calls = &calls;
    int after = 0;
    s->scheduleNodeUpdate(&spawner, false);
    s->setNodeStep(&spawner, &Spawner::step, nullptr);
    s->scheduleUpdate(&target, false, [&](float) { ++after; });
    frames(1);
    // The update registered behind the spawner still runs in this frame, so the pass has to
    // survive its storage growing.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(calls, 0);
    frames(1);
    // The step runs again on the second frame and schedules the same 500 targets, which are
    // already there, so each is called once, not twice.
    EXPECT_EQ(calls, 500);
    s->unscheduleAll();
}

}  // namespace
