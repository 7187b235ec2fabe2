/*
 * Turns a node over time, by a single angle or about three axes, as _is3D selects. Starting an
 * action reads the node's angle at that moment, and update sets start plus change times progress,
 * so rounding does not add up from frame to frame. RotateTo works out its change at the start from
 * the target angle, while RotateBy is given it. Both modes share one Vec3 layout, with the 2D
 * angle in z.
 */
#include "engine/action/Rotate.h"

#include <cmath>

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

namespace engine {

namespace {

constexpr float kFullTurn = 360.f;
constexpr float kHalfTurn = 180.f;

// The start angle folded into (-360, 360) and the short way from it to `dst`.
void shortestTurn(float start, float dst, float& foldedStart, float& diff) {
    foldedStart = std::fmod(start, kFullTurn);
    diff = dst - foldedStart;
    if (diff > kHalfTurn) diff -= kFullTurn;
    // From 350 to 10 the raw difference is -340, which becomes 20. A difference of exactly 180
    // either way is left alone, so its sign picks the direction.
    if (diff < -kHalfTurn) diff += kFullTurn;
}

}  // namespace

RotateTo* RotateTo::create(float duration, float dstAngle) {
    auto* a = new RotateTo();
    return finishCreate(a, a->initWithDuration(duration, Vec3{0.f, 0.f, dstAngle}, false));
}

RotateTo* RotateTo::create(float duration, const Vec3& dstAngle3D) {
    auto* a = new RotateTo();
    return finishCreate(a, a->initWithDuration(duration, dstAngle3D, true));
}

bool RotateTo::initWithDuration(float duration, const Vec3& dstAngle3D, bool is3D) {
    _dstAngle = dstAngle3D;
    _is3D = is3D;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // In 2D, x and y are 0 here and in _dstAngle, so their differences come out as 0.
    Vec3 from = _is3D ? target->getRotation3D() : Vec3{0.f, 0.f, target->getRotation()};
    shortestTurn(from.x, _dstAngle.x, _startAngle.x, _diffAngle.x);
    shortestTurn(from.y, _dstAngle.y, _startAngle.y, _diffAngle.y);
    shortestTurn(from.z, _dstAngle.z, _startAngle.z, _diffAngle.z);
}

void RotateTo::update(float time) {
    if (!_target) return;
    // At time 1 the angle can differ from _dstAngle by a full turn: 350 to 10 ends at 370.
    if (_is3D)
        _target->setRotation3D(_startAngle + _diffAngle * time);
    else
        _target->setRotation(_startAngle.z + _diffAngle.z * time);
}

RotateTo* RotateTo::clone() const {
    auto* a = new RotateTo();
    return finishCreate(a, a->initWithDuration(_duration, _dstAngle, _is3D));
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* a = new RotateBy();
    return finishCreate(a, a->initWithDuration(duration, Vec3{0.f, 0.f, deltaAngle}, false));
}

RotateBy* RotateBy::create(float duration, const Vec3& deltaAngle3D) {
    auto* a = new RotateBy();
    return finishCreate(a, a->initWithDuration(duration, deltaAngle3D, true));
}

bool RotateBy::initWithDuration(float duration, const Vec3& deltaAngle3D, bool is3D) {
    _deltaAngle = deltaAngle3D;
    _is3D = is3D;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Neither start nor delta is folded, unlike in RotateTo, so a delta of 720 makes two whole
    // turns.
    _startAngle = _is3D ? target->getRotation3D() : Vec3{0.f, 0.f, target->getRotation()};
}

void RotateBy::update(float time) {
    if (!_target) return;
    if (_is3D)
        _target->setRotation3D(_startAngle + _deltaAngle * time);
    else
        _target->setRotation(_startAngle.z + _deltaAngle.z * time);
}

RotateBy* RotateBy::clone() const {
    auto* a = new RotateBy();
    return finishCreate(a, a->initWithDuration(_duration, _deltaAngle, _is3D));
}

RotateBy* RotateBy::reverse() const {
    auto* a = new RotateBy();
    return finishCreate(a, a->initWithDuration(_duration, _deltaAngle * -1.f, _is3D));
}

}  // namespace engine
