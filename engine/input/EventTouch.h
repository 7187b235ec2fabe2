// A touch event: the phase and the touches it is about.
#pragma once

#include <vector>

#include "engine/input/Event.h"
#include "engine/input/Touch.h"

namespace engine {

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    // `touches` must outlive the event (the dispatcher passes its own list).
    EventTouch(EventCode code, const std::vector<Touch*>& touches)
        : Event(Type::TOUCH), _code(code), _touches(touches) {}
    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    const std::vector<Touch*>& _touches;
};

}  // namespace engine
