// Moving a native body's origin while its angle stays, and turning it (internal to the physics
// module). Moving: what
// the library's position setter leaves in the body, to the bit, without working out again the
// sine and cosine of the angle the body holds (its transform holds them) and without the
// setter's own checks (the caller's position is finite). A body follows its node this way every
// time the node moves.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>

namespace engine::physics_detail {

[[gnu::always_inline]] inline void placeNativeBody(cpBody* body, cpVect position) {
    // Waking the body (and what touches it) only matters in a space that lets bodies sleep. A
    // body outside any space has nothing to wake: no space counts its idle time or its contacts.
    if (body->space && body->space->sleepTimeThreshold != INFINITY) cpBodyActivate(body);
    const cpVect cog = body->cog;
    const cpVect p = body->p = cpvadd(cpTransformVect(body->transform, cog), position);
    // The setter writes the turn's cosine and sine, as the transform holds them, with the sine
    // negated beside them (as every setter and the turn below leave it): only the translation
    // changes.
    const cpFloat cos = body->transform.a;
    const cpFloat sin = body->transform.b;
    body->transform.tx = p.x - (cog.x * cos - cog.y * sin);
    body->transform.ty = p.y - (cog.x * sin + cog.y * cos);
}

// Turning a native body to a finite angle: what cpBodySetAngle leaves in the body, to the bit,
// without its checks of the body's state (a body following its node holds finite values) and
// with the waking above.
inline void turnNativeBody(cpBody* body, cpFloat angle) {
    if (body->space && body->space->sleepTimeThreshold != INFINITY) cpBodyActivate(body);
    body->a = angle;
    const cpVect rot = cpvforangle(angle);
    const cpVect p = body->p;
    const cpVect cog = body->cog;
    body->transform = cpTransformNewTranspose(rot.x, -rot.y, p.x - (cog.x * rot.x - cog.y * rot.y), rot.y, rot.x,
                                              p.y - (cog.x * rot.y + cog.y * rot.x));
}

}  // namespace engine::physics_detail
