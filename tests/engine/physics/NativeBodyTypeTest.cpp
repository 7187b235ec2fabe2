// A body's kind read in line must be the library's answer for every kind a body can be given, in a
// space and out of one, and for a mass or an idle clock that is not a number.
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/NativeBodyType.h"

namespace {

TEST(NativeBodyType, AnswersAsTheLibrarysGetter) {
    cpSpace* space = cpSpaceNew();
    const cpBodyType kinds[] = {CP_BODY_TYPE_DYNAMIC, CP_BODY_TYPE_KINEMATIC, CP_BODY_TYPE_STATIC};
    for (const bool inSpace : {false, true}) {
        for (const cpBodyType from : kinds) {
            for (const cpBodyType to : kinds) {
                cpBody* body = cpBodyNew(2.0, 50.0);
                cpBodySetType(body, from);
                if (inSpace) cpSpaceAddBody(space, body);
                cpBodySetType(body, to);
                EXPECT_EQ(engine::physics_detail::nativeTypeOf(body), cpBodyGetType(body));
                EXPECT_EQ(engine::physics_detail::nativeTypeOf(body), to);
                if (inSpace) cpSpaceRemoveBody(space, body);
                cpBodyFree(body);
            }
        }
    }
    cpSpaceFree(space);
    // Values no setter leaves, read as the getter reads them.
    constexpr cpFloat kNaN = std::numeric_limits<cpFloat>::quiet_NaN();
    constexpr cpFloat kEndless = std::numeric_limits<cpFloat>::infinity();
    cpBody* body = cpBodyNew(1.0, 1.0);
    for (const cpFloat idle : {0.0, kNaN, kEndless, -kEndless}) {
        for (const cpFloat mass : {1.0, kNaN, kEndless}) {
            body->sleeping.idleTime = idle;
            body->m = mass;
            EXPECT_EQ(engine::physics_detail::nativeTypeOf(body), cpBodyGetType(body));
        }
    }
    cpBodyFree(body);
}

}  // namespace
