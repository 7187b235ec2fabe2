#include "prop/GemFlight.h"

#include <algorithm>
#include <utility>

#include "engine/action/ActionCreate.h"

GemFlight* GemFlight::create(engine::ActionInterval* move, std::function<void()> done,
                             engine::ActionInterval* spin) {
    auto* flight = new GemFlight();
    return engine::finishCreate(flight, flight->init(move, std::move(done), spin));
}

bool GemFlight::init(engine::ActionInterval* moveAction, std::function<void()> doneCall,
                     engine::ActionInterval* spinAction) {
    if (moveAction == nullptr || spinAction == nullptr) return false;
    // The sequence lasts its move (the call adds nothing); the spin sets the pace of a pass.
    sequenceDuration = std::max(moveAction->getDuration(), 0.f) + 0.f;
    const float passSeconds = std::max(spinAction->getDuration(), 0.f);
    if (!(sequenceDuration < passSeconds)) return false;
    move = moveAction;
    spin = spinAction;
    done = std::move(doneCall);
    return initPasses(passSeconds);
}

void GemFlight::cancel() {
    ActionInterval::cancel();
    move->cancel();
    spin->cancel();
}

GemFlight* GemFlight::clone() const { return create(move->clone(), done, spin->clone()); }

void GemFlight::startPass(engine::Node* target) {
    sequenceFinished = false;
    spinFinished = false;
    sequenceRunning = true;
    next = 0;
    nextStarted = false;
    spin->startWithTarget(target);
}

void GemFlight::updatePass(float time) {
    if (_target == nullptr) return;
    const unsigned run = currentRun();
    const float pass = getPassDuration();
    const float elapsed = time * pass;
    const double reached = std::max(elapsed, 0.f) + engine::timeSlack(pass);
    if (!sequenceFinished) {
        if (time >= 1.f || reached >= sequenceDuration) {
            sequenceFinished = true;
            stepSequence(1.f);
            if (interrupted(run)) return;
            stopSequence();
        } else {
            stepSequence(elapsed / sequenceDuration);
        }
        if (interrupted(run)) return;
    }
    if (!spinFinished) spin->update(time);
}

void GemFlight::stopPass() {
    if (!sequenceFinished) {
        sequenceFinished = true;
        stopSequence();
    }
    if (!spinFinished) {
        spinFinished = true;
        spin->stop();
    }
}

void GemFlight::stepSequence(float time) {
    if (!sequenceRunning) return;
    const unsigned run = currentRun();
    auto stopped = [&] { return interrupted(run) || !sequenceRunning; };
    const float elapsed = time * sequenceDuration;
    const double reached = std::max(elapsed, 0.f) + engine::timeSlack(sequenceDuration);
    // Both parts end at the move's end: the call is finished in the same pass as the move.
    while (next < 2 && (time >= 1.f || reached >= sequenceDuration)) {
        const int part = next;
        if (part == 0 && !nextStarted) move->startWithTarget(_target);
        nextStarted = false;
        ++next;
        if (part == 0) {
            move->update(1.f);
            if (stopped()) return;
            move->stop();
        } else if (done) {
            done();
        }
        if (stopped()) return;
    }
    if (next >= 2) return;
    if (!nextStarted) {
        move->startWithTarget(_target);
        nextStarted = true;
        if (stopped()) return;
    }
    const float start = 0.f;
    const float length = sequenceDuration - start;
    move->update((elapsed - start) / length);
}

void GemFlight::stopSequence() {
    if (nextStarted && next == 0) {
        nextStarted = false;
        move->stop();
    }
    sequenceRunning = false;
}
