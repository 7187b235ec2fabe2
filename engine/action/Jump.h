// Parabolic hops: the node travels by (or to) a point while jumping `jumps` times with the given
// height. Stacks with other moves like MoveBy.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/MoveTrack.h"
#include "engine/base/Types.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 _delta;
    float _height = 0.f;
    int _jumps = 0;
    Vec2 _endPosition;  // where the last hop lands, before other moves' shift
    MoveTrack _track;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 _toPosition;
};

}  // namespace engine
