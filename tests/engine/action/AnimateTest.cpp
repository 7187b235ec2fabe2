// Frame animations on a node that records the frames it is shown.
#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

#include "engine/action/Actions.h"
#include "ActionTestKit.h"

using namespace engine;
using namespace actiontest;

namespace {

class AnimateTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        for (int i = 0; i < 4; ++i) frames.emplace_back(makeFrame(static_cast<float>(i)));
        original = makeFrame(100.f);
        node->setSpriteFrame(original.get());
        node->shownFrames.clear();
    }
    Animation* animation(float delay, unsigned int loops, bool restore) {
        std::vector<SpriteFrame*> list;
        for (auto& f : frames) list.push_back(f.get());
        Animation* a = Animation::createWithSpriteFrames(list, delay, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    int shown() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (node->getSpriteFrame() == frames[i].get()) return static_cast<int>(i);
        return node->getSpriteFrame() == original.get() ? -1 : -2;
    }

    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<SpriteFrame> original;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndRestoresTheOriginal) {
    // Four frames of 0.1 s: frame k from 0.1k s, that is from step 6k + 1.
    run(Animate::create(animation(0.1f, 1, true)));
    std::vector<std::pair<int, int>> expected{{1, 0}, {6, 0}, {7, 1}, {13, 2}, {19, 3}, {24, 3}};
    int taken = 0;
    for (auto [stepsTaken, frame] : expected) {
        steps(stepsTaken - taken);
        taken = stepsTaken;
        EXPECT_EQ(shown(), frame) << "after " << taken << " steps";
    }
    steps(1);  // 0.4 s: the end
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(shown(), -1) << "the frame from before the animation is back";
    EXPECT_EQ(node->shownFrames.size(), 5u) << "each frame once, then the original";
}

TEST_F(AnimateTest, WithoutRestoreTheLastFrameStays) {
    run(Animate::create(animation(0.1f, 1, false)));
    steps(25);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(shown(), 3);
}

TEST_F(AnimateTest, LoopsReplayTheFrames) {
    auto* animate = Animate::create(animation(0.1f, 2, false));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    run(animate);
    steps(25);  // 0.4 s: second pass begins
    EXPECT_EQ(shown(), 0);
    steps(6);
    EXPECT_EQ(shown(), 1);
    steps(18);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(node->shownFrames.size(), 8u);
}

TEST_F(AnimateTest, ForeverLoopsNeverEnd) {
    for (unsigned int loops : {UINT_MAX, Animation::kForeverLoops}) {
        node->shownFrames.clear();
        run(Animate::create(animation(0.1f, loops, true)));
        steps(60 * 60);  // a minute
        EXPECT_EQ(running(), 1u) << "loops " << loops;
        steps(1);  // 60.0 s: 600 frames shown, the 601st (frame 0) now
        EXPECT_EQ(shown(), 0);
        EXPECT_EQ(node->shownFrames.size(), 601u);
        steps(6);
        EXPECT_EQ(shown(), 1);
        manager->removeAllActions();
        node->setSpriteFrame(original.get());
    }
}

TEST_F(AnimateTest, DurationOverrideSpreadsTheFramesOverIt) {
    // Eight frames of 1/60 s squeezed into 0.13333334 s: one frame a step, then the original.
    std::vector<SpriteFrame*> list;
    std::vector<RefPtr<SpriteFrame>> eight;
    for (int i = 0; i < 8; ++i) {
        eight.emplace_back(makeFrame(10.f + static_cast<float>(i)));
        list.push_back(eight.back().get());
    }
    Animation* a = Animation::createWithSpriteFrames(list, 1.f / 60.f, 1);
    a->setRestoreOriginalFrame(true);
    auto* animate = Animate::create(a);
    animate->setDuration(0.13333334f);
    int ended = 0;
    run(Sequence::create(animate, CallFunc::create([&] { ++ended; }), nullptr));
    for (int i = 0; i < 8; ++i) {
        steps(1);
        EXPECT_EQ(node->getSpriteFrame(), eight[static_cast<size_t>(i)].get()) << "step " << i;
    }
    EXPECT_EQ(ended, 0);
    steps(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(node->getSpriteFrame(), original.get());
}

// Steps between frame changes only move the clock on: an Animate stepped by the manager shows,
// on every step, the frame of one driven through update() with the interval's own clock (start
// at 0, add each step's time, progress = elapsed / duration clamped, 1 at the end), at steps
// that land on frame starts and between them, with loops, a duration set after the start and
// steps that stand still.
TEST_F(AnimateTest, SteppedFramesMatchTheIntervalsClockOnEveryStep) {
    struct Case {
        const char* name;
        float delay;
        unsigned int loops;
        float dt;
        float durationFromStep40;  // 0: left as it is
    };
    const Case cases[] = {
        {"frame starts on steps", 0.1f, 1, kStep, 0.f},
        {"uneven", 0.137f, 3, 0.0123f, 0.f},
        {"long steps", 0.05f, 2, 0.071f, 0.f},
        {"duration set on the way", 0.1f, 2, kStep, 1.7f},
        {"standing still", 0.1f, 1, 0.f, 0.f},
        {"for ever", 0.137f, Animation::kForeverLoops, 0.0123f, 0.f},
        {"for ever, frame starts on steps", 0.1f, UINT_MAX, kStep, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestNode> byHand = TestNode::create();
        Animate* stepped = Animate::create(animation(c.delay, c.loops, false));
        RefPtr<Animate> reference = Animate::create(animation(c.delay, c.loops, false));
        run(stepped);
        reference->startWithTarget(byHand.get());
        double elapsed = 0.0;
        for (int i = 0; i < 200 && running() > 0; ++i) {
            if (i == 40 && c.durationFromStep40 > 0.f) {
                stepped->setDuration(c.durationFromStep40);
                reference->setDuration(c.durationFromStep40);
            }
            const float dt = i == 0 ? 0.f : (c.dt > 0.f ? c.dt : (i < 3 ? kStep : 0.f));
            steps(1, dt);
            if (i > 0) elapsed += dt;
            const double d = std::max(static_cast<double>(reference->getDuration()), 1e-7);
            const float t = elapsed + kTimeEpsilon >= reference->getDuration()
                                ? 1.f
                                : static_cast<float>(std::clamp(elapsed / d, 0.0, 1.0));
            reference->update(t);
            ASSERT_EQ(node->getSpriteFrame(), byHand->getSpriteFrame()) << "step " << i;
        }
        manager->removeAllActions();
    }
}

TEST_F(AnimateTest, ReverseAndCloneKeepTheFramesAndTiming) {
    auto* animate = Animate::create(animation(0.1f, 1, false));
    animate->setDuration(0.2f);
    Animate* back = animate->reverse();
    EXPECT_FLOAT_EQ(back->getDuration(), 0.2f);
    EXPECT_FLOAT_EQ(animate->clone()->getDuration(), 0.2f);
    run(back);
    steps(1);
    EXPECT_EQ(shown(), 3);
    steps(12);
    EXPECT_EQ(shown(), 0);
}

TEST_F(AnimateTest, ANodeWithoutFramesIsReportedAndLeftAlone) {
    RefPtr<Node> plain = Node::create();
    int before = assertFailureCount();
    run(Animate::create(animation(0.1f, 1, true)), plain.get());
    steps(30);
    EXPECT_EQ(assertFailureCount(), before + 1);
    EXPECT_EQ(running(), 0u);
}

// A progress that is not a number (a broken ease or time scale) leaves the frame an animation
// that loops for ever shows alone, whatever its frame count.
TEST_F(AnimateTest, AProgressThatIsNotANumberKeepsTheFrameALoopForEverShows) {
    for (size_t count : {3u, 4u}) {
        std::vector<SpriteFrame*> list;
        for (size_t i = 0; i < count; ++i) list.push_back(frames[i].get());
        auto* animate = Animate::create(Animation::createWithSpriteFrames(list, 0.1f, Animation::kForeverLoops));
        run(animate);
        steps(7);  // 0.1 s: the second frame
        ASSERT_EQ(shown(), 1) << count << " frames";
        const size_t before = node->shownFrames.size();
        animate->update(std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(shown(), 1) << count << " frames";
        EXPECT_EQ(node->shownFrames.size(), before) << count << " frames";
        manager->removeAllActions();
    }
}

TEST_F(AnimateTest, EmptyAnimationIsHarmless) {
    run(Animate::create(Animation::create()));
    steps(2);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(shown(), -1);
}

}  // namespace
