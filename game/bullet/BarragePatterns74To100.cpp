// Pattern bodies 74-100: fast aimed lines, fixed and aimed fans, rings and a diamond frozen where
// the enemy stood, random scatters and columns aimed from each bullet's own point.
#include <algorithm>
#include <cmath>
#include <span>

#include "bullet/BarragePatternKit.h"
#include "engine/base/Random.h"

namespace patternkit {
namespace {

// Double precision for the table of fans75, which narrows to float just once, after the
// multiplication by 130.
constexpr double kDegToRadD = 3.14159265358979323846 / 180;

// 74: two lines of four along the directions aimed at firing 1, three more shifted sideways.
void lines74(BarrageFire& p) {
    struct Shift {
        int firing;
        float side;
    };
    // Sideways distance by firing; a firing that is neither 1 nor listed here leaves without
    // shooting.
    static constexpr Shift kShifts[] = {{16, -20.f}, {25, -8.f}, {35, 16.f}};
    const int n = firingUntil(p, 36);
    if (n == 0) return;
    const Vec2 a = p.getFirePointA(), b = p.getFirePointB();
    float side = 0.f;
    // Directions and sideways angles are fixed here and reused at firings 16, 25 and 35, so later
    // lines stay parallel to the first ones while their origins follow the current A and B.
    if (n == 1) {
        const float ta = aimAngle(a), tb = aimAngle(b);
        p.savedVec1 = sinCos(ta);
        p.savedVec2 = sinCos(tb);
        p.savedAngle1 = ta + kRightAngle;
        p.savedAngle2 = tb + kRightAngle;
    } else {
        const Shift* shift = std::find_if(std::begin(kShifts), std::end(kShifts), [n](const Shift& s) { return s.firing == n; });
        if (shift == std::end(kShifts)) return;
        side = shift->side;
    }
    for (const auto& [from, d, sigma] : {std::tuple{a, p.savedVec1, p.savedAngle1}, std::tuple{b, p.savedVec2, p.savedAngle2}}) {
        // A side of 0 at firing 1 leaves the line on the fire point itself. The four bullets then
        // start 0, 20, 40 and 60 along the direction and share one speed, so the spacing holds.
        const Vec2 start = from + sinCos(sigma) * side;
        for (int k = 0; k < 4; ++k) emit(p, 37, start + d * (20.f * static_cast<float>(k)), d * 1040.f);
    }
    if (n == 35) p.fireCountdown = ticksOver(10);
}

void fans75(BarrageFire& p) {
    struct Shot {
        int firing;
        bool fromB;
        float dy;
        // Measured from the positive x axis, so 270 is straight down: (130 * cos 270, 130 * sin
        // 270) = (0, -130). 260 leans 10 degrees to the left and 280 as much to the right.
        double degrees;
    };
    static constexpr Shot kShots[] = {
        {1, false, 0.f, 260}, {1, false, 0.f, 240}, {1, false, 0.f, 220}, {1, true, 0.f, 280},
        {1, true, 0.f, 300},  {1, true, 0.f, 320},  {2, false, 30.f, 200}, {2, false, 30.f, 225},
        {2, true, 30.f, 340}, {2, true, 30.f, 315}, {3, false, 15.f, 270}, {3, true, 15.f, 270},
    };
    const int n = firingUntil(p, 4);
    if (n == 0) return;
    for (const Shot& s : kShots) {
        // Rows are picked by their firing number, so their order in the table affects just the
        // order of bullets within one firing.
        if (s.firing != n) continue;
        const double r = s.degrees * kDegToRadD;
        emit(p, 37, (s.fromB ? p.getFirePointB() : p.getFirePointA()) + Vec2(0.f, s.dy),
             {static_cast<float>(130 * std::cos(r)), static_cast<float>(130 * std::sin(r))});
    }
    p.fireCountdown = ticksOver(7);
}

void still76(BarrageFire& p) {
    if (!countdownFires(p)) return;
    emit(p, 40, p.getFirePointA(), Vec2::ZERO);
    p.checkBarrageVector();
}

// 77, 78: a bullet on ticks 5, 10 and 15, straight down or toward the plane.
template <bool Aimed>
void shots77(BarrageFire& p) {
    const int n = firingUntil(p, 16);
    if (n == 0) return;
    if (n % 5 != 0) return;
    const Vec2 a = p.getFirePointA();
    // The plane's position is read again at each shot, so the three bullets can take different
    // directions.
    emit(p, 50, a, Aimed ? unitToward(a, planePosition()) * 130.f : Vec2(0.f, -130.f));
    if (n == 15) p.fireCountdown = ticksOver(7);
}

// 79, 80: fans of three and two alternating, slowing from 156 to 130.
template <bool Aimed>
void fans79(BarrageFire& p) {
    const int n = firingUntil(p, 16);
    if (n == 0) return;
    if (n % 3 != 0) return;
    const int k = n / 3;
    // Overwritten at each fan, so the aimed form follows the plane from one fan to the next.
    p.savedAngle1 = Aimed ? aimAngle(p.getFirePointA()) : kHalfTurn;
    // k = 1 gives 130 * 1.2 = 156 and k = 5 gives 130.
    const float speed = 130.f * (1.f + 0.05f * static_cast<float>(5 - k));
    const int count = k % 2 == 1 ? 3 : 2;
    // In degrees: odd k gives -10, 0 and 10, even k gives -5 and 5, so the fans of two fill the
    // gaps of the fans of three.
    const int first = k % 2 == 1 ? -10 : -5;
    for (int i = 0; i < count; ++i)
        emit(p, 31, p.getFirePointA(), sinCos(p.savedAngle1 + static_cast<float>(10 * i + first) * 0.0174f) * speed);
    if (n == 15) p.fireCountdown = 1;
}

// 81, 82: a ring of radius 30 drawn up both sides around where A stood at firing 1.
template <bool Aimed>
void ring81(BarrageFire& p) {
    const int n = firingUntil(p, 10);
    if (n == 0) return;
    // Centre and angle are frozen at the first firing, or the ring would bend as A or the plane
    // moved during the nine firings that draw it.
    if (n == 1) {
        p.savedVec1 = p.getFirePointA();
        if (Aimed) p.savedAngle1 = (p.getFirePointA() - planePosition()).getAngle() - kRightAngle;
    }
    // The aimed velocity points along the line from the plane to A. With the plane straight below,
    // the saved angle is 0 and the result is (0, 80), the same as in the unaimed form.
    const Vec2 v = Aimed ? Vec2(-std::sin(p.savedAngle1), std::cos(p.savedAngle1)) * 80.f : Vec2(0.f, 80.f);
    const Vec2 c = p.savedVec1;
    // The bottom and top points are sent singly, because there the left and right bullets would
    // coincide.
    if (n == 1) return emit(p, 31, c + Vec2(0.f, -30.f), v);
    if (n == 9) return emit(p, 31, c + Vec2(0.f, 30.f), v);
    // Runs from 157.5 degrees at firing 2 down to 22.5 at firing 8. Firing 2 places its pair at
    // about (11.5, -27.7) and (-11.5, -27.7), just above the bottom point.
    const float beta = static_cast<float>(9 - n) * 22.5f * kDegToRad;
    emit(p, 31, c + Vec2(30.f * std::sin(beta), 30.f * std::cos(beta)), v);
    emit(p, 31, c + Vec2(-30.f * std::sin(beta), 30.f * std::cos(beta)), v);
}

// 83, 84: a pair 50 apart, straight down or both along the line from A to the plane.
template <bool Aimed>
void pair83(BarrageFire& p) {
    const int n = firingUntil(p, 2);
    if (n == 0) return;
    const Vec2 a = p.getFirePointA();
    // One velocity, aimed from A itself, serves both bullets; they fly parallel and pass to either
    // side of the line.
    const Vec2 v = Aimed ? unitToward(a, planePosition()) * 130.f : Vec2(0.f, -130.f);
    emit(p, 49, a + Vec2(25.f, 0.f), v);
    emit(p, 49, a + Vec2(-25.f, 0.f), v);
    p.fireCountdown = ticksOver(7);
}

// 85, 86: five rows of three, fastest first.
template <bool Aimed>
void rows85(BarrageFire& p) {
    const int n = firingUntil(p, 16);
    if (n == 0) return;
    if (n % 3 != 0) return;
    const int k = n / 3;
    const Vec2 a = p.getFirePointA();
    // 200 for the first row and 0 for the fifth, so the unaimed downward speed goes from 356 to
    // 156.
    const float slow = 50.f * static_cast<float>(5 - k);
    // Zero when the plane is straight below and positive when it is to the right.
    const float angle = (a - planePosition()).getAngle() - kRightAngle;
    for (int i = 0; i < 3; ++i) {
        const float across = 20.f - 20.f * static_cast<float>(i);
        Vec2 v(static_cast<float>(20.4140625 - 20 * i), static_cast<float>(-155.99980473518372 - slow));
        // The extra speed goes straight down rather than along the aim, so the early rows bend
        // less toward the plane. With angle 0 and k = 1 the first bullet gets (20, -356), close to
        // its unaimed value.
        if (Aimed) v = {260.f * std::sin(angle) + across, 156.f * -std::cos(angle) - slow};
        emit(p, 50, a + Vec2(15.f - 15.f * static_cast<float>(i), 0.f), v);
    }
    if (n == 15) p.fireCountdown = ticksOver(7);
}

void rings87(BarrageFire& p) {
    const int n = firingUntil(p, 4);
    if (n == 0) return;
    // 204, 154 and 104 for firings 1, 2 and 3.
    const float speed = static_cast<float>((3 - n) * 50 + 104);
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 0.523 make the circle; the second ring is turned by half a step so its
        // bullets go between those of the others.
        const Vec2 d = Vec2::forAngle(0.523f * static_cast<float>(i) + (n == 2 ? 0.262f : 0.f));
        emit(p, 36, p.getFirePointA() + d * 25.f, d * speed);
    }
}

// 88, 89: a widening diamond in seven rows around where A stood at firing 1.
template <bool Aimed>
void diamond88(BarrageFire& p) {
    const int n = firingUntil(p, 8);
    if (n == 0) return;
    const Vec2 a = p.getFirePointA();
    // The centre and axis are kept for all seven rows; recomputing them would shear the diamond as
    // A or the plane moved.
    if (n == 1) {
        p.savedVec1 = a;
        p.savedAngle1 = Aimed ? (a - planePosition()).getAngle() - kRightAngle : 0.f;
    }
    const float angle = p.savedAngle1;
    // u is the unit axis and w its perpendicular. At angle 0, u is (0, 1) and w is (-1, 0), so
    // forward is (0, -130).
    const Vec2 u(-std::sin(angle), std::cos(angle)), w(-std::sin(angle + kRightAngle), std::cos(angle + kRightAngle));
    const Vec2 c = p.savedVec1, forward = u * -130.f;
    if (n == 1) {
        // The tip lies 30 ahead of the centre, which is what the row formula below gives for
        // firing 1. It is sent singly because its half width is 0.
        const Vec2 e = Aimed ? unitToward(planePosition(), a) : Vec2(0.f, 1.f);
        return emit(p, 31, c - e * 30.f, forward);
    }
    if (n == 7) {
        emit(p, 31, c, forward);
        p.fireCountdown = 1;
        return;
    }
    // Half widths are 10, 20, 30, 20 and 10 for firings 2 to 6, while the rows move from 25 ahead
    // of the centre to 5.
    const float half = 10.f * static_cast<float>(n <= 4 ? n - 1 : 7 - n);
    const Vec2 row = c - u * (5.f * static_cast<float>(7 - n));
    // The half width serves as a sideways speed too, so wide rows spread faster and the shape
    // grows without losing its proportions across.
    emit(p, 31, row + w * half, forward + w * half);
    emit(p, 31, row - w * half, forward - w * half);
}

// 90, 91: thirty jittered bullets, falling or with the aim from A added.
template <bool Aimed>
void scatter90(BarrageFire& p) {
    const int n = firingUntil(p, 31);
    if (n == 0) return;
    const float r1 = engine::random01();
    const float r2 = engine::random01();
    // q - 1.3 equals r2 - 0.5, so both start offsets are centred on A. The same draws feed start
    // and velocity: r1 = 1, r2 = 0 starts at (40, -25) and, unaimed, flies at (50, -120), so a
    // bullet on the right also drifts right.
    const float dx = r1 - 0.5f, q = r2 + 0.8f;
    const Vec2 a = p.getFirePointA();
    const Vec2 v = Aimed ? Vec2(100.f * dx, 50.f * (q - 1.3f)) + sinCos(aimAngle(a)) * 130.f : Vec2(100.f * dx, -150.f * q);
    emit(p, 31, a + Vec2(80.f * dx, 50.f * (q - 1.3f)), v);
    if (n == 30) p.fireCountdown = ticksOver(7);
}

void fans92(BarrageFire& p) {
    struct Fan {
        float centre;
        float step;
    };
    static constexpr Fan kFans[] = {{3.14f, 0.174f}, {3.314f, 0.116f}, {3.402f, 0.0883f}};
    const int n = firingUntil(p, 40);
    if (n == 0) return;
    if (n % 13 != 0) return;
    // Firings 13, 26 and 39 pick fans 0, 1 and 2; a limit above 52 would need a fourth entry.
    const Fan& fan = kFans[n / 13 - 1];
    const Vec2 a = p.getFirePointA();
    for (int i = 0; i < 4; ++i) {
        const auto fi = static_cast<float>(i);
        // 182, 169, 156 and 143 for the four bullets. The slower ones also start higher, by 10
        // each, which draws the wings out further in flight.
        const float speed = 130.f * (1.4f - 0.1f * fi);
        emit(p, 36, a + Vec2(-20.f, 20.f + 10.f * fi), sinCos(fan.centre + fan.step * fi) * speed);
        emit(p, 36, a + Vec2(20.f, 20.f + 10.f * fi), sinCos(fan.centre - fan.step * fi) * speed);
    }
    if (n == 39) p.fireCountdown = ticksOver(7);
}

void rings93(BarrageFire& p) {
    struct Ring {
        int firing;
        int count;
        // Just the first count entries are read, so the second value of a single ring has no
        // effect.
        float turn[2];
    };
    // The two rings of firing 4 are about 0.111 apart and those of firing 7 about 0.222, twice as
    // far.
    static constexpr Ring kRings[] = {{1, 1, {0.0833f, 0.f}}, {4, 2, {0.0278f, 0.139f}}, {7, 2, {-0.0278f, 0.194f}}};
    const int n = firingUntil(p, 8);
    if (n == 0) return;
    for (const Ring& ring : kRings) {
        if (ring.firing != n) continue;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < ring.count; ++j) {
                const Vec2 d = sinCos(0.523f * static_cast<float>(i) + ring.turn[j]);
                emit(p, 36, p.getFirePointA() + d * 25.f, d * 195.f);
            }
    }
    if (n == 7) p.fireCountdown = ticksOver(7);
}

// 94, 95: fans of three and two on even firings, slowing from 208 to 130.
template <bool Aimed>
void fans94(BarrageFire& p) {
    const int n = firingUntil(p, 11);
    if (n == 0) return;
    if (n % 2 != 0) return;
    const Vec2 a = p.getFirePointA();
    const float c = Aimed ? aimAngle(a) : kHalfTurn;
    // Firings 2, 6 and 10 send three bullets, 4 and 8 send two. Three start at c - 0.174 and two
    // at c - 0.0872, which keeps both fans centred on c.
    const bool three = n % 4 == 2;
    const float speed = 130.f * (1.6f - 0.15f * static_cast<float>(n / 2 - 1));
    for (int i = 0; i < (three ? 3 : 2); ++i)
        emit(p, 55, a, sinCos(c - (three ? 0.174f : 0.0872f) + 0.174f * static_cast<float>(i)) * speed);
    if (n == 10) p.fireCountdown = ticksOver(7);
}

void jitter96(BarrageFire& p) {
    const int n = firingUntil(p, 201);
    if (n == 0) return;
    if (n % 10 != 0) return;
    for (int i = 0; i < 4; ++i) {
        // One draw per bullet, turning it by up to 0.2615 either way. That is more than the 0.105
        // between neighbours, so bullets can swap places within a volley.
        const float j = (engine::random01() - 0.5f) * 0.523f;
        emit(p, 35, p.getFirePointA(), sinCos(2.878f + 0.105f * static_cast<float>(i) + j) * 130.f);
    }
    if (n == 200) p.fireCountdown = ticksOver(5);
}

// 97, 100: a column, each bullet aimed from its own point (0.95 degrees off), 97 slowing down.
template <int Type, bool Slowing>
void aimedColumn(BarrageFire& p) {
    const int n = firingUntil(p, 2);
    if (n == 0) return;
    for (int i = 0; i < 5; ++i) {
        const Vec2 at = p.getFirePointA() + Vec2(0.f, kColumnY[i]);
        // With slowing, the factors run from 1 to 0.6, so speeds fall from 130 to 78 along the
        // column.
        const float scale = Slowing ? 1.f - 0.1f * static_cast<float>(i) : 1.f;
        emit(p, Type, at, turned({2.261886f, -129.98032f}, (planePosition() - at).getAngle() + kRightAngle) * scale);
    }
    p.fireCountdown = ticksOver(5);
}

// 98: bullets dropped at random points of the play area near A. The redraw is bounded: after
// kScatterTries misses the last point is clamped into the area, so a far origin cannot hang.
constexpr engine::Rect kScatterArea(0.f, 0.f, 480.f, 900.f);
constexpr int kScatterTries = 64;
Vec2 scatterPoint(const Vec2& a) {
    // Declared outside the loop because the clamp at the end needs the last missed point.
    Vec2 point;
    for (int attempt = 0; attempt < kScatterTries; ++attempt) {
        // Each attempt takes two draws, so how far a call advances the random sequence depends on
        // how many points miss.
        const float r1 = engine::random01();
        const float r2 = engine::random01();
        point = a + Vec2((r1 - 0.5f) * 300.f, (r2 - 0.5f) * 200.f);
        if (kScatterArea.containsPoint(point)) return point;
    }
    // With A at (-400, 450), x stays between -550 and -250, no attempt can hit, and the bullet
    // ends up on the left edge at x = 0.
    return {std::clamp(point.x, kScatterArea.getMinX(), kScatterArea.getMaxX()),
            std::clamp(point.y, kScatterArea.getMinY(), kScatterArea.getMaxY())};
}
void scatter98(BarrageFire& p) {
    const int n = firingUntil(p, 21);
    if (n == 0) return;
    if (n % 2 != 0) return;
    // A separate point is drawn for each of the five bullets; even firings 2 to 20 make ten
    // volleys, 50 bullets in all.
    for (int i = 0; i < 5; ++i) emit(p, 31, scatterPoint(p.getFirePointA()), {0.f, -130.f});
    if (n == 20) p.fireCountdown = ticksOver(5);
}

void column99(BarrageFire& p) {
    const int n = firingUntil(p, 2);
    if (n == 0) return;
    // One shared velocity, so the column falls without changing shape.
    for (float y : kColumnY) emit(p, 32, p.getFirePointA() + Vec2(0.f, y), {0.f, -195.f});
    p.fireCountdown = 1;
}

// Paired ids use one body with the flag false for the fixed form and true for the aimed one. 97
// and 100 differ in bullet type as well as in slowing.
constexpr PatternEntry kEntries[] = {
    {74, &lines74},
    {75, &fans75},
    {76, &still76},
    {77, &shots77<false>},
    {78, &shots77<true>},
    {79, &fans79<false>},
    {80, &fans79<true>},
    {81, &ring81<false>},
    {82, &ring81<true>},
    {83, &pair83<false>},
    {84, &pair83<true>},
    {85, &rows85<false>},
    {86, &rows85<true>},
    {87, &rings87},
    {88, &diamond88<false>},
    {89, &diamond88<true>},
    {90, &scatter90<false>},
    {91, &scatter90<true>},
    {92, &fans92},
    {93, &rings93},
    {94, &fans94<false>},
    {95, &fans94<true>},
    {96, &jitter96},
    {97, &aimedColumn<51, true>},
    {98, &scatter98},
    {99, &column99},
    {100, &aimedColumn<32, false>},
};

}  // namespace

// The span refers to the static table above and remains valid for the caller.
std::span<const PatternEntry> patterns74To100() { return kEntries; }

}  // namespace patternkit
