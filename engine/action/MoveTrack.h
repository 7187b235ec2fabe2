// The bookkeeping that lets a move stack with other moves: where it started, how far other code
// (or another move) shifted the node since, and where it last put the node. A move ends exactly
// on its end point plus that shift, never on start + (end - start) in float.
#pragma once

#include "engine/2d/Node.h"
#include "engine/base/Types.h"

namespace engine {

struct MoveTrack {
    Vec2 start;
    Vec2 shift;
    Vec2 previous;

    void begin(const Vec2& position) {
        start = previous = position;
        shift = Vec2::ZERO;
    }
    // Puts the node at start + offset, shifted by what moved it since the last step.
    void place(Node* target, const Vec2& offset) { put(target, start + offset); }
    // Puts the node exactly at `end`, shifted likewise.
    void finish(Node* target, const Vec2& end) { put(target, end); }

private:
    void put(Node* target, const Vec2& unshifted) {
        shift += target->getPosition() - previous;
        const Vec2 p = unshifted + shift;
        target->setPosition(p);
        previous = p;
    }
};

}  // namespace engine
