// Blinks the node a number of times over the duration; when the blink stops (finished, or
// stopped by the sequence or repeat it runs in) the node gets back the visibility it had when
// the blink started.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    int _times = 0;
    bool _originalState = true;
};

}  // namespace engine
