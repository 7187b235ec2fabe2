// One finger on the screen, from touch-down to touch-up. Locations are in design points with
// the origin at the bottom left, as the node tree uses them.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    // Where the finger was at the event before this one (the start, for touch-down).
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    // getLocation() - getPreviousLocation().
    Vec2 getDelta() const { return _location - _previous; }

    // Starts the touch over at `location` (a new touch-down).
    void setTouchInfo(int id, const Vec2& location);
    // The finger moved (or lifted) at `location`.
    void moveTo(const Vec2& location);

private:
    friend class EventDispatcher;

    Touch() = default;
    int _id = 0;
    Vec2 _location, _previous, _start;
    // Set by the dispatcher when a one-by-one listener claims the touch, cleared at its next
    // touch-down: unclaimed, its moves and end go to the all-at-once listeners alone.
    bool _claimed = false;
};

}  // namespace engine
