// The segment query answers as the library's does, to the bit: the piece met, the point, the
// normal and the fraction, or the miss. Boxes, triangles and many-cornered polygons turned and
// moved at random, segments from far off, from near a side, from a corner, a side or the inside,
// up the screen or slanted; also rounded polygons, circles and segments (left to the library).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/physics/NativeSegmentQuery.h"
#include "PolygonRing.h"

using engine::physics_detail::plainlyOutside;
using engine::physics_detail::segmentQuery;

using physics_test::ring;

namespace {

bool sameBits(const cpSegmentQueryInfo& x, const cpSegmentQueryInfo& y) {
    return x.shape == y.shape && std::memcmp(&x.point, &y.point, sizeof x.point) == 0 &&
           std::memcmp(&x.normal, &y.normal, sizeof x.normal) == 0 &&
           std::memcmp(&x.alpha, &y.alpha, sizeof x.alpha) == 0;
}

}  // namespace

TEST(NativeSegmentQueryTest, AnswersAsTheLibraryDoesToTheBit) {
    std::mt19937 random{11u};
    auto uniform = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    cpBody* body = cpBodyNew(1.0, 1.0);
    const int cornerCounts[] = {3, 4, 4, 6, 11};
    int plain = 0, hits = 0, misses = 0;
    for (int i = 0; i < 6000; ++i) {
        cpShape* piece = nullptr;
        const int kind = static_cast<int>(random() % 20);
        if (kind == 0) {
            piece = cpCircleShapeNew(body, uniform(2.0, 30.0), cpv(uniform(-5.0, 5.0), 0.0));
        } else if (kind == 1) {
            piece = cpSegmentShapeNew(body, cpv(-20.0, 0.0), cpv(20.0, uniform(-10.0, 10.0)), uniform(0.0, 3.0));
        } else {
            const std::vector<cpVect> corners = ring(cornerCounts[random() % 5], uniform(2.0, 40.0), uniform(0.2, 3.0));
            piece = cpPolyShapeNew(body, static_cast<int>(corners.size()), corners.data(), cpTransformIdentity,
                                   kind == 2 ? uniform(0.5, 4.0) : 0.0);
        }
        const cpVect at = cpv(uniform(0.0, 480.0), uniform(0.0, 854.0));
        cpShapeUpdate(piece, cpTransformRigid(at, i % 4 == 0 ? 0.0 : uniform(0.0, 6.3)));
        const cpBB box = cpShapeGetBB(piece);

        // The start: far below, just off the piece's box, on one of its corners or sides, or
        // somewhere inside the box.
        cpVect a;
        switch (i % 5) {
            case 0: a = cpv(uniform(box.l - 10.0, box.r + 10.0), uniform(-100.0, box.b)); break;
            case 1: a = cpv(uniform(box.l, box.r), box.b - uniform(0.0, 1e-6)); break;
            case 2: a = at; break;
            case 3: a = cpv(uniform(box.l, box.r), uniform(box.b, box.t)); break;
            default: a = cpv(uniform(-50.0, 530.0), uniform(-50.0, 900.0)); break;
        }
        if (i % 5 == 2 && piece->klass->type == CP_POLY_SHAPE) {
            const auto* poly = reinterpret_cast<const cpPolyShape*>(piece);
            const int corner = static_cast<int>(random() % static_cast<unsigned>(poly->count));
            const cpVect v = poly->planes[corner].v0;
            const cpVect w = poly->planes[(corner + 1) % poly->count].v0;
            a = random() % 2 ? v : cpvlerp(v, w, uniform(0.0, 1.0));
        }
        // The end: straight up the screen from the start, or anywhere.
        const cpVect b = i % 3 == 0 ? cpv(uniform(-50.0, 530.0), uniform(-50.0, 900.0)) : cpv(a.x, 854.0);

        cpSegmentQueryInfo library{}, ours{};
        const bool libraryMet = cpShapeSegmentQuery(piece, a, b, 0.0, &library);
        const bool ourMet = segmentQuery(piece, a, b, &ours);
        EXPECT_EQ(ourMet, libraryMet) << "case " << i;
        EXPECT_TRUE(sameBits(ours, library)) << "case " << i;
        if (piece->klass->type == CP_POLY_SHAPE && plainlyOutside(reinterpret_cast<cpPolyShape*>(piece), a)) ++plain;
        (libraryMet ? hits : misses) += 1;
        cpShapeFree(piece);
    }
    EXPECT_GT(plain, 2000) << "most starts are plainly outside";
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
    cpBodyFree(body);
}

// A start inside the piece, on its side or a hair beyond it is not plainly outside: the library
// decides those.
TEST(NativeSegmentQueryTest, AStartOnOrNearASideIsNotPlainlyOutside) {
    cpBody* body = cpBodyNew(1.0, 1.0);
    cpShape* box = cpBoxShapeNew(body, 40.0, 20.0, 0.0);
    cpShapeUpdate(box, cpTransformRigid(cpv(100.0, 300.0), 0.0));
    const auto* poly = reinterpret_cast<const cpPolyShape*>(box);
    struct Case {
        cpVect start;
        bool plain;
    };
    const Case cases[] = {
        {{100.0, 300.0}, false},        // inside
        {{100.0, 290.0}, false},        // on the lower side
        {{80.0, 290.0}, false},         // on a corner
        {{100.0, 290.0 - 1e-12}, false}, // a hair below
        {{100.0, 289.0}, true},
        {{70.0, 300.0}, true},
        {{100.0, 0.0}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(plainlyOutside(poly, c.start), c.plain) << c.start.x << "," << c.start.y;
    cpShape* rounded = cpBoxShapeNew(body, 40.0, 20.0, 2.0);
    cpShapeUpdate(rounded, cpTransformRigid(cpv(100.0, 300.0), 0.0));
    EXPECT_FALSE(plainlyOutside(reinterpret_cast<const cpPolyShape*>(rounded), cpv(100.0, 0.0)))
        << "a rounded piece is the library's";
    cpShapeFree(rounded);
    cpShapeFree(box);
    cpBodyFree(body);
}
