/*
 * Gives actions their start, stop and step behaviour; starting again resets the state, so an
 * action can be rerun.
 */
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

// The end is noted after update, so isDone turns true only once the final progress of 1 was
// delivered.
void ActionInterval::step(float dt) {
    update(advanceClock(dt));
    noteDone();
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
