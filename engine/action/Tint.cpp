/*
 * Moves a node's colour linearly over an interval, either to a fixed colour or by a signed amount
 * per channel. Both kinds store the node's colour in startWithTarget, and each update computes
 * from that stored start, not from the colour set last, so rounding does not build up. Clones take
 * over the settings but not the stored start.
 */
#include "engine/action/Tint.h"

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"
#include "engine/action/ColorMath.h"

namespace engine {

namespace {
// The sum may leave the byte range before the conversion: from 200 with delta 100, time 0.5 hands
// on 250 and time 1 hands on 300.
uint8_t lerpChannel(float from, float delta, float time) {
    return channelFromFloat(from + delta * time);
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    return finishCreate(a, a->initWithDuration(duration, color));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    _to = color;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float time) {
    if (!_target) return;
    auto f = [](uint8_t c) { return static_cast<float>(c); };
    // A channel that falls has a negative delta: from 200 to 100 it is -100, so time 0.25 gives
    // 175.
    _target->setColor({lerpChannel(f(_from.r), f(_to.r) - f(_from.r), time),
                       lerpChannel(f(_from.g), f(_to.g) - f(_from.g), time),
                       lerpChannel(f(_from.b), f(_to.b) - f(_from.b), time)});
}

TintTo* TintTo::clone() const { return create(_duration, _to); }

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* a = new TintBy();
    return finishCreate(a, a->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen,
                              int16_t deltaBlue) {
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is widened to int16_t, the type of the deltas.
    const Color3B& c = target->getColor();
    _fromR = c.r;
    _fromG = c.g;
    _fromB = c.b;
}

void TintBy::update(float time) {
    if (!_target) return;
    _target->setColor({lerpChannel(_fromR, _deltaR, time), lerpChannel(_fromG, _deltaG, time),
                       lerpChannel(_fromB, _deltaB, time)});
}

TintBy* TintBy::clone() const { return create(_duration, _deltaR, _deltaG, _deltaB); }

// The reversed action adds the negated amounts to the colour the node has when that action starts,
// not to the colour this one started from.
TintBy* TintBy::reverse() const {
    return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                  static_cast<int16_t>(-_deltaB));
}

}  // namespace engine
