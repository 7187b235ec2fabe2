// Spare gems: a gem flown a while (left in its burst or its fall), finished with and made again
// from the spares, with the actions of its last life, is, on every frame, the gem a new one made
// from the same draws would be (place, turn, frame, size, blend, running actions, homing),
// through its burst and its fall or its homing and collection, for every kind; a kind without spares makes a new gem; a spare whose first frame has left the cache
// is not made again.
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Random.h"
#include "game/prop/PropFixture.h"
#include "prop/Gem.h"
#include "prop/GemLooks.h"
#include "prop/GemSpares.h"

namespace {

using engine::Vec2;
using proptest::PropTest;

constexpr uint32_t kSeed = 77;
constexpr float kTimeFactor = 0.3f;

struct Case {
    const char* name;
    GemType kind;
    int usedFrames;  // how long the spare flew in its last life: into its burst or its fall
    Vec2 planeAt;    // far off: the gems fall off the bottom; close by: they home and are collected
};

const Case kCases[] = {
    {"small falls", GEM_SMALL, 40, {-1000.f, -1000.f}},
    {"middle falls, spare left in its burst", GEM_MIDDLE, 3, {-1000.f, -1000.f}},
    {"large homes, spare left in its fall", GEM_LARGE, 20, {240.f, 420.f}},
    {"small homes", GEM_SMALL, 40, {300.f, 380.f}},
};

class GemSparesTest : public PropTest {
protected:
    // A gem that flew, turned and changed frames, then was finished with into `spares`.
    Gem* usedSpare(GemType kind, GemLooks& looks, GemSpares& spares, int frames = 40) {
        Gem* used = drop(Gem::create(kind, kTimeFactor, 1.f, &looks), {120.f, 700.f});
        const engine::RefPtr<Gem> held(used);
        for (int frame = 0; frame < frames; ++frame) step();
        spares.keep(kind, used);
        used->removeFromParentAndCleanup(true);
        return used;
    }
};

TEST_F(GemSparesTest, ASpareMadeAgainFliesAsANewGemOnEveryFrame) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        plane->setPlanePosition({-1000.f, -1000.f});
        GemLooks looks;
        GemSpares spares;
        Gem* used = usedSpare(c.kind, looks, spares, c.usedFrames);
        ASSERT_EQ(spares.count(c.kind), 1u);

        engine::Random::getInstance().seed(kSeed);
        Gem* fresh = drop(Gem::create(c.kind, kTimeFactor, 1.f, &looks), {240.f, 560.f});
        engine::Random::getInstance().seed(kSeed);
        Gem* again = drop(Gem::create(c.kind, kTimeFactor, 1.f, &looks, &spares), {240.f, 560.f});
        ASSERT_EQ(again, used) << "the spare, not a new gem";
        EXPECT_EQ(spares.count(c.kind), 0u);
        const engine::RefPtr<Gem> heldFresh(fresh), heldAgain(again);
        plane->setPlanePosition(c.planeAt);

        int frame = 0;
        for (; frame < 600 && listed(fresh); ++frame) {
            ASSERT_EQ(listed(again), listed(fresh)) << frame;
            ASSERT_EQ(again->getPropPos(), fresh->getPropPos()) << frame;
            ASSERT_EQ(again->getPropNode()->getRotation(), fresh->getPropNode()->getRotation()) << frame;
            ASSERT_EQ(again->getPropSprite()->getSpriteFrame(), fresh->getPropSprite()->getSpriteFrame()) << frame;
            ASSERT_EQ(again->getPropSprite()->getContentSize(), fresh->getPropSprite()->getContentSize());
            ASSERT_EQ(again->getPropSprite()->getBlendFunc(), fresh->getPropSprite()->getBlendFunc());
            ASSERT_EQ(again->getPropNode()->getNumberOfRunningActions(),
                      fresh->getPropNode()->getNumberOfRunningActions())
                << frame;
            ASSERT_EQ(again->getPropSprite()->getNumberOfRunningActions(),
                      fresh->getPropSprite()->getNumberOfRunningActions());
            ASSERT_EQ(again->getIsAdsorbing(), fresh->getIsAdsorbing()) << frame;
            step();
        }
        EXPECT_LT(frame, 600) << "the gems left";
        EXPECT_FALSE(listed(again)) << "left on the same frame";
    }
}

TEST_F(GemSparesTest, WithoutASpareOrWithItsFrameGoneANewGemIsMade) {
    plane->setPlanePosition({-1000.f, -1000.f});
    GemLooks looks;
    GemSpares spares;
    Gem* used = usedSpare(GEM_LARGE, looks, spares);
    const engine::RefPtr<Gem> held(used);
    Gem* other = drop(Gem::create(GEM_SMALL, kTimeFactor, 1.f, &looks, &spares), {200.f, 500.f});
    EXPECT_NE(other, used) << "a kind of its own";
    EXPECT_EQ(spares.count(GEM_LARGE), 1u);

    // With its first frame gone from the cache, neither the spare nor a new gem can be made.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const engine::RefPtr<engine::SpriteFrame> first = cache->getSpriteFrameByName("da1.png");
    cache->removeSpriteFrameByName("da1.png");
    EXPECT_EQ(Gem::create(GEM_LARGE, kTimeFactor, 1.f, nullptr, &spares), nullptr);
    EXPECT_EQ(spares.count(GEM_LARGE), 0u) << "the spare is let go of";
    EXPECT_EQ(used->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(used->getPropNode()->getNumberOfRunningActions(), 0u) << "nothing it started runs on";
    cache->addSpriteFrame(first.get(), "da1.png");
}

}  // namespace
