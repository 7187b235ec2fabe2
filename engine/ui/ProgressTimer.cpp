/*
 * Holds the sprite and the settings of a progress display, keeping the percentage and midpoint in
 * range as they are set.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* t = makeAutoreleased<ProgressTimer>();
    if (t) t->setSprite(sprite);
    return t;
}

bool ProgressTimer::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite.reset(sprite);
    // The size is read once, here; resizing the sprite later does not resize the timer.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    // Clamping alone would let not-a-number through, since its comparisons are all false.
    _percentage = std::isnan(percentage) ? kMinPercentage
                                         : std::clamp(percentage, kMinPercentage, kMaxPercentage);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
}

}  // namespace engine
