// Giving a dynamic native body its mass and moment of inertia (internal to the physics module):
// what the library's two setters leave in the body, to the bit, without their checks of the whole
// body's state. Every new body is weighed this way once its shapes are in.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>

namespace engine::physics_detail {

// `mass` and `moment` above zero; a value the setters would refuse goes to them, which stop the
// program as before.
inline void weighNativeBody(cpBody* body, cpFloat mass, cpFloat moment) {
    if (!(mass > 0.0 && mass < INFINITY && moment > 0.0)) {
        cpBodySetMass(body, mass);
        cpBodySetMoment(body, moment);
        return;
    }
    // Waking: in a space the body and what touches it; outside one only its idle clock is reset.
    if (body->space)
        cpBodyActivate(body);
    else
        body->sleeping.idleTime = 0.0f;
    body->m = mass;
    body->m_inv = 1.0f / mass;
    body->i = moment;
    body->i_inv = 1.0f / moment;
}

}  // namespace engine::physics_detail
