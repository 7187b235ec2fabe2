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

inline Turn turnOf(const cpTransform& t) { return {t.a, t.b, t.c, t.d}; }
inline bool sameTurn(const Turn& x, const Turn& y) { return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d; }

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
// comparisons. Adding a translation keeps the order of numbers (rounding, infinities and the
// library's way past a corner that is not a number too), so the placed corners' extremes are the
// turned ones' plus the translation: a move finds the box without comparing the corners again.
inline TurnedCorner extremesOf(const TurnedCorner* corner, int count) {
    TurnedCorner extremes{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < count; ++i, ++corner) {
        extremes.x = cpfmin(extremes.x, corner->x);
        extremes.nx = cpfmax(extremes.nx, corner->x);
        extremes.y = cpfmin(extremes.y, corner->y);
        extremes.ny = cpfmax(extremes.ny, corner->y);
    }
    return extremes;
}

// Places turned corners by the translation of `t`, into each piece and its box.
template <class Pieces>
void place(const Pieces& pieces, const cpTransform& t, const TurnedCorner* corner) {
    // Read once: the stores below could otherwise be taken to change them.
    const cpFloat tx = t.tx;
    const cpFloat ty = t.ty;
    for (cpShape* piece : pieces) {
        if (piece->klass->type == CP_CIRCLE_SHAPE) {
            auto* circle = reinterpret_cast<cpCircleShape*>(piece);
            const cpVect c = circle->tc = cpv(corner->x + tx, corner->y + ty);
            piece->bb = cpBBNewForCircle(c, circle->r);
            ++corner;
            continue;
        }
        auto* poly = reinterpret_cast<cpPolyShape*>(piece);
        cpSplittingPlane* placed = poly->planes;
        const int count = poly->count;
        for (int i = 0; i < count; ++i, ++corner) {
            const TurnedCorner turned = *corner;
            placed[i].v0 = cpv(turned.x + tx, turned.y + ty);
            placed[i].n = cpv(turned.nx, turned.ny);
        }
        const TurnedCorner extremes = *corner++;
        const cpFloat radius = poly->r;
        piece->bb = cpBBNew((extremes.x + tx) - radius, (extremes.y + ty) - radius, (extremes.nx + tx) + radius,
                            (extremes.ny + ty) + radius);
    }
}

// Only the boxes of what place() would leave, to the bit: a piece's corners, centre and normals
// are left as they were.
template <class Pieces>
void placeBoxes(const Pieces& pieces, const cpTransform& t, const TurnedCorner* corner) {
    const cpFloat tx = t.tx;
    const cpFloat ty = t.ty;
    for (cpShape* piece : pieces) {
        if (piece->klass->type == CP_CIRCLE_SHAPE) {
            piece->bb = cpBBNewForCircle(cpv(corner->x + tx, corner->y + ty),
                                         reinterpret_cast<const cpCircleShape*>(piece)->r);
            ++corner;
            continue;
        }
        const auto* poly = reinterpret_cast<const cpPolyShape*>(piece);
        corner += poly->count;
        const TurnedCorner extremes = *corner++;
        const cpFloat radius = poly->r;
        piece->bb = cpBBNew((extremes.x + tx) - radius, (extremes.y + ty) - radius, (extremes.nx + tx) + radius,
                            (extremes.ny + ty) + radius);
    }
}

}  // namespace shape_measure

// Turns the pieces' own corners and normals by the linear part of `t` into `turned`, then places
// them (pieces measuredHere only).
template <class Pieces, class Corners>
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
        for (int i = 0; i < poly->count; ++i) {
            const cpVect v = cpTransformVect(t, own[i].v0);
            const cpVect n = cpTransformVect(t, own[i].n);
            turned.push_back({v.x, v.y, n.x, n.y});
        }
        turned.push_back(shape_measure::extremesOf(turned.data() + (turned.size() - poly->count), poly->count));
    }
    shape_measure::place(pieces, t, turned.data());
}

// Places pieces whose corners `turned` holds, turned by the linear part of `t` (and not reshaped
// since), where `t` puts them.
template <class Pieces, class Corners>
void moveMeasured(const Pieces& pieces, const cpTransform& t, const Corners& turned) {
    shape_measure::place(pieces, t, turned.data());
}

// The boxes alone of moveMeasured: what the pieces hold besides is placed by a later moveMeasured
// for the same transform.
template <class Pieces, class Corners>
void moveBoxes(const Pieces& pieces, const cpTransform& t, const Corners& turned) {
    shape_measure::placeBoxes(pieces, t, turned.data());
}

}  // namespace engine::physics_detail
