/*
 * Checks that host::LookAheads, which places a moving point at several times in one call, gives
 * the same floats as computing them one at a time. Random and hand-picked inputs go through
 * expectPlacesOneByOne, which compares places and distances by their bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "LookAheads.h"
#include "engine/base/Types.h"

namespace {

using engine::Vec2;

constexpr float kAheads[] = {0.f, 0.08f, 0.16f, 0.25f, 0.35f, 0.5f};

// Bits are compared because == would let -0 pass for 0. A NaN has many bit patterns, so there it
// is enough that both are NaN.
void expectSameBits(float got, float expected, size_t i) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << "look-ahead " << i;
    } else {
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected)) << "look-ahead " << i;
    }
}

// Each place and distance against the one worked out alone with the point type's operations.
void expectPlacesOneByOne(host::LookAheads& aheads, Vec2 at, Vec2 velocity, Vec2 point) {
    aheads.place(at, velocity, point);
    for (size_t i = 0; i < std::size(kAheads); ++i) {
        const Vec2 place = at + velocity * kAheads[i];
        expectSameBits(aheads.at(i).x, place.x, i);
        expectSameBits(aheads.at(i).y, place.y, i);
        expectSameBits(aheads.distance(i), place.distance(point), i);
    }
}

// Threats of every speed around the fighter, and ones that stand, run off or are no number.
TEST(LookAheadsTest, PlacesEveryLookAheadAsWorkingItOutAloneDoes) {
    host::LookAheads aheads(kAheads);
    std::mt19937 random(23);
    std::uniform_real_distribution<float> x(-100.f, 580.f), y(-100.f, 954.f), speed(-900.f, 900.f);
    for (int round = 0; round < 2000; ++round) {
        const Vec2 velocity = round % 6 == 0 ? Vec2{0.f, 0.f} : Vec2{speed(random), speed(random)};
        expectPlacesOneByOne(aheads, {x(random), y(random)}, velocity, {x(random), y(random)});
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // At look-ahead 0 the infinite speed gives inf * 0, which is NaN; from 0.08 on, x is infinite.
    expectPlacesOneByOne(aheads, {200.f, 300.f}, {inf, 0.f}, {200.f, 300.f});
    expectPlacesOneByOne(aheads, {nan, 300.f}, {10.f, 0.f}, {200.f, 300.f});
    // Here x stays -0 throughout, so a lost sign shows up in the bits.
    expectPlacesOneByOne(aheads, {-0.f, 0.f}, {-0.f, 0.f}, {0.f, -0.f});
}

}  // namespace
