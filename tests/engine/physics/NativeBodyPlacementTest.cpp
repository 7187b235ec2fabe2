// A body following its node is moved and turned without the library's setters: what they leave
// in the native body must be the setters' results to the bit (the contacts and the host's
// battles depend on every bit), for kinematic and dynamic bodies, turned or not, with a centre of
// gravity off the origin or not, also after the library's own step moved and turned them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/physics/NativeBodyPlacement.h"

namespace {

struct Twin {
    cpBody* ours;
    cpBody* theirs;
};

bool sameBits(const cpVect& x, const cpVect& y) { return std::memcmp(&x, &y, sizeof x) == 0; }
bool sameBits(const cpTransform& x, const cpTransform& y) { return std::memcmp(&x, &y, sizeof x) == 0; }
bool sameBits(cpFloat x, cpFloat y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The placement rewrites only the translation, and the world tells a body's turn by its first two
// entries: the library's setters and step must leave the sine negated and the cosine again in the
// other two.
bool turnWrittenOnce(const cpTransform& t) { return sameBits(t.c, -t.b) && sameBits(t.d, t.a); }

TEST(NativeBodyPlacement, LeavesTheBodyAsTheLibrarysSetterDoes) {
    std::mt19937 random{7u};
    std::uniform_real_distribution<double> coordinate(-2000.0, 2000.0);
    std::uniform_real_distribution<double> angle(-7.0, 7.0);
    for (const bool dynamic : {false, true}) {
        for (const bool offCentre : {false, true}) {
            Twin twin{cpBodyNew(1.0, 200.0), cpBodyNew(1.0, 200.0)};
            for (cpBody* body : {twin.ours, twin.theirs}) {
                if (!dynamic) cpBodySetType(body, CP_BODY_TYPE_KINEMATIC);
                if (offCentre) cpBodySetCenterOfGravity(body, cpv(3.25, -1.5));
            }
            for (int i = 0; i < 200; ++i) {
                if (i % 7 == 3) {  // a turn now and then, also to either zero and half a turn
                    const double a = i == 3 ? -0.0 : i == 10 ? 0.0 : i == 17 ? 3.141592653589793 : angle(random);
                    engine::physics_detail::turnNativeBody(twin.ours, a);
                    cpBodySetAngle(twin.theirs, a);
                    ASSERT_TRUE(std::memcmp(&twin.ours->a, &twin.theirs->a, sizeof(cpFloat)) == 0) << i;
                    ASSERT_TRUE(sameBits(twin.ours->transform, twin.theirs->transform)) << i;
                    ASSERT_TRUE(turnWrittenOnce(twin.theirs->transform)) << i;
                }
                if (i % 11 == 5) {  // and now and then the library's own step moves and turns them
                    for (cpBody* body : {twin.ours, twin.theirs}) {
                        cpBodySetVelocity(body, cpv(120.0, -45.5));
                        cpBodySetAngularVelocity(body, 2.5);
                        cpBodyUpdatePosition(body, 1.0 / 60.0);
                    }
                    ASSERT_TRUE(sameBits(twin.ours->transform, twin.theirs->transform)) << i;
                    ASSERT_TRUE(turnWrittenOnce(twin.theirs->transform)) << i;
                }
                // Signed zeros too: the sum with the centre of gravity keeps or drops their sign.
                const cpVect p = i % 50 == 0 ? cpv(-0.0, 0.0) : cpv(coordinate(random), coordinate(random));
                engine::physics_detail::placeNativeBody(twin.ours, p);
                cpBodySetPosition(twin.theirs, p);
                ASSERT_TRUE(turnWrittenOnce(twin.theirs->transform)) << i;
                ASSERT_TRUE(sameBits(twin.ours->p, twin.theirs->p)) << i;
                ASSERT_TRUE(sameBits(twin.ours->transform, twin.theirs->transform)) << i;
                ASSERT_TRUE(sameBits(cpBodyGetPosition(twin.ours), cpBodyGetPosition(twin.theirs))) << i;
            }
            cpBodyFree(twin.ours);
            cpBodyFree(twin.theirs);
        }
    }
}

}  // namespace
