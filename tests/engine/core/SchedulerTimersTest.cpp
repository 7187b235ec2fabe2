// Timer timing through the scheduler's public calls: remainders of intervals shorter than a
// frame, timers of paused targets, re-arming and the delta a timer callback is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Scheduler.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Holds no scheduler: the cases share one target and mostly one key, so each makes a scheduler of
// its own to start with no timers.
struct SchedulerTimersTest : testkit::EngineTest {
    int target = 0;  // any address works as a target
};

// A kind of timer, as schedule() is asked for it.
struct TimerKind {
    const char* what;
    float interval;
    // Firings after the first one, so 0 means once.
    unsigned repeat;
    float delay;
};

TEST_F(SchedulerTimersTest, AnIntervalShorterThanAFrameKeepsItsRemainder) {
    struct Case {
        float interval;
        int frames;
        int firings;
    } cases[] = {
        {0.025f, 60, 40},  // 1.5 frames: one or two firings a frame
        {0.025f, 3, 2},
        {0.01f, 60, 100},
        {0.02f, 30, 25},
        {0.03f, 60, 33},  // 0.99 s of firings in one second
    };
    for (const Case& c : cases) {
        RefPtr<Scheduler> sch(Scheduler::create());
        int fired = 0;
        sch->schedule([&](float) { ++fired; }, &target, c.interval, false, "k");
        for (int i = 0; i < c.frames; ++i) sch->update(kFrame);
        EXPECT_EQ(fired, c.firings) << "interval " << c.interval << " over " << c.frames << " frames";
    }
}

TEST_F(SchedulerTimersTest, ATimerAddedToAPausedTargetWaitsForItsResume) {
    const TimerKind cases[] = {
        {"every frame", 0.f, Scheduler::kRepeatForever, 0.f},
        {"interval", 0.05f, Scheduler::kRepeatForever, 0.f},
        {"once after a delay", 0.f, 0, 0.05f},
    };
    for (const TimerKind& c : cases) {
        RefPtr<Scheduler> sch(Scheduler::create());
        int other = 0;
        int fired = 0;
        // Paused while it has no timer yet. The unpaused flag given to schedule() does not lift
        // this.
        sch->pauseTarget(&target);
        sch->schedule([&](float) { ++fired; }, &target, c.interval, c.repeat, c.delay, false, "k");
        // Half a second, ten times the longest interval or delay in the table.
        for (int i = 0; i < 30; ++i) sch->update(kFrame);
        EXPECT_EQ(fired, 0) << c.what;
        EXPECT_TRUE(sch->isTargetPaused(&target)) << c.what;
        EXPECT_FALSE(sch->isTargetPaused(&other)) << c.what;

        sch->resumeTarget(&target);
        // Three frames are 0.05 s, just enough for one interval or delay. The every-frame timer
        // fires three times, hence the check for at least one.
        for (int i = 0; i < 3; ++i) sch->update(kFrame);
        EXPECT_GE(fired, 1) << c.what << " runs once resumed";
    }
}

TEST_F(SchedulerTimersTest, ANodePausedBeforeItSchedulesRunsNothingUntilResumed) {
    RefPtr<Node> node(Node::create());
    node->pause();
    int every = 0, once = 0;
    node->schedule([&](float) { ++every; }, "every");
    node->scheduleOnce([&](float) { ++once; }, 0.05f, "once");
    // A node's timers are on the scheduler it returns, so that one is ticked by hand.
    for (int i = 0; i < 10; ++i) node->getScheduler()->update(kFrame);
    EXPECT_EQ(every, 0);
    EXPECT_EQ(once, 0);
    node->resume();
    for (int i = 0; i < 3; ++i) node->getScheduler()->update(kFrame);
    EXPECT_EQ(every, 3);
    // The delay of 0.05 s is up on the third frame after the resume.
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTimersTest, ReArmingHalfWayStartsAFullIntervalFromTheReArm) {
    const TimerKind cases[] = {
        {"once after a delay", 0.f, 0, 1.f},
        {"interval", 1.f, Scheduler::kRepeatForever, 0.f},
    };
    for (const TimerKind& c : cases) {
        RefPtr<Scheduler> sch(Scheduler::create());
        int fired = 0;
        // The same key and target each time, so the second call restarts the timer instead of
        // adding another.
        auto arm = [&] { sch->schedule([&](float) { ++fired; }, &target, c.interval, c.repeat, c.delay, false, "k"); };
        arm();
        for (int i = 0; i < 30; ++i) sch->update(kFrame);
        arm();
        for (int i = 0; i < 59; ++i) sch->update(kFrame);
        // By now 89 frames have passed since the first arm. Had its elapsed time been kept, the
        // timer would have fired 30 frames after the re-arm.
        EXPECT_EQ(fired, 0) << c.what << ": one second has not passed since the re-arm";
        sch->update(kFrame);
        EXPECT_EQ(fired, 1) << c.what;
    }
}

// The time scale changes how often a timer fires, not the delta of an interval timer: at scale 3 a
// frame counts as 0.05 s, so 0.1 s is reached every second frame and the callback still gets 0.1.
// Without an interval the delta is the scaled frame time.
TEST_F(SchedulerTimersTest, AnIntervalCallbackIsGivenTheIntervalAsItsDelta) {
    struct Case {
        float interval;
        float timeScale;
        int frames;
        float delta;  // every firing
    } cases[] = {
        {0.5f, 1.f, 60, 0.5f},
        {0.025f, 1.f, 6, 0.025f},  // twice in some frames, still the interval each time
        {0.f, 1.f, 3, kFrame},     // every frame: the frame's time
        {0.f, 2.f, 3, 2.f * kFrame},
        {0.1f, 3.f, 20, 0.1f},
    };
    for (const Case& c : cases) {
        RefPtr<Scheduler> sch(Scheduler::create());
        sch->setTimeScale(c.timeScale);
        std::vector<float> deltas;
        sch->schedule([&](float dt) { deltas.push_back(dt); }, &target, c.interval, false, "k");
        for (int i = 0; i < c.frames; ++i) sch->update(kFrame);
        // Without a firing the loop below would check nothing and pass.
        ASSERT_FALSE(deltas.empty()) << "interval " << c.interval;
        for (float dt : deltas) EXPECT_FLOAT_EQ(dt, c.delta) << "interval " << c.interval;
    }
}

TEST_F(SchedulerTimersTest, ACallbackThatReArmsOrRemovesItsOwnTimerKeepsWhatItHoldsUntilItReturns) {
    // Each callback holds a string; after re-arming or removing its own timer it still reads it.
    enum class Then { ReArm, Remove, ReArmThenRemove };
    for (Then then : {Then::ReArm, Then::Remove, Then::ReArmThenRemove}) {
        RefPtr<Scheduler> sch(Scheduler::create());
        std::vector<std::string> seen;
        auto held = std::make_shared<std::string>("first callback");
        sch->schedule([&, held](float) {
            // The new callback replaces the one now running, which must stay intact until it
            // returns because it reads its captured string afterwards.
            if (then != Then::Remove) sch->schedule([&](float) { seen.push_back("re-armed"); }, &target, 0.f, false, "k");
            if (then != Then::ReArm) sch->unschedule("k", &target);
            seen.push_back(*held);
        }, &target, 0.f, false, "k");
        std::weak_ptr<std::string> watch = held;
        // Leaves the callback's copy as the only owner, so the weak pointer expires exactly when
        // the scheduler destroys that callback.
        held.reset();
        sch->update(kFrame);
        sch->update(kFrame);
        switch (then) {
            case Then::ReArm:
                // One "re-armed" after two updates: the replacement waited for the second.
                EXPECT_EQ(seen, (std::vector<std::string>{"first callback", "re-armed"}));
                EXPECT_TRUE(sch->isScheduled("k", &target));
                break;
            case Then::Remove:
            case Then::ReArmThenRemove:
                EXPECT_EQ(seen, (std::vector<std::string>{"first callback"}));
                EXPECT_FALSE(sch->isScheduled("k", &target));
                break;
        }
        // Checked while the scheduler is still alive, so it is the replacement or removal that
        // freed the callback, not the scheduler's end.
        EXPECT_TRUE(watch.expired()) << "the first callback is let go once replaced or removed";
    }
}

}  // namespace
