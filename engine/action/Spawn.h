// Runs actions side by side; it lasts as long as its longest child. Shorter children are
// finished (updated to their end and stopped) as soon as their own time is up.
#pragma once

#include <cstddef>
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
        FiniteTimeAction* list[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        std::vector<FiniteTimeAction*> actions;
        actions.reserve(sizeof...(Rest) + 1);
        for (FiniteTimeAction* a : list) {
            if (!a) break;
            actions.push_back(a);
        }
        return create(actions);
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
    struct Child {
        RefPtr<FiniteTimeAction> action;
        float duration;
        bool finished;
    };
    std::vector<Child> _children;
    unsigned _run = 0;
};

}  // namespace engine
