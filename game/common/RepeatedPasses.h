// The timing of an action that runs passes of one length after another for ever, exactly as a
// repeat for ever of an interval action of that length: a pass's first step is at 0, later
// steps add their time, a pass ends when its time is reached, and the next starts at once and
// takes the time left over. `Pass` (the subclass) says what a pass does: startPass(target),
// updatePass(progress 0..1) and stopPass(), called without a virtual hop so that a step is one
// function; the gems' one-object flight, the one-action frame loop and the endless turn are
// built on it.
#pragma once

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/action/Repeat.h"

template <class Pass>
class RepeatedPasses : public engine::ActionInterval {
public:
    void startWithTarget(engine::Node* target) override;
    void step(float dt) override;
    // Never done, as a repeat for ever.
    bool isDone() const override { return false; }
    void stop() override;

protected:
    RepeatedPasses() { _endless = true; }
    // A repeat for ever has no duration of its own; `passSeconds` is that of each pass.
    bool initPasses(float passSeconds);
    float getPassDuration() const { return passDuration; }
    unsigned currentRun() const { return run; }
    // Stopped, cancelled or started again since `since` was read.
    bool interrupted(unsigned since) const { return _cancelled || since != run || _target == nullptr; }
    // A kind may take a step inside a pass itself, where it knows what the step does: the
    // elapsed time a step of `dt` would reach, when it is not the pass's first step and ends no
    // pass (false otherwise); the progress that time gives; and the clock moved on to it.
    bool peekElapsed(float dt, double& elapsed) const {
        if (_target == nullptr || passFirstTick) return false;
        elapsed = passElapsed + dt;
        return elapsed + engine::kTimeEpsilon < passDuration;
    }
    float progressAt(double elapsed) const {
        return static_cast<float>(std::clamp(elapsed / divisor, 0.0, 1.0));
    }
    void advanceTo(double elapsed) {
        passElapsed = elapsed;
        passDone = false;
    }
    // What a pass divides its elapsed time by for its progress.
    double passDivisor() const { return divisor; }

private:
    Pass& pass() { return static_cast<Pass&>(*this); }
    void beginPass(engine::Node* target);
    void stepPass(float dt);

    float passDuration = 0.f;
    double divisor = 1e-7;  // passDivisor, fixed with the duration
    unsigned run = 0;
    double passElapsed = 0.0;
    bool passFirstTick = true;
    bool passDone = false;
};

template <class Pass>
bool RepeatedPasses<Pass>::initPasses(float passSeconds) {
    passDuration = passSeconds;
    divisor = std::max(static_cast<double>(passSeconds), 1e-7);
    return ActionInterval::initWithDuration(0.f);
}

template <class Pass>
void RepeatedPasses<Pass>::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    ++run;
    beginPass(target);
}

// Kept out of line: the kinds' quiet steps, which fall back on it, then stay small.
template <class Pass>
[[gnu::noinline]] void RepeatedPasses<Pass>::step(float dt) {
    if (_target == nullptr) return;
    engine::RefPtr<RepeatedPasses> keep(this);
    const unsigned since = run;
    stepPass(dt);
    unsigned passes = 0;
    while (!interrupted(since) && passDone) {
        const float length = passDuration;
        const double over = passElapsed - static_cast<double>(length);
        pass().stopPass();
        if (interrupted(since)) return;
        beginPass(_target);
        if (interrupted(since)) return;
        // A zero-length pass runs again on the next step, not over and over in this one.
        if (length <= engine::kTimeEpsilon || ++passes >= engine::RepeatForever::kMaxPassesPerStep) return;
        stepPass(0.f);
        if (over > 0.0 && !interrupted(since)) stepPass(static_cast<float>(over));
    }
}

template <class Pass>
void RepeatedPasses<Pass>::stop() {
    pass().stopPass();
    ActionInterval::stop();
}

template <class Pass>
void RepeatedPasses<Pass>::beginPass(engine::Node* target) {
    passElapsed = 0.0;
    passFirstTick = true;
    passDone = false;
    pass().startPass(target);
}

template <class Pass>
void RepeatedPasses<Pass>::stepPass(float dt) {
    if (passFirstTick) {
        passFirstTick = false;
        passElapsed = 0.0;
    } else {
        passElapsed += dt;
    }
    float time = progressAt(passElapsed);
    if (passElapsed + engine::kTimeEpsilon >= passDuration) time = 1.f;
    pass().updatePass(time);
    passDone = passElapsed + engine::kTimeEpsilon >= passDuration;
}
