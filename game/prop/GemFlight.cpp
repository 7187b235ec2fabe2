#include "prop/GemFlight.h"

#include <algorithm>
#include <utility>

#include "engine/action/ActionCreate.h"
#include "engine/action/Repeat.h"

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
    passDuration = std::max(spinAction->getDuration(), 0.f);
    if (!(sequenceDuration < passDuration)) return false;
    move = moveAction;
    spin = spinAction;
    done = std::move(doneCall);
    // A repeat for ever has no duration of its own.
    return ActionInterval::initWithDuration(0.f);
}

void GemFlight::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    ++_run;
    startPass(target);
}

void GemFlight::step(float dt) {
    if (_target == nullptr) return;
    engine::RefPtr<GemFlight> keep(this);
    const unsigned run = _run;
    stepPass(dt);
    unsigned passes = 0;
    while (!interrupted(run) && passDone) {
        const float pass = passDuration;
        const double over = passElapsed - static_cast<double>(pass);
        stopPass();
        if (interrupted(run)) return;
        startPass(_target);
        if (interrupted(run)) return;
        if (pass <= engine::kTimeEpsilon || ++passes >= engine::RepeatForever::kMaxPassesPerStep) return;
        stepPass(0.f);
        if (over > 0.0 && !interrupted(run)) stepPass(static_cast<float>(over));
    }
}

void GemFlight::stop() {
    stopPass();
    ActionInterval::stop();
}

void GemFlight::cancel() {
    ActionInterval::cancel();
    move->cancel();
    spin->cancel();
}

GemFlight* GemFlight::clone() const { return create(move->clone(), done, spin->clone()); }

void GemFlight::startPass(engine::Node* target) {
    passElapsed = 0.0;
    passFirstTick = true;
    passDone = false;
    sequenceFinished = false;
    spinFinished = false;
    sequenceRunning = true;
    next = 0;
    nextStarted = false;
    spin->startWithTarget(target);
}

void GemFlight::stepPass(float dt) {
    if (passFirstTick) {
        passFirstTick = false;
        passElapsed = 0.0;
    } else {
        passElapsed += dt;
    }
    const double d = std::max(static_cast<double>(passDuration), 1e-7);
    float t = static_cast<float>(std::clamp(passElapsed / d, 0.0, 1.0));
    if (passElapsed + engine::kTimeEpsilon >= passDuration) t = 1.f;
    updatePass(t);
    passDone = passElapsed + engine::kTimeEpsilon >= passDuration;
}

void GemFlight::updatePass(float time) {
    if (_target == nullptr) return;
    const unsigned run = _run;
    const float elapsed = time * passDuration;
    const double reached = std::max(elapsed, 0.f) + engine::timeSlack(passDuration);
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
    const unsigned run = _run;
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
