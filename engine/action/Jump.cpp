#include "engine/action/Jump.h"

#include <cmath>

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpBy();
    return finishCreate(a, a->initWithDuration(duration, position, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    _delta = position;
    _height = height;
    _jumps = jumps;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _previousPosition = _startPosition = target->getPosition();
}

void JumpBy::update(float time) {
    if (!_target) return;
    // Each hop is the parabola 4h·f·(1-f) over its share f of the time.
    float frac = std::fmod(time * static_cast<float>(_jumps), 1.f);
    float y = _height * 4.f * frac * (1.f - frac) + _delta.y * time;
    float x = _delta.x * time;
    _startPosition += _target->getPosition() - _previousPosition;
    Vec2 p = _startPosition + Vec2{x, y};
    _target->setPosition(p);
    _previousPosition = p;
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    return finishCreate(a, a->initWithDuration(duration, position, height, jumps));
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    _endPosition = position;
    return JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _endPosition - target->getPosition();
}

JumpTo* JumpTo::clone() const { return create(_duration, _endPosition, _height, _jumps); }

}  // namespace engine
