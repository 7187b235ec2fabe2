#include "engine/action/Sequence.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <typeinfo>

#include "engine/action/ActionCreate.h"
#include "engine/action/DelayTime.h"

namespace engine {

namespace {
// How far below a delay's end its quiet steps stop, as a share of the time: far beyond the
// rounding of the few float operations between the elapsed time and the time compared with
// the end (a few shares of 2^-24). A delay whose end leaves less room than kQuietRoomShare of
// it above the slack gets no quiet steps.
constexpr double kQuietMargin = 1.0 - 1e-5;
constexpr double kQuietRoomShare = 1e-3;
// No elapsed time is below it.
constexpr double kNotQuiet = -std::numeric_limits<double>::infinity();
}  // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createFrom(actions.data(), actions.size());
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    FiniteTimeAction* const both[] = {one, two};
    return createFrom(both, std::size(both));
}

Sequence* Sequence::createFrom(FiniteTimeAction* const* first, size_t count) {
    auto* s = new Sequence();
    return finishCreate(s, s->initFrom(first, count));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    return initFrom(actions.data(), actions.size());
}

bool Sequence::initFrom(FiniteTimeAction* const* first, size_t count) {
    for (Child& c : _inlineChildren) c = Child{};
    _heapChildren.clear();
    const auto given = static_cast<size_t>(std::count_if(first, first + count, [](FiniteTimeAction* a) { return a != nullptr; }));
    if (given > kInlineChildren) {
        _heapChildren.resize(given);
        _children = _heapChildren.data();
    } else {
        _children = _inlineChildren;
    }
    _count = 0;
    _quietBelow = kNotQuiet;
    float total = 0.f;
    for (size_t i = 0; i < count; ++i) {
        FiniteTimeAction* a = first[i];
        if (!a) continue;
        total += std::max(a->getDuration(), 0.f);
        _children[_count++] = {RefPtr<FiniteTimeAction>(a), total};
    }
    return ActionInterval::initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _next = 0;
    _nextStarted = false;
    _quietBelow = kNotQuiet;
    ++_run;
}

void Sequence::noteChildStarted() {
    _quietBelow = kNotQuiet;
    const FiniteTimeAction* child = _children[_next].action.get();
    if (typeid(*child) != typeid(DelayTime)) return;
    // Below the end less the slack the fast path's reckoning stays short of the end (so the
    // progress stays below 1 and the sequence is not done); the margin covers its rounding.
    const double end = _children[_next].end;
    const double room = end - timeSlack(_duration);
    if (!(room > kQuietRoomShare * end)) return;
    _quietBelow = room * kQuietMargin;
    _quietDuration = _duration;
}

[[gnu::always_inline]] inline void Sequence::progress(float time) {
    if (!_target) return;
    // Most steps fall inside the child under way: nothing ends and nothing starts, and the
    // child is told its progress as the general path below would tell it.
    if (_nextStarted && time < 1.f) {
        const float elapsed = time * _duration;
        const double reached = std::max(elapsed, 0.f) + timeSlack(_duration);
        const Child& current = _children[_next];  // a started child is never past the last
        if (!(reached >= current.end)) {
            RefPtr<Sequence> keep(this);
            const float start = _next == 0 ? 0.f : _children[_next - 1].end;
            const float length = current.end - start;
            current.action->update((elapsed - start) / length);
            return;
        }
    }
    updateSteps(time);
}

void Sequence::step(float dt) {
    // Inside a plain delay, short of its end, the step would only move the clock on. A step
    // goes forward, so a clock already past the quiet time (every other child's) tells first.
    if (_elapsed < _quietBelow && dt >= 0.f && !_firstTick && _nextStarted && _duration == _quietDuration) {
        const double elapsed = _elapsed + dt;
        if (elapsed < _quietBelow) {
            _elapsed = elapsed;
            _done = false;
            return;
        }
    }
    progress(advanceClock(dt));
    noteDone();
}

void Sequence::update(float time) { progress(time); }

void Sequence::updateSteps(float time) {
    RefPtr<Sequence> keep(this);
    const unsigned run = _run;
    auto interrupted = [&] { return _cancelled || run != _run || !_target; };

    const float elapsed = time * _duration;
    // Before the start (an ease that dips below 0) counts as the start for finishing children.
    const double reached = std::max(elapsed, 0.f) + timeSlack(_duration);
    const size_t n = _count;

    // Finish every child whose end the time has reached (all of them at the end).
    while (_next < n && (time >= 1.f || reached >= _children[_next].end)) {
        FiniteTimeAction* child = _children[_next].action.get();  // held by this sequence
        if (!_nextStarted) child->startWithTarget(_target);
        _nextStarted = false;
        ++_next;
        child->update(1.f);
        if (interrupted()) return;
        child->stop();
        if (interrupted()) return;
    }
    if (_next >= n) return;

    FiniteTimeAction* child = _children[_next].action.get();
    if (!_nextStarted) {
        child->startWithTarget(_target);
        _nextStarted = true;
        noteChildStarted();
        if (interrupted()) return;
    }
    float start = _next == 0 ? 0.f : _children[_next - 1].end;
    float length = _children[_next].end - start;  // > 0: zero-length children finish in the loop above
    child->update((elapsed - start) / length);
}

void Sequence::stop() {
    if (_nextStarted && _next < _count) {
        _nextStarted = false;
        RefPtr<FiniteTimeAction> child = _children[_next].action;
        child->stop();
    }
    ActionInterval::stop();
}

void Sequence::cancel() {
    ActionInterval::cancel();
    for (Child& c : children()) c.action->cancel();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_count);
    for (const Child& c : children()) copies.push_back(c.action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(_count);
    for (size_t i = _count; i-- > 0;) {
        FiniteTimeAction* r = _children[i].action->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

}  // namespace engine
