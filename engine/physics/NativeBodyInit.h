// Making a dynamic native body in zeroed memory (internal to the physics module): what the
// library's initialiser leaves there, to the bit, without the checks its setters make of a body
// nothing has touched yet. A new body is made this way every time one is created.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

namespace engine::physics_detail {

// `zeroed` holds a cpBody's bytes, all zero; `mass` and `moment` are above zero and finite.
inline cpBody* initNativeBody(void* zeroed, cpFloat mass, cpFloat moment) {
    auto* body = static_cast<cpBody*>(zeroed);
    body->velocity_func = cpBodyUpdateVelocity;
    body->position_func = cpBodyUpdatePosition;
    body->m = mass;
    body->m_inv = 1.0f / mass;
    body->i = moment;
    body->i_inv = 1.0f / moment;
    // The transform of angle 0 at the origin, as the library's angle setter writes it (its second
    // entry is the negated sine: a zero with its sign set).
    const cpVect rot = cpvforangle(0.0);
    body->transform = cpTransformNewTranspose(rot.x, -rot.y, 0.0, rot.y, rot.x, 0.0);
    return body;
}

}  // namespace engine::physics_detail
