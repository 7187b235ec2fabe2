// The volleys of the escort wing planes, from both muzzle points: the left escort fires all its
// bullets first, i by i and for each i its angles in order, then the right escort. No wing
// bullet takes the fighter's form and no wing volley plays a sound.
#include <algorithm>
#include <span>

#include "bullet/SingleBullet.h"
#include "common/UserInfo.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Random.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"

namespace {

// Handed to AddSingleBullet for the bullets of all the volleys here; the rage look of type 25
// replaces it afterwards.
constexpr int kZOrder = 1;
// The top weapon level, which is also the index of the last row of each table. Levels index the
// tables directly, so a table needs kRageLevel + 1 rows.
constexpr int kRageLevel = Plane::kRageLevel;

// One level of a wing volley: `count` bullets per escort (i = 0 .. count - 1), each i at every
// angle of the escort; launch delay a x i + b per escort; scale 0 leaves the scale alone.
struct WingRow {
    int count;
    // The spans point at the constant arrays below, which outlive the rows. In random volleys only
    // the number of angles counts, because fireWingRow overwrites the values.
    std::span<const float> leftAngles;
    std::span<const float> rightAngles;
    // Both are added to the pair's own values, so a negative speedAdd slows the volley below the
    // normal bullet speed.
    float attackAdd;
    float speedAdd;
    // With step 0.4 and base -0.3 the left delays are -0.3, 0.1, 0.5 and 0.9; a right escort with
    // step 0.4 and base 0 gets 0, 0.4, 0.8 and 1.2.
    float leftDelayStep, leftDelayBase;
    float rightDelayStep, rightDelayBase;
    // Missile volleys skip this value, whatever the row says.
    float scale;
};

// --- wing plane 0 ---------------------------------------------------------------------------------
constexpr float kUp[] = {0.f};
constexpr float kPair3[] = {-3.f, 3.f};
constexpr float kTriple3[] = {-3.f, 3.f, 0.f};
constexpr float kQuad31[] = {-3.f, 3.f, -1.f, 1.f};
// The two fans mirror each other: each escort creates its outermost bullet first and works inward.
constexpr float kFanLeft[] = {-3.f, -1.f, 1.f, 3.f};
constexpr float kFanRight[] = {3.f, 1.f, -1.f, -3.f};
constexpr WingRow kWing0Evolve0[] = {
    {3, kUp, kUp, 0, 0, 0.1f, 0, 0.1f, 0, 0.8f},
    {3, kPair3, kPair3, 5, 0, 0.1f, 0, 0.1f, 0, 0.8f},
    {3, kTriple3, kTriple3, 10, 0, 0.1f, 0, 0.1f, 0, 0.8f},
    {3, kTriple3, kTriple3, 15, 0, 0.1f, 0, 0.17f, 0, 0},
    {1, kTriple3, kTriple3, 30, 400, 0, 0, 0, 0, 0},
};
constexpr WingRow kWing0Evolve1[] = {
    {3, kUp, kUp, 0, 0, 0.1f, 0, 0.1f, 0, 0.8f},
    {3, kPair3, kPair3, 10, 0, 0.1f, 0, 0.1f, 0, 0.8f},
    {3, kTriple3, kTriple3, 20, 0, 0.1f, 0, 0.1f, 0, 0.8f},
    {3, kQuad31, kQuad31, 30, 0, 0.1f, 0, 0.17f, 0, 0},
    {1, kFanLeft, kFanRight, 60, 400, 0, 0, 0, 0, 0},
};

// --- wing plane 1: one random angle per bullet, outward 2 to 14 degrees ---------------------------
constexpr WingRow kWing1Evolve0[] = {
    {3, kUp, kUp, 0, 0, 0.2f, 0, 0.2f, 0, 0.7f},   {4, kUp, kUp, 5, 0, 0.12f, 0, 0.12f, 0, 0.7f},
    {5, kUp, kUp, 10, 0, 0.08f, 0, 0.08f, 0, 0.7f}, {6, kUp, kUp, 15, 0, 0.06f, 0, 0.06f, 0, 0},
    {1, kUp, kUp, 30, 400, 0, 0, 0, 0, 0},
};
constexpr WingRow kWing1Evolve1[] = {
    {4, kUp, kUp, 0, 0, 0.2f, 0, 0.2f, 0, 0.7f},   {5, kUp, kUp, 10, 0, 0.12f, 0, 0.12f, 0, 0.7f},
    {6, kUp, kUp, 20, 0, 0.08f, 0, 0.08f, 0, 0.7f}, {7, kUp, kUp, 30, 0, 0.06f, 0, 0.06f, 0, 0},
    {1, kUp, kUp, 60, -280, 0, 0, 0, 0, 0},
};
// The angle's size is 14 - 12 x r for a random r from 0 to 1, so r = 0.25 gives 11 degrees.
constexpr float kRandomSpread = 12.f;
constexpr float kRandomOuter = 14.f;
// The rage volley of type 25 cycles its look with the frame counter.
constexpr float kType25Scale = 0.8f;
const engine::BlendFunc kOneOne{engine::blend::ONE, engine::blend::ONE};

// --- wing plane 2: homing missiles from the muzzle bones ------------------------------------------
constexpr WingRow kWing2Evolve0[] = {
    {4, kUp, kUp, 0, 0, 0.1f, 0, 0.1f, 0, 0},  {4, kUp, kUp, 5, 0, 0.1f, 0, 0.1f, 0, 0},
    {4, kUp, kUp, 10, 0, 0.1f, 0, 0.1f, 0, 0}, {4, kUp, kUp, 15, 0, 0.1f, 0, 0.1f, 0, 0},
    {8, kUp, kUp, 20, 300, 0.05f, 0, 0.05f, 0, 0},
};
// The negative left bases start the left escort's launches ahead of the right one's at the same i.
constexpr WingRow kWing2Evolve1[] = {
    {4, kUp, kUp, 0, 0, 0.4f, -0.3f, 0.4f, 0, 0},     {4, kUp, kUp, 20, 0, 0.3f, -0.2f, 0.3f, 0, 0},
    {4, kUp, kUp, 40, 0, 0.25f, -0.2f, 0.25f, 0, 0},  {4, kUp, kUp, 60, 0, 0.2f, -0.1f, 0.2f, 0, 0},
    {8, kUp, kUp, 120, 300, 0.05f, -0.03f, 0.05f, 0, 0},
};

// --- wing plane 3: converging streams timed by the frame counter ------------------------------------
constexpr int kWing3SlowPeriod = 60;  // levels 0 and 1
constexpr int kWing3FastPeriod = 48;  // levels 2 and 3
constexpr float kWing3Angle = 10.f;
constexpr int kWing3RagePeriod = 30;
// Frames within the 30-frame cycle that fire, paired by index with kWing3RageAngles. After frame
// 18 the stream pauses until the next cycle starts 12 frames later.
constexpr int kWing3RageTicks[] = {0, 6, 12, 18};
constexpr float kWing3RageAngles[] = {5.f, 10.f, 15.f, 20.f};
constexpr float kWing3RageSpeedAdd = 1000.f;

// Plain takes the row's angles, Random replaces them with drawn ones, and Missile takes them but
// adds the homing setup in place of the scale.
enum class Kind { Plain, Random, Missile };

bool validLevel(int level) { return level >= 0 && level <= kRageLevel; }

// Fires one row from both escorts; `look` is called on each bullet after the common setters.
template <class Look>
void fireWingRow(PlaneBullet* controller, const WingPlane* wings, const WingRow& row, int type, Kind kind,
                 SingleBulletPart part, Look&& look) {
    // Worked out once, so both escorts fire with equal attack and speed within a volley.
    const float attack = wings->getQuant().attack + row.attackAdd;
    const float speed = wings->getQuant().bulletSpeed + row.speedAdd;
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        // The muzzle already contains the offset: it is the pair's position plus the same value
        // that is read on the next line. The bullet gets the offset separately through
        // setOffsetPos.
        const engine::Vec2 muzzle = left ? wings->getLeftShootPos(true) : wings->getRightShootPos(true);
        const engine::Vec2 offset = left ? wings->getLeftShootOffset() : wings->getRightShootOffset();
        const std::span<const float> angles = left ? row.leftAngles : row.rightAngles;
        for (int i = 0; i < row.count; ++i) {
            const float delay = left ? row.leftDelayStep * i + row.leftDelayBase : row.rightDelayStep * i + row.rightDelayBase;
            // The angle is a copy, so a random volley can overwrite it without touching the shared
            // table.
            for (float angle : angles) {
                if (kind == Kind::Random) {
                    // Drawn anew for each bullet and before it is created, so a bullet that fails
                    // to appear still uses up one random number. Negative angles point outward on
                    // the left side, positive ones on the right.
                    const float spread = kRandomOuter - kRandomSpread * engine::random01();
                    angle = left ? -spread : spread;
                }
                SingleBullet* bullet = controller->AddSingleBullet(type, muzzle, angle, speed, attack, delay, false,
                                                                   kZOrder, 1.f, 1.f);
                // A bullet that could not be made is skipped and the rest of the volley goes on.
                if (bullet == nullptr) continue;
                if (kind == Kind::Missile) {
                    bullet->setTextureType(SingleBullet::TEXTURE_STREAK);
                    // The index restarts at 0 for the right escort, so a missile is told apart by
                    // index and side together.
                    bullet->setShootIndex(i);
                    bullet->setSide(left ? BULLET_SIDE_LEFT : BULLET_SIDE_RIGHT);
                    bullet->setIsAdjustPos(false);
                } else if (row.scale > 0.f) {
                    bullet->setAdjustScale(row.scale);
                }
                bullet->setOffsetPos(offset);
                bullet->setBulletPart(part);
                // Runs last so that a look can override the scale and the z order set before it.
                look(bullet);
            }
        }
    }
}

// Stands in for the look of volleys that need nothing beyond the common setters.
void noLook(SingleBullet*) {}

// The weapon level of a wing volley, or -1 (no volley) without the pair or the fighter or at a
// level outside the tables.
int wingVolleyLevel() {
    WingPlane* wings = WingPlane::getCurInstance();
    Plane* plane = Plane::getCurInstance();
    if (wings == nullptr || plane == nullptr || !validLevel(plane->getIntensifyCount())) return -1;
    return plane->getIntensifyCount();
}

// Selects the second set of bullet types in the Evolve1 volleys; any value other than 2 takes the
// first set.
bool wingStage2() { return UserInfo::getInstance()->curWingEvolve == 2; }

}  // namespace

void PlaneBullet::fireOfWingPlane0_Evolve0() {
    const int level = wingVolleyLevel();
    if (level < 0) return;
    WingPlane* wings = WingPlane::getCurInstance();
    fireWingRow(this, wings, kWing0Evolve0[level], 18, Kind::Plain, BULLET_PART_4, noLook);
}

void PlaneBullet::fireOfWingPlane0_Evolve1() {
    const int level = wingVolleyLevel();
    if (level < 0) return;
    WingPlane* wings = WingPlane::getCurInstance();
    const bool stage2 = wingStage2();
    // Stage 2 fires 21, or 22 at rage level; other stages fire 19, or 20 at rage level.
    const int type = level == kRageLevel ? (stage2 ? 22 : 20) : (stage2 ? 21 : 19);
    fireWingRow(this, wings, kWing0Evolve1[level], type, Kind::Plain, BULLET_PART_4, noLook);
}

void PlaneBullet::fireOfWingPlane1_Evolve0() {
    const int level = wingVolleyLevel();
    if (level < 0) return;
    WingPlane* wings = WingPlane::getCurInstance();
    fireWingRow(this, wings, kWing1Evolve0[level], 23, Kind::Random, BULLET_PART_5, noLook);
}

void PlaneBullet::fireOfWingPlane1_Evolve1() {
    const int level = wingVolleyLevel();
    if (level < 0) return;
    WingPlane* wings = WingPlane::getCurInstance();
    const bool stage2 = wingStage2();
    const int type = stage2 ? 25 : 24;
    // Type 24 at any level and type 25 below rage level need no special look. Past this point the
    // volley is type 25 at rage level.
    if (level != kRageLevel || type == 24) {
        fireWingRow(this, wings, kWing1Evolve1[level], type, Kind::Random, BULLET_PART_5, noLook);
        return;
    }
    // Taken once and captured by value, so the bullets of one volley share a look and volleys
    // fired on different frames can differ.
    const int c = getFrameCounter() % 3;
    fireWingRow(this, wings, kWing1Evolve1[level], type, Kind::Random, BULLET_PART_5, [c](SingleBullet* bullet) {
        bullet->setLocalZOrder(c);
        bullet->setAdjustScale(kType25Scale);
        bullet->setCascadeOpacityEnabled(true);
        // Integer arithmetic gives 178, 216 and 255 for c = 0, 1 and 2, so the result fits in a
        // byte.
        bullet->setOpacity(static_cast<uint8_t>((3825 * c + 17850) / 100));
        // Only the brightest look, c = 2, adds its colour to the background; the other two set the
        // normal premultiplied blend, and a bullet without a sprite keeps its blending.
        if (engine::Sprite* sprite = bullet->getSprite())
            sprite->setBlendFunc(c == 2 ? kOneOne : engine::BlendFunc::ALPHA_PREMULTIPLIED);
    });
}

void PlaneBullet::fireOfWingPlane2_Evolve0() {
    const int level = wingVolleyLevel();
    if (level < 0) return;
    WingPlane* wings = WingPlane::getCurInstance();
    fireWingRow(this, wings, kWing2Evolve0[level], 29, Kind::Missile, BULLET_PART_6, noLook);
}

void PlaneBullet::fireOfWingPlane2_Evolve1() {
    const int level = wingVolleyLevel();
    if (level < 0) return;
    WingPlane* wings = WingPlane::getCurInstance();
    fireWingRow(this, wings, kWing2Evolve1[level], 30, Kind::Missile, BULLET_PART_6, noLook);
}

void PlaneBullet::fireOfWingPlane3_Evolve0() {
    WingPlane* wings = WingPlane::getCurInstance();
    Plane* plane = Plane::getCurInstance();
    if (wings == nullptr || plane == nullptr) return;
    const int level = plane->getIntensifyCount();
    // The frame counter is the only timer here: the method keeps no state and simply returns on
    // frames that are not due, so it has to be called on each frame to hit the exact matches
    // below.
    const int n = getFrameCounter();
    float angle = 0.f;
    float speedAdd = 0.f;
    if (level == kRageLevel) {
        const int c = n % kWing3RagePeriod;
        int tick = -1;
        // At n = 36, c is 6 and tick becomes 1, which gives 10 degrees; at n = 40, c is 10,
        // nothing matches and no bullet is fired. The bound 4 is the length of both rage arrays.
        for (int i = 0; i < 4; ++i)
            if (kWing3RageTicks[i] == c) tick = i;
        if (tick < 0) return;
        angle = kWing3RageAngles[tick];
        speedAdd = kWing3RageSpeedAdd;
    } else if (level >= 0 && level < kRageLevel) {
        // Levels 0 and 1 fire when the counter is a multiple of 60, levels 2 and 3 when it is a
        // multiple of 48.
        if (n % (level < 2 ? kWing3SlowPeriod : kWing3FastPeriod) != 0) return;
        angle = kWing3Angle;
    } else {
        return;
    }
    // Clamping keeps the type within 26 to 28, one for each evolve stage, even for a stored stage
    // outside 0 to 2.
    const int stage = std::clamp(UserInfo::getInstance()->curWingEvolve, 0, 2);
    const int type = 26 + stage;
    const float attack = wings->getQuant().attack;
    const float speed = wings->getQuant().bulletSpeed + speedAdd;
    // The signs are the reverse of the random volleys: left positive and right negative, so the
    // streams lean inward and cross.
    SingleBullet* left = AddSingleBullet(type, wings->getLeftShootPos(true), angle, speed, attack, 0.f, false, kZOrder, 1.f, 1.f);
    if (left != nullptr) left->setOffsetPos(wings->getLeftShootOffset());
    SingleBullet* right =
        AddSingleBullet(type, wings->getRightShootPos(true), -angle, speed, attack, 0.f, false, kZOrder, 1.f, 1.f);
    if (right != nullptr) right->setOffsetPos(wings->getRightShootOffset());
}
