// The surface of a physics shape: density (mass per square point), restitution (bounce) and
// friction. Two touching shapes combine by multiplying their restitutions and frictions.
#pragma once

namespace engine {

struct PhysicsMaterial {
    float density = 0.f;
    float restitution = 0.5f;
    float friction = 0.5f;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float d, float r, float f) : density(d), restitution(r), friction(f) {}
    constexpr bool operator==(const PhysicsMaterial& o) const {
        return density == o.density && restitution == o.restitution && friction == o.friction;
    }
};

// What a body made by one of PhysicsBody's shape factories gets when no material is given.
inline constexpr PhysicsMaterial kPhysicsBodyMaterialDefault{0.1f, 0.5f, 0.5f};
// What a shape made on its own gets when no material is given.
inline constexpr PhysicsMaterial kPhysicsShapeMaterialDefault{0.f, 0.5f, 0.5f};

}  // namespace engine
