// Pattern bodies 196-227: rings and fans from points kept at the first volley (six of them hold
// the owner still while they play), horizontal pairs stepping down, arrows, sweeping streams and
// single resting bullets.
#include <initializer_list>
#include <span>

#include "bullet/BarragePatternKit.h"
#include "engine/base/Random.h"
#include "enemyPlane/Enemy.h"

namespace patternkit {
namespace {

// The action tag of a boss's wandering.
constexpr int kWanderTag = 198;

// With 3.14 for pi, 180 degrees becomes exactly the 3.14 that the bodies below use for straight
// down, so the two ways of writing an angle agree.
float deg314(double d) { return static_cast<float>(d * 3.14 / 180); }

// Stops the owner's wandering and keeps it still; an owner that is not an enemy is left alone.
void holdOwner(BarrageFire& p) {
    // The cast gives null both for a null pointer and for an owner of another type, so one test
    // covers both.
    auto* enemy = dynamic_cast<Enemy*>(p.getFireEnemy());
    if (enemy == nullptr) return;
    enemy->stopActionByTag(kWanderTag);
    enemy->setIsCanMove(false);
}
// Ends the step, then lets the owner move and wander again.
void endAndRelease(BarrageFire& p) {
    p.checkBarrageVector();
    auto* enemy = dynamic_cast<Enemy*>(p.getFireEnemy());
    if (enemy == nullptr) return;
    enemy->setIsCanMove(true);
    // Movement is allowed again before the wandering is restarted, undoing the two steps of
    // holdOwner.
    enemy->moveInLimitedRect();
}
// The raised shot counter of a hold-still body, or 0; its `endFiring`th firing ends the step and
// releases the owner.
int holdingFiring(BarrageFire& p, int endFiring) {
    // A result of 0 passes straight through as no shot. Bodies using this counter call holdOwner
    // at their first volley, and the matching release happens here, so swapping in firingUntil
    // would leave the owner standing still.
    const int n = nextFiring(p);
    if (n < endFiring) return n;
    endAndRelease(p);
    return 0;
}
// Called at a body's first volley only; later volleys read these fields, so the pattern stays
// where it began whatever the fire points do.
void keepBoth(BarrageFire& p, float scale) {
    p.savedVec1 = p.getFirePointA();
    p.savedVec2 = p.getFirePointB();
    p.speedScale = scale;
}

void rings196(BarrageFire& p) {
    const int n = holdingFiring(p, 151);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) {
        keepBoth(p, 2.5f);
        holdOwner(p);
    }
    const float speed = 130.f * p.speedScale;
    for (int i = 0; i < 12; ++i) {
        // Opens the rings in stages: four directions each up to n = 33, eight from 36 to 87, all
        // twelve from 90.
        if ((n <= 35 && i % 3 == 1) || (n <= 89 && i % 3 == 2)) continue;
        const float step = 0.52333337f * static_cast<float>(i);
        emit(p, 36, p.savedVec1, sinCos(1.4827777f + step) * speed);
        // The two start angles add up to 3.14 and the steps run opposite ways, so ring B is ring A
        // flipped top to bottom.
        emit(p, 36, p.savedVec2, sinCos(1.6572223f - step) * speed);
    }
}

void inward197(BarrageFire& p) {
    const int n = firingUntil(p, 16);
    if (n == 0) return;
    if (n == 1) {
        p.savedVec1 = p.getFirePointA();
        p.speedScale = 0.5f;
    }
    for (int i = 0; i < 6; ++i) {
        // The 5 * i term narrows the spacing from 60 to 55 degrees, so the six bullets do not
        // close a full circle. Each firing turns the set back by another 10 degrees.
        const float t = 1.0466667f * static_cast<float>(i) + 0.52333337f - deg314(10 * n + 5 * i);
        const Vec2 d = sinCos(t);
        // Bullets start on a circle that shrinks from 48 to 20 and fly inward at 65, through the
        // kept point and out the other side. The radius stays positive because n ends at 15.
        emit(p, 32, p.savedVec1 + d * static_cast<float>(50 - 2 * n), -d * (130.f * p.speedScale));
    }
}

void pairs198(BarrageFire& p) {
    static constexpr float kAngles[] = {2.7911112f, 2.4422224f, 3.488889f, 3.8377781f};
    const int n = holdingFiring(p, 251);
    if (n == 0 || n % 5 != 0) return;
    if (n == 5) {
        keepBoth(p, 2.f);
        holdOwner(p);
    }
    const Vec2 starts[] = {p.savedVec1 + Vec2(-150.f, -100.f), p.savedVec1, p.savedVec2, p.savedVec2 + Vec2(150.f, -100.f)};
    // i / 2 gives two bullets to each start and i % 4 gives the angles: the first and third starts
    // fire down to the right, the second and fourth down to the left.
    for (int i = 0; i < 8; ++i) emit(p, 36, starts[i / 2], sinCos(kAngles[i % 4]) * (130.f * p.speedScale));
}

// 199, 200: V's of two from the point kept at n = 4, the owner held still.
constexpr Vec2 kVee199[] = {{0.f, 0.f}};
constexpr Vec2 kVees200[] = {{0.f, 0.f}, {100.f, 20.f}, {-100.f, 20.f}, {30.f, 70.f}, {-30.f, 70.f}};
template <const auto& Offsets, int ScaleTenths>
void vees199(BarrageFire& p) {
    // Fifty volleys, n = 4 to 200. Each V opens 15 degrees either side of straight down, at 195
    // for 199 and 325 for 200.
    const int n = holdingFiring(p, 201);
    if (n == 0 || n % 4 != 0) return;
    if (n == 4) {
        p.savedVec1 = p.getFirePointA();
        p.savedAngle1 = 3.14f;
        p.speedScale = static_cast<float>(ScaleTenths) / 10.f;
        holdOwner(p);
    }
    for (const Vec2& o : Offsets)
        for (float side : {0.26166667f, -0.26166667f}) emit(p, 32, p.savedVec1 + o, sinCos(p.savedAngle1 + side) * (130.f * p.speedScale));
}

// 201-203: fans opening outward and downward from the points kept at n = 3.
template <bool FromA, bool FromB>
void fans201(BarrageFire& p) {
    const int n = firingUntil(p, 16);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) keepBoth(p, 3.f);
    for (int i = 0; i < 4; ++i) {
        // Turns of 0, 20, 40 and 60 degrees. A adds them and opens to the left, B subtracts them
        // and opens to the right; in 203 both also fire straight down.
        const float turn = 0.3488889f * static_cast<float>(i);
        if (FromA) emit(p, 31, p.savedVec1, sinCos(3.14f + turn) * (130.f * p.speedScale));
        if (FromB) emit(p, 31, p.savedVec2, sinCos(3.14f - turn) * (130.f * p.speedScale));
    }
}

template <bool Spread>
void pairs204(BarrageFire& p) {
    const int n = firingUntil(p, 22);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) {
        p.savedVec1 = p.getFirePointA();
        p.savedVec2 = p.getFirePointB();
    }
    // The spread form leans each stream about 6.7 degrees outward at a speed near 387, against 390
    // for the straight one.
    emit(p, 37, p.savedVec1, Spread ? Vec2(-45.148525f, -384.07501f) : Vec2(0.f, -390.f));
    emit(p, 37, p.savedVec2, Spread ? Vec2(45.148525f, -384.07501f) : Vec2(0.f, -390.f));
}

// 207-209: horizontal pairs from the points kept at n = 10, each volley 60 points lower.
template <int Rows>
void rows207(BarrageFire& p) {
    const int n = firingUntil(p, 121);
    if (n == 0 || n % 10 != 0) return;
    if (n == 10) {
        p.savedVec1 = p.getFirePointA();
        p.savedVec2 = p.getFirePointB();
    }
    // j grows by 2 a volley, so the drop of 30 * j goes 60, 120 and so on to 720 at n = 120.
    const int j = n / 5;
    const Vec2 o{0.f, -30.f * static_cast<float>(j)};
    const Vec2 left{-50.f, 0.f}, right{50.f, 0.f};
    emit(p, 57, p.savedVec1 + o, left);
    emit(p, 57, p.savedVec1 + o, right);
    if (Rows < 2) return;
    emit(p, 57, p.savedVec2 + o, right);
    emit(p, 57, p.savedVec2 + o, left);
    if (Rows < 3 || j <= 3) return;
    // The middle pair joins at n = 20 and sits 90 above that volley's rows, so its heights (-30,
    // -90, ...) fall halfway between theirs.
    const Vec2 middle = (p.savedVec1 + p.savedVec2) / 2.f + o + Vec2(0.f, 90.f);
    emit(p, 57, middle, right);
    emit(p, 57, middle, left);
}

void pair210(BarrageFire& p) {
    // Just the first firing shoots; the others up to the 21st only pass time before the step ends.
    if (firingUntil(p, 21) != 1) return;
    emit(p, 58, p.getFirePointA(), sinCos(2.0933335f) * 234.f);
    emit(p, 58, p.getFirePointA(), sinCos(4.186667f) * 234.f);
}

void order211(BarrageFire& p) {
    struct Shot {
        float angle;
        float factor;
    };
    static constexpr Shot kShots[] = {{4.186667f, 1.f},   {2.0933335f, 1.f}, {3.6633334f, 1.f}, {2.6166668f, 1.f},
                                      {3.1400001f, 1.1f}, {3.4540002f, 2.f}, {2.8260002f, 2.f}};
    const int n = firingUntil(p, 22);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) {
        p.savedVec1 = p.getFirePointA();
        p.speedScale = 3.f;
    }
    // The limit of 22 keeps n / 3 - 1 within 0 to 6, matching the seven shots. Lengthen the table
    // and the limit together.
    const Shot& s = kShots[n / 3 - 1];
    emit(p, 58, p.savedVec1, sinCos(s.angle) * (130.f * p.speedScale * s.factor));
}

// 212: widening volleys from the point kept at n = 3; each volley's last bullet leaves twice.
void volleys212(BarrageFire& p) {
    const int n = firingUntil(p, 12);
    if (n != 3 && n != 6 && n != 9) return;
    if (n == 3) {
        p.savedVec1 = p.getFirePointA();
        p.speedScale = 2.f;
    }
    const float speed = 130.f * p.speedScale;
    Vec2 last;
    if (n == 3) {
        // This is the unit vector for 3.14, straight down, so the first volley is two coinciding
        // bullets at 130. The second fires 45 degrees to either side at 390, the third 15 degrees
        // at 520.
        last = Vec2(0.001592548f, -0.99999875f) * (speed * 0.5f);
    } else {
        const bool wide = n == 6;
        emit(p, 58, p.savedVec1, sinCos(wide ? 3.925f : 3.4016669f) * (speed * (wide ? 1.5f : 2.f)));
        last = sinCos(wide ? 2.355f : 2.8783336f) * (speed * (wide ? 1.5f : 2.f));
    }
    emit(p, 58, p.savedVec1, last);
    emit(p, 58, p.savedVec1, last);
}

void four213(BarrageFire& p) {
    static constexpr Vec2 kOffsets[] = {{-150.f, 100.f}, {-70.f, 60.f}, {150.f, 100.f}, {70.f, 60.f}};
    if (!countdownFires(p)) return;
    p.speedScale = 2.5f;
    for (const Vec2& o : kOffsets) emit(p, 54, p.getFirePointA() + o, {0.f, -130.f * p.speedScale});
    p.checkBarrageVector();
}

void parallel214(BarrageFire& p) {
    if (firingUntil(p, 2) != 1) return;
    p.speedScale = 2.5f;
    const Vec2 a = p.getFirePointA();
    p.savedAngle1 = aimAngle(a);
    // The aim is taken once from A and shared, so the five paths are parallel. They start at x
    // offsets 100, 70, 40, 10 and -20.
    for (int i = 0; i < 5; ++i) emit(p, 31, a + Vec2(100.f - 30.f * static_cast<float>(i), 0.f), sinCos(p.savedAngle1) * (130.f * p.speedScale));
}

// 215, 216: full rings turned at random from one or both kept points, the owner held still.
template <bool Both>
void rings215(BarrageFire& p) {
    const int n = holdingFiring(p, 31);
    if (n == 0 || n % 10 != 0) return;
    if (n == 10) {
        keepBoth(p, 3.f);
        holdOwner(p);
    }
    const float rho1 = deg314(20.0 * engine::random01());
    // The second number is drawn only when both rings fire, so 215 uses one random number a volley
    // and 216 two. The rings have 15-degree spacing, so a turn of 15 already covers every
    // position.
    const float rho2 = Both ? deg314(15.0 * engine::random01()) : 0.f;
    const float speed = 130.f * p.speedScale;
    for (int i = 0; i < 24; ++i) {
        const float step = 0.26166669f * static_cast<float>(i);
        emit(p, 31, p.savedVec1, sinCos(rho1 + step) * speed);
        if (Both) emit(p, 31, p.savedVec2, sinCos(rho2 + step) * speed);
    }
}

void away217(BarrageFire& p) {
    if (firingUntil(p, 2) != 1) return;
    p.speedScale = 5.5f;
    const Vec2 a = p.getFirePointA();
    p.savedAngle1 = aimAngle(a);
    // The minus sign reverses the aim: two bullets leave directly away from the plane, 5 degrees
    // to either side, at 715.
    for (float side : {0.087222226f, -0.087222226f}) emit(p, 32, a, -sinCos(p.savedAngle1 + side) * (130.f * p.speedScale));
}

void zigzag218(BarrageFire& p) {
    const int n = firingUntil(p, 101);
    if (n == 0 || n % 10 != 0) return;
    if (n == 10) p.savedVec1 = p.getFirePointA();
    const int j = n / 10;
    // Odd volleys sit 100 to the left, even ones 100 to the right, each row 80 lower: y runs from
    // 0 at j = 1 to -720 at j = 10. The velocity given is zero.
    emit(p, 62, p.savedVec1 + Vec2(j % 2 == 1 ? -100.f : 100.f, 80.f - 80.f * static_cast<float>(j)), Vec2::ZERO);
}

// Three bullets at `at`: one of type 65 straight down, two of type 63 spread by `dx`.
void trio(BarrageFire& p, const Vec2& at, float dx) {
    // All three share the fall speed of 200, so they stay level with each other while dx, a
    // sideways speed, pulls the outer two apart.
    emit(p, 65, at, {0.f, -200.f});
    emit(p, 63, at, {-dx, -200.f});
    emit(p, 63, at, {dx, -200.f});
}

void trios219(BarrageFire& p) {
    static constexpr float kShift[] = {-150.f, 0.f, 150.f};
    const int n = firingUntil(p, 301);
    if (n == 0 || n % 15 != 0) return;
    // The first volley has index 1, so the order is centre, right, left, then round again.
    trio(p, p.getFirePointA() + Vec2(kShift[(n / 15) % 3], 0.f), 180.f);
}

template <int Type>
void spread220(BarrageFire& p) {
    static constexpr float kX[] = {-300.f, -100.f, 100.f, 300.f};
    const int n = firingUntil(p, 5);
    if (n == 0) return;
    // One bullet a firing, left to right. The limit of 5 keeps n - 1 within the four entries of
    // kX.
    emit(p, Type, p.getFirePointA(), {kX[n - 1], -200.f});
}

void sweeps221(BarrageFire& p) {
    const int n = firingUntil(p, 101);
    if (n == 0 || (n >= 46 && n <= 56) || n % 3 != 0) return;
    const bool first = n <= 45;
    if (n == 3) p.savedAngle1 = 3.9773335f;
    // 57 must be a multiple of 3, or the test above would skip this reset. The silent stretch
    // before it separates the two sweeps.
    if (n == 57) p.savedAngle1 = 2.3026667f;
    // The angle moves before the shot, so the first sweep runs from 225 degrees to 183 and the
    // second from 135 to 177, both closing toward straight down.
    p.savedAngle1 += first ? -0.052333333f : 0.052333333f;
    const float speed = first ? 500.f - 10.f * static_cast<float>(n / 3) : 700.f - 10.f * static_cast<float>((n - 55) / 3);
    emit(p, 32, p.getFirePointA() + Vec2(first ? 100.f : -100.f, 0.f), sinCos(p.savedAngle1) * speed);
}

// 222: ten volleys of arrows, seven rows a volley from tip to tail, four or five arrows.
void arrows222(BarrageFire& p) {
    const int n = firingUntil(p, 251);
    const int row = n % 25;
    if (n == 0 || row < 1 || row > 7) return;
    const int c = (n / 25) % 2;
    p.speedScale = 2.f;
    if (row == 1) p.savedVec1 = p.getFirePointA();
    const double s = (155 - 20 * c) * 3.14 / 180;
    // Spreads c + 4 arrows evenly about straight down: four from 155 to 205 degrees when c is 0,
    // five from 135 to 225 when c is 1.
    const double delta = 2 * (3.14 - s) / (c + 3);
    // Half the arrow's width by row: 0, 1, 2, 3, 2, 1, 0. The rows at 0 fire a single bullet,
    // handled apart below so that it is not doubled.
    const int half = row <= 4 ? row - 1 : 7 - row;
    for (int j = 0; j < c + 4; ++j) {
        p.savedAngle1 = static_cast<float>(s + j * delta);
        const Vec2 d = sinCos(p.savedAngle1), e = sinCos(p.savedAngle1 + kRightAngle);
        const Vec2 v = d * (130.f * p.speedScale);
        if (row == 1 || row == 7) {
            emit(p, 31, row == 1 ? p.savedVec1 + d * 40.f : p.savedVec1, v);
            continue;
        }
        const Vec2 centre = p.savedVec1 + d * (40.f / 6.f * static_cast<float>(7 - row));
        const Vec2 side = e * (20.f / 3.f * static_cast<float>(half));
        // Adds a little outward speed, at most 21 at the widest row, so the arrow grows as it
        // flies.
        const Vec2 drift = e * (7.f * static_cast<float>(half));
        emit(p, 31, centre + side, v + drift);
        emit(p, 31, centre - side, v - drift);
    }
}

// 223, 224: a wave across seven directions, each fired on five even ticks.
template <int Sense>
void wave223(BarrageFire& p) {
    const int n = firingUntil(p, 35);
    if (n == 0 || n % 2 != 0) return;
    if (n == 2) {
        p.savedVec1 = p.getFirePointA();
        p.speedScale = 3.f;
    }
    for (int i = 0; i < 7; ++i) {
        // Direction i is live for n from 4i + 2 to 4i + 10, so up to three neighbours fire at
        // once; at n = 10 these are i = 0, 1 and 2. The last window ends at 34, just below the
        // limit of 35.
        if (n < 4 * i + 2 || n > 4 * i + 10) continue;
        // With Sense 1 the wave moves from 210 degrees to 150, from lower left to lower right; -1
        // reverses it.
        p.savedAngle1 = static_cast<float>(180 + Sense * (30 - 10 * i)) * 3.14f / 180.f;
        emit(p, 32, p.savedVec1, sinCos(p.savedAngle1) * (130.f * p.speedScale));
    }
}

void trios225(BarrageFire& p) {
    const int n = firingUntil(p, 91);
    if (n == 0 || n % 15 != 0) return;
    const Vec2 a = p.getFirePointA();
    if ((n / 15) % 2 == 1) {
        trio(p, a, 150.f);
        return;
    }
    // Volleys alternate between one trio at A and two trios 200 to either side, three of each over
    // the step.
    trio(p, a + Vec2(200.f, 0.f), 200.f);
    trio(p, a + Vec2(-200.f, 0.f), 200.f);
}

void resting227(BarrageFire& p) {
    if (firingUntil(p, 2) == 1) emit(p, 67, p.getFirePointA(), Vec2::ZERO);
}

// Numbers jump from 205 to 207, so look entries up by their number and not by their distance from
// 196.
constexpr PatternEntry kEntries[] = {
    {196, &rings196},
    {197, &inward197},
    {198, &pairs198},
    {199, &vees199<kVee199, 15>},
    {200, &vees199<kVees200, 25>},
    {201, &fans201<false, true>},
    {202, &fans201<true, false>},
    {203, &fans201<true, true>},
    {204, &pairs204<false>},
    {205, &pairs204<true>},
    {207, &rows207<1>},
    {208, &rows207<2>},
    {209, &rows207<3>},
    {210, &pair210},
    {211, &order211},
    {212, &volleys212},
    {213, &four213},
    {214, &parallel214},
    {215, &rings215<false>},
    {216, &rings215<true>},
    {217, &away217},
    {218, &zigzag218},
    {219, &trios219},
    {220, &spread220<66>},
    {221, &sweeps221},
    {222, &arrows222},
    {223, &wave223<1>},
    {224, &wave223<-1>},
    {225, &trios225},
    {226, &spread220<59>},
    {227, &resting227},
};

}  // namespace

// Hands out a view of the constant table, not a copy; it stays valid for the whole run.
std::span<const PatternEntry> patterns196To227() { return kEntries; }

}  // namespace patternkit
