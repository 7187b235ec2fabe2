// Measuring a shape's native pieces where their body's transform puts them (internal to the
// physics module): what the library's measure leaves in circles and polygons (boxes, placed
// centres, corners and normals), to the bit. The library places a point as its turned point plus
// the translation, so a shape keeps its pieces' turned corners: while its body only moves, the
// pieces are placed anew by adding the translation alone. Segments are left to the library.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsShape.h"

namespace engine::physics_detail {

inline Turn turnOf(const cpTransform& t) { return {t.a, t.b}; }

// A pair of a box's sides (its least x and y, or its greatest), or of a corner's coordinates.
using SidePair = double __attribute__((vector_size(2 * sizeof(double))));

// The library's cpfmin and cpfmax of each lane of two pairs (a < b ? a : b, a > b ? a : b), which
// are the processor's own least and greatest of two pairs.
[[gnu::always_inline]] inline SidePair lesserOf(SidePair a, SidePair b) {
#if defined(__SSE2__)
    return __builtin_ia32_minpd(a, b);
#else
    return a < b ? a : b;
#endif
}
[[gnu::always_inline]] inline SidePair greaterOf(SidePair a, SidePair b) {
#if defined(__SSE2__)
    return __builtin_ia32_maxpd(a, b);
#else
    return a > b ? a : b;
#endif
}

// The functions below take any list of pieces (and of turned corners) that a range-for walks.

// True when every piece is a circle or a polygon.
template <class Pieces = std::vector<cpShape*>>
bool measuredHere(const Pieces& pieces) {
    for (const cpShape* piece : pieces)
        if (piece->klass->type != CP_CIRCLE_SHAPE && piece->klass->type != CP_POLY_SHAPE) return false;
    return true;
}

namespace shape_measure {

// After a polygon piece's turned corners comes one more entry: the least and the greatest x and y
// of those corners (x and y the least, nx and ny the greatest), found with the library's own
// comparisons, corner after corner from infinities (turnAndMeasure). Adding a translation keeps
// the order of numbers (rounding, infinities and the library's way past a corner that is not a
// number too), so the placed corners' extremes are the turned ones' plus the translation: a move
// finds the box without comparing the corners again.
inline constexpr double kNoLeast = INFINITY;

// Places turned corners by the translation of `t` into each piece's box, and with `Corners` into
// the piece too (its centre, or its corners and normals); without, the rest of the piece is left
// as it was, and the boxes are still those of a whole placement, to the bit.
template <bool Corners, class Pieces>
void placeTurned(const Pieces& pieces, const cpTransform& t, const TurnedCorner* corner) {
    // Read once: the stores below could otherwise be taken to change them.
    const cpFloat tx = t.tx;
    const cpFloat ty = t.ty;
    for (cpShape* piece : pieces) {
        if (piece->klass->type == CP_CIRCLE_SHAPE) {
            auto* circle = reinterpret_cast<cpCircleShape*>(piece);
            const cpVect c = cpv(corner->x + tx, corner->y + ty);
            if constexpr (Corners) circle->tc = c;
            piece->bb = cpBBNewForCircle(c, circle->r);
            ++corner;
            continue;
        }
        auto* poly = reinterpret_cast<cpPolyShape*>(piece);
        const int count = poly->count;
        if constexpr (Corners) {
            cpSplittingPlane* placed = poly->planes;
            for (int i = 0; i < count; ++i) {
                const TurnedCorner turned = corner[i];
                placed[i].v0 = cpv(turned.x + tx, turned.y + ty);
                placed[i].n = cpv(turned.nx, turned.ny);
            }
        }
        corner += count;
        const TurnedCorner extremes = *corner++;
        const cpFloat radius = poly->r;
        piece->bb = cpBBNew((extremes.x + tx) - radius, (extremes.y + ty) - radius, (extremes.nx + tx) + radius,
                            (extremes.ny + ty) + radius);
    }
}

}  // namespace shape_measure

// Turns the pieces' own corners and normals by the linear part of `t` into `turned`, then places
// them (pieces measuredHere only); with `Placed` false only their boxes, the rest of the pieces
// waiting for a moveMeasured by the same turn.
template <bool Placed = true, class Pieces, class Corners>
void turnAndMeasure(const Pieces& pieces, const cpTransform& t, Corners& turned) {
    turned.clear();
    for (const cpShape* piece : pieces) {
        if (piece->klass->type == CP_CIRCLE_SHAPE) {
            const cpVect c = cpTransformVect(t, reinterpret_cast<const cpCircleShape*>(piece)->c);
            turned.push_back({c.x, c.y, 0.0, 0.0});
            continue;
        }
        const auto* poly = reinterpret_cast<const cpPolyShape*>(piece);
        const cpSplittingPlane* own = poly->planes + poly->count;  // the body-space planes follow the placed ones
        SidePair least{shape_measure::kNoLeast, shape_measure::kNoLeast};
        SidePair greatest = -least;
        for (int i = 0; i < poly->count; ++i) {
            const cpVect v = cpTransformVect(t, own[i].v0);
            const cpVect n = cpTransformVect(t, own[i].n);
            turned.push_back({v.x, v.y, n.x, n.y});
            const SidePair corner{v.x, v.y};
            least = lesserOf(least, corner);
            greatest = greaterOf(greatest, corner);
        }
        turned.push_back({least[0], least[1], greatest[0], greatest[1]});
    }
    shape_measure::placeTurned<Placed>(pieces, t, turned.data());
}

// A one-piece shape's box before the translation, from its turned corners.
inline MoveBox moveBoxOf(const cpShape* piece, const TurnedCorner* turned) {
    if (piece->klass->type == CP_CIRCLE_SHAPE)
        return {turned->x, turned->y, turned->x, turned->y, reinterpret_cast<const cpCircleShape*>(piece)->r};
    const auto* poly = reinterpret_cast<const cpPolyShape*>(piece);
    const TurnedCorner& extremes = turned[poly->count];
    return {extremes.x, extremes.y, extremes.nx, extremes.ny, poly->r};
}

// The least corner and the greatest of the box a move by `t` gives that piece, to the bit as the
// measures here place it, each worked out as one pair.
struct MovedCorners {
    SidePair least, greatest;
};
[[gnu::always_inline]] inline MovedCorners movedCornersOf(const MoveBox& box, const cpTransform& t) {
    const SidePair shift{t.tx, t.ty};
    const SidePair radius{box.radius, box.radius};
    return {(SidePair{box.x0, box.y0} + shift) - radius, (SidePair{box.x1, box.y1} + shift) + radius};
}

// The box a move by `t` gives that piece into `moved`; true when every side is finite (a side less
// itself is zero then).
[[gnu::always_inline]] inline bool placeMovedBox(const MoveBox& box, const cpTransform& t, cpBB& moved) {
    const auto [least, greatest] = movedCornersOf(box, t);
    moved = cpBBNew(least[0], least[1], greatest[0], greatest[1]);
    const SidePair probe = (least - least) + (greatest - greatest);
    return probe[0] + probe[1] == 0.0;
}

inline cpBB movedBox(const MoveBox& box, const cpTransform& t) {
    cpBB moved;
    placeMovedBox(box, t, moved);
    return moved;
}

// Places pieces whose corners `turned` holds, turned by the linear part of `t` (and not reshaped
// since), where `t` puts them.
template <class Pieces, class Corners>
void moveMeasured(const Pieces& pieces, const cpTransform& t, const Corners& turned) {
    shape_measure::placeTurned<true>(pieces, t, turned.data());
}

// The boxes alone of moveMeasured: what the pieces hold besides is placed by a later moveMeasured
// for the same transform.
template <class Pieces, class Corners>
void moveBoxes(const Pieces& pieces, const cpTransform& t, const Corners& turned) {
    shape_measure::placeTurned<false>(pieces, t, turned.data());
}

}  // namespace engine::physics_detail
