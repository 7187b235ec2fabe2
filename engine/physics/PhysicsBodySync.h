// The hot path of a body's sync with its node (internal to the physics module): a node that only
// moved since the last sync moves the native body and the shapes the world places itself, in the
// world's loop over its moved bodies. Anything more is handed to PhysicsBody::syncTurned.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/base/Types.h"
#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/NativeBodyPlacement.h"
#include "engine/physics/OwnShapePlacement.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBodyList.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace physics_detail {

// A point's two coordinates as one pair, and what comparing two pairs gives: each lane all ones
// where the comparison holds, so that both hold when the pair's bits are all ones.
using CoordinatePair = float __attribute__((vector_size(2 * sizeof(float))));
using LanePair = int32_t __attribute__((vector_size(2 * sizeof(int32_t))));

inline CoordinatePair pairOf(const Vec2& v) {
    CoordinatePair pair;
    std::memcpy(&pair, &v, sizeof pair);
    return pair;
}

inline bool bothHold(LanePair lanes) {
    uint64_t bits;
    std::memcpy(&bits, &lanes, sizeof bits);
    return bits == ~uint64_t{0};
}

// Both coordinates finite: a coordinate less itself is zero then, and not a number otherwise (one
// test for both, where each std::isfinite is two).
inline bool finite(const Vec2& v) {
    const CoordinatePair pair = pairOf(v);
    return bothHold(pair - pair == CoordinatePair{0.f, 0.f});
}

// x == o.x && y == o.y, in one test.
inline bool samePoint(const Vec2& v, const Vec2& o) { return bothHold(pairOf(v) == pairOf(o)); }

}  // namespace physics_detail

inline void PhysicsBody::beginDriftAt(uint32_t steps) {
    // The drift held was taken by the step after it began (and is kept for settleDrift); any
    // later step found none. The new one starts from zero, as a drift taken by a step does.
    _lastDrift = _driftStep + 1 == steps ? _followDrift : Vec2::ZERO;
    _driftStep = steps;
    _followDrift = Vec2::ZERO;
}

// Both syncs place the native body this way.
inline void PhysicsBody::placeNative(const Vec2& position) {
    _syncedPosition = position;
    physics_detail::placeNativeBody(_native, physics_detail::toCp(position));
    // Each set recomputes the native transform's sine and cosine: only a changed angle is set.
    if (_native->a != static_cast<cpFloat>(_syncedAngle)) physics_detail::turnNativeBody(_native, _syncedAngle);
}

inline void PhysicsBody::shapeMoved(PhysicsShape* shape, bool refreshShapeCache) {
    // The world measures the shapes whose contacts it finds itself where the body is now; queries
    // between steps read the other shapes' boxes where they are now too.
    if (shape->_ownContacts && _spaceWorld)
        _spaceWorld->placeOwnShape(shape, _native->transform);
    else if (refreshShapeCache)
        for (cpShape* native : shape->_native) cpShapeCacheBB(native);
}

inline void PhysicsBody::nativeMoved(bool refreshShapeCache) {
    // A body's one shape is read from the body, without the list of shapes.
    if (PhysicsShape* shape = _soleShape) [[likely]]
        shapeMoved(shape, refreshShapeCache);
    else
        shapesMoved(refreshShapeCache);
}

inline void PhysicsBody::addDrift(const Vec2& delta) {
    if (_followSlot == kNoSlot && _world && !_native->space) {
        const uint32_t steps = _world->_followSteps;
        if (_driftStep != steps) beginDriftAt(steps);
        _followDrift += delta;
        return;
    }
    _followDrift += delta;
    if (_world) _world->_following.add(this);
}

inline bool PhysicsBody::syncFromNode(bool refreshShapeCache) {
    Node* node = _node;
    if (!node) return false;
    if (!_everSynced) [[unlikely]] {
        // The node may have moved above it before it held the body (nothing marked it then):
        // its world transform is checked against its ancestors.
        uint64_t stamp = 0;
        const AffineTransform& world = node->getNodeToWorldTransform(stamp);
        return syncTurned(world, stamp, refreshShapeCache);
    }
    const AffineTransform& world = node->movedWorldTransform();
    const uint64_t stamp = node->_worldStamp;
    if (stamp == _syncedStamp) return false;
    if (node->_worldParentStamp != _syncedParentStamp || node->_placeVersion != _syncedPlaceVersion)
        return syncTurned(world, stamp, refreshShapeCache);
    // Only the node's position changed since the last sync (most bullets): the turn, the scale
    // and the anchor are as they were, and so are the body's angle, its shapes and whether they
    // collapsed. Only the body's origin is placed anew.
    const Vec2 position = world.apply(_syncedOrigin);
    if (!physics_detail::finite(position)) {
        ENGINE_ASSERT(false, "PhysicsBody: the node's transform is not finite; the body stays put");
        return false;
    }
    _syncedStamp = stamp;
    if (physics_detail::samePoint(position, _syncedPosition)) return false;
    addDrift(position - _syncedPosition);
    placeNative(position);
    nativeMoved(refreshShapeCache);
    return true;
}

}  // namespace engine
