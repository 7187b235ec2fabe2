/*
 * Builds autoreleased custom-event listeners, so one that nobody registers or retains goes away
 * with the pool.
 */
#include "engine/input/EventListenerCustom.h"

#include <utility>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* l = new EventListenerCustom();
    l->_eventName = eventName;
    l->_callback = std::move(callback);
    l->autorelease();
    return l;
}

EventListenerCustom* EventListenerCustom::clone() const {
    EventListenerCustom* l = create(_eventName, _callback);
    // Copies the enabled flag only; node, priority and paused state start at their defaults.
    l->copySettingsFrom(*this);
    return l;
}

}  // namespace engine
