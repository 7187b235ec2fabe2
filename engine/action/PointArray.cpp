/*
 * Keeps an ordered, editable list of points with forgiving index handling: writes outside the
 * range are ignored or appended, and reads are clamped. reverse() and clone() return independent
 * arrays, while reverseInline() changes this one.
 */
#include "engine/action/PointArray.h"

#include <algorithm>

#include "engine/action/ActionCreate.h"

namespace engine {

PointArray* PointArray::create(size_t capacity) {
    auto* a = new PointArray();
    return finishCreate(a, a->initWithCapacity(capacity));
}

bool PointArray::initWithCapacity(size_t capacity) {
    _points.clear();
    _points.reserve(capacity);
    return true;
}

void PointArray::addControlPoint(const Vec2& point) { _points.push_back(point); }

void PointArray::insertControlPoint(const Vec2& point, size_t index) {
    // Limiting the index to the size makes the iterator below at most end(), where an insert
    // appends.
    index = std::min(index, _points.size());
    _points.insert(_points.begin() + static_cast<std::ptrdiff_t>(index), point);
}

void PointArray::replaceControlPoint(const Vec2& point, size_t index) {
    if (index < _points.size()) _points[index] = point;
}

void PointArray::removeControlPointAtIndex(size_t index) {
    if (index < _points.size()) _points.erase(_points.begin() + static_cast<std::ptrdiff_t>(index));
}

Vec2 PointArray::getControlPointAtIndex(long index) const {
    // Tested first because an empty array would make last -1, and clamp needs its lower bound not
    // to exceed the upper.
    if (_points.empty()) return Vec2::ZERO;
    long last = static_cast<long>(_points.size()) - 1;
    // With four points, index -1 reads point 0 and index 9 reads point 3.
    return _points[static_cast<size_t>(std::clamp(index, 0L, last))];
}

PointArray* PointArray::reverse() const {
    PointArray* r = create(_points.size());
    r->_points.assign(_points.rbegin(), _points.rend());
    return r;
}

void PointArray::reverseInline() { std::reverse(_points.begin(), _points.end()); }

PointArray* PointArray::clone() const {
    PointArray* c = create(_points.size());
    c->_points = _points;
    return c;
}

}  // namespace engine
