// Repeats an action a number of times, or for ever. Every pass starts the inner action afresh
// and stops it at its end; one large step runs every pass it covers, so no pass (and no
// callback inside one) is skipped.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    void cancel() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _innerAction.get(); }
    unsigned int getTimes() const { return _times; }

private:
    RefPtr<FiniteTimeAction> _innerAction;
    unsigned int _times = 0;
    unsigned int _total = 0;     // passes finished
    bool _innerRunning = false;  // the current pass has been started and not stopped
    unsigned _run = 0;
};

// Never done; loops over the inner action until stopped. A zero-length inner action runs once
// per step.
class RepeatForever : public ActionInterval {
public:
    // More passes than this in one step are dropped (a guard against absurd step lengths).
    static constexpr unsigned kMaxPassesPerStep = 10000;

    static RepeatForever* create(ActionInterval* action);
    RepeatForever() { _endless = true; }
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    void cancel() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _innerAction.get(); }

private:
    // From a step that ended the inner pass: the passes that start and end within it, while
    // the run started before the step (`run`) goes on.
    void startPasses(ActionInterval* inner, unsigned run);

    RefPtr<ActionInterval> _innerAction;
    unsigned _run = 0;
};

}  // namespace engine
