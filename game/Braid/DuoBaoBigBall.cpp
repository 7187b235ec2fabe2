/*
 * Takes a ball through a gathering animation, a straight shot and an upward turn. The end of the
 * gathering movement starts the flying one, while the shot is a separate call that sets the body's
 * velocity and starts a repeating check. That check waits until the body carries the turned
 * contact mask, acts once and ends itself.
 */
#include "Braid/DuoBaoBigBall.h"

#include <cmath>

#include "Braid/DuoBaoAim.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"

namespace {
constexpr const char* kArmatureName = "shandiandan";
constexpr const char* kGatherMovement = "huanjing_shandiandan_qian";
constexpr const char* kFlyMovement = "huanjing_shandiandan_hou";
constexpr const char* kDirectionKey = "directionCheckTimer";
}  // namespace

bool DuoBaoBigBall::init() {
    if (!engine::Node::init()) return false;
    clock.attach(this);
    armature = engine::Armature::create(kArmatureName);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* source, engine::MovementEventType type, const std::string& movement) {
            animationEvent(source, type, movement);
        });
    addChild(armature);
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kRadius);
    setPhysicsBody(body);
    body->setDynamic(true);
    setBitmask(kCategory, kCollision, kContactTest);
    launchVelocity = engine::Vec2::ZERO;
    return true;
}

void DuoBaoBigBall::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    // Dropping the start event matters: without it the flying movement would replace the gathering
    // one as soon as that began.
    if (armature == nullptr || type == engine::MovementEventType::START) return;
    if (movement == kGatherMovement) armature->getAnimation()->play(kFlyMovement);
}

void DuoBaoBigBall::showGather(float) {
    if (armature != nullptr) armature->getAnimation()->play(kGatherMovement);
}

void DuoBaoBigBall::shoot() {
    if (std::optional<engine::Vec2> target = duobaoaim::planePosition()) {
        // With no plane, or a plane exactly at the ball's position, the launch velocity stays as
        // it was, which is zero for a first shot.
        if (std::optional<engine::Vec2> direction = duobaoaim::directionTo(getPosition(), *target))
            launchVelocity = *direction * kSpeed;
    }
    if (engine::PhysicsBody* body = getBigBallPhysicsBody()) body->setVelocity(launchVelocity);
    schedule([this](float dt) { directionCheckTimer(dt); }, kDirectionCheckInterval, kDirectionKey);
}

engine::PhysicsBody* DuoBaoBigBall::getBigBallPhysicsBody() {
    engine::PhysicsBody* body = getPhysicsBody();
    ENGINE_ASSERT(body != nullptr, "Get PhysicsBody from Big ball shoot is nullptr!");
    return body;
}

void DuoBaoBigBall::setBitmask(int category, int collision, int contact) {
    engine::PhysicsBody* body = getBigBallPhysicsBody();
    if (body == nullptr) return;
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contact);
}

void DuoBaoBigBall::dieOut() { removeFromParentAndCleanup(true); }

void DuoBaoBigBall::setNodeSchedulerTimeScale(float scale) {
    clock.setTimeScale(scale);
    if (armature != nullptr) armature->getAnimation()->setSpeedScale(scale);
    // Scaling starts from the stored launch velocity, not from the body's present one, so a scale
    // of 0 followed by 1 gives the full speed back.
    if (engine::PhysicsBody* body = getPhysicsBody()) body->setVelocity(launchVelocity * scale);
}

void DuoBaoBigBall::directionCheckTimer(float) {
    engine::PhysicsBody* body = getPhysicsBody();
    if (body == nullptr || body->getContactTestBitmask() != kTurnedContactTest) return;
    // Whole units only: a ball barely sinking counts as not going down.
    if (std::trunc(body->getVelocity().y) < 0.f) body->setVelocity({0.f, kSpeed});
    // Reached once the turned mask is seen, whether or not the ball was sinking: -0.6 truncates to
    // zero and changes nothing, -3.2 becomes -3 and sends it up at 1000.
    unschedule(kDirectionKey);
}
