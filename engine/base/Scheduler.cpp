#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/action/Action.h"
#include "engine/base/Prefetch.h"

namespace engine {

namespace {
// Removed entries left before a sweep runs outside a step: at least this many, and more than
// one in kSweepShare of all entries (the step skips the rest on its way).
constexpr size_t kSweepSlack = 16;
constexpr size_t kSweepShare = 8;
// How far ahead of the running update the step fetches the next nodes.
constexpr size_t kPrefetchAhead = 16;
// Fewer updates than this run without fetching ahead: what they read stays in the cache from
// one frame to the next, and the fetches would only cost instructions.
constexpr size_t kFetchFrom = 256;
static_assert(kFetchFrom > kPrefetchAhead);

template <class Entry>
Entry* takeEntry(std::vector<Entry*>& freeList) {
    if (freeList.empty()) return new Entry();
    Entry* e = freeList.back();
    freeList.pop_back();
    return e;
}

// Moves the dead entries of `live` into `swept` and closes the gaps, keeping the order.
template <class Entry>
void partitionDead(std::vector<Entry*>& live, std::vector<Entry*>& swept) {
    size_t w = 0;
    for (Entry* e : live) {
        if (e->dead)
            swept.push_back(e);
        else
            live[w++] = e;
    }
    live.resize(w);
}
}  // namespace

Scheduler* Scheduler::create() {
    auto* s = new Scheduler();
    s->autorelease();
    return s;
}

Scheduler::~Scheduler() {
    std::vector<UpdateEntry*> updates;
    std::vector<TimerEntry*> timers;
    updates.reserve(_slots.size());
    for (const UpdateSlot& slot : _slots) updates.push_back(slot.entry);
    _runs.clear();
    _slots.clear();
    timers.swap(_timers);
    _targets.clear();
    for (UpdateEntry* u : updates) {
        if (u->clock) std::erase(u->clock->_tickers, this);
        u->dead = true;
    }
    for (TimerEntry* t : timers) t->dead = true;
    for (UpdateEntry* u : updates) {
        releaseResources(u);
        delete u;
    }
    for (TimerEntry* t : timers) {
        releaseResources(t);
        delete t;
    }
    for (UpdateEntry* u : _freeUpdates) delete u;
    for (TimerEntry* t : _freeTimers) delete t;
}

// --- entries ------------------------------------------------------------------------------

Scheduler::UpdateEntry* Scheduler::addUpdate(void* target, bool paused, TargetRecord& record) {
    UpdateEntry* u = takeEntry(_freeUpdates);
    u->target = target;
    u->clock = nullptr;
    u->paused = paused || record.paused;
    u->dead = false;
    record.update = u;
    u->slot = _runs.size();
    _runs.emplace_back().run = u->paused ? &skipped : nullptr;
    _slots.emplace_back().entry = u;
    return u;
}

void Scheduler::skipped(Node*, float) {}

void Scheduler::tickClock(Node* clock, float dt) { reinterpret_cast<Tickable*>(clock)->update(dt); }

void Scheduler::syncSlot(const UpdateEntry* u) {
    _runs[u->slot].run = u->dead || u->paused ? &skipped : _slots[u->slot].step;
}

void Scheduler::releaseResources(UpdateEntry* u) {
    // A node's own update holds neither (most of the entries let go).
    if (!u->callback && !u->clock) return;
    // Whatever goes may reach back into this scheduler: the entry is settled first.
    UpdateCallback callback = std::move(u->callback);
    u->callback = nullptr;
    Tickable* clock = std::exchange(u->clock, nullptr);
    callback = nullptr;
    if (clock) clock->release();
}

void Scheduler::releaseResources(TimerEntry* t) {
    TimerCallback callback = std::move(t->callback);
    TimerCallback rearmed = std::move(t->rearmed);
    t->callback = nullptr;
    t->rearmed = nullptr;
}

void Scheduler::forgetIfEmpty(const void* target, TargetRecord* r) {
    if (!r->update && r->timers.empty() && !r->paused) spareRecord(takeRecord(target));
}

Scheduler::TargetRecord* Scheduler::findRecord(const void* target) const {
    TargetRecord* const* r = _targets.find(target);
    return r ? *r : nullptr;
}

Scheduler::TargetRecord& Scheduler::recordFor(const void* target) {
    bool added = false;
    TargetRecord*& r = _targets.findOrAdd(target, added);
    if (added) {
        r = _records.take();
        // The pause kept aside for the target becomes its record's.
        if (_hasPauseAside && _pauseAside == target) {
            _hasPauseAside = false;
            r->paused = true;
        }
    }
    return *r;
}

void Scheduler::keepPauseAside(const void* target) {
    if (_hasPauseAside) {
        if (_pauseAside == target) return;
        // One pause is kept aside: the one kept so far goes into the index.
        _hasPauseAside = false;
        recordFor(_pauseAside).paused = true;
    }
    _pauseAside = target;
    _hasPauseAside = true;
}

bool Scheduler::dropPauseAside(const void* target) {
    if (!_hasPauseAside || _pauseAside != target) return false;
    _hasPauseAside = false;
    return true;
}

Scheduler::TargetRecord* Scheduler::takeRecord(const void* target) {
    TargetRecord* r = nullptr;
    _targets.erase(target, &r);
    return r;
}

void Scheduler::spareRecord(TargetRecord* r) {
    r->update = nullptr;
    r->timers.clear();  // keeps its capacity for the next target
    r->paused = false;
    _records.giveBack(r);
}

void Scheduler::retire(UpdateEntry* u) {
    if (u->dead) return;
    TargetRecord* r = findRecord(u->target);
    if (r && r->update == u) {
        r->update = nullptr;
        forgetIfEmpty(u->target, r);
    }
    retireUnindexed(u);
}

void Scheduler::retireUnindexed(UpdateEntry* u) {
    if (u->dead) return;
    u->dead = true;
    syncSlot(u);
    ++_deadUpdates;
    const bool wasClock = u->clock != nullptr;
    if (wasClock) std::erase(u->clock->_tickers, this);
    if (_updating)
        _retiredUpdates.push_back(u);
    else
        releaseResources(u);
    // The clock was a user of this scheduler; this may unregister the scheduler in turn.
    if (wasClock) removeUser();
}

void Scheduler::retire(TimerEntry* t) {
    if (t->dead) return;
    if (TargetRecord* r = findRecord(t->target)) {
        auto& list = r->timers;
        auto at = std::find(list.begin(), list.end(), t);
        if (at != list.end()) {
            *at = list.back();
            list.pop_back();
        }
        forgetIfEmpty(t->target, r);
    }
    retireUnindexed(t);
}

void Scheduler::retireUnindexed(TimerEntry* t) {
    if (t->dead) return;
    t->dead = true;
    ++_deadTimers;
    if (_updating)
        _retiredTimers.push_back(t);
    else
        releaseResources(t);
}

void Scheduler::sweep() {
    if (_sweeping) return;
    _sweeping = true;
    // The live entries before the first dead one stay where they are.
    const size_t n = _slots.size();
    size_t w = 0;
    while (w < n && !_slots[w].entry->dead) ++w;
    for (size_t i = w; i < n; ++i) {
        const UpdateSlot& slot = _slots[i];
        if (slot.entry->dead) {
            _sweptUpdates.push_back(slot.entry);
            continue;
        }
        slot.entry->slot = w;
        _runs[w] = _runs[i];
        _slots[w++] = slot;
    }
    _runs.resize(w);
    _slots.resize(w);
    partitionDead(_timers, _sweptTimers);
    _deadUpdates = 0;
    _deadTimers = 0;
    // Letting go of callbacks and clocks may unschedule more; those wait for the next sweep.
    for (size_t i = 0; i < _sweptUpdates.size(); ++i) releaseResources(_sweptUpdates[i]);
    for (size_t i = 0; i < _sweptTimers.size(); ++i) releaseResources(_sweptTimers[i]);
    _freeUpdates.insert(_freeUpdates.end(), _sweptUpdates.begin(), _sweptUpdates.end());
    _freeTimers.insert(_freeTimers.end(), _sweptTimers.begin(), _sweptTimers.end());
    _sweptUpdates.clear();
    _sweptTimers.clear();
    _sweeping = false;
}

void Scheduler::releaseRetired() {
    // Letting go may retire more (outside the step now): those are let go at once.
    for (size_t i = 0; i < _retiredUpdates.size(); ++i) releaseResources(_retiredUpdates[i]);
    for (size_t i = 0; i < _retiredTimers.size(); ++i) releaseResources(_retiredTimers[i]);
    _retiredUpdates.clear();
    _retiredTimers.clear();
}

// Inlined where it is asked: most calls find nothing to do.
[[gnu::always_inline]] inline void Scheduler::sweepIfCrowded() {
    if (_updating || _sweeping) return;
    const bool updatesCrowded = _deadUpdates > kSweepSlack && _deadUpdates > _runs.size() / kSweepShare;
    const bool timersCrowded = _deadTimers > kSweepSlack && _deadTimers > _timers.size() / kSweepShare;
    if (updatesCrowded || timersCrowded) sweep();
}

// --- updates ------------------------------------------------------------------------------

void Scheduler::scheduleUpdate(void* target, bool paused, UpdateCallback callback) {
    TargetRecord& record = recordFor(target);
    if (record.update) return;
    addUpdate(target, paused, record)->callback = std::move(callback);
}

Scheduler::UpdateSlot* Scheduler::addNodeUpdate(Node* node, bool paused) {
    if (!node) return nullptr;
    TargetRecord& record = recordFor(node);
    if (record.update) {
        const size_t place = record.update->slot;
        return _runs[place].node == node ? &_slots[place] : nullptr;
    }
    UpdateEntry* u = addUpdate(node, paused, record);
    _runs[u->slot].node = node;
    UpdateSlot& slot = _slots[u->slot];
    slot.data = node->updateData();
    return &slot;
}

void Scheduler::scheduleNodeStep(Node* node, bool paused, NodeStep step, const void* companion) {
    UpdateSlot* slot = addNodeUpdate(node, paused);
    if (!slot) return;
    slot->step = step;
    slot->companion = companion;
    syncSlot(slot->entry);
}

Scheduler::UpdateSlot* Scheduler::nodeUpdateSlot(const Node* node) {
    const TargetRecord* r = findRecord(node);
    if (!r || !r->update) return nullptr;
    const size_t place = r->update->slot;
    return _runs[place].node == node ? &_slots[place] : nullptr;
}

void Scheduler::setNodeStep(const Node* node, NodeStep step, const void* companion) {
    UpdateSlot* slot = nodeUpdateSlot(node);
    if (!slot) return;
    slot->step = step;
    slot->companion = companion;
    syncSlot(slot->entry);
}

void Scheduler::setNodeFetch(const Node* node, const void* first, const void* second) {
    UpdateSlot* slot = nodeUpdateSlot(node);
    if (!slot || slot->step == nullptr) return;
    slot->extra[0] = first;
    slot->extra[1] = second;
}

void Scheduler::scheduleUpdate(Tickable* clock, bool paused) {
    if (!clock || clock == this) return;
    TargetRecord& record = recordFor(clock);
    if (record.update) return;
    UpdateEntry* u = addUpdate(clock, paused, record);
    clock->retain();
    u->clock = clock;
    // Stepped as a node step, by its own run: the step reads nothing more of its place. The
    // clock is no node, so no node's look-up finds this place.
    _runs[u->slot].node = reinterpret_cast<Node*>(clock);
    _slots[u->slot].step = &tickClock;
    syncSlot(u);
    clock->_tickers.push_back(this);
    addUser();
}

void Scheduler::unscheduleUpdate(void* target) {
    TargetRecord* r = findRecord(target);
    if (!r || !r->update) return;
    RefPtr<Scheduler> self(this);
    retire(r->update);
    sweepIfCrowded();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    const TargetRecord* r = findRecord(target);
    return r && r->update;
}

// --- timers -------------------------------------------------------------------------------

void Scheduler::schedule(TimerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    TargetRecord& record = recordFor(target);
    for (TimerEntry* t : record.timers) {
        if (t->key != key) continue;
        // Re-arm in place; a callback re-arming its own timer is replaced once it has returned.
        (t->firing ? t->rearmed : t->callback) = std::move(callback);
        t->interval = interval;
        t->repeat = repeat;
        t->delay = delay;
        t->useDelay = delay > 0.f;
        t->elapsed = 0.0;
        t->timesFired = 0;
        t->generation = ++_generation;
        return;
    }
    TimerEntry* t = takeEntry(_freeTimers);
    t->target = target;
    t->key = key;
    t->callback = std::move(callback);
    t->interval = interval;
    t->delay = delay;
    t->elapsed = 0.0;
    t->repeat = repeat;
    t->timesFired = 0;
    t->useDelay = delay > 0.f;
    t->paused = paused || record.paused;
    t->dead = false;
    t->firing = false;
    t->generation = ++_generation;
    record.timers.push_back(t);
    _timers.push_back(t);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    TargetRecord* r = findRecord(target);
    if (!r) return;
    for (TimerEntry* t : r->timers) {
        if (t->key == key) {
            retire(t);
            break;
        }
    }
    sweepIfCrowded();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    // A target whose pause is kept aside has no record to look for.
    if (dropPauseAside(target)) return;
    TargetRecord* record = takeRecord(target);
    if (!record) return;
    // Most records that go this way only held a pause: nothing retires, so nothing can reach
    // back into this scheduler.
    if (!record->update && record->timers.empty()) {
        spareRecord(record);
        sweepIfCrowded();
        return;
    }
    RefPtr<Scheduler> self(this);
    // The record goes first (with its pause mark); the entries then retire on their own.
    for (TimerEntry* t : record->timers) retireUnindexed(t);
    if (record->update) retireUnindexed(record->update);
    spareRecord(record);
    sweepIfCrowded();
}

void Scheduler::unscheduleAll() {
    RefPtr<Scheduler> self(this);
    const size_t timers = _timers.size();
    for (size_t i = 0; i < timers; ++i) retire(_timers[i]);
    const size_t updates = _slots.size();
    for (size_t i = 0; i < updates; ++i) retire(_slots[i].entry);
    sweepIfCrowded();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const TargetRecord* r = findRecord(target);
    if (!r) return false;
    return std::any_of(r->timers.begin(), r->timers.end(),
                       [&](const TimerEntry* t) { return t->key == key; });
}

// --- pausing ------------------------------------------------------------------------------

void Scheduler::pauseTarget(void* target) {
    TargetRecord* r = findRecord(target);
    if (!r) {
        keepPauseAside(target);
        return;
    }
    TargetRecord& record = *r;
    record.paused = true;
    if (record.update) {
        record.update->paused = true;
        syncSlot(record.update);
    }
    for (TimerEntry* t : record.timers) t->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (dropPauseAside(target)) return;
    TargetRecord* r = findRecord(target);
    if (!r) return;
    TargetRecord& record = *r;
    record.paused = false;
    if (record.update) {
        record.update->paused = false;
        syncSlot(record.update);
    }
    for (TimerEntry* t : record.timers) t->paused = false;
    forgetIfEmpty(target, r);
}

bool Scheduler::isTargetPaused(const void* target) const {
    const TargetRecord* r = findRecord(target);
    return r ? r->paused : _hasPauseAside && _pauseAside == target;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.push_back(std::move(fn));
    _hasFunctions.store(true, std::memory_order_release);
}

// --- the step -----------------------------------------------------------------------------

// Inlined into the step, as fireTimer is.
[[gnu::always_inline]] inline bool Scheduler::callTimer(TimerEntry* t, float fired) {
    const uint64_t gen = t->generation;
    // Called in place: a re-arm from inside leaves its callback aside until this one returns,
    // and a removal lets go of it only at the step's end.
    t->firing = true;
    t->callback(fired);
    t->firing = false;
    if (t->generation == gen) return false;
    // Re-armed from inside.
    t->callback = std::move(t->rearmed);
    t->rearmed = nullptr;
    return true;
}

// Inlined into the step: it runs for every live timer each frame.
[[gnu::always_inline]] inline void Scheduler::fireTimer(TimerEntry* t, float dt) {
    t->elapsed += dt;
    // Most timers fire once a frame for ever, with the frame's delta: they take the checks the
    // loop below would come to for them, and nothing else.
    if (t->interval <= 0.f && !t->useDelay && t->repeat == kRepeatForever) {
        if (t->elapsed + kTimeEpsilon < t->interval) return;
        t->elapsed = 0.0;
        ++t->timesFired;
        callTimer(t, dt);
        return;
    }
    // A timer may fire more than once in a long frame; a re-armed or removed timer stops.
    for (;;) {
        if (t->dead || t->paused) break;
        if (t->useDelay) {
            if (t->elapsed + kTimeEpsilon < t->delay) break;
            t->elapsed -= t->delay;
            t->useDelay = false;
        } else {
            if (t->elapsed + kTimeEpsilon < t->interval) break;
            t->elapsed = t->interval > 0.f ? t->elapsed - t->interval : 0.0;
        }
        const bool last = t->repeat != kRepeatForever && t->timesFired >= t->repeat;
        ++t->timesFired;
        const float fired = t->interval > 0.f ? t->interval : dt;
        if (callTimer(t, fired)) break;
        if (last) retire(t);
        if (t->interval <= 0.f) break;  // once per frame
    }
}

// Inlined into the step: it runs for every live update each frame.
[[gnu::always_inline]] inline void Scheduler::runUpdate(size_t i, float dt) {
    // Read before the call: an update that schedules more may move the slots.
    const UpdateRun& place = _runs[i];
    Node* const node = place.node;
    if (const NodeStep run = place.run) {
        run(node, dt);
        return;
    }
    if (node != nullptr) {
        node->update(dt);
        return;
    }
    _slots[i].entry->callback(dt);
}

void Scheduler::update(float rawDt) {
    RefPtr<Scheduler> self(this);
    const bool nested = _updating;
    _updating = true;
    const float dt = rawDt * _timeScale;

    // Per-frame updates, in registration order; entries added now wait for the next frame.
    // Entries keep their place in memory and removed ones keep their callbacks until the
    // sweep, so a callback that unschedules itself or others runs on safely.
    const size_t updateCount = _runs.size();
    size_t i = 0;
    if (updateCount >= kFetchFrom) {
        // What the update a few places on reads is fetched while this one runs: the node itself
        // only when its class is to be read. The last few updates have nothing left to fetch.
        for (const size_t fetched = updateCount - kPrefetchAhead; i < fetched; ++i) {
            const UpdateSlot& ahead = _slots[i + kPrefetchAhead];
            if (ahead.step == nullptr) prefetch(_runs[i + kPrefetchAhead].node);
            prefetch(ahead.data);
            prefetch(ahead.companion);
            prefetch(ahead.extra[0]);
            prefetch(ahead.extra[1]);
            runUpdate(i, dt);
        }
    }
    for (; i < updateCount; ++i) runUpdate(i, dt);

    // Timers, in scheduling order.
    const size_t timerCount = _timers.size();
    for (size_t ti = 0; ti < timerCount; ++ti) {
        TimerEntry* t = _timers[ti];
        if (!t->dead && !t->paused) fireTimer(t, dt);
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
    if (_updating) return;
    // Most steps retire nothing: the call is made only for those that did.
    if (!_retiredUpdates.empty() || !_retiredTimers.empty()) releaseRetired();
    sweepIfCrowded();
}

}  // namespace engine
