/*
 * Checks the functions that turn a mission's kind, target and value into a description, a progress
 * text, a bar percent and a colour, and the one that turns a random fraction into a reward amount.
 * Tables cover the mission kinds, and the remaining tests cover zero denominators, very large
 * values and rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/quantitative/RewardRoll.h"
#include "scene/MissionTexts.h"

namespace {

using namespace mission;

// Kinds outside the known range, here 8 and -1, give an empty text. Times are in seconds: 179 is 2
// * 60 + 59, shown as 2:59.
TEST(MissionTextsTest, DescribesEachKindWithItsTarget) {
    struct Case {
        int kind;
        int target;
        const char* text;
    };
    const Case cases[] = {
        {KIND_NONE, 5, ""},
        {KIND_SURVIVE, 0, "Hold on till the last minute."},
        {KIND_KILL_BOSS, 1, "Kill boss"},
        {KIND_SCORE, 16500, "Get 16500 scores"},
        {KIND_GEM_SHARE, 50, "Obtain 50% Gems"},
        {KIND_KILL_SHARE, 60, "Destroy 60% enemy fighters"},
        {KIND_CLEAR_TIME, 179, "Best Stage Clearance Duration 2:59"},
        {KIND_COMBO, 38, "Combos 38"},
        {8, 1, ""},
        {-1, 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(description(c.kind, c.target), c.text) << c.kind;
}

// The percent is value * 100 / target and is not capped: 90 of 60 gives 150. The won flag decides
// the survive and boss rows, where the value stays 0. It does not decide the score rows: 500 of
// 1000 stays unmet though won is true. An empty percent or colour means that the kind has none,
// which differs from 0.
TEST(MissionTextsTest, ProgressShowsTextBarAndColourByKind) {
    struct Case {
        int kind, target, value;
        bool won;
        std::optional<float> percent;
        const char* text;
        std::optional<engine::Color4B> colour;
    };
    const Case cases[] = {
        {KIND_SURVIVE, 0, 0, true, 100.f, "", std::nullopt},
        {KIND_SURVIVE, 0, 0, false, 0.f, "", std::nullopt},
        {KIND_KILL_BOSS, 1, 0, true, 100.f, "1/1", kMetColour},
        {KIND_KILL_BOSS, 1, 0, false, 0.f, "0/1", kUnmetColour},
        {KIND_SCORE, 1000, 500, true, 50.f, "500/1000", kUnmetColour},
        {KIND_SCORE, 1000, 1000, true, 100.f, "1000/1000", kMetColour},
        {KIND_GEM_SHARE, 50, 25, true, 50.f, "25%/50%", kUnmetColour},
        {KIND_KILL_SHARE, 60, 90, false, 150.f, "90%/60%", kMetColour},
        // Time: the bar fills only under the target, though the target itself meets it.
        {KIND_CLEAR_TIME, 179, 100, true, 100.f, "1:40/2:59", std::nullopt},
        {KIND_CLEAR_TIME, 179, 179, true, 0.f, "2:59/2:59", std::nullopt},
        {KIND_COMBO, 40, 10, true, 25.f, "10/40", std::nullopt},
        {KIND_NONE, 5, 5, true, std::nullopt, "", std::nullopt},
        {9, 5, 5, true, std::nullopt, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const Progress p = progress(c.kind, c.target, c.value, c.won);
        EXPECT_EQ(p.percent, c.percent) << c.kind << " " << c.value;
        EXPECT_EQ(p.text, c.text) << c.kind << " " << c.value;
        // Stops the test if only one side has a colour, so the comparison below can read both.
        ASSERT_EQ(p.colour.has_value(), c.colour.has_value()) << c.kind << " " << c.value;
        if (p.colour) {
            EXPECT_EQ(p.colour->r, c.colour->r);
            EXPECT_EQ(p.colour->g, c.colour->g);
        }
    }
}

// A total of zero or less gives 0, so share(3, -2) is 0 and not -150.
TEST(MissionTextsTest, ZeroDenominatorsGiveZeroAndStayFinite) {
    EXPECT_EQ(share(5, 0), 0.f);
    EXPECT_EQ(share(0, 0), 0.f);
    EXPECT_EQ(share(3, -2), 0.f);
    EXPECT_FLOAT_EQ(share(19, 20), 95.f);
    for (int kind : {KIND_SCORE, KIND_GEM_SHARE, KIND_KILL_SHARE, KIND_COMBO}) {
        const Progress p = progress(kind, 0, 7, true);
        ASSERT_TRUE(p.percent.has_value());
        EXPECT_EQ(*p.percent, 0.f) << kind;
    }
    // A score far past the int range a hundred times still makes a finite percent.
    const Progress big = progress(KIND_SCORE, 1, std::numeric_limits<int>::max(), true);
    // The largest int times 100 is about 2.1e11, too much for an int but well within a float.
    EXPECT_TRUE(std::isfinite(*big.percent));
}

// 0.999 of the way from 300 to 500 is 499.8, cut to 499. Halfway from -10 to -1 is -5.5, which
// becomes -5, where rounding down would give -6. The full int range has a span that overflows int,
// and a fraction that is not a number gives the lower bound.
TEST(MissionTextsTest, RolledAmountsAreCutTowardZeroAndClampedBeforeTheCut) {
    EXPECT_EQ(rollAmount(0.f, 300, 500), 300);
    EXPECT_EQ(rollAmount(1.f, 300, 500), 500);
    EXPECT_EQ(rollAmount(0.999f, 300, 500), 499);
    EXPECT_EQ(rollAmount(0.5f, -10, -1), -5);
    EXPECT_EQ(rollAmount(1.f, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
    EXPECT_EQ(rollAmount(std::nanf(""), 7, 9), 7);
}

}  // namespace
