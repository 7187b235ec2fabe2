// A gem's frame loop in one action: an animation's frames shown in turn, started over for ever.
// On every step it shows the frame that a repeat for ever of the animation's Animate would show
// (same time arithmetic, same restarts and left-over time), without the two actions' objects.
//
// Only for an animation played once per pass, not restoring the first frame, with frames and a
// duration: create() gives null otherwise and the caller runs the general actions.
#pragma once

#include "engine/action/Action.h"

namespace engine {
class Animation;
class FrameTarget;
}  // namespace engine

class GemFrames : public engine::ActionInterval {
public:
    static GemFrames* create(engine::Animation* animation);

    void startWithTarget(engine::Node* target) override;
    void step(float dt) override;
    // Never done, as a repeat for ever.
    bool isDone() const override { return false; }
    void stop() override;
    GemFrames* clone() const override;

private:
    bool init(engine::Animation* frames);
    bool interrupted(unsigned run) const { return _cancelled || run != _run || _target == nullptr; }
    void startPass(engine::Node* target);
    void stepPass(float dt);
    void showFrame(long position);

    engine::RefPtr<engine::Animation> animation;
    float passDuration = 0.f;
    unsigned _run = 0;
    engine::Node* castTarget = nullptr;              // the node `frameTarget` was taken from
    engine::FrameTarget* castFrameTarget = nullptr;  // that node as a frame target
    // The pass under way.
    engine::FrameTarget* frameTarget = nullptr;
    double passElapsed = 0.0;
    bool passFirstTick = true;
    bool passDone = false;
    long shownPosition = -1;  // frames shown since the pass started
};
