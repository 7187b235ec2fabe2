// A native body's kind, read in line (internal to the physics module): the fields the library's
// getter reads, in its order. A body is asked its kind each time it joins or leaves a world and at
// every change of its velocity.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>

namespace engine::physics_detail {

// What cpBodyGetType answers: static with an idle clock without end, else kinematic with a mass
// without end, else dynamic.
inline cpBodyType nativeTypeOf(const cpBody* body) {
    if (body->sleeping.idleTime == INFINITY) return CP_BODY_TYPE_STATIC;
    if (body->m == INFINITY) return CP_BODY_TYPE_KINEMATIC;
    return CP_BODY_TYPE_DYNAMIC;
}

}  // namespace engine::physics_detail
