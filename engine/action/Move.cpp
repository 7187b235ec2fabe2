/*
 * Moves a node in a straight line by a displacement, or to a point. MoveBy records the starting
 * position in _track at start and places the node from there on updates; MoveTo fills in the
 * displacement when it starts and leaves the updating to MoveBy.
 */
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
    _track.begin(target->getPosition());
    // Computed once per start, so the last update can use it directly. A move of (10, 0) started
    // at (5, 5) ends at (15, 5), plus any shift.
    _endPosition = _track.start + _positionDelta;
}

void MoveBy::update(float time) {
    if (!_target) return;
    // The end itself, exactly (an ease may pass above 1 before it).
    if (time == 1.f)
        _track.finish(_target, _endPosition);
    else
        _track.place(_target, _positionDelta * time);
}

MoveBy* MoveBy::clone() const { return create(_duration, _positionDelta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_positionDelta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    return finishCreate(a, a->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _toPosition = position;
    // The real displacement depends on the node, so zero stands in until the start.
    return MoveBy::initWithDuration(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Runs after the base start, which has just derived _endPosition from a stale _positionDelta.
    // Assigning _toPosition itself also keeps the end free of subtraction and addition rounding.
    _positionDelta = _toPosition - target->getPosition();
    _endPosition = _toPosition;
}

// Copies the destination and not _positionDelta, which belongs to one particular run.
MoveTo* MoveTo::clone() const { return create(_duration, _toPosition); }

}  // namespace engine
