/*
 * Shifts the current point into the previous one on each move; a new touch-down sets all three
 * points alike.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* t = new Touch();
    t->setTouchInfo(id, location);
    t->autorelease();
    return t;
}

void Touch::setTouchInfo(int id, const Vec2& location) {
    _id = id;
    _location = _previous = _start = location;
}

void Touch::moveTo(const Vec2& location) {
    _previous = _location;
    _location = location;
}

}  // namespace engine
