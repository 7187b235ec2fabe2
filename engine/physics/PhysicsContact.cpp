/*
 * Fills in the contact handed to listeners from a native arbiter, from points the world already
 * has, or from nothing at first, in which case getContactData calls measure on its first read.
 * Whatever the source, points and normal are told from _shapeA's side. The pre-solve and
 * post-solve classes store no surface values and pass each call on to their arbiter.
 */
#include "engine/physics/PhysicsContact.h"

#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::toVec2;

PhysicsContact::PhysicsContact(PhysicsWorld* world, EventCode code, PhysicsShape* a, PhysicsShape* b,
                               cpArbiter* arbiter)
    : _world(world), _eventCode(code), _shapeA(a), _shapeB(b), _arbiter(arbiter) {
    // Without an arbiter the contact still names its shapes and event, with a point count of 0.
    if (!arbiter) return;
    cpContactPointSet set = cpArbiterGetContactPointSet(arbiter);
    cpShape* nativeA = nullptr;
    cpShape* nativeB = nullptr;
    cpArbiterGetShapes(arbiter, &nativeA, &nativeB);
    // The native order may be the other way round from the one reported.
    const bool swapped = nativeA && cpShapeGetUserData(nativeA) != a;
    _data.count = set.count < PhysicsContactData::kMaxPoints ? set.count : PhysicsContactData::kMaxPoints;
    for (int i = 0; i < _data.count; ++i)
        _data.points[i] = toVec2(swapped ? set.points[i].pointB : set.points[i].pointA);
    // A native normal of (0, 1) becomes (0, -1) when the order is swapped, so it still points from
    // a to b.
    _data.normal = swapped ? -toVec2(set.normal) : toVec2(set.normal);
}

PhysicsContact::PhysicsContact(PhysicsWorld* world, EventCode code, PhysicsShape* a, PhysicsShape* b,
                               const PhysicsContactData& data)
    : _world(world), _eventCode(code), _shapeA(a), _shapeB(b), _arbiter(nullptr), _data(data) {}

PhysicsContact::PhysicsContact(PhysicsWorld* world, EventCode code, PhysicsShape* a, PhysicsShape* b,
                               const Unmeasured& unmeasured)
    : _world(world), _eventCode(code), _shapeA(a), _shapeB(b), _arbiter(nullptr), _unmeasured(true),
      _shift(unmeasured) {}

void PhysicsContact::measure() const {
    // Cleared here so that later reads return the kept _data without measuring again.
    _unmeasured = false;
    _world->measureTouch(_shapeA, _shapeB, _shift.copies, _data);
    // The shift is a plain move, so it is added to the points and leaves the normal as measured.
    if (!_shift.shifted) return;
    for (int i = 0; i < _data.count; ++i) _data.points[i] = _data.points[i] + _shift.shift;
}

float PhysicsContactPreSolve::getRestitution() const {
    return static_cast<float>(cpArbiterGetRestitution(_arbiter));
}
float PhysicsContactPreSolve::getFriction() const { return static_cast<float>(cpArbiterGetFriction(_arbiter)); }
void PhysicsContactPreSolve::setRestitution(float restitution) { cpArbiterSetRestitution(_arbiter, restitution); }
void PhysicsContactPreSolve::setFriction(float friction) { cpArbiterSetFriction(_arbiter, friction); }

float PhysicsContactPostSolve::getRestitution() const {
    return static_cast<float>(cpArbiterGetRestitution(_arbiter));
}
float PhysicsContactPostSolve::getFriction() const { return static_cast<float>(cpArbiterGetFriction(_arbiter)); }

}  // namespace engine
