// Who finds a contact only makes finding it cheaper: whether the world sweeps a pair itself or the
// native space indexes it, whenever bodies that joined between steps take part, the contacts
// reported step by step and the shapes a ray meets between steps are exactly those of the shapes'
// places. A crowd of node-driven circles (fast and slow, still, turning, jumping, leaving and
// coming back) is checked against a test of every pair.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

constexpr int kBodies = 48;
constexpr int kFrames = 240;
// Pairs this close to touching are not judged (the native test's own rounding).
constexpr float kTolerance = 0.05f;

struct Masks {
    int category, collision, contactTest;
};

struct Mover {
    Node* node;
    Masks masks;
    float radius;
    Vec2 home;
    Vec2 velocity;   // points per second, wrapped around the screen
    int jumpEvery;   // frames between jumps to a far place (0: never)
    int leaveEvery;  // frames between leaving the world and coming back before the next step (0: never)
    bool inScene = true;
};

using PairSet = std::set<std::pair<std::string, std::string>>;

std::pair<std::string, std::string> pairOf(const std::string& x, const std::string& y) {
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

class PhysicsIndexTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        onBegin = [this](PhysicsContact& c) {
            touching.insert(pairOf(nameOf(c.getShapeA()), nameOf(c.getShapeB())));
            return true;
        };
        onSeparate = [this](PhysicsContact& c) { touching.erase(pairOf(nameOf(c.getShapeA()), nameOf(c.getShapeB()))); };
    }
    void TearDown() override {
        for (Mover& m : movers) m.node->release();
        PhysicsTest::TearDown();
    }

    template <typename MasksOf>
    void populate(MasksOf masksOf) {
        for (int i = 0; i < kBodies; ++i) {
            Mover m;
            m.masks = masksOf(i);
            m.radius = 4.f + static_cast<float>((i * 7) % 26);
            m.home = {20.f + static_cast<float>((i * 53) % 440), 20.f + static_cast<float>((i * 97) % 810)};
            // A third still, the rest slow to bullet-fast, in every direction.
            const float speed = i % 3 == 0 ? 0.f : 40.f + static_cast<float>((i * 131) % 900);
            const float heading = static_cast<float>(i) * 2.39996f;
            m.velocity = {speed * std::cos(heading), speed * std::sin(heading)};
            m.jumpEvery = i % 5 == 1 ? 37 + i : 0;
            m.leaveEvery = i % 7 == 2 ? 11 + i % 13 : 0;
            PhysicsBody* body = PhysicsBody::createCircle(m.radius);
            setMasks(body, m.masks.category, m.masks.collision, m.masks.contactTest);
            m.node = addBody(body, m.home, "b" + std::to_string(i));
            m.node->retain();
            movers.push_back(m);
        }
    }

    // Moves every node as the frame's game code would; the height of the last one that left
    // and came back, or a negative one.
    float moveAll(int frame) {
        float rejoinedAt = -1.f;
        for (size_t i = 0; i < movers.size(); ++i) {
            Mover& m = movers[i];
            Vec2 p = m.home + m.velocity * (static_cast<float>(frame) * kFrameSeconds);
            p.x = std::fmod(std::fmod(p.x, 480.f) + 480.f, 480.f);
            p.y = std::fmod(std::fmod(p.y, 854.f) + 854.f, 854.f);
            if (m.jumpEvery && (frame / m.jumpEvery) % 2 == 1) p = {480.f - p.x, 854.f - p.y};
            m.node->setPosition(p);
            m.node->setRotation(static_cast<float>(frame * static_cast<int>(i % 4)));
            if (m.leaveEvery && frame % m.leaveEvery == 0) {
                m.node->removeFromParentAndCleanup(false);
                m.node->setPosition(p.y * 480.f / 854.f, p.x * 854.f / 480.f);
                scene->addChild(m.node);  // back before the step, somewhere else
                rejoinedAt = m.node->getPositionY();
            }
        }
        return rejoinedAt;
    }

    static bool reports(const Masks& x, const Masks& y) {
        return (x.category & y.contactTest) != 0 && (y.category & x.contactTest) != 0;
    }

    // Every pair of circles that overlaps and reports (judged pairs only); `undecided` gets the
    // rest.
    PairSet overlapping(PairSet& undecided) const {
        PairSet out;
        for (size_t i = 0; i < movers.size(); ++i)
            for (size_t j = i + 1; j < movers.size(); ++j) {
                if (!reports(movers[i].masks, movers[j].masks)) continue;
                const Vec2 d = movers[i].node->getPosition() - movers[j].node->getPosition();
                const float gap = std::sqrt(d.lengthSquared()) - movers[i].radius - movers[j].radius;
                const auto pair = pairOf(movers[i].node->getName(), movers[j].node->getName());
                if (std::fabs(gap) < kTolerance)
                    undecided.insert(pair);
                else if (gap < 0.f)
                    out.insert(pair);
            }
        return out;
    }

    // The shapes a ray across the screen at height y meets, by name; and what a test of every
    // circle says.
    void expectRayMeetsExactly(float y) {
        std::set<std::string> met;
        world()->rayCast(
            [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
                met.insert(nameOf(info.shape));
                return true;
            },
            {-100.f, y}, {580.f, y});
        for (const Mover& m : movers) {
            const float gap = std::fabs(m.node->getPosition().y - y) - m.radius;
            if (std::fabs(gap) < kTolerance) continue;
            EXPECT_EQ(met.count(m.node->getName()), gap < 0.f ? 1u : 0u) << m.node->getName() << " at y " << y;
        }
    }

    void playAndCheck() {
        int judged = 0;
        for (int frame = 1; frame <= kFrames; ++frame) {
            const float rejoinedAt = moveAll(frame);
            // Between steps, also through bodies moved or joined since the last one.
            if (rejoinedAt >= 0.f) expectRayMeetsExactly(rejoinedAt);
            if (frame % 5 == 0) expectRayMeetsExactly(static_cast<float>((frame * 37) % 854));
            step();
            PairSet undecided;
            const PairSet expected = overlapping(undecided);
            PairSet reported;
            for (const auto& pair : touching)
                if (!undecided.count(pair)) reported.insert(pair);
            ASSERT_EQ(reported, expected) << "frame " << frame;
            judged += static_cast<int>(expected.size());
        }
        EXPECT_GT(judged, kFrames) << "the crowd touches often enough to test something";
    }

    std::vector<Mover> movers;
    PairSet touching;
};

}  // namespace

// Every circle reports every other.
TEST_F(PhysicsIndexTest, ContactsAndRayHitsAreThoseOfTheShapesPlaces) {
    populate([](int) { return Masks{1, 0, 1}; });
    playAndCheck();
}

// Bullets report enemies and enemies bullets, never their own kind.
TEST_F(PhysicsIndexTest, BulletsAndEnemiesReportExactlyWhereTheyTouch) {
    populate([](int i) { return i % 3 == 0 ? Masks{2, 0, 4} : Masks{4, 0, 2}; });
    playAndCheck();
}

// Some of the bullets and of the enemies have a collision mask (of a category nobody has, so that
// nothing is pushed): those are in the native space, the others are not, and every mix of the two
// reports exactly where they touch.
TEST_F(PhysicsIndexTest, ShapesInAndOutOfTheNativeSpaceReportExactlyWhereTheyTouch) {
    constexpr int kNobody = 0x100;
    populate([](int i) {
        if (i % 3 == 0) return Masks{2, i % 2 == 0 ? kNobody : 0, 4};
        return Masks{4, i % 4 == 1 ? kNobody : 0, 2};
    });
    playAndCheck();
}

namespace {
class PhysicsOwnContactsTest : public PhysicsTest {};
}  // namespace

// Bullets that only follow their nodes have their contacts found by the world itself; once one of
// them may move by itself it is handed to the native space, and once their masks let them report
// each other, they do.
TEST_F(PhysicsOwnContactsTest, ABulletThatStartsToMoveOrToReportItsKindIsTestedLikeAnyOther) {
    auto bullet = [this](const Vec2& at, const std::string& name) {
        PhysicsBody* body = PhysicsBody::createCircle(5.f);
        setMasks(body, 4, 0, 2);
        return addBody(body, at, name);
    };
    // The bullets come first, then the enemy.
    Node* a = bullet({100.f, 100.f}, "a");
    Node* b = bullet({104.f, 100.f}, "b");
    step();
    PhysicsBody* enemy = PhysicsBody::createCircle(20.f);
    setMasks(enemy, 2, 0, 4);
    addBody(enemy, {240.f, 400.f}, "enemy");
    step();
    EXPECT_TRUE(events.empty());

    // Given a velocity, a bullet flies by it (20 points a step) into the enemy in the step that
    // brings it within reach, and out again.
    a->getPhysicsBody()->setVelocity({0.f, 1200.f});
    a->setPosition(240.f, 300.f);
    step(3);
    EXPECT_FLOAT_EQ(a->getPositionY(), 360.f);
    EXPECT_EQ(begins("a", "enemy"), 0);
    step();
    EXPECT_EQ(begins("a", "enemy"), 1);
    step(4);
    EXPECT_EQ(separates("a", "enemy"), 1);

    // A bullet whose masks start to report its own kind reports the one it lies on at the next
    // step, and the end of that when they stop.
    Node* c = bullet({104.f, 104.f}, "c");
    step();
    EXPECT_EQ(begins("b", "c"), 0);
    b->getPhysicsBody()->setCategoryBitmask(4 | 8);
    c->getPhysicsBody()->setContactTestBitmask(2 | 8);
    step();
    EXPECT_EQ(begins("b", "c"), 0) << "only one side reports the other";
    b->getPhysicsBody()->setContactTestBitmask(2 | 4);
    step();
    EXPECT_EQ(begins("b", "c"), 1);
    b->getPhysicsBody()->setContactTestBitmask(2);
    step();
    EXPECT_EQ(separates("b", "c"), 1);

    // Taken out while touching: the contact ends.
    c->setPosition(240.f, 400.f);
    step();
    EXPECT_EQ(begins("c", "enemy"), 1);
    c->removeFromParent();
    EXPECT_EQ(separates("c", "enemy"), 1);
}

// A bullet that grows or creeps where it is, by less than it takes to touch the enemy or by just
// enough: it reports the enemy in the step it first touches it, and not before.
TEST_F(PhysicsOwnContactsTest, ABulletThatGrowsOrCreepsWhereItIsReportsTheStepItTouches) {
    PhysicsBody* body = PhysicsBody::createCircle(5.f);
    setMasks(body, 4, 0, 2);
    Node* bullet = addBody(body, {240.f, 372.f}, "bullet");
    step();
    PhysicsBody* enemy = PhysicsBody::createCircle(20.f);
    setMasks(enemy, 2, 0, 4);
    addBody(enemy, {240.f, 400.f}, "enemy");
    step();

    struct Case {
        float scale, y;  // the bullet's, before the step
        int begins, separates;
    };
    const Case cases[] = {
        {1.1f, 372.f, 0, 0},    // 2.5 points short of the enemy, inside its old box
        {1.1f, 372.4f, 0, 0},   // a creep inside the box: 2.1 points short
        {2.5f, 372.4f, 1, 0},   // grown past it: 4.9 points into the enemy
        {2.5f, 369.f, 1, 0},    // still touching
        {1.f, 369.f, 1, 1},     // shrunk away
        {1.f, 374.9f, 1, 1},    // within a tenth of a point
        {1.f, 374.95f, 1, 1},   // a creep closer
        {1.f, 375.2f, 2, 1},    // and onto it
    };
    for (const Case& c : cases) {
        bullet->setScale(c.scale);
        bullet->setPositionY(c.y);
        step();
        EXPECT_EQ(begins("bullet", "enemy"), c.begins) << "scale " << c.scale << " at " << c.y;
        EXPECT_EQ(separates("bullet", "enemy"), c.separates) << "scale " << c.scale << " at " << c.y;
    }
}
