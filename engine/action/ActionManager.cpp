#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/action/Action.h"

namespace engine {

ActionManager* ActionManager::create() {
    auto* m = new ActionManager();
    m->autorelease();
    return m;
}

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
    for (TargetEntry* e : _spare) delete e;
}

ActionManager::TargetEntry* ActionManager::find(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetEntry* e = find(target);
    if (!e) {
        if (_spare.empty()) {
            e = new TargetEntry();
        } else {
            e = _spare.back();
            _spare.pop_back();
        }
        e->target = target;
        e->paused = paused;
        e->dead = false;
        e->hasHoles = false;
        target->retain();
        _targets.push_back(e);
        _index[target] = e;
    }
    action->retain();
    e->actions.push_back({action, _updating});
    action->startWithTarget(target);
}

void ActionManager::removeSlot(TargetEntry& e, size_t index) {
    Action* a = e.actions[index].action;
    if (!a) return;
    e.actions[index].action = nullptr;
    a->cancel();
    if (_updating) {
        e.hasHoles = true;
        _needsCompact = true;
    } else {
        e.actions.erase(e.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    a->release();
    bool empty = std::none_of(e.actions.begin(), e.actions.end(),
                              [](const Slot& s) { return s.action != nullptr; });
    if (empty) dropTarget(&e);
}

void ActionManager::dropTarget(TargetEntry* e) {
    if (e->dead) return;
    e->dead = true;
    _index.erase(e->target);
    Node* t = e->target;
    if (_updating) {
        _needsCompact = true;
        // keep the node alive until compaction, so an action still stepping it stays valid
    } else {
        compact();
    }
    (void)t;
}

void ActionManager::compact() {
    size_t w = 0;
    for (size_t r = 0; r < _targets.size(); ++r) {
        TargetEntry* e = _targets[r];
        if (e->dead) {
            for (Slot& s : e->actions)
                if (s.action) s.action->release();
            e->actions.clear();
            Node* t = e->target;
            e->target = nullptr;
            _spare.push_back(e);
            t->release();
            continue;
        }
        if (e->hasHoles) {
            auto& v = e->actions;
            v.erase(std::remove_if(v.begin(), v.end(), [](const Slot& s) { return !s.action; }),
                    v.end());
            e->hasHoles = false;
        }
        for (Slot& s : e->actions) s.fresh = false;
        _targets[w++] = e;
    }
    _targets.resize(w);
    _needsCompact = false;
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
        if (e->dead) return;
        Action* a = e->actions[i].action;
        if (a && a->getTag() == tag) removeSlot(*e, i);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* e = find(target);
    if (!e) return;
    for (Slot& s : e->actions) {
        if (s.action) {
            s.action->cancel();
            s.action->release();
            s.action = nullptr;
        }
    }
    e->hasHoles = true;
    dropTarget(e);
}

void ActionManager::removeAllActions() {
    std::vector<TargetEntry*> copy = _targets;
    for (TargetEntry* e : copy)
        if (!e->dead) removeAllActionsFromTarget(e->target);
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
        if (!e->dead) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    TargetEntry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    _updating = true;
    RefPtr<ActionManager> self(this);
    // Targets added during this pass sit beyond `count` and wait for the next pass.
    size_t count = _targets.size();
    for (size_t ti = 0; ti < count; ++ti) {
        TargetEntry* e = _targets[ti];
        if (e->dead || e->paused) continue;
        size_t n = e->actions.size();
        for (size_t i = 0; i < n && !e->dead && !e->paused; ++i) {
            Slot& s = e->actions[i];
            if (!s.action || s.fresh) continue;
            Action* a = s.action;
            a->retain();
            a->step(dt);
            // the slot may have moved if the vector grew; look the action up again
            if (!e->dead && i < e->actions.size() && e->actions[i].action == a && a->isDone()) {
                a->stop();
                removeSlot(*e, i);
            }
            a->release();
        }
    }
    _updating = false;
    compact();
}

}  // namespace engine
