// Base classes of actions: something that changes a node over time, stepped by an action
// manager. Every action can carry a tag and be cloned.
#pragma once

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Epsilon used when comparing accumulated time against durations and intervals, so that a
// 1 s action at 60 steps a second ends on the same step whatever the float rounding.
inline constexpr double kTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    // Reverse where the action has one; null otherwise.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Called once per action step with the (scaled) delta time.
    virtual void step(float dt) {}
    // Called with the progress 0..1.
    virtual void update(float time) {}

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    unsigned getFlags() const { return _flags; }
    void setFlags(unsigned flags) { _flags = flags; }

    // Told by the action manager when it drops the action (stopped, tag removed, node cleaned
    // up): composites pass it to their children and check it after each child they step, so a
    // sequence stopped from inside one of its own callbacks ends there. Unlike stop() it leaves
    // the target as it is. Starting the action again clears it.
    virtual void cancel() { _cancelled = true; }
    bool isCancelled() const { return _cancelled; }
    // Never done, whatever its steps (a repeat for ever): the action manager asks such an
    // action no isDone() after its steps. Set when it is made; its isDone() says false.
    bool isEndless() const { return _endless; }

protected:
    Action() = default;
    Node* _originalTarget = nullptr;
    Node* _target = nullptr;
    int _tag = kInvalidTag;
    unsigned _flags = 0;
    bool _cancelled = false;
    bool _endless = false;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0.f;
};

// Runs over a duration: the first step starts the clock at 0, each later step adds dt, and the
// action calls update(elapsed / duration) clamped to [0, 1]; done once elapsed reaches duration.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    bool isDone() const override { return _done; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }
    double getElapsed() const { return _elapsed; }

    // Lets long-running wrappers (repeat, speed) feed extra time into a finished step.
    void setAmplitudeRate(float) {}

protected:
    // The two halves of step: the clock moved on by dt, giving the progress for update; then,
    // after update, whether the end is reached. A kind that steps itself calls both in turn.
    float advanceClock(float dt) {
        if (_firstTick) {
            _firstTick = false;
            _elapsed = 0.0;
        } else {
            _elapsed += dt;
        }
        // At the end the progress is 1 without dividing (written so that a NaN time still
        // divides). Short of the end the time is below the duration, so the progress is below 1.
        float t = 1.f;
        if (!(_elapsed + kTimeEpsilon >= _duration)) {
            const double d = std::max(static_cast<double>(_duration), 1e-7);
            t = static_cast<float>(std::max(_elapsed / d, 0.0));
        }
        return t;
    }
    void noteDone() { _done = _elapsed + kTimeEpsilon >= _duration; }

    double _elapsed = 0.0;
    bool _firstTick = true;
    bool _done = false;
};

// Done in a single step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    bool _done = false;
};

}  // namespace engine
