// A new body's native body is made without the library's initialiser: every byte it leaves must be
// the initialiser's (steps, contacts and the host's battles read them), for the mass and moment
// of a new body and for others.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/NativeBodyInit.h"

namespace {

TEST(NativeBodyInit, LeavesTheBytesTheLibrarysInitialiserDoes) {
    const struct {
        cpFloat mass, moment;
    } cases[] = {{1.0, 200.0}, {3.0, 7.5e4}, {1.0e-6, 0.3}};
    for (const auto& c : cases) {
        alignas(cpBody) unsigned char ours[sizeof(cpBody)];
        alignas(cpBody) unsigned char theirs[sizeof(cpBody)];
        std::memset(ours, 0, sizeof ours);
        std::memset(theirs, 0, sizeof theirs);
        cpBody* made = engine::physics_detail::initNativeBody(ours, c.mass, c.moment);
        cpBody* init = cpBodyInit(reinterpret_cast<cpBody*>(theirs), c.mass, c.moment);
        EXPECT_EQ(static_cast<void*>(made), static_cast<void*>(ours));
        EXPECT_EQ(std::memcmp(ours, theirs, sizeof ours), 0) << c.mass << " " << c.moment;
        EXPECT_EQ(cpBodyGetType(made), cpBodyGetType(init));
        cpBodyDestroy(made);
        cpBodyDestroy(init);
    }
}

}  // namespace
