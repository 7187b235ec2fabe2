#include "prop/GemFlight.h"

#include <algorithm>
#include <utility>

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

namespace {
// The share of the move's length below its end where moveUnderWay's tests surely pass (a
// thousand times the rounding they can add up), and the least room that is worth it.
constexpr double kSureMargin = 1.0 - 1e-5;
constexpr double kSureRoomShare = 1e-3;
}  // namespace

GemFlight* GemFlight::create(engine::ActionInterval* move, std::function<void()> done, float spinSeconds,
                             float spinDegrees) {
    auto* flight = new GemFlight();
    return engine::finishCreate(flight, flight->init(move, std::move(done), spinSeconds, spinDegrees));
}

bool GemFlight::init(engine::ActionInterval* moveAction, std::function<void()> doneCall, float spinSeconds,
                     float spinAngle) {
    if (moveAction == nullptr) return false;
    // The spin sets the pace of a pass.
    const float passSeconds = engine::clampDuration(spinSeconds);
    if (!setMove(moveAction, std::move(doneCall), passSeconds)) return false;
    passSlack = engine::timeSlack(passSeconds);
    spinDegrees = spinAngle;
    return initPasses(passSeconds);
}

bool GemFlight::setMove(engine::ActionInterval* moveAction, std::function<void()> doneCall, float passSeconds) {
    // The sequence lasts its move (the call adds nothing).
    const float seconds = std::max(moveAction->getDuration(), 0.f) + 0.f;
    if (!(seconds < passSeconds)) return false;
    sequenceDuration = seconds;
    sequenceSlack = engine::timeSlack(seconds);
    // moveUnderWay's tests all pass below this progress: the pass's and the sequence's times
    // then stay short of the move's end by far more than the rounding of the few float
    // operations that reckon them. A move barely longer than the slack gets no such progress.
    const double room = static_cast<double>(seconds) - std::max(engine::timeSlack(passSeconds), sequenceSlack);
    surelyMovingBelow = room > kSureRoomShare * static_cast<double>(seconds)
                            ? room / static_cast<double>(passSeconds) * kSureMargin
                            : -1.0;
    move = moveAction;
    done = std::move(doneCall);
    return true;
}

bool GemFlight::restart(engine::ActionInterval* nextMove, std::function<void()> nextDone) {
    engine::Node* target = _target;
    if (nextMove == nullptr || target == nullptr) return false;
    if (!setMove(nextMove, std::move(nextDone), getPassDuration())) return false;
    // The steps under way see a new run and stop; the next step is the new flight's first.
    startWithTarget(target);
    return true;
}

bool GemFlight::setUpAgain(engine::ActionInterval* nextMove, std::function<void()> nextDone) {
    if (nextMove == nullptr || (_target != nullptr && !isCancelled())) return false;
    return setMove(nextMove, std::move(nextDone), getPassDuration());
}

void GemFlight::cancel() {
    ActionInterval::cancel();
    move->cancel();
}

GemFlight* GemFlight::clone() const { return create(move->clone(), done, getPassDuration(), spinDegrees); }

void GemFlight::startPass(engine::Node* target) {
    sequence.finished = false;
    spinFinished = false;
    sequence.running = true;
    sequence.next = 0;
    sequence.nextStarted = false;
    spinStart = target->getRotation();
}

// Both are inlined into the step of most frames.
[[gnu::always_inline]] inline bool GemFlight::moveUnderWay(float time, float& moveTime) const {
    if (std::bit_cast<std::uint32_t>(sequence) != kMoveUnderWay) return false;
    // The pass's time, then the sequence's reckoning of it: neither may end the move.
    const float elapsed = time * getPassDuration();
    const bool sure = static_cast<double>(time) < surelyMovingBelow;
    if (!sure && (time >= 1.f || std::max(elapsed, 0.f) + passSlack >= sequenceDuration)) return false;
    const float progress = elapsed / sequenceDuration;
    const float moved = progress * sequenceDuration;
    if (!sure && (progress >= 1.f || std::max(moved, 0.f) + sequenceSlack >= sequenceDuration)) return false;
    moveTime = moved / sequenceDuration;
    return true;
}

[[gnu::always_inline]] inline void GemFlight::turn(float time) {
    if (!spinFinished) _target->setRotation(spinStart + spinDegrees * time);
}

void GemFlight::step(float dt) {
    // Most steps fall inside the move under way and end nothing: the node moves and turns.
    double elapsed = 0.0;
    float moveTime = 0.f;
    if (peekElapsed(dt, elapsed)) {
        const float time = progressAt(elapsed);
        if (moveUnderWay(time, moveTime)) {
            // Not held here: the action manager keeps an action it steps alive to the step's end.
            const unsigned run = currentRun();
            advanceTo(elapsed);
            move->update(moveTime);
            if (!interrupted(run)) turn(time);
            return;
        }
    }
    RepeatedPasses::step(dt);
}

void GemFlight::updatePass(float time) {
    if (_target == nullptr) return;
    const unsigned run = currentRun();
    if (!sequence.finished) {
        const float elapsed = time * getPassDuration();
        if (time >= 1.f || std::max(elapsed, 0.f) + passSlack >= sequenceDuration) {
            sequence.finished = true;
            stepSequence(1.f);
            if (interrupted(run)) return;
            stopSequence();
        } else {
            stepSequence(elapsed / sequenceDuration);
        }
        if (interrupted(run)) return;
    }
    turn(time);
}

void GemFlight::stopPass() {
    if (!sequence.finished) {
        sequence.finished = true;
        stopSequence();
    }
    spinFinished = true;
}

void GemFlight::stepSequence(float time) {
    if (!sequence.running) return;
    const unsigned run = currentRun();
    auto stopped = [&] { return interrupted(run) || !sequence.running; };
    const float elapsed = time * sequenceDuration;
    const double reached = std::max(elapsed, 0.f) + sequenceSlack;
    // Both parts end at the move's end: the call is finished in the same pass as the move.
    while (sequence.next < 2 && (time >= 1.f || reached >= sequenceDuration)) {
        const int part = sequence.next;
        if (part == 0 && !sequence.nextStarted) move->startWithTarget(_target);
        sequence.nextStarted = false;
        ++sequence.next;
        if (part == 0) {
            move->update(1.f);
            if (stopped()) return;
            move->stop();
        } else if (done) {
            // A copy runs: the call may restart this flight with a call of its own.
            const std::function<void()> call = done;
            call();
        }
        if (stopped()) return;
    }
    if (sequence.next >= 2) return;
    if (!sequence.nextStarted) {
        move->startWithTarget(_target);
        sequence.nextStarted = true;
        if (stopped()) return;
    }
    move->update(elapsed / sequenceDuration);
}

void GemFlight::stopSequence() {
    if (sequence.nextStarted && sequence.next == 0) {
        sequence.nextStarted = false;
        move->stop();
    }
    sequence.running = false;
}
