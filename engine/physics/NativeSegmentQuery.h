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

// cpShapeSegmentQuery(piece, a, b, 0.0, info).
inline bool segmentQuery(const cpShape* piece, cpVect a, cpVect b, cpSegmentQueryInfo* info) {
    if (piece->klass->type != CP_POLY_SHAPE || !plainlyOutside(reinterpret_cast<const cpPolyShape*>(piece), a))
        return cpShapeSegmentQuery(piece, a, b, 0.0, info);
    *info = {nullptr, b, cpvzero, 1.0};
    piece->klass->segmentQuery(piece, a, b, 0.0, info);
    return info->shape != nullptr;
}

}  // namespace engine::physics_detail
