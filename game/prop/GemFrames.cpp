/*
 * Plays an animation's frames on a node in an endless chain of passes, each timed from its own
 * zero. step drives it: stepPass adds the frame's time and shows the matching picture, and once
 * passDone is set the loop calls startPass and feeds the time left over into the new pass. _run
 * and interrupted() tie these together, so that a stop, cancel or restart made while a frame is
 * being set ends the loop instead of touching the new run's state.
 */
#include "prop/GemFrames.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/action/ActionCreate.h"
#include "engine/action/Animation.h"
#include "engine/action/FrameTarget.h"
#include "engine/action/Repeat.h"
#include "engine/base/Log.h"

namespace {
// As the engine's Animate: a frame starts when the time reaches it within this share of a frame.
constexpr double kFrameSlack = 1e-4;
}  // namespace

GemFrames* GemFrames::create(engine::Animation* animation) {
    auto* frames = new GemFrames();
    return engine::finishCreate(frames, frames->init(animation));
}

bool GemFrames::init(engine::Animation* frames) {
    if (frames == nullptr || frames->getFrames().empty() || frames->getLoops() != 1 ||
        frames->getRestoreOriginalFrame())
        return false;
    // The loop count is known to be 1 here, so this is the length of one play; a length within
    // kTimeEpsilon is refused below, as its passes would end at once.
    passDuration = std::max(frames->getDuration(), 0.f) * static_cast<float>(frames->getLoops());
    if (!(passDuration > engine::kTimeEpsilon)) return false;
    animation = frames;
    // A repeat for ever has no duration of its own.
    return ActionInterval::initWithDuration(0.f);
}

void GemFrames::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // A new number tells a step() still on the stack that its run is over.
    ++_run;
    startPass(target);
}

void GemFrames::step(float dt) {
    if (_target == nullptr) return;
    // Holds a reference until the step returns, in case setting a frame leads to this action being
    // released.
    engine::RefPtr<GemFrames> keep(this);
    const unsigned run = _run;
    stepPass(dt);
    unsigned passes = 0;
    while (!interrupted(run) && passDone) {
        // Taken before startPass clears passElapsed. With a 0.5 s pass and 0.6 s elapsed, 0.1 s
        // goes into the next pass.
        const double over = passElapsed - static_cast<double>(passDuration);
        frameTarget = nullptr;  // the pass stops (no first frame to bring back)
        startPass(_target);
        if (interrupted(run)) return;
        // A very long dt can span many passes; at the cap the rest of it is dropped and the fresh
        // pass begins on the next step.
        if (++passes >= engine::RepeatForever::kMaxPassesPerStep) return;
        // The first tick of a pass discards its dt, so a zero step uses it up (and shows the first
        // frame) before the left-over time is added.
        stepPass(0.f);
        if (over > 0.0 && !interrupted(run)) stepPass(static_cast<float>(over));
    }
}

void GemFrames::stop() {
    frameTarget = nullptr;
    ActionInterval::stop();
}

GemFrames* GemFrames::clone() const { return create(animation->clone()); }

void GemFrames::startPass(engine::Node* target) {
    passElapsed = 0.0;
    passFirstTick = true;
    passDone = false;
    // The dynamic_cast is repeated only when the node changes, not on every pass.
    if (target != castTarget) {
        castTarget = target;
        castFrameTarget = dynamic_cast<engine::FrameTarget*>(target);
    }
    frameTarget = castFrameTarget;
    ENGINE_ASSERT(frameTarget != nullptr, "frame animation run on a node that shows no frames");
    // No position matches -1, so a new pass sets its first frame even if the last pass ended on
    // the same one.
    shownPosition = -1;
}

void GemFrames::stepPass(float dt) {
    if (passFirstTick) {
        passFirstTick = false;
        passElapsed = 0.0;
    } else {
        passElapsed += dt;
    }
    const double d = std::max(static_cast<double>(passDuration), 1e-7);
    float time = static_cast<float>(std::clamp(passElapsed / d, 0.0, 1.0));
    // Within kTimeEpsilon of the end counts as the end, by the same test that sets passDone below,
    // so a finished pass has shown its last frame.
    if (passElapsed + engine::kTimeEpsilon >= passDuration) time = 1.f;
    if (_target != nullptr && frameTarget != nullptr) {
        const double n = static_cast<double>(animation->getFrames().size());
        const double loops = 1.0;
        const double last = n * loops - 1.0;
        // With 4 frames, time 0.5 gives position 2; 0.74999 gives 2.99996, which kFrameSlack lifts
        // to 3. Time 1 keeps the last position, as the formula would give 4.
        double position = last;
        if (time < 1.f)
            position = std::clamp(std::floor(static_cast<double>(time) * loops * n + kFrameSlack), 0.0, last);
        showFrame(static_cast<long>(position));
    }
    passDone = passElapsed + engine::kTimeEpsilon >= passDuration;
}

void GemFrames::showFrame(long position) {
    if (position == shownPosition) return;
    shownPosition = position;
    const auto& frames = animation->getFrames();
    const long index = position % static_cast<long>(frames.size());
    engine::RefPtr<engine::SpriteFrame> frame = frames[static_cast<size_t>(index)];
    frameTarget->setSpriteFrame(frame.get());
}
