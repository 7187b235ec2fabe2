// An outline kept for a one-piece polygon is handed back only for the same points and the same
// scale and skew, to the bit, and written into another piece it leaves that piece as the corners
// themselves would have.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <chipmunk/chipmunk_structs.h>

#include "engine/physics/NativePolyVerts.h"
#include "engine/physics/PhysicsShapeOutlines.h"

namespace {

using engine::AffineTransform;
using engine::Vec2;
using engine::physics_detail::ShapeOutlines;
using engine::physics_detail::TurnedCorner;

const Vec2 kBox[] = {{-10.f, -5.f}, {10.f, -5.f}, {10.f, 5.f}, {-10.f, 5.f}};
const AffineTransform kThreeQuarters{0.75f, 0.f, 0.f, 0.75f, 0.f, 0.f};

TurnedCorner planeOf(double x) { return {x, x + 1.0, 0.6, 0.8}; }

TEST(ShapeOutlines, HandsBackAnOutlineOnlyForTheSamePointsAndLinearPart) {
    ShapeOutlines outlines;
    const uint64_t hash = ShapeOutlines::hashOf(kBox, 4);
    const uint64_t key = ShapeOutlines::keyOf(hash, kThreeQuarters);
    const TurnedCorner planes[] = {planeOf(1.0), planeOf(2.0), planeOf(3.0), planeOf(4.0)};
    EXPECT_EQ(outlines.find(key, kThreeQuarters, kBox, 4), nullptr);
    outlines.keep(key, kThreeQuarters, kBox, 4, planes);
    const ShapeOutlines::Outline* kept = outlines.find(key, kThreeQuarters, kBox, 4);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::memcmp(kept->planes, planes, sizeof planes), 0);

    // A key that happens to be the same finds nothing for other points, another corner count or a
    // linear part one bit away (the 0.75 a turn leaves in its last bits).
    AffineTransform nextUp = kThreeQuarters;
    nextUp.d = 0.75000006f;
    Vec2 moved[4] = {kBox[0], kBox[1], kBox[2], kBox[3]};
    moved[2].x = 10.000001f;
    EXPECT_EQ(outlines.find(key, nextUp, kBox, 4), nullptr);
    EXPECT_EQ(outlines.find(key, kThreeQuarters, moved, 4), nullptr);
    EXPECT_EQ(outlines.find(key, kThreeQuarters, kBox, 3), nullptr);
    EXPECT_NE(ShapeOutlines::keyOf(hash, nextUp), key);
    EXPECT_NE(ShapeOutlines::hashOf(moved, 4), hash);
}

TEST(ShapeOutlines, KeepsTheTwoOutlinesOfASetUsedLast) {
    // Keys below 2^58 all fall in the first set.
    ShapeOutlines outlines;
    const TurnedCorner planes[] = {planeOf(1.0), planeOf(2.0), planeOf(3.0), planeOf(4.0)};
    outlines.keep(1, kThreeQuarters, kBox, 4, planes);
    outlines.keep(2, kThreeQuarters, kBox, 4, planes);
    ASSERT_NE(outlines.find(1, kThreeQuarters, kBox, 4), nullptr);  // now the one used last
    outlines.keep(3, kThreeQuarters, kBox, 4, planes);              // in place of key 2
    EXPECT_NE(outlines.find(1, kThreeQuarters, kBox, 4), nullptr);
    EXPECT_EQ(outlines.find(2, kThreeQuarters, kBox, 4), nullptr);
    EXPECT_NE(outlines.find(3, kThreeQuarters, kBox, 4), nullptr);
}

// The planes one piece took from its corners, written into a piece that held another outline
// (more corners, then fewer), leave it as the corners themselves do, to the bit.
TEST(ShapeOutlines, KeptPlanesLeaveAPieceAsItsCornersDo) {
    cpBody* body = cpBodyNew(1.0, 200.0);
    const std::vector<std::vector<cpVect>> outlines{
        {{-7.5, -3.75}, {7.5, -3.75}, {7.5, 3.75}, {-7.5, 3.75}},
        {{3.0, -9.0}, {9.0, 1.0}, {0.5, 8.0}, {-8.0, 2.5}, {-6.0, -7.0}},
        {{-1.0, -1.0}, {1.0, -1.0}, {0.0, 2.0}}};
    for (size_t k = 0; k < outlines.size(); ++k) {
        const int count = static_cast<int>(outlines[k].size());
        cpShape* worked = cpBoxShapeNew(body, 1.0, 1.0, 0.0);
        cpShape* taken = cpBoxShapeNew(body, 1.0, 1.0, 0.0);
        cpShape* expected = cpBoxShapeNew(body, 1.0, 1.0, 0.0);
        // The piece that takes the kept planes held the next outline before.
        std::vector<cpVect> scratch = outlines[(k + 1) % outlines.size()];
        engine::physics_detail::setPolyVerts(taken, static_cast<int>(scratch.size()), scratch.data());
        scratch = outlines[k];
        ASSERT_TRUE(engine::physics_detail::setPolyVerts(worked, count, scratch.data())) << "outline " << k;
        ASSERT_TRUE(engine::physics_detail::takesHullVerts(taken, count));
        engine::physics_detail::setOwnPlanes(taken, count, engine::physics_detail::ownPlanesOf(worked));
        scratch = outlines[k];
        cpPolyShapeSetVerts(expected, count, scratch.data(), cpTransformIdentity);
        const auto* a = reinterpret_cast<const cpPolyShape*>(taken);
        const auto* b = reinterpret_cast<const cpPolyShape*>(expected);
        ASSERT_EQ(a->count, b->count) << "outline " << k;
        EXPECT_EQ(std::memcmp(a->planes + a->count, b->planes + b->count, sizeof(cpSplittingPlane) * a->count), 0)
            << "outline " << k;
        cpShapeFree(worked);
        cpShapeFree(taken);
        cpShapeFree(expected);
    }
    cpBodyFree(body);
}

}  // namespace
