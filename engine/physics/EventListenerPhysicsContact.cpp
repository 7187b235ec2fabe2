/*
 * Wraps contact callbacks in a custom-event listener that hands each contact event to the one
 * callback matching the contact's phase.
 */
#include "engine/physics/EventListenerPhysicsContact.h"

#include <utility>

namespace engine {

EventListenerCustom* EventListenerPhysicsContact::create(PhysicsContactCallbacks callbacks) {
    return EventListenerCustom::create(kEventName, [callbacks = std::move(callbacks)](EventCustom* event) {
        // The cast is unchecked, so whatever dispatches kEventName must pass a PhysicsContact as
        // user data; null user data is skipped.
        if (auto* contact = static_cast<PhysicsContact*>(event->getUserData())) deliver(callbacks, *contact);
    });
}

void EventListenerPhysicsContact::deliver(const PhysicsContactCallbacks& callbacks, PhysicsContact& contact) {
    switch (contact.getEventCode()) {
        case PhysicsContact::EventCode::BEGIN:
            // Without a callback nothing is combined, so this listener leaves the contact's result
            // as it stood.
            if (callbacks.onContactBegin) contact.combineResult(callbacks.onContactBegin(contact));
            break;
        case PhysicsContact::EventCode::PRESOLVE:
            if (callbacks.onContactPreSolve) {
                // This wrapper lives on the stack for one call, so the callback must not keep a
                // reference to it.
                PhysicsContactPreSolve solve(contact._arbiter);
                contact.combineResult(callbacks.onContactPreSolve(contact, solve));
            }
            break;
        case PhysicsContact::EventCode::POSTSOLVE:
            if (callbacks.onContactPostSolve) {
                const PhysicsContactPostSolve solve(contact._arbiter);
                callbacks.onContactPostSolve(contact, solve);
            }
            break;
        case PhysicsContact::EventCode::SEPARATE:
            if (callbacks.onContactSeparate) callbacks.onContactSeparate(contact);
            break;
        case PhysicsContact::EventCode::NONE:
            break;
    }
}

}  // namespace engine
