// One leg of a gem's flight in a single action: a move, then a callback, side by side with a
// spin that outlasts them. It steps its parts exactly as a spawn of (sequence of the move and a
// call) and the spin would (same calls, same order, same float arithmetic, same stops when the
// callback stops the node's actions) without the composites' own objects and bookkeeping.
//
// Only for a move shorter than the spin: create() gives null otherwise and the caller composes
// the general actions. Wrapped in a RepeatForever, as that composition is.
#pragma once

#include <functional>

#include "engine/action/Action.h"

class GemFlight : public engine::ActionInterval {
public:
    static GemFlight* create(engine::ActionInterval* move, std::function<void()> done,
                             engine::ActionInterval* spin);

    void startWithTarget(engine::Node* target) override;
    void update(float time) override;
    void stop() override;
    void cancel() override;
    GemFlight* clone() const override;

private:
    bool init(engine::ActionInterval* moveAction, std::function<void()> doneCall,
              engine::ActionInterval* spinAction);
    // The sequence part: the move, then the call (a part of no length).
    void stepSequence(float time);
    void stopSequence();
    bool interrupted(unsigned run) const { return _cancelled || run != _run || _target == nullptr; }

    engine::RefPtr<engine::ActionInterval> move;
    engine::RefPtr<engine::ActionInterval> spin;
    std::function<void()> done;
    float sequenceDuration = 0.f;
    bool sequenceFinished = false;  // updated to its end and stopped
    bool sequenceRunning = false;   // started and not stopped
    bool spinFinished = false;      // stopped with the flight
    int next = 0;                   // 0 the move, 1 the call, 2 both finished
    bool nextStarted = false;
    unsigned _run = 0;
};
