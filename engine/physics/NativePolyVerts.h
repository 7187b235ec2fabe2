// Giving a native polygon piece its corners (internal to the physics module): what the library's
// cpPolyShapeInit and cpPolyShapeSetVerts leave in the piece, to the bit, without their convex
// hull when the corners plainly are one already. The library's hull of a strictly convex,
// counter-clockwise outline is that outline begun at its least corner (least x, then least y); a
// piece turned and scaled without a mirror stays one, so most reshapes hand the corners on in
// that order themselves.
// A piece without mass (the world never gives its pieces one: bodies take their mass from the
// shapes) keeps the mass data it was made with: the library reads that data only of pieces with
// mass, and working it out is most of the setter's cost.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <algorithm>
#include <cstring>

namespace engine::physics_detail {

// How sharply every corner of an outline must turn (the sine of the least angle) before the
// outline counts as plainly convex: far above what rounding could bend.
constexpr double kPlainTurn = 1e-6;

// The corner the library's hull of `v` begins at, when the outline is counter-clockwise, winds
// once and turns left at every corner by at least kPlainTurn; -1 otherwise (the library decides).
inline int plainHullStart(const cpVect* v, int count) {
    if (count < 3) return -1;
    int start = 0;
    int upward = 0;  // edges after which the outline turns from going down to going up
    for (int i = 0; i < count; ++i) {
        const cpVect a = v[i];
        const cpVect b = v[(i + 1) % count];
        const cpVect c = v[(i + 2) % count];
        const cpVect in = cpvsub(b, a);
        const cpVect out = cpvsub(c, b);
        const cpFloat turn = cpvcross(in, out);
        if (!(turn > 0.0) || turn * turn <= kPlainTurn * kPlainTurn * cpvlengthsq(in) * cpvlengthsq(out)) return -1;
        if (in.y < 0.0 && out.y >= 0.0) ++upward;
        if (a.x < v[start].x || (a.x == v[start].x && a.y < v[start].y)) start = i;
    }
    return upward == 1 ? start : -1;
}

// Whether the corners setHullVerts gives a piece are all it writes there: a piece without mass
// whose corners, before and after, fit in it needs no memory of the library's.
inline bool takesHullVerts(const cpShape* piece, int count) {
    const auto* poly = reinterpret_cast<const cpPolyShape*>(piece);
    return piece->massInfo.m == 0.0 && count <= CP_POLY_SHAPE_INLINE_ALLOC && poly->count <= CP_POLY_SHAPE_INLINE_ALLOC;
}

// The piece's own (body-space) planes, which follow the placed ones: each corner, and the normal
// of the edge that ends there.
inline cpSplittingPlane* ownPlanesOf(cpShape* piece) {
    auto* poly = reinterpret_cast<cpPolyShape*>(piece);
    return poly->planes + poly->count;
}

// What setHullVerts leaves in a piece that takesHullVerts, from the planes it left before.
inline void setOwnPlanes(cpShape* piece, int count, const cpSplittingPlane* own) {
    auto* poly = reinterpret_cast<cpPolyShape*>(piece);
    poly->count = count;
    poly->planes = poly->_planes;
    // Plane by plane: a few of them, where the library's copy of any length would cost more.
    cpSplittingPlane* planes = poly->planes + count;
    for (int i = 0; i < count; ++i) planes[i] = own[i];
}

// cpPolyShapeSetVertsRaw(piece, count, v) for corners that are their own hull, in the library's
// own terms; the mass data of a piece without mass stays as it was. True when the piece took the
// corners as takesHullVerts tells, without the library.
inline bool setHullVerts(cpShape* piece, int count, const cpVect* v) {
    if (!takesHullVerts(piece, count)) {
        cpPolyShapeSetVertsRaw(piece, count, const_cast<cpVect*>(v));
        return false;
    }
    auto* poly = reinterpret_cast<cpPolyShape*>(piece);
    poly->count = count;
    poly->planes = poly->_planes;
    cpSplittingPlane* own = poly->planes + count;
    for (int i = 0; i < count; ++i) {
        const cpVect a = v[(i - 1 + count) % count];
        const cpVect b = v[i];
        own[i].v0 = b;
        own[i].n = cpvnormalize(cpvrperp(cpvsub(b, a)));
    }
    return true;
}

// cpPolyShapeSetVerts(piece, count, v, cpTransformIdentity); `v` is used as scratch. True when
// the corners were their own hull and the piece took them as setHullVerts does without the library.
inline bool setPolyVerts(cpShape* piece, int count, cpVect* v) {
    // The library places the corners by the transform first (which turns a -0 into a 0).
    for (int i = 0; i < count; ++i) v[i] = cpTransformPoint(cpTransformIdentity, v[i]);
    const int start = plainHullStart(v, count);
    if (start < 0) {
        cpPolyShapeSetVerts(piece, count, v, cpTransformIdentity);
        return false;
    }
    std::rotate(v, v + start, v + count);
    return setHullVerts(piece, count, v);
}

// cpPolyShapeInit(poly, body, count, v, cpTransformIdentity, 0.0); `v` is used as scratch.
inline cpShape* initPolyPiece(cpPolyShape* poly, cpBody* body, int count, cpVect* v) {
    for (int i = 0; i < count; ++i) v[i] = cpTransformPoint(cpTransformIdentity, v[i]);
    const int start = plainHullStart(v, count);
    if (start < 0) return reinterpret_cast<cpShape*>(cpPolyShapeInit(poly, body, count, v, cpTransformIdentity, 0.0));
    std::rotate(v, v + start, v + count);
    return reinterpret_cast<cpShape*>(cpPolyShapeInitRaw(poly, body, count, v, 0.0));
}

}  // namespace engine::physics_detail
