#include "Braid/BraidGate.h"

#include "engine/physics/PhysicsBody.h"

namespace {
constexpr float kGateRadius = 30.f;
constexpr float kScrollPerFrame = 3.f;
}  // namespace

bool BraidGate::init() {
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

void BraidGate::update(float) {
    if (!moving) return;
    setPositionY(getPositionY() - kScrollPerFrame);
    if (getPositionY() >= -getContentSize().height / 2.f) return;
    // Removed from its own update: kept alive until the frame ends.
    retain();
    autorelease();
    removeFromParent();
}

void BraidGate::setGateBitmask(int category, int collision, int contactTest) {
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kGateRadius);
    body->setCategoryBitmask(category);
    body->setCollisionBitmask(collision);
    body->setContactTestBitmask(contactTest);
    body->setGravityEnable(false);
    setPhysicsBody(body);
}

void BraidGate::gateOpen(std::function<void()> callback) {
    if (callback) callback();
}
