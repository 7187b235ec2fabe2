// A frame loop in one action (a gem's, and any loop makeFrameLoop can run so): an animation's
// frames shown in turn, started over for ever.
// On every step it shows the frame that a repeat for ever of the animation's Animate would show
// (same time arithmetic, same restarts and left-over time), without the two actions' objects.
//
// Only for an animation played once per pass, not restoring the first frame, with frames and a
// duration: create() gives null otherwise and the caller runs the general actions.
#pragma once

#include <cstddef>

#include "common/RepeatedPasses.h"

namespace engine {
class Animation;
class FrameTarget;
class Sprite;
}  // namespace engine

class FrameLoopAction final : public RepeatedPasses<FrameLoopAction> {
public:
    // `sprite`, when given, is the node it is to run on: shown its frames without asking the
    // node whether it shows frames.
    static FrameLoopAction* create(engine::Animation* animation, engine::Sprite* sprite = nullptr);

    FrameLoopAction* clone() const override;
    // Whether this loop, no longer running, shows `frames` and so can be run again as a new one.
    bool canRunAgain(const engine::Animation* frames) const {
        return frames == animation.get() && (_target == nullptr || isCancelled());
    }
    // Between frame changes only the time moves on.
    void step(float dt) override;

private:
    friend class RepeatedPasses<FrameLoopAction>;
    void startPass(engine::Node* target);
    void updatePass(float time);
    void stopPass() { frameTarget = nullptr; }  // no first frame to bring back

    bool init(engine::Animation* frames, engine::Sprite* sprite);
    void showFrame(long position);

    // What a step between frame changes reads comes first, beside the pass's clock.
    engine::RefPtr<engine::Animation> animation;
    // Below this elapsed time of the pass the next frame is surely not reached yet; computed,
    // with the animation's frame count then, when a frame is shown.
    double nextFrameAfter = -1.0;
    size_t nextFrameCount = 0;
    engine::Node* castTarget = nullptr;              // the node `castFrameTarget` was taken from
    engine::FrameTarget* castFrameTarget = nullptr;  // that node as a frame target
    // The pass under way.
    engine::FrameTarget* frameTarget = nullptr;
    long shownPosition = -1;  // frames shown since the pass started
};
