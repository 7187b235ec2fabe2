// The points of a contact the world finds itself are those of the shapes where the pass found
// them, whenever a listener reads them: at the begin, or only at the separation, after the
// bodies moved on (through a later step or a query between steps that moves them).
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::ContactEvent;
using physics_test::PhysicsTest;

namespace {

using Code = PhysicsContact::EventCode;

class PhysicsContactPointsTest : public PhysicsTest {
protected:
    // How the contact of the bullet and the enemy ends.
    enum class Ending {
        STEP_APART,         // the bullet moves away: the next step's pass no longer finds them
        REMOVED_AFTER_RAY,  // both move, a ray cast moves their bodies, then the bullet leaves
        REMOVED_IN_BEGIN,   // the begin takes the bullet off (it leaves after the step)
    };
    static constexpr float kRayY = 900.f;  // a ray across the screen far above both

    struct Seen {
        std::vector<ContactEvent> events;
    };

    // A turned box enemy and a box or round bullet overlapping it; the listener reads the points
    // at both events, or only at the separation.
    Seen run(Ending ending, bool round, bool readAtBegin) {
        events.clear();
        PhysicsBody* enemy = PhysicsBody::createBox({40.f, 40.f});
        setMasks(enemy, 2, 0, 4);
        Node* e = addBody(enemy, {240.3f, 400.7f}, "enemy");
        e->setRotation(30.f);
        PhysicsBody* bullet = round ? PhysicsBody::createCircle(5.f) : PhysicsBody::createBox({6.f, 12.f});
        setMasks(bullet, 4, 0, 2);
        // The round one's centre lies within the enemy.
        Node* b = addBody(bullet, round ? Vec2{245.1f, 389.9f} : Vec2{251.1f, 377.9f}, "bullet");
        b->setRotation(-10.f);
        b->retain();  // a begin that takes the bullet off would otherwise free it with the frame
        readsBeginPoints = readAtBegin;
        if (ending == Ending::REMOVED_IN_BEGIN)
            onBegin = [b](PhysicsContact&) {
                b->removeFromParent();
                return false;
            };
        step();
        onBegin = nullptr;
        readsBeginPoints = true;
        switch (ending) {
            case Ending::STEP_APART:
                e->setPosition(e->getPosition() + Vec2{-7.25f, 3.5f});
                b->setPosition(b->getPosition() + Vec2{0.f, 200.f});
                step();
                break;
            case Ending::REMOVED_AFTER_RAY:
                e->setPosition(e->getPosition() + Vec2{-7.25f, 3.5f});
                b->setPosition(b->getPosition() + Vec2{1.5f, 2.25f});
                world()->rayCast([](PhysicsWorld&, const PhysicsRayCastInfo&, void*) { return true; },
                                 {0.f, kRayY}, {480.f, kRayY});
                b->removeFromParent();
                break;
            case Ending::REMOVED_IN_BEGIN:
                break;
        }
        Seen seen{events};
        e->removeFromParent();
        if (b->getParent()) b->removeFromParent();
        step();
        b->release();
        return seen;
    }
};

}  // namespace

TEST_F(PhysicsContactPointsTest, PointsReadOnlyAtTheSeparationAreThoseReadAtTheBegin) {
    const bool shapes[] = {false, true};
    const Ending endings[] = {Ending::STEP_APART, Ending::REMOVED_AFTER_RAY, Ending::REMOVED_IN_BEGIN};
    for (size_t c = 0; c < std::size(shapes) * std::size(endings); ++c) {
        const bool round = shapes[c / std::size(endings)];
        const Ending ending = endings[c % std::size(endings)];
        SCOPED_TRACE(testing::Message() << (round ? "round " : "box ") << static_cast<int>(ending));
        const Seen eager = run(ending, round, true);
        const Seen late = run(ending, round, false);
        ASSERT_EQ(eager.events.size(), 2u);
        ASSERT_EQ(late.events.size(), 2u);
        EXPECT_EQ(eager.events[0].code, Code::BEGIN);
        ASSERT_GE(eager.events[0].pointCount, 1);
        EXPECT_EQ(late.events[0].pointCount, -1);  // not read
        const ContactEvent& a = eager.events[1];
        const ContactEvent& b = late.events[1];
        EXPECT_EQ(a.code, Code::SEPARATE);
        EXPECT_EQ(b.code, Code::SEPARATE);
        EXPECT_EQ(a.a, b.a);
        ASSERT_GE(a.pointCount, 1);
        EXPECT_EQ(a.pointCount, b.pointCount);
        // To the bit: the same measure of the same placed shapes.
        EXPECT_EQ(a.point.x, b.point.x);
        EXPECT_EQ(a.point.y, b.point.y);
    }
}
