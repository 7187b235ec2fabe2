/*
 * Drives endless passes through the subclass hooks startPass, updatePass and stopPass. step()
 * advances the current pass, and when it is done stops it, begins the next and hands over the
 * surplus time. Hooks may stop or restart the action, so step() compares `run` after them and
 * gives up on a change.
 */
#include "prop/RepeatedPasses.h"

#include <algorithm>

#include "engine/action/Repeat.h"

bool RepeatedPasses::initPasses(float passSeconds) {
    passDuration = passSeconds;
    return ActionInterval::initWithDuration(0.f);
}

void RepeatedPasses::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    ++run;
    beginPass(target);
}

void RepeatedPasses::step(float dt) {
    if (_target == nullptr) return;
    // Keeps the action alive to the end of this step even if a hook drops the last other
    // reference.
    engine::RefPtr<RepeatedPasses> keep(this);
    const unsigned since = run;
    stepPass(dt);
    unsigned passes = 0;
    while (!interrupted(since) && passDone) {
        const float pass = passDuration;
        // A pass of 1 s that has reached 1.25 s leaves 0.25 s for the next.
        const double over = passElapsed - static_cast<double>(pass);
        stopPass();
        if (interrupted(since)) return;
        beginPass(_target);
        if (interrupted(since)) return;
        // A zero-length pass runs again on the next step, not over and over in this one.
        if (pass <= engine::kTimeEpsilon || ++passes >= engine::RepeatForever::kMaxPassesPerStep) return;
        // A pass's first step discards its time, so the surplus needs a second call.
        stepPass(0.f);
        if (over > 0.0 && !interrupted(since)) stepPass(static_cast<float>(over));
    }
}

void RepeatedPasses::stop() {
    stopPass();
    ActionInterval::stop();
}

void RepeatedPasses::beginPass(engine::Node* target) {
    passElapsed = 0.0;
    passFirstTick = true;
    passDone = false;
    startPass(target);
}

void RepeatedPasses::stepPass(float dt) {
    if (passFirstTick) {
        passFirstTick = false;
        passElapsed = 0.0;
    } else {
        passElapsed += dt;
    }
    const double d = std::max(static_cast<double>(passDuration), 1e-7);
    float time = static_cast<float>(std::clamp(passElapsed / d, 0.0, 1.0));
    // Within the tolerance progress snaps to exactly 1, so a finished pass does not end just
    // short.
    if (passElapsed + engine::kTimeEpsilon >= passDuration) time = 1.f;
    updatePass(time);
    passDone = passElapsed + engine::kTimeEpsilon >= passDuration;
}
