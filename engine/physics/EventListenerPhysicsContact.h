// Contact listeners. A contact listener is a custom-event listener of the physics contact event;
// register it with a node's scene-graph priority so that it hears contacts while the node is
// running and dies with the node:
//
//     PhysicsContactCallbacks callbacks;
//     callbacks.onContactBegin = [this](PhysicsContact& c) { return onContactBegin(c); };
//     dispatcher->addEventListenerWithSceneGraphPriority(
//         EventListenerPhysicsContact::create(std::move(callbacks)), this);
//
// Every listener that hears hears every contact of the running world. A contact is reported
// only when each shape's category shares a bit with the other's contact-test mask; begin
// returning false (from any listener) makes the world ignore the pair until the shapes part.
#pragma once

#include <functional>

#include "engine/input/EventListenerCustom.h"
#include "engine/physics/PhysicsContact.h"

namespace engine {

struct PhysicsContactCallbacks {
    // True lets the pair collide as far as their collision masks allow.
    std::function<bool(PhysicsContact&)> onContactBegin;
    // Called each step while a reported pair collides; false skips this step's collision.
    std::function<bool(PhysicsContact&, PhysicsContactPreSolve&)> onContactPreSolve;
    std::function<void(PhysicsContact&, const PhysicsContactPostSolve&)> onContactPostSolve;
    // The pair parted, or one of them left the world.
    std::function<void(PhysicsContact&)> onContactSeparate;
};

class EventListenerPhysicsContact {
public:
    static constexpr const char* kEventName = "physics.contact";
    // An unregistered listener with the given callbacks (any may be empty).
    static EventListenerCustom* create(PhysicsContactCallbacks callbacks);

    EventListenerPhysicsContact() = delete;

private:
    static void deliver(const PhysicsContactCallbacks& callbacks, PhysicsContact& contact);
};

}  // namespace engine
