// Pattern bodies 151-195: turning fans and crosses, streams from the screen's edges, random sprays
// and drops from above the screen, endless single shots, and short lines, pairs and twins from
// points kept at the first volley, aimed once or straight down.
#include <span>

#include "bullet/BarragePatternKit.h"
#include "engine/base/Random.h"

namespace patternkit {
namespace {

// d degrees in radians with pi taken as 3.14, computed in double and narrowed.
float deg314(double d) { return static_cast<float>(d * 3.14 / 180); }
Vec2 alongDeg(double d) { return sinCos(deg314(d)); }
inline constexpr float kDown = 3.14f;

// 151, 155: a fan of seven every fourth tick, turned 45 degrees each volley; 151 jumps by 25
// degrees in alternate stretches of 32 ticks.
template <bool Jumps>
void turningFan151(BarrageFire& p) {
    const int n = firingUntil(p, Jumps ? 285 : 1025);
    if (n == 0) return;
    if (n == 1) p.savedAngle1 = 225.f;
    if (n % 4 != 0) return;
    const int w = Jumps ? (n / 32) % 2 : 0;
    for (int i = 0; i < 7; ++i) {
        const float speed = 130.f * ((Jumps ? 1.5f : 1.f) + 0.05f * static_cast<float>(i));
        emit(p, Jumps ? 37 : 31, p.getFirePointA(), alongDeg(25.0 * w + p.savedAngle1 + 3.0 * i) * speed);
    }
    p.savedAngle1 += 45.f;
}

void pairs152(BarrageFire& p) {
    const int n = firingUntil(p, 25);
    if (n == 0 || n % 6 != 0) return;
    const Vec2 a = p.getFirePointA();
    if (n == 6) {
        emit(p, 53, a, {0.f, -325.f});
        return;
    }
    const float x = 130.f - 130.f * static_cast<float>(n / 6);
    emit(p, 53, a, {x, -325.f});
    emit(p, 53, a, {-x, -325.f});
}

void fan153(BarrageFire& p) {
    const int n = firingUntil(p, 401);
    if (n == 0 || n % 32 != 0) return;
    p.savedAngle1 = static_cast<float>(1.57 - (planePosition() - ownerPosition(p)).getAngle());
    for (int i = 0; i < 8; ++i)
        emit(p, 54, p.getFirePointA(), sinCos(p.savedAngle1 - 0.349f + 0.099714286f * static_cast<float>(i)) * 195.f);
}

void fans154(BarrageFire& p) {
    const int n = firingUntil(p, 49);
    if (n != 16 && n != 32 && n != 48) return;
    const double first = n == 48 ? 115 : 120;
    const float speed = n == 48 ? 260.f : 130.f;
    for (int i = 0; i < 12; ++i) emit(p, 31, p.getFirePointA(), alongDeg(first + 10.909091 * i) * speed);
}

// 156: two streams from above A that close in, restarting at n = 21.
void streams156(BarrageFire& p) {
    const int n = firingUntil(p, 31);
    if (n == 21) p.savedAngle1 = 0.f;
    if (n == 0 || n % 3 != 0 || (n > 12 && n < 21)) return;
    const double spread = n <= 12 ? 30 : 25;
    const Vec2 a = p.getFirePointA();
    emit(p, 32, a + Vec2(-50.f, 50.f), alongDeg(p.savedAngle1 - spread) * 130.f);
    emit(p, 32, a + Vec2(50.f, 50.f), alongDeg(spread - p.savedAngle1) * 130.f);
    p.savedAngle1 += 3.f;
}

// 157, 160: a cross turned 5 degrees counter-clockwise every even tick.
template <int Type>
void cross157(BarrageFire& p) {
    const int n = firingUntil(p, 41);
    if (n == 0 || n % 2 != 0) return;
    p.savedAngle1 -= 5.f;
    for (int i = 0; i < 4; ++i) emit(p, Type, p.getFirePointA(), alongDeg(p.savedAngle1 + 90.0 * i) * 130.f);
}

// 158: three bullets from beside each side edge, at A's height kept at n = 6, then from points
// that slide in on A over twenty volleys.
void edges158(BarrageFire& p) {
    static constexpr Vec2 kLeft[] = {{0.10605941f, -0.99435979f}, {0.31037992f, -0.9506126f}, {0.50114906f, -0.86536098f}};
    static constexpr Vec2 kRight[] = {{-0.1028915f, -0.99469256f}, {-0.30735034f, -0.95159644f}, {-0.49839005f, -0.8669529f}};
    constexpr float kLeftEdge = -10.f, kRightEdge = 490.f;
    const int n = firingUntil(p, 253);
    if (n == 0 || n % 6 != 0) return;
    const Vec2 a = p.getFirePointA();
    Vec2 left, right;
    if (n <= 84) {
        if (n == 6) p.savedAngle1 = a.y;
        left = {kLeftEdge, p.savedAngle1};
        right = {kRightEdge, p.savedAngle1};
    } else {
        if (n == 90) p.savedAngle1 = 0.f;
        const float share = (20.f - p.savedAngle1) / 20.f;
        left = a + Vec2((kLeftEdge - a.x) * share, 0.f);
        right = a + Vec2((kRightEdge - a.x) * share, 0.f);
        if (p.savedAngle1 < 20.f) p.savedAngle1 += 1.f;
    }
    for (const Vec2& d : kLeft) emit(p, 32, left, d * 130.f);
    for (const Vec2& d : kRight) emit(p, 32, right, d * 130.f);
}

void spray159(BarrageFire& p) {
    const int n = firingUntil(p, 241);
    if (n == 0) return;
    for (int b = 0; b < 2; ++b) {
        const float r1 = engine::random01();
        const float r2 = engine::random01();
        Vec2 v{(r1 - 0.5f) * 130.f * 2.5f, (r2 - 0.5f) * 130.f * 2.5f};
        if (v.length() < 100.f) v += Vec2(0.f, -150.f);
        emit(p, 36, p.getFirePointA(), v);
    }
}

// 161, 164: up to five bullets dropped from above the top of the screen every ninth tick.
template <int Type, int DownSpeed>
void drops161(BarrageFire& p) {
    const int n = firingUntil(p, 730);
    if (n == 0 || n % 9 != 0) return;
    const int count = static_cast<int>(6.f * engine::random01());
    for (int b = 0; b < count; ++b)
        emit(p, Type, {240.f + (engine::random01() - 0.5f) * 500.f, 950.f}, {0.f, -static_cast<float>(DownSpeed)});
}

void rings162(BarrageFire& p) {
    const int n = firingUntil(p, 16);
    if (n == 0 || n % 3 != 0) return;
    ringAround(p, 55, kJumpingRingCentres[n / 3 - 1], [](int i) { return alongDeg(18.0 * i); });
}

void spray163(BarrageFire& p) {
    const int n = firingUntil(p, 801);
    if (n == 0 || n % 2 != 0) return;
    const float r1 = engine::random01();
    const float r2 = engine::random01();
    emit(p, 56, p.getFirePointA(), {(r1 - 0.5f) * 2.f * 130.f, (r2 - 0.5f) * 2.f * 130.f});
}

void fan165(BarrageFire& p) {
    const int n = firingUntil(p, 41);
    if (n != 20 && n != 40) return;
    for (int i = 0; i < 8; ++i) emit(p, 38, p.getFirePointA(), alongDeg(160 + 5.7142859 * i) * 195.f);
}

// 166, 167: five fans of nine lined up through A, each turned 72 degrees from the last. 167 fires
// enemy type 56 as 166 does: the pools hold no other bullet for it.
void fans166(BarrageFire& p) {
    const int n = firingUntil(p, 11);
    if (n == 0 || n % 2 != 0) return;
    const int b = 72 * (n / 2) + 60;
    for (int i = 0; i < 9; ++i) {
        const Vec2 d = alongDeg(b - 10 + 5 * i);
        emit(p, 56, p.getFirePointA() + d * (10.f * static_cast<float>(i - 4)), d * (130.f * (1.f + 0.15f * static_cast<float>(i))));
    }
}

// 168-171: one bullet every 24 ticks for as long as the barrage runs, down or aimed.
template <bool Aimed, int ScaleHundredths>
void endless168(BarrageFire& p) {
    if (nextFiring(p) == 0) return;
    p.speedScale = static_cast<float>(ScaleHundredths) / 100.f;
    const Vec2 a = p.getFirePointA();
    emit(p, 31, a, (Aimed ? sinCos(aimAngle(a)) : Vec2(0.f, -1.f)) * (130.f * p.speedScale));
    p.fireCountdown = ticksOver(5);
}

// 172-175: five bullets along a line turning away from the aim taken at n = 3.
template <int Sense, int ScaleHundredths>
void turningLine172(BarrageFire& p) {
    const int n = firingUntil(p, 16);
    if (n == 0 || n % 3 != 0) return;
    const Vec2 a = p.getFirePointA();
    if (n == 3) {
        p.savedAngle1 = aimAngle(a);
        p.speedScale = static_cast<float>(ScaleHundredths) / 100.f;
    }
    p.savedAngle1 += deg314(static_cast<double>(n / 2 * Sense));
    emit(p, 35, a, sinCos(p.savedAngle1) * (130.f * p.speedScale));
}

// Keeps fire point A and the direction (aimed from A, or 3.14) and sets the speed scale.
void keepAim(BarrageFire& p, bool aimed, float scale) {
    p.savedVec1 = p.getFirePointA();
    p.savedAngle1 = aimed ? aimAngle(p.savedVec1) : kDown;
    p.speedScale = scale;
}

// 176-181: two pairs from the point kept at n = 3.
template <bool Aimed, int ScaleHundredths>
void pairs176(BarrageFire& p) {
    const int n = firingUntil(p, 7);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) keepAim(p, Aimed, static_cast<float>(ScaleHundredths) / 100.f);
    const float dx = 14.f * static_cast<float>(n / 3) - 7.f;
    const Vec2 v = sinCos(p.savedAngle1) * (130.f * p.speedScale);
    emit(p, 32, p.savedVec1 + Vec2(dx, 0.f), v);
    emit(p, 32, p.savedVec1 + Vec2(-dx, 0.f), v);
}

// 182-185: three widening pairs from the point kept at n = 1.
template <bool Aimed, int ScaleHundredths>
void pairs182(BarrageFire& p) {
    const int n = firingUntil(p, 8);
    if (n == 1) keepAim(p, Aimed, static_cast<float>(ScaleHundredths) / 100.f);
    const float dx = n == 1 ? 5.f : n == 3 ? 17.f : n == 7 ? 35.f : 0.f;
    if (dx == 0.f) return;
    const Vec2 v = sinCos(p.savedAngle1) * (130.f * p.speedScale);
    emit(p, 32, p.savedVec1 + Vec2(dx, 0.f), v);
    emit(p, 32, p.savedVec1 + Vec2(-dx, 0.f), v);
}

// 186, 187: a V of two every even tick from the point kept at n = 2.
template <bool Aimed>
void vee186(BarrageFire& p) {
    const int n = firingUntil(p, 9);
    if (n == 0 || n % 2 != 0) return;
    if (n == 2) keepAim(p, Aimed, 2.5f);
    for (float side : {0.26166667f, -0.26166667f}) emit(p, 32, p.savedVec1, sinCos(p.savedAngle1 + side) * (130.f * p.speedScale));
}

// 188: two streams from the points kept at n = 2, swaying in opposite senses.
void sway188(BarrageFire& p) {
    const int n = firingUntil(p, 61);
    if (n == 0 || n % 2 != 0) return;
    if (n == 2) {
        keepAim(p, false, 1.f);
        p.savedVec2 = p.getFirePointB();
    }
    const int q = (n / 2 - 1) % 20;
    const double u = q <= 4 ? 0.5 * q : q <= 14 ? 2.5 - 0.5 * (q - 5) : 0.5 * (q - 15) - 2.5;
    emit(p, 32, p.savedVec1, sinCos(p.savedAngle1 + deg314(u)) * (130.f * p.speedScale));
    emit(p, 32, p.savedVec2, sinCos(p.savedAngle1 + deg314(-u)) * (130.f * p.speedScale));
}

// 189-192: twin bullets side by side from the point kept at n = 3.
template <bool Aimed, int ScaleHundredths>
void twins189(BarrageFire& p) {
    const int n = firingUntil(p, 22);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) keepAim(p, Aimed, static_cast<float>(ScaleHundredths) / 100.f);
    const Vec2 side = sinCos(p.savedAngle1 + kRightAngle);
    const float w = n % 6 == 0 ? 25.f : 20.f;
    const Vec2 v = sinCos(p.savedAngle1) * (130.f * p.speedScale);
    emit(p, 31, p.savedVec1 - side * w, v);
    emit(p, 31, p.savedVec1 + side * w, v);
}

// 193, 194: four fans of five in a cross, once; 194 keeps the speed scale at 1.
template <bool Faster>
void crossFans193(BarrageFire& p) {
    const int n = firingUntil(p, 2);
    if (n != 1) return;
    if (Faster) p.speedScale = 1.5f;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) {
            const Vec2 d = alongDeg(90 * j - 10 + 5 * i);
            emit(p, 32, p.getFirePointA() + d * (10.f * static_cast<float>(i - 4)),
                 d * (130.f * (1.f + 0.1f * static_cast<float>(i)) * p.speedScale));
        }
    p.fireCountdown = 1;
}

void down195(BarrageFire& p) {
    const int n = firingUntil(p, 121);
    if (n == 0 || n % 3 != 0) return;
    if (n == 3) p.speedScale = 2.f;
    const Vec2 v{0.f, -130.f * p.speedScale};
    emit(p, 32, p.getFirePointA(), v);
    emit(p, 32, p.getFirePointB(), v);
}

constexpr PatternEntry kEntries[] = {
    {151, &turningFan151<true>},
    {152, &pairs152},
    {153, &fan153},
    {154, &fans154},
    {155, &turningFan151<false>},
    {156, &streams156},
    {157, &cross157<31>},
    {158, &edges158},
    {159, &spray159},
    {160, &cross157<35>},
    {161, &drops161<36, 0>},
    {162, &rings162},
    {163, &spray163},
    {164, &drops161<47, 200>},
    {165, &fan165},
    {166, &fans166},
    {167, &fans166},
    {168, &endless168<false, 75>},
    {169, &endless168<false, 150>},
    {170, &endless168<true, 75>},
    {171, &endless168<true, 150>},
    {172, &turningLine172<-1, 125>},
    {173, &turningLine172<-1, 175>},
    {174, &turningLine172<1, 125>},
    {175, &turningLine172<1, 175>},
    {176, &pairs176<false, 100>},
    {177, &pairs176<false, 125>},
    {178, &pairs176<false, 200>},
    {179, &pairs176<true, 100>},
    {180, &pairs176<true, 125>},
    {181, &pairs176<true, 200>},
    {182, &pairs182<false, 100>},
    {183, &pairs182<false, 125>},
    {184, &pairs182<true, 100>},
    {185, &pairs182<true, 125>},
    {186, &vee186<false>},
    {187, &vee186<true>},
    {188, &sway188},
    {189, &twins189<false, 175>},
    {190, &twins189<false, 225>},
    {191, &twins189<true, 175>},
    {192, &twins189<true, 225>},
    {193, &crossFans193<true>},
    {194, &crossFans193<false>},
    {195, &down195},
};

}  // namespace

std::span<const PatternEntry> patterns151To195() { return kEntries; }

}  // namespace patternkit
