#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/base/Log.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class PhysicsQueryTest : public PhysicsTest {
protected:
    struct Hit {
        PhysicsShape* shape;
        Vec2 point;
        float fraction;
    };
    std::vector<Hit> cast(const Vec2& from, const Vec2& to, size_t stopAfter = 100,
                          int categories = PhysicsWorld::kAllCategories) {
        std::vector<Hit> hits;
        world()->rayCast(
            [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void* data) {
                EXPECT_EQ(data, this);
                hits.push_back({info.shape, info.contact, info.fraction});
                return hits.size() < stopAfter;
            },
            from, to, this, categories);
        return hits;
    }
    PhysicsBody* fixedBox(const Size& size, int category) {
        PhysicsBody* body = PhysicsBody::createBox(size);
        body->setDynamic(false);
        body->setCategoryBitmask(category);
        return body;
    }
};

// The L of the outline (0,0) (60,0) (60,20) (20,20) (20,60) (0,60): its notch is the square
// from (20,20) to (60,60).
const Vec2 kEll[] = {{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}};
const Vec2 kEllClockwise[] = {{0, 60}, {20, 60}, {20, 20}, {60, 20}, {60, 0}, {0, 0}};

}  // namespace

TEST_F(PhysicsQueryTest, RayCastReportsEveryShapeOnTheSegmentNearestFirst) {
    PhysicsBody* far = fixedBox({40.f, 40.f}, 2);
    PhysicsBody* near = fixedBox({40.f, 40.f}, 1024);
    PhysicsBody* middle = fixedBox({40.f, 40.f}, 2);
    PhysicsBody* off = fixedBox({40.f, 40.f}, 2);
    off->setEnabled(false);
    addBody(far, {100.f, 600.f}, "far");
    addBody(near, {100.f, 200.f}, "near");
    addBody(middle, {110.f, 400.f}, "middle");
    addBody(off, {100.f, 300.f}, "off");
    addBody(fixedBox({40.f, 40.f}, 2), {300.f, 400.f}, "aside");

    std::vector<Hit> hits = cast({100.f, 0.f}, {100.f, 854.f});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].shape->getBody(), near);
    EXPECT_EQ(hits[1].shape->getBody(), middle);
    EXPECT_EQ(hits[2].shape->getBody(), far);
    EXPECT_EQ(hits[0].shape->getBody()->getCategoryBitmask(), 1024);
    const float entries[] = {180.f, 380.f, 580.f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].point.x, 100.f, 1e-3f);
        EXPECT_NEAR(hits[i].point.y, entries[i], 1e-3f);
        EXPECT_NEAR(hits[i].fraction, entries[i] / 854.f, 1e-5f);
    }
    EXPECT_EQ(cast({100.f, 0.f}, {100.f, 854.f}, 2).size(), 2u);
    EXPECT_TRUE(cast({200.f, 0.f}, {200.f, 854.f}).empty());
}

// A callback held in a std::function meets what the same callable passed as it is meets, stops
// where it asks to and is handed the cast's data; an empty one casts nothing.
TEST_F(PhysicsQueryTest, RayCastThroughAStdFunctionMeetsWhatTheCallableMeets) {
    addBody(fixedBox({40.f, 40.f}, 2), {100.f, 600.f}, "far");
    addBody(fixedBox({40.f, 40.f}, 1024), {100.f, 200.f}, "near");
    addBody(fixedBox({40.f, 40.f}, 2), {110.f, 400.f}, "middle");
    const Vec2 from{100.f, 0.f}, to{100.f, 854.f};
    for (size_t stopAfter : {size_t{1}, size_t{2}, size_t{100}}) {
        std::vector<Hit> held;
        const PhysicsWorld::RayCastCallback callback = [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void* data) {
            EXPECT_EQ(data, this);
            held.push_back({info.shape, info.contact, info.fraction});
            return held.size() < stopAfter;
        };
        world()->rayCast(callback, from, to, this, 2 | 1024);
        const std::vector<Hit> direct = cast(from, to, stopAfter, 2 | 1024);
        ASSERT_EQ(held.size(), direct.size()) << stopAfter;
        for (size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(held[i].shape, direct[i].shape);
            EXPECT_EQ(held[i].point, direct[i].point);
            EXPECT_EQ(held[i].fraction, direct[i].fraction);
        }
    }
    world()->rayCast(PhysicsWorld::RayCastCallback{}, from, to);
}

// A cast for some categories meets only bodies sharing a bit with them, nearest first as ever;
// a body's category counts as it is now.
TEST_F(PhysicsQueryTest, RayCastForSomeCategoriesPassesOverEveryOtherBody) {
    addBody(fixedBox({40.f, 40.f}, 1), {100.f, 100.f}, "plane");
    addBody(fixedBox({40.f, 40.f}, 0), {100.f, 200.f}, "none");
    addBody(fixedBox({40.f, 40.f}, 2 | 8), {100.f, 300.f}, "both");
    PhysicsBody* later = fixedBox({40.f, 40.f}, 16);
    addBody(later, {100.f, 400.f}, "later");
    addBody(fixedBox({40.f, 40.f}, 1024), {100.f, 500.f}, "ball");
    addBody(fixedBox({40.f, 40.f}, 2), {100.f, 500.f}, "tie");
    step();
    later->setCategoryBitmask(2);

    auto names = [](const std::vector<Hit>& hits) {
        std::vector<std::string> out;
        for (const Hit& h : hits) out.push_back(nameOf(h.shape));
        return out;
    };
    using Names = std::vector<std::string>;
    const Vec2 from{100.f, 0.f}, to{100.f, 854.f};
    EXPECT_EQ(names(cast(from, to, 100, 2 | 1024)), (Names{"both", "later", "ball", "tie"}));
    EXPECT_EQ(names(cast(from, to, 2, 2 | 1024)), (Names{"both", "later"}));
    EXPECT_EQ(names(cast(from, to, 100, 1)), (Names{"plane"}));
    EXPECT_TRUE(cast(from, to, 100, 4).empty());
    EXPECT_EQ(names(cast(from, to)), (Names{"plane", "none", "both", "later", "ball", "tie"}));
}

// Bodies the segment meets at the same point come in the order of the bodies in the world, for a
// cast of some categories as for one of all, however bodies joined, left and changed category.
TEST_F(PhysicsQueryTest, RayCastForSomeCategoriesBreaksTiesInTheWorldsOrder) {
    constexpr int kBoxes = 8;
    const int categories[kBoxes] = {2, 1, 1024, 2 | 1, 0, 2, 1024, 4};
    std::vector<Node*> nodes;
    for (int i = 0; i < kBoxes; ++i)
        nodes.push_back(addBody(fixedBox({40.f, 40.f}, categories[i]), {100.f, 300.f}, "box" + std::to_string(i)));
    const Vec2 from{100.f, 0.f}, to{100.f, 854.f};
    const int asked = 2 | 1024;
    // The names an unfiltered cast meets, keeping those of the categories asked for.
    auto expected = [&] {
        std::vector<std::string> out;
        for (const Hit& h : cast(from, to))
            if (h.shape->getBody()->getCategoryBitmask() & asked) out.push_back(nameOf(h.shape));
        return out;
    };
    auto met = [&] {
        std::vector<std::string> out;
        for (const Hit& h : cast(from, to, 100, asked)) out.push_back(nameOf(h.shape));
        return out;
    };
    ASSERT_EQ(met().size(), 5u);
    EXPECT_EQ(met(), expected());

    // The world fills the place a body leaves with its last body; a body taking a category asked
    // for joins the walked ones after those that were there.
    nodes[0]->removeFromParent();
    nodes[4]->getPhysicsBody()->setCategoryBitmask(1024);
    nodes[5]->getPhysicsBody()->setCategoryBitmask(1);
    EXPECT_EQ(met(), expected());
    EXPECT_EQ(met().size(), 4u);
    nodes[2]->removeFromParent();
    nodes.push_back(addBody(fixedBox({40.f, 40.f}, 2), {100.f, 300.f}, "late"));
    nodes[7]->getPhysicsBody()->setCategoryBitmask(2);
    step();
    EXPECT_EQ(met(), expected());
    EXPECT_EQ(met().size(), 5u);
    // Another set of categories, then the first again.
    EXPECT_EQ(cast(from, to, 100, 1).size(), 3u);
    EXPECT_EQ(met(), expected());
}

TEST_F(PhysicsQueryTest, RayCastMeetsABoxFromEverySideAndMissesItPastACorner) {
    // The box spans (80,380)..(120,420).
    PhysicsBody* box = fixedBox({40.f, 40.f}, 2);
    addBody(box, {100.f, 400.f}, "box");
    struct Case {
        Vec2 from, to;
        bool hits;
        Vec2 entry;
    };
    const Case cases[] = {
        {{100.f, 0.f}, {100.f, 854.f}, true, {100.f, 380.f}},     // up
        {{90.f, 854.f}, {90.f, 0.f}, true, {90.f, 420.f}},        // down
        {{0.f, 400.f}, {480.f, 400.f}, true, {80.f, 400.f}},      // right
        {{480.f, 390.f}, {0.f, 390.f}, true, {120.f, 390.f}},     // left
        {{0.f, 300.f}, {200.f, 500.f}, true, {80.f, 380.f}},      // slanted, through the corner
        {{60.f, 410.f}, {100.f, 450.f}, false, {}},               // slanted, past the top left corner
        {{125.f, 0.f}, {125.f, 854.f}, false, {}},                // up, beside it
        {{100.f, 0.f}, {100.f, 379.f}, false, {}},                // up, short of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        std::vector<Hit> hits = cast(c.from, c.to);
        ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
        if (!c.hits) continue;
        EXPECT_EQ(hits[0].shape->getBody(), box);
        EXPECT_NEAR(hits[0].point.x, c.entry.x, 1e-3f);
        EXPECT_NEAR(hits[0].point.y, c.entry.y, 1e-3f);
    }
}

TEST_F(PhysicsQueryTest, RayCastPassesWhatTakesNoPartThoughItStandsAcrossTheSegment) {
    // Across x = 100: a body scaled to nothing, a body that leaves the world, a shape taken off
    // its body this frame (its body's other shape stays) and a plain box that is met.
    PhysicsBody* shrunk = fixedBox({40.f, 40.f}, 2);
    addBody(shrunk, {100.f, 200.f}, "shrunk");
    Node* leaving = addBody(fixedBox({40.f, 40.f}, 2), {100.f, 300.f}, "leaving");
    PhysicsBody* twoShapes = fixedBox({40.f, 40.f}, 2);
    PhysicsShape* taken = twoShapes->addShape(PhysicsShapeCircle::create(10.f, kPhysicsShapeMaterialDefault, {0.f, -40.f}));
    addBody(twoShapes, {100.f, 500.f}, "two");
    PhysicsBody* met = fixedBox({40.f, 40.f}, 2);
    addBody(met, {100.f, 700.f}, "met");
    step();
    ASSERT_EQ(cast({100.f, 0.f}, {100.f, 854.f}).size(), 5u);  // "two" twice: its circle and its box

    shrunk->getNode()->setScale(0.f);
    leaving->removeFromParent();
    twoShapes->removeShape(taken);
    std::vector<Hit> hits = cast({100.f, 0.f}, {100.f, 854.f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].shape->getBody(), twoShapes);
    EXPECT_NEAR(hits[0].point.y, 480.f, 1e-3f);
    EXPECT_EQ(hits[1].shape->getBody(), met);
}

TEST_F(PhysicsQueryTest, RayCastCallbackMayRemoveWhatItHits) {
    Node* a = addBody(fixedBox({40.f, 40.f}, 2), {100.f, 200.f}, "a");
    addBody(fixedBox({40.f, 40.f}, 2), {100.f, 400.f}, "b");
    RefPtr<Node> keep(a);
    int calls = 0;
    world()->rayCast(
        [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void*) {
            ++calls;
            info.shape->getBody()->getNode()->removeFromParent();
            return true;
        },
        {100.f, 0.f}, {100.f, 854.f});
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(world()->getAllBodies().empty());
    step();
}

// A concave outline touches what its outline touches: nothing inside its notch, whichever way
// the points go round.
TEST_F(PhysicsQueryTest, ConcavePolygonMatchesItsOutline) {
    for (const Vec2* outline : {kEll, kEllClockwise}) {
        events.clear();
        PhysicsBody* ell = PhysicsBody::createPolygon(outline, 6);
        ell->setDynamic(false);
        setMasks(ell, 2, 0, 4);
        Node* body = addBody(ell, {200.f, 200.f}, "ell");
        ASSERT_EQ(ell->getFirstShape()->getPieceCount(), 2u);

        PhysicsBody* probe = PhysicsBody::createCircle(3.f);
        setMasks(probe, 4, 0, 2);
        Node* p = addBody(probe, {240.f, 240.f}, "probe");  // in the notch
        step(2);
        EXPECT_EQ(begins("ell", "probe"), 0);
        p->setPosition(210.f, 240.f);  // in the upright arm
        step();
        EXPECT_EQ(begins("ell", "probe"), 1);

        // Across both convex pieces at the inner corner and back: one contact all along.
        p->setPosition(218.f, 218.f);
        step();
        p->setPosition(210.f, 240.f);
        step();
        EXPECT_EQ(separates("ell", "probe"), 0);
        p->setPosition(400.f, 400.f);
        step();
        EXPECT_EQ(begins("ell", "probe"), 1);
        EXPECT_EQ(separates("ell", "probe"), 1);
        p->setPosition(210.f, 240.f);
        step();
        EXPECT_EQ(begins("ell", "probe"), 2);

        // Along y = 240 from the right, the outline is first met at the arm's edge (x = 220).
        std::vector<Hit> hits = cast({300.f, 240.f}, {100.f, 240.f});
        ASSERT_FALSE(hits.empty());
        EXPECT_NEAR(hits[0].point.x, 220.f, 1e-3f);
        EXPECT_EQ(hits.size(), 2u);  // the ell once, then the probe
        EXPECT_TRUE(cast({250.f, 230.f}, {250.f, 250.f}).empty());
        // Through both pieces (beside the probe), from either end: once, where the segment
        // first enters it.
        for (float from : {100.f, 400.f}) {
            hits = cast({204.f, from}, {204.f, 500.f - from});
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_NEAR(hits[0].point.y, from < 200.f ? 200.f : 260.f, 1e-3f);
        }

        body->removeFromParent();
        p->removeFromParent();
        step();
    }
}

// A box is the polygon of its corners, however thin, large or mirrored: the same pieces, area and
// moment, and the same surface for a ray.
TEST_F(PhysicsQueryTest, ABoxIsThePolygonOfItsCorners) {
    const Size sizes[] = {{6.f, 12.f}, {-6.f, 12.f}, {5e-4f, 30.f}, {1e-3f, 30.f}, {2e6f, 4.f}, {30.f, 1e-5f}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const float w = std::fabs(size.width) * 0.5f, h = std::fabs(size.height) * 0.5f;
        const Vec2 corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        PhysicsShapeBox* box = PhysicsShapeBox::create(size);
        PhysicsShapePolygon* polygon = PhysicsShapePolygon::create(corners, 4);
        EXPECT_EQ(box->getPieceCount(), polygon->getPieceCount());
        EXPECT_EQ(box->getArea(), polygon->getArea());
        EXPECT_EQ(box->getMoment(), polygon->getMoment());
        EXPECT_EQ(box->getOutline(), polygon->getOutline());
    }
    PhysicsBody* boxBody = PhysicsBody::create();
    boxBody->addShape(PhysicsShapeBox::create({40.f, 20.f}));
    const Vec2 corners[] = {{-20.f, -10.f}, {20.f, -10.f}, {20.f, 10.f}, {-20.f, 10.f}};
    PhysicsBody* polygonBody = PhysicsBody::createPolygon(corners, 4);
    for (PhysicsBody* body : {boxBody, polygonBody}) body->setDynamic(false);
    Node* b = addBody(boxBody, {100.f, 400.f}, "box");
    Node* p = addBody(polygonBody, {300.f, 400.f}, "polygon");
    b->setRotation(30.f);
    p->setRotation(30.f);
    step();
    const std::vector<Hit> onBox = cast({100.f, 300.f}, {100.f, 500.f});
    const std::vector<Hit> onPolygon = cast({300.f, 300.f}, {300.f, 500.f});
    ASSERT_EQ(onBox.size(), 1u);
    ASSERT_EQ(onPolygon.size(), 1u);
    EXPECT_EQ(onBox[0].fraction, onPolygon[0].fraction);
}

TEST_F(PhysicsQueryTest, UnusablePolygonInputIsReportedAndTakesPartInNothing) {
    resetAssertFailureCount();
    const Vec2 two[] = {{0, 0}, {10, 0}};
    PhysicsBody* body = PhysicsBody::createPolygon(two, 2);
    EXPECT_EQ(assertFailureCount(), 1);
    ASSERT_NE(body->getFirstShape(), nullptr);
    EXPECT_EQ(body->getFirstShape()->getPieceCount(), 0u);
    setMasks(body, 1, -1, -1);
    addBody(body, {240.f, 400.f}, "line");
    PhysicsBody* other = PhysicsBody::createCircle(20.f);
    setMasks(other, 1, -1, -1);
    addBody(other, {240.f, 400.f}, "other");
    step(2);
    EXPECT_EQ(begins("line", "other"), 0);
    EXPECT_EQ(body->getMass(), PhysicsBody::kDefaultMass);
    EXPECT_EQ(PhysicsBody::createPolygon(nullptr, 5)->getFirstShape()->getPieceCount(), 0u);
    EXPECT_EQ(body->addShape(nullptr), nullptr);
    EXPECT_EQ(other->addShape(body->getFirstShape()), nullptr);  // it belongs to `body`
    EXPECT_EQ(assertFailureCount(), 4);
}

TEST_F(PhysicsQueryTest, NonFiniteMotionIsReportedAndIgnored) {
    resetAssertFailureCount();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PhysicsBody* ball = PhysicsBody::createCircle(5.f);
    ball->setVelocity({10.f, 0.f});
    Node* node = addBody(ball, {100.f, 100.f}, "ball");
    ball->setVelocity({nan, 0.f});
    ball->setAngularVelocity(std::numeric_limits<float>::infinity());
    EXPECT_EQ(assertFailureCount(), 2);
    EXPECT_FLOAT_EQ(ball->getVelocity().x, 10.f);
    node->setPosition(nan, 100.f);
    step();
    EXPECT_GE(assertFailureCount(), 3);
    node->setPosition(100.f, 100.f);
    step(60);
    EXPECT_NEAR(node->getPositionX(), 110.f, 0.5f);
}

// Casts meet the shapes where they are now, also between steps: bodies their nodes moved since
// the last step (directly or through a parent), and again after a first cast, are hit there;
// shapes with no category or masks count; equal fractions keep the order the bodies joined the
// world in.
TEST_F(PhysicsQueryTest, RayCastHitsBodiesWhereTheirNodesAreNowWhateverTheirMasks) {
    Node* mover = addBody(fixedBox({40.f, 40.f}, 2), {300.f, 200.f}, "mover");
    Node* group = Node::create();
    scene->addChild(group);
    addBody(fixedBox({40.f, 40.f}, 2), {300.f, 400.f}, "carried", group);
    PhysicsBody* masked = fixedBox({40.f, 40.f}, 0);
    masked->setCollisionBitmask(0);
    masked->setContactTestBitmask(0);
    addBody(masked, {100.f, 600.f}, "maskless");
    PhysicsBody* wide = fixedBox({40.f, 20.f}, 2);
    PhysicsBody* narrow = fixedBox({20.f, 20.f}, 2);
    addBody(wide, {100.f, 700.f}, "wide");
    addBody(narrow, {100.f, 700.f}, "narrow");
    step();

    auto names = [](const std::vector<Hit>& hits) {
        std::vector<std::string> out;
        for (const Hit& h : hits) out.push_back(nameOf(h.shape));
        return out;
    };
    const Vec2 from{100.f, 0.f}, to{100.f, 854.f};
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(cast(from, to)), (Names{"maskless", "wide", "narrow"}));

    mover->setPosition(100.f, 200.f);  // moved by its node, no step since
    std::vector<Hit> hits = cast(from, to);
    EXPECT_EQ(names(hits), (Names{"mover", "maskless", "wide", "narrow"}));
    EXPECT_NEAR(hits[0].point.y, 180.f, 1e-3f);

    group->setPosition(-200.f, 0.f);  // carries its child onto the ray
    mover->setPosition(100.f, 500.f);  // and, after a first cast, moved again
    hits = cast(from, to);
    EXPECT_EQ(names(hits), (Names{"carried", "mover", "maskless", "wide", "narrow"}));
    EXPECT_NEAR(hits[1].point.y, 480.f, 1e-3f);

    step();
    mover->setPosition(300.f, 500.f);
    EXPECT_EQ(names(cast(from, to)), (Names{"carried", "maskless", "wide", "narrow"}));
}

// A cast through many shapes still reports them nearest first, whatever order they joined in.
TEST_F(PhysicsQueryTest, RayCastThroughManyShapesReportsThemNearestFirst) {
    constexpr int kBoxes = 40;
    for (int i = 0; i < kBoxes; ++i) {
        const int row = (i * 17) % kBoxes;  // joined out of order
        addBody(fixedBox({10.f, 10.f}, 2), {100.f, 20.f + 20.f * static_cast<float>(row)}, "box");
    }
    for (const auto& [from, to] : {std::pair{Vec2{100.f, 0.f}, Vec2{100.f, 854.f}},
                                   std::pair{Vec2{100.f, 854.f}, Vec2{100.f, 0.f}}}) {
        std::vector<Hit> hits = cast(from, to);
        ASSERT_EQ(hits.size(), static_cast<size_t>(kBoxes));
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].fraction, hits[i].fraction);
    }
}
