// Giving a native polygon piece new corners (internal to the physics module): what the library's
// cpPolyShapeSetVerts leaves in the piece, to the bit, without its convex hull when the corners
// plainly are one already. The library's hull of a strictly convex, counter-clockwise outline is
// that outline begun at its least corner (least x, then least y); a piece turned and scaled
// without a mirror stays one, so most reshapes hand the corners on in that order themselves.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <algorithm>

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

// cpPolyShapeSetVerts(piece, count, v, cpTransformIdentity); `v` is used as scratch.
inline void setPolyVerts(cpShape* piece, int count, cpVect* v) {
    // The library places the corners by the transform first (which turns a -0 into a 0).
    for (int i = 0; i < count; ++i) v[i] = cpTransformPoint(cpTransformIdentity, v[i]);
    const int start = plainHullStart(v, count);
    if (start < 0) {
        cpPolyShapeSetVerts(piece, count, v, cpTransformIdentity);
        return;
    }
    std::rotate(v, v + start, v + count);
    cpPolyShapeSetVertsRaw(piece, count, v);
}

}  // namespace engine::physics_detail
