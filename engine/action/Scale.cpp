/*
 * Moves a node's x and y scale in a straight line from the values it has at the start. ScaleTo
 * stores the end scale and derives the deltas in startWithTarget; ScaleBy reuses its fields and
 * update, but reads the stored pair as factors and replaces the deltas.
 */
#include "engine/action/Scale.h"

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    return finishCreate(a, a->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
}

void ScaleTo::update(float time) {
    if (!_target) return;
    // Progress is not clamped here, so a time beyond 1 carries the scale past its end.
    _target->setScaleX(_startScaleX + _deltaX * time);
    _target->setScaleY(_startScaleY + _deltaY * time);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endScaleX, _endScaleY); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    return finishCreate(a, a->initWithDuration(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base start has to come first, as it records the start scale used here. From scale 2 with
    // factor 3 the delta is 2 * 3 - 2 = 4, which ends at 6.
    _deltaX = _startScaleX * _endScaleX - _startScaleX;
    _deltaY = _startScaleY * _endScaleY - _startScaleY;
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _endScaleX, _endScaleY); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse; keep it rather than divide by zero.
    float rx = _endScaleX != 0.f ? 1.f / _endScaleX : 0.f;
    float ry = _endScaleY != 0.f ? 1.f / _endScaleY : 0.f;
    return create(_duration, rx, ry);
}

}  // namespace engine
