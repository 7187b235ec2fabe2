// Plays an armature's movements by name and reports their events. A movement is a frame count
// at a frame rate, with optional bone keyframes that the armature poses its bones from after
// each update (Armature.h); the playhead moves by
//     dt x speed scale x frame rate
// frames per update, where dt is what the armature's node scheduler hands out (so it already
// carries that scheduler's time scale, and the global one above it).
//
// Event timing, counting the armature's updates after play() (each update is one frame of the
// node's scheduler):
//   - START comes at the start of update 1;
//   - a movement of N frames reaches its end in the update in which the playhead reaches N
//     (within kFrameEpsilon): with frame rate 60, speed 1 and 1/60 s frames that is update N;
//     at speed 2 update ceil(N / 2); under a scheduler at time scale 0.5 update 2N;
//   - there a non-looping movement stops and reports COMPLETE once; a looping one reports
//     LOOP_COMPLETE and goes on from frame 0 (at most kMaxLoopsPerUpdate loops end in one
//     update);
//   - a frame event of frame f comes in the update in which the playhead reaches f (frame 0
//     with START), once per loop.
// A movement that play() replaces, or that stop() ends, reports nothing more. Callbacks may
// play, stop or remove the armature; the update then ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

class Armature;
class Bone;

enum class MovementEventType : int { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

class ArmatureAnimation {
public:
    using MovementEventCallback =
        std::function<void(Armature*, MovementEventType, const std::string& movementName)>;
    // The bone (null when the event names none), the event name, the event's frame and the
    // frame the playhead is on.
    using FrameEventCallback =
        std::function<void(Bone*, const std::string& eventName, int originFrameIndex, int currentFrameIndex)>;
    static constexpr double kFrameEpsilon = 1e-3;
    static constexpr int kMaxLoopsPerUpdate = 8;
    static constexpr int kUseMovementSetting = -1;

    explicit ArmatureAnimation(Armature* armature) : _armature(armature) {}

    // durationTo: blend-in frames, or -1 for the movement's own; loop: 0 no, above 0 yes, -1 the
    // movement's own. A movement the armature does not describe plays with MovementData's
    // defaults (30 frames at 60 fps, no loop).
    void play(const std::string& movementName, int durationTo = kUseMovementSetting,
              int loop = kUseMovementSetting);
    // The index-th described movement. Out of range is reported and plays nothing; on the
    // default armature (which describes none) it plays a default movement with an empty name.
    void playWithIndex(int index, int durationTo = kUseMovementSetting, int loop = kUseMovementSetting);
    // Ends the movement silently; the current movement ID stays.
    void stop();
    void pause();
    void resume();
    // Between play() and the end of a non-looping movement or stop(), and not paused.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool isComplete() const { return _complete; }

    // Not below 0.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return _speedScale; }

    // The movement last played (empty before any).
    const std::string& getCurrentMovementID() const { return _movementId; }
    int getCurrentFrameIndex() const;
    // The playhead in (fractional) frames, and the movement it runs over (null before any play
    // and after a re-initialisation).
    double getFramePosition() const { return _framePos; }
    const MovementData* getMovementData() const { return _movement; }
    // The blend-in and loop setting the current movement was played with.
    int getDurationTo() const { return _durationTo; }
    bool isLooping() const { return _loop; }
    int getMovementCount() const;

    void setMovementEventCallFunc(MovementEventCallback callback) { _movementCallback = std::move(callback); }
    void setFrameEventCallFunc(FrameEventCallback callback) {
        _frameCallback = std::move(callback);
        noteFrameEvents();
    }

    // One update of the armature (Armature::update).
    void update(float dt) {
        if (!stepQuietly(dt)) stepWithEvents(dt);
    }
    // The update of most frames, where no callback can run: nothing to do (not playing), or
    // the playhead moved on within the movement with no frame event to tell. False, with
    // nothing changed, for any other update: stepWithEvents then makes it.
    bool stepQuietly(float dt) {
        if (!_playing || _paused || !_movement) return true;
        if (_startPending || _frameEventsTold) return false;
        const double to = playheadAfter(dt);
        if (!(to + kFrameEpsilon < _movement->frameCount)) return false;
        _framePos = to;
        return true;
    }
    // The rest of an update that stepQuietly did not make.
    void stepWithEvents(float dt);
    // Forgets the movement (the armature is being re-initialised).
    void reset();

private:
    void start(const MovementData* movement, const std::string& name, int durationTo, int loop);
    // Whether updates of the current movement have frame events to tell (a listener and events).
    void noteFrameEvents() { _frameEventsTold = _frameCallback && _movement && !_movement->frameEvents.empty(); }
    // Emits; false when the callback replaced or ended the movement.
    bool emitMovement(MovementEventType type, uint64_t generation);
    // Frame events reached after `from` (exclusive; below 0 means the loop's start) up to `to`.
    bool emitFrameEvents(double from, double to, uint64_t generation);
    // Where the playhead gets to in an update of dt, before it wraps or stops.
    double playheadAfter(float dt) const {
        return _framePos + static_cast<double>(dt) * _speedScale * _movement->frameRate;
    }

    // What the update of most frames reads comes first, together.
    Armature* _armature;
    const MovementData* _movement = nullptr;
    double _framePos = 0.0;
    float _speedScale = 1.f;
    bool _playing = false;
    bool _paused = false;
    bool _startPending = false;
    bool _frameEventsTold = false;  // noteFrameEvents
    bool _complete = false;
    bool _loop = false;
    int _durationTo = 0;
    uint64_t _generation = 0;
    MovementData _defaultMovement;
    std::string _movementId;
    MovementEventCallback _movementCallback;
    FrameEventCallback _frameCallback;
};

}  // namespace engine
