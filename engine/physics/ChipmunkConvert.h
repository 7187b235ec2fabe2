// Conversions between the engine's value types and the physics library's (internal to the
// physics module).
#pragma once

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/base/Types.h"

namespace engine::physics_detail {

inline cpVect toCp(const Vec2& v) { return cpv(static_cast<cpFloat>(v.x), static_cast<cpFloat>(v.y)); }
inline Vec2 toVec2(const cpVect& v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

// The linear part (a, b, c, d) of a transform applied to a vector.
inline Vec2 applyLinear(const AffineTransform& t, const Vec2& p) {
    return {t.a * p.x + t.c * p.y, t.b * p.x + t.d * p.y};
}
// How much the linear part scales lengths on average (the root of its area factor).
inline float lengthScale(const AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

// x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d, in one comparison of all four: each lane
// of the result is all ones where its numbers are equal.
inline bool sameLinear(const AffineTransform& x, const AffineTransform& y) {
    static_assert(offsetof(AffineTransform, d) == offsetof(AffineTransform, a) + 3 * sizeof(float));
    using Linear = float __attribute__((vector_size(4 * sizeof(float))));
    using Lanes = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));
    Linear a, b;
    std::memcpy(&a, &x.a, sizeof a);
    std::memcpy(&b, &y.a, sizeof b);
    const Lanes same = a == b;
    uint64_t halves[2];
    std::memcpy(halves, &same, sizeof halves);
    return (halves[0] & halves[1]) == ~uint64_t{0};
}

}  // namespace engine::physics_detail
