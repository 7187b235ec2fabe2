// Every move kind ends exactly on its end point, also where start + (end - start) in float
// misses it by a rounding step (the start and end pairs below are chosen so).
#include <functional>
#include <string>

#include "engine/action/Actions.h"
#include "ActionTestKit.h"

using namespace engine;
using namespace actiontest;

namespace {

struct Trip {
    Vec2 start;
    Vec2 end;
};

// start + (end - start) != end in float for every coordinate here.
constexpr Trip kTrips[] = {
    {{-666.425354f, 610.937134f}, {372.156982f, -671.139709f}},
    {{666.393555f, -412.425507f}, {-500.19574f, 364.809937f}},
    {{135.329285f, -487.394592f}, {-410.247406f, 686.421631f}},
    {{478.944458f, 599.110962f}, {-210.104706f, -282.230438f}},
};

struct MoveKind {
    std::string name;
    // The move (given the trip) and how many 1/60 s steps it needs to end.
    std::function<Action*(const Trip&)> make;
    int steps;
};

PointArray* pathTo(const Trip& t, bool relative) {
    PointArray* points = PointArray::create(3);
    const Vec2 origin = relative ? Vec2::ZERO : t.start;
    const Vec2 end = relative ? t.end - t.start : t.end;
    points->addControlPoint(origin);
    points->addControlPoint(origin + Vec2{40.f, 90.f});
    points->addControlPoint(end);
    return points;
}

BezierConfig curveTo(const Trip& t, bool relative) {
    const Vec2 base = relative ? Vec2::ZERO : t.start;
    BezierConfig c;
    c.controlPoint_1 = base + Vec2{100.f, 30.f};
    c.controlPoint_2 = base + Vec2{-60.f, 200.f};
    c.endPosition = relative ? t.end - t.start : t.end;
    return c;
}

const MoveKind kKinds[] = {
    {"MoveTo", [](const Trip& t) { return MoveTo::create(1.f, t.end); }, 61},
    {"MoveBy", [](const Trip& t) { return MoveBy::create(1.f, t.end - t.start); }, 61},
    {"BezierTo", [](const Trip& t) { return BezierTo::create(0.5f, curveTo(t, false)); }, 31},
    {"BezierBy", [](const Trip& t) { return BezierBy::create(0.5f, curveTo(t, true)); }, 31},
    {"JumpTo", [](const Trip& t) { return JumpTo::create(0.5f, t.end, 40.f, 3); }, 31},
    {"JumpBy", [](const Trip& t) { return JumpBy::create(0.5f, t.end - t.start, 40.f, 3); }, 31},
    {"CardinalSplineTo", [](const Trip& t) { return CardinalSplineTo::create(0.5f, pathTo(t, false), 0.2f); }, 31},
    {"CatmullRomBy", [](const Trip& t) { return CatmullRomBy::create(0.5f, pathTo(t, true)); }, 31},
    {"EaseBackInMoveTo", [](const Trip& t) { return EaseBackIn::create(MoveTo::create(0.5f, t.end)); }, 31},
    {"EaseElasticOutMoveTo", [](const Trip& t) { return EaseElasticOut::create(MoveTo::create(0.5f, t.end)); }, 31},
    {"EaseSineInOutBezierTo",
     [](const Trip& t) { return EaseSineInOut::create(BezierTo::create(0.5f, curveTo(t, false))); }, 31},
    {"EaseInMoveTo", [](const Trip& t) { return EaseIn::create(MoveTo::create(0.5f, t.end), 2.5f); }, 31},
    // In a spawn, as its longest child and as a shorter one.
    {"SpawnLongestMoveTo",
     [](const Trip& t) { return Spawn::createWithTwoActions(MoveTo::create(0.5f, t.end), RotateBy::create(0.25f, 90.f)); },
     31},
    {"SpawnShorterMoveTo",
     [](const Trip& t) { return Spawn::createWithTwoActions(MoveTo::create(0.25f, t.end), DelayTime::create(0.5f)); },
     31},
    {"SequenceMoveTo",
     [](const Trip& t) { return Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.3f, t.end)); }, 31},
    {"SpeedMoveTo", [](const Trip& t) { return Speed::create(MoveTo::create(1.f, t.end), 2.f); }, 31},
};

class ExactMoveEndTest : public ActionTest, public ::testing::WithParamInterface<MoveKind> {};

TEST_P(ExactMoveEndTest, EndsExactlyOnTheEndPoint) {
    for (const Trip& trip : kTrips) {
        node->setPosition(trip.start);
        // The relative kinds end where start + delta lands in float, the absolute ones on the end.
        const Vec2 expected = trip.start + (trip.end - trip.start);
        const bool relative = GetParam().name.find("By") != std::string::npos;
        run(GetParam().make(trip));
        steps(GetParam().steps - 1);
        EXPECT_EQ(running(), 1u) << "ends early";
        steps(1);
        EXPECT_EQ(running(), 0u);
        const Vec2 want = relative ? expected : trip.end;
        EXPECT_EQ(node->getPositionX(), want.x) << "from " << trip.start.x;
        EXPECT_EQ(node->getPositionY(), want.y) << "from " << trip.start.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, ExactMoveEndTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<MoveKind>& p) { return p.param.name; });

}  // namespace
