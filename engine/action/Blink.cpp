/*
 * Works out visibility from the progress alone, so uneven steps don't shift the rhythm. Stopping
 * writes back what starting saved, so a start has to come first.
 */
#include "engine/action/Blink.h"

#include <cmath>

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink();
    return finishCreate(a, a->initWithDuration(duration, blinks));
}

bool Blink::initWithDuration(float duration, int blinks) {
    _times = blinks;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalState = target->isVisible();
}

void Blink::update(float time) {
    // The count check also keeps the division below away from zero.
    if (!_target || _times <= 0 || isDone()) return;
    // Each blink is one slice of the time: hidden in its first half, shown in its second.
    float slice = 1.f / static_cast<float>(_times);
    float m = std::fmod(time, slice);
    // With 2 blinks a slice is 0.5: time 0.1 hides the node, 0.3 shows it, 0.6 hides it again.
    _target->setVisible(m > slice / 2.f);
}

void Blink::stop() {
    if (_target) _target->setVisible(_originalState);
    ActionInterval::stop();
}

Blink* Blink::clone() const { return create(_duration, _times); }
Blink* Blink::reverse() const { return clone(); }

}  // namespace engine
