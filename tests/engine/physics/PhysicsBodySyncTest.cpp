// The sync tells a node's point that is finite from one that is not with one test of both
// coordinates: every kind of float in either coordinate must be told apart as std::isfinite does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/PhysicsBodySync.h"

namespace {

using engine::Vec2;

TEST(PhysicsBodySync, FinitePointsAreToldApartAsEachCoordinateIs) {
    using limits = std::numeric_limits<float>;
    const float values[] = {0.f,           -0.f,          1.f,           -123.5f,      limits::max(),
                            -limits::max(), limits::min(), limits::denorm_min(), limits::infinity(),
                            -limits::infinity(), limits::quiet_NaN(), -limits::quiet_NaN()};
    for (const float x : values) {
        for (const float y : values) {
            const bool expected = std::isfinite(x) && std::isfinite(y);
            EXPECT_EQ(engine::physics_detail::finite(Vec2{x, y}), expected) << x << ", " << y;
        }
    }
}

}  // namespace
