// The gem looks a layer keeps: a gem built from them shows the frames an uncached gem shows, on
// every frame, for every kind; each kind's look is made once; a look with a frame missing from
// the cache is not kept, so the frame is found once it is cached. And a gem whose fall is too
// long for the one-object flight.
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animation.h"
#include "game/prop/PropFixture.h"
#include "prop/Gem.h"
#include "prop/GemLooks.h"

namespace {

using engine::Vec2;
using proptest::PropTest;

TEST_F(PropTest, AGemFromKeptLooksShowsTheFramesOfAnUncachedOne) {
    plane->setPlanePosition({-1000.f, -1000.f});
    GemLooks looks;
    for (GemType kind : {GEM_SMALL, GEM_MIDDLE, GEM_LARGE}) {
        SCOPED_TRACE(kind);
        Gem* plain = drop(Gem::create(kind, 1.f, 1.f), {200.f, 500.f});
        Gem* kept = drop(Gem::create(kind, 1.f, 1.f, &looks), {200.f, 500.f});
        Gem* second = drop(Gem::create(kind, 1.f, 1.f, &looks), {200.f, 500.f});
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(second, nullptr);
        for (int frame = 0; frame < 80; ++frame) {
            ASSERT_NE(plain->getPropSprite()->getSpriteFrame(), nullptr);
            ASSERT_EQ(kept->getPropSprite()->getSpriteFrame(), plain->getPropSprite()->getSpriteFrame()) << frame;
            ASSERT_EQ(second->getPropSprite()->getSpriteFrame(), plain->getPropSprite()->getSpriteFrame()) << frame;
            step();
        }
        EXPECT_EQ(kept->getPropSprite()->getContentSize(), plain->getPropSprite()->getContentSize());
        EXPECT_EQ(kept->getPropSprite()->getBlendFunc(), plain->getPropSprite()->getBlendFunc());
    }
    EXPECT_EQ(looks.frameLoop(GEM_SMALL, "xiao%d.png", 1, 6, 1.f / 6.f),
              looks.frameLoop(GEM_SMALL, "xiao%d.png", 1, 6, 1.f / 6.f))
        << "made once";
}

TEST_F(PropTest, AGemLookWithAFrameMissingIsLookedUpAgain) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const engine::RefPtr<engine::SpriteFrame> third = cache->getSpriteFrameByName("da3.png");
    const engine::RefPtr<engine::SpriteFrame> first = cache->getSpriteFrameByName("da1.png");
    GemLooks looks;
    cache->removeSpriteFrameByName("da3.png");
    EXPECT_EQ(looks.frameLoop(GEM_LARGE, "da%d.png", 1, 6, 1.f / 6.f)->getFrames().size(), 5u);
    cache->addSpriteFrame(third.get(), "da3.png");
    EXPECT_EQ(looks.frameLoop(GEM_LARGE, "da%d.png", 1, 6, 1.f / 6.f)->getFrames().size(), 6u);

    cache->removeSpriteFrameByName("da1.png");
    EXPECT_EQ(Gem::create(GEM_LARGE, 1.f, 1.f, &looks), nullptr);
    cache->addSpriteFrame(first.get(), "da1.png");
    EXPECT_NE(drop(Gem::create(GEM_LARGE, 1.f, 1.f, &looks), {200.f, 500.f}), nullptr);
}

// A gem dropped so high that its fall outlasts the 10 s spin flies on the general actions and
// still leaves the bottom on time.
TEST_F(PropTest, AGemFallingLongerThanItsSpinStillLeavesOnTime) {
    plane->setPlanePosition({-1000.f, -1000.f});
    Gem* gem = drop(Gem::create(GEM_SMALL, 1.f, 1.f), {240.f, 5000.f});
    const engine::RefPtr<Gem> held(gem);
    stepSeconds(0.4f);
    step();
    const float y = gem->getPropPos().y;
    const float fall = ((y + proptest::kFrameSide) / 300.f) * 0.7f;
    ASSERT_GT(fall, 10.f);
    stepSeconds(fall - 0.1f);
    EXPECT_TRUE(listed(gem));
    EXPECT_LT(gem->getPropPos().y, 200.f);
    stepSeconds(0.2f);
    EXPECT_FALSE(listed(gem));
}

}  // namespace
