// Drives per-frame updates and timers. Update targets run in registration order, then timers
// in the order they were scheduled. A scheduler can itself be the update target of another
// scheduler; the time scales multiply down the chain.
//
// Timing: a timer with an interval gets the nominal interval as its delta, not the frame's; one
// shorter than a frame fires several times in one frame (as often as its elapsed time covers
// the interval). A timer with interval 0 fires once a frame with the frame's delta.
//
// Cost: entries are indexed by target, so scheduling, unscheduling, pausing and lookups cost
// the same whatever the number of live entries. Removed entries are marked, let go of what they
// hold at the end of the step under way, and swept out once enough of them pile up, so that a
// steady stream of spawned and removed nodes costs no pass over all entries per step. A node's
// own update (scheduleNodeUpdate) is called directly, without a callback object. With a few
// hundred updates or more, the step fetches what the next ones read while one runs; fewer stay
// in the cache from frame to frame.
//
// Ownership: an entry for a clock (another scheduler or an action manager) retains it until it
// is unregistered, and a removed entry lets go of its callback and clock only after the step
// under way, so nothing that the running update steps is freed under it. Entries for other
// targets (nodes) hold no reference: a node unregisters its own entries in cleanup() and in its
// destructor.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/PointerIndex.h"
#include "engine/base/SparePool.h"
#include "engine/base/Tickable.h"

namespace engine {

class Node;

class Scheduler : public Tickable {
public:
    using UpdateCallback = std::function<void(float)>;
    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    static Scheduler* create();

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Advances everything by dt (scaled by this scheduler's time scale).
    void update(float dt) override;

    // Per-frame update of `target`; a second call for the same target does nothing.
    void scheduleUpdate(void* target, bool paused, UpdateCallback callback);
    // Ticks another scheduler or an action manager every frame (its own update), retained while
    // registered; a second call for the same clock does nothing. A clock is never registered
    // with a callback of its own: the entry would not hold it.
    void scheduleUpdate(Tickable* clock, bool paused);
    void scheduleUpdate(Tickable* clock, bool paused, UpdateCallback callback) = delete;
    // Per-frame call of the node's own update(dt); a second call for the same node does nothing.
    void scheduleNodeUpdate(Node* node, bool paused) { addNodeUpdate(node, paused); }
    // A node's update(dt) as a plain function, so that the step calls it without reading the
    // node's class first.
    using NodeStep = void (*)(Node* node, float dt);
    // scheduleNodeUpdate and then setNodeStep, with one look-up of the node.
    void scheduleNodeStep(Node* node, bool paused, NodeStep step, const void* companion);
    // For a node whose own update is scheduled here: the step calls `step`, which must do what
    // the node's update(dt) does, and fetches `companion` (null for none: memory the update
    // reaches through the node, fetched ahead with its update data) a few nodes ahead. Kept
    // until the update is unscheduled; nothing for a node without its own update here.
    void setNodeStep(const Node* node, NodeStep step, const void* companion);
    // More memory that a node step reaches (null for none), fetched ahead with its companion
    // until the update is unscheduled or the next call. Only fetched, never read: an address
    // whose memory has gone meanwhile does no harm.
    void setNodeFetch(const Node* node, const void* first, const void* second);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;
    void scheduleUpdateForScheduler(Scheduler* child) { scheduleUpdate(child, false); }
    void unscheduleUpdateForScheduler(Scheduler* child) { unscheduleUpdate(child); }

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

    size_t updateTargetCount() const { return _runs.size() - _deadUpdates; }
    size_t timerCount() const { return _timers.size() - _deadTimers; }

    ~Scheduler() override;

private:
    struct UpdateEntry {
        void* target = nullptr;
        Tickable* clock = nullptr;  // retained when set
        UpdateCallback callback;
        size_t slot = 0;            // its place in _runs and _slots
        bool paused = false;
        bool dead = false;
    };
    // One place in the per-frame order: what the step reads of an entry, kept beside the others
    // so that stepping many nodes reads one small array (four places to a cache line) and the
    // nodes themselves.
    struct UpdateRun {
        // The node; for a clock, the clock itself (converted, and converted back by tickClock).
        Node* node = nullptr;
        // What the step calls: the slot's `step` (tickClock for a clock), or nothing (skipped)
        // while the entry is dead or paused. Null for a live entry without a node step: the
        // node's update or the callback runs. So the step of most entries is one call, with no
        // test before it.
        NodeStep run = nullptr;
    };
    // The rest of that place, beside it in _slots: read for a callback (no run, no node), when
    // fetching ahead, and when the entry changes.
    struct UpdateSlot {
        NodeStep step = nullptr;          // null: node->update(dt)
        const void* data = nullptr;       // the node's updateData()
        const void* companion = nullptr;  // fetched ahead with data
        const void* extra[2] = {};        // setNodeFetch
        UpdateEntry* entry = nullptr;
    };
    struct TimerEntry {
        void* target = nullptr;
        std::string key;
        TimerCallback callback;
        float interval = 0.f;
        float delay = 0.f;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned timesFired = 0;
        bool useDelay = false;
        bool paused = false;
        bool dead = false;
        bool firing = false;  // its callback runs now: a re-arm waits in `rearmed`
        uint64_t generation = 0;
        TimerCallback rearmed;
    };
    // What one target has here; kept while it has entries or is paused (but see _pauseAside).
    struct TargetRecord {
        UpdateEntry* update = nullptr;
        std::vector<TimerEntry*> timers;
        bool paused = false;
    };

    // The target's record, or null.
    TargetRecord* findRecord(const void* target) const;
    // The target's record, made from a spare one when there is one, so that a steady stream of
    // spawned and removed targets allocates nothing.
    TargetRecord& recordFor(const void* target);
    // Pauses a target that has no record here without making it one (see _pauseAside).
    void keepPauseAside(const void* target);
    // Forgets the pause kept aside when it is the target's; true when it was.
    bool dropPauseAside(const void* target);
    // Takes the record out of the index; the caller hands it to spareRecord once done with it.
    TargetRecord* takeRecord(const void* target);
    void spareRecord(TargetRecord* record);

    // A new update entry for the target whose record this is.
    UpdateEntry* addUpdate(void* target, bool paused, TargetRecord& record);
    // The slot of the node's own update, added when the node has none; null when the node has
    // an update of another kind (or is null).
    UpdateSlot* addNodeUpdate(Node* node, bool paused);
    // The slot of the node's own update (scheduleNodeUpdate), or null.
    UpdateSlot* nodeUpdateSlot(const Node* node);
    void retire(UpdateEntry* u);
    void retire(TimerEntry* t);
    // retire for an entry whose target's record is out of the index already.
    void retireUnindexed(UpdateEntry* u);
    void retireUnindexed(TimerEntry* t);
    void releaseResources(UpdateEntry* u);
    void releaseResources(TimerEntry* t);
    // Hands `record` (the target's) back to the spares once it holds nothing.
    void forgetIfEmpty(const void* target, TargetRecord* record);
    void sweep();
    void sweepIfCrowded();
    void releaseRetired();
    // Sets what the entry's slot runs from its state and step.
    void syncSlot(const UpdateEntry* u);
    // The run of a slot whose entry is dead or paused.
    static void skipped(Node* node, float dt);
    // The step of a clock's slot: `clock` is the clock given as its node.
    static void tickClock(Node* clock, float dt);
    void fireTimer(TimerEntry* t, float dt);
    // Calls the timer's callback with `fired`; true when the callback re-armed the timer.
    bool callTimer(TimerEntry* t, float fired);
    // One per-frame update: the one in place `i` of _runs, unless it is to be skipped.
    void runUpdate(size_t i, float dt);

    // What a step reads comes first, together: the step of a clock's own scheduler (a node's
    // own clock, mostly) then reads few lines of it.
    float _timeScale = 1.f;
    bool _updating = false;
    bool _sweeping = false;
    std::atomic<bool> _hasFunctions{false};
    // Registration order, place by place in both; dead ones wait for the sweep.
    std::vector<UpdateRun> _runs;
    std::vector<TimerEntry*> _timers;    // scheduling order; dead ones wait for the sweep
    // The pause of one target that has nothing else here, kept out of the index: it stands for
    // a record that holds only the pause, and the index holds none for the target. A node
    // leaving the tree is paused and then, when it is cleaned up, unscheduled; most such nodes
    // have no entries, and so never need a record. The record is made (paused) as soon as the
    // target gets an entry or another target's pause is kept aside.
    const void* _pauseAside = nullptr;
    bool _hasPauseAside = false;
    size_t _deadUpdates = 0;
    size_t _deadTimers = 0;
    // Removed during the step under way: they let go of their callbacks and clocks at its end.
    std::vector<UpdateEntry*> _retiredUpdates;
    std::vector<TimerEntry*> _retiredTimers;
    std::vector<UpdateSlot> _slots;
    PointerIndex<TargetRecord*> _targets;
    SparePool<TargetRecord> _records;
    std::vector<UpdateEntry*> _freeUpdates;  // reused storage
    std::vector<TimerEntry*> _freeTimers;
    std::vector<UpdateEntry*> _sweptUpdates;
    std::vector<TimerEntry*> _sweptTimers;
    std::mutex _functionsMutex;
    std::vector<std::function<void()>> _functions;
    std::vector<std::function<void()>> _functionsRunning;
    uint64_t _generation = 0;
};

}  // namespace engine
