// Whether two placed convex pieces overlap, two polygons told by the axes of their edges, a
// polygon and a circle by where the circle's centre lies (internal to the physics module):
// certainly apart, certainly overlapping, or too close to call (or two circles), which only the
// library's own contact test decides. A pair that stays in contact is told this way at a fraction
// of that test's cost.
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

// How far the point lies out of the polygon: the greatest, over its edges, of its distance out of
// that edge (negative within, by the distance to the nearest edge's line); not a number when any is.
inline cpFloat outOf(const cpPolyShape* poly, cpVect p) {
    cpFloat farthest = -INFINITY;
    for (int i = 0; i < poly->count; ++i) {
        const cpSplittingPlane& edge = poly->planes[i];
        const cpFloat out = cpvdot(edge.n, p) - cpvdot(edge.n, edge.v0);
        if (std::isnan(out)) return out;
        farthest = cpfmax(farthest, out);
    }
    return farthest;
}

inline Overlap polygonAndCircle(const cpPolyShape* poly, const cpCircleShape* circle) {
    const cpFloat out = outOf(poly, circle->tc);
    if (std::isnan(out)) return Overlap::UNSURE;
    // The distance from the centre to the polygon is at least its distance out of any edge.
    if (out > circle->r + poly->r + kOverlapMargin) return Overlap::APART;
    if (out < -kOverlapMargin) return Overlap::OVERLAPPING;  // the centre lies within
    // Or a corner lies within the circle.
    const cpFloat inner = circle->r - kOverlapMargin;
    if (inner <= 0.0) return Overlap::UNSURE;
    for (int i = 0; i < poly->count; ++i)
        if (cpvdistsq(poly->planes[i].v0, circle->tc) < inner * inner) return Overlap::OVERLAPPING;
    return Overlap::UNSURE;
}

inline Overlap overlapOf(const cpShape* a, const cpShape* b) {
    const cpShapeType ta = a->klass->type;
    const cpShapeType tb = b->klass->type;
    if (ta == CP_POLY_SHAPE && tb == CP_CIRCLE_SHAPE)
        return polygonAndCircle(reinterpret_cast<const cpPolyShape*>(a), reinterpret_cast<const cpCircleShape*>(b));
    if (ta == CP_CIRCLE_SHAPE && tb == CP_POLY_SHAPE)
        return polygonAndCircle(reinterpret_cast<const cpPolyShape*>(b), reinterpret_cast<const cpCircleShape*>(a));
    if (ta != CP_POLY_SHAPE || tb != CP_POLY_SHAPE) return Overlap::UNSURE;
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
