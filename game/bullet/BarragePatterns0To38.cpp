// Pattern bodies 0-38: straight and aimed pairs, sweeps, rings, slow spreads that the barrage's
// launch acceleration speeds up, fixed fans, opening fans, a diamond and an aimed double wall.
#include <cmath>
#include <span>

#include "bullet/BarragePatternKit.h"

namespace patternkit {
namespace {

// Double twin of kHalfTurn, so that the angle arithmetic below runs in double before it narrows to
// float.
constexpr double kHalfTurnD = 3.14;

// 0, 1: a pair 20 apart, m applied; 0 ends after two firings, 1 repeats 2 s then 24 s apart.
void pair0(BarrageFire& p) {
    const int n = nextFiring(p);
    if (n == 0) return;
    const Vec2 a = p.getFirePointA(), v = Vec2(0.f, -130.f) * p.getModeMultiplier();
    emit(p, 31, a + Vec2(-10.f, 0.f), v);
    emit(p, 31, a + Vec2(10.f, 0.f), v);
    // At 60 fps the first pair is followed by 20 ticks of silence; the second ends the step, which
    // zeroes the counter, so the next step starts odd again.
    if (n % 2 == 1) p.fireCountdown = ticksOver(6);
    else p.checkBarrageVector();
}
void pair1(BarrageFire& p) {
    if (--p.fireCountdown > 0) return;
    // One velocity, aimed from A, serves both bullets, so they fly parallel instead of converging
    // on the plane.
    const Vec2 a = p.getFirePointA(), v = aimedFrom(a, 130.f) * p.getModeMultiplier();
    const int n = ++p.shotCount;
    emit(p, 31, a + Vec2(-10.f, 0.f), v);
    emit(p, 31, a + Vec2(10.f, 0.f), v);
    const double f = fps();
    // Nothing in this body ends the step, so parity alone picks the wait: 20 ticks after an odd
    // pair and 240 after an even one at 60 fps.
    p.fireCountdown = n % 2 == 1 ? ticksOver(6) : static_cast<int>(f + f + (f + f));
}

// The sweep velocity of pattern 2's n-th shot (1-12).
Vec2 sweep2(int n) {
    // The added right angle turns 5n degrees into a slant from straight down: n = 1 leans 5
    // degrees toward negative x, n = 6 leans 30, about (-65, -112.6).
    if (n <= 6) {
        const float f = static_cast<float>(5 * n) * kDegToRad + kRightAngle;
        return {130.f * std::cos(f), -130.f * std::sin(f)};
    }
    // The second half starts again at 5 degrees for n = 7 and flips the sign of x, reaching 30
    // degrees toward positive x at n = 12.
    const float g = static_cast<float>(5 * n - 30) * kDegToRad + kRightAngle;
    return {-130.f * std::cos(g), -130.f * std::sin(g)};
}
void sweep2Body(BarrageFire& p) {
    const int n = firingUntil(p, 13);
    if (n == 0) return;
    emit(p, 35, p.getFirePointA(), sweep2(n));
    p.fireCountdown = ticksOver(7);
}
void sweep3Body(BarrageFire& p) {
    const int n = firingUntil(p, 13);
    if (n == 0) return;
    const Vec2 a = p.getFirePointA();
    // With the plane straight below A the angle is a right angle and the turn is about 0, leaving
    // pattern 2's sweep as it is; otherwise the whole sweep turns to centre on the plane.
    emit(p, 35, a, turned(sweep2(n), (a - planePosition()).getAngle() - kRightAngle));
    // 34 ticks at 60 fps, double the wait of pattern 2; the sum is truncated once.
    p.fireCountdown = static_cast<int>(2.0 * fps() / 7 + 2.0 * fps() / 7);
}

// 4-9: pairs from fixed offsets, straight down or each aimed (from A, or from its own point).
struct PairShot {
    int type;
    int firings;  // the last firing emits and ends
    int countdownDivisor;
    bool aimed;
    // When set, it overrides the shared velocity, so each bullet gets its own direction to the
    // plane.
    bool aimEachPoint;
    Vec2 first[2];   // offsets of an odd firing
    Vec2 second[2];  // offsets of an even firing
};
// Rows stand in id order from pattern 4, because pairShot reads row Id - 4.
constexpr PairShot kPairs[] = {
    {32, 3, 4, false, false, {{10.f, 0.f}, {-10.f, 0.f}}, {{10.f, 0.f}, {-10.f, 0.f}}},
    {32, 3, 4, true, false, {{10.f, 0.f}, {-10.f, 0.f}}, {{10.f, 0.f}, {-10.f, 0.f}}},
    {33, 2, 10, false, false, {{-10.f, -10.f}, {10.f, -10.f}}, {{-10.f, 0.f}, {10.f, 0.f}}},
    {33, 2, 10, true, false, {{-10.f, 0.f}, {10.f, 0.f}}, {{-10.f, 0.f}, {10.f, 0.f}}},
    {32, 2, 5, false, false, {{-20.f, 0.f}, {-27.f, 15.f}}, {{20.f, 0.f}, {27.f, 15.f}}},
    {32, 2, 6, true, true, {{-20.f, 0.f}, {-27.f, 15.f}}, {{20.f, 0.f}, {27.f, 15.f}}},
};
template <int Id>
void pairShot(BarrageFire& p) {
    const PairShot& s = kPairs[Id - 4];
    const int n = nextFiring(p);
    if (n == 0) return;
    const Vec2 a = p.getFirePointA();
    const Vec2 fromA = s.aimed ? aimedFrom(a, 130.f) : Vec2(0.f, -130.f);
    for (const Vec2& o : n % 2 == 1 ? s.first : s.second)
        emit(p, s.type, a + o, s.aimEachPoint ? aimedFrom(a + o, 130.f) : fromA);
    // Unlike the firingUntil bodies, the last firing has already emitted here: pattern 4 fires at
    // n = 1, 2 and 3, 30 ticks apart at 60 fps, and ends on the third.
    if (n % s.firings == 0) p.checkBarrageVector();
    else p.fireCountdown = ticksOver(s.countdownDivisor);
}

void ring10(BarrageFire& p) {
    const int n = firingUntil(p, 7);
    if (n == 0) return;
    for (int k = 0; k < 12; ++k) {
        // Twelve directions 30 degrees apart, the whole ring turned 4 degrees further each volley:
        // bullet 0 points at 4 degrees for n = 1 and at 24 for n = 6, the last volley.
        const double b = (30 * k + 4 * (n % 7)) * kHalfTurnD / 180;
        emit(p, 36, p.getFirePointA(), {static_cast<float>(130 * std::cos(b)), static_cast<float>(130 * std::sin(b))});
    }
    p.fireCountdown = ticksOver(6);
}

void mirrored11(BarrageFire& p) {
    const int n = firingUntil(p, 20);
    if (n == 0) return;
    // Runs from -84 degrees at n = 1 through 0 at n = 15 to 24 at n = 19. A's bullet thus starts
    // almost level toward negative x and passes straight down, while B's mirrors it.
    const double t = (6 * n - 90) * kHalfTurnD / 180;
    const auto sx = static_cast<float>(97.5 * std::sin(t)), cy = static_cast<float>(-97.5 * std::cos(t));
    emit(p, 35, p.getFirePointA(), {sx, cy});
    emit(p, 35, p.getFirePointB(), {-sx, cy});
    p.fireCountdown = ticksOver(10);
}

// Fixed volleys: while n is not a multiple of `period`, emit the rows from A (and from B).
struct VolleyRow {
    bool fromB;
    Vec2 offset;
    Vec2 velocity;
};
struct Volley {
    int type;
    // The firing that ends the step and emits nothing, so 9 means eight volleys.
    int period;
    int countdownDivisor;
    // A view, not a copy: the row arrays must have static storage, as the constexpr ones below do.
    std::span<const VolleyRow> rows;
};
// Each velocity is 2.6 long, the outer two 20 degrees off straight down; such small values leave
// the real speed to the launch acceleration.
constexpr VolleyRow kSpread12[] = {
    {false, {10.f, -30.f}, {0.88909155f, -2.4432595f}},
    {false, {0.f, -30.f}, {0.f, -2.6f}},
    {false, {-10.f, -30.f}, {-0.88909155f, -2.4432595f}},
};
constexpr VolleyRow kSpread13[] = {
    {false, {10.f, -30.f}, {0.88909155f, -2.4432595f}}, {false, {0.f, -30.f}, {0.f, -2.6f}},
    {false, {-10.f, -30.f}, {-0.88909155f, -2.4432595f}}, {true, {10.f, -30.f}, {0.88909155f, -2.4432595f}},
    {true, {0.f, -30.f}, {0.f, -2.6f}}, {true, {-10.f, -30.f}, {-0.88909155f, -2.4432595f}},
};
constexpr float kFan14 = 130.f * 1.25f;
// Unit directions about 45 and 15 degrees to either side of straight down, each scaled to 162.5.
constexpr VolleyRow kFan14Rows[] = {
    {false, {}, Vec2(0.7079509f, -0.70626163f) * kFan14},
    {false, {}, Vec2(0.2605508f, -0.9654601f) * kFan14},
    {false, {}, Vec2(-0.25747418f, -0.96628517f) * kFan14},
    {false, {}, Vec2(-0.70569766f, -0.7085131f) * kFan14},
};
// A and B mirror each other: both shoot straight down, and the slanted bullet goes toward negative
// x from A and positive x from B.
constexpr VolleyRow kFan18[] = {
    {false, {}, {0.f, -130.f}}, {false, {}, {-65.f, -104.f}}, {true, {}, {0.f, -130.f}}, {true, {}, {65.f, -104.f}},
};
constexpr VolleyRow kFan19[] = {
    {false, {20.f, 0.f}, Vec2(0.f, -130.f) * 1.5f},    {false, {20.f, 0.f}, Vec2(-33.8f, -126.1f) * 1.5f},
    {false, {20.f, 0.f}, Vec2(33.8f, -126.1f) * 1.5f}, {true, {-20.f, 0.f}, Vec2(0.f, -130.f) * 1.5f},
    {true, {-20.f, 0.f}, Vec2(-33.8f, -126.1f) * 1.5f}, {true, {-20.f, 0.f}, Vec2(33.8f, -126.1f) * 1.5f},
};
constexpr VolleyRow kPair20[] = {{false, {-20.f, 0.f}, {0.f, -1.3f}}, {true, {20.f, 0.f}, {0.f, -1.3f}}};
constexpr VolleyRow kSpread22[] = {
    {false, {-10.f, -30.f}, {-3.3799999f, -12.610001f}},
    {false, {10.f, -30.f}, {3.3799999f, -12.610001f}},
    {false, {-20.f, -30.f}, {-9.1f, -9.1f}},
    {false, {20.f, -30.f}, {9.1f, -9.1f}},
};
constexpr VolleyRow kPair26[] = {{false, {0.f, -20.f}, {0.f, -130.f}}, {true, {0.f, -20.f}, {0.f, -130.f}}};
// Velocities 13 long, 20 degrees to either side of straight down; turnedSpread29 uses the same
// four, turned toward the plane.
constexpr VolleyRow kSpread28[] = {
    {false, {-18.f, -20.f}, {-4.4454575f, -12.216297f}},
    {false, {0.f, -20.f}, {4.4454575f, -12.216297f}},
    {true, {0.f, -20.f}, {-4.4454575f, -12.216297f}},
    {true, {18.f, -20.f}, {4.4454575f, -12.216297f}},
};
constexpr Volley kVolleys[] = {
    {32, 9, 10, kSpread12}, {32, 9, 10, kSpread13}, {32, 26, 10, kFan14Rows}, {32, 18, 10, kFan18},
    {32, 26, 8, kFan19},    {32, 9, 10, kPair20},   {32, 9, 10, kSpread22},   {35, 6, 5, kPair26},
    {32, 5, 8, kSpread28},
};
// The order must match kVolleys, since volley indexes the table with these values; a row inserted
// in one needs its name at the same place in the other.
enum VolleyIndex { kV12, kV13, kV14, kV18, kV19, kV20, kV22, kV26, kV28 };

template <int Index>
void volley(BarrageFire& p) {
    const Volley& v = kVolleys[Index];
    const int n = firingUntil(p, v.period);
    if (n == 0) return;
    for (const VolleyRow& row : v.rows)
        emit(p, v.type, (row.fromB ? p.getFirePointB() : p.getFirePointA()) + row.offset, row.velocity);
    // Pattern 28, for example, fires four volleys 15 ticks apart at 60 fps, and its fifth firing
    // ends the step.
    p.fireCountdown = ticksOver(v.countdownDivisor);
}

void sweep15(BarrageFire& p) {
    const int n = nextFiring(p);
    if (n == 0) return;
    // The 60 ticks at 60 fps are set as the step ends, a pause before the next firing.
    if (n >= 91) return endStep(p, ticksOver(2));
    // No countdown is set here, so it stays at or below 0 and every tick counts as a firing; a
    // bullet leaves on each third one, giving k = 1 to 30.
    if (n % 3 != 0) return;
    const int k = n / 3;
    float v = kHalfTurn;
    // A quadratic ease that restarts at k = 13: it is 0 at k = 5 and 63/64 at k = 12, then again 0
    // at k = 13 and 63/64 at k = 20.
    const double bend = 1.0 - (k <= 12 ? (13 - k) * (13 - k) : (21 - k) * (21 - k)) / 64.0;
    // The angle is measured from straight up, so 3.14 is down. It eases to about 3.29 by k = 12,
    // leaning toward negative x, and back to about 3.14 by k = 20; the other shots go straight
    // down.
    if (k >= 5 && k <= 12) v = static_cast<float>(bend * 0.15f + kHalfTurnD);
    else if (k >= 13 && k <= 20) v = static_cast<float>(3.29 - bend * 0.15f);
    emit(p, 32, p.getFirePointA(), {130.f * std::sin(v), 130.f * std::cos(v)});
}

void diagonal17(BarrageFire& p) {
    const int n = nextFiring(p);
    if (n == 0) return;
    const Vec2 a = p.getFirePointA();
    if (n == 1) {
        emit(p, 38, a, {130.f, -130.f});
        emit(p, 38, a, {-130.f, -130.f});
        p.fireCountdown = ticksOver(5);
        return;
    }
    // The speed matches the length of the diagonals, 130 times the square root of 2, so all three
    // bullets travel equally fast.
    emit(p, 38, a, {0.f, -183.82f});
    p.checkBarrageVector();
}

// 21 and 27: one bullet from each of two points, each aimed from its own point.
template <int Type, int Period, int Divisor>
void aimedPair(BarrageFire& p, const Vec2& atA, const Vec2& atB, float scale) {
    if (--p.fireCountdown > 0) return;
    const Vec2 va = aimedFrom(atA, 130.f), vb = aimedFrom(atB, 130.f);
    const int n = ++p.shotCount;
    // The counter has already risen, so the Period-th firing ends without emitting: pattern 21
    // sends eight pairs and pattern 27 five.
    if (n % Period == 0) return p.checkBarrageVector();
    emit(p, Type, atA, va * scale);
    emit(p, Type, atB, vb * scale);
    p.fireCountdown = ticksOver(Divisor);
}
void aimed21(BarrageFire& p) {
    aimedPair<32, 9, 13>(p, p.getFirePointA() - Vec2(20.f, 0.f), p.getFirePointB() + Vec2(20.f, 0.f), 1.3f);
}
void aimed27(BarrageFire& p) {
    aimedPair<35, 6, 5>(p, p.getFirePointA() + Vec2(0.f, -20.f), p.getFirePointB() + Vec2(0.f, -20.f), 1.f);
}

void lines23(BarrageFire& p) {
    const int n = firingUntil(p, 15);
    if (n == 0) return;
    // Groups the volleys in threes: 24 ticks after the first and second of a group and 30 after
    // the third, at 60 fps.
    p.fireCountdown = ticksOver(n % 3 != 0 ? 5 : 4);
    const Vec2 left = Vec2(-15.6f, -128.7f) * 2.f, right = Vec2(15.6f, -128.7f) * 2.f;
    emit(p, 32, p.getFirePointA(), left);
    emit(p, 32, p.getFirePointA(), right);
    emit(p, 32, p.getFirePointB(), right);
    emit(p, 32, p.getFirePointB(), left);
}

void single24(BarrageFire& p) {
    // A single firing ends the step, so no shot count is needed.
    if (!countdownFires(p)) return;
    emit(p, 37, p.getFirePointA(), {0.f, -130.f});
    p.checkBarrageVector();
}
void single25(BarrageFire& p) {
    if (!countdownFires(p)) return;
    // The direction is taken from the owner's node while the bullet starts at A, so its path runs
    // parallel to the line from owner to plane.
    emit(p, 37, p.getFirePointA(), aimedFrom(ownerPosition(p), 130.f));
    p.checkBarrageVector();
}

void turnedSpread29(BarrageFire& p) {
    const int n = firingUntil(p, 5);
    if (n == 0) return;
    const Vec2 a = p.getFirePointA(), b = p.getFirePointB();
    // One turn, measured from the leftmost start point, serves all four bullets, so the spread
    // keeps its shape while it swings toward the plane.
    const float t = ((a + Vec2(-18.f, -20.f)) - planePosition()).getAngle() - kRightAngle;
    const Vec2 u1 = turned({-44.454575f, -122.16297f}, t) * 0.1f;
    const Vec2 u2 = turned({44.454575f, -122.16297f}, t) * 0.1f;
    emit(p, 32, a + Vec2(-18.f, -20.f), u1);
    emit(p, 32, a + Vec2(0.f, -20.f), u2);
    emit(p, 32, b + Vec2(0.f, -20.f), u1);
    emit(p, 32, b + Vec2(18.f, -20.f), u2);
    p.fireCountdown = ticksOver(8);
}

// 30, 31: a bullet at tick 6, then pairs spreading by 130 more at ticks 12, 18 and 24.
void openingFan(BarrageFire& p, const Vec2& at, const Vec2& base, int n) {
    const int k = n / 6;
    if (k == 1) return emit(p, 47, at, base);
    // The spread is added to the x velocity: n = 12 gives 130, n = 18 gives 260 and n = 24 gives
    // 390. It stays horizontal even when the base velocity is aimed.
    const float side = 130.f * static_cast<float>(k) - 130.f;
    emit(p, 47, at, base + Vec2(-side, 0.f));
    emit(p, 47, at, base + Vec2(side, 0.f));
}
void fan30(BarrageFire& p) {
    const int n = firingUntil(p, 25);
    if (n == 0) return;
    if (n % 6 == 0) openingFan(p, p.getFirePointA(), {0.f, -325.f}, n);
    // A countdown of 1 still fires on the very next tick, where n = 25 ends the step.
    if (n >= 24) p.fireCountdown = 1;
}
void fan31(BarrageFire& p) {
    const int n = firingUntil(p, 25);
    if (n == 0) return;
    // Start point and aim are frozen at the first shot, so the later pairs open around the same
    // line even if the enemy or the plane has moved.
    if (n == 6) {
        p.savedVec1 = p.getFirePointA();
        p.savedAngle1 = aimAngle(p.getFirePointA());
    }
    if (n % 6 == 0) openingFan(p, p.savedVec1, sinCos(p.savedAngle1) * 130.f, n);
    if (n >= 24) p.fireCountdown = 1;
}

void alternating32(BarrageFire& p) {
    static constexpr Vec2 kOdd[] = {
        {-64.93258f, -112.6222f}, {-26.97263f, -127.17106f}, {26.97263f, -127.17106f}, {64.93258f, -112.6222f}};
    static constexpr Vec2 kEven[] = {{-48.70218f, -120.53256f}, {0.f, -130.f}, {48.70218f, -120.53256f}};
    const int n = firingUntil(p, 11);
    if (n == 0) return;
    // Odd volleys slant about 12 and 30 degrees to each side, even ones 0 and 22, so each volley
    // fills gaps left by the one before.
    const std::span<const Vec2> fan = n % 2 == 1 ? std::span<const Vec2>(kOdd) : std::span<const Vec2>(kEven);
    for (const Vec2& from : {p.getFirePointA(), p.getFirePointB()})
        for (const Vec2& v : fan) emit(p, 33, from + Vec2(0.f, -20.f), v);
    p.fireCountdown = ticksOver(5);
}

void diamond33(BarrageFire& p) {
    const int n = firingUntil(p, 8);
    if (n == 0) return;
    // The origin is kept for the whole figure; reading A again on each tick would distort the
    // diamond while the enemy moves.
    if (n == 1) {
        p.savedVec1 = p.getFirePointA();
        p.savedAngle1 = 0.f;
    }
    const float a = p.savedAngle1;
    // With the saved angle at 0, d points straight up and e almost exactly toward negative x, so d
    // sets the rows and e the width.
    const Vec2 d(-std::sin(a), std::cos(a)), e(-std::sin(a + kRightAngle), std::cos(a + kRightAngle));
    const Vec2 s = p.savedVec1, down = d * -130.f;
    if (n == 1) return emit(p, 36, s - d * 30.f, down);
    // The tip gets one bullet of its own, since the pair formula would give j = 0 here and stack
    // two on one spot.
    if (n == 7) {
        emit(p, 36, s, down);
        p.fireCountdown = 1;
        return;
    }
    // Half-widths for n = 2 to 6 are 10, 20, 30, 20 and 10, while the rows rise from 25 to 5 below
    // the origin. The sideways speed is twice the half-width, so the diamond widens in flight.
    const float j = static_cast<float>(n <= 4 ? n - 1 : 7 - n);
    const Vec2 base = s - d * (5.f * static_cast<float>(7 - n));
    emit(p, 36, base + e * (10.f * j), down + e * (20.f * j));
    emit(p, 36, base - e * (10.f * j), down - e * (20.f * j));
}

// 34, 35: a stream whose step k walks back and forth; c = 0.105k - 1.57.
template <int Scale, int Period, int Divisor>
void doubleSweep(BarrageFire& p) {
    const int n = firingUntil(p, Period);
    if (n == 0) return;
    const int quarter = Period / 4;
    // For Scale 1 and Period 120, k climbs 1 to 30, falls 29 to 0, climbs 61 to 90, then falls 29
    // to 1. Sixty steps of 0.105 are about a full turn, so the second climb repeats the first
    // almost exactly.
    const int k = Scale * ((n <= quarter || (n > 2 * quarter && n <= 3 * quarter)) ? n : (n <= 2 * quarter ? 2 * quarter - n : Period - n));
    // k = 0 points level toward negative x, k = 15 almost straight down and k = 30 level toward
    // positive x.
    const double c = 0.105 * k - 1.57;
    emit(p, 35, p.getFirePointA(), {static_cast<float>(130 * std::sin(c)), static_cast<float>(-130 * std::cos(c))});
    // Scale 2 takes double steps at double the wait, 4 ticks instead of 2 at 60 fps, so both
    // patterns sweep at the same pace.
    p.fireCountdown = ticksOver(60 / Scale);
}

void rotating36(BarrageFire& p) {
    const int n = firingUntil(p, 25);
    if (n == 0) return;
    // About 30 degrees a firing, so the 24 bullets make two turns; n = 3 flies toward positive x
    // and n = 6 straight down.
    const double phase = 0.523 * n;
    const Vec2 d(static_cast<float>(-std::sin(phase)), static_cast<float>(-std::cos(phase)));
    // Both minus signs point the same way, so each bullet starts 20 out from A and flies on
    // outward.
    emit(p, 48, p.getFirePointA() - d * 20.f, d * -130.f);
    p.fireCountdown = ticksOver(10);
}

// Speed 130, about 8 degrees to either side of straight down; the bodies below scale it.
constexpr Vec2 kWallLeft{-18.140604f, -128.72807f};
constexpr Vec2 kWallRight{18.140604f, -128.72807f};

void lines37(BarrageFire& p) {
    const int n = nextFiring(p);
    if (n == 0) return;
    // The first firing sets no countdown, so this runs on the next tick: one volley of ten, then a
    // 60-tick pause at 60 fps.
    if (n >= 2) return endStep(p, ticksOver(2));
    for (const Vec2& v : {kWallLeft, kWallRight})
        for (float y : kColumnY) emit(p, 35, p.getFirePointA() + Vec2(0.f, y), v * 1.5f);
}

void wall38(BarrageFire& p) {
    const int n = nextFiring(p);
    if (n == 0) return;
    // Five volleys of ten leave on consecutive ticks before the sixth firing ends the step.
    if (n >= 6) return endStep(p, ticksOver(2));
    const Vec2 a = p.getFirePointA(), plane = planePosition();
    for (const Vec2& v : {kWallLeft, kWallRight})
        for (float y : kColumnY) {
            const Vec2 o(0.f, y);
            // Subtracting o from the plane's position aims each bullet from its own start point. A
            // plane straight below gives a turn near 0, and the two slants then pass to either
            // side of it.
            emit(p, 35, a + o, turned(v * 2.f, ((plane - o) - a).getAngle() + kRightAngle));
        }
}

// The argument of pairShot must equal the id beside it, whereas volley takes a row index; a
// mismatch would compile and run another pattern's data.
constexpr PatternEntry kEntries[] = {
    {0, &pair0},
    {1, &pair1},
    {2, &sweep2Body},
    {3, &sweep3Body},
    {4, &pairShot<4>},
    {5, &pairShot<5>},
    {6, &pairShot<6>},
    {7, &pairShot<7>},
    {8, &pairShot<8>},
    {9, &pairShot<9>},
    {10, &ring10},
    {11, &mirrored11},
    {12, &volley<kV12>},
    {13, &volley<kV13>},
    {14, &volley<kV14>},
    {15, &sweep15},
    {17, &diagonal17},
    {18, &volley<kV18>},
    {19, &volley<kV19>},
    {20, &volley<kV20>},
    {21, &aimed21},
    {22, &volley<kV22>},
    {23, &lines23},
    {24, &single24},
    {25, &single25},
    {26, &volley<kV26>},
    {27, &aimed27},
    {28, &volley<kV28>},
    {29, &turnedSpread29},
    {30, &fan30},
    {31, &fan31},
    {32, &alternating32},
    {33, &diamond33},
    {34, &doubleSweep<1, 120, 60>},
    {35, &doubleSweep<2, 60, 30>},
    {36, &rotating36},
    {37, &lines37},
    {38, &wall38},
};

}  // namespace

std::span<const PatternEntry> patterns0To38() { return kEntries; }

}  // namespace patternkit
