// A reshaped polygon piece must hold what the library's own setter leaves (corners, normals, the
// count and, for a piece with mass, the mass data), to the bit, and a piece made anew what the
// library's own maker leaves: outlines of few and many corners,
// turned, scaled, skewed and mirrored, thin ones and ones with corners in a line, which the
// library's hull then decides. The mass data of a piece without mass is left aside: the library
// reads it only of pieces with mass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <chipmunk/chipmunk_structs.h>

#include "engine/physics/NativePolyVerts.h"

namespace {

template <class T>
bool sameBits(const T& x, const T& y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

bool samePiece(const cpShape* ours, const cpShape* theirs) {
    const auto* a = reinterpret_cast<const cpPolyShape*>(ours);
    const auto* b = reinterpret_cast<const cpPolyShape*>(theirs);
    const bool weighed = theirs->massInfo.m != 0.0;
    return a->count == b->count && (!weighed || sameBits(ours->massInfo, theirs->massInfo)) &&
           sameBits(ours->bb, theirs->bb) &&
           std::memcmp(a->planes, b->planes, sizeof(cpSplittingPlane) * 2 * static_cast<size_t>(a->count)) == 0;
}

std::vector<cpVect> ring(int corners, double rx, double ry, double turn) {
    std::vector<cpVect> points;
    for (int i = 0; i < corners; ++i) {
        const double angle = turn + 6.283185307179586 * i / corners;
        points.push_back(cpv(rx * std::cos(angle), ry * std::sin(angle)));
    }
    return points;
}

TEST(NativePolyVerts, LeavesThePieceAsTheLibrarysSetterDoes) {
    std::mt19937 random{5u};
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> size(0.5, 60.0);
    const cpVect box[] = {{-12.0, -5.0}, {12.0, -5.0}, {12.0, 5.0}, {-12.0, 5.0}};
    const cpVect inLine[] = {{-12.0, -5.0}, {0.0, -5.0}, {12.0, -5.0}, {12.0, 5.0}, {-12.0, 5.0}};
    const cpVect clockwise[] = {{-12.0, -5.0}, {-12.0, 5.0}, {12.0, 5.0}, {12.0, -5.0}};
    const cpVect twice[] = {{10.0, 0.0}, {-8.1, 5.9}, {3.1, -9.5}, {3.1, 9.5}, {-8.1, -5.9}};  // a star
    std::vector<std::vector<cpVect>> outlines{{std::begin(box), std::end(box)},
                                              {std::begin(inLine), std::end(inLine)},
                                              {std::begin(clockwise), std::end(clockwise)},
                                              {std::begin(twice), std::end(twice)},
                                              ring(3, 9.0, 9.0, 0.3),
                                              ring(6, 20.0, 0.001, 0.0),
                                              ring(8, 15.0, 15.0, 0.0)};
    for (int i = 0; i < 40; ++i) outlines.push_back(ring(3 + i % 9, size(random), size(random), unit(random)));
    cpBody* body = cpBodyNew(1.0, 200.0);
    // One more pair of pieces takes every outline in turn: from few corners to many and back.
    cpShape* oursKept = cpBoxShapeNew(body, 1.0, 1.0, 0.0);
    cpShape* theirsKept = cpBoxShapeNew(body, 1.0, 1.0, 0.0);
    for (size_t k = 0; k < outlines.size(); ++k) {
        const std::vector<cpVect>& outline = outlines[k];
        const int count = static_cast<int>(outline.size());
        for (int j = 0; j < 60; ++j) {
            // Scales up to a laser's length, now and then a mirror or a flat one.
            double sx = size(random) / 10.0, sy = j % 5 == 0 ? size(random) * 20.0 : size(random) / 10.0;
            if (j % 7 == 3) sx = -sx;
            if (j % 11 == 6) sy = 0.0;
            const double turn = j % 2 == 0 ? 0.0 : 3.141592653589793 * unit(random);
            const double skew = j % 3 == 0 ? unit(random) : 0.0;
            const double c = std::cos(turn), s = std::sin(turn);
            std::vector<cpVect> placed;
            for (const cpVect& p : outline) {
                const cpVect q = cpv(sx * (p.x + skew * p.y), sy * p.y);
                placed.push_back(cpv(c * q.x - s * q.y, s * q.x + c * q.y));
            }
            cpShape* ours = cpBoxShapeNew(body, 1.0, 1.0, 0.0);
            cpShape* theirs = cpBoxShapeNew(body, 1.0, 1.0, 0.0);
            const bool weighed = j % 4 == 1;
            if (weighed) {
                cpShapeSetMass(ours, 2.5);
                cpShapeSetMass(theirs, 2.5);
            }
            std::vector<cpVect> scratch = placed;
            engine::physics_detail::setPolyVerts(ours, count, scratch.data());
            scratch = placed;
            cpPolyShapeSetVerts(theirs, count, scratch.data(), cpTransformIdentity);
            EXPECT_TRUE(samePiece(ours, theirs))
                << "outline " << k << " transform " << j;
            scratch = placed;
            engine::physics_detail::setPolyVerts(oursKept, count, scratch.data());
            scratch = placed;
            cpPolyShapeSetVerts(theirsKept, count, scratch.data(), cpTransformIdentity);
            EXPECT_TRUE(samePiece(oursKept, theirsKept)) << "kept, outline " << k << " transform " << j;
            cpShapeFree(ours);
            cpShapeFree(theirs);
        }
    }
    cpShapeFree(oursKept);
    cpShapeFree(theirsKept);
    cpBodyFree(body);
}

// A piece made from an outline holds what the library's maker leaves in it, mass data included:
// plainly convex outlines (boxes the length of a laser among them) as well as clockwise, flat,
// folded and lined-up ones, which the library's hull decides.
TEST(NativePolyVerts, MakesThePieceAsTheLibrarysMakerDoes) {
    std::mt19937 random{9u};
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> size(0.5, 60.0);
    const cpVect beam[] = {{-400.0, -15.0}, {400.0, -15.0}, {400.0, 15.0}, {-400.0, 15.0}};
    const cpVect inLine[] = {{-12.0, -5.0}, {0.0, -5.0}, {12.0, -5.0}, {12.0, 5.0}, {-12.0, 5.0}};
    const cpVect clockwise[] = {{-12.0, -5.0}, {-12.0, 5.0}, {12.0, 5.0}, {12.0, -5.0}};
    const cpVect twice[] = {{10.0, 0.0}, {-8.1, 5.9}, {3.1, -9.5}, {3.1, 9.5}, {-8.1, -5.9}};  // a star
    const cpVect negativeZero[] = {{-0.0, -5.0}, {12.0, -5.0}, {12.0, 5.0}, {-0.0, 5.0}};
    std::vector<std::vector<cpVect>> outlines{{std::begin(beam), std::end(beam)},
                                              {std::begin(inLine), std::end(inLine)},
                                              {std::begin(clockwise), std::end(clockwise)},
                                              {std::begin(twice), std::end(twice)},
                                              {std::begin(negativeZero), std::end(negativeZero)},
                                              ring(6, 20.0, 0.001, 0.0),
                                              ring(4, 20.0, 0.0, 0.0)};
    for (int i = 0; i < 60; ++i) outlines.push_back(ring(3 + i % 9, size(random), size(random), unit(random)));
    cpBody* body = cpBodyNew(1.0, 200.0);
    for (size_t k = 0; k < outlines.size(); ++k) {
        const int count = static_cast<int>(outlines[k].size());
        std::vector<cpVect> scratch = outlines[k];
        cpShape* ours = engine::physics_detail::initPolyPiece(cpPolyShapeAlloc(), body, count, scratch.data());
        cpShape* theirs = cpPolyShapeNew(body, count, outlines[k].data(), cpTransformIdentity, 0.0);
        const auto* a = reinterpret_cast<const cpPolyShape*>(ours);
        const auto* b = reinterpret_cast<const cpPolyShape*>(theirs);
        EXPECT_EQ(a->count, b->count) << "outline " << k;
        EXPECT_TRUE(sameBits(ours->massInfo, theirs->massInfo)) << "outline " << k;
        EXPECT_TRUE(sameBits(a->r, b->r)) << "outline " << k;
        // Placed alike, the two pieces agree on their box and every corner and normal.
        const cpTransform placed = cpTransformRigid(cpv(240.0, 400.0), unit(random));
        cpShapeUpdate(ours, placed);
        cpShapeUpdate(theirs, placed);
        EXPECT_TRUE(samePiece(ours, theirs)) << "outline " << k;
        cpShapeFree(ours);
        cpShapeFree(theirs);
    }
    cpBodyFree(body);
}

}  // namespace
