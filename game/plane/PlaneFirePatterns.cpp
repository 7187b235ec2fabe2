// The volleys of fighter types 0 and 1: which bullets, where, how fast and how strong, by
// weapon level (4 is the rage) and evolve stage. Every bullet flies straight up.
#include <cmath>
#include <span>

#include "common/AudioManager.h"
#include "common/UserInfo.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"

namespace {

constexpr int kZOrder = 1;
// Weave bullets are added at 99, above the z order 1 that the other volleys here use.
constexpr int kWeaveZOrder = 99;
constexpr const char* kShot1 = "audio/shot1.ogg";
constexpr const char* kShot2 = "audio/shot2.ogg";
// Doubles as the last index of every level table below, so each of them needs five rows, for
// levels 0 to 4.
constexpr int kRageLevel = Plane::kRageLevel;

// One bullet of a volley: speed (S + speedAdd) x speedMul; fixed bullets keep their launch
// position; scale 0 leaves the scale alone, opacity 0 leaves the opacity alone.
struct Shot {
    // Table rows fill these fields in order and leave off the tail, so the order here must not
    // change without rewriting every row.
    int type;
    // Offset from the fighter's position at launch; fireVolley multiplies it by the fighter's
    // scale.
    float dx, dy;
    float speedAdd = 0.f;
    float speedMul = 1.f;
    float delay = 0.f;
    bool fixed = false;
    float scale = 0.f;
    int opacity = 0;
};

struct Volley {
    // Added to the fighter's attack for each bullet, not once for the volley.
    float attackAdd;
    // A view that owns nothing: the rows must outlive it, which the namespace-scope arrays do.
    std::span<const Shot> shots;
};

// --- fighter type 0, evolve stage 0 --------------------------------------------------------------
constexpr Shot kP0E0L0[] = {{1, -20, 10}, {1, 20, 10}};
// The middle bullet takes factor 1.5, so with a bullet speed of 1000 it flies at 1500 beside two
// at 1000. It also carries the delay of 0.1.
constexpr Shot kP0E0L1[] = {{2, -20, 10, 0, 1, 0, true}, {2, 20, 10, 0, 1, 0, true}, {3, 0, 10, 0, 1.5f, 0.1f, true}};
constexpr Shot kP0E0L2[] = {{2, -20, 10}, {2, 20, 10}, {3, 0, 20}};
constexpr Shot kP0E0L3[] = {{3, -30, 10}, {3, 30, 10}, {3, -10, 20}, {3, 10, 20}};
constexpr Shot kP0E0L4[] = {{4, -30, 10, 700}, {4, 30, 10, 700}, {4, -10, 20, 700}, {4, 10, 20, 700}};
// Indexed by weapon level. The deductions offset part of the gain from extra bullets: with attack
// 100 a volley totals 2 x 100 = 200 at level 0, 3 x 90 = 270 at levels 1 and 2, 4 x 85 = 340 at
// level 3 and 4 x 100 = 400 in rage.
constexpr Volley kPlane0Evolve0[] = {{0, kP0E0L0}, {-10, kP0E0L1}, {-10, kP0E0L2}, {-15, kP0E0L3}, {0, kP0E0L4}};

// --- fighter type 0, evolve stage 1 ------------------------------------------------------------
constexpr Shot kP0E1L0[] = {{5, -20, 0}, {5, 20, 0}};
constexpr Shot kP0E1L1[] = {{5, -25, 0}, {5, 25, 0}, {5, 0, 25}};
constexpr Shot kP0E1L2[] = {{5, -30, 0}, {5, 30, 0}, {5, -10, 20}, {5, 10, 20}};
constexpr Shot kP0E1L3[] = {{5, -40, 0}, {5, 40, 0}, {5, -25, 15}, {5, 25, 15}, {4, -10, 0}, {4, 10, 0}};
constexpr Shot kP0E1L4[] = {{4, -50, -5, 700}, {4, 50, -5, 700}, {4, -30, 10, 700},
                            {4, 30, 10, 700},  {4, -10, 30, 700}, {4, 10, 30, 700}};
// With attack 100 the volley totals run 200, 270, 360, 510 and 480. The rage volley is weaker than
// that of level 3, but firePlane then fires at a quarter of the interval.
constexpr Volley kPlane0Evolve1[] = {{0, kP0E1L0}, {-10, kP0E1L1}, {-10, kP0E1L2}, {-15, kP0E1L3}, {-20, kP0E1L4}};

// --- fighter type 0, evolve stage 2: arches of scaled, faded bullets ---------------------------------
constexpr Shot kP0E2L0[] = {{6, -20, 0, 0, 1, 0, false, 1, 255}, {6, 20, 0, 0, 1, 0, false, 1, 255}};
constexpr Shot kP0E2L1[] = {{6, -20, -30, 0, 1, 0, false, 1, 255}, {6, 20, -30, 0, 1, 0, false, 1, 255},
                            {6, 0, 0, 0, 1, 0, false, 1, 255}};
// Opacity 153 is 60 percent of 255. The tip bullet has scale 0, so fireVolley never calls
// setAdjustScale for it.
constexpr Shot kP0E2L2[] = {{6, -20, 0, 0, 1, 0, false, 1, 255},   {6, -10, 20, 0, 1, 0, false, 0.7f, 153},
                            {6, 0, 30, 0, 1, 0, false, 0, 255},    {6, 10, 20, 0, 1, 0, false, 0.7f, 153},
                            {6, 20, 0, 0, 1, 0, false, 1, 255}};
constexpr Shot kP0E2L3[] = {{6, -30, 0, 0, 1, 0, false, 1, 255},   {6, -20, 10, 0, 1, 0, false, 0.7f, 153},
                            {6, -10, 20, 0, 1, 0, false, 0.7f, 153}, {6, 0, 30, 0, 1, 0, false, 0, 255},
                            {6, 10, 20, 0, 1, 0, false, 0.7f, 153},  {6, 20, 10, 0, 1, 0, false, 0.7f, 153},
                            {6, 30, 0, 0, 1, 0, false, 1, 255}};
constexpr Shot kP0E2L4[] = {{7, -36, 0, 0, 1, 0, false, 0.7f, 255},  {7, -24, 8, 0, 1, 0, false, 0.4f, 204},
                            {7, -12, 20, 0, 1, 0, false, 0.4f, 204}, {7, 0, 32, 0, 1, 0, false, 0.7f, 255},
                            {7, 12, 20, 0, 1, 0, false, 0.4f, 204},  {7, 24, 8, 0, 1, 0, false, 0.4f, 204},
                            {7, 36, 0, 0, 1, 0, false, 0.7f, 255}};
// No deductions at this stage: the total attack grows with the bullet count, 2, 3, 5, 7 and 7.
constexpr Volley kPlane0Evolve2[] = {{0, kP0E2L0}, {0, kP0E2L1}, {0, kP0E2L2}, {0, kP0E2L3}, {0, kP0E2L4}};

// --- fighter type 1: pairs from the outside in, each at (S + add) x the pair's factor -------------------
constexpr float kPairFactors[] = {1.f, 1.3f, 1.6f, 1.9f};
struct PairRow {
    float speedAdd;
    // How many entries of dx are used, at most 4, because dx and kPairFactors both hold four; the
    // remaining offsets are zero and never read.
    int pairs;
    float dx[4];
};
// The inner pairs are the faster ones, so a volley stretches into a wedge as it climbs. At level 3
// with a bullet speed of 1000 the base is 1150, and the pairs at 35, 25, 15 and 5 fly at 1150,
// 1495, 1840 and 2185.
constexpr PairRow kPlane1Pairs[] = {
    {0, 1, {30}}, {50, 2, {30, 20}}, {100, 3, {30, 20, 10}}, {150, 4, {35, 25, 15, 5}}, {1000, 4, {35, 25, 15, 5}},
};
constexpr SingleBulletPart kPlane0Part = BULLET_PART_1;
constexpr SingleBulletPart kPlane1Part = BULLET_PART_2;

// The weave: 20 volleys breathe through cos(18 degrees x step).
constexpr int kWeaveSteps = 20;
// 20 steps of 18 degrees make 360, one full cosine cycle, so the weave repeats without a jump.
// Change it together with kWeaveSteps.
constexpr float kWeaveDegrees = 18.f;
constexpr float kDegreesToRadians = 3.14159265f / 180.f;
// Stored as the offset of every weave bullet, minus for one of a pair and plus for the other,
// whatever x it was launched at.
constexpr float kWeaveFixedOffset = 35.f;

void playShot(const PlaneBullet* controller, const char* sound) {
    if (controller->getIsAudio()) AudioManager::getInstance()->playEffect(sound, false, 1.f, 0.f, 1.f);
}

// Launches one volley of a table row. `scaleOffsets` multiplies every offset by the fighter's
// scale (fighter type 0).
void fireVolley(PlaneBullet* controller, const Plane* plane, const Volley& volley, bool scaleOffsets,
                SingleBulletPart part) {
    // Passing true adds the fighter's absolute offset to the armature position, as the launch
    // point must be in the controller's space.
    const engine::Vec2 p = plane->getPlanePosition(true);
    const float k = scaleOffsets ? plane->getPlaneScale() : 1.f;
    const float attack = plane->getQuant().attack + volley.attackAdd;
    const float speed = plane->getQuant().bulletSpeed;
    for (const Shot& shot : volley.shots) {
        // The scaled offset serves twice, for the launch point and for setOffsetPos, so the two
        // agree. At scale 0.5 a dx of -20 becomes -10.
        const engine::Vec2 offset = engine::Vec2{shot.dx, shot.dy} * k;
        SingleBullet* bullet = controller->AddSingleBullet(shot.type, p + offset, 0.f, (speed + shot.speedAdd) * shot.speedMul,
                                                           attack, shot.delay, true, kZOrder, 1.f, 1.f);
        // A failed launch costs only this bullet; the rest of the volley still goes out.
        if (bullet == nullptr) continue;
        bullet->setOffsetPos(offset);
        if (shot.fixed) bullet->setIsAdjustPos(false);
        bullet->setBulletPart(part);
        if (shot.scale > 0.f) bullet->setAdjustScale(shot.scale);
        if (shot.opacity > 0) {
            bullet->setCascadeOpacityEnabled(true);
            // The table's opacities lie between 153 and 255, so the cast loses nothing; a larger
            // value would wrap.
            bullet->setOpacity(static_cast<uint8_t>(shot.opacity));
        }
    }
}

// Fighter type 1: pairs of `type`, fixed or not.
void firePairs(PlaneBullet* controller, const Plane* plane, int level, int type, bool fixed) {
    // The level is not checked here: callers get their fighter from volleyPlane, which turns away
    // levels outside 0 to 4.
    const PairRow& row = kPlane1Pairs[level];
    const engine::Vec2 p = plane->getPlanePosition(true);
    const float attack = plane->getQuant().attack;
    const float base = plane->getQuant().bulletSpeed + row.speedAdd;
    for (int i = 0; i < row.pairs; ++i) {
        for (float side : {-1.f, 1.f}) {
            // Unlike the volleys of fighter type 0, this offset ignores the fighter's scale.
            const engine::Vec2 offset{side * row.dx[i], 0.f};
            SingleBullet* bullet =
                controller->AddSingleBullet(type, p + offset, 0.f, base * kPairFactors[i], attack, 0.f, true, kZOrder, 1.f, 1.f);
            if (bullet == nullptr) continue;
            bullet->setOffsetPos(offset);
            if (fixed) bullet->setIsAdjustPos(false);
            bullet->setBulletPart(kPlane1Part);
        }
    }
}

bool validLevel(int level) { return level >= 0 && level <= kRageLevel; }

}  // namespace

namespace {

// The fighter of a volley, after the shot sound; null (and no volley) without a fighter or at a
// weapon level outside the tables. The sound plays at any level.
Plane* volleyPlane(const PlaneBullet* controller, const char* sound) {
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return nullptr;
    // Must come before the level check, or an out-of-range level would silence the shot as well.
    playShot(controller, sound);
    return validLevel(plane->getIntensifyCount()) ? plane : nullptr;
}

// firePlane only tells stage 0 from the others, so the Evolve1 patterns use this to pick stage 2;
// any other nonzero stage gets the stage 1 volleys.
bool evolveStage2() { return UserInfo::getInstance()->curPlaneEvolve == 2; }

}  // namespace

void PlaneBullet::bulletFireOfPlane0_Evolve0() {
    if (Plane* plane = volleyPlane(this, kShot1))
        fireVolley(this, plane, kPlane0Evolve0[plane->getIntensifyCount()], true, kPlane0Part);
}

void PlaneBullet::bulletFireOfPlane0_Evolve1() {
    Plane* plane = volleyPlane(this, kShot1);
    if (plane == nullptr) return;
    const int level = plane->getIntensifyCount();
    fireVolley(this, plane, evolveStage2() ? kPlane0Evolve2[level] : kPlane0Evolve1[level], true, kPlane0Part);
}

void PlaneBullet::bulletFireOfPlane1_Evolve0() {
    Plane* plane = volleyPlane(this, kShot2);
    if (plane == nullptr) return;
    const int level = plane->getIntensifyCount();
    // In rage, firePlane flips rageAlternation after each volley, so type 9 bullets that are not
    // fixed alternate with fixed type 8 ones. Below rage it is always fixed type 8.
    const bool typeNine = level == kRageLevel && !rageAlternation;
    firePairs(this, plane, level, typeNine ? 9 : 8, !typeNine);
}

void PlaneBullet::bulletFireOfPlane1_Evolve1() {
    Plane* plane = volleyPlane(this, kShot1);
    if (plane == nullptr) return;
    const int level = plane->getIntensifyCount();
    const bool stage2 = evolveStage2();
    if (level != kRageLevel) {
        firePairs(this, plane, level, stage2 ? 12 : 10, true);
    } else if (stage2) {
        // Both types share one weave: the type alternates with each volley while the width moves
        // on by one step.
        fireWeaveVolley(rageAlternation ? 12 : 13);
    } else {
        // The flag picks type and behaviour together: type 10 is fixed, type 11 is not.
        firePairs(this, plane, level, rageAlternation ? 10 : 11, rageAlternation);
    }
}

void PlaneBullet::fireWeaveVolley(int type) {
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    // Counted before use and not reset between rages, so a new rage resumes the weave where the
    // last one stopped.
    ++volleyCounter;
    // The step runs from 1 to 20. Counter 4 gives step 5, 90 degrees and a width near zero;
    // counter 9 gives step 10, 180 degrees and full width with the sides swapped; counter 19 gives
    // step 20 and full width again.
    const float angle = static_cast<float>((volleyCounter % kWeaveSteps) + 1) * kWeaveDegrees * kDegreesToRadians;
    const float w = std::cos(angle);
    const engine::Vec2 p = plane->getPlanePosition(true);
    const float attack = plane->getQuant().attack;
    const float speedBase = plane->getQuant().bulletSpeed + 1000.f;
    for (int i = 0; i < 4; ++i) {
        // At full width the pairs sit 5, 15, 25 and 35 from the centre; a negative w makes the two
        // bullets of a pair trade sides.
        const float x = static_cast<float>(10 * i + 5) * w;
        // Here the outer pairs are the faster ones, the reverse of firePairs: a bullet speed of
        // 1000 gives 2000, 2600, 3200 and 3800 from the inside out.
        const float speed = static_cast<float>(speedBase * (1.0 + 0.3 * i));
        const engine::Vec2 at[] = {p + engine::Vec2{x, 0.f}, p + engine::Vec2{-x, 0.f}};
        const float fixedOffset[] = {-kWeaveFixedOffset, kWeaveFixedOffset};
        for (int j = 0; j < 2; ++j) {
            SingleBullet* bullet = AddSingleBullet(type, at[j], 0.f, speed, attack, 0.f, true, kWeaveZOrder, 1.f, 1.f);
            if (bullet == nullptr) continue;
            bullet->setOffsetPos({fixedOffset[j], 0.f});
            bullet->setIsAdjustPos(false);
            bullet->setBulletPart(kPlane1Part);
        }
    }
}
