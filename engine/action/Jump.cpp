/*
 * Moves a node along a straight displacement with parabolic hops added to its height. Starting an
 * action records the node's position in _track, and updates then place the node relative to it.
 * JumpTo reuses JumpBy and works out the displacement at start.
 */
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
    _track.begin(target->getPosition());
    _endPosition = _track.start + _delta;
}

void JumpBy::update(float time) {
    if (!_target) return;
    // The end itself, exactly (an ease may pass above 1 before it).
    if (time == 1.f) {
        // Landing on the stored end point avoids the rounding of start plus a scaled displacement.
        _track.finish(_target, _endPosition);
        return;
    }
    // Each hop is the parabola 4h·f·(1-f) over its share f of the time.
    float frac = std::fmod(time * static_cast<float>(_jumps), 1.f);
    // With height 40 and 2 jumps, time 0.25 gives frac 0.5, the top of the first hop, so y is 40
    // plus a quarter of _delta.y. Zero jumps keep frac at 0 and leave a straight move.
    float y = _height * 4.f * frac * (1.f - frac) + _delta.y * time;
    float x = _delta.x * time;
    _track.place(_target, Vec2{x, y});
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }
// The height keeps its sign, so the way back also hops in the same direction.
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    return finishCreate(a, a->initWithDuration(duration, position, height, jumps));
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    _toPosition = position;
    // The zero displacement is a placeholder until startWithTarget() knows where the node is.
    return JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base start, which sets _endPosition from the old _delta. Both values are
    // replaced here, so a restart from another place still ends at _toPosition.
    _delta = _toPosition - target->getPosition();
    _endPosition = _toPosition;
}

JumpTo* JumpTo::clone() const { return create(_duration, _toPosition, _height, _jumps); }

}  // namespace engine
