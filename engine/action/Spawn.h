// Runs actions side by side; it lasts as long as its longest child. Shorter children are
// finished (updated to their end and stopped) as soon as their own time is up.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Children up to the first null, as Sequence::create.
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...),
                      "Spawn::create takes actions");
        FiniteTimeAction* const list[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        size_t count = 0;
        while (count < std::size(list) && list[count]) ++count;
        return createFrom(list, count);
    }
    // Null entries are skipped.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    void cancel() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    // The children in [first, first + count), nulls skipped: no list of them is made on the way.
    static Spawn* createFrom(FiniteTimeAction* const* first, size_t count);
    bool initFrom(FiniteTimeAction* const* first, size_t count);

    struct Child {
        RefPtr<FiniteTimeAction> action;
        float duration;
        bool finished;
    };
    std::vector<Child> _children;
    unsigned _run = 0;
};

}  // namespace engine
