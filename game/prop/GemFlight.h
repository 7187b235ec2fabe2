// One leg of a gem's flight in a single action: a move, then a callback, side by side with a
// spin (a plain turn by an angle, as RotateBy) that outlasts them, the pair repeated for ever.
// It steps its parts exactly as a repeat for ever of a spawn of (sequence of the move and a
// call) and the spin would (same calls, same order, same float arithmetic, same stops when the
// callback stops the node's actions) without the three composites' objects and bookkeeping,
// and turns the node itself rather than through a spin action.
//
// Only for a move shorter than the spin: create() gives null otherwise and the caller composes
// the general actions.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>

#include "common/RepeatedPasses.h"

class GemFlight final : public RepeatedPasses<GemFlight> {
public:
    // The spin turns the node by `spinDegrees` every `spinSeconds`, as RotateBy(spinSeconds,
    // spinDegrees) repeated.
    static GemFlight* create(engine::ActionInterval* move, std::function<void()> done, float spinSeconds,
                             float spinDegrees);

    void cancel() override;
    GemFlight* clone() const override;
    // The move of the pass under way (or of the last one).
    const engine::ActionInterval* getMove() const { return move.get(); }
    void step(float dt) override;
    // Starts over with `nextMove` and `nextDone`, keeping the spin's length and angle, as
    // stopping the node's actions and running a new flight of the same spin would, but in the
    // place of this one: from this flight's own call, on a node running nothing else. False,
    // with nothing changed, for a move not shorter than the spin or a flight not running.
    bool restart(engine::ActionInterval* nextMove, std::function<void()> nextDone);
    // Sets a flight that no longer runs up again with `nextMove` and `nextDone`, keeping its
    // spin, to be run as a new flight of that spin would be. False, with nothing changed, for a
    // flight still running or a move not shorter than the spin.
    bool setUpAgain(engine::ActionInterval* nextMove, std::function<void()> nextDone);

private:
    friend class RepeatedPasses<GemFlight>;
    void startPass(engine::Node* target);
    void updatePass(float time);
    void stopPass();

    bool init(engine::ActionInterval* moveAction, std::function<void()> doneCall, float spinSeconds,
              float spinAngle);
    // The move and call of each pass; false for a move not shorter than `passSeconds`.
    bool setMove(engine::ActionInterval* moveAction, std::function<void()> doneCall, float passSeconds);
    // The sequence part of a pass: the move, then the call (a part of no length).
    void stepSequence(float time);
    // The step of most frames: the move started and ending on no part of this step at pass
    // progress `time`; then `moveTime` is the move's progress. False for any other step.
    bool moveUnderWay(float time, float& moveTime) const;
    // The spin at pass progress `time`, unless it stopped with the pass.
    void turn(float time);
    void stopSequence();

    // What a step reads comes first; the call, read once a pass, last.
    engine::RefPtr<engine::ActionInterval> move;
    float spinDegrees = 0.f;  // per pass
    float sequenceDuration = 0.f;
    // The slack of the time comparisons, of a pass and of the sequence (fixed with the durations).
    double passSlack = 0.0;
    double sequenceSlack = 0.0;
    // Below this pass progress the move is surely under way and ends on no step (see setMove).
    double surelyMovingBelow = -1.0;
    // The pass under way: the sequence's state in one word, so that the step of most frames
    // tells by one test that its move is under way.
    struct SequenceState {
        bool finished = false;  // updated to its end and stopped
        bool running = false;   // started and not stopped
        std::uint8_t next = 0;  // 0 the move, 1 the call, 2 both finished
        bool nextStarted = false;
    };
    static constexpr std::uint32_t kMoveUnderWay =
        std::bit_cast<std::uint32_t>(SequenceState{false, true, 0, true});
    SequenceState sequence;
    bool spinFinished = false;  // stopped with the pass
    float spinStart = 0.f;      // the node's rotation when the pass started
    std::function<void()> done;
};
