// Cubic Bezier moves. BezierBy's points are offsets from where the node starts; BezierTo's are
// absolute. Both stack with other moves like MoveBy.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/MoveTrack.h"
#include "engine/base/Types.h"

namespace engine {

struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierConfig _config;
    Vec2 _endPosition;  // where the curve ends, before other moves' shift
    MoveTrack _track;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

private:
    BezierConfig _toConfig;
};

}  // namespace engine
