// The timing of an action that runs passes of one length after another for ever, exactly as a
// repeat for ever of an interval action of that length: a pass's first step is at 0, later
// steps add their time, a pass ends when its time is reached, and the next starts at once and
// takes the time left over. A subclass says what a pass does (start, progress 0..1, stop); the
// gems' one-object flight and frame loop are built on it.
#pragma once

#include "engine/action/Action.h"

class RepeatedPasses : public engine::ActionInterval {
public:
    void startWithTarget(engine::Node* target) override;
    void step(float dt) override;
    // Never done, as a repeat for ever.
    bool isDone() const override { return false; }
    void stop() override;

protected:
    // A repeat for ever has no duration of its own; `passSeconds` is that of each pass.
    bool initPasses(float passSeconds);
    float getPassDuration() const { return passDuration; }
    unsigned currentRun() const { return run; }
    // Stopped, cancelled or started again since `since` was read.
    bool interrupted(unsigned since) const { return _cancelled || since != run || _target == nullptr; }

    virtual void startPass(engine::Node* target) = 0;
    virtual void updatePass(float time) = 0;
    virtual void stopPass() = 0;

private:
    void beginPass(engine::Node* target);
    void stepPass(float dt);

    float passDuration = 0.f;
    unsigned run = 0;
    double passElapsed = 0.0;
    bool passFirstTick = true;
    bool passDone = false;
};
