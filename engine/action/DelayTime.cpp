/*
 * Waits by letting the interval's clock run with no update of its own; reversed, a wait is the
 * same wait.
 */
#include "engine/action/DelayTime.h"

#include "engine/action/ActionCreate.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    return finishCreate(a, a->initWithDuration(clampDuration(duration)));
}

DelayTime* DelayTime::clone() const { return create(_duration); }
DelayTime* DelayTime::reverse() const { return create(_duration); }

}  // namespace engine
