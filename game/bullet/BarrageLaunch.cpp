// The launch of one enemy bullet and the launch setting (acceleration per frame, frames, start
// delay) that each pattern gives its bullets.
#include <array>
#include <cmath>

#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "bullet/SingleBullet.h"
#include "enemyPlane/Enemy.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

namespace {

// How a row's acceleration is derived. Scaled and Turn follow the launch velocity, Fixed ignores
// it, and Ring depends on where the bullet starts.
enum class Accel : unsigned char {
    None,
    Scaled,  // (kx vx, ky vy)
    Fixed,   // (kx, ky)
    Ring,    // by the offset from the fire bone (patterns 31, 33)
    Turn,    // nearly square to the velocity (fragments, 1001)
};

struct LaunchRow {
    // Both ends are inclusive; a row for a single pattern repeats its id.
    int firstId;
    int lastId;
    Accel kind;
    // Factors on the velocity for Scaled, but the acceleration itself for Fixed. Ring and Turn do
    // not read them.
    float kx;
    float ky;
    // A float because some rows use part of a frame, such as 1.5 for patterns 103 and 104.
    float frames;
    float startDelay;
};

// Rows are grouped by setting and not sorted by id, so a binary search would miss some. The ranges
// do not overlap; keep it so, since the first match wins and a second row for the same id would
// have no effect. Negative Scaled factors push against the flight: -0.05 turns a velocity of (100,
// -200) into an acceleration of (-5, 10). Fixed rows of zeros are there for their frames or start
// delay alone.
constexpr LaunchRow kLaunchRows[] = {
    {11, 11, Accel::Scaled, 0.02f, 0.02f, 10, 0},
    {12, 13, Accel::Scaled, 3.f, 3.f, 40, 0},
    {17, 17, Accel::Scaled, -0.05f, -0.05f, 10, 0},
    {45, 45, Accel::Scaled, -0.05f, -0.05f, 10, 0},
    {20, 20, Accel::Fixed, 0.f, -13.f, 10, 0},
    {21, 21, Accel::Scaled, 0.05f, 0.05f, 10, 0},
    {22, 22, Accel::Scaled, 0.5f, 0.5f, 20, 0},
    {28, 29, Accel::Scaled, 0.8f, 0.5f, 40, 0},
    {30, 30, Accel::Scaled, -0.05f, 0.f, 20, 0},
    {152, 152, Accel::Scaled, -0.05f, 0.f, 20, 0},
    {31, 31, Accel::Ring, 0, 0, 10, 0},
    {33, 33, Accel::Ring, 0, 0, 10, 0},
    {34, 34, Accel::Scaled, -0.02f, -0.02f, 20, 0},
    {36, 36, Accel::Scaled, -0.1f, -0.1f, 200, 0},
    {142, 142, Accel::Scaled, -0.1f, -0.1f, 200, 0},
    {40, 40, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {107, 107, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {109, 109, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {113, 114, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {117, 118, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {122, 125, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {129, 133, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {135, 140, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {157, 157, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {159, 159, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {163, 163, Accel::Scaled, 0.11f, 0.11f, 0, 0},
    {41, 41, Accel::Scaled, 0.05f, 0.05f, 20, 0},
    {42, 43, Accel::Scaled, 0.5f, 0.5f, 50, 0},
    {44, 44, Accel::Scaled, 0.2f, 0.2f, 35, 1.5f},
    {46, 46, Accel::Scaled, 0.4f, 0.4f, 35, 0},
    {64, 64, Accel::Scaled, -0.11f, -0.11f, 7, 0},
    {143, 143, Accel::Scaled, -0.11f, -0.11f, 7, 0},
    {73, 74, Accel::Scaled, -0.15f, -0.15f, 5, 0},
    {81, 82, Accel::Scaled, -0.11f, -0.11f, 100, 0},
    {146, 148, Accel::Scaled, -0.11f, -0.11f, 100, 0},
    {83, 84, Accel::Scaled, -0.11f, -0.11f, 0, 0},
    {88, 89, Accel::Scaled, -0.11f, -0.11f, 0, 0},
    {92, 96, Accel::Scaled, -0.11f, -0.11f, 0, 0},
    {151, 151, Accel::Scaled, -0.11f, -0.11f, 0, 0},
    {154, 155, Accel::Scaled, -0.11f, -0.11f, 0, 0},
    {85, 86, Accel::Scaled, -0.11f, -0.11f, 4, 0},
    {90, 91, Accel::Fixed, 0.f, 0.f, 0, 0.7f},
    {97, 97, Accel::Scaled, 0.03f, 0.03f, 100, 0},
    {98, 98, Accel::Fixed, 0.f, 0.f, 100, 0},
    {102, 102, Accel::Scaled, 0.5f, 0.5f, 0, 0},
    {103, 104, Accel::Scaled, -0.11f, -0.1f, 1.5f, 0},
    {106, 106, Accel::Fixed, 0.f, 20.f, 10, 0},
    {108, 108, Accel::Fixed, 0.f, 20.f, 10, 0},
    {115, 116, Accel::Fixed, 0.f, 20.f, 10, 0},
    {110, 111, Accel::Scaled, -0.01f, -0.01f, 200, 0},
    {120, 121, Accel::Scaled, -0.01f, -0.01f, 200, 0},
    {112, 112, Accel::Scaled, 0.11f, 0.11f, 5, 0},
    {119, 119, Accel::Scaled, 0.11f, 0.11f, 5, 0},
    {128, 128, Accel::Scaled, 0.11f, 0.11f, 0, 1.f},
    {134, 134, Accel::Scaled, 0.4f, 0.4f, 35, 1.5f},
    {162, 162, Accel::Scaled, 0.4f, 0.4f, 35, 1.5f},
    {144, 145, Accel::Scaled, -0.11f, -0.11f, 2, 0},
    {149, 149, Accel::Scaled, 0.11f, 0.11f, 10, 0},
    {156, 156, Accel::Scaled, -0.11f, -0.11f, 50, 0},
    {160, 160, Accel::Scaled, -0.03f, -0.03f, 66, 0},
    {161, 161, Accel::Fixed, 0.f, -14.3f, 10, 0},
    {197, 197, Accel::Scaled, -0.09f, -0.09f, 50, 0},
    {206, 206, Accel::Scaled, -0.04f, -0.04f, 20, 0},
    {207, 209, Accel::Scaled, -0.04f, -0.04f, 0, 2.f},
    {210, 210, Accel::Scaled, -0.015f, -0.015f, 70, 0},
    {220, 220, Accel::Scaled, -0.015f, -0.015f, 70, 0},
    {226, 226, Accel::Scaled, -0.015f, -0.015f, 70, 0},
    {211, 212, Accel::Scaled, -0.03f, -0.03f, 50, 0},
    {214, 214, Accel::Scaled, -0.03f, -0.03f, 20, 0},
    {215, 216, Accel::Fixed, 0.f, 0.f, 0, 1.5f},
    {217, 217, Accel::Scaled, -0.05f, -0.05f, 35, 0},
    {219, 219, Accel::Scaled, -0.02f, 0.f, 50, 0},
    {225, 225, Accel::Scaled, -0.02f, 0.f, 50, 0},
    {1001, 1001, Accel::Turn, 0, 0, 30, 0},
};

// Pattern 97 launches at this speed whatever the pattern gave.
constexpr int kFixedSpeedPattern = 97;
constexpr float kFixedSpeed = 130.f;
// Falls short of a half turn by about 0.0016 radians, which is why the push is not exactly square
// to the flight.
constexpr float kTurnHalfTurn = 3.14f;  // as written, not pi
constexpr float kTurnFactor = 0.15f;

// The ring patterns' offsets from the fire bone; each gives 1.7 x (dx, dy + 3).
constexpr std::array<engine::Vec2, 12> kRingOffsets = {{
    {0, 0}, {-2, -1}, {-4, -2}, {-6, -3}, {-4, -4}, {-2, -5},
    {0, -6}, {2, -5}, {4, -4}, {6, -3}, {4, -2}, {2, -1},
}};
// Adding 3 to dy measures from the ring's centre at (0, -3), so each bullet is pushed outwards:
// the offset (-6, -3) gives (-10.2, 0) and (0, 0) gives (0, 5.1).
constexpr float kRingFactor = 1.7f;
// This sets the frames of patterns 31 and 33; changing the frames in their table rows has no
// effect.
constexpr float kRingFrames = 10.f;

// Null means the pattern has no row, and its bullets launch with zero acceleration, frames and
// start delay.
const LaunchRow* findLaunchRow(int patternId) {
    for (const LaunchRow& row : kLaunchRows)
        if (patternId >= row.firstId && patternId <= row.lastId) return &row;
    return nullptr;
}

}  // namespace

// The rows are few and bullets are launched a few at a time, so the table is scanned.
void Barrage::addSingleBulletWithType(int patternId, int bulletType, const engine::Vec2& position,
                                      const engine::Vec2& velocity) {
    // Takes a bullet from the manager, which reuses a free one or creates one, then works out its
    // launch setting and puts it in flight as a child of this barrage. Without a manager, or for a
    // type the manager does not serve, such as 61, nothing is launched.
    BarrageManager* manager = BarrageManager::getCurInstance();
    if (manager == nullptr) return;
    SingleBullet* bullet = manager->getCanUsedBulletByType(bulletType, 0.f);
    if (bullet == nullptr) return;

    engine::Vec2 acceleration;
    float frames = 0.f;
    float startDelay = 0.f;
    if (const LaunchRow* row = findLaunchRow(patternId)) {
        switch (row->kind) {
            case Accel::None:
                break;
            case Accel::Scaled:
                // Each axis has its own factor, so the path can bend: pattern 28 turns (100, -200)
                // into (80, -100). The velocity used is the one passed in, with any speed factor
                // the caller applied.
                acceleration = {row->kx * velocity.x, row->ky * velocity.y};
                break;
            case Accel::Fixed:
                acceleration = {row->kx, row->ky};
                break;
            case Accel::Ring: {
                // Stays at the origin when the owner is not an Enemy with an armature, and the
                // offset below is then the bullet's plain position.
                engine::Vec2 base;
                auto* enemy = dynamic_cast<Enemy*>(owner);
                if (enemy != nullptr && enemy->getArmature() != nullptr) {
                    // The step at the index is the next one to start. Past the end of the list
                    // (the last step has started, the wrap comes at the next look) step 0 is used.
                    int index = stepIndex;
                    const bool inList = index >= 0 && index < static_cast<int>(steps.size());
                    ENGINE_ASSERT(inList, "ring pattern: barrage step index past the list");
                    if (!inList) index = 0;
                    // An empty step list falls back to bone 0, as there is no step to read an
                    // index from.
                    const int bone = steps.empty() ? 0 : steps[static_cast<size_t>(index)].firePositionA;
                    base = enemy->getPosition();
                    // A bone index outside the list leaves the base at the enemy's position.
                    if (bone >= 0 && bone < static_cast<int>(fireBones.size())) {
                        const engine::BaseData* info = fireBones[static_cast<size_t>(bone)]->getWorldInfo();
                        base += engine::Vec2(info->x, info->y);
                    }
                }
                const engine::Vec2 d = position - base;
                for (const engine::Vec2& offset : kRingOffsets) {
                    // The comparison is exact, with no tolerance: a bullet at any other offset
                    // keeps zero acceleration and zero frames.
                    if (d.x == offset.x && d.y == offset.y) {
                        acceleration = {kRingFactor * d.x, kRingFactor * (d.y + 3.f)};
                        frames = kRingFrames;
                        break;
                    }
                }
                break;
            }
            case Accel::Turn: {
                // Since sin(pi - a) is sin(a) and cos(pi - a) is -cos(a), the result is close to
                // 0.15 x (vy, -vx), a clockwise push. A velocity of (100, 0) gives about (0.02,
                // -15). Zero velocity gives zero, because the length multiplies the direction.
                const float theta = std::atan2(velocity.y, velocity.x);
                const float length = velocity.length();
                acceleration = engine::Vec2(std::sin(kTurnHalfTurn - theta), std::cos(kTurnHalfTurn - theta)) *
                               (length * kTurnFactor);
                break;
            }
        }
        // Ring has set its own frames above, or left them at 0 when no offset matched; copying the
        // row here would overwrite that.
        if (row->kind != Accel::Ring) {
            frames = row->frames;
            startDelay = row->startDelay;
        }
    }
    bullet->setAccelerate(acceleration, frames, startDelay);
    bullet->setBulletPosition(position);
    bullet->setAdjustSpeed(velocity);
    if (patternId == kFixedSpeedPattern) {
        // A zero velocity keeps (0, 0) instead of dividing by zero.
        const float length = velocity.length();
        // Replaces the speed set just above and keeps only the direction: (30, -40) has length 50
        // and becomes (78, -104). The acceleration was already taken from the original velocity,
        // so it still varies with what the pattern gave.
        bullet->setAdjustSpeed(length > 0.f ? velocity * (kFixedSpeed / length) : engine::Vec2());
    }
    addChild(bullet);
    // Handed over apart from the velocity, so neither the speed nor the acceleration worked out
    // above includes this scale.
    bullet->setSpeedBuffPercent(bulletSpeedScale);
    liveBullets.emplace_back(bullet);
    // The cast gives null when the owner is missing or is not an Enemy, and that null is passed
    // on.
    bullet->onTargetEnemy(dynamic_cast<Enemy*>(owner));
}
