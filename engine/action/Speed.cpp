/*
 * Forwards starting, stepping, stopping and cancelling to an inner interval action, multiplying
 * each step's time by the speed: at speed 2, a step of 0.1 s moves the inner action on by 0.2 s.
 */
#include "engine/action/Speed.h"

#include "engine/action/ActionCreate.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* s = new Speed();
    return finishCreate(s, s->initWithAction(action, speed));
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) return false;
    _innerAction = action;
    _speed = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    RefPtr<ActionInterval> inner = _innerAction;
    inner->startWithTarget(target);
}

void Speed::step(float dt) {
    if (!_target) return;
    // The local reference keeps the inner action alive until its step returns.
    RefPtr<ActionInterval> inner = _innerAction;
    inner->step(dt * _speed);
}

void Speed::stop() {
    RefPtr<ActionInterval> inner = _innerAction;
    inner->stop();
    Action::stop();
}

void Speed::cancel() {
    Action::cancel();
    _innerAction->cancel();
}

bool Speed::isDone() const { return _innerAction->isDone(); }

Speed* Speed::clone() const { return create(_innerAction->clone(), _speed); }

Speed* Speed::reverse() const {
    // The inner action may have no reverse (TintTo answers null), and then this one has none
    // either.
    ActionInterval* r = _innerAction->reverse();
    return r ? create(r, _speed) : nullptr;
}

}  // namespace engine
