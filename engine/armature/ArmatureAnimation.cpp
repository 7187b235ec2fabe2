/*
 * Moves a playhead, counted in frames, over a movement and reports what it passes. play and
 * playWithIndex choose the movement and start resets the state; stepWithEvents then handles the
 * updates that stepQuietly declines: the first one, those with frame events to tell and those that
 * reach the end. start and stop raise a generation counter, and a step compares it after each
 * callback to learn whether its movement is still the current one. _movement may point into the
 * armature's data, so reset has to come before that data is replaced.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

namespace engine {

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    const MovementData* movement =
        _armature ? _armature->getArmatureData().findMovement(movementName) : nullptr;
    if (!movement && _armature && !_armature->getArmatureData().isDefault)
        log("ArmatureAnimation: \"%s\" has no movement \"%s\"; it plays the default length",
            _armature->getArmatureData().name.c_str(), movementName.c_str());
    start(movement, movementName, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (!_armature) return;
    const ArmatureData& data = _armature->getArmatureData();
    if (data.isDefault) {
        start(nullptr, std::string(), durationTo, loop);
        return;
    }
    if (index < 0 || index >= static_cast<int>(data.movements.size())) {
        ENGINE_ASSERT(false, "ArmatureAnimation::playWithIndex: index out of range");
        return;
    }
    const MovementData& m = data.movements[static_cast<size_t>(index)];
    start(&m, m.name, durationTo, loop);
}

void ArmatureAnimation::start(const MovementData* movement, const std::string& name, int durationTo,
                              int loop) {
    if (!movement) {
        _defaultMovement = MovementData{};
        _defaultMovement.name = name;
        movement = &_defaultMovement;
    }
    _movement = movement;
    _movementId = name;
    _durationTo = durationTo < 0 ? movement->durationTo : durationTo;
    _loop = loop < 0 ? movement->loop : loop > 0;
    _framePos = 0.0;
    _playing = true;
    _paused = false;
    _complete = false;
    // START waits for the next update, so play itself runs no callback.
    _startPending = true;
    ++_generation;
    noteFrameEvents();
}

void ArmatureAnimation::stop() {
    // The movement and the playhead are left as they are, so the bones keep their pose.
    _playing = false;
    _paused = false;
    _startPending = false;
    ++_generation;
}

void ArmatureAnimation::pause() {
    if (_playing) _paused = true;
}

void ArmatureAnimation::resume() {
    _paused = false;
}

void ArmatureAnimation::setSpeedScale(float scale) {
    // The comparison also turns NaN into 0.
    _speedScale = scale > 0.f ? scale : 0.f;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    const int frame = static_cast<int>(std::floor(_framePos + kFrameEpsilon));
    // A finished movement has its playhead at frameCount, one past the last frame: with 30 frames
    // it reports 29.
    return _movement ? std::min(frame, _movement->frameCount - 1) : frame;
}

int ArmatureAnimation::getMovementCount() const {
    return _armature ? static_cast<int>(_armature->getArmatureData().movements.size()) : 0;
}

void ArmatureAnimation::reset() {
    stop();
    _movement = nullptr;
    noteFrameEvents();
    _movementId.clear();
    _framePos = 0.0;
    _complete = false;
}

bool ArmatureAnimation::emitMovement(MovementEventType type, uint64_t generation) {
    if (_movementCallback) {
        // The name is copied: the callback may play another movement.
        const std::string name = _movementId;
        _movementCallback(_armature, type, name);
    }
    return generation == _generation;
}

bool ArmatureAnimation::emitFrameEvents(double from, double to, uint64_t generation) {
    if (!_frameCallback || !_movement) return true;
    for (const FrameEventData& e : _movement->frameEvents) {
        // The lower bound is exclusive, so no event is told twice: a step from 4 to 5 tells frame
        // 5 (4 < 4.999 <= 5), and the next, from 5, does not.
        const double reachedAt = e.frame - kFrameEpsilon;
        if (!(from < reachedAt && reachedAt <= to)) continue;
        Bone* bone = e.bone.empty() || !_armature ? nullptr : _armature->findBone(e.bone);
        _frameCallback(bone, e.name, e.frame, getCurrentFrameIndex());
        // The callback may have replaced the movement whose list is being walked, so the loop is
        // left before touching it again.
        if (generation != _generation) return false;
    }
    return true;
}

void ArmatureAnimation::stepWithEvents(float dt) {
    if (!_playing || _paused || !_movement) return;
    // Callbacks may remove the armature from its parent.
    RefPtr<Armature> keep(_armature);
    const uint64_t generation = _generation;
    constexpr double kLoopStart = -1.0;
    double from = _framePos;
    if (_startPending) {
        _startPending = false;
        // A start below 0 lets events of frame 0 pass the exclusive lower bound.
        from = kLoopStart;
        if (!emitMovement(MovementEventType::START, generation)) return;
    }
    const double frames = _movement->frameCount;
    double to = playheadAfter(dt);

    if (to + kFrameEpsilon < frames) {
        _framePos = to;
        emitFrameEvents(from, to, generation);
        return;
    }
    if (!_loop) {
        _framePos = frames;
        if (!emitFrameEvents(from, frames, generation)) return;
        // The state is final before COMPLETE goes out, so a callback that plays another movement
        // is not overwritten afterwards.
        _playing = false;
        _complete = true;
        emitMovement(MovementEventType::COMPLETE, generation);
        return;
    }
    // With 30 frames and the playhead going from 28 to 33, events up to 30 come first, then
    // LOOP_COMPLETE, then the events of frames 0 to 3 after the loop.
    for (int loops = 0; to + kFrameEpsilon >= frames; ++loops) {
        _framePos = frames;
        if (!emitFrameEvents(from, frames, generation)) return;
        // The end counts as reached slightly early, so the difference can be just below 0: 29.9995
        // - 30 becomes 0.
        to = std::max(0.0, to - frames);
        _framePos = to;
        from = kLoopStart;
        if (!emitMovement(MovementEventType::LOOP_COMPLETE, generation)) return;
        if (loops + 1 >= kMaxLoopsPerUpdate) {
            // Loops beyond the limit are dropped without events: with 30 frames, a target of 315
            // is at 75 after eight loops and goes on from 15.
            to = std::fmod(to, frames);
            break;
        }
    }
    _framePos = to;
    emitFrameEvents(from, to, generation);
}

}  // namespace engine
