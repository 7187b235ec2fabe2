// Runs actions one after the other. Zero-length steps (instants, delays of 0) run as soon as
// the time reaches them, so a sequence that starts with them runs them on its first step; one
// large step finishes every child it covers, in order. A child that stops the sequence or
// removes its node (a CallFunc) ends the sequence's work at once.
#pragma once

#include <cstddef>
#include <iterator>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Children up to the first null (the classic null-terminated list: create(a, b, nullptr)).
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...),
                      "Sequence::create takes actions");
        FiniteTimeAction* const list[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        size_t count = 0;
        while (count < std::size(list) && list[count]) ++count;
        return createFrom(list, count);
    }
    // Null entries are skipped; an empty list makes a sequence that ends on its first step.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    // The interval's step, with this sequence's update made in place.
    void step(float dt) override;
    void update(float time) override;
    void stop() override;
    void cancel() override;
    Sequence* clone() const override;
    // Each child reversed, in reverse order; null when a child has no reverse.
    Sequence* reverse() const override;

    size_t getActionCount() const { return _count; }

private:
    // Sequences of up to this many children (nearly all of them) keep them inside the object,
    // so that a step finds them without a fetch of their own; longer ones on the heap.
    static constexpr size_t kInlineChildren = 4;

    // The children in [first, first + count), nulls skipped: no list of them is made on the way.
    static Sequence* createFrom(FiniteTimeAction* const* first, size_t count);
    bool initFrom(FiniteTimeAction* const* first, size_t count);
    // What update does, inlined into step and update.
    void progress(float time);
    // update past the fast path: children end or start in this step.
    void updateSteps(float time);
    // The child under way has just started: where its quiet steps end (see _quietBelow).
    void noteChildStarted();

    struct Child {
        RefPtr<FiniteTimeAction> action;
        float end = 0.f;  // its end time from the sequence's start
    };
    std::span<Child> children() const { return {_children, _count}; }

    // What a step reads comes first, right after the clock, then the first children: a step
    // inside the child under way reads the fewest cache lines. _children is one block, what a
    // step reads of its children: _inlineChildren or _heapChildren's.
    Child* _children = _inlineChildren;
    size_t _next = 0;          // first child not finished yet
    bool _nextStarted = false; // whether that child has been started
    unsigned _run = 0;         // bumped on every start, so a restart inside a callback is seen
    // While the child under way is a plain delay (its update does nothing), a step to an
    // elapsed time below this, with the duration it was worked out for, ends nothing and shows
    // nothing: only the clock moves on. Below no time for any other child.
    double _quietBelow = -std::numeric_limits<double>::infinity();
    float _quietDuration = 0.f;
    size_t _count = 0;
    Child _inlineChildren[kInlineChildren];
    std::vector<Child> _heapChildren;
};

}  // namespace engine
