// The quick overlap test never contradicts the library's contact test: pieces it calls apart have
// no contact there, pieces it calls overlapping have one. Boxes, triangles and many-cornered
// polygons, turned and moved at random over and around each other, also rounded ones and circles
// (two circles it leaves to the library).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/NativeOverlap.h"
#include "PolygonRing.h"

using engine::physics_detail::Overlap;
using engine::physics_detail::overlapOf;
using engine::physics_detail::reachOut;
using engine::physics_detail::reachOutOf;

using physics_test::ring;

namespace {

// The quick test's answers, each held to the library's count of contacts for the same pieces.
struct Answers {
    int apart = 0, overlapping = 0, unsure = 0;
    void check(Overlap answer, int contacts, int trial) {
        switch (answer) {
            case Overlap::APART:
                ++apart;
                EXPECT_EQ(contacts, 0) << "case " << trial;
                break;
            case Overlap::OVERLAPPING:
                ++overlapping;
                EXPECT_GT(contacts, 0) << "case " << trial;
                break;
            case Overlap::UNSURE:
                ++unsure;
                break;
        }
    }
};

}  // namespace

TEST(NativeOverlapTest, NeverContradictsTheLibrarysContactTest) {
    std::mt19937 random{5u};
    auto uniform = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    cpBody* bodyA = cpBodyNew(1.0, 1.0);
    cpBody* bodyB = cpBodyNew(1.0, 1.0);
    const int cornerCounts[] = {3, 4, 4, 6, 11};
    Answers answers;
    for (int i = 0; i < 4000; ++i) {
        auto make = [&](cpBody* body, bool rounded) -> cpShape* {
            if (random() % 10 == 0) return cpCircleShapeNew(body, uniform(2.0, 30.0), cpvzero);
            const std::vector<cpVect> corners =
                ring(cornerCounts[random() % 5], uniform(2.0, 40.0), uniform(0.2, 3.0));
            return cpPolyShapeNew(body, static_cast<int>(corners.size()), corners.data(), cpTransformIdentity,
                                  rounded ? uniform(0.5, 4.0) : 0.0);
        };
        cpShape* a = make(bodyA, i % 7 == 3);
        cpShape* b = make(bodyB, false);
        // Mostly near each other, so that both answers come often; now and then exactly on top.
        const cpVect at = i % 50 == 0 ? cpvzero : cpv(uniform(-60.0, 60.0), uniform(-60.0, 60.0));
        cpShapeUpdate(a, cpTransformRigid(cpvzero, uniform(0.0, 6.3)));
        cpShapeUpdate(b, cpTransformRigid(at, i % 4 == 0 ? 0.0 : uniform(0.0, 6.3)));
        const int contacts = cpShapesCollide(a, b).count;
        answers.check(overlapOf(a, b), contacts, i);
        cpShapeFree(a);
        cpShapeFree(b);
    }
    EXPECT_GT(answers.apart, 500);
    EXPECT_GT(answers.overlapping, 500);
    EXPECT_GT(answers.unsure, 0) << "circles and rounded pieces are left to the library";
    cpBodyFree(bodyA);
    cpBodyFree(bodyB);
}

// Circles over and around polygons (some rounded), from far off to deep inside, in either order:
// a circle whose centre lies within or that holds a corner overlaps; one whose centre lies out of
// an edge by more than the radii apart is apart; the rest is left to the library.
TEST(NativeOverlapTest, CirclesAgainstPolygonsNeverContradictTheLibrary) {
    std::mt19937 random{11u};
    auto uniform = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    cpBody* bodyA = cpBodyNew(1.0, 1.0);
    cpBody* bodyB = cpBodyNew(1.0, 1.0);
    const int cornerCounts[] = {3, 4, 5, 8};
    Answers answers;
    for (int i = 0; i < 4000; ++i) {
        const std::vector<cpVect> corners = ring(cornerCounts[random() % 4], uniform(3.0, 40.0), uniform(0.2, 3.0));
        cpShape* poly = cpPolyShapeNew(bodyA, static_cast<int>(corners.size()), corners.data(), cpTransformIdentity,
                                       i % 5 == 2 ? uniform(0.5, 4.0) : 0.0);
        cpShape* circle = cpCircleShapeNew(bodyB, uniform(0.5, 25.0), cpv(uniform(-3.0, 3.0), uniform(-3.0, 3.0)));
        cpShapeUpdate(poly, cpTransformRigid(cpv(uniform(-5.0, 5.0), uniform(-5.0, 5.0)), uniform(0.0, 6.3)));
        cpShapeUpdate(circle, cpTransformRigid(cpv(uniform(-70.0, 70.0), uniform(-70.0, 70.0)), uniform(0.0, 6.3)));
        const bool circleFirst = i % 2 == 1;
        const int contacts = (circleFirst ? cpShapesCollide(circle, poly) : cpShapesCollide(poly, circle)).count;
        answers.check(circleFirst ? overlapOf(circle, poly) : overlapOf(poly, circle), contacts, i);
        cpShapeFree(poly);
        cpShapeFree(circle);
    }
    EXPECT_GT(answers.apart, 500);
    EXPECT_GT(answers.overlapping, 500);
    EXPECT_GT(answers.unsure, 0);
    cpBodyFree(bodyA);
    cpBodyFree(bodyB);
}

// Boxes and hexagons are reached out of two corners at a time: the answer is the one corner at a
// time gives, over any polygon, also where a corner is not a number or is infinite (where only
// that order tells what comes out).
TEST(NativeOverlapTest, CornersTakenInPairsReachOutAsOneAtATime) {
    std::mt19937 random{17u};
    auto uniform = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    cpBody* body = cpBodyNew(1.0, 1.0);
    const int cornerCounts[] = {3, 4, 5, 6};
    const double oddValues[] = {NAN, INFINITY, -INFINITY};
    for (int i = 0; i < 3000; ++i) {
        auto make = [&]() -> cpShape* {
            const std::vector<cpVect> corners =
                ring(cornerCounts[random() % 4], uniform(2.0, 40.0), uniform(0.2, 3.0));
            cpShape* shape = cpPolyShapeNew(body, static_cast<int>(corners.size()), corners.data(),
                                            cpTransformIdentity, 0.0);
            cpShapeUpdate(shape, cpTransformRigid(cpv(uniform(-40.0, 40.0), uniform(-40.0, 40.0)), uniform(0.0, 6.3)));
            return shape;
        };
        cpShape* a = make();
        cpShape* b = make();
        auto* pa = reinterpret_cast<cpPolyShape*>(a);
        auto* pb = reinterpret_cast<cpPolyShape*>(b);
        if (i % 10 == 0) {
            cpPolyShape* odd = i % 20 == 0 ? pa : pb;
            cpSplittingPlane& plane = odd->planes[random() % static_cast<unsigned>(odd->count)];
            (random() % 2 == 0 ? plane.v0.x : plane.n.y) = oddValues[random() % 3];
        }
        for (auto [x, y] : {std::pair{pa, pb}, std::pair{pb, pa}}) {
            const cpFloat paired = reachOutOf(x, y);
            const cpFloat single = reachOut(x, y);
            EXPECT_TRUE(paired == single || (std::isnan(paired) && std::isnan(single)))
                << "case " << i << ": " << paired << " against " << single;
        }
        cpShapeFree(a);
        cpShapeFree(b);
    }
    cpBodyFree(body);
}
