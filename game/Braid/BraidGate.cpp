/*
 * Runs the portal on two separate tracks: a scheduled timer lowers the node, and the armature's
 * movement events lead from opening to idle and from closing to the open callback. The timer
 * starts in init(), before showGate() has built the armature. gateOpen() stores the callback that
 * animationEvent() runs later, while the close callback belongs to the timer's exit.
 */
#include "Braid/BraidGate.h"

#include "engine/armature/Armature.h"
#include "engine/physics/PhysicsBody.h"

namespace {

constexpr const char* kMoveKey = "BraidGate::moveTimer";
constexpr const char* kOpening = "qian";
constexpr const char* kIdle = "zhong";
constexpr const char* kClosing = "hou";

bool isEnd(engine::MovementEventType type) {
    return type == engine::MovementEventType::COMPLETE || type == engine::MovementEventType::LOOP_COMPLETE;
}

}  // namespace

bool BraidGate::init() {
    if (!engine::Node::init()) return false;
    schedule([this](float dt) { moveTimer(dt); }, kMoveKey);
    return true;
}

void BraidGate::showGate() {
    if (armature != nullptr) return;
    armature = engine::Armature::create(kArmatureName);
    addChild(armature);
    armature->getAnimation()->play(kOpening);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& name) { animationEvent(a, type, name); });
    setGateSize(armature->getContentSize());
}

void BraidGate::setGateBitmask(int category, int collision, int contactTest) {
    setPhysicsBody(nullptr);
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kBodyRadius);
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contactTest);
    setPhysicsBody(body);
}

void BraidGate::gateOpen(const Callback& callback) {
    // Before showGate() there is nothing to play, so the callback just waits for a later closing
    // to end.
    if (armature != nullptr) armature->getAnimation()->play(kClosing);
    openCallback = callback;
}

void BraidGate::endPlay(float) {
    if (armature == nullptr) return;
    armature->stopAllActions();
    armature->getAnimation()->play(kClosing);
}

void BraidGate::stopMove() { unschedule(kMoveKey); }

// The timer's registration is the moving state; no separate flag has to be kept in step.
bool BraidGate::getIsMoving() const { return isScheduled(kMoveKey); }

void BraidGate::moveTimer(float) {
    const float y = getPositionY() - moveSpeed;
    // With a height of 200 the limit is -100: at speed 3 a gate at -99 would reach -102, so it
    // stays put, reports and is removed.
    if (y > -getGateSize().height / 2.f) {
        setPositionY(y);
        return;
    }
    engine::RefPtr<BraidGate> keep(this);  // removed from its own timer
    // Runs while the gate is still attached to its parent.
    if (closeCallback) closeCallback();
    removeFromParent();
}

void BraidGate::animationEvent(engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
    if (armature == nullptr || a != armature) return;
    if (movement == kOpening && isEnd(type)) {
        armature->getAnimation()->play(kIdle);
    } else if (movement == kClosing && type == engine::MovementEventType::START) {
        setLocalZOrder(kClosingZOrder);
    } else if (movement == kClosing && isEnd(type)) {
        if (openCallback) {
            engine::RefPtr<BraidGate> keep(this);
            Callback run = openCallback;  // the callback may replace itself or leave the scene
            run();
        }
    }
}
