// A new body is weighed without the library's setters: what that leaves in the native body must be
// the setters' results to the bit, for a body outside a space and one in a space touching another
// (whose idle clock the setters reset too), including a moment without end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/physics/NativeBodyMass.h"

namespace {

bool sameBits(cpFloat x, cpFloat y) { return std::memcmp(&x, &y, sizeof x) == 0; }

void expectSameWeight(const cpBody* ours, const cpBody* theirs) {
    EXPECT_TRUE(sameBits(ours->m, theirs->m));
    EXPECT_TRUE(sameBits(ours->m_inv, theirs->m_inv));
    EXPECT_TRUE(sameBits(ours->i, theirs->i));
    EXPECT_TRUE(sameBits(ours->i_inv, theirs->i_inv));
    EXPECT_TRUE(sameBits(ours->sleeping.idleTime, theirs->sleeping.idleTime));
}

TEST(NativeBodyMass, LeavesTheBodyAsTheLibrarysSettersDo) {
    const struct {
        cpFloat mass, moment;
    } cases[] = {{1.0, 200.0}, {0.1 * 1200.0, 3.0e5}, {3.0e-7, 1.0e-9}, {7.25, INFINITY}};
    for (const auto& c : cases) {
        cpBody* ours = cpBodyNew(1.0, 200.0);
        cpBody* theirs = cpBodyNew(1.0, 200.0);
        ours->sleeping.idleTime = theirs->sleeping.idleTime = 2.5;
        engine::physics_detail::weighNativeBody(ours, c.mass, c.moment);
        cpBodySetMass(theirs, c.mass);
        cpBodySetMoment(theirs, c.moment);
        expectSameWeight(ours, theirs);
        cpBodyFree(ours);
        cpBodyFree(theirs);
    }
}

TEST(NativeBodyMass, WakesWhatTouchesABodyInASpace) {
    // Two overlapping circles in a space that lets bodies sleep: a step leaves a contact between
    // them, and the idle clocks the setters reset on both.
    cpBody* bodies[2][2];
    cpShape* shapes[2][2];
    cpSpace* spaces[2];
    for (int s = 0; s < 2; ++s) {
        spaces[s] = cpSpaceNew();
        cpSpaceSetSleepTimeThreshold(spaces[s], 10.0);
        for (int b = 0; b < 2; ++b) {
            bodies[s][b] = cpSpaceAddBody(spaces[s], cpBodyNew(1.0, 200.0));
            cpBodySetPosition(bodies[s][b], cpv(b * 5.0, 0.0));
            shapes[s][b] = cpSpaceAddShape(spaces[s], cpCircleShapeNew(bodies[s][b], 10.0, cpvzero));
        }
        cpSpaceStep(spaces[s], 1.0 / 60.0);
        for (cpBody* body : bodies[s]) body->sleeping.idleTime = 1.5;
    }
    engine::physics_detail::weighNativeBody(bodies[0][0], 4.0, 900.0);
    cpBodySetMass(bodies[1][0], 4.0);
    cpBodySetMoment(bodies[1][0], 900.0);
    for (int b = 0; b < 2; ++b) expectSameWeight(bodies[0][b], bodies[1][b]);
    EXPECT_EQ(bodies[1][1]->sleeping.idleTime, 0.0);  // the contact was there to wake the other
    for (int s = 0; s < 2; ++s) {
        for (int b = 0; b < 2; ++b) {
            cpSpaceRemoveShape(spaces[s], shapes[s][b]);
            cpShapeFree(shapes[s][b]);
            cpSpaceRemoveBody(spaces[s], bodies[s][b]);
            cpBodyFree(bodies[s][b]);
        }
        cpSpaceFree(spaces[s]);
    }
}

}  // namespace
