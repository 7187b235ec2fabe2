// Wires a battle screen's four contact handlers (onContactBegin, onContactPreSolve,
// onContactPostSolve, onContactSeperate) to a contact listener that lives and dies with it.
#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"

template <class Screen>
void listenToContacts(Screen* screen) {
    engine::PhysicsContactCallbacks callbacks;
    callbacks.onContactBegin = [screen](engine::PhysicsContact& c) { return screen->onContactBegin(c); };
    callbacks.onContactPreSolve = [screen](engine::PhysicsContact& c, engine::PhysicsContactPreSolve& s) {
        return screen->onContactPreSolve(c, s);
    };
    callbacks.onContactPostSolve = [screen](engine::PhysicsContact& c, const engine::PhysicsContactPostSolve& s) {
        screen->onContactPostSolve(c, s);
    };
    callbacks.onContactSeparate = [screen](engine::PhysicsContact& c) { screen->onContactSeperate(c); };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerPhysicsContact::create(std::move(callbacks)), screen);
}
