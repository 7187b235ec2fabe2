/*
 * Drives several children from one clock. Update turns the spawn's progress into elapsed time,
 * passes that progress straight on to children as long as the spawn, and rescales it for shorter
 * ones, which are finished once and then skipped. Child calls may stop, cancel or restart the
 * spawn, so _run, _cancelled and _target are checked after them before update goes on. Reversing
 * uses Sequence and DelayTime to line shorter children up with the end.
 */
#include "engine/action/Spawn.h"

#include <algorithm>
#include <iterator>

#include "engine/action/ActionCreate.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createFrom(actions.data(), actions.size());
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    FiniteTimeAction* const both[] = {one, two};
    return createFrom(both, std::size(both));
}

Spawn* Spawn::createFrom(FiniteTimeAction* const* first, size_t count) {
    auto* s = new Spawn();
    return finishCreate(s, s->initFrom(first, count));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    return initFrom(actions.data(), actions.size());
}

bool Spawn::initFrom(FiniteTimeAction* const* first, size_t count) {
    _children.clear();
    _children.reserve(count);
    float longest = 0.f;
    for (size_t i = 0; i < count; ++i) {
        FiniteTimeAction* a = first[i];
        if (!a) continue;
        float d = std::max(a->getDuration(), 0.f);
        longest = std::max(longest, d);
        _children.push_back({RefPtr<FiniteTimeAction>(a), d, false});
    }
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = ++_run;
    // Cleared in a loop of its own, before a child's start can cut the loop below short.
    for (Child& c : _children) c.finished = false;
    for (size_t i = 0; i < _children.size(); ++i) {
        RefPtr<FiniteTimeAction> a = _children[i].action;
        a->startWithTarget(target);
        // A child's start may have begun a newer run; the rest of this loop belongs to the old
        // one.
        if (_cancelled || run != _run) return;
    }
}

void Spawn::update(float time) {
    if (!_target) return;
    RefPtr<Spawn> keep(this);
    const unsigned run = _run;
    const float elapsed = time * _duration;
    const double reached = std::max(elapsed, 0.f) + timeSlack(_duration);
    for (size_t i = 0; i < _children.size(); ++i) {
        Child& c = _children[i];
        if (c.finished) continue;
        FiniteTimeAction* a = c.action.get();  // held by this spawn, which `keep` holds
        if (c.duration >= _duration) {
            // The longest children follow the spawn's own time, overshoot of an ease included;
            // they stop with the spawn.
            a->update(time);
        } else if (time >= 1.f || reached >= c.duration) {
            // Later updates skip a finished child, so its end is not applied again in this run.
            c.finished = true;
            a->update(1.f);
            if (_cancelled || run != _run || !_target) return;
            a->stop();
        } else {
            // A child of 0.5 in a spawn of 2 at time 0.1 has elapsed 0.2, so its progress is 0.4.
            a->update(elapsed / c.duration);
        }
        if (_cancelled || run != _run || !_target) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _children.size(); ++i) {
        Child& c = _children[i];
        // Children as long as the spawn are not marked in update, so they get their stop here.
        if (c.finished) continue;
        c.finished = true;
        RefPtr<FiniteTimeAction> a = c.action;
        a->stop();
    }
    ActionInterval::stop();
}

void Spawn::cancel() {
    ActionInterval::cancel();
    for (Child& c : _children) c.action->cancel();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_children.size());
    for (const Child& c : _children) copies.push_back(c.action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(_children.size());
    for (const Child& c : _children) {
        FiniteTimeAction* r = c.action->reverse();
        if (!r) return nullptr;
        // A shorter child ran at the start, so its reverse runs at the end.
        if (c.duration < _duration)
            r = Sequence::create(DelayTime::create(_duration - c.duration), r);
        // For a spawn of 3 and a child of 1 the delay is 2, so the padded reverse lasts 3 again.
        reversed.push_back(r);
    }
    return create(reversed);
}

}  // namespace engine
