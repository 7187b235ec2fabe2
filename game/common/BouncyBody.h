// Bodies that bounce without losing speed: the first shape gets restitution 1 and friction 0.
#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

inline void makeBouncy(engine::PhysicsBody* body) {
    if (body == nullptr) return;
    if (engine::PhysicsShape* shape = body->getFirstShape()) {
        shape->setRestitution(1.f);
        shape->setFriction(0.f);
    }
}
