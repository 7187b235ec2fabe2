// The base of every event listener: its kind, whether it is on, and the registration state the
// dispatcher keeps on it (the node it is tied to, or its fixed priority).
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class EventDispatcher;
class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // A disabled listener stays registered but gets nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    bool isPaused() const { return _paused; }
    // The node of a scene-graph listener; null for fixed-priority ones and once removed.
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

    // A fresh, unregistered copy with the same callbacks and settings.
    virtual EventListener* clone() const = 0;
    // Whether the listener has what it needs to be registered.
    virtual bool checkAvailable() const { return true; }

protected:
    explicit EventListener(Type type) : _type(type) {}
    void copySettingsFrom(const EventListener& other) { _enabled = other._enabled; }

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    bool _held = false;  // in the dispatcher's list (retained), possibly awaiting release
    Node* _node = nullptr;
    int _fixedPriority = 0;
    std::vector<Touch*> _claimedTouches;  // one-by-one touch listeners only
};

}  // namespace engine
