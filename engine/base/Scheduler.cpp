#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/action/Action.h"

namespace engine {

Scheduler* Scheduler::create() {
    auto* s = new Scheduler();
    s->autorelease();
    return s;
}

Scheduler::~Scheduler() {
    for (UpdateEntry& u : _updates)
        if (u.child && !u.dead) u.child->release();
}

void Scheduler::scheduleUpdate(void* target, bool paused, UpdateCallback callback) {
    for (UpdateEntry& u : _updates) {
        if (u.target == target && !u.dead) return;
    }
    bool p = paused || isTargetPaused(target);
    _updates.push_back({target, std::move(callback), nullptr, p, false});
}

void Scheduler::unscheduleUpdate(void* target) {
    for (UpdateEntry& u : _updates) {
        if (u.target == target && !u.dead) {
            u.dead = true;
            if (u.child) {
                Scheduler* c = u.child;
                u.child = nullptr;
                c->release();
            }
            _needsCompact = true;
        }
    }
    if (!_updating) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(_updates.begin(), _updates.end(),
                       [target](const UpdateEntry& u) { return u.target == target && !u.dead; });
}

void Scheduler::scheduleUpdateForScheduler(Scheduler* child) {
    if (!child || child == this || isUpdateScheduled(child)) return;
    child->retain();
    _updates.push_back({child, nullptr, child, false, false});
}

void Scheduler::unscheduleUpdateForScheduler(Scheduler* child) { unscheduleUpdate(child); }

void Scheduler::schedule(TimerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    for (TimerEntry& t : _timers) {
        if (!t.dead && t.target == target && t.key == key) {
            // Re-arm in place.
            t.callback = std::move(callback);
            t.interval = interval;
            t.repeat = repeat;
            t.delay = delay;
            t.useDelay = delay > 0.f;
            t.elapsed = 0.0;
            t.timesFired = 0;
            t.generation = ++_generation;
            return;
        }
    }
    bool p = paused || isTargetPaused(target);
    _timers.push_back({target, key, std::move(callback), interval, delay, 0.0, repeat, 0,
                       delay > 0.f, p, false, ++_generation});
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (TimerEntry& t : _timers) {
        if (!t.dead && t.target == target && t.key == key) {
            t.dead = true;
            _needsCompact = true;
        }
    }
    if (!_updating) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (TimerEntry& t : _timers) {
        if (!t.dead && t.target == target) {
            t.dead = true;
            _needsCompact = true;
        }
    }
    unscheduleUpdate(target);
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target),
                         _pausedTargets.end());
}

void Scheduler::unscheduleAll() {
    for (TimerEntry& t : _timers) t.dead = true;
    for (UpdateEntry& u : _updates) {
        if (!u.dead && u.child) {
            Scheduler* c = u.child;
            u.child = nullptr;
            c->release();
        }
        u.dead = true;
    }
    _needsCompact = true;
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const TimerEntry& t) {
        return !t.dead && t.target == target && t.key == key;
    });
}

void Scheduler::pauseTarget(void* target) {
    if (!isTargetPaused(target)) _pausedTargets.push_back(target);
    for (TimerEntry& t : _timers)
        if (t.target == target) t.paused = true;
    for (UpdateEntry& u : _updates)
        if (u.target == target) u.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target),
                         _pausedTargets.end());
    for (TimerEntry& t : _timers)
        if (t.target == target) t.paused = false;
    for (UpdateEntry& u : _updates)
        if (u.target == target) u.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(_pausedTargets.begin(), _pausedTargets.end(), target) != _pausedTargets.end();
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.push_back(std::move(fn));
    _hasFunctions.store(true, std::memory_order_release);
}

size_t Scheduler::updateTargetCount() const {
    return static_cast<size_t>(std::count_if(_updates.begin(), _updates.end(),
                                             [](const UpdateEntry& u) { return !u.dead; }));
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(_timers.begin(), _timers.end(),
                                             [](const TimerEntry& t) { return !t.dead; }));
}

namespace {
// Moves the dead entries of `live` into `graveyard` (reused storage) and closes the gaps.
template <class Entry>
void sweep(std::vector<Entry>& live, std::vector<Entry>& graveyard) {
    size_t w = 0;
    for (size_t r = 0; r < live.size(); ++r) {
        if (live[r].dead) {
            graveyard.push_back(std::move(live[r]));
        } else {
            if (w != r) live[w] = std::move(live[r]);
            ++w;
        }
    }
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(w), live.end());
}
}  // namespace

void Scheduler::compact() {
    // Destroying a callback can release the last hold on a node whose destructor unschedules
    // itself here again: the dead entries leave the lists first and are destroyed afterwards.
    if (_compacting) {
        _needsCompact = true;
        return;
    }
    _compacting = true;
    _needsCompact = false;
    sweep(_updates, _deadUpdates);
    sweep(_timers, _deadTimers);
    _deadUpdates.clear();
    _deadTimers.clear();
    _compacting = false;
    if (_needsCompact && !_updating) compact();
}

void Scheduler::update(float rawDt) {
    RefPtr<Scheduler> self(this);
    const bool nested = _updating;
    _updating = true;
    const float dt = rawDt * _timeScale;

    // Per-frame updates, in registration order; entries added now wait for the next frame.
    const size_t updateCount = _updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (_updates[i].dead || _updates[i].paused) continue;
        if (Scheduler* child = _updates[i].child) {
            RefPtr<Scheduler> keep(child);
            child->update(dt);
        } else {
            // Move the callback out while it runs: the vector may grow meanwhile.
            UpdateCallback cb = std::move(_updates[i].callback);
            cb(dt);
            if (!_updates[i].dead) _updates[i].callback = std::move(cb);
        }
    }

    // Timers, in scheduling order.
    const size_t timerCount = _timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (_timers[i].dead || _timers[i].paused) continue;
        _timers[i].elapsed += dt;
        // A timer may fire more than once in a long frame; a re-armed or removed timer stops.
        for (;;) {
            TimerEntry& t = _timers[i];
            if (t.dead || t.paused) break;
            if (t.useDelay) {
                if (t.elapsed + kTimeEpsilon < t.delay) break;
                t.elapsed -= t.delay;
                t.useDelay = false;
            } else {
                if (t.elapsed + kTimeEpsilon < t.interval) break;
                t.elapsed = t.interval > 0.f ? t.elapsed - t.interval : 0.0;
            }
            const uint64_t gen = t.generation;
            const bool last = t.repeat != kRepeatForever && t.timesFired >= t.repeat;
            ++t.timesFired;
            float fired = t.interval > 0.f ? t.interval : dt;
            // Move the callback out while it runs: it may unschedule or re-arm itself, and the
            // vector may grow meanwhile.
            TimerCallback cb = std::move(t.callback);
            cb(fired);
            TimerEntry& after = _timers[i];
            if (after.generation != gen) break;  // re-armed from inside
            after.callback = std::move(cb);
            if (last && !after.dead) {
                after.dead = true;
                _needsCompact = true;
            }
            if (after.interval <= 0.f) break;  // once per frame
        }
    }

    // Functions posted to the main thread.
    if (_hasFunctions.load(std::memory_order_acquire)) {
        {
            std::lock_guard<std::mutex> lock(_functionsMutex);
            _functionsRunning.swap(_functions);
            _hasFunctions.store(false, std::memory_order_relaxed);
        }
        for (auto& fn : _functionsRunning) fn();
        _functionsRunning.clear();
    }

    _updating = nested;
    if (!_updating && _needsCompact) compact();
}

}  // namespace engine
