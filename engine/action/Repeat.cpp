/*
 * Runs one inner action over and over. Repeat turns its own progress into a number of finished
 * passes plus a position inside the current one, while RepeatForever forwards raw time steps and
 * restarts the inner action when it reports done. Both reuse the same inner object, so a pass has
 * to be stopped before the next one starts. Inner calls can stop, cancel or restart the outer
 * action, so the pass loops run under a reference that keeps it alive and compare _run with the
 * value read on entry before they go on.
 */
#include "engine/action/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionCreate.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* r = new Repeat();
    return finishCreate(r, r->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    _innerAction = action;
    _times = times;
    float d = std::max(action->getDuration(), 0.f);
    return ActionInterval::initWithDuration(d * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A new run number tells an update still on the call stack that its run is over.
    ++_run;
    _total = 0;
    _innerRunning = false;
    if (_times == 0) return;
    RefPtr<FiniteTimeAction> inner = _innerAction;
    // Set before the call, so a stop() made while the inner action starts reaches it too.
    _innerRunning = true;
    inner->startWithTarget(target);
}

void Repeat::update(float time) {
    if (!_target || _total >= _times) return;
    RefPtr<Repeat> keep(this);
    RefPtr<FiniteTimeAction> inner = _innerAction;
    const unsigned run = _run;
    auto interrupted = [&] { return _cancelled || run != _run || !_target; };

    const float pass = std::max(inner->getDuration(), 0.f);
    const float elapsed = time * _duration;
    unsigned int passesDone = _times;  // zero-length passes all end at once
    if (time < 1.f && pass > 0.f) {
        // With _duration 3, three passes of 1 and time 0.7, elapsed is 2.1 and two passes are due.
        // The slack ends a pass that rounding left just short, and the min before the cast keeps
        // the count within _times.
        double reached = std::max(elapsed, 0.f) + timeSlack(_duration);
        passesDone = static_cast<unsigned int>(
            std::min(std::floor(reached / pass), static_cast<double>(_times)));
    }

    while (_total < passesDone) {
        if (!_innerRunning) {
            _innerRunning = true;
            inner->startWithTarget(_target);
            if (interrupted()) return;
        }
        inner->update(1.f);
        if (interrupted()) return;
        // Flag and count change before stop(), so a Repeat stopped from inside that call does not
        // stop the inner action again.
        _innerRunning = false;
        ++_total;
        inner->stop();
        if (interrupted()) return;
    }
    if (_total >= _times || pass <= 0.f) return;

    if (!_innerRunning) {
        _innerRunning = true;
        inner->startWithTarget(_target);
        if (interrupted()) return;
    }
    // Progress within the pass: elapsed 2.1 after two passes of 1 gives 0.1. It can dip just below
    // 0 when the slack ended the previous pass early.
    inner->update((elapsed - static_cast<float>(_total) * pass) / pass);
}

void Repeat::stop() {
    if (_innerRunning) {
        _innerRunning = false;
        RefPtr<FiniteTimeAction> inner = _innerAction;
        inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::cancel() {
    ActionInterval::cancel();
    _innerAction->cancel();
}

Repeat* Repeat::clone() const { return create(_innerAction->clone(), _times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _innerAction->reverse();
    return r ? create(r, _times) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    return finishCreate(r, r->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    _innerAction = action;
    return ActionInterval::initWithDuration(0.f);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_run;
    RefPtr<ActionInterval> inner = _innerAction;
    inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    RefPtr<RepeatForever> keep(this);
    ActionInterval* inner = _innerAction.get();  // held by this action, which `keep` holds
    const unsigned run = _run;
    inner->step(dt);
    // isDone only reads, so it goes first: most steps end the pass nowhere.
    if (inner->isDone()) startPasses(inner, run);
}

void RepeatForever::startPasses(ActionInterval* inner, unsigned run) {
    auto interrupted = [&] { return _cancelled || run != _run || !_target; };
    unsigned passes = 0;
    while (inner->isDone() && !interrupted()) {
        const float pass = inner->getDuration();
        // Read while the clock still holds the ended pass. A pass of 1 at elapsed 2.5 leaves 1.5;
        // the next pass takes that, ends, and leaves 0.5 for the one after.
        const double over = inner->getElapsed() - static_cast<double>(pass);
        inner->stop();
        if (interrupted()) return;
        inner->startWithTarget(_target);
        if (interrupted()) return;
        // A zero-length pass runs again on the next step, not over and over in this one.
        if (pass <= kTimeEpsilon || ++passes >= kMaxPassesPerStep) return;
        // The new pass takes its first step at 0, then the time left over from the last one.
        inner->step(0.f);
        if (over > 0.0 && !interrupted()) inner->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    RefPtr<ActionInterval> inner = _innerAction;
    inner->stop();
    ActionInterval::stop();
}

void RepeatForever::cancel() {
    ActionInterval::cancel();
    _innerAction->cancel();
}

RepeatForever* RepeatForever::clone() const { return create(_innerAction->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _innerAction->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace engine
