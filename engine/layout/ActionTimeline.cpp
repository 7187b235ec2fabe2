/*
 * Moves a play head through whole frames, firing the events of each frame it enters and a callback
 * at the end. step() adds the elapsed time to _time, then walks _currentFrame after it, one frame
 * at a time, through enterFrame() and reachEnd(). Both run user callbacks and return false when
 * the walk must stop. Each jump raises _generation, so the walk notices that a callback has
 * replaced its play.
 */
#include "engine/layout/ActionTimeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame positions a hair below a whole frame count as that frame (float steps of 1/60 s).
constexpr double kFrameEpsilon = 1e-4;

// 9.99995 counts as frame 10, because 9.99995 + 0.0001 floors to 10.
int wholeFrame(double time) { return static_cast<int>(std::floor(time + kFrameEpsilon)); }
}  // namespace

ActionTimeline* ActionTimeline::create() { return makeAutoreleased<ActionTimeline>(); }

void ActionTimeline::setDuration(int frames) {
    _duration = std::max(frames, 0);
    // A shorter duration pulls the play range inside, end before start, so that 0 <= _start <=
    // _end <= _duration holds. A longer one leaves the range alone.
    _end = std::min(_end, _duration);
    _start = std::min(_start, _end);
}

void ActionTimeline::setLastFrameCallFunc(LastFrameCallback callback) {
    _lastFrameCallback =
        callback ? std::make_shared<const LastFrameCallback>(std::move(callback)) : nullptr;
}

void ActionTimeline::setFrameEventCallFunc(FrameEventCallback callback) {
    _frameEventCallback =
        callback ? std::make_shared<const FrameEventCallback>(std::move(callback)) : nullptr;
}

void ActionTimeline::addFrameEvent(int frame, const std::string& event) {
    auto at = std::upper_bound(_events.begin(), _events.end(), frame,
                               [](int f, const EventFrame& e) { return f < e.getFrameIndex(); });
    _events.insert(at, EventFrame(frame, event));
}

void ActionTimeline::gotoFrameAndPlay(int start, int end, bool loop) {
    ++_generation;
    _end = std::clamp(end, 0, _duration);
    _start = std::clamp(start, 0, _end);
    _loop = loop;
    _time = _start;
    _currentFrame = _start;
    _playing = true;
    _startPending = true;
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    ++_generation;
    _currentFrame = std::clamp(frame, 0, _duration);
    _time = _currentFrame;
    _playing = false;
    _startPending = false;
}

void ActionTimeline::resume() {
    // _startPending lets a zero-length play that was paused before its first step still run.
    if (!_loop && _currentFrame >= _end && !_startPending) return;
    _playing = true;
}

bool ActionTimeline::enterFrame(int frame) {
    if (!_frameEventCallback) return true;
    const uint64_t generation = _generation;
    auto first = std::lower_bound(_events.begin(), _events.end(), frame,
                                  [](const EventFrame& e, int f) { return e.getFrameIndex() < f; });
    // An index stays usable when a callback adds an event and the vector reallocates; an iterator
    // would not.
    for (size_t i = static_cast<size_t>(first - _events.begin());
         i < _events.size() && _events[i].getFrameIndex() == frame; ++i) {
        // A copy, so that the callback may change the events.
        EventFrame event = _events[i];
        auto callback = _frameEventCallback;
        if (!callback) return true;
        (*callback)(&event);
        if (!stillSamePlay(generation)) return false;
    }
    return true;
}

bool ActionTimeline::reachEnd() {
    const uint64_t generation = _generation;
    if (auto callback = _lastFrameCallback) {
        (*callback)();
        if (!stillSamePlay(generation)) return false;
    }
    if (!_loop) {
        _playing = false;
        _time = _end;
        _currentFrame = _end;
        return false;
    }
    const int length = _end - _start;
    // In a 0..10 loop, a head at 10.5 restarts at 0.5.
    _time = length > 0 ? _time - length : _start;
    _currentFrame = _start;
    if (!enterFrame(_start)) return false;
    // A zero-length loop ends once per step.
    return length > 0;
}

void ActionTimeline::step(float dt) {
    if (!_playing || !_target) return;
    // A callback may drop the last reference to the timeline; this one keeps it alive until the
    // walk ends.
    RefPtr<ActionTimeline> keep(this);
    if (_startPending) {
        _startPending = false;
        if (!enterFrame(_currentFrame)) return;
    }
    _time += static_cast<double>(dt) * _speed * kFramesPerSecond;
    // A long step can go round more than once: in a 0..10 loop, 25 frames from 0 call back twice
    // and end on frame 5.
    for (;;) {
        if (_currentFrame >= _end) {
            if (!reachEnd()) return;
            continue;
        }
        if (_currentFrame >= wholeFrame(_time)) return;
        ++_currentFrame;
        if (!enterFrame(_currentFrame)) return;
    }
}

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copy->_duration = _duration;
    copy->_end = _duration;
    copy->_speed = _speed;
    copy->_events = _events;
    return copy;
}

}  // namespace engine
