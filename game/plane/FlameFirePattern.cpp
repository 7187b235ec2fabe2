// The flame fighter's (type 3) pattern, called every frame and timed by the controller's frame
// counter N: below the rage level a widening fan of type-15 flames on the frames with N mod 30
// at 0 or 16; in rage a spray of eight type-16 flames on three frames out of ten.
#include <cmath>

#include "common/UserInfo.h"
#include "engine/base/Random.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"

namespace {

constexpr const char* kShot4 = "audio/shot4.mp3";
constexpr int kZOrder = 1;
constexpr SingleBulletPart kFlamePart = BULLET_PART_2;
constexpr int kFanBullet = 15;
constexpr int kSprayBullet = 16;

// Below rage: the gate lets frames with N mod 15 at 0 or 1 through; only even N fire.
constexpr int kFanPeriod = 15;
constexpr int kFanOpenFrames = 2;
constexpr float kFanSpeed = 1600.f;
constexpr float kFanStepDegrees = 5.f;
constexpr float kFanInnerDy = 15.f;  // the innermost pair starts higher
constexpr float kFanDx = 20.f;
constexpr int kFanOpacityBase = 20400;  // (20400 - 2550 i) / 100: 204, 178, 153, 127, 102
constexpr int kFanOpacityStep = 2550;
constexpr int kFanOpacityDivisor = 100;
constexpr float kStraightSpeed = 1800.f;
constexpr engine::Vec2 kStraightOffsets[] = {{-10, 35}, {10, 35}};
constexpr uint8_t kOpaque = 255;

// Rage: frames with N mod 10 at 0 to 2 spray.
constexpr int kSprayPeriod = 10;
constexpr int kSprayOpenFrames = 3;
constexpr int kSprayCount = 8;
constexpr float kSpraySpeed = 2500.f;
constexpr float kSpraySideDegrees = 17.f;
constexpr int kSprayRightSideCycle = 4;  // the last bullet is the +17 side bullet unless N mod 4 is 3
constexpr int kSprayRightSideSkip = 3;
constexpr uint8_t kSideOpacityStage0 = 153;
constexpr float kWideSpray = 25.f;
constexpr float kNarrowSpray = 5.f;
constexpr int kNarrowFrom = 6;   // bullets from this index on are narrow...
constexpr int kNarrowUntil = 1;  // ...while at most this many random bullets are narrow so far

void fade(SingleBullet* bullet, uint8_t opacity) {
    bullet->setCascadeOpacityEnabled(true);
    bullet->setOpacity(opacity);
}

}  // namespace

void PlaneBullet::bulletFireOfPlane3_Evolve0() {
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    const int level = plane->getIntensifyCount();
    const int n = frameCounter;
    const bool rage = level == Plane::kRageLevel;
    if (!rage && n % kFanPeriod >= kFanOpenFrames) return;
    const engine::Vec2 p = plane->getPlanePosition(true);
    const float attack = plane->getQuant().attack;

    if (rage) {
        if (n % kSprayPeriod >= kSprayOpenFrames) return;
        playShot(kShot4);
        // Two thirds of the attack, as the single-precision third added to itself.
        const float third = attack / 3.f;
        const float sprayAttack = third + third;
        const uint8_t sideOpacity = UserInfo::getInstance()->curPlaneEvolve == 0 ? kSideOpacityStage0 : kOpaque;
        int narrow = 0;
        for (int j = 0; j < kSprayCount; ++j) {
            const bool leftSide = j == 0;
            const bool rightSide = j == kSprayCount - 1 && n % kSprayRightSideCycle != kSprayRightSideSkip;
            if (leftSide || rightSide) {
                SingleBullet* bullet = AddSingleBullet(kSprayBullet, p, leftSide ? -kSpraySideDegrees : kSpraySideDegrees,
                                                       kSpraySpeed, sprayAttack, 0.f, true, kZOrder, 1.f, 1.f);
                if (bullet != nullptr) fade(bullet, sideOpacity);
                continue;
            }
            const float r = engine::random01();
            float g = (j >= kNarrowFrom && narrow <= kNarrowUntil ? kNarrowSpray : kWideSpray) * r;
            if ((n + j) % 2 != 0) g = -g;
            SingleBullet* bullet = AddSingleBullet(kSprayBullet, p, g, kSpraySpeed, sprayAttack, 0.f, true, kZOrder, 1.f, 1.f);
            if (bullet != nullptr) {
                bullet->setIsAdjustPos(false);
                bullet->setBulletPart(kFlamePart);
            }
            if (std::fabs(g) <= kNarrowSpray) ++narrow;
        }
        return;
    }

    playShot(kShot4);
    if (n % 2 != 0) return;
    for (int i = 0; i <= level + 1; ++i) {
        const float g = kFanStepDegrees * static_cast<float>(i + 1);
        const auto opacity = static_cast<uint8_t>((kFanOpacityBase - kFanOpacityStep * i) / kFanOpacityDivisor);
        const float dy = i == 0 ? kFanInnerDy : 0.f;
        for (float side : {-1.f, 1.f}) {
            SingleBullet* bullet = AddSingleBullet(kFanBullet, p + engine::Vec2{side * kFanDx, dy}, side * g, kFanSpeed,
                                                   attack, 0.f, true, kZOrder, 1.f, 1.f);
            if (bullet == nullptr) continue;
            bullet->setIsAdjustPos(false);
            bullet->setBulletPart(kFlamePart);
            fade(bullet, opacity);
        }
    }
    for (const engine::Vec2& offset : kStraightOffsets) {
        SingleBullet* bullet = AddSingleBullet(kFanBullet, p + offset, 0.f, kStraightSpeed, attack, 0.f, true, kZOrder, 1.f, 1.f);
        if (bullet == nullptr) continue;
        bullet->setIsAdjustPos(false);
        bullet->setBulletPart(kFlamePart);
        bullet->setOpacity(kOpaque);
    }
}
