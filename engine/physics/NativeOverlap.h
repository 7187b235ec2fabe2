// Whether two placed convex pieces overlap, two polygons told by the axes of their edges, a
// polygon and a circle by where the circle's centre lies (internal to the physics module):
// certainly apart, certainly overlapping, or too close to call (or two circles), which only the
// library's own contact test decides. A pair that stays in contact is told this way at a fraction
// of that test's cost.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// reachOut for a b of 2 * Pairs corners, taken two at a time; false when some distance may not be
// a number: the order reachOut takes the distances in decides then what comes out. Over numbers
// the two agree but for the sign of a zero, which no comparison of the answer tells apart.
template <int Pairs>
bool reachOutInPairs(const cpPolyShape* a, const cpPolyShape* b, cpFloat& farthest) {
    __m128d xs[Pairs];
    __m128d ys[Pairs];
    for (int k = 0; k < Pairs; ++k) {
        const __m128d first = _mm_loadu_pd(&b->planes[2 * k].v0.x);
        const __m128d second = _mm_loadu_pd(&b->planes[2 * k + 1].v0.x);
        xs[k] = _mm_unpacklo_pd(first, second);
        ys[k] = _mm_unpackhi_pd(first, second);
    }
    // A sum of every distance is a number only when each of them is.
    __m128d sum = _mm_setzero_pd();
    cpFloat reach = -INFINITY;
    for (int i = 0; i < a->count; ++i) {
        const cpSplittingPlane& edge = a->planes[i];
        const __m128d nx = _mm_set1_pd(edge.n.x);
        const __m128d ny = _mm_set1_pd(edge.n.y);
        const __m128d line = _mm_set1_pd(cpvdot(edge.n, edge.v0));
        __m128d nearest = _mm_set1_pd(INFINITY);
        for (int k = 0; k < Pairs; ++k) {
            // Each lane takes reachOut's steps: n.x * x + n.y * y, less the line.
            const __m128d out = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(nx, xs[k]), _mm_mul_pd(ny, ys[k])), line);
            sum = _mm_add_pd(sum, out);
            nearest = _mm_min_pd(nearest, out);  // nearest < out ? nearest : out, as cpfmin
        }
        reach = cpfmax(reach, cpfmin(_mm_cvtsd_f64(nearest), _mm_cvtsd_f64(_mm_unpackhi_pd(nearest, nearest))));
    }
    farthest = reach;
    return _mm_movemask_pd(_mm_cmpunord_pd(sum, sum)) == 0;
}
#endif

// How far b reaches out of a, as reachOut works it out: two corners at a time for the usual
// boxes and hexagons, where that tells (and the processor takes two at a time).
inline cpFloat reachOutOf(const cpPolyShape* a, const cpPolyShape* b) {
#if defined(__SSE2__)
    cpFloat farthest = 0.0;
    if (b->count == 4 && reachOutInPairs<2>(a, b, farthest)) return farthest;
    if (b->count == 6 && reachOutInPairs<3>(a, b, farthest)) return farthest;
#endif
    return reachOut(a, b);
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
    const cpFloat gap = cpfmax(reachOutOf(pa, pb), reachOutOf(pb, pa));
    if (std::isnan(gap)) return Overlap::UNSURE;
    const cpFloat rounding = pa->r + pb->r;
    // A gap along one axis is at most the distance between the pieces.
    if (gap > rounding + kOverlapMargin) return Overlap::APART;
    // Without rounding, pieces that overlap along every edge's axis overlap.
    if (rounding == 0.0 && gap < -kOverlapMargin) return Overlap::OVERLAPPING;
    return Overlap::UNSURE;
}

}  // namespace engine::physics_detail
