// A native body's kind, read in line (internal to the physics module): the fields the library's
// getter reads, in its order. A body is asked its kind each time it joins or leaves a world and at
// every change of its velocity; the kind is changed only where it is not the one asked for.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>

#include "engine/physics/PhysicsBody.h"

namespace engine::physics_detail {

// What cpBodyGetType answers: static with an idle clock without end, else kinematic with a mass
// without end, else dynamic.
inline cpBodyType nativeTypeOf(const cpBody* body) {
    if (body->sleeping.idleTime == INFINITY) return CP_BODY_TYPE_STATIC;
    if (body->m == INFINITY) return CP_BODY_TYPE_KINEMATIC;
    return CP_BODY_TYPE_DYNAMIC;
}

}  // namespace engine::physics_detail

namespace engine {

inline void PhysicsBody::applyNativeType() {
    const cpBodyType wanted = _dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC;
    if (physics_detail::nativeTypeOf(_native) != wanted) changeNativeType();
}

}  // namespace engine
