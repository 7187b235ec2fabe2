// Pattern bodies 101-150: sweeping streams, fixed and aimed fans, turning crosses and rings,
// rings kept where the enemy stood, a random spray, lines spread by speed and five-armed stars.
#include <cmath>
#include <span>

#include "bullet/BarragePatternKit.h"
#include "engine/base/Random.h"

namespace patternkit {
namespace {

// Computes each volley from a shot counter and ends with a table pairing pattern numbers with
// bodies. A body is called again and again: it takes the raised counter n from firingUntil or
// nextFiring, returns on 0 or on a firing it skips, then works out start points and velocities and
// passes them to emit. Bodies hold no changing state of their own, so whatever a later volley
// needs, such as a kept point, aim or scale, is stored in the BarrageFire at the first volley.
// Some one-volley bodies ask countdownFires instead and end the step themselves.
constexpr double kDegToRadD = 3.14159265358979323846 / 180;

// The unit vector along `degrees` (0 = right, 90 = up).
Vec2 along(double degrees) {
    // Worked in double and narrowed only on return. 255.08 degrees gives about (-0.257, -0.966):
    // down and a little to the left.
    const double r = degrees * kDegToRadD;
    return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}
// ang(P - E) from the owner enemy's node.
float ownerAimAngle(const BarrageFire& p) { return (planePosition() - ownerPosition(p)).getAngle(); }

void stream101(BarrageFire& p) {
    const int n = firingUntil(p, 201);
    // 0 means no shot this call and needs its own test, because 0 % 4 is also 0 and would pass as
    // a volley.
    if (n == 0 || n % 4 != 0) return;
    const int j = n / 4;
    // sinCos measures from straight up and grows clockwise, so 3.14 is down. Over fifty shots the
    // angle climbs from 2.338 (j = 1, lower right) to 4.013 (j = 25, lower left), then falls back
    // to 2.267 at j = 50.
    const float phi = j <= 25 ? 2.268f + 0.0698f * static_cast<float>(j) : 4.012f - 0.0698f * static_cast<float>(j - 25);
    emit(p, 55, p.getFirePointA(), sinCos(phi) * 195.f);
}

void pairs102(BarrageFire& p) {
    struct Pair {
        Vec2 offset;
        double first, second;
    };
    // The rows come in mirrored twos: a muzzle at -x has a partner at +x whose angles are
    // reflected about 270, so 245.11 and 275.08 answer 295.07 and 265.11. Change both rows
    // together to keep the volley symmetric.
    static const Pair kPairs[] = {
        {{-50.f, 30.f}, 245.11, 275.08}, {{50.f, 30.f}, 265.11, 295.07}, {{-25.f, 0.f}, 240.13, 280.06},
        {{25.f, 0.f}, 260.12, 300.06},   {{-70.f, 15.f}, 235.08, 265.11}, {{70.f, 15.f}, 275.08, 305.10},
    };
    const int n = firingUntil(p, 500);
    if (n == 0 || n % 15 != 0) return;
    const Vec2 a = p.getFirePointA();
    for (const Pair& pair : kPairs) {
        emit(p, 32, a + pair.offset, along(pair.first) * 130.f);
        emit(p, 32, a + pair.offset, along(pair.second) * 130.f);
    }
}

// 103, 104: a fan of eight at n = 20 and 40, fixed or aimed from the owner at each volley.
template <bool Aimed>
void fan103(BarrageFire& p) {
    const int n = firingUntil(p, 41);
    if (n != 20 && n != 40) return;
    float base = 2.791f;
    if (Aimed) {
        // The aim runs from the owner's node while the bullets leave from fire point A, so the fan
        // is parallel to the owner's line to the plane.
        p.savedAngle1 = aimAngle(ownerPosition(p));
        base = p.savedAngle1 - 0.349f;
    }
    // The step is 0.698 / 7, so eight bullets span 0.698 radians centred on 3.14 or on the aim.
    // With an even count no bullet takes the centre line itself.
    for (int i = 0; i < 8; ++i) emit(p, 55, p.getFirePointA(), sinCos(base + 0.099714286f * static_cast<float>(i)) * 195.f);
}

// 105, 150: a ring of 24 around A drifting down, then the step ends 24 ticks later.
template <int Type, int DownSpeed>
void ring105(BarrageFire& p) {
    const int n = firingUntil(p, 2);
    if (n != 1) return;
    const Vec2 a = p.getFirePointA();
    for (int i = 0; i < 24; ++i) {
        const float psi = static_cast<float>(15 * i) * kDegToRad + static_cast<float>(3.14159265358979323846 / 2);
        // Mirrors the index so that bullets i and 23 - i share a velocity: j runs 0 to 11 and back
        // to 0, tilting the path by 0 to 22 degrees.
        const int j = i <= 11 ? i : 23 - i;
        const double r = 2.0 * j * kDegToRadD;
        // The sideways part uses 130 for both patterns and is never negative, so the ring leans
        // right as it falls, by up to about 49 at j = 11. DownSpeed changes the fall alone.
        emit(p, Type, a + Vec2(std::cos(psi), std::sin(psi)) * 60.f,
             {static_cast<float>(130 * std::sin(r)), static_cast<float>(-DownSpeed * std::cos(r))});
    }
    // Delays the second firing, the one on which firingUntil ends the step.
    p.fireCountdown = ticksOver(5);
}

// 106, 108, 115, 116: a turning part plus a fixed downward part, every third tick.
struct TurnDown {
    // The firing that ends the step; volleys come on multiples of 3 below it, so 19 gives six and
    // 25 gives eight.
    int end;
    float base;
    int div;
    bool aimed;
};
template <const TurnDown& Shape>
void turnDown106(BarrageFire& p) {
    const int n = firingUntil(p, Shape.end);
    if (n == 0 || n % 3 != 0) return;
    const float base = Shape.aimed ? aimAngle(ownerPosition(p)) + Shape.base : Shape.base;
    // Both divisions are integer ones, so the second term is a single jump within the step. For
    // 106, n = 9 gives 3.139 and n = 12 gives 3.662: a turn of 0.523 where the other volleys turn
    // by 0.174.
    const float phi = base + 0.174f * static_cast<float>(n / 3) + 0.349f * static_cast<float>(n / Shape.div);
    // The fixed part bends each shot downward and makes speed depend on angle: a shot already
    // pointing down reaches 260, one pointing sideways about 184.
    emit(p, 36, p.getFirePointA(), sinCos(phi) * 130.f + Vec2(0.f, -130.f));
}
constexpr TurnDown k106{19, 2.617f, 12, false};
constexpr TurnDown k108{19, -0.349f, 12, true};
constexpr TurnDown k115{25, 2.442f, 15, false};
constexpr TurnDown k116{25, -0.523f, 15, true};

// 107, 109: a fan of six on the first tick, which ends the step.
template <bool Aimed>
void fan107(BarrageFire& p) {
    // Neighbouring bullets are 0.314 apart with none at 0, which leaves a gap along the centre
    // line, or along the aim in 109.
    static constexpr float kOffsets[] = {-0.157f, 0.157f, -0.471f, 0.471f, -0.785f, 0.785f};
    if (!countdownFires(p)) return;
    const float c = Aimed ? ownerAimAngle(p) : -kRightAngle;
    for (float o : kOffsets) emit(p, 35, p.getFirePointA(), Vec2(std::cos(c + o), std::sin(c + o)) * 130.f);
    p.checkBarrageVector();
}

// 110, 111: three bullets on the first tick, which ends the step.
template <bool Aimed>
void three110(BarrageFire& p) {
    if (!countdownFires(p)) return;
    // The middle bullet of three takes the centre: 2.966 + 0.174 is 3.14, straight down, or the
    // aim itself in 111.
    const float base = Aimed ? aimAngle(ownerPosition(p)) - 0.174f : 2.966f;
    for (int i = 0; i < 3; ++i) emit(p, 52, p.getFirePointA(), sinCos(base + 0.174f * static_cast<float>(i)) * 260.f);
    p.checkBarrageVector();
}

// 112, 119: a cross turning from a random start drawn at the first volley.
template <int End, int GTenThousandths>
void cross112(BarrageFire& p) {
    const int n = firingUntil(p, End);
    if (n == 0 || n % 3 != 0) return;
    // A cross looks the same after a quarter turn, so a random start within one right angle covers
    // each possible position. It is drawn once and kept; drawing it per volley would break the
    // steady turn.
    if (n == 3) p.savedAngle1 = kRightAngle * engine::random01();
    const float g = static_cast<float>(GTenThousandths) / 10000.f;
    for (int j = 0; j < 4; ++j)
        emit(p, 35, p.getFirePointA(), sinCos(p.savedAngle1 + g * static_cast<float>(n / 3) + kRightAngle * static_cast<float>(j)) * 100.f);
}

void four113(BarrageFire& p) {
    const int n = firingUntil(p, 97);
    if (n == 0 || n % 8 != 0) return;
    const Vec2 a = p.getFirePointA();
    // Unit vectors about 30 degrees either side of straight down. The inner muzzles fire across
    // each other: the one at +15 shoots left and the one at -15 shoots right.
    const Vec2 left{-0.49810106f, -0.867119f}, right{0.5008604f, -0.8655281f};
    emit(p, 32, a + Vec2(-30.f, 0.f), left * 130.f);
    emit(p, 32, a + Vec2(-15.f, 0.f), right * 130.f);
    emit(p, 32, a + Vec2(15.f, 0.f), left * 130.f);
    emit(p, 32, a + Vec2(45.f, 15.f), right * 130.f);
}

// 114, 122: rings of twelve every fifth tick, each slower than the last.
template <int End, int FirstSpeed>
void rings114(BarrageFire& p) {
    const int n = firingUntil(p, End);
    if (n == 0 || n % 5 != 0) return;
    const int q = n / 5;
    // Pattern 114 gives 138, 108, 78 and pattern 122 gives 198, 168, 138, 108, 78. Raising End
    // without FirstSpeed would carry the speed on toward zero and below.
    const float speed = static_cast<float>(FirstSpeed - 30 * q + 78);
    // The turn per ring, 0.262, is about half the 0.523 between bullets, so each ring fills the
    // gaps of the one before.
    for (int i = 0; i < 12; ++i)
        emit(p, 35, p.getFirePointA(), sinCos(0.262f * static_cast<float>(q) + 0.523f * static_cast<float>(i)) * speed);
}

// 117, 118: three groups of three on the first tick, which ends the step.
template <bool Aimed>
void groups117(BarrageFire& p) {
    static constexpr float kSpeeds[] = {130.f, 145.f, 150.f};
    if (!countdownFires(p)) return;
    const float c = Aimed ? ownerAimAngle(p) + 0.297f : kRightAngle + 0.262f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // In 118 the offsets cancel for i = 1, j = 1 (0.297 - 0.262 - 0.0349 is about 0),
            // which puts the middle bullet of the nine on the aim.
            const float alpha = c - 0.262f * static_cast<float>(i) - 0.0349f * static_cast<float>(j);
            // The fixed form measures its angle clockwise from the right, hence the negated sine
            // that sends the groups down.
            const Vec2 d = Aimed ? Vec2(std::cos(alpha), std::sin(alpha)) : Vec2(std::cos(alpha), -std::sin(alpha));
            emit(p, 36, p.getFirePointA(), d * kSpeeds[j]);
        }
    p.checkBarrageVector();
}

// 120, 121: three bullets at n = 9, two at n = 18.
template <bool Aimed>
void fans120(BarrageFire& p) {
    const int n = firingUntil(p, 19);
    if (n != 9 && n != 18) return;
    const float aim = Aimed ? aimAngle(ownerPosition(p)) : 0.f;
    const int count = n == 9 ? 3 : 2;
    // The two bullets of the second volley straddle the line the first volley's middle bullet
    // took: 3.053 and 3.227 around 3.14. 121 takes a fresh aim for each volley.
    const float base = n == 9 ? (Aimed ? aim - 0.174f : 2.966f) : (Aimed ? aim - 0.0872f : 3.053f);
    for (int i = 0; i < count; ++i) emit(p, 52, p.getFirePointA(), sinCos(base + 0.174f * static_cast<float>(i)) * 260.f);
}

// 123, 135: rings every third tick from the point and the aim kept at n = 3.
template <int Type, int Count, int StepMilli, int Speed, int End>
void keptRing123(BarrageFire& p) {
    const int n = firingUntil(p, End);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) {
        p.savedVec1 = p.getFirePointA();
        p.savedAngle1 = aimAngle(ownerPosition(p));
    }
    const float step = static_cast<float>(StepMilli) / 1000.f;
    // Point and angle stay fixed, so successive rings follow each other along the same spokes, the
    // first of them on the kept aim. 123 fires seven rings of eight, 135 twenty rings of six.
    for (int j = 0; j < Count; ++j)
        emit(p, Type, p.savedVec1, sinCos(p.savedAngle1 + step * static_cast<float>(j)) * static_cast<float>(Speed));
}

void cross124(BarrageFire& p) {
    const int n = nextFiring(p);
    if (n == 0) return;
    if (n == 301) {
        // The turn accumulates in savedAngle1 and is not set at the first volley, so it is zeroed
        // here before the step ends.
        p.savedAngle1 = 0.f;
        p.checkBarrageVector();
        return;
    }
    if (n % 3 != 0) return;
    p.savedAngle1 -= 0.174f;
    for (int j = 0; j < 4; ++j) emit(p, 36, p.getFirePointA(), sinCos(p.savedAngle1 + kRightAngle * static_cast<float>(j)) * 130.f);
}

// 125, 126, 127: turning rings of six that speed up; the scale is set at the first volley.
template <int End, int Scale, int Sign>
void rings125(BarrageFire& p) {
    const int n = firingUntil(p, End);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) p.speedScale = static_cast<float>(Scale);
    const int q = n / 3;
    // 125 rises from 143 to 195 over five volleys; 126 and 127, at scale 2, rise from 286 to 468
    // over eight.
    const float speed = 130.f * (1.f + 0.1f * static_cast<float>(q)) * p.speedScale;
    for (int j = 0; j < 6; ++j)
        emit(p, 32, p.getFirePointA(),
             sinCos(0.523f + 1.05f * static_cast<float>(j) + static_cast<float>(Sign) * 0.0698f * static_cast<float>(q)) * speed);
}

void rings128(BarrageFire& p) {
    const int n = firingUntil(p, 31);
    if (n == 0 || n % 2 != 0) return;
    if (n == 2) {
        p.savedVec1 = p.getFirePointA();
        p.savedAngle1 = aimAngle(ownerPosition(p));
    }
    const bool behind = n <= 10;
    const float turn = behind ? 0.f : 0.523f;
    // Up to n = 10 the offset is negative (-45 to -25), so those bullets start on the far side of
    // the kept point and fly through it. From n = 12 they start ahead, at 30 growing to 75.
    const float offset = 5.f * static_cast<float>(behind ? (n - 20) / 2 : n / 2);
    // Speed falls within each phase: 247 to 195 for the first five rings, then 247 down to 130 for
    // the other ten.
    const float speed = 130.f * (1.f + 0.1f * static_cast<float>(behind ? 10 - n / 2 : 10 - (n - 10) / 2));
    for (int j = 0; j < 6; ++j) {
        const Vec2 u = sinCos(p.savedAngle1 + turn + 1.047f * static_cast<float>(j));
        emit(p, 32, p.savedVec1 + u * offset, u * speed);
    }
}

// 129: up to five random bullets every even tick; a velocity below 50 px/s is stretched to 50
// along its own direction, and a zero one goes straight down.
void spray129(BarrageFire& p) {
    const int n = nextFiring(p);
    if (n == 0) return;
    if (n == 730) {
        p.checkBarrageVector();
        return;
    }
    // Firing 729 only sets the pause before firing 730 ends the step.
    if (n == 729) {
        p.fireCountdown = ticksOver(5);
        return;
    }
    if (n % 2 != 0) return;
    const int count = static_cast<int>(6.f * engine::random01());
    for (int b = 0; b < count; ++b) {
        const float r1 = engine::random01();
        const float r2 = engine::random01();
        // Subtracting 0.6 rather than 0.5 shifts the vertical range to -240..160, so the spray
        // leans downward.
        emit(p, 36, p.getFirePointA(), atLeastSpeed({400.f * (r1 - 0.5f), 400.f * (r2 - 0.6f)}, 50.f));
    }
}

// 130-133: fixed fans pointing down every fifth tick; 130 widens at n = 30 and 60.
struct DownFan {
    int fromFiring;
    double degrees;
};
constexpr DownFan k130[] = {{0, 255.08}, {0, 285.10}, {30, 245.11}, {30, 295.07}, {60, 235.08}, {60, 305.10}};
constexpr DownFan k131[] = {{0, 255.08}, {0, 285.10}, {0, 270.09}};
constexpr DownFan k132[] = {{0, 247.60}, {0, 262.60}, {0, 277.60}, {0, 292.58}};
constexpr DownFan k133[] = {{0, 240.13}, {0, 255.08}, {0, 270.09}, {0, 285.10}, {0, 300.06}};
// Taking the array by reference keeps its length in the type, so one body loops over fans of
// different sizes. 130 fires two bullets up to n = 25, four from 30 and six from 60.
template <const auto& Fan>
void downFan130(BarrageFire& p) {
    const int n = firingUntil(p, 91);
    if (n == 0 || n % 5 != 0) return;
    for (const DownFan& f : Fan)
        if (n >= f.fromFiring) emit(p, 32, p.getFirePointA(), along(f.degrees) * 130.f);
}

void rings134(BarrageFire& p) {
    const int n = firingUntil(p, 16);
    if (n == 0 || n % 3 != 0) return;
    // n / 3 - 1 runs from 0 to 4, so the table must hold a centre for each volley; raising the
    // limit of 16 needs more entries. The step of 0.314 is a twentieth of a turn.
    ringAround(p, 52, kJumpingRingCentres[n / 3 - 1], [](int i) { return sinCos(0.314f * static_cast<float>(i)); });
}

// 136-140: two lines of seven on the first firing, spread by speed.
template <int FirstCenti, int SecondCenti>
void lines136(BarrageFire& p) {
    const int n = firingUntil(p, 2);
    if (n != 1) return;
    const Vec2 first = along(FirstCenti / 100.0), second = along(SecondCenti / 100.0);
    for (int i = 0; i < 7; ++i) {
        // The gaps between speeds widen along the line: 130, 156, 208, 286, 390, 520, 676. All
        // seven leave A together and string out as they fly.
        const float speed = 130.f * (1.f + static_cast<float>(i) * 0.1f * static_cast<float>(i + 1));
        emit(p, 37, p.getFirePointA(), first * speed);
        emit(p, 37, p.getFirePointA(), second * speed);
    }
    p.fireCountdown = 1;
}

void kept141(BarrageFire& p) {
    struct Shot {
        double degrees;
        Vec2 offset;
        float speed;
    };
    static const Shot kSlow[] = {
        {339.99, {10.f, -10.f}, 208.f}, {279.83, {10.f, -10.f}, 208.f}, {200.19, {-10.f, -10.f}, 208.f},
        {260.35, {-10.f, -10.f}, 208.f}, {20.10, {14.f, 20.f}, 208.f},  {80.03, {14.f, 20.f}, 208.f},
        {160.08, {-14.f, 20.f}, 208.f}, {99.92, {-14.f, 20.f}, 208.f},
    };
    static const Shot kFast[] = {
        {260.92, {80.f, 10.f}, 650.f}, {255.19, {80.f, 10.f}, 650.f}, {279.83, {-80.f, 10.f}, 650.f}, {284.99, {-80.f, 10.f}, 650.f},
    };
    const int n = firingUntil(p, 281);
    if (n == 0 || n % 5 != 0) return;
    if (n == 5) p.savedVec1 = p.getFirePointA();
    auto shoot = [&p](const Shot& s) {
        const Vec2 u = along(s.degrees);
        // Each bullet starts 20 along its own path from the kept point, plus its table offset. The
        // fast shots join at n = 80, the first multiple of 5 above 79.
        emit(p, 37, p.savedVec1 + u * 20.f + s.offset, u * s.speed);
    };
    for (const Shot& s : kSlow) shoot(s);
    if (n > 79)
        for (const Shot& s : kFast) shoot(s);
}

void turning142(BarrageFire& p) {
    const int n = firingUntil(p, 25);
    if (n == 0) return;
    const Vec2 u = sinCos(0.523 * n);
    emit(p, 53, p.getFirePointA() + u * 20.f, u * 130.f);
    // Each firing sets the wait for the next one. After the 24th shot, two turns of about twelve,
    // a countdown of 1 brings on the ending without that pause.
    p.fireCountdown = n < 24 ? ticksOver(10) : 1;
}

void pairs143(BarrageFire& p) {
    struct Shot {
        bool fromB;
        double degrees;
        float dy;
    };
    static constexpr Shot kShots[] = {
        {false, 255, 0.f}, {false, 260, -10.f}, {false, 265, 0.f}, {false, 270, -10.f}, {false, 275, 0.f},
        {true, 285, 0.f},  {true, 280, -10.f},  {true, 275, 0.f},  {true, 270, -10.f},  {true, 265, 0.f},
    };
    const int n = firingUntil(p, 2);
    if (n != 1) return;
    for (const Shot& s : kShots) {
        const Vec2 from = (s.fromB ? p.getFirePointB() : p.getFirePointA()) + Vec2(0.f, s.dy);
        emit(p, 37, from, along(s.degrees) * 650.f * 1.5f);
        emit(p, 37, from, along(s.degrees) * 715.f * 1.5f);
    }
}

// 144, 145: a row of eight below the point kept at n = 3, converging or aimed from A. 145 sends
// its row along the angle-0 direction when the plane stands on A.
template <bool Aimed>
void row144(BarrageFire& p) {
    const int n = firingUntil(p, 19);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) p.savedVec1 = p.getFirePointA();
    Vec2 aimed;
    if (Aimed) {
        const Vec2 a = p.getFirePointA(), plane = planePosition();
        p.savedVec2 = plane - a;
        aimed = unitToward(a, plane) * 650.f;
    }
    const Vec2 right = Vec2(0.15f, -1.f) / Vec2(0.15f, -1.f).length(), left = Vec2(-0.15f, -1.f) / Vec2(-0.15f, -1.f).length();
    for (int i = 0; i < 8; ++i) {
        // i / 4 adds one empty place after the fourth bullet: x runs -80 to -20, then 20 to 80,
        // leaving a gap of 40 below the point.
        const Vec2 at = p.savedVec1 + Vec2(static_cast<float>((i + i / 4) * 20 - 80), -50.f);
        emit(p, 37, at, Aimed ? aimed : (i < 4 ? right : left) * 390.f);
    }
}

// 146-148: a five-armed star of lines, B bullets an arm.
template <int B>
void star146(BarrageFire& p) {
    const int n = firingUntil(p, 2);
    if (n != 1) return;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < B; ++j) {
            const Vec2 u = sinCos(static_cast<float>((50 + 72 * i + 5 * j) * 3.14 / 180));
            // Bullet j starts 10 * (4 - j) behind A, so j = 4 starts on A and, in 148, j = 8
            // starts 40 ahead. Later bullets are also faster and turned 5 degrees further, which
            // curves the arm.
            emit(p, 37, p.getFirePointA() - u * (10.f * static_cast<float>(4 - j)), u * (130.f * (1.f + 0.15f * static_cast<float>(j))));
        }
    p.fireCountdown = 1;
}

void pairs149(BarrageFire& p) {
    const int n = firingUntil(p, 121);
    if (n == 0 || n % 4 != 0) return;
    // Keeping both points pins the four streams in place even if the owner moves. The B side
    // mirrors the A side.
    if (n == 4) {
        p.savedVec1 = p.getFirePointA();
        p.savedVec2 = p.getFirePointB();
    }
    emit(p, 37, p.savedVec1 + Vec2(0.f, -30.f), along(255.10) * 130.f);
    emit(p, 37, p.savedVec1 + Vec2(50.f, -30.f), along(270.09) * 130.f);
    emit(p, 37, p.savedVec2 + Vec2(-50.f, -30.f), along(270.09) * 130.f);
    emit(p, 37, p.savedVec2 + Vec2(0.f, -30.f), along(285.08) * 130.f);
}

// Patterns that share a body differ by template arguments alone: 105 and 150 are the same ring
// with another bullet type and fall speed.
constexpr PatternEntry kEntries[] = {
    {101, &stream101},
    {102, &pairs102},
    {103, &fan103<false>},
    {104, &fan103<true>},
    {105, &ring105<32, 130>},
    {106, &turnDown106<k106>},
    {107, &fan107<false>},
    {108, &turnDown106<k108>},
    {109, &fan107<true>},
    {110, &three110<false>},
    {111, &three110<true>},
    {112, &cross112<10, 1740>},
    {113, &four113},
    {114, &rings114<16, 90>},
    {115, &turnDown106<k115>},
    {116, &turnDown106<k116>},
    {117, &groups117<false>},
    {118, &groups117<true>},
    {119, &cross112<16, 1396>},
    {120, &fans120<false>},
    {121, &fans120<true>},
    {122, &rings114<26, 150>},
    {123, &keptRing123<32, 8, 785, 130, 22>},
    {124, &cross124},
    {125, &rings125<16, 1, -1>},
    {126, &rings125<25, 2, -1>},
    {127, &rings125<25, 2, 1>},
    {128, &rings128},
    {129, &spray129},
    {130, &downFan130<k130>},
    {131, &downFan130<k131>},
    {132, &downFan130<k132>},
    {133, &downFan130<k133>},
    {134, &rings134},
    {135, &keptRing123<37, 6, 1050, 260, 61>},
    {136, &lines136<11998, 15034>},
    {137, &lines136<6021, 2984>},
    {138, &lines136<26493, 28499>},
    {139, &lines136<27525, 25519>},
    {140, &lines136<27027, 23972>},
    {141, &kept141},
    {142, &turning142},
    {143, &pairs143},
    {144, &row144<false>},
    {145, &row144<true>},
    {146, &star146<5>},
    {147, &star146<7>},
    {148, &star146<9>},
    {149, &pairs149},
    {150, &ring105<37, 260>},
};

}  // namespace

// The span views the constant table, which lives as long as the program, so callers may hold on to
// it.
std::span<const PatternEntry> patterns101To150() { return kEntries; }

}  // namespace patternkit
