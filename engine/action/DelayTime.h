// Does nothing for its duration: the wait step of sequences.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    // A delay of 0 or less ends on its first step.
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace engine
