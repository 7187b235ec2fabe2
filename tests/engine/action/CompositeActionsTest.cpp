// Sequence, Spawn, Repeat, RepeatForever and Speed: ordering, zero-length steps, large steps
// that cover several children or passes, and stopping from inside a callback.
#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/action/Actions.h"
#include "ActionTestKit.h"

using namespace engine;
using namespace actiontest;

namespace {

// Fixture for tests that check an exact step. An action's first step only starts it and adds no
// time, and later default steps add 1/60 s each, so a length of n seconds ends on step 60n + 1:
// 0.5 s on step 31, 1 s on step 61. The step counts below all rest on this.
class CompositeTest : public ActionTest {
protected:
    // The label is captured by value, so it outlives the caller's string. The log is reached
    // through the fixture, which therefore has to outlive the action.
    CallFunc* record(const std::string& what) {
        return CallFunc::create([this, what] { log.push_back(what); });
    }
    // Every action made here, and every clone of one, adds to the same counter, so a test that
    // runs several rounds has to reset it itself.
    CallFunc* count() {
        return CallFunc::create([this] { ++calls; });
    }
    std::vector<std::string> log;
    int calls = 0;
};

// --- Sequence -------------------------------------------------------------------------------

TEST_F(CompositeTest, ZeroLengthStepsAtTheStartRunOnTheFirstStep) {
    // A negative delay has to behave as one of no time and must not hold the sequence back.
    for (float delay : {0.f, -1.f}) {
        calls = 0;
        run(Sequence::create(DelayTime::create(delay), count(), nullptr));
        EXPECT_EQ(calls, 0) << "nothing runs before the first step";
        steps(1);
        EXPECT_EQ(calls, 1) << "delay " << delay;
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(CompositeTest, InstantsRunInOrderOnOneStep) {
    // Place and Hide sit between the callbacks to show that instants of different kinds do not use
    // up the step: all five children have no length, so one step covers them.
    run(Sequence::create(record("a"), Place::create({7, 8}), record("b"), Hide::create(),
                         record("c"), nullptr));
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, CallbackBetweenMovesRunsWhenTheFirstEnds) {
    node->setPosition(0, 0);
    // A value the move never passes through, as x goes from 0 to 60 with y at 0, so an early call
    // would show.
    Vec2 seen{-1, -1};
    run(Sequence::create(MoveBy::create(1.f, {60, 0}),
                         CallFunc::create([&] { seen = node->getPosition(); }),
                         MoveBy::create(1.f, {0, 60}), nullptr));
    // Sixty steps are 59/60 s, one short of the end of the first move.
    steps(60);
    EXPECT_EQ(seen, Vec2(-1, -1));
    // The move has to be brought to its end before the callback runs, otherwise the callback would
    // see the position of the step before.
    steps(1);
    EXPECT_NEAR(seen.x, 60.f, 1e-3f);
    EXPECT_NEAR(seen.y, 0.f, 1e-3f);
    steps(30);
    EXPECT_NEAR(node->getPositionY(), 30.f, 1e-3f);
    steps(30);
    EXPECT_NEAR(node->getPositionY(), 60.f, 1e-3f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, OneLargeStepFinishesEveryChildItCovers) {
    node->setPosition(0, 0);
    run(Sequence::create(MoveBy::create(0.5f, {10, 0}), record("x"),
                         MoveBy::create(0.5f, {0, 10}), record("y"),
                         MoveBy::create(0.5f, {5, 5}), nullptr));
    steps(1);
    // 0.9 s covers the first move (0.5 s) and its callback, then leaves 0.4 s of the second: 0.4 /
    // 0.5 of 10 is y = 8.
    steps(1, 0.9f);
    EXPECT_EQ(log, (std::vector<std::string>{"x"}));
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 8.f, 1e-3f);
    // Far more time than the 0.6 s left. The surplus is dropped: the last move adds its (5, 5)
    // once, to end at (15, 15).
    steps(1, 5.f);
    EXPECT_EQ(log, (std::vector<std::string>{"x", "y"}));
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 15.f, 1e-3f);
    EXPECT_EQ(running(), 0u);
}

// A delay in a sequence ends on the step where any other child of its length would: the
// sequence's clock, the step each call runs on and the end agree with a sequence whose waits
// are plain interval actions, whatever the lengths and the steps (short, long, of no time,
// large ones that cover several children), and when the sequence's length is changed midway.
TEST_F(CompositeTest, DelaysEndOnTheStepsOtherChildrenOfTheirLengthWould) {
    // An interval action that does nothing, as a delay, but of another kind.
    struct Wait : ActionInterval {
        // The result is autoreleased, so a caller that needs it beyond the pool's next clearing
        // has to retain it or hand it to an owner.
        static Wait* create(float seconds) {
            auto* w = new Wait();
            w->initWithDuration(seconds);
            w->autorelease();
            return w;
        }
        Wait* clone() const override { return create(_duration); }
    };
    struct Case {
        std::vector<float> waits;
        std::vector<float> dts;  // repeated in turn
        int count;
        // Negative means the length is left alone, which keeps 0 free as a real length to set.
        float lengthAfter = -1.f;  // set on both sequences after a third of the steps
    };
    // Each count leaves room for the whole sequence to end, as the check after the loop needs: 100
    // s + 1 s takes 6061 steps of the 6100. In the row with steps of 0.29999, 0.31 and 1.7 s the
    // first only starts the sequence, the second covers one wait and the third covers the other
    // two.
    const Case cases[] = {
        {{1.f}, {kStep}, 70},
        {{0.1f, 0.2f, 0.3f}, {kStep}, 50},
        {{0.5f, 0.f, 2.5f}, {kStep, 0.f, 0.05f}, 200},
        {{1e-5f, 3e-6f, 0.25f}, {1e-6f, kStep}, 60},
        {{100.f, 1.f}, {kStep}, 6100},
        {{0.3f, 0.3f, 0.3f}, {0.29999f, 0.31f, 1.7f}, 8},
        {{2.f, 1.f}, {kStep}, 200, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.waits.size() << " waits, first " << c.waits[0]);
        int delayCalls = 0;
        int waitCalls = 0;
        std::vector<FiniteTimeAction*> delays;
        std::vector<FiniteTimeAction*> waits;
        for (float seconds : c.waits) {
            delays.push_back(DelayTime::create(seconds));
            delays.push_back(CallFunc::create([&] { ++delayCalls; }));
            waits.push_back(Wait::create(seconds));
            waits.push_back(CallFunc::create([&] { ++waitCalls; }));
        }
        // Held here because the loop goes on asking both sequences for their clock and state after
        // they have ended and the manager has let go of them.
        RefPtr<Sequence> withDelays(Sequence::create(delays));
        RefPtr<Sequence> withWaits(Sequence::create(waits));
        // A node of its own lets the manager's running counts be compared between the two
        // sequences.
        RefPtr<TestNode> other(TestNode::create());
        run(withDelays.get());
        run(withWaits.get(), other.get());
        for (int i = 0; i < c.count; ++i) {
            // In the last case this is i = 66, when 65/60 s, about 1.08 s, have passed. The new
            // length of 0.5 s is already behind the clock, and both calls are still expected to
            // run.
            if (c.lengthAfter >= 0.f && i == c.count / 3) {
                withDelays->setDuration(c.lengthAfter);
                withWaits->setDuration(c.lengthAfter);
            }
            steps(1, c.dts[static_cast<size_t>(i) % c.dts.size()]);
            ASSERT_EQ(delayCalls, waitCalls) << "step " << i;
            // Compared exactly, without a tolerance: a delay has to advance the sequence's clock
            // by the same float arithmetic as any other interval, or rounding would in time move a
            // call to another step.
            ASSERT_EQ(withDelays->getElapsed(), withWaits->getElapsed()) << "step " << i;
            ASSERT_EQ(withDelays->isDone(), withWaits->isDone()) << "step " << i;
            ASSERT_EQ(manager->getNumberOfRunningActionsInTarget(node.get()),
                      manager->getNumberOfRunningActionsInTarget(other.get()))
                << "step " << i;
        }
        EXPECT_EQ(delayCalls, static_cast<int>(c.waits.size())) << "every call ran";
        manager->removeAllActions();
    }
}

// Short sequences and long ones, nulls left out, run their children in order, clone and
// reverse alike.
TEST_F(CompositeTest, SequencesOfAnyLengthRunTheirChildrenInOrder) {
    for (int length : {1, 4, 5, 9}) {
        SCOPED_TRACE(length);
        log.clear();
        node->setPosition(Vec2::ZERO);
        // A null at the front and one inside each pair show that the list form skips nulls and
        // does not stop at the first.
        std::vector<FiniteTimeAction*> children{nullptr};
        for (int i = 0; i < length; ++i) {
            children.push_back(MoveBy::create(0.25f, {1.f, 0.f}));
            children.push_back(nullptr);
            children.push_back(record(std::to_string(i)));
        }
        Sequence* sequence = Sequence::create(children);
        ASSERT_NE(sequence, nullptr);
        // Length 4 gives a list of 13 entries, 5 of them null, so 8 children are counted.
        EXPECT_EQ(sequence->getActionCount(), static_cast<size_t>(2 * length));
        EXPECT_FLOAT_EQ(sequence->getDuration(), 0.25f * static_cast<float>(length));
        // Both copies are taken before the sequence runs, and held so that they last until their
        // own turn.
        RefPtr<Sequence> copy(sequence->clone());
        RefPtr<Sequence> reversed(sequence->reverse());
        ASSERT_TRUE(reversed);
        run(sequence);
        steps(16);  // 0.25 s: the first move ends, its callback runs
        EXPECT_EQ(log, std::vector<std::string>{"0"});
        // Each further pair needs 15 steps, so this runs 15 steps past the end; an extra call in
        // that time would show in the log.
        steps(15 * length);
        std::vector<std::string> all;
        for (int i = 0; i < length; ++i) all.push_back(std::to_string(i));
        EXPECT_EQ(log, all);
        EXPECT_FLOAT_EQ(node->getPositionX(), static_cast<float>(length));
        EXPECT_EQ(running(), 0u);

        log.clear();
        run(copy.get());
        // A full run ends on step 15 * length + 1, which 16 * length reaches even for length 1,
        // where both are 16.
        steps(16 * length);
        EXPECT_EQ(log, all) << "the clone";
        // MoveBy is relative, so the clone goes on from where the first run left the node. The
        // reverse then takes one length back off.
        EXPECT_FLOAT_EQ(node->getPositionX(), static_cast<float>(2 * length));

        log.clear();
        run(reversed.get());
        steps(16 * length);
        EXPECT_EQ(log, std::vector<std::string>(all.rbegin(), all.rend())) << "the reverse";
        EXPECT_FLOAT_EQ(node->getPositionX(), static_cast<float>(length));
    }
}

TEST_F(CompositeTest, CreateFormsAgree) {
    std::vector<FiniteTimeAction*> list{DelayTime::create(0.5f), DelayTime::create(0.25f)};
    Sequence* fromVector = Sequence::create(list);
    Sequence* twoActions =
        Sequence::createWithTwoActions(DelayTime::create(0.5f), DelayTime::create(0.25f));
    // The variadic form ends at the first null, like the classic list.
    Sequence* variadic = Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.25f),
                                          nullptr, DelayTime::create(9.f));
    Sequence* braced = Sequence::create({DelayTime::create(0.5f), DelayTime::create(0.25f)});
    // 0.5 + 0.25 = 0.75 s. Had the variadic form read on past its null, it would last 9.75 s and
    // hold three children.
    for (Sequence* s : {fromVector, twoActions, variadic, braced}) {
        EXPECT_FLOAT_EQ(s->getDuration(), 0.75f);
        EXPECT_EQ(s->getActionCount(), 2u);
    }
    // An empty list still gives a sequence and not null, and that sequence ends on its first step.
    Sequence* empty = Sequence::create(std::vector<FiniteTimeAction*>{});
    ASSERT_NE(empty, nullptr);
    run(empty);
    steps(1);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, ChildrenStartWhenReachedAndStopWhenLeft) {
    RecordingAction* first = RecordingAction::create(0.5f);
    RecordingAction* second = RecordingAction::create(0.5f);
    run(Sequence::create(first, second, nullptr));
    steps(1);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(second->starts, 0);
    // Step 31 is 0.5 s: the first child gets its last update and is stopped, and the second starts
    // on that same step, with no idle step between them.
    steps(30);
    EXPECT_EQ(first->stops, 1);
    // Exactly 1, not nearly: a child must see its full progress before it is stopped, or it would
    // end just short of its goal.
    EXPECT_EQ(first->times.back(), 1.f);
    EXPECT_EQ(second->starts, 1);
    steps(30);
    EXPECT_EQ(second->stops, 1);
    EXPECT_EQ(second->times.back(), 1.f);
}

// --- Spawn ----------------------------------------------------------------------------------

TEST_F(CompositeTest, SpawnRunsSideBySideAndLastsAsLongAsItsLongestChild) {
    node->setPosition(0, 0);
    RecordingAction* shortOne = RecordingAction::create(0.5f);
    run(Spawn::create(MoveBy::create(1.f, {60, 0}), ScaleTo::create(0.5f, 2.f), shortOne,
                      count(), nullptr));
    steps(1);
    EXPECT_EQ(calls, 1) << "the instant runs at the start";
    // 16 steps are 0.25 s: half of the scale from 1 to 2 and a quarter of the 60 units.
    steps(15);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-3f);
    steps(15);
    EXPECT_NEAR(node->getScaleX(), 2.f, 1e-3f);
    EXPECT_EQ(shortOne->stops, 1) << "a shorter child stops when its own time is up";
    EXPECT_EQ(running(), 1u);
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
    EXPECT_EQ(running(), 0u);
    // The spawn went on for 0.5 s after these children ended, and neither was run or stopped a
    // second time.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shortOne->stops, 1);
}

TEST_F(CompositeTest, SpawnCreateFormsAgree) {
    // Nulls in a list are skipped; the variadic form ends at the first one.
    std::vector<FiniteTimeAction*> list{RecordingAction::create(0.5f), nullptr, RecordingAction::create(0.25f)};
    Spawn* fromVector = Spawn::create(list);
    Spawn* twoActions = Spawn::createWithTwoActions(RecordingAction::create(0.5f), RecordingAction::create(0.25f));
    Spawn* variadic = Spawn::create(RecordingAction::create(0.5f), RecordingAction::create(0.25f), nullptr,
                                    RecordingAction::create(9.f));
    // A spawn lasts as long as its longest child, here 0.5 s; reading past the null would give 9
    // s. All three then run on the same node at once.
    for (Spawn* s : {fromVector, twoActions, variadic}) {
        EXPECT_FLOAT_EQ(s->getDuration(), 0.5f);
        run(s);
    }
    steps(1);
    // These are the children given to the first spawn. The cast turns the null entry into null, so
    // it is passed over.
    for (FiniteTimeAction* a : list) {
        if (auto* r = dynamic_cast<RecordingAction*>(a)) {
            EXPECT_EQ(r->starts, 1);
        }
    }
    steps(40);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, SpawnFinishesEverythingOnOneLargeStep) {
    node->setPosition(0, 0);
    run(Spawn::create(MoveBy::create(1.f, {60, 0}), RotateBy::create(0.3f, 90.f), nullptr));
    steps(1);
    // 3 s is beyond both lengths, so each child has to stop at its own goal and not go past it.
    steps(1, 3.f);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 90.f, 1e-3f);
    EXPECT_EQ(running(), 0u);
}

// --- Repeat ---------------------------------------------------------------------------------

TEST_F(CompositeTest, RepeatRunsItsPassesOnTime) {
    run(Repeat::create(Sequence::create(DelayTime::create(0.1f), count(), nullptr), 5));
    steps(6);
    EXPECT_EQ(calls, 0);
    steps(1);
    EXPECT_EQ(calls, 1) << "first pass ends at 0.1 s, step 7";
    // Step 30 is 29/60 s, about 0.483 s, so the passes ending at 0.2, 0.3 and 0.4 s have joined
    // the first. The fifth ends at 0.5 s, on step 31.
    steps(23);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(running(), 1u);
    steps(1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, RepeatCountsEveryPassOfOneLargeStep) {
    // The call comes first in each pass, so the first is made on the starting step, before any
    // time has passed.
    run(Repeat::create(Sequence::create(count(), DelayTime::create(0.1f), nullptr), 5));
    steps(1);
    EXPECT_EQ(calls, 1);
    // 10 s would hold a hundred passes of 0.1 s, but only the four that are left may run.
    steps(1, 10.f);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, RepeatOfAnInstantRunsAllPassesAtOnce) {
    // Passes of no length need no time between them, so the count alone ends the repeat.
    run(Repeat::create(count(), 3));
    steps(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, RepeatedMovesAddUpAndRestartEachPass) {
    node->setPosition(0, 0);
    RecordingAction* probe = RecordingAction::create(0.5f);
    // Each pass starts the move afresh from where the last one ended: 10, 20, 30. The probe shows
    // that every start is paired with a stop.
    run(Repeat::create(Spawn::create(MoveBy::create(0.5f, {10, 0}), probe, nullptr), 3));
    steps(91);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_EQ(probe->starts, 3);
    EXPECT_EQ(probe->stops, 3);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, RepeatForeverKeepsCountingAndNeverEnds) {
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), count(), nullptr)));
    steps(61);
    EXPECT_EQ(calls, 4);
    steps(1, 1.f);
    EXPECT_EQ(calls, 8) << "a one-second step covers four passes";
    // 600 steps are 10 s, or 40 passes of 0.25 s on top of the 8 so far.
    steps(600);
    EXPECT_EQ(calls, 48);
    EXPECT_EQ(running(), 1u);
}

TEST_F(CompositeTest, RepeatForeverOfAZeroLengthActionRunsOncePerStep) {
    // A pass without length never uses up the step's time, so catching up by time would not end.
    // One pass per step is the rule.
    run(RepeatForever::create(Sequence::create(count(), nullptr)));
    steps(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeTest, RepeatForeverKeepsPhaseAcrossPasses) {
    node->setPosition(0, 0);
    run(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0}), nullptr)));
    steps(1);
    // Each pass of 1 s returns to 0, and the 0.25 s left over is half of the first leg: x = 5.
    // Dropping the remainder at a pass's end would leave the node at 0.
    steps(1, 2.25f);  // two passes and a half-leg
    EXPECT_NEAR(node->getPositionX(), 5.f, 1e-3f);
}

// --- Speed ----------------------------------------------------------------------------------

TEST_F(CompositeTest, SpeedScalesTheInnerTime) {
    node->setPosition(0, 0);
    auto* fast = Speed::create(MoveBy::create(1.f, {60, 0}), 2.f);
    run(fast);
    // 0.25 s at double speed is 0.5 s of the move, so x = 30.
    steps(16);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    // The new speed applies only to time still to come: 0.5 s at half speed adds 0.25 s to the
    // inner clock, from 0.5 to 0.75, and x = 45 without a jump.
    fast->setSpeed(0.5f);
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 45.f, 1e-3f);
    EXPECT_EQ(running(), 1u);
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
    EXPECT_EQ(running(), 0u);
}

// --- tags, clones, stopping from callbacks ----------------------------------------------------

TEST_F(CompositeTest, TaggedActionsAreFoundAndStoppedByTag) {
    node->setPosition(0, 0);
    Action* move = MoveBy::create(1.f, {60, 0});
    move->setTag(7);
    run(move);
    Action* spin = RotateBy::create(1.f, 90.f);
    spin->setTag(8);
    run(spin);
    EXPECT_EQ(manager->getActionByTag(7, node.get()), move);
    // 0.5 s in, the move is halfway, at 30.
    steps(31);
    manager->removeActionByTag(7, node.get());
    EXPECT_EQ(manager->getActionByTag(7, node.get()), nullptr);
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f) << "the stopped move stays where it was";
    EXPECT_NEAR(node->getRotation(), 90.f, 1e-3f) << "the other one ran to its end";
}

TEST_F(CompositeTest, ClonesRunIndependently) {
    RefPtr<TestNode> other = TestNode::create();
    node->setPosition(0, 0);
    other->setPosition(100, 0);
    auto* original = Sequence::create(MoveBy::create(0.5f, {10, 0}), count(), nullptr);
    original->setTag(3);
    run(original);
    steps(16);
    // Cloned when the original is 0.25 s in, to show that neither its progress nor its start
    // position is carried over.
    Sequence* copy = original->clone();
    EXPECT_NE(copy->getTag(), 3) << "a clone starts untagged";
    run(copy, other.get());
    // The original reaches 0.5 s and makes its call, while the clone is only at 0.25 s, 5 units on
    // from 100.
    steps(16);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    EXPECT_NEAR(other->getPositionX(), 105.f, 1e-3f) << "the clone starts from its own beginning";
    steps(15);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(other->getPositionX(), 110.f, 1e-3f);
}

TEST_F(CompositeTest, StoppingTheSequenceFromItsOwnCallbackEndsItThere) {
    Sequence* seq = nullptr;
    // The lambda captures the variable by reference and reads it only when the call runs, after
    // the assignment, which is why seq is declared beforehand.
    seq = Sequence::create(CallFunc::create([&] { manager->removeAction(seq); }), count(),
                           MoveBy::create(1.f, {10, 0}), nullptr);
    node->setPosition(0, 0);
    run(seq);
    AutoreleasePool::getInstance().clear();  // the manager holds the only reference now
    // The removal drops the last owner's reference while the sequence is still on the call stack,
    // so it has to stay alive until the step is over. Its later children must not run.
    steps(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, StoppingARepeatFromInsideItsSequenceEndsBoth) {
    // Here too the variable is captured inside its own initializer, which works because the
    // callback reads it only once the loop is running.
    RepeatForever* loop = RepeatForever::create(Sequence::create(
        DelayTime::create(0.1f), count(), CallFunc::create([&] { manager->removeAction(loop); }),
        count(), nullptr));
    run(loop);
    AutoreleasePool::getInstance().clear();
    steps(1);
    // 5 s would cover dozens of passes. The removal has to end the current pass before its second
    // count and also keep the repeat from starting another.
    steps(1, 5.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, RemovingTheNodeWithCleanupFromItsCallbackIsSafe) {
    // The parent and the manager are the child's only owners: the removal frees it once the
    // manager's step is over, and nothing after the callback may touch it before then.
    auto byCallback = []() -> FiniteTimeAction* {
        return CallFuncN::create([](Node* n) { n->removeFromParent(); });
    };
    auto byAction = []() -> FiniteTimeAction* { return RemoveSelf::create(true); };
    // The unary plus turns each lambda into a plain function pointer, giving both the one type the
    // list needs. That works only while they capture nothing.
    for (auto remove : {+byCallback, +byAction}) {
        calls = 0;
        RefPtr<Node> parent = Node::create();
        TestNode* child = TestNode::create();
        child->setActionManager(manager.get());
        parent->addChild(child);
        run(Sequence::create(count(), remove(), count(), MoveBy::create(1.f, {10, 0}), nullptr),
            child);
        // Gives up the references held by the pool, so that the ownership described above really
        // holds.
        AutoreleasePool::getInstance().clear();
        // The child may be gone after this step, so from here on only the parent and the manager
        // are asked.
        steps(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        EXPECT_EQ(running(), 0u);
        // Further steps show that the manager no longer visits the removed node.
        steps(5);
    }
}

TEST_F(CompositeTest, SequenceRunOnARunningNodeThroughTheDirector) {
    RefPtr<Scene> scene = Scene::create();
    runScene(scene.get());
    TestNode* child = TestNode::create();
    scene->addChild(child);
    // Started through the node and driven by step(), where the other tests use run() and steps().
    // The timing is the same: 0.5 s ends on step 31.
    child->runAction(Sequence::create(MoveTo::create(0.5f, {30, 0}), count(), nullptr));
    step(31);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(child->getPositionX(), 30.f, 1e-3f);
}

}  // namespace
