// The per-frame movement of a bullet, chosen by its type.
#include <algorithm>
#include <cmath>

#include "bullet/Barrage.h"
#include "bullet/SingleBullet.h"
#include "engine/2d/Sprite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "plane/Plane.h"

namespace {

// Where a charge laser leaves its enemy, by type.
struct LaserEmitter {
    int type;
    float x;
    float y0;
};
constexpr LaserEmitter kChargeEmitters[] = {
    {39, -150.f, 30.f}, {41, 150.f, 30.f}, {44, 0.f, 30.f}, {45, -100.f, 50.f}, {46, 100.f, 50.f},
};

constexpr float kLaserHalfWidth = 30.f;
constexpr float kLaserScaleY = 2.f;
// Long lasers hang from 100 points below their enemy.
constexpr float kLongLaserDrop = 100.f;
constexpr float kLongLaserCoreRise = 30.f;
// 30 degrees of tilt for types 42 and 43, with pi taken as 3.14.
constexpr float kTiltSin = 0.49948135f;
constexpr float kTiltCos = 0.86632466f;

// The beam: sprite, head and ball placed from its enemy; it ends after 10 s.
constexpr float kBeamLifetime = 10.f;
constexpr float kBeamEndSeconds = 0.2f;
const engine::Vec2 kBeamTestOffset{100.f, 50.f};
const engine::Vec2 kBeamSpriteOffset{0.f, -400.f};
const engine::Vec2 kBeamHeadOffset{0.f, 327.5f};
const engine::Vec2 kBeamBallOffset{0.f, -50.f};

// Bursting types: a bullet is slow at a speed of at most 50 that is not 0.
constexpr float kSlowSpeed = 50.f;
constexpr float kPulseStep = 0.2f;
constexpr float kPi = 3.14f;
constexpr int kFragmentPatternA = 1000;
constexpr int kFragmentPatternB = 1001;
constexpr float kType62Wait = 3.f;
constexpr float kType62Shrink = 2.f;
constexpr int kSprayCount = 40;
constexpr float kSprayInterval = 0.1f;

// Types the movement never turns.
bool keepsRotation(int t) { return t == 52 || t == 62 || t == 64 || t == 65; }

bool isSlow(const engine::Vec2& v) {
    const float speed = v.length();
    return speed <= kSlowSpeed && speed != 0.f;
}

engine::FiniteTimeAction* scaleStep(float to) { return engine::ScaleTo::create(kPulseStep, to); }

}  // namespace

void SingleBullet::stepUpdate(engine::Node* node, float dt) {
    auto* bullet = static_cast<SingleBullet*>(node);
    // Most frames of most bullets: a straight flight with nothing else to step (which then needs
    // no frame of its own).
    if (bullet->fliesPlainly()) [[likely]] {
        bullet->flyPlainly(dt);
        return;
    }
    if (bullet->spinsPlainly()) {
        bullet->stepSpin(dt);
        bullet->flyPlainly(dt);
        return;
    }
    if (bullet->startsPlainly()) {
        bullet->startFlight();
        bullet->flyPlainly(dt);
        return;
    }
    if (bullet->waitsForLaunch(dt)) return;
    bullet->updateFully(dt);
}

void SingleBullet::updateFully(float dt) {
    // The turn stands for an action on the sprite, which steps before every update.
    if (flag(kSpinning)) stepSpin(dt);
    if (flag(kStartPending) || flag(kLaunchPending)) [[unlikely]] {
        if (flag(kStartPending)) startFlight();
        if (flag(kLaunchPending)) {
            launchElapsed += dt;
            if (launchElapsed >= launchDelay) {
                setFlag(kLaunchPending, false);
                doInit();
            }
        }
    }
    if (flag(kCycling)) stepFrameCycle(dt);
    if (flag(kMovementStopped) || !flag(kTypeMove)) return;
    // The ordinary move (a plain kind's whole move) of a steady bullet whose move flag is not on
    // yet would return at once: a launch still waiting ends here.
    if ((frameFlags & (kPlainKind | kSteady | kMoving)) == (kPlainKind | kSteady)) return;
    move(dt);
}

// What ordinaryMove does for a bullet that fliesPlainly(): the step and the off-screen test. The
// test comes first, so that the frame's last call is the sprite's placing, as before a hand-back.
inline void SingleBullet::flyPlainly(float dt) {
    const engine::Vec2 position = spritePos + velocity * (speedBuff * dt);
    spritePos = position;
    if (spriteLimits.outside(position)) [[unlikely]] {
        leaveScreen();
        return;
    }
    sprite->placeAt(position);
}

void SingleBullet::leaveScreen() {
    sprite->placeAt(spritePos);
    handBack();
}

// A steady bullet has neither a start delay to wait nor acceleration frames left, so that its
// move reads nothing beyond the fields of its first cache line.
inline void SingleBullet::ordinaryMove(float dt) {
    if (!flag(kSteady) && usedTime < startDelay) [[unlikely]] {
        usedTime += dt;
        refreshSteady();
        return;
    }
    if (moveFlag != 1) return;
    if (flag(kTracking)) [[unlikely]] {
        trackPlane();
    } else if (!flag(kSteady) && accelerationFrames > 0.f) [[unlikely]] {
        accelerationFrames -= 1.f;
        refreshSteady();
        velocity += acceleration;
        if (!keepsRotation(BulletType)) aspectUpdate();
    }
    setBulletPosition(getBulletPosition() + velocity * (speedBuff * dt));
    // The glow found at the launch, while it is still the sprite's child.
    if (flag(kGlowFlips) && sprite != nullptr && wingGlow->getParent() == sprite) [[unlikely]]
        wingGlow->setFlippedY(!wingGlow->isFlippedY());
}

void SingleBullet::trackPlane() {
    Plane* plane = Plane::getCurInstance();
    if (plane != nullptr && sprite != nullptr) {
        const engine::Vec2 d = plane->getPlanePosition(true) - sprite->getPosition();
        const float theta = std::atan2(d.y, d.x) + 1.57f;
        const float thrust = acceleration.length();
        acceleration = {thrust * std::sin(theta), -thrust * std::cos(theta)};
        if (acceleration.y < 0.f) velocity += acceleration;
    }
    if (!keepsRotation(BulletType)) aspectUpdate();
}

void SingleBullet::move(float dt) {
    switch (BulletType) {
        case 39:
        case 41:
        case 44:
        case 45:
        case 46:
            chargeLaserMove();
            return;
        case 40:
        case 42:
        case 43:
            longLaserMove(dt);
            return;
        case 67:
            beamMove(dt);
            return;
        case 58:
        case 59:
        case 62:
        case 66:
            if (burstCheck(dt)) return;
            break;
        case 64:
        case 65:
            usedTime += dt;
            break;
        default:
            break;
    }
    ordinaryMove(dt);
}

void SingleBullet::startSpin(float period, float degrees) {
    setFlag(kSpinning, sprite != nullptr);
    spinFirstTick = true;
    spinElapsed = 0.0;
    spinPeriod = std::max(period, 0.f);
    spinDelta = degrees;
    spinStart = sprite != nullptr ? sprite->getRotation() : 0.f;
}

// The arithmetic of a turn-by action repeated for ever: the first step is at elapsed 0, the
// angle is the start plus the delta times the pass's share of its time, and a finished pass
// begins again from the angle it reached, stepped at 0 and then by the time left over.
void SingleBullet::stepSpin(float dt) {
    if (sprite == nullptr) {
        setFlag(kSpinning, false);
        return;
    }
    if (spinFirstTick) {
        spinFirstTick = false;
        spinElapsed = 0.0;
    } else {
        spinElapsed += dt;
    }
    const double period = std::max(static_cast<double>(spinPeriod), 1e-7);
    // Within a pass (every step but the one that ends it): the same arithmetic, without the loop.
    if (!(spinElapsed + engine::kTimeEpsilon >= spinPeriod)) [[likely]] {
        sprite->setRotation(spinStart + spinDelta * static_cast<float>(std::clamp(spinElapsed / period, 0.0, 1.0)));
        return;
    }
    for (unsigned passes = 0;;) {
        float share = static_cast<float>(std::clamp(spinElapsed / period, 0.0, 1.0));
        const bool done = spinElapsed + engine::kTimeEpsilon >= spinPeriod;
        if (done) share = 1.f;
        sprite->setRotation(spinStart + spinDelta * share);
        if (!done) return;
        const double over = spinElapsed - static_cast<double>(spinPeriod);
        spinStart = sprite->getRotation();
        spinElapsed = 0.0;
        if (spinPeriod <= engine::kTimeEpsilon || ++passes >= engine::RepeatForever::kMaxPassesPerStep) {
            spinFirstTick = true;
            return;
        }
        sprite->setRotation(spinStart + spinDelta * 0.f);
        if (over <= 0.0) return;
        spinElapsed += static_cast<float>(over);
    }
}

void SingleBullet::rebuildLaserBody(float halfHeight) {
    const engine::Vec2 box[] = {
        {kLaserHalfWidth, halfHeight}, {kLaserHalfWidth, -halfHeight},
        {-kLaserHalfWidth, -halfHeight}, {-kLaserHalfWidth, halfHeight}};
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    body->addShape(engine::PhysicsShapePolygon::create(box, 4, engine::kPhysicsShapeMaterialDefault), true);
    sprite->setPhysicsBody(body);
    setEnemyBitmask(body);
}

void SingleBullet::chargeLaserMove() {
    if (owner == nullptr) {
        parkSelf();
        return;
    }
    if (laserLength == 0.f || sprite == nullptr) return;
    sprite->setScaleY(kLaserScaleY);
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    if (sprite->isVisible()) rebuildLaserBody(visibleHeight / 2.f);
    laserLength = sprite->getContentSize().height;
    engine::Vec2 emitter;
    for (const LaserEmitter& e : kChargeEmitters)
        if (e.type == BulletType) emitter = {e.x, e.y0};
    const engine::Vec2 p = owner->getPosition();
    setBulletPosition(p + engine::Vec2{emitter.x, emitter.y - laserLength});
    if (laserArmature != nullptr) laserArmature->setPosition(p + emitter);
}

void SingleBullet::longLaserMove(float dt) {
    if (owner == nullptr) {
        parkSelf();
        return;
    }
    if (thirdSprite == nullptr) return;
    if (laserTimer < 1.f) laserTimer = std::min(laserTimer + dt, 1.f);
    const float k = laserTimer >= 0.f ? std::floor(laserTimer) : 0.f;
    if (laserLength == 0.f || sprite == nullptr) return;
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    sprite->setScaleY(kLaserScaleY * k);
    const engine::Vec2 base = owner->getPosition() + engine::Vec2{0.f, -kLongLaserDrop};
    if (BulletType == 40) {
        if (sprite->isVisible()) rebuildLaserBody(visibleHeight / 2.f * k);
        laserLength = sprite->getContentSize().height;
        setBulletPosition(base + engine::Vec2{0.f, -laserLength * k});
        thirdSprite->setScaleY(kLaserScaleY * k);
        thirdSprite->setPosition(base + engine::Vec2{0.f, kLongLaserCoreRise - laserLength * k});
        if (laserArmature != nullptr) laserArmature->setPosition(base);
        if (laserTimer > 0.f && secondSprite != nullptr) {
            secondSprite->setVisible(true);
            secondSprite->setPosition(base);
        }
        return;
    }
    rebuildLaserBody(visibleHeight / 2.f * k);
    laserLength = sprite->getContentSize().height;
    const float h = laserLength;
    const float side = BulletType == 42 ? -1.f : 1.f;
    const engine::Vec2 offset = engine::Vec2{side * h * kTiltSin, -h * kTiltCos} * k;
    setBulletPosition(base + offset);
    thirdSprite->setScaleY(kLaserScaleY * k);
    thirdSprite->setPosition(base + offset);
}

void SingleBullet::beamMove(float dt) {
    if (owner == nullptr) {
        parkSelf();
        return;
    }
    usedTime += dt;
    const engine::Vec2 p = owner->getPosition();
    setBulletPosition(p + engine::Vec2{kBeamTestOffset.x, kBeamTestOffset.y - laserLength});
    if (sprite == nullptr) return;
    sprite->setPosition(p + kBeamSpriteOffset);
    if (thirdSprite != nullptr) thirdSprite->setPosition(sprite->getPosition() + kBeamHeadOffset);
    if (secondSprite != nullptr) secondSprite->setPosition(p + kBeamBallOffset);
    if (usedTime >= kBeamLifetime && !finishFlag) {
        sprite->stopAllActions();
        finishFlag = true;
        if (thirdSprite != nullptr) {
            thirdSprite->stopAllActions();
            thirdSprite->runAction(engine::ScaleTo::create(kBeamEndSeconds, 1.f, 0.f));
        }
        sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(kBeamEndSeconds, 3.f, 0.f),
                                                   engine::CallFunc::create([this] { parkSelf(); })));
    }
}

void SingleBullet::fireFragments(int count, int type, int patternId, float stepDegrees, float speed) {
    auto* barrage = dynamic_cast<Barrage*>(getParent());
    if (barrage == nullptr || sprite == nullptr) return;
    const engine::Vec2 at = getPosition() + sprite->getPosition();
    for (int i = 0; i < count; ++i) {
        const float theta = static_cast<float>(i) * stepDegrees * kPi / 180.f;
        barrage->addSingleBulletWithType(patternId, type, at,
                                         {std::sin(theta) * speed, std::cos(theta) * speed});
    }
}

bool SingleBullet::burstCheck(float) {
    if (sprite == nullptr) return false;
    using engine::CallFunc;
    auto park = [this] { return CallFunc::create([this] { idleTheBullet(); }); };
    switch (BulletType) {
        case 58: {
            if (!isSlow(velocity)) return false;
            velocity = acceleration = engine::Vec2::ZERO;
            auto ringA = CallFunc::create([this] { fireFragments(20, 60, kFragmentPatternA, 18.f, 500.f); });
            sprite->runAction(engine::Sequence::create(
                {scaleStep(1.2f), scaleStep(0.9f), scaleStep(1.f), scaleStep(0.7f), scaleStep(0.9f), ringA,
                 scaleStep(0.5f), CallFunc::create([this] { parkSelf(); })}));
            return true;
        }
        case 59: {
            if (!isSlow(velocity)) return false;
            velocity = acceleration = engine::Vec2::ZERO;
            auto ringB = [this] {
                return CallFunc::create([this] { fireFragments(16, 31, kFragmentPatternB, 22.5f, 80.f); });
            };
            auto ringC = CallFunc::create([this] { fireFragments(16, 31, kFragmentPatternB, 22.5f, 150.f); });
            // The first park hides the bullet; it is handed back once its last ring has come.
            sprite->runAction(engine::Sequence::create(
                {ringB(), scaleStep(0.5f), park(), scaleStep(1.2f), ringB(), scaleStep(0.5f), park(),
                 scaleStep(0.9f), ringB(), scaleStep(0.5f), park(), scaleStep(1.f), scaleStep(0.7f), ringC,
                 scaleStep(0.5f), park(), scaleStep(0.9f), CallFunc::create([this] { handBack(); })}));
            return true;
        }
        case 62: {
            if (usedTime < startDelay || finishFlag) return false;
            finishFlag = true;
            auto pairD = CallFunc::create([this] {
                auto* barrage = dynamic_cast<Barrage*>(getParent());
                if (barrage == nullptr) return;
                const engine::Vec2 at = getPosition() + sprite->getPosition();
                barrage->addSingleBulletWithType(kFragmentPatternA, 64, at, {-200.f, 0.f});
                barrage->addSingleBulletWithType(kFragmentPatternA, 64, at, {200.f, 0.f});
            });
            sprite->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kType62Wait), pairD, engine::ScaleTo::create(kType62Shrink, 0.f),
                 CallFunc::create([this] { parkSelf(); })}));
            return true;
        }
        case 66: {
            if (!isSlow(velocity)) return false;
            velocity = acceleration = engine::Vec2::ZERO;
            auto sprayE = CallFunc::create([this] {
                auto* barrage = dynamic_cast<Barrage*>(getParent());
                if (barrage == nullptr) return;
                const float theta = engine::random01() * 6.28f;
                barrage->addSingleBulletWithType(kFragmentPatternA, 31, getPosition() + sprite->getPosition(),
                                                 {std::sin(theta) * 400.f, std::cos(theta) * 400.f});
            });
            sprite->runAction(engine::Sequence::create(
                engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(kSprayInterval), sprayE),
                                       kSprayCount),
                CallFunc::create([this] { parkSelf(); })));
            return true;
        }
        default:
            return false;
    }
}
