// Whether two placed convex polygon pieces overlap, told by the axes of their edges (internal to
// the physics module): certainly apart, certainly overlapping, or too close to call (or not two
// polygons), which only the library's own contact test decides. A pair that stays in contact is
// told this way at a fraction of that test's cost.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>

namespace engine::physics_detail {

enum class Overlap { APART, OVERLAPPING, UNSURE };

// Pieces nearer than this (in points) to just touching are left to the library.
constexpr cpFloat kOverlapMargin = 1e-6;

// The farthest that b reaches out of a: the greatest, over a's edges, of how far b's nearest
// corner lies outside that edge (negative when b's corners reach inside every edge).
inline cpFloat reachOut(const cpPolyShape* a, const cpPolyShape* b) {
    cpFloat farthest = -INFINITY;
    for (int i = 0; i < a->count; ++i) {
        const cpSplittingPlane& edge = a->planes[i];
        const cpFloat line = cpvdot(edge.n, edge.v0);
        cpFloat nearest = INFINITY;
        for (int k = 0; k < b->count; ++k) nearest = cpfmin(nearest, cpvdot(edge.n, b->planes[k].v0) - line);
        farthest = cpfmax(farthest, nearest);
    }
    return farthest;
}

inline Overlap overlapOf(const cpShape* a, const cpShape* b) {
    if (a->klass->type != CP_POLY_SHAPE || b->klass->type != CP_POLY_SHAPE) return Overlap::UNSURE;
    const auto* pa = reinterpret_cast<const cpPolyShape*>(a);
    const auto* pb = reinterpret_cast<const cpPolyShape*>(b);
    const cpFloat gap = cpfmax(reachOut(pa, pb), reachOut(pb, pa));
    if (std::isnan(gap)) return Overlap::UNSURE;
    const cpFloat rounding = pa->r + pb->r;
    // A gap along one axis is at most the distance between the pieces.
    if (gap > rounding + kOverlapMargin) return Overlap::APART;
    // Without rounding, pieces that overlap along every edge's axis overlap.
    if (rounding == 0.0 && gap < -kOverlapMargin) return Overlap::OVERLAPPING;
    return Overlap::UNSURE;
}

}  // namespace engine::physics_detail
