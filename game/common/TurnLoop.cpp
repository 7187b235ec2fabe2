#include "common/TurnLoop.h"

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

TurnLoop* TurnLoop::create(float seconds, float degrees) {
    auto* loop = new TurnLoop();
    return engine::finishCreate(loop, loop->init(seconds, engine::Vec3{0.f, 0.f, degrees}, false));
}

TurnLoop* TurnLoop::create(float seconds, const engine::Vec3& degrees3D) {
    auto* loop = new TurnLoop();
    return engine::finishCreate(loop, loop->init(seconds, degrees3D, true));
}

bool TurnLoop::init(float seconds, const engine::Vec3& degrees, bool about3Axes) {
    delta = degrees;
    is3D = about3Axes;
    // A pass lasts what the RotateBy would.
    return initPasses(engine::clampDuration(seconds));
}

TurnLoop* TurnLoop::clone() const {
    auto* loop = new TurnLoop();
    return engine::finishCreate(loop, loop->init(getPassDuration(), delta, is3D));
}

TurnLoop* TurnLoop::reverse() const {
    auto* loop = new TurnLoop();
    return engine::finishCreate(loop, loop->init(getPassDuration(), delta * -1.f, is3D));
}

void TurnLoop::startPass(engine::Node* target) {
    start = is3D ? target->getRotation3D() : engine::Vec3{0.f, 0.f, target->getRotation()};
}

inline void TurnLoop::turn(float time) {
    if (is3D)
        _target->setRotation3D(start + delta * time);
    else
        _target->setRotation(start.z + delta.z * time);
}

void TurnLoop::updatePass(float time) {
    if (_target != nullptr) turn(time);
}

void TurnLoop::step(float dt) {
    // A step inside the pass ends nothing and turns the node, which calls nothing back: it
    // needs no hold on the action (the action manager keeps it alive to the step's end).
    double elapsed = 0.0;
    if (peekElapsed(dt, elapsed)) {
        advanceTo(elapsed);
        turn(progressAt(elapsed));
        return;
    }
    RepeatedPasses::step(dt);
}
