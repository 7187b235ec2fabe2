// A body counts as moving by itself exactly when one of its velocities or forces compares unequal
// to zero: a negative zero left by the solver is no motion, the least value and a NaN are. Which
// index a shape goes to, and so the order of contacts, follows from it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/NativeBodyMotion.h"

namespace {

using engine::physics_detail::hasNoMotion;
using engine::physics_detail::hasNoVelocity;

TEST(NativeBodyMotion, CountsAValueAsMotionExactlyWhenItIsNotZero) {
    const double values[] = {0.0,
                             -0.0,
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             1e-300,
                             -2.5,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // Each field in turn: velocity, turn rate, the solver's separating velocities, force, torque.
    const auto fields = {+[](cpBody* b) -> cpFloat& { return b->v.x; },      +[](cpBody* b) -> cpFloat& { return b->v.y; },
                         +[](cpBody* b) -> cpFloat& { return b->w; },        +[](cpBody* b) -> cpFloat& { return b->v_bias.x; },
                         +[](cpBody* b) -> cpFloat& { return b->v_bias.y; }, +[](cpBody* b) -> cpFloat& { return b->w_bias; },
                         +[](cpBody* b) -> cpFloat& { return b->f.x; },      +[](cpBody* b) -> cpFloat& { return b->f.y; },
                         +[](cpBody* b) -> cpFloat& { return b->t; }};
    cpBody* body = cpBodyNew(1.0, 200.0);
    int index = 0;
    for (auto field : fields) {
        const bool isForce = index++ >= 6;
        for (const double value : values) {
            field(body) = value;
            const bool moving = value != 0.0;
            EXPECT_EQ(hasNoMotion(body), !moving) << "field " << index << " value " << value;
            EXPECT_EQ(hasNoVelocity(body), isForce || !moving) << "field " << index << " value " << value;
            field(body) = 0.0;
        }
    }
    cpBodyFree(body);
}

}  // namespace
