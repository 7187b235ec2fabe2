// Plays an Animation on a node that shows sprite frames (a FrameTarget). It lasts the
// animation's pass time times its loops, or any duration set on it afterwards (the frames then
// share that time evenly); an animation looping for ever makes an Animate that never ends. When
// it stops, the frame shown before it started comes back if the animation asks for it. A node
// that shows no frames is reported once and left alone.
#pragma once

#include <cstddef>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"

namespace engine {

class FrameTarget;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    // Between frame changes only the clock moves on.
    void step(float dt) override;
    void update(float time) override;
    void stop() override;
    // Also forgets the node it last looked up as a frame target.
    void cancel() override;
    bool isDone() const override;
    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;

    Animation* getAnimation() const { return _animation.get(); }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrame; }

private:
    // Shows the frame at `position` (not the one shown now).
    void showFrame(long position);

    // What a step between frame changes reads comes first, beside the clock.
    RefPtr<Animation> _animation;
    // Below this elapsed time the next frame is surely not reached (after the last frame: no
    // other comes); worked out when a frame is shown, for the duration, frame count and loops
    // of then.
    double _nextFrameAfter = -1.0;
    float _nextFrameDuration = 0.f;
    unsigned int _nextFrameLoops = 0;
    size_t _nextFrameCount = 0;
    RefPtr<SpriteFrame> _originalFrame;
    FrameTarget* _frameTarget = nullptr;
    // The node last started on and it as a frame target: a pass started again on it (a repeat)
    // needs no new look-up. Forgotten when the action is dropped, before that node can go.
    Node* _castNode = nullptr;
    FrameTarget* _castFrameTarget = nullptr;
    int _currentFrame = -1;
    long _shownPosition = -1;  // frames shown since the start, counting across loops
};

}  // namespace engine
