/*
 * Pins down which pack is offered after a battle, with one table of cases for wins and one for
 * failures. A fixed value replaces the random draw, so band edges can be hit exactly, and the
 * number of draws is checked beside the offer. A win also returns a new interval that has to be
 * fed into the next decision, and a separate test follows that chain over four wins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/ResultOffers.h"

namespace {

using namespace resultoffer;

// A draw that returns the given value and counts how often it was asked.
struct FixedDraw {
    float value;
    int calls = 0;
    // The returned function holds a pointer to this object, so the object must outlive it and stay
    // in place.
    Draw draw() {
        return [this] {
            ++calls;
            return value;
        };
    }
};

TEST(ResultOffersTest, WinRowsByGroupIntervalAndDraw) {
    struct Case {
        int group, unowned, interval, stamina, strikes;
        float r;
        Offer offer;
        int newInterval;
        int draws;
    };
    // In {1, 2, 1, 50, 0, 0.51f} the interval drops from 1 to 0, which makes an offer due; two
    // pairs are unowned, so one draw is made, and 0.51 lies just past the inclusive 0.5 edge,
    // giving the level-clear pack.
    const Case cases[] = {
        // Every group: a due interval offers the phoenix pack and starts again at 2.
        {0, 3, 0, 50, 0, 0.9f, OFFER_PHOENIX, 2, 0},
        {1, 0, -3, 50, 0, 0.9f, OFFER_PHOENIX, 2, 0},
        {2, 1, 0, 50, 0, 0.9f, OFFER_PHOENIX, 2, 0},
        // Group 0 waiting: the level-clear pack only when tired.
        {0, 3, 2, 50, 0, 0.f, OFFER_NONE, 1, 0},
        {0, 3, 2, 19, 0, 0.f, OFFER_LEVEL_CLEAR, 1, 0},
        {0, 3, 2, 50, 3, 0.f, OFFER_LEVEL_CLEAR, 1, 0},
        {0, 3, 2, 50, 2, 0.f, OFFER_NONE, 1, 0},
        {0, 3, 1, 50, 0, 0.f, OFFER_LEVEL_CLEAR, 0, 0},
        // Group 1: all pairs owned gives the level-clear pack; else the 0.5 band.
        {1, 0, 1, 50, 0, 0.f, OFFER_LEVEL_CLEAR, 0, 0},
        {1, 2, 1, 50, 0, 0.5f, OFFER_WINGMAN_SET, 0, 1},
        {1, 2, 1, 50, 0, 0.51f, OFFER_LEVEL_CLEAR, 0, 1},
        {1, 2, 2, 5, 9, 0.f, OFFER_NONE, 1, 0},
        // Group 2.
        {2, 0, 1, 50, 0, 0.5f, OFFER_WINGMAN_SET, 0, 1},
        {2, 0, 1, 50, 0, 0.6f, OFFER_NONE, 0, 1},
        {2, 0, 5, 5, 9, 0.f, OFFER_NONE, 4, 0},
        // Any other group: nothing, and the interval stays.
        {3, 0, 0, 50, 0, 0.f, OFFER_NONE, 0, 0},
        {-1, 0, 2, 50, 0, 0.f, OFFER_NONE, 2, 0},
    };
    for (const Case& c : cases) {
        FixedDraw d{c.r};
        const WinDecision got = forWin({c.group, c.unowned, c.interval, c.stamina, c.strikes}, d.draw());
        EXPECT_EQ(got.offer, c.offer) << c.group << "/" << c.interval << "/" << c.r;
        EXPECT_EQ(got.interval, c.newInterval) << c.group << "/" << c.interval;
        EXPECT_EQ(d.calls, c.draws) << c.group << "/" << c.interval;
    }
}

TEST(ResultOffersTest, TheIntervalRunsZeroTwoOneZeroOverThreeWins) {
    for (int group = 0; group <= 2; ++group) {
        FixedDraw d{0.9f};
        std::vector<int> seen;
        int interval = 0;
        for (int win = 0; win < 4; ++win) {
            // Each result is the next input: 0 gives 2, 2 gives 1, 1 gives 0, and 0 gives 2 again.
            interval = forWin({group, 0, interval, 50, 0}, d.draw()).interval;
            seen.push_back(interval);
        }
        EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 2})) << group;
    }
}

TEST(ResultOffersTest, FailureBandsByGroupAndOwnedPairs) {
    struct Case {
        int group, unowned;
        float r;
        Offer offer;
    };
    // Bands include their upper edge: for group 0 with no pair unowned, 0.15 still gives the
    // phoenix pack, 0.55 the level-clear pack and 0.56 nothing.
    const Case cases[] = {
        {0, 0, 0.15f, OFFER_PHOENIX},     {0, 0, 0.16f, OFFER_LEVEL_CLEAR},
        {0, 0, 0.55f, OFFER_LEVEL_CLEAR}, {0, 0, 0.56f, OFFER_NONE},
        {0, 1, 0.25f, OFFER_PHOENIX},     {0, 1, 0.26f, OFFER_NONE},
        {1, 0, 0.5f, OFFER_PHOENIX},      {1, 0, 0.51f, OFFER_NONE},
        {1, 3, 0.3f, OFFER_PHOENIX},      {1, 3, 0.31f, OFFER_WINGMAN_SET},
        {1, 3, 0.65f, OFFER_WINGMAN_SET}, {1, 3, 0.66f, OFFER_NONE},
        {2, 0, 1.f, OFFER_PHOENIX},       {2, 2, 0.6f, OFFER_PHOENIX},
        {2, 2, 0.61f, OFFER_NONE},        {2, 2, 0.1f, OFFER_PHOENIX},
        {5, 0, 0.f, OFFER_NONE},
    };
    for (const Case& c : cases) {
        FixedDraw d{c.r};
        EXPECT_EQ(forFail(c.group, c.unowned, d.draw()), c.offer) << c.group << "/" << c.unowned << "/" << c.r;
        // Groups 0 to 2 draw exactly once even when nothing is offered; an unknown group must not
        // draw.
        EXPECT_EQ(d.calls, c.group >= 0 && c.group <= 2 ? 1 : 0);
    }
}

}  // namespace
