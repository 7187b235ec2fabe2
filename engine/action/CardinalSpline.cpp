/*
 * Moves a node along a spline by picking a segment from the progress and blending the four points
 * around it. Each update compares the node's position with the one written last and adds the
 * difference to a running shift, so moves by other code are kept. Writing goes through
 * updatePosition, which the relative variant overrides to add the start position; both versions
 * must record exactly what they wrote, or the next comparison sees a false move.
 */
#include "engine/action/CardinalSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

namespace engine {

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                      float tension, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    // Tangents are s·(p2 - p0) at p1 and s·(p3 - p1) at p2 (the Hermite form, regrouped).
    float s = (1.f - tension) / 2.f;
    // The weights add up to 1. At t = 0 only p1 counts and at t = 1 only p2, so neighbouring
    // segments meet at their shared point. With tension 0.5 and t = 0.5 they are -0.03125,
    // 0.53125, 0.53125 and -0.03125.
    float b1 = s * (-t3 + 2.f * t2 - t);
    float b2 = s * (-t3 + t2) + (2.f * t3 - 3.f * t2 + 1.f);
    float b3 = s * (t3 - 2.f * t2 + t) + (-2.f * t3 + 3.f * t2);
    float b4 = s * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4,
            p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

namespace {

// T is the class whose create was called, so the object gets that class's own updatePosition,
// clone and reverse.
template <class T>
T* createSpline(float duration, PointArray* points, float tension) {
    auto* a = new T();
    return finishCreate(a, a->initWithDuration(duration, points, tension));
}

// Offsets of the reversed path of a By-spline: the points read backwards, seen from the last.
PointArray* reversedOffsets(const PointArray* points) {
    PointArray* r = PointArray::create(points->count());
    // back() below needs at least one point.
    if (points->count() == 0) return r;
    Vec2 last = points->getControlPoints().back();
    const auto& p = points->getControlPoints();
    // Offsets (0, 0), (5, 0), (5, 8) become (0, 0), (0, -8), (-5, -8).
    for (auto it = p.rbegin(); it != p.rend(); ++it) r->addControlPoint(*it - last);
    return r;
}

}  // namespace

// --- CardinalSplineTo -------------------------------------------------------------------------

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return createSpline<CardinalSplineTo>(duration, points, tension);
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    if (!points) return false;
    _points = points;
    _tension = tension;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    size_t n = _points->count();
    // Five points make four segments of 0.25 each. A single point or none gets 1, which avoids
    // dividing by zero.
    _deltaT = n > 1 ? 1.f / static_cast<float>(n - 1) : 1.f;
    _previousPosition = target->getPosition();
    // A new start must not carry over the shift gathered in an earlier run.
    _accumulatedDiff = Vec2::ZERO;
}

void CardinalSplineTo::update(float time) {
    if (!_target || _points->count() == 0) return;
    const long last = static_cast<long>(_points->count()) - 1;
    long p;
    float lt;
    if (time >= 1.f) {
        // At lt = 1 the whole weight falls on index last + 1, so the curve ends on the last point
        // only if the lookup returns that point there.
        p = last;
        lt = 1.f;
    } else {
        // Segment index and the time within it; an ease below 0 stays on the first segment.
        p = std::clamp(static_cast<long>(std::floor(time / _deltaT)), 0L, last);
        // With five points, time 0.6 gives p = 2 and lt = 0.4; time -0.1 gives p = 0 and lt =
        // -0.4, which carries the first segment on backwards.
        lt = (time - _deltaT * static_cast<float>(p)) / _deltaT;
    }
    Vec2 pos = cardinalSplineAt(
        _points->getControlPointAtIndex(p - 1), _points->getControlPointAtIndex(p),
        _points->getControlPointAtIndex(p + 1), _points->getControlPointAtIndex(p + 2),
        _tension, lt);

    Vec2 diff = _target->getPosition() - _previousPosition;
    if (diff != Vec2::ZERO) _accumulatedDiff += diff;
    updatePosition(pos + _accumulatedDiff);
}

void CardinalSplineTo::updatePosition(const Vec2& newPosition) {
    _target->setPosition(newPosition);
    _previousPosition = newPosition;
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    return create(_duration, _points->clone(), _tension);
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    return create(_duration, _points->reverse(), _tension);
}

// --- CardinalSplineBy -------------------------------------------------------------------------

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return createSpline<CardinalSplineBy>(duration, points, tension);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    _startPosition = target->getPosition();
}

void CardinalSplineBy::updatePosition(const Vec2& newPosition) {
    Vec2 p = newPosition + _startPosition;
    _target->setPosition(p);
    // Recorded with the start position included; without it the next update would take the start
    // position for a move by other code.
    _previousPosition = p;
}

CardinalSplineBy* CardinalSplineBy::clone() const {
    return create(_duration, _points->clone(), _tension);
}

CardinalSplineBy* CardinalSplineBy::reverse() const {
    // The reverse starts where the forward run ended, so its offsets have to be seen from the last
    // point.
    return create(_duration, reversedOffsets(_points.get()), _tension);
}

// --- Catmull-Rom ------------------------------------------------------------------------------

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    return createSpline<CatmullRomTo>(duration, points, kTension);
}
CatmullRomTo* CatmullRomTo::clone() const { return create(_duration, _points->clone()); }
CatmullRomTo* CatmullRomTo::reverse() const { return create(_duration, _points->reverse()); }

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    return createSpline<CatmullRomBy>(duration, points, kTension);
}
CatmullRomBy* CatmullRomBy::clone() const { return create(_duration, _points->clone()); }
CatmullRomBy* CatmullRomBy::reverse() const {
    return create(_duration, reversedOffsets(_points.get()));
}

}  // namespace engine
