/*
 * Checks the animations and endless loops made from a printf-style frame name pattern and a range
 * of numbers. Frames are first put into the sprite frame cache under the names the pattern should
 * give, and the fixture keeps their pointers in the same order, so a result is compared by
 * identity. The last test plays a loop beside a general repeated Animate on a second sprite and
 * expects both to show the same frame after each update.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "common/FrameLoop.h"
#include "engine/2d/Sprite.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Animate.h"
#include "engine/action/Repeat.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animation.h"
#include "support/EngineFixture.h"

namespace {

class FrameLoopTest : public testkit::EngineTest {
protected:
    // Caches one frame under each name and remembers it.
    void cache(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // The frames have no texture and equal rectangles, so only their addresses tell them
            // apart.
            auto* frame = engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, 8, 8));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
            cached.push_back(frame);
        }
    }
    // Unwraps the frames in playing order, so that the result compares directly with the cached
    // list. The pointers are not owned.
    static std::vector<engine::SpriteFrame*> framesOf(const engine::Animation* animation) {
        std::vector<engine::SpriteFrame*> out;
        for (const auto& frame : animation->getFrames()) out.push_back(frame.get());
        return out;
    }
    std::vector<engine::SpriteFrame*> cached;
};

// The number lands where the pattern's conversion stands, whatever surrounds it; a pattern with
// another conversion is formatted as written.
TEST_F(FrameLoopTest, NamesEachFrameByItsNumber) {
    struct Case {
        const char* pattern;
        int first;
        int last;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"gem%d.png", 1, 3, {"gem1.png", "gem2.png", "gem3.png"}},
        {"%d_trail", 9, 11, {"9_trail", "10_trail", "11_trail"}},
        {"glow_%d", -1, 0, {"glow_-1", "glow_0"}},
        {"pad%02d.png", 8, 10, {"pad08.png", "pad09.png", "pad10.png"}},
        {"pct%d%%.png", 1, 2, {"pct1%.png", "pct2%.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The list must hold this case's frames alone. Names left in the sprite frame cache by
        // other cases do no harm, since no two cases share one.
        cached.clear();
        cache(c.names);
        engine::Animation* animation = makeFrameAnimation(c.pattern, c.first, c.last, 0.1f, true);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(framesOf(animation), cached);
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
        EXPECT_TRUE(animation->getRestoreOriginalFrame());
    }
}

TEST_F(FrameLoopTest, LeavesOutNamesTheCacheLacksAndBuildsEmptyRanges) {
    // The name spark2.png is left out on purpose, so the range 1 to 3 gives two frames, in the
    // order of their numbers.
    cache({"spark1.png", "spark3.png"});
    EXPECT_EQ(framesOf(makeFrameAnimation("spark%d.png", 1, 3, 0.1f, false)), cached);
    // A range that ends before it starts gives an animation without frames and not null, which
    // framesOf could not read.
    EXPECT_TRUE(framesOf(makeFrameAnimation("spark%d.png", 3, 1, 0.1f, false)).empty());
    EXPECT_NE(makeFrameLoop("spark%d.png", 1, 3, 0.1f, false), nullptr);
}

// The loop shows, on every step, the frame a repeat for ever of the animation's Animate shows:
// through pass ends, a step over several passes and steps of no time; with the first frame to
// bring back or without.
TEST_F(FrameLoopTest, ShowsTheFramesARepeatedAnimateShowsOnEveryStep) {
    cache({"spark1.png", "spark2.png", "spark3.png"});
    // Three frames of 0.1 seconds make a pass of 0.3, so the step of 1.3 covers more than four
    // passes and 0.23 jumps over a frame. The seven steps add up to 1.63 seconds, no multiple of a
    // pass, so each round meets the loop at another point.
    const float steps[] = {1.f / 60.f, 1.f / 60.f, 0.f, 0.23f, 1.f / 60.f, 1.3f, 0.05f};
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restoring" : "not restoring");
        // A manager driven by hand gives both actions exactly the same steps.
        engine::RefPtr<engine::ActionManager> manager(engine::ActionManager::create());
        engine::RefPtr<engine::Sprite> loop(engine::Sprite::create()), composed(engine::Sprite::create());
        manager->addAction(makeFrameLoop("spark%d.png", 1, 3, 0.1f, restore), loop.get(), false);
        manager->addAction(engine::RepeatForever::create(engine::Animate::create(
                               makeFrameAnimation("spark%d.png", 1, 3, 0.1f, restore))),
                           composed.get(), false);
        // Collects the changes of frame. Without it, two sprites that both stood still would pass
        // the comparison.
        std::vector<engine::SpriteFrame*> shown;
        for (int i = 0; i < 300; ++i) {
            manager->update(steps[i % std::size(steps)]);
            ASSERT_EQ(loop->getSpriteFrame(), composed->getSpriteFrame()) << "step " << i;
            if (shown.empty() || shown.back() != loop->getSpriteFrame()) shown.push_back(loop->getSpriteFrame());
        }
        EXPECT_GE(shown.size(), 10u) << "the frames go round";
        // Stopping is compared in both modes, since a stop can also change the frame a sprite
        // shows.
        manager->removeAllActionsFromTarget(loop.get());
        manager->removeAllActionsFromTarget(composed.get());
        EXPECT_EQ(loop->getSpriteFrame(), composed->getSpriteFrame()) << "after the stop";
    }
}

}  // namespace
