// Frame animations on a node that records the frames it is shown.
#include <climits>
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

TEST_F(AnimateTest, EmptyAnimationIsHarmless) {
    run(Animate::create(Animation::create()));
    steps(2);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(shown(), -1);
}

}  // namespace
