// Cardinal-spline moves through a list of control points; the tension sets how tight the curve
// bends at each point (0.5 gives a Catmull-Rom spline). The node shows at the first point once
// the move starts and passes through every point at equal shares of the time. Stacks with
// other moves like MoveBy.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/PointArray.h"
#include "engine/base/Types.h"

namespace engine {

// Point on the cardinal spline segment from p1 to p2 (p0 and p3 its neighbours) at t in 0..1.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                      float tension, float t);

// Through absolute points.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    bool initWithDuration(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;

    PointArray* getPoints() const { return _points.get(); }
    float getTension() const { return _tension; }

protected:
    virtual void updatePosition(const Vec2& newPosition);

    RefPtr<PointArray> _points;
    float _deltaT = 0.f;  // share of the time between two points
    float _tension = 0.f;
    Vec2 _previousPosition;
    Vec2 _accumulatedDiff;  // what other code moved the node by during the spline
};

// Through points given as offsets from where the node starts.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    CardinalSplineBy* clone() const override;
    // Back along the same curve from its end: offsets from the last point, in reverse order.
    CardinalSplineBy* reverse() const override;

protected:
    void updatePosition(const Vec2& newPosition) override;

    Vec2 _startPosition;
};

class CatmullRomTo : public CardinalSplineTo {
public:
    static constexpr float kTension = 0.5f;
    static CatmullRomTo* create(float duration, PointArray* points);
    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static constexpr float kTension = 0.5f;
    static CatmullRomBy* create(float duration, PointArray* points);
    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;
};

}  // namespace engine
