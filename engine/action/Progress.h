// Percentage changes of a progress node (any node that is a ProgressTarget). On another node
// they do nothing but report the mistake once.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class ProgressTarget;

// From the node's percentage when it starts to `percent`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override { return nullptr; }

private:
    float _to = 0.f;
    float _from = 0.f;
    ProgressTarget* _progress = nullptr;  // the target seen as a progress node, or null
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool initWithDuration(float duration, float fromPercent, float toPercent);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    float _to = 0.f;
    float _from = 0.f;
    ProgressTarget* _progress = nullptr;
};

}  // namespace engine
