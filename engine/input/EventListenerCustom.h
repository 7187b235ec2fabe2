// Listener for custom events of one name.
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventCustom.h"
#include "engine/input/EventListener.h"

namespace engine {

// Ties one callback to one event name. Both are set in create() and have no setter, so the name
// cannot change while the listener is registered.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);
    EventListenerCustom* clone() const override;
    // An empty std::function converts to false, so a listener created without a callback reports
    // itself unavailable.
    bool checkAvailable() const override { return static_cast<bool>(_callback); }

    const std::string& getEventName() const { return _eventName; }
    void invoke(EventCustom* event) const { if (_callback) _callback(event); }

private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    std::string _eventName;
    Callback _callback;
};

}  // namespace engine
