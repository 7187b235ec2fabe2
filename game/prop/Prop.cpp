/*
 * Gives a pickup its drift, its pull towards the fighter and its sprite look. init() resets the
 * attraction state and schedules adsorbUpdate; buildSpriteLook then creates propSprite and its
 * body, which the placing, mask and homing code works on and does without while propSprite is
 * null. Homing has two stages: the first frame in range sets isAdsorbing and zeroes the velocity,
 * and later frames keep replacing one tagged move on propSprite. Only init() clears isAdsorbing
 * here.
 */
#include "prop/Prop.h"

#include "common/BouncyBody.h"

#include <cmath>

#include "common/FrameLoop.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Move.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "plane/Plane.h"
#include "scene/MainGameLayer.h"

namespace {

constexpr const char* kUpdateKey = "propUpdate";
// The drift angle: 100 degrees plus up to 160 more, negated half the time.
constexpr float kDriftAngleFrom = 1.7453293f;
constexpr float kDriftAngleSpan = 2.7925267f;

}  // namespace

bool Prop::init() {
    if (!engine::Node::init()) return false;
    adsorb = false;
    adsorbDistance = kDefaultAdsorbDistance;
    isAdsorbing = false;
    // Starts above kReaimSeconds, so the first homing step aims at once instead of waiting out an
    // interval.
    adsorbTimer = 1.f;
    // As propUpdate, without its hop.
    schedule([this](float dt) { adsorbUpdate(dt); }, kUpdateKey);
    return true;
}

MainGameLayer* Prop::battleLayer() const { return dynamic_cast<MainGameLayer*>(getParent()); }

Plane* Prop::currentPlane() { return Plane::peekCurInstance(); }

void Prop::propUpdate(float dt) { adsorbUpdate(dt); }

void Prop::adsorbUpdate(float dt) {
    Plane* plane = currentPlane();
    if (!adsorb || plane == nullptr || propSprite == nullptr) return;
    const engine::Vec2 target = plane->getPlanePosition(true);
    // Once the fighter is dead this branch is skipped, so no new move is aimed and the last one is
    // left to run out.
    if (isAdsorbing && !plane->getIsDead()) {
        adsorbTimer += dt;
        if (adsorbTimer < kReaimSeconds) return;
        const float d = getPropPos().distance(target);
        // Dividing by the speed keeps homing at 800 points a second from any distance: 150 points
        // away gives 0.1875 s, so the next aim at 0.1 s comes before the move ends.
        engine::Action* move = engine::MoveTo::create(d / kHomingSpeed, target);
        move->setTag(kAdsorbTag);
        // The old move goes before the new one runs, because both carry the same tag and both
        // would set the position.
        propSprite->stopActionByTag(kAdsorbTag);
        propSprite->runAction(move);
        adsorbTimer = 0.f;
        return;
    }
    if (adsorbDistance < getPropPos().distance(target)) return;
    isAdsorbing = true;
    if (engine::PhysicsBody* body = propSprite->getPhysicsBody()) body->setVelocity(engine::Vec2::ZERO);
}

void Prop::setBodyVelocity(engine::PhysicsBody* body) {
    if (body == nullptr) return;
    float a = kDriftAngleFrom + engine::random01() * kDriftAngleSpan;
    // Sine gives x and cosine y, so negating the angle mirrors only x. An angle of 180 degrees
    // gives (0, -200), one of 100 degrees about (197, -35).
    if (engine::random01() * 10.f < 5.f) a = -a;
    body->setVelocity({std::sin(a) * kDriftSpeed, std::cos(a) * kDriftSpeed});
}

void Prop::setBitmask(int category, int collision, int contactTest) {
    engine::PhysicsBody* body = propSprite != nullptr ? propSprite->getPhysicsBody() : nullptr;
    if (body == nullptr) return;
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contactTest);
    makeBouncy(body);
}

void Prop::setPropPos(const engine::Vec2& p) {
    if (propSprite == nullptr) return;
    const engine::Size size = propSprite->getContentSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 at = p;
    // The margin is the sprite's full size, not half. With a width of 60 on a 640 wide screen, x =
    // 30 becomes 65 and x = 600 becomes 575, while 62 stays.
    if (at.x < size.width)
        at.x = size.width + kPlaceInset;
    else if (at.x > visible.width - size.width)
        at.x = visible.width - size.width - kPlaceInset;
    if (at.y < size.height)
        at.y = size.height + kPlaceInset;
    else if (at.y > visible.height - size.height)
        at.y = visible.height - size.height - kPlaceInset;
    propSprite->setPosition(at);
}

engine::Vec2 Prop::getPropPos() const { return propSprite != nullptr ? propSprite->getPosition() : engine::Vec2::ZERO; }

bool Prop::buildSpriteLook(const char* firstFrame, const char* pattern, int count, float delay) {
    propNode = engine::Node::create();
    addChild(propNode);
    propSprite = engine::Sprite::createWithSpriteFrameName(firstFrame);
    if (propSprite == nullptr) return false;
    propSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    propNode->addChild(propSprite);
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(propSprite->getContentSize().width / 4.f);
    propSprite->setPhysicsBody(body);
    // Needs the body attached already, since setBitmask looks it up through propSprite and returns
    // silently without one.
    setBitmask(kBodyCategory, kBodyCollision, kBodyContactTest);
    setBodyVelocity(body);
    propSprite->runAction(makeFrameLoop(pattern, 1, count, delay, false));
    return true;
}
