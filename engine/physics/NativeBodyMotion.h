// Whether a native body has motion of its own (internal to the physics module): velocities,
// including those the solver adds to separate overlapping bodies, and forces. Most bodies only
// follow their nodes and have none; these tests are asked of every such body at every step, so
// they read the fields' bits at once: a value counts as none exactly when it compares equal to
// zero (either zero; a NaN counts as motion).
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <bit>
#include <cstdint>

namespace engine::physics_detail {

inline uint64_t bitsOf(cpFloat value) { return std::bit_cast<uint64_t>(value); }

// True when every value whose bits were or'ed into `bits` is zero (the sign bit aside).
inline bool allZero(uint64_t bits) { return (bits << 1) == 0; }

inline uint64_t velocityBits(const cpBody* body) {
    return bitsOf(body->v.x) | bitsOf(body->v.y) | bitsOf(body->w) | bitsOf(body->v_bias.x) |
           bitsOf(body->v_bias.y) | bitsOf(body->w_bias);
}

inline bool hasNoVelocity(const cpBody* body) { return allZero(velocityBits(body)); }

inline bool hasNoMotion(const cpBody* body) {
    return allZero(velocityBits(body) | bitsOf(body->f.x) | bitsOf(body->f.y) | bitsOf(body->t));
}

}  // namespace engine::physics_detail
