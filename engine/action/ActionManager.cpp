#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/2d/Node.h"
#include "engine/action/Action.h"
#include "engine/base/Prefetch.h"

namespace engine {

namespace {
// Dropped targets left before a sweep runs outside a step: at least this many, and more than
// one in kSweepShare of all targets (the steps skip the rest on their way).
constexpr size_t kSweepSlack = 8;
constexpr size_t kSweepShare = 8;
// How far ahead of the target being stepped the step fetches, in three stages that each read
// what the one before fetched: the entry, then its list of actions, then its first action.
constexpr size_t kFetchEntryAhead = 6;
constexpr size_t kFetchListAhead = 4;
constexpr size_t kFetchActionAhead = 2;
static_assert(kFetchEntryAhead > kFetchListAhead && kFetchListAhead > kFetchActionAhead);
// Fewer targets than this are stepped without fetching ahead: what a step reads of them is
// still in the cache from the step before, and the fetches would only cost instructions.
constexpr size_t kFetchFrom = 64;
static_assert(kFetchFrom > kFetchEntryAhead);

// An action is fetched as two cache lines: the allocator places objects on 16-byte bounds, so
// an interval action's clock (some 50 bytes in) and a composite's inner actions mostly lie on
// the line after the one its start is on.
inline void prefetchAction(const Action* a) {
    prefetch(a);
    prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(a) + kCacheLine));
}
}  // namespace

ActionManager* ActionManager::create() {
    auto* m = new ActionManager();
    m->autorelease();
    return m;
}

ActionManager::~ActionManager() {
    removeAllActions();
    sweep();
}

ActionManager::TargetEntry* ActionManager::find(const Node* target) const {
    TargetEntry* const* e = _index.find(target);
    return e ? *e : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetEntry* e = find(target);
    if (!e) {
        e = _spare.take();
        e->target = target;
        e->halted = paused ? TargetEntry::kPaused : 0;
        e->hasHoles = false;
        target->retain();
        target->_actionsEverRun = true;
        _targets.push_back(e);
        _index.set(target, e);
    }
    action->retain();
    e->actions.push_back({action, _updating ? _step : 0});
    action->startWithTarget(target);
}

void ActionManager::removeSlot(TargetEntry& e, size_t index) {
    Action* a = e.actions[index].action;
    if (!a) return;
    e.actions[index].action = nullptr;
    a->cancel();
    if (_updating) {
        if (!e.hasHoles) _holed.push_back(&e);
        e.hasHoles = true;
        _removedDuringStep.push_back(a);
    } else {
        e.actions.erase(index);
        a->release();
    }
    bool empty = std::none_of(e.actions.begin(), e.actions.end(),
                              [](const Slot& s) { return s.action != nullptr; });
    if (empty) dropTarget(&e);
}

void ActionManager::dropTarget(TargetEntry* e) {
    if (e->isDead()) return;
    e->halted |= TargetEntry::kDead;
    ++_deadTargets;
    _index.erase(e->target);
    if (_updating) {
        // The node stays alive until the step's end, so an action still stepping it stays valid.
        _dropped.push_back(e);
        return;
    }
    // Between steps the node goes at once; the empty entry waits for the sweep.
    e->actions.clear();
    Node* t = std::exchange(e->target, nullptr);
    sweepIfCrowded();
    if (t) t->release();
}

void ActionManager::finishStep() {
    for (TargetEntry* e : _holed) {
        e->actions.removeIf([](const Slot& s) { return s.action == nullptr; });
        e->hasHoles = false;
    }
    _holed.clear();
    for (TargetEntry* e : _dropped) {
        e->actions.clear();
        if (Node* t = std::exchange(e->target, nullptr)) _removedDuringStep.push_back(t);
    }
    _dropped.clear();
    // Releasing may destroy nodes that reach back into this manager (between steps now, so
    // whatever they remove goes at once): the list is taken first and walked by index.
    _releasing.swap(_removedDuringStep);
    for (size_t i = 0; i < _releasing.size(); ++i) _releasing[i]->release();
    _releasing.clear();
    sweepIfCrowded();
}

void ActionManager::sweepIfCrowded() {
    if (!_updating && _deadTargets > kSweepSlack && _deadTargets > _targets.size() / kSweepShare)
        sweep();
}

void ActionManager::sweep() {
    // Dropped entries have let go of their node and actions already: this only moves memory.
    size_t w = 0;
    for (TargetEntry* e : _targets) {
        if (e->isDead()) {
            e->actions.clear();
            _spare.giveBack(e);
            continue;
        }
        _targets[w++] = e;
    }
    _targets.resize(w);
    _deadTargets = 0;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    TargetEntry* e = find(action->getOriginalTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i].action == action) {
            removeSlot(*e, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i].action;
        if (a && a->getTag() == tag) {
            removeSlot(*e, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    TargetEntry* e = find(target);
    if (!e) return;
    RefPtr<Node> keep(target);
    for (size_t i = e->actions.size(); i-- > 0;) {
        if (e->isDead()) return;
        Action* a = e->actions[i].action;
        if (a && a->getTag() == tag) removeSlot(*e, i);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* e = find(target);
    if (!e) return;
    for (Slot& s : e->actions) {
        if (Action* a = std::exchange(s.action, nullptr)) {
            a->cancel();
            if (_updating)
                _removedDuringStep.push_back(a);
            else
                a->release();
        }
    }
    dropTarget(e);
}

void ActionManager::removeAllActions() {
    std::vector<TargetEntry*> copy = _targets;
    for (TargetEntry* e : copy)
        if (!e->isDead()) removeAllActionsFromTarget(e->target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    TargetEntry* e = find(target);
    if (!e) return nullptr;
    for (const Slot& s : e->actions)
        if (s.action && s.action->getTag() == tag) return s.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetEntry* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                             [](const Slot& s) { return s.action != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (TargetEntry* e : _targets)
        if (!e->isDead()) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* e = find(target)) e->halted |= TargetEntry::kPaused;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* e = find(target)) e->halted &= static_cast<uint8_t>(~TargetEntry::kPaused);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    TargetEntry* e = find(target);
    return e && (e->halted & TargetEntry::kPaused) != 0;
}

inline void ActionManager::prefetchFirstAction(const TargetEntry& e) {
    prefetchAction(e.actions.empty() ? nullptr : e.actions.front().action);
}

inline void ActionManager::stepTarget(TargetEntry& e, uint64_t step, float dt) {
    if (e.halted) return;
    const size_t n = e.actions.size();
    for (size_t i = 0; i < n; ++i) {
        Slot& s = e.actions[i];
        Action* a = s.action;
        if (!a || s.addedInStep == step) continue;
        // Removed during the step, the action stays alive until its end.
        a->step(dt);
        // Asked first (it only reads, and the action lives to the step's end): most steps
        // end nothing, and an endless action is not asked. The slot may have moved if the
        // list grew; look the action up again.
        if (!a->isEndless() && a->isDone() && !e.isDead() && i < e.actions.size() && e.actions[i].action == a) {
            a->stop();
            removeSlot(e, i);
        }
        // The action may have paused its node or dropped it.
        if (e.halted) return;
    }
}

void ActionManager::update(float dt) {
    _updating = true;
    const uint64_t step = ++_step;
    RefPtr<ActionManager> self(this);
    // Targets added during this pass sit beyond `count` and wait for the next pass.
    const size_t count = _targets.size();
    size_t ti = 0;
    if (count >= kFetchFrom) {
        // While the target stepped has all three fetch stages ahead of it the fetches need no
        // bounds check; the last few targets take the checked ones.
        const size_t unchecked = count - kFetchEntryAhead;
        for (; ti < unchecked; ++ti) {
            prefetch(_targets[ti + kFetchEntryAhead]);
            prefetch(_targets[ti + kFetchListAhead]->actions.data());
            prefetchFirstAction(*_targets[ti + kFetchActionAhead]);
            stepTarget(*_targets[ti], step, dt);
        }
        for (; ti < count; ++ti) {
            if (ti + kFetchListAhead < count) prefetch(_targets[ti + kFetchListAhead]->actions.data());
            if (ti + kFetchActionAhead < count) prefetchFirstAction(*_targets[ti + kFetchActionAhead]);
            stepTarget(*_targets[ti], step, dt);
        }
    } else {
        for (; ti < count; ++ti) stepTarget(*_targets[ti], step, dt);
    }
    _updating = false;
    // Most steps remove nothing: then only a sweep may be due. Whatever a step removes puts
    // an action (or a node) on _removedDuringStep, so that one list tells.
    if (_removedDuringStep.empty())
        sweepIfCrowded();
    else
        finishStep();
}

}  // namespace engine
