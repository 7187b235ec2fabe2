// The world measures the shapes whose contacts it finds itself: what that leaves in the native
// pieces must be the library's own measure to the bit (boxes, placed centres, corners and
// normals), for circles off the origin and polygons of few and of many corners, with and without
// a rounding radius, turned, scaled and skewed anew or only moved (the boxes alone first, or all
// at once, or a piece's box from what a one-piece shape keeps of it), also after the library
// measured them elsewhere meanwhile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/NativeShapeMeasure.h"

namespace {

using engine::physics_detail::TurnedCorner;

template <class T>
bool sameBits(const T& x, const T& y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// What a measure leaves that contacts and queries read.
bool sameMeasure(const cpShape* ours, const cpShape* theirs) {
    if (!sameBits(ours->bb, theirs->bb)) return false;
    if (ours->klass->type == CP_CIRCLE_SHAPE)
        return sameBits(reinterpret_cast<const cpCircleShape*>(ours)->tc,
                        reinterpret_cast<const cpCircleShape*>(theirs)->tc);
    const auto* a = reinterpret_cast<const cpPolyShape*>(ours);
    const auto* b = reinterpret_cast<const cpPolyShape*>(theirs);
    return a->count == b->count &&
           std::memcmp(a->planes, b->planes, sizeof(cpSplittingPlane) * static_cast<size_t>(a->count)) == 0;
}

std::vector<cpVect> ring(int corners, double radius) {
    std::vector<cpVect> points;
    for (int i = 0; i < corners; ++i) points.push_back(cpvmult(cpvforangle(6.283185307179586 * i / corners), radius));
    return points;
}

// One body's pieces: a circle off the origin, a box, a polygon of more corners than a piece holds
// inline, and a rounded one.
std::vector<cpShape*> makePieces(cpBody* body) {
    const std::vector<cpVect> many = ring(11, 40.0);
    const std::vector<cpVect> few = ring(5, 12.0);
    return {cpCircleShapeNew(body, 7.5, cpv(3.0, -11.25)), cpBoxShapeNew(body, 24.0, 10.0, 0.0),
            cpPolyShapeNew(body, static_cast<int>(many.size()), many.data(), cpTransformTranslate(cpv(5.0, 2.0)), 0.0),
            cpPolyShapeNew(body, static_cast<int>(few.size()), few.data(), cpTransformIdentity, 1.5)};
}

TEST(NativeShapeMeasure, LeavesThePiecesAsTheLibrarysMeasureDoes) {
    std::mt19937 random{11u};
    std::uniform_real_distribution<double> coordinate(-3000.0, 3000.0);
    std::uniform_real_distribution<double> linear(-2.5, 2.5);
    cpBody* body = cpBodyNew(1.0, 200.0);
    std::vector<cpShape*> ours = makePieces(body);
    std::vector<cpShape*> theirs = makePieces(body);
    ASSERT_TRUE(engine::physics_detail::measuredHere(ours));
    cpShape* segment = cpSegmentShapeNew(body, cpv(-20.0, 1.0), cpv(30.0, -4.0), 0.5);
    EXPECT_FALSE(engine::physics_detail::measuredHere({ours[0], segment})) << "segments are the library's";
    cpShapeFree(segment);
    std::vector<TurnedCorner> turned;
    std::vector<engine::physics_detail::MoveBox> boxes;
    cpTransform t = cpTransformIdentity;
    for (int i = 0; i < 400; ++i) {
        // Mostly moves alone, a new turn, scale or skew now and then.
        const bool newTurn = i % 9 == 0;
        if (newTurn) t = cpTransformNewTranspose(linear(random), linear(random), 0.0, linear(random), linear(random), 0.0);
        t.tx = i % 60 == 30 ? -0.0 : coordinate(random);
        t.ty = coordinate(random);
        // Now and then the library measures ours somewhere else in between.
        if (i % 13 == 5) {
            const cpTransform elsewhere = cpTransformRigid(cpv(coordinate(random), coordinate(random)), linear(random));
            for (cpShape* piece : ours) cpShapeUpdate(piece, elsewhere);
        }
        for (cpShape* piece : theirs) cpShapeUpdate(piece, t);
        // Each piece's box as a one-piece shape keeps it, from its own turned corners.
        if (!newTurn && !boxes.empty())
            for (size_t k = 0; k < theirs.size(); ++k) {
                const cpBB moved = engine::physics_detail::movedBox(boxes[k], t);
                ASSERT_TRUE(sameBits(moved, theirs[k]->bb)) << "moved box of piece " << k << " step " << i;
            }
        if (!newTurn && i % 3 == 1) {
            // The boxes first, the rest of the pieces when something reads them.
            engine::physics_detail::moveBoxes(ours, t, turned);
            for (size_t k = 0; k < theirs.size(); ++k)
                ASSERT_TRUE(sameBits(ours[k]->bb, theirs[k]->bb)) << "box of piece " << k << " step " << i;
        }
        if (newTurn && i % 2 == 0) {
            // Every other turn places the boxes alone, the rest of the pieces when something reads them.
            engine::physics_detail::turnAndMeasure<false>(ours, t, turned);
            for (size_t k = 0; k < theirs.size(); ++k)
                ASSERT_TRUE(sameBits(ours[k]->bb, theirs[k]->bb)) << "turned box of piece " << k << " step " << i;
            engine::physics_detail::moveMeasured(ours, t, turned);
        } else if (newTurn) {
            engine::physics_detail::turnAndMeasure(ours, t, turned);
        }
        if (newTurn) {
            boxes.clear();
            const TurnedCorner* corners = turned.data();
            for (const cpShape* piece : ours) {
                boxes.push_back(engine::physics_detail::moveBoxOf(piece, corners));
                corners += piece->klass->type == CP_CIRCLE_SHAPE
                               ? 1
                               : reinterpret_cast<const cpPolyShape*>(piece)->count + 1;
            }
        } else {
            engine::physics_detail::moveMeasured(ours, t, turned);
        }
        for (size_t k = 0; k < theirs.size(); ++k)
            ASSERT_TRUE(sameMeasure(ours[k], theirs[k])) << "piece " << k << " step " << i;
    }
    for (cpShape* piece : ours) cpShapeFree(piece);
    for (cpShape* piece : theirs) cpShapeFree(piece);
    cpBodyFree(body);
}

// A scale so large that corners overflow to infinities and to values that are not numbers: the
// box that a move finds from the turned corners' extremes is still the library's.
TEST(NativeShapeMeasure, CornersThatOverflowMeasureAsTheLibrarysDo) {
    cpBody* body = cpBodyNew(1.0, 200.0);
    std::vector<cpShape*> ours = makePieces(body);
    std::vector<cpShape*> theirs = makePieces(body);
    std::vector<TurnedCorner> turned;
    // Turned anew, then only moved.
    const cpTransform steps[] = {cpTransformNewTranspose(1e307, -1e307, 12.0, 1e307, 1e307, -12.0),
                                 cpTransformNewTranspose(1e307, -1e307, -7.5, 1e307, 1e307, 7.5),
                                 cpTransformNewTranspose(1e308, 1e308, 12.0, -1e308, 1e308, -12.0),
                                 cpTransformNewTranspose(1e308, 1e308, -7.5, -1e308, 1e308, 7.5)};
    for (int i = 0; i < 4; ++i) {
        if (i % 2 == 0)
            engine::physics_detail::turnAndMeasure(ours, steps[i], turned);
        else
            engine::physics_detail::moveMeasured(ours, steps[i], turned);
        for (cpShape* piece : theirs) cpShapeUpdate(piece, steps[i]);
        for (size_t k = 0; k < theirs.size(); ++k) EXPECT_TRUE(sameMeasure(ours[k], theirs[k])) << k << " " << i;
    }
    for (cpShape* piece : ours) cpShapeFree(piece);
    for (cpShape* piece : theirs) cpShapeFree(piece);
    cpBodyFree(body);
}

// A moved box tells whether every side came out finite, whatever overflows or is not a number: the
// world hands the sweep such a box as it is, and makes one with a side that is not finite anew.
TEST(NativeShapeMeasure, AMovedBoxTellsWhetherEverySideIsFinite) {
    using engine::physics_detail::MoveBox;
    const double huge = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const MoveBox boxes[] = {
        {-3.0, -4.0, 5.0, 6.0, 0.5},   {-0.0, 0.0, 0.0, -0.0, 0.0},   {huge, 1.0, huge, 2.0, 0.0},
        {-huge, 1.0, 2.0, 3.0, huge},  {1.0, 2.0, 3.0, 4.0, INFINITY}, {-INFINITY, 0.0, 1.0, 1.0, 0.0},
        {nan, 0.0, 1.0, 1.0, 0.0},     {0.0, 0.0, 1.0, nan, 0.0},     {0.0, 0.0, 1.0, 1.0, nan},
    };
    const cpVect shifts[] = {cpv(100.0, -250.0), cpv(huge, 0.0), cpv(0.0, -huge), cpv(-0.0, 0.0)};
    for (const MoveBox& box : boxes) {
        for (const cpVect& shift : shifts) {
            const cpTransform t = cpTransformTranslate(shift);
            cpBB moved{};
            const bool finite = engine::physics_detail::placeMovedBox(box, t, moved);
            EXPECT_TRUE(sameBits(moved, engine::physics_detail::movedBox(box, t)));
            EXPECT_EQ(finite, std::isfinite(moved.l) && std::isfinite(moved.b) && std::isfinite(moved.r) &&
                                  std::isfinite(moved.t))
                << box.x0 << ' ' << box.y0 << ' ' << box.x1 << ' ' << box.y1 << ' ' << box.radius << " by "
                << shift.x << ' ' << shift.y;
        }
    }
}

}  // namespace
