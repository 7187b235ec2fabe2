// Runs an action faster or slower: every step of the inner action is scaled by the speed.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool initWithAction(ActionInterval* action, float speed);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    void cancel() override;
    bool isDone() const override;
    Speed* clone() const override;
    Speed* reverse() const override;

    float getSpeed() const { return _speed; }
    // Takes effect from the next step.
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _innerAction.get(); }

private:
    RefPtr<ActionInterval> _innerAction;
    float _speed = 1.f;
};

}  // namespace engine
