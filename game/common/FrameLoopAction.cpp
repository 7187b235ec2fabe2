#include "common/FrameLoopAction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/action/ActionCreate.h"
#include "engine/action/Animation.h"
#include "engine/action/FrameTarget.h"
#include "engine/base/Log.h"

namespace {
// As the engine's Animate: a frame starts when the time reaches it within this share of a frame.
constexpr double kFrameSlack = 1e-4;
// How far below a frame's start the quiet steps stop, as a share of the time: far beyond the
// rounding of the progress to a float (a share of 2^-24).
constexpr double kQuietMargin = 1.0 - 1e-6;
}  // namespace

FrameLoopAction* FrameLoopAction::create(engine::Animation* animation, engine::Sprite* sprite) {
    auto* frames = new FrameLoopAction();
    return engine::finishCreate(frames, frames->init(animation, sprite));
}

bool FrameLoopAction::init(engine::Animation* frames, engine::Sprite* sprite) {
    if (frames == nullptr || frames->getFrames().empty() || frames->getLoops() != 1 ||
        frames->getRestoreOriginalFrame())
        return false;
    const float passSeconds = std::max(frames->getDuration(), 0.f) * static_cast<float>(frames->getLoops());
    if (!(passSeconds > engine::kTimeEpsilon)) return false;
    animation = frames;
    if (sprite != nullptr) {
        castTarget = sprite;
        castFrameTarget = sprite;
    }
    return initPasses(passSeconds);
}

FrameLoopAction* FrameLoopAction::clone() const { return create(animation->clone()); }

void FrameLoopAction::startPass(engine::Node* target) {
    if (target != castTarget) {
        castTarget = target;
        castFrameTarget = target != nullptr ? target->asFrameTarget() : nullptr;
    }
    frameTarget = castFrameTarget;
    ENGINE_ASSERT(frameTarget != nullptr, "frame animation run on a node that shows no frames");
    shownPosition = -1;
    nextFrameAfter = -1.0;
}

void FrameLoopAction::step(float dt) {
    // Before the next frame's time (and going forward) the step would show the frame shown now.
    double elapsed = 0.0;
    if (dt >= 0.f && animation->getFrames().size() == nextFrameCount && peekElapsed(dt, elapsed) &&
        elapsed < nextFrameAfter) {
        advanceTo(elapsed);
        return;
    }
    RepeatedPasses::step(dt);
}

void FrameLoopAction::updatePass(float time) {
    if (_target == nullptr || frameTarget == nullptr) return;
    // One loop per pass.
    const double n = static_cast<double>(animation->getFrames().size());
    const double last = n - 1.0;
    double position = last;
    if (time < 1.f) position = std::clamp(std::floor(static_cast<double>(time) * n + kFrameSlack), 0.0, last);
    showFrame(static_cast<long>(position));
}

void FrameLoopAction::showFrame(long position) {
    if (position == shownPosition) return;
    shownPosition = position;
    const auto& frames = animation->getFrames();
    // The next frame starts when the progress times the frame count, plus the slack, reaches
    // it; the last one lasts to the pass's end.
    const double n = static_cast<double>(frames.size());
    const double next = static_cast<double>(position + 1);
    nextFrameCount = frames.size();
    nextFrameAfter = next <= n - 1.0 ? (next - kFrameSlack) / n * passDivisor() * kQuietMargin
                                     : std::numeric_limits<double>::infinity();
    const long index = position % static_cast<long>(frames.size());
    engine::RefPtr<engine::SpriteFrame> frame = frames[static_cast<size_t>(index)];
    frameTarget->setSpriteFrame(frame.get());
}
