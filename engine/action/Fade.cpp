/*
 * Fades a node's opacity linearly from the value it has when the action starts to a fixed end
 * value. FadeTo does the work; FadeIn and FadeOut just fix the end at 255 or 0 and are each
 * other's reverse.
 */
#include "engine/action/Fade.h"

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"
#include "engine/action/ColorMath.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    return finishCreate(a, a->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _toOpacity = opacity;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start and not at creation, so a rerun or a clone begins from the opacity of
    // that moment.
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!_target) return;
    float from = _fromOpacity;
    // Computed in float because the difference may be negative: 200 to 100 at time 0.25 gives 175.
    // An overshooting ease can take the sum outside 0..255 before channelFromFloat receives it.
    _target->setOpacity(channelFromFloat(from + (static_cast<float>(_toOpacity) - from) * time));
}

FadeTo* FadeTo::clone() const { return create(_duration, _toOpacity); }

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    return finishCreate(a, a->initWithDuration(duration, kOpaque));
}
FadeIn* FadeIn::clone() const { return create(_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    return finishCreate(a, a->initWithDuration(duration, kTransparent));
}
FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

}  // namespace engine
