// An ordered list of control points for the spline actions.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class PointArray : public Ref {
public:
    // `capacity` only reserves room.
    static PointArray* create(size_t capacity);
    bool initWithCapacity(size_t capacity);

    void addControlPoint(const Vec2& point);
    // An index past the end appends.
    void insertControlPoint(const Vec2& point, size_t index);
    // Out-of-range indices do nothing.
    void replaceControlPoint(const Vec2& point, size_t index);
    void removeControlPointAtIndex(size_t index);
    // Clamped to the first and last points; zero when the array is empty.
    Vec2 getControlPointAtIndex(long index) const;
    size_t count() const { return _points.size(); }
    const std::vector<Vec2>& getControlPoints() const { return _points; }

    PointArray* reverse() const;
    void reverseInline();
    PointArray* clone() const;

private:
    std::vector<Vec2> _points;
};

}  // namespace engine
