// A named event that game code raises itself, with an opaque payload.
#pragma once

#include <string>

#include "engine/input/Event.h"

namespace engine {

class EventCustom : public Event {
public:
    // The event refers to `name`, which outlives it: an event lives only while it is delivered,
    // and raising one (a contact, every step) copies no string.
    explicit EventCustom(const std::string& name, void* userData = nullptr)
        : Event(Type::CUSTOM), _name(&name), _userData(userData) {}
    EventCustom(std::string&& name, void* userData = nullptr) = delete;
    const std::string& getEventName() const { return *_name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

private:
    const std::string* _name;
    void* _userData;
};

}  // namespace engine
