// Conversions between the engine's value types and the physics library's (internal to the
// physics module).
#pragma once

#include <chipmunk/chipmunk.h>

#include <cmath>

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

inline bool sameLinear(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d;
}

}  // namespace engine::physics_detail
