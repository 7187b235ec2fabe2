#include "engine/action/Move.h"

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition) {
    auto* a = new MoveBy();
    return finishCreate(a, a->initWithDuration(duration, deltaPosition));
}

bool MoveBy::initWithDuration(float duration, const Vec2& deltaPosition) {
    _positionDelta = deltaPosition;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _previousPosition = _startPosition = target->getPosition();
}

void MoveBy::update(float time) {
    if (!_target) return;
    // Whatever moved the node since our last step (another move, game code) shifts our start.
    _startPosition += _target->getPosition() - _previousPosition;
    Vec2 p = _startPosition + _positionDelta * time;
    _target->setPosition(p);
    _previousPosition = p;
}

MoveBy* MoveBy::clone() const { return create(_duration, _positionDelta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_positionDelta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    return finishCreate(a, a->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _endPosition = position;
    return MoveBy::initWithDuration(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _positionDelta = _endPosition - target->getPosition();
}

MoveTo* MoveTo::clone() const { return create(_duration, _endPosition); }

}  // namespace engine
