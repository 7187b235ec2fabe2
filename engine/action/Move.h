// Straight moves. Moves stack: each step adds only its own displacement to wherever the node
// is, so two moves running on one node at once add up, and a node moved by other code during
// the move keeps that offset.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/MoveTrack.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& deltaPosition);
    bool initWithDuration(float duration, const Vec2& deltaPosition);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _positionDelta;
    Vec2 _endPosition;  // where the move ends, before other moves' shift
    MoveTrack _track;
};

// A MoveBy whose displacement is taken, when it starts, from the node to the end point.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

private:
    Vec2 _toPosition;
};

}  // namespace engine
