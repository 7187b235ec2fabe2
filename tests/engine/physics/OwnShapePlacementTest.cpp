// The sweep box of a one-piece shape the world places itself is taken straight from the piece's
// box when no side is a number that is not one, or from its corners as a move works them out: it
// must be what widening nothing by the piece's box leaves, to the bit, whatever the sides hold
// (signed zeros, infinities, sides that are not numbers).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/physics/OwnShapePlacement.h"

namespace {

using engine::ContactSweep;
using engine::physics_detail::kNoSweepBox;
using engine::physics_detail::sweepBoxOf;
using engine::physics_detail::widenSweepBox;

bool sameBits(const ContactSweep::Box& x, const ContactSweep::Box& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

TEST(OwnShapePlacement, OnePieceSweepBoxIsNothingWidenedByThePiece) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const cpBB boxes[] = {
        {-12.5, 40.0, 3.25, 96.0},          // an ordinary box
        {-0.0, 0.0, 0.0, -0.0},             // signed zeros are kept as they are
        {-INFINITY, -INFINITY, INFINITY, INFINITY},
        {INFINITY, 1.0, INFINITY, 2.0},      // a piece flown off to one side
        {nan, 1.0, 2.0, 3.0},                // each side that is not a number on its own
        {1.0, nan, 2.0, 3.0},
        {1.0, 2.0, nan, 3.0},
        {1.0, 2.0, 3.0, nan},
        {nan, nan, nan, nan},
        {-INFINITY, 0.0, INFINITY, 1.0},     // sides that are numbers while their sum is not
    };
    for (const cpBB& bb : boxes) {
        ContactSweep::Box widened = kNoSweepBox;
        widenSweepBox(widened, bb);
        EXPECT_TRUE(sameBits(sweepBoxOf(bb), widened)) << bb.l << ' ' << bb.b << ' ' << bb.r << ' ' << bb.t;
        // Given as its two corners, as a move works them out.
        const engine::physics_detail::SidePair least{bb.l, bb.b}, greatest{bb.r, bb.t};
        EXPECT_TRUE(sameBits(sweepBoxOf(least, greatest), widened))
            << "corners " << bb.l << ' ' << bb.b << ' ' << bb.r << ' ' << bb.t;
    }
}

}  // namespace
