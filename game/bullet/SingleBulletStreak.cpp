/*
 * Launches a bullet from a wing plane and steers it towards an enemy. doInit prepares the trail
 * and body, places the bullet at its muzzle and queues a short curve with launch behind it. launch
 * then turns movement on, picks the nearest enemy in range and schedules bulletMove, which turns
 * the velocity to that enemy on every step. Bullet and enemy refer to each other: launch enters
 * the bullet in the enemy's track list, and removeTargetEnemy takes it out again, so the two sides
 * must be kept in step.
 */
#include "bullet/SingleBulletStreak.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/Bezier.h"
#include "engine/action/InstantActions.h"
#include "engine/base/Director.h"
#include "engine/media/MotionStreak.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/armature/Bone.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "plane/WingPlane.h"

namespace {

// Indexed by type minus 29.
constexpr const char* kTrailTextures[] = {"bullet/bullet_liaoji2_0.png", "bullet/bullet_liaoji2_1.png"};
constexpr float kTrailFade = 0.3f;
constexpr float kTrailMinSeg = 1.f;
constexpr float kTrailStroke = 30.f;
const engine::BlendFunc kTrailBlend{engine::blend::DST_ALPHA, engine::blend::ONE};
constexpr engine::Size kMissileSize{500.f, 500.f};
constexpr float kBodyRadius = 8.f;
// The muzzle curve: 0.2 s along the bone's direction, control points at 20 and 60, end at 80.
constexpr float kCurveSeconds = 0.2f;
constexpr float kCurveControl1 = 20.f;
constexpr float kCurveControl2 = 60.f;
constexpr float kCurveEnd = 80.f;
// Targets lie in the visible area, from (5, 5).
constexpr float kTargetMargin = 5.f;
constexpr const char* kChaseKey = "SingleBulletStreak::bulletMove";

}  // namespace

// Returns null if init fails. Otherwise the bullet is autoreleased, so the caller has to add it to
// a parent or retain it to keep it.
SingleBulletStreak* SingleBulletStreak::create(int type, float delay, bool reused, TEXTURE_TYPE texture) {
    auto* missile = new SingleBulletStreak();
    if (!missile->init(type, delay, reused, texture)) {
        delete missile;
        return nullptr;
    }
    missile->autorelease();
    return missile;
}

bool SingleBulletStreak::init(int type, float delay, bool reused, TEXTURE_TYPE texture) {
    if (!SingleBullet::init(type, delay, reused, texture)) return false;
    IsGotTarget = false;
    target = nullptr;
    SpeedAcc = kSpeedAcc;
    return true;
}

// Clearing the flag drops the pointer too, but does not tell the enemy; removeTargetEnemy does
// both.
void SingleBulletStreak::setIsGotTarget(bool got) {
    IsGotTarget = got;
    if (!got) target = nullptr;
}

void SingleBulletStreak::removeTargetEnemy() {
    // Must come first, because the next call forgets which enemy it was.
    if (IsGotTarget && target != nullptr) target->removeTargetFromTrackList(this);
    setIsGotTarget(false);
}

// Leaving the scene ends the tracking, so the enemy's list does not keep a bullet that is gone.
void SingleBulletStreak::onExit() {
    SingleBullet::onExit();
    removeTargetEnemy();
}

void SingleBulletStreak::doInit() {
    if (BulletType == 29 || BulletType == 30) {
        if (!reused) {
            // Read before the old trail is removed, so that the new one can take over its
            // position.
            const engine::Vec2 at = streak != nullptr ? streak->getPosition() : engine::Vec2::ZERO;
            if (streak != nullptr) streak->removeFromParentAndCleanup(true);
            engine::Texture2D* texture =
                engine::TextureCache::getInstance()->getTextureForKey(kTrailTextures[BulletType - 29]);
            streak = engine::MotionStreak::create(kTrailFade, kTrailMinSeg, kTrailStroke, engine::Color3B::WHITE,
                                                  texture);
            streak->setBlendFunc(kTrailBlend);
            streak->setVisible(false);
            addChild(streak);
            if (streakNode == nullptr) {
                streakNode = engine::Node::create();
                addChild(streakNode);
            }
            BulletSize = kMissileSize;
            setBulletPosition(at);
        }
        // Unlike the trail, the body is made anew for reused bullets as well.
        if (streakNode != nullptr) {
            engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kBodyRadius);
            streakNode->setPhysicsBody(body);
            setUserBitmask(body);
        }
    }

    WingPlane* wings = WingPlane::getCurInstance();
    engine::Bone* bone = nullptr;
    if (wings != nullptr) {
        setBulletPosition(Side == BULLET_SIDE_LEFT ? wings->getLeftShootPos(true) : wings->getRightShootPos(true));
        if (Side == BULLET_SIDE_LEFT) bone = wings->getLeftShootBone(ShootIndex);
        if (Side == BULLET_SIDE_RIGHT) bone = wings->getRightShootBone(ShootIndex);
    }
    if (bone != nullptr) {
        // The bone's position serves twice: as an offset from the wing's shoot position and,
        // normalised, as the direction of the curve. A bone at (0, 50) sends the bullet straight
        // up, ending 80 points above the muzzle.
        const engine::Vec2 w{bone->getWorldInfo()->x, bone->getWorldInfo()->y};
        setBulletPosition(getBulletPosition() + w);
        const engine::Vec2 a = getBulletPosition();
        const engine::Vec2 u = w.getNormalized();  // a bone at the origin gives no direction
        engine::BezierConfig curve;
        curve.controlPoint_1 = a + u * kCurveControl1;
        curve.controlPoint_2 = a + u * kCurveControl2;
        curve.endPosition = a + u * kCurveEnd;
        addPerAction(engine::BezierTo::create(kCurveSeconds, curve));
    }
    setBulletSpeed(AdjustSpeed);
    if (engine::Node* shown = shownNode()) {
        shown->setVisible(true);
        shown->setScale(AdjustScale);
    }
    // Queued after the curve, so homing is meant to follow it; without a bone, launch is queued
    // with no curve before it.
    addPerAction(engine::CallFunc::create([this] { launch(); }));
    runPerActions();
    prePos = curPos = getBulletPosition();
}

void SingleBulletStreak::launch() {
    setMoveFlag(1);
    schedule([this](float dt) { bulletMove(dt); }, kChaseKey);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect area{kTargetMargin, kTargetMargin, visible.width, visible.height};
    // Also the range limit: an enemy at this distance or farther is not taken. Without a target
    // the bullet flies straight on.
    float best = visible.height;
    setIsGotTarget(false);
    const engine::Vec2 at = getBulletPosition();
    for (Enemy* enemy : EnemyManager::liveEnemies()) {
        const engine::Vec2 p = enemy->getEnemyPosition();
        const float d = at.distance(p);
        if (d < best && area.containsPoint(p)) {
            best = d;
            IsGotTarget = true;
            target = enemy;
        }
    }
    // Done after the search, so that only the enemy finally chosen lists the bullet.
    if (target != nullptr) target->addTargetToTrackList(this);
}

void SingleBulletStreak::bulletMove(float dt) {
    if (moveFlag != 1) return;
    if (IsGotTarget && target != nullptr) {
        // Only the direction changes. A velocity of (0, 300) with the enemy 30 right and 40 up
        // becomes (180, 240), still 300 long.
        velocity = (target->getEnemyPosition() - getBulletPosition()).getNormalized() * velocity.length();
        adjustRotation();
    }
    setBulletPosition(getBulletPosition() + velocity * dt);
    // The gain is per call and not scaled by dt.
    velocity += velocity.getNormalized() * SpeedAcc;
}

// Turns the sprite along the path really covered since the last call. As bulletMove calls it
// before moving, the picture follows the previous step.
void SingleBulletStreak::adjustRotation() {
    if (TextureType != TEXTURE_SPRITE || sprite == nullptr) return;
    curPos = getBulletPosition();
    // Without movement there is no heading, so the old rotation stays.
    if (curPos == prePos) return;
    sprite->setRotation(headingOf(curPos - prePos));
    prePos = curPos;
}
