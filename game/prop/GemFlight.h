// One leg of a gem's flight in a single action: a move, then a callback, side by side with a
// spin that outlasts them, the pair repeated for ever. It steps its parts exactly as a repeat
// for ever of a spawn of (sequence of the move and a call) and the spin would (same calls, same
// order, same float arithmetic, same stops when the callback stops the node's actions) without
// the three composites' objects and bookkeeping.
//
// Only for a move shorter than the spin: create() gives null otherwise and the caller composes
// the general actions.
#pragma once

#include <functional>

#include "prop/RepeatedPasses.h"

class GemFlight : public RepeatedPasses {
public:
    static GemFlight* create(engine::ActionInterval* move, std::function<void()> done,
                             engine::ActionInterval* spin);

    void cancel() override;
    GemFlight* clone() const override;

protected:
    void startPass(engine::Node* target) override;
    void updatePass(float time) override;
    void stopPass() override;

private:
    bool init(engine::ActionInterval* moveAction, std::function<void()> doneCall,
              engine::ActionInterval* spinAction);
    // The sequence part of a pass: the move, then the call (a part of no length).
    void stepSequence(float time);
    void stopSequence();

    engine::RefPtr<engine::ActionInterval> move;
    engine::RefPtr<engine::ActionInterval> spin;
    std::function<void()> done;
    float sequenceDuration = 0.f;
    // The pass under way.
    bool sequenceFinished = false;  // updated to its end and stopped
    bool sequenceRunning = false;   // started and not stopped
    bool spinFinished = false;      // stopped with the pass
    int next = 0;                   // 0 the move, 1 the call, 2 both finished
    bool nextStarted = false;
};
