/*
 * Turns points and velocities into aiming directions and sprite headings, and reads the player
 * plane's position as a target.
 */
#include "Braid/DuoBaoAim.h"

#include <cmath>

#include "plane/Plane.h"

namespace duobaoaim {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

std::optional<engine::Vec2> directionTo(const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Vec2 delta = to - from;
    if (delta.x == 0.f && delta.y == 0.f) return std::nullopt;
    return delta.getNormalized();
}

std::optional<float> headingOf(const engine::Vec2& velocity) {
    if (velocity.x == 0.f && velocity.y == 0.f) return std::nullopt;
    // With x passed first, zero is straight up and angles grow clockwise: (1, 0) gives 90, while
    // (-1, -1) gives -135, which becomes 225 below.
    float angle = std::atan2(velocity.x, velocity.y) * kDegreesPerRadian;
    // Heading down and to the left reads as 180 + |a|, not as a negative turn.
    if (velocity.y < 0.f && velocity.x < 0.f) angle += 360.f;
    return angle;
}

std::optional<engine::Vec2> planePosition() {
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return std::nullopt;
    return plane->getPlanePosition(true);
}

}  // namespace duobaoaim
