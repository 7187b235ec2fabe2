/*
 * Plays barrage patterns step by step through the fixture's drive() and checks the shots it
 * recorded. One table gives the end tick and bullet counts by id, another the type, start,
 * direction and speed of first-volley bullets. The remaining tests change an input, such as the
 * plane's or owner's position, the scripted random draws or the game mode, and check what follows
 * from it. Owner, plane, random script and UserInfo are state that the runs share, so a test sets
 * them before driving and puts the owner back where an earlier run has moved it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/bullet/PatternHarness.h"

namespace {

using patterntest::BarragePatternTest;
using patterntest::Shot;
using patterntest::StepRun;
using patterntest::kBoneA;
using patterntest::kOwnerAt;
using patterntest::kPlaneAt;

// Every id with a body: the tick its step ends on (0: never, checked over 1000 ticks), the bullets of
// its first volley and of the whole step.
struct StepShape {
    int id;
    // Compared with StepRun::endTick, which has to read 0 as well when the step is still running
    // at the tick limit.
    int endTick;
    int firstVolley;
    // Covers the whole recorded run, so for an endTick of 0 it is the number of bullets fired
    // within 1000 ticks.
    int total;
};
// Ids are listed by hand, so the test below covers a pattern only if it has a row. In {64, 2, 20,
// 20} the first volley is the whole step; {14, 301, 4, 100} opens with 4 bullets and reaches 100
// by tick 301; {16, 0, 0, 0} neither fires nor ends.
constexpr StepShape kShapes[] = {
    {0, 21, 2, 4},      {1, 0, 2, 16},       {2, 205, 1, 12},     {3, 409, 1, 12},     {4, 61, 2, 6},
    {5, 61, 2, 6},      {6, 13, 2, 4},       {7, 13, 2, 4},       {8, 25, 2, 4},       {9, 21, 2, 4},
    {10, 121, 12, 72},  {11, 229, 2, 38},    {12, 97, 3, 24},     {13, 97, 6, 48},     {14, 301, 4, 100},
    {15, 91, 1, 30},    {16, 0, 0, 0},       {17, 25, 2, 3},      {18, 205, 4, 68},    {19, 376, 6, 150},
    {20, 97, 2, 16},    {21, 73, 2, 16},     {22, 97, 4, 32},     {23, 361, 4, 56},    {24, 1, 1, 1},
    {25, 1, 1, 1},      {26, 121, 2, 10},    {27, 121, 2, 10},    {28, 61, 4, 16},     {29, 61, 4, 16},
    {30, 25, 1, 7},     {31, 25, 1, 7},      {32, 241, 8, 70},    {33, 8, 1, 12},      {34, 239, 1, 119},
    {35, 237, 1, 59},   {36, 289, 1, 24},    {37, 2, 10, 10},     {38, 6, 10, 50},     {39, 121, 6, 28},
    {40, 202, 2, 134},  {41, 17, 3, 24},     {42, 17, 3, 24},     {43, 17, 6, 48},     {44, 16, 20, 100},
    {45, 18, 1, 3},     {46, 30, 16, 48},    {47, 10, 1, 1},      {48, 10, 1, 1},      {49, 1, 1, 1},
    {50, 1, 1, 1},      {51, 31, 2, 4},      {52, 18, 2, 4},      {53, 13, 1, 2},      {54, 13, 1, 2},
    {55, 86, 5, 25},    {56, 18, 5, 5},      {57, 91, 1, 30},     {58, 91, 2, 60},     {59, 39, 3, 6},
    {60, 39, 3, 6},     {61, 309, 2, 28},    {62, 108, 8, 128},   {63, 1, 1, 1},       {64, 2, 20, 20},
    {65, 1, 2, 2},      {66, 19, 1, 6},      {67, 1, 1, 1},       {68, 1, 2, 2},       {69, 1, 2, 2},
    {70, 1, 1, 1},      {71, 1, 1, 1},       {72, 61, 4, 80},     {73, 47, 8, 32},     {74, 47, 8, 32},
    {75, 52, 6, 12},    {76, 1, 1, 1},       {77, 32, 1, 3},      {78, 32, 1, 3},      {79, 16, 3, 13},
    {80, 16, 3, 13},    {81, 10, 1, 16},     {82, 10, 1, 16},     {83, 18, 2, 2},      {84, 18, 2, 2},
    {85, 32, 3, 15},    {86, 32, 3, 15},     {87, 4, 12, 36},     {88, 8, 1, 12},      {89, 8, 1, 12},
    {90, 47, 1, 30},    {91, 47, 1, 30},     {92, 56, 8, 24},     {93, 24, 12, 60},    {94, 27, 3, 13},
    {95, 27, 3, 13},    {96, 224, 4, 80},    {97, 25, 5, 5},      {98, 44, 5, 50},     {99, 2, 5, 5},
    {100, 25, 5, 5},
    // 101-150 (129's spray is random: its own test below).
    {101, 201, 1, 50},   {102, 500, 12, 396}, {103, 41, 8, 16},    {104, 41, 8, 16},    {105, 25, 24, 24},
    {106, 19, 1, 6},     {107, 1, 6, 6},      {108, 19, 1, 6},     {109, 1, 6, 6},      {110, 1, 3, 3},
    {111, 1, 3, 3},      {112, 10, 4, 12},    {113, 97, 4, 48},    {114, 16, 12, 36},   {115, 25, 1, 8},
    {116, 25, 1, 8},     {117, 1, 9, 9},      {118, 1, 9, 9},      {119, 16, 4, 20},    {120, 19, 3, 5},
    {121, 19, 3, 5},     {122, 26, 12, 60},   {123, 22, 8, 56},    {124, 301, 4, 400},  {125, 16, 6, 30},
    {126, 25, 6, 48},    {127, 25, 6, 48},    {128, 31, 6, 90},    {130, 91, 2, 76},    {131, 91, 3, 54},
    {132, 91, 4, 72},    {133, 91, 5, 90},    {134, 16, 20, 100},  {135, 61, 6, 120},   {136, 2, 14, 14},
    {137, 2, 14, 14},    {138, 2, 14, 14},    {139, 2, 14, 14},    {140, 2, 14, 14},    {141, 281, 8, 612},
    {142, 278, 1, 24},   {143, 2, 20, 20},    {144, 19, 8, 48},    {145, 19, 8, 48},    {146, 2, 25, 25},
    {147, 2, 35, 35},    {148, 2, 45, 45},    {149, 121, 4, 120},  {150, 25, 24, 24},
    // 151-195 (161 and 164 drop a random count: their own test).
    {151, 285, 7, 497},  {152, 25, 1, 7},     {153, 401, 8, 96},   {154, 49, 12, 36},   {155, 1025, 7, 1792},
    {156, 31, 2, 16},    {157, 41, 4, 80},    {158, 253, 6, 252},  {159, 241, 2, 480},  {160, 41, 4, 80},
    {162, 16, 20, 100},  {163, 801, 1, 400},  {165, 41, 8, 16},    {166, 11, 9, 45},    {167, 11, 9, 45},
    {168, 0, 1, 42},     {169, 0, 1, 42},     {170, 0, 1, 42},     {171, 0, 1, 42},     {172, 16, 1, 5},
    {173, 16, 1, 5},     {174, 16, 1, 5},     {175, 16, 1, 5},     {176, 7, 2, 4},      {177, 7, 2, 4},
    {178, 7, 2, 4},      {179, 7, 2, 4},      {180, 7, 2, 4},      {181, 7, 2, 4},      {182, 8, 2, 6},
    {183, 8, 2, 6},      {184, 8, 2, 6},      {185, 8, 2, 6},      {186, 9, 2, 8},      {187, 9, 2, 8},
    {188, 61, 2, 60},    {189, 22, 2, 14},    {190, 22, 2, 14},    {191, 22, 2, 14},    {192, 22, 2, 14},
    {193, 2, 20, 20},    {194, 2, 20, 20},    {195, 121, 2, 80},
    // 196-227 (215 and 216 draw their turn, not their count).
    {196, 151, 8, 880},  {197, 16, 6, 90},    {198, 251, 8, 400},  {199, 201, 2, 100},  {200, 201, 10, 500},
    {201, 16, 4, 20},    {202, 16, 4, 20},    {203, 16, 8, 40},    {204, 22, 2, 14},    {205, 22, 2, 14},
    {206, 2, 20, 20},    {207, 121, 2, 24},   {208, 121, 4, 48},   {209, 121, 4, 70},   {210, 21, 2, 2},
    {211, 22, 1, 7},     {212, 12, 2, 8},     {213, 1, 4, 4},      {214, 2, 5, 5},      {215, 31, 24, 72},
    {216, 31, 48, 144},  {217, 2, 2, 2},      {218, 101, 1, 10},   {219, 301, 3, 60},   {220, 5, 1, 4},
    {221, 101, 1, 30},   {222, 251, 4, 540},  {223, 35, 1, 35},    {224, 35, 1, 35},    {225, 91, 3, 27},
    {226, 5, 1, 4},      {227, 2, 1, 1},
};

TEST_F(BarragePatternTest, EveryIdEndsOnItsTickWithItsVolleys) {
    for (const StepShape& shape : kShapes) {
        // The second argument is the tick limit. Pattern 155 ends on tick 1025 and would be cut
        // off at 1000, so its own end tick becomes the limit; the rows with endTick 0 get 1000.
        const StepRun run = drive(shape.id, std::max(shape.endTick, 1000));
        EXPECT_EQ(run.endTick, shape.endTick) << "pattern " << shape.id;
        EXPECT_EQ(static_cast<int>(run.shots.size()), shape.total) << "pattern " << shape.id;
        // Pattern 16 expects 0 here, so firstVolley() also has to cope with a run that has no
        // shots.
        EXPECT_EQ(static_cast<int>(run.firstVolley().size()), shape.firstVolley) << "pattern " << shape.id;
    }
}

// The first volley of a few ids of each family: type, start relative to fire point A (or B) and
// direction and speed of each bullet, in order. Owner at (200, 600), A = (210, 595),
// B = (190, 595), plane at (200, 300).
struct Expected {
    int type;
    // Chooses the base of the offset: fire point B when true, otherwise A.
    bool fromB;
    engine::Vec2 offset;
    // Compared modulo a full turn, so values of 360 and above, as aimFromA() plus a correction may
    // give, need no reduction. It is ignored when speed is 0.
    float degrees;
    float speed;
};
// The bullets stand in firing order and are matched by index. For a few large volleys they are
// only the beginning of the volley.
struct FirstVolley {
    int id;
    std::vector<Expected> bullets;
};

// The aimed direction from A + offset toward the plane, in degrees.
float aimFromA(const engine::Vec2& offset) {
    // Built from the starting positions, not the current ones, so it holds only while neither
    // owner nor plane has moved. For a zero offset d is (200, 300) - (210, 595) = (-10, -295),
    // which atan2 turns into about -91.94 degrees; adding 360 gives 268.06.
    const engine::Vec2 d = kPlaneAt - (kOwnerAt + kBoneA + offset);
    return std::atan2(d.y, d.x) * 57.29578f + 360.f;
}

// Each case is driven afresh and its first volley compared bullet by bullet. Small additions to an
// aimed angle, such as 0.95 or 0.0456 degrees, are part of the expected direction and are larger
// than the tolerance of 0.02, so dropping one makes the case fail.
TEST_F(BarragePatternTest, FirstVolleysHaveTheirTypesPointsAndDirections) {
    const float aimA = aimFromA({});
    const std::vector<FirstVolley> cases = {
        {0, {{31, false, {-10.f, 0.f}, 270.f, 130.f}, {31, false, {10.f, 0.f}, 270.f, 130.f}}},
        {5, {{32, false, {10.f, 0.f}, aimA, 130.f}, {32, false, {-10.f, 0.f}, aimA, 130.f}}},
        {9, {{32, false, {-20.f, 0.f}, aimFromA({-20.f, 0.f}), 130.f}, {32, false, {-27.f, 15.f}, aimFromA({-27.f, 15.f}), 130.f}}},
        {2, {{35, false, {}, 265.05f, 130.f}}},
        {11, {{35, false, {}, 186.04f, 97.5f}, {35, true, {}, 353.96f, 97.5f}}},
        {12, {{32, false, {10.f, -30.f}, 290.f, 2.6f}, {32, false, {0.f, -30.f}, 270.f, 2.6f}, {32, false, {-10.f, -30.f}, 250.f, 2.6f}}},
        {17, {{38, false, {}, 315.f, 183.85f}, {38, false, {}, 225.f, 183.85f}}},
        {19, {{32, false, {20.f, 0.f}, 270.f, 195.f}, {32, false, {20.f, 0.f}, 255.f, 195.83f}, {32, false, {20.f, 0.f}, 285.f, 195.83f},
              {32, true, {-20.f, 0.f}, 270.f, 195.f}, {32, true, {-20.f, 0.f}, 255.f, 195.83f}, {32, true, {-20.f, 0.f}, 285.f, 195.83f}}},
        {33, {{36, false, {0.f, -30.f}, 270.f, 130.f}}},
        {36, {{48, false, {9.99f, 17.33f}, 60.03f, 130.f}}},
        {39, {{35, false, {}, 222.30f, 124.23f}, {35, false, {}, 244.01f, 125.27f}, {35, false, {}, 264.95f, 128.53f},
              {35, false, {}, 317.70f, 124.23f}, {35, false, {}, 295.99f, 125.27f}, {35, false, {}, 275.05f, 128.53f}}},
        {40, {{36, false, {}, 99.97f, 130.f}, {36, false, {}, 280.06f, 130.f}}},
        {44, {{36, false, {10.f, 100.f}, 90.f, 130.f}, {36, false, {25.45f, 97.55f}, 72.01f, 130.f}}},
        {45, {{38, false, {}, 270.f, 130.f}}},
        {56, {{35, false, {0.f, -20.f}, aimFromA({0.f, -20.f}) + 0.95f, 260.f}, {35, false, {0.f, -10.f}, aimFromA({0.f, -10.f}) + 0.95f, 260.f},
              {35, false, {}, aimA + 0.95f, 260.f}, {35, false, {0.f, 10.f}, aimFromA({0.f, 10.f}) + 0.95f, 260.f},
              {35, false, {0.f, 20.f}, aimFromA({0.f, 20.f}) + 0.95f, 260.f}}},
        {57, {{32, false, {}, 270.09f, 130.f}}},
        {60, {{32, false, {}, aimA + 3.05f, 169.f}, {32, false, {}, aimA - 1.95f, 156.f}, {32, false, {}, aimA - 6.94f, 130.f}}},
        {62, {{35, false, {}, 274.f, 260.f}, {35, false, {0.f, 10.f}, 273.7f, 260.f}, {35, false, {}, 4.f, 260.f}, {35, false, {0.f, 10.f}, 3.7f, 260.f},
              {35, false, {}, 94.f, 260.f}, {35, false, {0.f, 10.f}, 93.7f, 260.f}, {35, false, {}, 184.f, 260.f}, {35, false, {0.f, 10.f}, 183.7f, 260.f}}},
        {63, {{39, false, {}, 0.f, 0.f}}},
        {69, {{45, false, {}, 0.f, 0.f}, {46, false, {}, 0.f, 0.f}}},
        {74, {{37, false, {}, aimA + 0.0456f, 1040.f}}},
        {75, {{37, false, {}, 260.f, 130.f}, {37, false, {}, 240.f, 130.f}, {37, false, {}, 220.f, 130.f},
              {37, true, {}, 280.f, 130.f}, {37, true, {}, 300.f, 130.f}, {37, true, {}, 320.f, 130.f}}},
        {79, {{31, false, {}, 280.06f, 156.f}, {31, false, {}, 270.09f, 156.f}, {31, false, {}, 260.12f, 156.f}}},
        {81, {{31, false, {0.f, -30.f}, 90.f, 80.f}}},
        {85, {{50, false, {15.f, 0.f}, 273.28f, 356.58f}, {50, false, {}, 270.07f, 356.0f}, {50, false, {-15.f, 0.f}, 266.85f, 356.54f}}},
        {86, {{50, false, {15.f, 0.f}, 271.83f, 356.10f}, {50, false, {}, 268.62f, 356.02f}, {50, false, {-15.f, 0.f}, 265.41f, 357.06f}}},
        {87, {{36, false, {25.f, 0.f}, 0.f, 204.f}}},
        {89, {{31, false, {-1.016f, -29.983f}, aimA + 0.0456f, 130.f}}},
        {92, {{36, false, {-20.f, 20.f}, 270.09f, 182.f}, {36, false, {20.f, 20.f}, 270.09f, 182.f}}},
        {93, {{36, false, {2.08f, 24.91f}, 85.23f, 195.f}}},
        {94, {{55, false, {}, 280.06f, 208.f}, {55, false, {}, 270.09f, 208.f}, {55, false, {}, 260.12f, 208.f}}},
        {97, {{51, false, {0.f, -20.f}, aimFromA({0.f, -20.f}) + 0.95f, 130.f}, {51, false, {0.f, -10.f}, aimFromA({0.f, -10.f}) + 0.95f, 117.f},
              {51, false, {}, aimA + 0.95f, 104.f}, {51, false, {0.f, 10.f}, aimFromA({0.f, 10.f}) + 0.95f, 91.f},
              {51, false, {0.f, 20.f}, aimFromA({0.f, 20.f}) + 0.95f, 78.f}}},
        {99, {{32, false, {0.f, -20.f}, 270.f, 195.f}, {32, false, {0.f, -10.f}, 270.f, 195.f}, {32, false, {}, 270.f, 195.f},
              {32, false, {0.f, 10.f}, 270.f, 195.f}, {32, false, {0.f, 20.f}, 270.f, 195.f}}},
    };
    for (const FirstVolley& c : cases) {
        const std::vector<Shot> volley = drive(c.id).firstVolley();
        // Limits the loop to the shorter list, so a volley with too few bullets is reported by the
        // size check and not read past its end. For pattern 44 it compares 2 of the 20 bullets.
        const size_t count = std::min(volley.size(), c.bullets.size());
        // Only the first bullets of the large volleys are listed.
        if (c.id != 44 && c.id != 74 && c.id != 87 && c.id != 92 && c.id != 93) {
            // An EXPECT and not an ASSERT, so the bullets that do exist are still compared and the
            // later patterns still run.
            EXPECT_EQ(volley.size(), c.bullets.size()) << "pattern " << c.id;
        }
        for (size_t i = 0; i < count; ++i) {
            const Expected& e = c.bullets[i];
            const Shot& s = volley[i];
            // Offsets are relative to the fire point, so an expected start of {10, -30} from A at
            // (210, 595) means (220, 565).
            const engine::Vec2 at = (e.fromB ? firePointB() : firePointA()) + e.offset;
            // Adds pattern and bullet index to each failure reported until the end of this
            // iteration, so the checks below need no message of their own.
            SCOPED_TRACE(testing::Message() << "pattern " << c.id << " bullet " << i);
            EXPECT_EQ(s.type, e.type);
            EXPECT_NEAR(s.position.x, at.x, 0.02f);
            EXPECT_NEAR(s.position.y, at.y, 0.02f);
            EXPECT_NEAR(s.speed(), e.speed, 0.02f);
            // A bullet at rest has no direction to compare, as with patterns 63 and 69, which
            // expect speed 0.
            if (e.speed > 0.f) {
                // Brings the difference into -180 to 180 so that angles on both sides of the 0/360
                // seam count as close. Measured 359.99 against expected 0 gives 359.99 + 900 =
                // 1259.99, modulo 360 is 179.99, less 180 is -0.01. The 720 keeps the argument of
                // fmod positive, since fmod keeps the sign of its argument.
                EXPECT_NEAR(std::fmod(s.degrees() - e.degrees + 720.f + 180.f, 360.f) - 180.f, 0.f, 0.02f);
            }
        }
    }
}

TEST_F(BarragePatternTest, AimedPatternsOnThePlaneFireAlongTheAngleZeroDirection) {
    // With the plane exactly on the fire point the vector to it has zero length and gives no
    // direction, so the patterns must fall back to a defined one.
    setPlanePosition(firePointA());
    for (int id : {78, 84}) {
        for (const Shot& s : drive(id).shots) {
            // The whole speed of 130 lies on x, which is angle zero. A division by the zero
            // distance would give NaN, and that fails a NEAR check too.
            EXPECT_NEAR(s.velocity.x, 130.f, 1e-3f) << "pattern " << id;
            EXPECT_NEAR(s.velocity.y, 0.f, 1e-3f) << "pattern " << id;
        }
    }
    // For pattern 89 the degenerate aim also decides where the figure starts: 30 to the left of A
    // at the same height, where the regular case starts almost 30 below it.
    const StepRun diamond = drive(89);
    ASSERT_EQ(diamond.endTick, 8);
    EXPECT_NEAR(diamond.shots[0].position.x, firePointA().x - 30.f, 1e-3f);
    EXPECT_NEAR(diamond.shots[0].position.y, firePointA().y, 1e-3f);
}

// Pattern 98 draws start points around the owner and has to keep them inside the play area. The
// two positions cover the case where draws sometimes land and the case where none can, which would
// hang a loop that redraws without a limit.
TEST_F(BarragePatternTest, ScatterStaysInThePlayAreaAndEndsFromFarOutside) {
    const engine::Rect area(0.f, 0.f, 480.f, 900.f);
    // Near a corner most draws miss; every bullet still starts inside.
    owner->setPosition(engine::Vec2(5.f, 5.f) - kBoneA);
    // No draw values are needed for comparison, since the checks below hold for whatever points
    // are drawn.
    scriptRandom(0);
    StepRun run = drive(98);
    // The same end tick and bullet count as in kShapes, so draws that miss cost neither a tick nor
    // a bullet.
    EXPECT_EQ(run.endTick, 44);
    ASSERT_EQ(run.shots.size(), 50u);
    for (const Shot& s : run.shots) EXPECT_TRUE(area.containsPoint(s.position)) << s.position.x << ", " << s.position.y;
    // From far outside no draw can land: the step still ends on time, with clamped points.
    owner->setPosition({-5000.f, 5000.f});
    // A stands at (-4990, 4995) now. Clamping x to 0..480 and y to 0..900 puts each bullet on the
    // corner (0, 900), and since the clamped values are the bounds themselves the comparison can
    // be exact.
    run = drive(98);
    EXPECT_EQ(run.endTick, 44);
    ASSERT_EQ(run.shots.size(), 50u);
    for (const Shot& s : run.shots) EXPECT_EQ(s.position, engine::Vec2(0.f, 900.f));
}

// scriptRandom(n) returns the draws the next run will receive, so it has to be called before each
// drive. The expected values name each draw by index, which makes the order in which a pattern
// takes its draws part of the check.
TEST_F(BarragePatternTest, RandomPatternsUseTheirDrawsInOrder) {
    // 90: two draws per firing give the start and the velocity.
    std::vector<float> r = scriptRandom(2);
    Shot first = drive(90).shots.front();
    // Start and velocity share the same two values. With draws 0.75 and 0.5, p is 0.25 and q is
    // 1.3, so the bullet starts at A + (20, 0) and flies at (25, -195).
    const float p = r[0] - 0.5f, q = r[1] + 0.8f;
    EXPECT_NEAR(first.position.x, firePointA().x + 80.f * p, 1e-3f);
    EXPECT_NEAR(first.position.y, firePointA().y + 50.f * (q - 1.3f), 1e-3f);
    EXPECT_NEAR(first.velocity.x, 100.f * p, 1e-3f);
    EXPECT_NEAR(first.velocity.y, -150.f * q, 1e-3f);
    // 41: the jitter of the first fan (tick 2) lowers both components of each base vector.
    r = scriptRandom(6);
    const std::vector<Shot> fan = drive(41).firstVolley();
    ASSERT_EQ(fan.size(), 3u);
    EXPECT_EQ(fan[0].tick, 2);
    // Each bullet takes two draws, x before y, so the second bullet uses r[2] and r[3]. Its base
    // vector is (0, -130) and the scale 1.5 applies after the jitter: draws of 0.5 and 0.5 give
    // (-3.75, -198.75).
    EXPECT_NEAR(fan[1].velocity.x, -5.f * r[2] * 1.5f, 1e-3f);
    EXPECT_NEAR(fan[1].velocity.y, (-130.f - 5.f * r[3]) * 1.5f, 1e-3f);
    // 96: each bullet within 14.98 degrees of its base direction.
    scriptRandom(0);
    const StepRun jitter = drive(96);
    for (size_t i = 0; i < jitter.shots.size(); ++i) {
        // The four base directions repeat with i % 4 and are given in radians. Index 0 gives 90 -
        // 164.90 + 360 = 285.10 degrees and index 3 about 267.05. With the jitter they stay
        // between 252 and 301, away from the 0/360 seam, so a plain difference is enough.
        const float base = 90.f - (2.878f + 0.105f * static_cast<float>(i % 4)) * 57.29578f + 360.f;
        EXPECT_LE(std::abs(jitter.shots[i].degrees() - base), 14.99f) << i;
    }
}

TEST_F(BarragePatternTest, OnlyTheChallengeMultiplierPatternsSpeedUp) {
    // UserInfo is a singleton, so mode and level stay in force for all drives below.
    UserInfo::getInstance()->setGameMode(1);
    UserInfo::getInstance()->curLevel = 3;
    struct Case {
        int id;
        float speed;
    };
    // Patterns 0, 1, 47 and 48 must come out at 182, which is 130 times 1.4. Patterns 2 and 99
    // keep the 130 and 195 they have in the first-volley table, although mode and level are the
    // same.
    for (const Case& c : {Case{0, 182.f}, Case{1, 182.f}, Case{47, 182.f}, Case{48, 182.f}, Case{2, 130.f}, Case{99, 195.f}}) {
        EXPECT_NEAR(drive(c.id).shots.front().speed(), c.speed, 1e-2f) << "pattern " << c.id;
    }
    // Only the level changes while the mode stays 1, so the return to 130 shows that the speed-up
    // depends on the level as well.
    UserInfo::getInstance()->curLevel = 8;
    EXPECT_NEAR(drive(0).shots.front().speed(), 130.f, 1e-3f);
}

TEST_F(BarragePatternTest, IdsSharingABodyDifferOnlyInTheirNumbers) {
    struct Pair {
        int id;
        int twin;
        int twinType;  // 0: the same type
        // A factor for the whole volley, or 0 when the factor differs from bullet to bullet and is
        // worked out in the loop.
        float speedRatio;
    };
    for (const Pair& c : {Pair{64, 206, 0, 1.5f}, Pair{97, 100, 32, 0.f}}) {
        const StepRun one = drive(c.id), two = drive(c.twin);
        // Has to stop the test on a mismatch, because the loop indexes both runs with the length
        // of the first.
        ASSERT_EQ(one.shots.size(), two.shots.size()) << c.id;
        EXPECT_EQ(one.endTick, two.endTick) << c.id;
        for (size_t i = 0; i < one.shots.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "pattern " << c.twin << " bullet " << i);
            EXPECT_EQ(two.shots[i].type, c.twinType != 0 ? c.twinType : one.shots[i].type);
            EXPECT_EQ(two.shots[i].position, one.shots[i].position);
            EXPECT_NEAR(two.shots[i].degrees(), one.shots[i].degrees(), 1e-3f);
            // 100's column keeps 130 where 97's slows by a tenth per bullet.
            const float ratio = c.speedRatio != 0.f ? c.speedRatio : 1.f / (1.f - 0.1f * static_cast<float>(i));
            // For 97 and 100 the ratio undoes the slowing: bullet 4 flies at 78 in 97, and 78 /
            // 0.6 gives 130. The formula would divide by zero at index 10, which the five bullets
            // of this pair do not reach.
            EXPECT_NEAR(two.shots[i].speed(), one.shots[i].speed() * ratio, 1e-2f);
        }
    }
    // 206's B volley mirrors A's.
    const StepRun fast = drive(206);
    // Bullet 10 is the counterpart of bullet 0, so only the sign of x differs. Its speed of 975 is
    // 1.5 times the 650 of pattern 64.
    EXPECT_NEAR(fast.shots[10].velocity.x, -fast.shots[0].velocity.x, 1e-3f);
    EXPECT_NEAR(fast.shots[10].speed(), 975.f, 1e-2f);
    EXPECT_EQ(fast.shots[12].position, firePointB() + engine::Vec2(0.f, -10.f));
}

TEST_F(BarragePatternTest, FrozenFiguresKeepTheirPointAndAim) {
    // Taken before a run moves the owner, since firePointA() follows the owner's current position.
    const engine::Vec2 startA = firePointA();
    // Figures drawn around where A stood at firing 1 (the diamond reaches 33.5 out), while the
    // owner moves on.
    const auto moveOwner = [&](int) { owner->setPosition(owner->getPosition() + engine::Vec2(7.f, -3.f)); };
    for (int id : {81, 88}) {
        // The previous run has left the owner elsewhere, and startA is valid only for a run that
        // begins at kOwnerAt.
        owner->setPosition(kOwnerAt);
        const StepRun run = drive(id, 1000, moveOwner);
        // The owner moves about 7.6 per tick, so after five moves it is 38 from its start. A
        // figure that followed it would soon leave the radius of 33.6, which is the diamond's
        // reach plus a little rounding.
        for (const Shot& s : run.shots) EXPECT_LE(s.position.distance(startA), 33.6f) << "pattern " << id;
    }
    // 66 and 31 fire from the point kept at their first volley.
    for (int id : {66, 31}) {
        owner->setPosition(kOwnerAt);
        const StepRun run = drive(id, 1000, moveOwner);
        // Exact equality is possible because the kept point is reused as it is and not computed
        // again.
        for (const Shot& s : run.shots) EXPECT_EQ(s.position, run.shots.front().position) << "pattern " << id;
    }
    // 74 keeps the aim of firing 1 although the plane moves; its lines start at the current A.
    owner->setPosition(kOwnerAt);
    // The callback gets the tick number and shifts the plane 10 to the right per tick. At tick 10
    // it stands at x = 300, which would turn a fresh aim from A by about 19 degrees, far beyond
    // the tolerance below.
    const StepRun lines = drive(74, 1000, [&](int tick) { setPlanePosition(kPlaneAt + engine::Vec2(10.f * tick, 0.f)); });
    ASSERT_EQ(lines.shots.size(), 32u);
    EXPECT_NEAR(lines.shots[24].degrees(), lines.shots[0].degrees(), 1e-3f);
    EXPECT_NEAR(lines.shots[31].degrees(), lines.shots[4].degrees(), 1e-3f);
    // A later volley of 73 follows the owner instead.
    owner->setPosition(kOwnerAt);
    const StepRun columns = drive(73, 1000, moveOwner);
    ASSERT_EQ(columns.shots[8].tick, 16);
    // The callback has run 15 times before the shots of tick 16, so the owner has moved by (105,
    // -45) to (305, 555). A is then (315, 550), and the column offset of 20 gives (335, 550).
    EXPECT_EQ(columns.shots[8].position, kOwnerAt + engine::Vec2(7.f, -3.f) * 15.f + kBoneA + engine::Vec2(20.f, 0.f));
}

}  // namespace
