// A layout's animation timeline, run as an action on the layout's root: a play head over frames
// 0 .. getDuration(), kFramesPerSecond frames a second at speed 1, with named frame events and a
// last-frame callback. Nothing is animated headless; the play head, events and callbacks are
// what screens pace themselves by.
//
// Step semantics. The play head moves by dt x speed x kFramesPerSecond each action step
// (the action manager's dt, so node and scheduler time scales apply). getCurrentFrame() is the
// whole frame it reached. Each frame the head enters fires its events in file order; the first
// step after a gotoFrameAndPlay fires the events of the start frame too. So a timeline run and
// played from 0 between frames is at frame n after n frames of a 60 fps director, and a 0..D
// single play calls back in the D-th frame.
// Reaching the end frame calls the last-frame callback; a looping play then continues from the
// start frame (carrying the remainder; so a 0..D loop calls back every D frames and fires the
// start frame's events again), a single play stops on the end frame. A zero-length play
// (start == end) reaches its end at the first step (once per step when looping).
// Callbacks may stop the timeline, remove its node or restart it; the step then ends there.
// The timeline is never done: it stays on its node until stopped or the node is cleaned up,
// so it can be played again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

// A named event at a frame.
class EventFrame {
public:
    EventFrame(int frame, std::string event) : _frame(frame), _event(std::move(event)) {}
    int getFrameIndex() const { return _frame; }
    const std::string& getEvent() const { return _event; }

private:
    int _frame;
    std::string _event;
};

class ActionTimeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60.f;

    static ActionTimeline* create();
    bool init() { return true; }

    // Plays from `start` to the end, looping unless told otherwise. Frames outside
    // 0 .. duration are brought inside.
    void gotoFrameAndPlay(int start) { gotoFrameAndPlay(start, true); }
    void gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, _duration, loop); }
    void gotoFrameAndPlay(int start, int end, bool loop);
    // Puts the play head on `frame` and stops there (no events).
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    // Carries on where it was paused; a single play that already ended stays ended.
    void resume();
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }

    // Negative speeds count as 0.
    void setTimeSpeed(float speed) { _speed = speed > 0.f ? speed : 0.f; }
    float getTimeSpeed() const { return _speed; }
    // The last frame's number (a negative value counts as 0).
    void setDuration(int frames);
    int getDuration() const { return _duration; }
    int getStartFrame() const { return _start; }
    int getEndFrame() const { return _end; }
    int getCurrentFrame() const { return _currentFrame; }

    using LastFrameCallback = std::function<void()>;
    using FrameEventCallback = std::function<void(EventFrame*)>;
    void setLastFrameCallFunc(LastFrameCallback callback);
    void clearLastFrameCallFunc() { _lastFrameCallback.reset(); }
    // The event passed lives for the call.
    void setFrameEventCallFunc(FrameEventCallback callback);
    void clearFrameEventCallFunc() { _frameEventCallback.reset(); }
    // Events are kept sorted by frame (equal frames in the order added).
    void addFrameEvent(int frame, const std::string& event);
    const std::vector<EventFrame>& getFrameEvents() const { return _events; }

    // A copy of the duration, speed and events (not the play state or callbacks).
    ActionTimeline* clone() const override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    // Fires the events of `frame`; false when a callback ended or restarted this play.
    bool enterFrame(int frame);
    // The end frame was reached; false when the step must end.
    bool reachEnd();
    bool stillSamePlay(uint64_t generation) const {
        return _generation == generation && _target != nullptr && _playing;
    }

    int _duration = 0;
    int _start = 0;
    int _end = 0;
    float _speed = 1.f;
    bool _loop = false;
    bool _playing = false;
    bool _startPending = false;
    double _time = 0.0;  // in frames
    int _currentFrame = 0;
    uint64_t _generation = 0;
    std::vector<EventFrame> _events;
    // Shared so that a callback can be held through its own call without a copy.
    std::shared_ptr<const LastFrameCallback> _lastFrameCallback;
    std::shared_ptr<const FrameEventCallback> _frameEventCallback;
};

}  // namespace engine
