#include "plane/PlaneBullet.h"

#include <cmath>

#include "bullet/SingleBulletStreak.h"
#include "common/UserInfo.h"
#include "plane/Plane.h"
#include "plane/WingPlane.h"

namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.f;

// Fighter volleys in rage come faster: the interval times this factor (types 0 and 1).
constexpr float kPlane0RageFactor = 0.25f;
constexpr float kPlane1RageFactor = 0.35f;

// The wing planes' threshold at a weapon level: a factor on their interval, or a fixed time.
struct WingTiming {
    float value;
    bool seconds;  // a fixed time, not a factor on the interval
};
constexpr int kLevels = 5;
constexpr WingTiming kWingTimings[3][kLevels] = {
    /* wing type 4 */ {{1.f, false}, {1.f, false}, {1.f, false}, {1.f, false}, {0.15f, false}},
    /* wing type 5 */ {{1.f, false}, {1.f, false}, {1.f, false}, {1.f, false}, {0.025f, true}},
    /* wing type 6 */ {{1.2f, true}, {0.9f, true}, {0.75f, true}, {0.6f, true}, {0.35f, true}},
};

// Volley clocks add frame times in double precision and a volley is due within a microsecond
// of its interval: the frame times and the intervals are floats, whose rounding would otherwise
// push a volley one frame late (1.2 s at 60 frames a second is 72 frames, not 73).
constexpr double kDueSlack = 1e-6;
bool due(double elapsed, double interval) { return elapsed + kDueSlack >= interval; }

bool wingsAllowed() { return UserInfo::getInstance()->getJiaoxueJindu() >= PlaneBullet::kWingTutorialProgress; }

}  // namespace

bool PlaneBullet::init() {
    if (!Node::init()) return false;
    removalQueue.clear();
    IsFireBullet = false;
    IsPlaneFire = true;
    IsWingPlaneFire = true;
    IsAudio = false;
    PlaneRate = 1.0;
    WingRate = 1.0;
    volleyCounter = 0;
    scheduleUpdate();
    return true;
}

void PlaneBullet::update(float dt) {
    ++frameCounter;
    BulletMove(dt);
    if (!IsFireBullet) return;
    if (IsPlaneFire) firePlane(dt);
    if (!wingsAllowed() || !IsWingPlaneFire) return;
    fireWings(dt);
}

void PlaneBullet::firePlane(float dt) {
    PlaneRate += static_cast<double>(dt);
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    const int level = plane->getIntensifyCount();
    const double interval = plane->getQuant().fireInterval;
    const bool evolved = UserInfo::getInstance()->curPlaneEvolve != 0;
    const bool rage = level == Plane::kRageLevel;
    switch (plane->getPlaneType()) {
        case PLANE_TYPE_0:
            if (due(PlaneRate, rage ? kPlane0RageFactor * interval : interval)) {
                evolved ? bulletFireOfPlane0_Evolve1() : bulletFireOfPlane0_Evolve0();
                PlaneRate = 0.0;
            }
            break;
        case PLANE_TYPE_1:
            if (due(PlaneRate, rage ? kPlane1RageFactor * interval : interval)) {
                evolved ? bulletFireOfPlane1_Evolve1() : bulletFireOfPlane1_Evolve0();
                PlaneRate = 0.0;
                if (rage) rageAlternation = !rageAlternation;
            }
            break;
        case PLANE_TYPE_2:
            // Never reset: once due, the laser fighter's pattern runs every frame.
            if (due(PlaneRate, interval)) evolved ? bulletFireOfPlane2_Evolve1() : bulletFireOfPlane2_Evolve0();
            break;
        case PLANE_TYPE_3:
            bulletFireOfPlane3_Evolve0();
            break;
        default:
            break;
    }
}

void PlaneBullet::fireWings(float dt) {
    WingRate += static_cast<double>(dt);
    WingPlane* wings = WingPlane::getCurInstance();
    if (wings == nullptr) return;
    Plane* plane = Plane::getCurInstance();
    const int level = plane != nullptr ? plane->getIntensifyCount() : 0;
    const bool evolved = UserInfo::getInstance()->curWingEvolve != 0;
    const PlaneType type = wings->getWingType();
    if (type == WING_TYPE_3) {
        fireOfWingPlane3_Evolve0();
        return;
    }
    if (type < WING_TYPE_0 || type > WING_TYPE_2) return;
    const WingTiming timing = kWingTimings[type - WING_TYPE_0][level >= 0 && level < kLevels ? level : 0];
    const double threshold = timing.seconds ? static_cast<double>(timing.value)
                                            : static_cast<double>(timing.value * wings->getQuant().fireInterval);
    if (!due(WingRate, threshold)) return;
    switch (type) {
        case WING_TYPE_0:
            evolved ? fireOfWingPlane0_Evolve1() : fireOfWingPlane0_Evolve0();
            break;
        case WING_TYPE_1:
            evolved ? fireOfWingPlane1_Evolve1() : fireOfWingPlane1_Evolve0();
            break;
        default:
            evolved ? fireOfWingPlane2_Evolve1() : fireOfWingPlane2_Evolve0();
            break;
    }
    WingRate = 0.0;
}

void PlaneBullet::StartFireBullet(bool planeFire, bool wingFire, bool) {
    // Shot sounds stay off: nothing turns IsAudio on.
    IsFireBullet = true;
    IsPlaneFire = planeFire;
    IsWingPlaneFire = wingFire;
    IsAudio = false;
    if (Plane* plane = Plane::getCurInstance()) plane->setKaiHuoVisible(planeFire);
    if (wingsAllowed()) {
        if (WingPlane* wings = WingPlane::getCurInstance()) wings->setFireEffectShowOrHit(wingFire);
    }
}

void PlaneBullet::StopFireBullet() {
    removeAllLaser();
    IsFireBullet = false;
    IsPlaneFire = false;
    IsWingPlaneFire = false;
    IsAudio = false;
    if (Plane* plane = Plane::getCurInstance()) plane->setKaiHuoVisible(false);
    if (WingPlane* wings = WingPlane::getCurInstance()) wings->setFireEffectShowOrHit(false);
}

SingleBullet* PlaneBullet::AddSingleBullet(int type, const engine::Vec2& position, float angleDegrees, float speed,
                                           float attack, float delay, bool applyForm, int zOrder, float, float) {
    // A pooled bullet is held here until it is added, not by the frame's autorelease pool.
    engine::RefPtr<SingleBullet> held = takePooled(type, delay);
    SingleBullet* bullet = held ? held.get() : getCanUsedBulletByType(type, delay);
    if (bullet == nullptr) return nullptr;
    bullet->setBulletPosition(position);
    bullet->setAttack(attack);
    const float a = angleDegrees * kDegreesToRadians;
    bullet->setAdjustSpeed({std::sin(a) * speed, std::cos(a) * speed});
    addChild(bullet, zOrder);
    if (applyForm) {
        if (Plane* plane = Plane::getCurInstance()) bullet->setCurForm(plane->getBulletForm());
    }
    return bullet;
}

SingleBullet* PlaneBullet::getCanUsedBulletByType(int type, float delay) {
    if (engine::RefPtr<SingleBullet> pooled = takePooled(type, delay)) {
        // Kept alive until the caller adds it, as a new bullet is.
        pooled->retain();
        pooled->autorelease();
        return pooled.get();
    }
    if (type == 29 || type == 30) return SingleBulletStreak::create(type, delay, false, SingleBullet::TEXTURE_SPRITE);
    return SingleBullet::create(type, delay, false, SingleBullet::TEXTURE_SPRITE);
}

engine::RefPtr<SingleBullet> PlaneBullet::takePooled(int type, float delay) {
    if (type < 1 || type > SingleBullet::kLastPlayerType) return nullptr;
    BulletFifo<SingleBullet>& free = freeLists[type - 1];
    if (free.empty()) return nullptr;
    engine::RefPtr<SingleBullet> bullet = free.popFront();
    bullet->init(type, delay, true, SingleBullet::TEXTURE_SPRITE);
    bullet->setIsPooled(false);
    return bullet;
}

void PlaneBullet::RemoveBullet(SingleBullet* bullet) {
    if (bullet != nullptr) removalQueue.emplace_back(bullet);
}

void PlaneBullet::BulletMove(float) {
    recycling.swap(removalQueue);
    for (const auto& bullet : recycling) idleBullet(bullet.get());
    recycling.clear();
}

void PlaneBullet::idleBullet(SingleBullet* bullet) {
    // A second entry for a bullet already filed finds it at rest.
    if (bullet->getIsPooled()) return;
    const int type = bullet->getLaunchType();
    if (type >= 1 && type <= SingleBullet::kLastPlayerType) {
        freeLists[type - 1].push_back(bullet);
        bullet->idleTheBullet();
        bullet->setIsPooled(true);
    }
    bullet->removeFromParentAndCleanup(true);
}

size_t PlaneBullet::getFreeCount(int type) const {
    return type >= 1 && type <= SingleBullet::kLastPlayerType ? freeLists[type - 1].size() : 0;
}

