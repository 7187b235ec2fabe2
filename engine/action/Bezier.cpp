/*
 * Moves a node along a cubic curve held as offsets from its start, the start itself being offset
 * zero. Starting stores the node's position in the track; each update turns the progress into an
 * offset for the track, and the end is placed as a position. The absolute variant only converts
 * its points at each start and leaves the rest to the relative one.
 */
#include "engine/action/Bezier.h"

#include "engine/2d/Node.h"
#include "engine/action/ActionCreate.h"

namespace engine {

namespace {
// One coordinate of the cubic Bezier a, b, c, d at t.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    // The weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    return finishCreate(a, a->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    _config = config;
    return ActionInterval::initWithDuration(clampDuration(duration));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _track.begin(target->getPosition());
    _endPosition = _track.start + _config.endPosition;
}

void BezierBy::update(float time) {
    if (!_target) return;
    // The end itself, exactly (an ease may pass above 1 before it).
    if (time == 1.f) {
        _track.finish(_target, _endPosition);
        return;
    }
    float x = bezierAt(0.f, _config.controlPoint_1.x, _config.controlPoint_2.x,
                       _config.endPosition.x, time);
    float y = bezierAt(0.f, _config.controlPoint_1.y, _config.controlPoint_2.y,
                       _config.endPosition.y, time);
    _track.place(_target, Vec2{x, y});
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end: offsets seen from the end point, in reverse order.
    BezierConfig r;
    r.endPosition = -_config.endPosition;
    // With the end at (10, 0) and controls (2, 5) and (8, 5), the reverse ends at (-10, 0) with
    // controls (-2, 5) and (-8, 5).
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    return create(_duration, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    return finishCreate(a, a->initWithDuration(duration, config));
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    _toConfig = config;
    return BezierBy::initWithDuration(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // The base start must come first, as it sets _track.start. Reading _toConfig rather than
    // _config lets a later start from another place get fresh offsets.
    _config.controlPoint_1 = _toConfig.controlPoint_1 - _track.start;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - _track.start;
    _config.endPosition = _toConfig.endPosition - _track.start;
    // Taken from the absolute point itself: start + (end - start) may miss it by float rounding.
    _endPosition = _toConfig.endPosition;
}

BezierTo* BezierTo::clone() const { return create(_duration, _toConfig); }

}  // namespace engine
