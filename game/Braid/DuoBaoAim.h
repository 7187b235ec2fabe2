// Aiming helpers of the treasure stage's hazards: the unit direction to a target and the sprite
// heading of a velocity (clockwise degrees from straight up).
#pragma once

#include <optional>

#include "engine/base/Types.h"

namespace duobaoaim {

// The unit vector from `from` to `to`; empty when the two points coincide (the caller keeps the
// velocity it had).
std::optional<engine::Vec2> directionTo(const engine::Vec2& from, const engine::Vec2& to);
// The clockwise angle in degrees from straight up to the velocity, in [-90, 270); empty for a
// zero velocity (the caller keeps its heading).
std::optional<float> headingOf(const engine::Vec2& velocity);
// The player plane's position in layer coordinates; empty without a plane.
std::optional<engine::Vec2> planePosition();

}  // namespace duobaoaim
