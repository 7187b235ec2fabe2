// Drives per-frame updates and timers. Update targets run in registration order, then timers
// in the order they were scheduled. A scheduler can itself be the update target of another
// scheduler; the time scales multiply down the chain.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Scheduler : public Ref {
public:
    using UpdateCallback = std::function<void(float)>;
    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    static Scheduler* create();

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Advances everything by dt (scaled by this scheduler's time scale).
    void update(float dt);

    // Per-frame update of `target`; a second call for the same target does nothing.
    void scheduleUpdate(void* target, bool paused, UpdateCallback callback);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;
    // Registers another scheduler as an update target (it is retained while registered).
    void scheduleUpdateForScheduler(Scheduler* child);
    void unscheduleUpdateForScheduler(Scheduler* child);

    // Timers. interval 0 fires every frame; repeat counts extra firings after the first
    // (kRepeatForever for no end); delay postpones the first firing. Scheduling a key that
    // already exists for the target re-arms it with the new settings.
    void schedule(TimerCallback callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(TimerCallback callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.f, paused, key);
    }
    void scheduleOnce(TimerCallback callback, void* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0.f, 0, delay, false, key);
    }
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Runs a function on the next update; safe to call from any thread (workers hand their
    // results back to the main thread this way).
    void performFunctionInMainThread(std::function<void()> fn);

    size_t updateTargetCount() const;
    size_t timerCount() const;

    ~Scheduler() override;

private:
    struct UpdateEntry {
        void* target;
        UpdateCallback callback;
        Scheduler* child;  // retained when set
        bool paused;
        bool dead;
    };
    struct TimerEntry {
        void* target;
        std::string key;
        TimerCallback callback;
        float interval;
        float delay;
        double elapsed;
        unsigned repeat;
        unsigned timesFired;
        bool useDelay;
        bool paused;
        bool dead;
        uint64_t generation;
    };
    void compact();

    float _timeScale = 1.f;
    std::vector<UpdateEntry> _updates;
    std::vector<TimerEntry> _timers;
    std::vector<UpdateEntry> _deadUpdates;  // reused while compacting
    std::vector<TimerEntry> _deadTimers;
    std::vector<void*> _pausedTargets;
    std::mutex _functionsMutex;
    std::atomic<bool> _hasFunctions{false};
    std::vector<std::function<void()>> _functions;
    std::vector<std::function<void()>> _functionsRunning;
    bool _updating = false;
    bool _needsCompact = false;
    bool _compacting = false;
    uint64_t _generation = 0;
};

}  // namespace engine
