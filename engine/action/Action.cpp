#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = _target = target;
    _cancelled = false;
}

void Action::stop() { _target = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    _duration = d;
    _elapsed = 0.0;
    _firstTick = true;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
    _done = false;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0;
    } else {
        _elapsed += dt;
    }
    // At the end the progress is 1 without dividing (written so that a NaN time still divides).
    // Short of the end the time is below the duration, so the progress is below 1 already.
    float t = 1.f;
    if (!(_elapsed + kTimeEpsilon >= _duration)) {
        const double d = std::max(static_cast<double>(_duration), 1e-7);
        t = static_cast<float>(std::max(_elapsed / d, 0.0));
    }
    update(t);
    _done = _elapsed + kTimeEpsilon >= _duration;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    update(1.f);
    _done = true;
}

}  // namespace engine
