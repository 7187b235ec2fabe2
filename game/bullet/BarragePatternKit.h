// The primitives the pattern bodies are written with: the tick skeleton, countdowns in barrage
// ticks, the plane's position, aiming and the direction vectors the patterns build from angles.
//
// One firing of a body:
//   1. nextFiring: the countdown goes down by one; while it is above 0 the tick is silent (0).
//   2. On a firing the shot counter goes up by one and its new value n is returned.
//   3. The body emits by n, then sets the countdown (in barrage ticks, 0.1 s each) or ends the
//      step. A countdown left at or below 0 makes the next tick a firing too.
//
// Angles are radians. The patterns use approximate constants (1.57 for a right angle, 3.14 for
// a half turn) as they stand: the bullets' directions depend on them.
#pragma once

#include <cmath>
#include <span>

#include "bullet/BarrageFire.h"
#include "bullet/BarragePatterns.h"
#include "engine/base/Types.h"

namespace patternkit {

using engine::Vec2;

inline constexpr float kRightAngle = 1.57f;
inline constexpr float kHalfTurn = 3.14f;
// Single-precision pi / 180.
inline constexpr float kDegToRad = 0.017453292f;

// One row of a catalogue file: a pattern id and its body.
struct PatternEntry {
    int id;
    PatternBody body;
};

// The catalogue files (each lists its own ids).
std::span<const PatternEntry> patterns0To38();
std::span<const PatternEntry> patterns39To73();
std::span<const PatternEntry> patterns74To100();
std::span<const PatternEntry> patterns101To150();
std::span<const PatternEntry> patterns151To195();
std::span<const PatternEntry> patterns196To227();

// 1 / the engine's animation interval (60.0 at the 1/60 s the game sets).
double fps();
// int(2 * fps / divisor): 20 ticks for 6 at 60 fps.
int ticksOver(int divisor);

// The skeleton: 0 on a silent tick, else the raised shot counter.
inline int nextFiring(BarrageFire& player) {
    if (--player.fireCountdown > 0) return 0;
    return ++player.shotCount;
}
// As nextFiring for a body whose step ends on its `endFiring`th firing, which emits nothing:
// 0 also on that firing, after the step has ended.
inline int firingUntil(BarrageFire& player, int endFiring) {
    const int n = nextFiring(player);
    if (n < endFiring) return n;
    player.checkBarrageVector();
    return 0;
}
// As nextFiring, for the bodies that leave the shot counter alone: true on a firing.
inline bool countdownFires(BarrageFire& player) { return --player.fireCountdown <= 0; }

// Ends the step (which sets the shot counter back to 0) with the countdown set, as some bodies do.
inline void endStep(BarrageFire& player, int countdown = 0) {
    player.fireCountdown = countdown;
    player.checkBarrageVector();
}

// One bullet of the current pattern (the step player applies the bullet speed factor).
inline void emit(BarrageFire& player, int type, const Vec2& at, const Vec2& velocity) {
    player.addSingleBulletWithType(type, at, velocity);
}

// The plane's position for aiming; the origin when no plane is in play.
Vec2 planePosition();
// The owner's node position (the step player only runs with an owner).
Vec2 ownerPosition(const BarrageFire& player);

// speed toward the plane from `from`, as -speed x (cos a, sin a) with a = ang(from - plane).
inline Vec2 aimedFrom(const Vec2& from, float speed) {
    const float a = (from - planePosition()).getAngle();
    return {-speed * std::cos(a), -speed * std::sin(a)};
}
// The unit vector from `from` to `to`; the angle-0 direction (1, 0) when the two coincide.
inline Vec2 unitToward(const Vec2& from, const Vec2& to) {
    const Vec2 d = to - from;
    const float length = d.length();
    return length > 0.f ? d / length : Vec2{1.f, 0.f};
}
// v stretched along its own direction to at least `minSpeed`; a zero v goes straight down.
inline Vec2 atLeastSpeed(const Vec2& v, float minSpeed) {
    const float length = v.length();
    if (length >= minSpeed) return v;
    return length > 0.f ? v * (minSpeed / length) : Vec2{0.f, -minSpeed};
}
// (sin phi, cos phi): points at 90 degrees - phi.
inline Vec2 sinCos(float phi) { return {std::sin(phi), std::cos(phi)}; }
inline Vec2 sinCos(double phi) {
    return {static_cast<float>(std::sin(phi)), static_cast<float>(std::cos(phi))};
}
// v rotated counter-clockwise by theta.
inline Vec2 turned(const Vec2& v, float theta) {
    const float c = std::cos(theta), s = std::sin(theta);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// The angle used by the aimed fans: 1.57 - ang(plane - from).
inline float aimAngle(const Vec2& from) { return kRightAngle - (planePosition() - from).getAngle(); }

// A ring of twenty flying outward from centre + 50 * direction(i), the centre kept in saved
// vector 1: fire point A plus the offset of the volley.
template <typename Direction>
void ringAround(BarrageFire& player, int type, const Vec2& offset, Direction direction) {
    player.savedVec1 = player.getFirePointA() + offset;
    for (int i = 0; i < 20; ++i) {
        const Vec2 u = direction(i);
        emit(player, type, player.savedVec1 + u * 50.f, u * 130.f);
    }
}
// The centre offsets of the five jumping rings, one for each third tick.
inline constexpr Vec2 kJumpingRingCentres[] = {{10.f, 50.f}, {-20.f, 40.f}, {0.f, 25.f}, {-25.f, -25.f}, {10.f, -20.f}};

// The five points of a column at from + (0, y), y = -20 to 20 (10 apart).
inline constexpr float kColumnY[] = {-20.f, -10.f, 0.f, 10.f, 20.f};

}  // namespace patternkit
