// Placing a shape whose contacts the world finds itself where its body's native transform puts it
// (internal to the physics module): the world's sync does it at every move of the body, so the
// usual case (a one-piece shape whose body only moved) is answered here, in line.
#pragma once

#include <algorithm>
#include <cmath>

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include "engine/physics/ContactSweep.h"
#include "engine/physics/NativeShapeMeasure.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace physics_detail {

// The box of nothing, which a widening by any box makes that box.
inline constexpr ContactSweep::Box kNoSweepBox{INFINITY, INFINITY, -INFINITY, -INFINITY};

// Widens `box` by `bb`: a side that is not a number leaves the side as it was.
inline void widenSweepBox(ContactSweep::Box& box, const cpBB& bb) {
    box.l = std::min(box.l, bb.l);
    box.b = std::min(box.b, bb.b);
    box.r = std::max(box.r, bb.r);
    box.t = std::max(box.t, bb.t);
}

// The sweep box of a one-piece shape: nothing widened by the piece's box. That is the piece's box
// itself unless a side is not a number (a sum of the sides that is a number tells there is none).
[[gnu::always_inline]] inline ContactSweep::Box sweepBoxOf(const cpBB& bb) {
    if (!std::isnan(bb.l + bb.b + bb.r + bb.t)) [[likely]]
        return {bb.l, bb.b, bb.r, bb.t};
    ContactSweep::Box box = kNoSweepBox;
    widenSweepBox(box, bb);
    return box;
}

// sweepBoxOf for a box given as its least and greatest corners, without a test: widening nothing
// leaves a least side below infinity as it is (a side that is not a number is not below it) and
// makes any other infinity, and a greatest side likewise; each pair of sides is taken at once.
[[gnu::always_inline]] inline ContactSweep::Box sweepBoxOf(const SidePair& least, const SidePair& greatest) {
    const SidePair above{INFINITY, INFINITY};
    const SidePair below{-INFINITY, -INFINITY};
    const SidePair l = lesserOf(least, above);
    const SidePair g = greaterOf(greatest, below);
    return {l[0], l[1], g[0], g[1]};
}

}  // namespace physics_detail

inline bool PhysicsWorld::onlyMoved(const PhysicsShape* shape, const cpTransform& t) {
    // A body's transform holds its turn's cosine and sine, then the sine negated and the cosine
    // again (NativeBodyPlacement.h), and the pieces were turned for such a transform: the first
    // two tell the turn. Both are compared at once (as numbers: a zero equals a zero of either sign).
    using physics_detail::SidePair;
    const auto same = SidePair{t.a, t.b} == SidePair{shape->_turnedFor.a, shape->_turnedFor.b};
    return shape->_turned && (same[0] & same[1]) != 0;
}

inline void PhysicsWorld::placeOwnShape(PhysicsShape* shape, const cpTransform& t) {
    if (shape->_native.size() == 1 && onlyMoved(shape, t)) [[likely]] {
        // A one-piece shape that only moved (most bullets): its box is the piece's, as worked out.
        const auto [least, greatest] = physics_detail::movedCornersOf(shape->_moveBox, t);
        shape->_native[0]->bb = cpBBNew(least[0], least[1], greatest[0], greatest[1]);
        shape->_piecesBehind = true;
        _sweep.box(shape->_sweepSlot) = physics_detail::sweepBoxOf(least, greatest);
        return;
    }
    placeOwnShapeAnew(shape);
}

}  // namespace engine
