// Where a contact is, for the battle rules that show something there: a point given outright, or
// a reported contact's first point (the origin when it has none). A contact's points may cost the
// physics world a measure, so they are read only by the rules that use them.
#pragma once

#include "engine/physics/PhysicsContact.h"

class ContactPoint {
public:
    ContactPoint(const engine::Vec2& point) : _point(point) {}  // NOLINT(google-explicit-constructor)
    explicit ContactPoint(const engine::PhysicsContact& contact) : _contact(&contact) {}

    engine::Vec2 get() const {
        if (_contact == nullptr) return _point;
        const engine::PhysicsContactData* data = _contact->getContactData();
        return data->count > 0 ? data->points[0] : engine::Vec2::ZERO;
    }

private:
    const engine::PhysicsContact* _contact = nullptr;
    engine::Vec2 _point;
};
