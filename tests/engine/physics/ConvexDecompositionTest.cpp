/*
 * Splits polygon outlines into convex pieces and checks the result against independent geometry.
 * Each outline is decomposed, then its pieces are checked for turn direction, total area and
 * coverage of a probe grid, because no one of these would catch both gaps and overlaps. Outlines
 * that cross themselves or are too long must come back as a single hull with the flag set. The
 * memo is compared with a fresh decomposition.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/ConvexDecomposition.h"

using engine::Vec2;
namespace convex = engine::convex;

namespace {

// Even-odd rule: flips once for each edge crossed by a ray from p towards larger x. The strict
// comparison on one side of both tests counts a shared corner once and skips level or zero-length
// edges, so the division never has a zero divisor.
bool insideOutline(const std::vector<Vec2>& poly, const Vec2& p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Points on an edge count as inside, so a probe on the cut between two pieces is not lost. The
// points must run counter-clockwise.
bool insideConvexCcw(const Vec2* pts, size_t n, const Vec2& p) {
    for (size_t i = 0; i < n; ++i)
        if ((pts[(i + 1) % n] - pts[i]).cross(p - pts[i]) < 0.f) return false;
    return true;
}

std::vector<Vec2> reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

// A comb: a bar 10 high with `teeth` teeth 4 wide and 20 high on top (4 * teeth + 4 points).
std::vector<Vec2> comb(int teeth) {
    const float w = teeth * 10.f;
    std::vector<Vec2> p{{0.f, 0.f}, {w, 0.f}, {w, 10.f}};
    for (int t = teeth - 1; t >= 0; --t) {
        float x = t * 10.f;
        p.push_back({x + 7.f, 10.f});
        p.push_back({x + 7.f, 30.f});
        p.push_back({x + 3.f, 30.f});
        p.push_back({x + 3.f, 10.f});
    }
    p.push_back({0.f, 10.f});
    return p;
}

struct OutlineCase {
    const char* name;
    std::vector<Vec2> outline;
};

}  // namespace

// Whatever the winding, the pieces are convex, counter-clockwise and cover exactly the outline:
// a grid of probe points is inside some piece exactly when it is inside the outline.
TEST(ConvexDecomposition, PiecesAreConvexAndCoverExactlyTheOutline) {
    const std::vector<Vec2> ell{{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}};
    const std::vector<Vec2> arrow{{0, 0}, {30, 15}, {60, 0}, {30, 60}};
    // Covers the same region as the L: (0, 0) comes three times and (30, 0) lies in the middle of
    // the bottom edge.
    std::vector<Vec2> withRepeats{{0, 0}, {0, 0}, {30, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}, {0, 0}};
    const std::vector<OutlineCase> cases = {
        {"square ccw", {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}},
        {"square cw", reversed({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}})},
        {"L ccw", ell},
        {"L cw", reversed(ell)},
        {"arrow", arrow},
        {"repeated and collinear points", withRepeats},
        {"comb of 64 points", comb(15)},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.outline.size(), convex::kMaxSplitPoints);
        convex::Pieces pieces = convex::decompose(c.outline.data(), c.outline.size());
        EXPECT_FALSE(pieces.hulled);
        ASSERT_GE(pieces.count(), 1u);
        float area = 0.f;
        for (size_t p = 0; p < pieces.count(); ++p) {
            const Vec2* pts = pieces.points.data() + pieces.begin(p);
            size_t n = pieces.size(p);
            ASSERT_GE(n, 3u);
            for (size_t i = 0; i < n; ++i)
                EXPECT_GE((pts[(i + 1) % n] - pts[i]).cross(pts[(i + 2) % n] - pts[(i + 1) % n]), -1e-3f)
                    << "piece " << p << " not convex at " << i;
            area += convex::signedDoubleArea(pts, n) * 0.5f;
        }
        // The pieces' areas are summed with their sign, so overlaps raise the total and a
        // clockwise piece lowers it. The outline's own area needs fabs because the reversed cases
        // are negative.
        EXPECT_NEAR(area, std::fabs(convex::signedDoubleArea(c.outline.data(), c.outline.size())) * 0.5f, 1e-2f);
        // Probe coordinates end in .25 or .75 and miss every outline edge, where the two inside
        // tests could disagree. The range reaches past the comb's width of 150 and the L's height
        // of 60.
        for (float x = -12.75f; x < 162.f; x += 1.5f) {
            for (float y = -12.75f; y < 62.f; y += 1.5f) {
                Vec2 q{x, y};
                bool inPiece = false;
                for (size_t p = 0; p < pieces.count() && !inPiece; ++p)
                    inPiece = insideConvexCcw(pieces.points.data() + pieces.begin(p), pieces.size(p), q);
                ASSERT_EQ(inPiece, insideOutline(c.outline, q)) << "at " << x << ", " << y;
            }
        }
    }
}

// Six points make four triangles, but the one concave corner at (20, 20) needs only a single cut.
TEST(ConvexDecomposition, ConcavePiecesAreMergedBeyondTriangles) {
    const std::vector<Vec2> ell{{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}};
    EXPECT_EQ(convex::decompose(ell.data(), ell.size()).count(), 2u);
}

TEST(ConvexDecomposition, CrossingOrOverlongOutlinesBecomeTheirHull) {
    // The first and third edges cross at (20, 20) and the signed area cancels to 0, while the hull
    // is the 40 by 40 square, hence 1600.
    const std::vector<Vec2> bowTie{{0, 0}, {40, 40}, {40, 0}, {0, 40}};
    convex::Pieces crossed = convex::decompose(bowTie.data(), bowTie.size());
    EXPECT_TRUE(crossed.hulled);
    ASSERT_EQ(crossed.count(), 1u);
    EXPECT_NEAR(convex::signedDoubleArea(crossed.points.data(), crossed.size(0)) * 0.5f, 1600.f, 1e-3f);

    // Already convex, so only the number of points can set the flag here.
    std::vector<Vec2> circle;
    for (int i = 0; i < 100; ++i)
        circle.push_back(Vec2::forAngle(6.2831853f * i / 100.f) * 50.f);
    convex::Pieces hulled = convex::decompose(circle.data(), circle.size());
    EXPECT_TRUE(hulled.hulled);
    EXPECT_EQ(hulled.count(), 1u);

    EXPECT_EQ(convex::decompose(nullptr, 0).count(), 0u);
}

// An outline met again gets the pieces decompose gives it, whether the memo still holds it or
// has let it go for newer ones; outlines that differ in a single bit (a zero's sign) are told apart.
TEST(ConvexDecomposition, TheMemoGivesThePiecesOfTheOutlineAsSplit) {
    const auto same = [](const convex::Pieces& a, const convex::Pieces& b) {
        if (a.ends != b.ends || a.hulled != b.hulled || a.points.size() != b.points.size()) return false;
        // Equality treats 0 and -0 as the same, so the sign bit is compared as well; only x
        // carries a negative zero in these outlines.
        for (size_t i = 0; i < a.points.size(); ++i)
            if (std::signbit(a.points[i].x) != std::signbit(b.points[i].x) || a.points[i].x != b.points[i].x ||
                a.points[i].y != b.points[i].y)
                return false;
        return true;
    };
    // A concave L whose corner moves, frame after frame, and a square with a signed zero.
    std::vector<std::vector<Vec2>> outlines;
    for (int step = 0; step < 100; ++step) {
        // Steps 70 to 99 repeat the sizes of steps 0 to 29, so equal outlines also turn up within
        // one pass.
        const float d = 1.f + static_cast<float>(step % 70) * 0.25f;
        outlines.push_back({{0, 0}, {4 + d, 0}, {4 + d, 2}, {2, 2}, {2, 4 + d}, {0, 4 + d}});
    }
    outlines.push_back({{0.f, 0}, {3, 0}, {3, 3}, {0, 3}});
    outlines.push_back({{-0.f, 0}, {3, 0}, {3, 3}, {-0.f, 3}});
    convex::PiecesMemo memo;
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < outlines.size(); ++i) {
            // 7 shares no factor with the 102 outlines, so each pass visits every one once, in
            // scattered order.
            const std::vector<Vec2>& outline = outlines[(i * 7 + static_cast<size_t>(pass)) % outlines.size()];
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", outline " << i);
            EXPECT_TRUE(same(memo.piecesOf(outline.data(), outline.size()), convex::decompose(outline.data(), outline.size())));
        }
    EXPECT_TRUE(memo.piecesOf(nullptr, 0).points.empty());
}
