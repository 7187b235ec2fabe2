// Where a segment enters a native piece (internal to the physics module): what the library's
// cpShapeSegmentQuery answers, to the bit. The library first asks whether the segment begins
// inside the piece, measuring the start's distance to every side of it, and looks along the
// segment only for a start outside. A start plainly beyond a side of a polygon piece is outside
// it whatever the rounding: for such a start the look along the segment is all there is to it.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>

namespace engine::physics_detail {

// How far beyond a side a start must lie, for each point of the size of its coordinates, to be
// plainly outside: far above what rounding could move it.
constexpr cpFloat kPlainlyOutside = 1e-9;

// Whether `p` lies plainly beyond one of the sides of the polygon piece without a rounded
// radius: then the library's point query finds it outside, at a distance above zero (a convex
// piece lies wholly behind each of its sides).
inline bool plainlyOutside(const cpPolyShape* poly, cpVect p) {
    if (poly->r != 0.0) return false;
    for (int i = 0; i < poly->count; ++i) {
        const cpSplittingPlane& side = poly->planes[i];
        const cpFloat beyond = cpvdot(side.n, cpvsub(p, side.v0));
        const cpFloat size = 1.0 + std::fabs(p.x) + std::fabs(p.y) + std::fabs(side.v0.x) + std::fabs(side.v0.y);
        if (beyond > kPlainlyOutside * size) return true;
    }
    return false;
}

// The library's look along the segment for a polygon piece without a rounded radius and a
// segment without one: the same steps on the same values in the same order, without the call
// through the piece's class. Each side the start lies beyond is crossed where the segment meets
// its line; a crossing within the side is the hit, one on a later side replacing one on an
// earlier (the library's order). A piece with a radius also has rounded corners to look at: it
// is left to the library.
inline void polySegmentQuery(const cpPolyShape* poly, cpVect a, cpVect b, cpSegmentQueryInfo* info) {
    constexpr cpFloat kSegmentRadius = 0.0;
    const cpSplittingPlane* planes = poly->planes;
    const int count = poly->count;
    for (int i = 0; i < count; ++i) {
        const cpVect n = planes[i].n;
        const cpFloat an = cpvdot(a, n);
        const cpFloat d = an - cpvdot(planes[i].v0, n);
        if (d < 0.0) continue;
        const cpFloat bn = cpvdot(b, n);
        const cpFloat t = d / (an - bn);
        if (t < 0.0 || 1.0 < t) continue;
        const cpVect point = cpvlerp(a, b, t);
        const cpFloat dt = cpvcross(n, point);
        const cpFloat dtMin = cpvcross(n, planes[i == 0 ? count - 1 : i - 1].v0);
        const cpFloat dtMax = cpvcross(n, planes[i].v0);
        if (dtMin <= dt && dt <= dtMax) {
            info->shape = reinterpret_cast<const cpShape*>(poly);
            info->point = cpvsub(point, cpvmult(n, kSegmentRadius));
            info->normal = n;
            info->alpha = t;
        }
    }
}

// cpShapeSegmentQuery(piece, a, b, 0.0, info).
inline bool segmentQuery(const cpShape* piece, cpVect a, cpVect b, cpSegmentQueryInfo* info) {
    if (piece->klass->type != CP_POLY_SHAPE || !plainlyOutside(reinterpret_cast<const cpPolyShape*>(piece), a))
        return cpShapeSegmentQuery(piece, a, b, 0.0, info);
    *info = {nullptr, b, cpvzero, 1.0};
    polySegmentQuery(reinterpret_cast<const cpPolyShape*>(piece), a, b, info);
    return info->shape != nullptr;
}

}  // namespace engine::physics_detail
