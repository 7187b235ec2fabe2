// Pattern bodies 39-73 (and 206, which shares 64's body): fixed fans, a turning pair, jittered
// and aimed fans, rings, single and paired shots, columns, sweeping streams, a turning cross and
// motionless bullets.
#include <cmath>
#include <span>

#include "bullet/BarragePatternKit.h"
#include "engine/base/Random.h"

namespace patternkit {
namespace {

// Odd firings send six bullets with a gap in the middle, even ones five with one straight down at
// 130. The outer vectors are shorter, about 124 for (91.89, -83.61), so the edges lag slightly
// behind the centre.
void fans39(BarrageFire& p) {
    static constexpr Vec2 kOdd[] = {{-91.887276f, -83.60644f}, {-54.90122f, -112.600555f}, {-11.321639f, -128.02701f},
                                    {91.887276f, -83.60644f},  {54.90122f, -112.600555f},  {11.321639f, -128.02701f}};
    static constexpr Vec2 kEven[] = {{-33.671665f, -122.16791f}, {-74.579285f, -99.61535f}, {0.f, -130.f},
                                     {33.671665f, -122.16791f},  {74.579285f, -99.61535f}};
    const int n = firingUntil(p, 6);
    if (n == 0) return;
    // The arrays hold six and five vectors and so have different types; both are wrapped in a span
    // because the conditional operator needs one common type.
    const std::span<const Vec2> fan = n % 2 == 1 ? std::span<const Vec2>(kOdd) : std::span<const Vec2>(kEven);
    for (const Vec2& v : fan) emit(p, 35, p.getFirePointA(), v);
    p.fireCountdown = ticksOver(5);
}

// The pair turns by 0.174 (about 10 degrees) on every third firing, its bullets leaving in
// opposite directions. Firings 3 to 201 make 67 steps, 11.66 radians in all, a little under two
// full turns.
void turningPair40(BarrageFire& p) {
    const int n = nextFiring(p);
    if (n == 0) return;
    // savedAngle1 is accumulated rather than set, so it goes back to zero before the pattern ends;
    // a leftover value would rotate the start of a later run.
    if (n >= 202) {
        p.savedAngle1 = 0.f;
        return p.checkBarrageVector();
    }
    if (n % 3 == 0) {
        p.savedAngle1 -= 0.174f;
        emit(p, 36, p.getFirePointA(), sinCos(p.savedAngle1) * 130.f);
        emit(p, 36, p.getFirePointA(), sinCos(p.savedAngle1 + kHalfTurn) * 130.f);
    }
    if (n == 201) p.fireCountdown = 1;
}

// Shoots on even firings. The draws are subtracted before scaling: with r1 = r2 = 0.5 the middle
// bullet gets ((0 - 2.5) * 1.5, (-130 - 2.5) * 1.5) = (-3.75, -198.75).
void jitter41(BarrageFire& p) {
    static constexpr double kSide = 22.50603214141757, kDown = -128.03702010453648;
    static constexpr double kBase[][2] = {{-kSide, kDown}, {0.0, -130.0}, {kSide, kDown}};
    const int n = firingUntil(p, 17);
    if (n == 0) return;
    if (n % 2 == 1) return;
    for (const auto& v : kBase) {
        // Named draws fix the order, x first and then y; swapping them would give other bullets
        // from the same random sequence.
        const float r1 = engine::random01();
        const float r2 = engine::random01();
        emit(p, 32, p.getFirePointA(),
             {static_cast<float>((v[0] - 5 * r1) * 1.5), static_cast<float>((v[1] - 5 * r2) * 1.5)});
    }
}

// The aimed, jittered fan of 42 and 43 from one point: six draws, then three bullets.
void jitteredFan(BarrageFire& p, const Vec2& from, const Vec2& plane) {
    static constexpr Vec2 kBase[] = {{-22.506033f, -128.03702f}, {22.506033f, -128.03702f}, {0.f, -130.f}};
    // The base fan points down, which is an angle of minus a quarter turn, so a quarter turn is
    // added: with the plane straight below, theta is 0 and the fan stays as written.
    const float theta = (plane - from).getAngle() + kRightAngle;
    float r[6];
    for (float& draw : r) draw = engine::random01();
    for (int k = 0; k < 3; ++k) {
        const Vec2 v = turned(kBase[k], theta);
        // Bullet k uses draws 2k and 2k + 1, so a fourth base vector would need two more draws.
        // The jitter is added after the rotation and therefore stays on the screen axes; the
        // factor 0.1 brings 130 down to about 13.
        emit(p, 32, from, {(v.x - 5.f * r[2 * k]) * 0.1f, (v.y + 5.f * r[2 * k + 1]) * 0.1f});
    }
}
template <bool FromB>
void aimedJitter(BarrageFire& p) {
    const int n = firingUntil(p, 17);
    if (n == 0) return;
    if (n % 2 == 1) return;
    // Read once so both fans aim at the same spot, though each works out its own angle. A's fan
    // takes its six draws before B's, so the order of the two calls matters to the random
    // sequence.
    const Vec2 plane = planePosition();
    jitteredFan(p, p.getFirePointA(), plane);
    if (FromB) jitteredFan(p, p.getFirePointB(), plane);
}

void rings44(BarrageFire& p) {
    static constexpr Vec2 kCentres[] = {{10.f, 50.f}, {-20.f, 40.f}, {0.f, 25.f}, {-25.f, -25.f}, {10.f, -20.f}};
    const int n = firingUntil(p, 16);
    if (n == 0) return;
    if (n % 3 != 0) return;
    // Firings 3, 6, 9, 12 and 15 pick centres 0 to 4. A firing 18 would index past the table, so
    // the limit of 16 and the number of centres belong together. The centre is taken from A's
    // current position for each ring.
    p.savedVec1 = p.getFirePointA() + kCentres[n / 3 - 1];
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of 0.314 close the circle. The same direction places the bullet 50 from the
        // centre and drives it outward.
        const Vec2 d = sinCos(0.314f * static_cast<float>(i));
        emit(p, 36, p.savedVec1 + d * 50.f, d * 130.f);
    }
}

// nextFiring is given no limit here, so the body ends itself: the first firing sends the middle
// bullet and sets the wait, the second sends the two slanted ones and finishes.
void spread45(BarrageFire& p) {
    const int n = nextFiring(p);
    if (n == 0) return;
    const Vec2 a = p.getFirePointA();
    if (n == 1) {
        emit(p, 38, a, {0.f, -130.f});
        p.fireCountdown = ticksOver(7);
        return;
    }
    emit(p, 38, a, {65.f, -130.f});
    emit(p, 38, a, {-65.f, -130.f});
    p.checkBarrageVector();
}

void slowRings46(BarrageFire& p) {
    static constexpr Vec2 kCentres[] = {{0.f, 0.f}, {-40.f, 0.f}, {40.f, 0.f}};
    const int n = firingUntil(p, 7);
    if (n == 0) return;
    if (n % 2 == 0) {
        const Vec2 centre = p.getFirePointA() + kCentres[n / 2 - 1];
        // Firings 2, 4 and 6 use centres 0, 1 and 2. The speed works out at 130 / 4 * 0.1 = 3.25,
        // so the rings barely grow.
        for (int i = 0; i < 16; ++i) emit(p, 36, centre, sinCos(0.419f * static_cast<float>(i)) * (130.f / 4 * 0.1f));
    }
    if (n == 6) p.fireCountdown = ticksOver(5);
}

// 47, 48: wait until the countdown falls below -9 (the tenth tick), one bullet with m, end.
constexpr int kLateThreshold = -9;
template <bool FromOwner>
void lateShot(BarrageFire& p) {
    // The countdown is lowered on every call, including those that return. Starting from 0 it
    // reads -9 on the ninth call, which still returns, and -10 on the tenth, which shoots.
    if (--p.fireCountdown >= kLateThreshold) return;
    const float speed = 130.f * p.getModeMultiplier();
    // The aim is taken from the owner but the bullet starts at A, so when the two points differ it
    // flies parallel to the owner's line of aim.
    emit(p, 36, p.getFirePointA(), FromOwner ? aimedFrom(ownerPosition(p), speed) : Vec2(0.f, -speed));
    p.checkBarrageVector();
}

// 49, 50: one bullet on the first tick, straight down or aimed from the owner.
template <bool FromOwner>
void oneShot(BarrageFire& p) {
    if (!countdownFires(p)) return;
    emit(p, 35, p.getFirePointA(), FromOwner ? aimedFrom(ownerPosition(p), 130.f) : Vec2(0.f, -130.f));
    p.checkBarrageVector();
}

// 51-54: two firings of one bullet or a pair 20 apart, straight down or aimed from the owner.
struct TwoShots {
    int type;
    int divisor;
    bool pair;
    bool fromOwner;
};
// Rows are in id order starting at 51, because twoShots indexes with Id - 51: 54 reads row 3, a
// single bullet of type 33 aimed from the owner.
constexpr TwoShots kTwoShots[] = {{32, 4, true, false}, {32, 7, true, true}, {33, 10, false, false}, {33, 10, false, true}};
template <int Id>
void twoShots(BarrageFire& p) {
    const TwoShots& s = kTwoShots[Id - 51];
    const int n = nextFiring(p);
    if (n == 0) return;
    // Worked out anew at each firing, so the second shot follows the current positions. A pair
    // shares one velocity and stays 20 apart.
    const Vec2 v = s.fromOwner ? aimedFrom(ownerPosition(p), 130.f) : Vec2(0.f, -130.f);
    if (s.pair) {
        emit(p, s.type, p.getFirePointA() + Vec2(10.f, 0.f), v);
        emit(p, s.type, p.getFirePointA() + Vec2(-10.f, 0.f), v);
    } else {
        emit(p, s.type, p.getFirePointA(), v);
    }
    if (n == 1) p.fireCountdown = ticksOver(s.divisor);
    else p.checkBarrageVector();
}

void column55(BarrageFire& p) {
    const int n = firingUntil(p, 6);
    if (n == 0) return;
    // The velocity has length 260 and leans about 8 degrees to the left; since all bullets share
    // it, the column keeps its shape.
    for (float y : kColumnY) emit(p, 35, p.getFirePointA() + Vec2(0.f, y), {-36.281208f, -257.45615f});
    p.fireCountdown = ticksOver(7);
}

void aimedColumn56(BarrageFire& p) {
    const int n = firingUntil(p, 2);
    if (n == 0) return;
    for (float y : kColumnY) {
        const Vec2 at = p.getFirePointA() + Vec2(0.f, y);
        // Each bullet is aimed from its own start, so the lines converge near the plane instead of
        // running parallel. The base vector is 260 long and one degree off straight down, which
        // leaves that one degree in the aim.
        emit(p, 35, at, turned({4.523772f, -259.96063f}, (planePosition() - at).getAngle() + kRightAngle));
    }
    p.fireCountdown = ticksOver(7);
}

// 57, 58: a stream every third tick, eased to one side and back over k = 5-20.
double ease(int k, int centre) { return 0.15f * (1.0 - (centre - k) * (centre - k) / 64.0); }
template <bool Mirrored>
void stream(BarrageFire& p) {
    const int n = firingUntil(p, 91);
    if (n == 0) return;
    if (n % 3 != 0) return;
    const int k = n / 3;
    double phiA = 3.14, phiB = 3.14;
    // In the mirrored form phiA climbs from 3.14 to 3.288 at k = 12, then ease restarts with
    // centre 21 and phiA falls from 3.29 back to about 3.142; phiB does the same on the other
    // side. Outside k = 5 to 20 both stay at 3.14.
    if (k >= 5 && k <= 12) {
        phiA = 3.14 + ease(k, 13);
        phiB = 3.14 - ease(k, 13);
    } else if (k >= 13 && k <= 20) {
        phiA = Mirrored ? 3.29 - ease(k, 21) : -3.29 + ease(k, 21);
        phiB = 2.99 + ease(k, 21);
    }
    emit(p, 32, p.getFirePointA(), sinCos(static_cast<float>(phiA)) * 130.f);
    if (Mirrored) emit(p, 32, p.getFirePointB(), sinCos(static_cast<float>(phiB)) * 130.f);
}

// 59, 60: fans at ticks 12 and 24, chosen by the height of A, straight or aimed once.
constexpr float kFanHeight = 240.f;
template <bool Aimed>
void heightFans(BarrageFire& p) {
    const int n = firingUntil(p, 25);
    if (n == 0) return;
    if (n % 12 != 0) return;
    const Vec2 a = p.getFirePointA();
    // The aim is stored at the first fan and reused at firing 24, so the second fan does not
    // follow the plane.
    if (Aimed && n == 12) p.savedAngle1 = aimAngle(a);
    const float c = Aimed ? p.savedAngle1 : kHalfTurn;
    const float left = Aimed ? c - 0.0872f : 3.053f, right = Aimed ? c + 0.0872f : 3.227f;
    // 0.0348 (two degrees) at firing 12 and 0.0696 at firing 24.
    const float turn = 2.f * static_cast<float>(n / 12) * 0.0174f;
    // The two branches mirror each other: the turn changes sign and the fastest bullet, 169, moves
    // from the right edge to the left. The height is read at both fans, so they can take different
    // branches.
    if (a.y < kFanHeight) {
        emit(p, 32, a, sinCos(left - turn) * 130.f);
        emit(p, 32, a, sinCos(c - turn) * 156.f);
        emit(p, 32, a, sinCos(right - turn) * 169.f);
    } else {
        emit(p, 32, a, sinCos(left + turn) * 169.f);
        emit(p, 32, a, sinCos(c + turn) * 156.f);
        emit(p, 32, a, sinCos(right + turn) * 130.f);
    }
    if (n == 24) p.fireCountdown = ticksOver(8);
}

void lines61(BarrageFire& p) {
    const int n = firingUntil(p, 15);
    if (n == 0) return;
    emit(p, 32, p.getFirePointA(), {-15.6f, -128.7f});
    emit(p, 32, p.getFirePointA(), {15.6f, -128.7f});
    // Firings divisible by three use a different wait, which splits the two lines into groups of
    // three.
    p.fireCountdown = ticksOver(n % 3 == 0 ? 7 : 5);
}

void cross62(BarrageFire& p) {
    constexpr double kQuarter = 3.14159265358979323846 / 2;
    const int n = firingUntil(p, 17);
    if (n == 0) return;
    // In degrees: 4 to 32 over firings 1 to 8, then -4 to -32 over 9 to 16, so the cross turns one
    // way, jumps back and turns the other way.
    const double b = n <= 8 ? 4 * n : 4 * (8 - n);
    for (int j = 0; j < 4; ++j) {
        // Each arm gets two bullets, the second starting 10 higher and 0.3 degrees behind, for
        // example 32 and 31.7 at firing 8.
        for (const auto& [offset, degrees] : {std::pair{0.f, b}, std::pair{10.f, b - 0.3}}) {
            const auto beta = static_cast<float>(degrees * 0.017453292f + j * kQuarter);
            emit(p, 35, p.getFirePointA() + Vec2(0.f, offset), Vec2(std::sin(beta), -std::cos(beta)) * 260.f);
        }
    }
    // The wait differs just at firing 8, where the turn changes direction.
    p.fireCountdown = ticksOver(n == 8 ? 7 : 20);
}

// 63, 67-71: motionless bullets at A on the first tick.
constexpr int kStill63[] = {39};
constexpr int kStill67[] = {41};
constexpr int kStill68[] = {41, 39};
constexpr int kStill69[] = {45, 46};
constexpr int kStill70[] = {44};
constexpr int kStill71[] = {40};
// The type list is a template argument by reference, so it must be a named constant with static
// storage; auto lets lists of different lengths share this body. A list of two puts both bullets
// on the same point.
template <const auto& Types>
void still(BarrageFire& p) {
    if (!countdownFires(p)) return;
    for (int type : Types) emit(p, type, p.getFirePointA(), Vec2::ZERO);
    p.checkBarrageVector();
}

// 64 and 206: one fast volley of ten from A and the mirrored ten from B; 206 is 1.5 times faster.
constexpr int kFastVolleyFasterId = 206;
void fastVolley(BarrageFire& p) {
    struct Row {
        // Shifts the start by -10 in y, which is the direction of flight.
        bool raised;
        Vec2 velocity;
    };
    // Rows come in pairs of one direction at speeds 650 and 715, running from 15 degrees left to 5
    // degrees right in steps of 5. The mirrored volley from B covers the opposite range.
    static constexpr Row kRows[] = {
        {false, {-168.23239f, -627.8518f}}, {false, {-185.05562f, -690.63696f}}, {true, {-112.871315f, -640.12506f}},
        {true, {-124.15845f, -704.1376f}},  {false, {-56.65123f, -647.52655f}},  {false, {-62.316353f, -712.2792f}},
        {true, {0.f, -650.f}},              {true, {0.f, -715.f}},               {false, {56.65123f, -647.52655f}},
        {false, {62.316353f, -712.2792f}},
    };
    const int n = firingUntil(p, 2);
    if (n == 0) return;
    const float s = p.getBarrageType() == kFastVolleyFasterId ? 1.5f : 1.f;
    for (const Row& row : kRows)
        emit(p, 31, p.getFirePointA() + Vec2(0.f, row.raised ? -10.f : 0.f), row.velocity * s);
    for (const Row& row : kRows)
        emit(p, 31, p.getFirePointB() + Vec2(0.f, row.raised ? -10.f : 0.f), Vec2(-row.velocity.x, row.velocity.y) * s);
}

void pair65(BarrageFire& p) {
    if (!countdownFires(p)) return;
    emit(p, 37, p.getFirePointA(), {0.f, -130.f});
    emit(p, 37, p.getFirePointB(), {0.f, -130.f});
    p.checkBarrageVector();
}

void stream66(BarrageFire& p) {
    const int n = firingUntil(p, 19);
    if (n == 0) return;
    // Must come before the shot below, since firing 3 already uses both values. Firings 3 to 18
    // then send six bullets along one fixed line, even if A or the plane moves.
    if (n == 3) {
        p.savedAngle1 = aimAngle(p.getFirePointA());
        p.savedVec1 = p.getFirePointA();
    }
    if (n % 3 == 0) emit(p, 37, p.savedVec1, sinCos(p.savedAngle1) * 390.f);
}

void streams72(BarrageFire& p) {
    const int n = firingUntil(p, 61);
    if (n == 0) return;
    // Both origins are frozen at firing 3, before that firing's own shots, so the streams stay in
    // place while the owner moves. The outer bullets lean 10 degrees outward.
    if (n == 3) {
        p.savedVec1 = p.getFirePointA();
        p.savedVec2 = p.getFirePointB();
    }
    if (n % 3 != 0) return;
    emit(p, 37, p.savedVec1, {-45.148525f, -256.05002f});
    emit(p, 37, p.savedVec1, {0.f, -260.f});
    emit(p, 37, p.savedVec2, {0.f, -260.f});
    emit(p, 37, p.savedVec2, {45.148525f, -256.05002f});
}

void columns73(BarrageFire& p) {
    struct Columns {
        int firing;
        float dx;  // A's column; B's is mirrored
    };
    // A's column moves by dx and B's by -dx: firing 35 puts them at -16 and +16. The four rows
    // start at 0, -20, -40 and -60. Firings without a row here shoot nothing.
    static constexpr Columns kColumns[] = {{1, 0.f}, {16, 20.f}, {25, 8.f}, {35, -16.f}};
    const int n = firingUntil(p, 36);
    if (n == 0) return;
    for (const Columns& c : kColumns) {
        if (c.firing != n) continue;
        for (const auto& [from, dx] : {std::pair{p.getFirePointA(), c.dx}, std::pair{p.getFirePointB(), -c.dx}})
            for (int row = 0; row < 4; ++row)
                emit(p, 37, from + Vec2(dx, -20.f * static_cast<float>(row)), {0.f, -130.f});
    }
    if (n == 35) p.fireCountdown = ticksOver(10);
}

// Links each id to its body. The argument of twoShots also selects its table row, so it has to
// match the id beside it; 64 and 206 share one function, which tells them apart by the barrage
// type.
constexpr PatternEntry kEntries[] = {
    {39, &fans39},
    {40, &turningPair40},
    {41, &jitter41},
    {42, &aimedJitter<false>},
    {43, &aimedJitter<true>},
    {44, &rings44},
    {45, &spread45},
    {46, &slowRings46},
    {47, &lateShot<false>},
    {48, &lateShot<true>},
    {49, &oneShot<false>},
    {50, &oneShot<true>},
    {51, &twoShots<51>},
    {52, &twoShots<52>},
    {53, &twoShots<53>},
    {54, &twoShots<54>},
    {55, &column55},
    {56, &aimedColumn56},
    {57, &stream<false>},
    {58, &stream<true>},
    {59, &heightFans<false>},
    {60, &heightFans<true>},
    {61, &lines61},
    {62, &cross62},
    {63, &still<kStill63>},
    {64, &fastVolley},
    {65, &pair65},
    {66, &stream66},
    {67, &still<kStill67>},
    {68, &still<kStill68>},
    {69, &still<kStill69>},
    {70, &still<kStill70>},
    {71, &still<kStill71>},
    {72, &streams72},
    {73, &columns73},
    {kFastVolleyFasterId, &fastVolley},
};

}  // namespace

// The table has static storage, so the returned span stays valid after the call.
std::span<const PatternEntry> patterns39To73() { return kEntries; }

}  // namespace patternkit
