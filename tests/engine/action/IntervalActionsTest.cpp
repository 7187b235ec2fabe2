// End states and mid points of the single interval actions, stepped at 1/60 s. The first step
// of an interval action is at elapsed time 0, so after k steps the elapsed time is (k-1)/60:
// a 1 s action is at half way after 31 steps and ends on step 61.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/Actions.h"
#include "ActionTestKit.h"

using namespace engine;
using namespace actiontest;

namespace {

using Values = std::vector<float>;

// One row of the table. setup may be null when a fresh node already is the wanted start. The
// checkpoints must be in ascending order of distinct steps from 1 on, because the test walks them
// with a single cursor and does not finish while one is left over. finishStep is the duration
// times 60, plus one.
struct IntervalCase {
    std::string name;
    std::function<void(TestNode*)> setup;
    std::function<Action*()> make;
    std::function<Values(const TestNode*)> read;
    std::vector<std::pair<int, Values>> checkpoints;  // steps taken -> expected values
    int finishStep;                                   // the step on which the action ends

    friend void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }
};

Values position(const TestNode* n) { return {n->getPositionX(), n->getPositionY()}; }
Values scale(const TestNode* n) { return {n->getScaleX(), n->getScaleY()}; }
Values rotation(const TestNode* n) { return {n->getRotation()}; }
Values rotation3D(const TestNode* n) {
    Vec3 r = n->getRotation3D();
    return {r.x, r.y, r.z};
}
Values opacity(const TestNode* n) { return {static_cast<float>(n->getOpacity())}; }
Values color(const TestNode* n) {
    const Color3B& c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}
Values visible(const TestNode* n) { return {n->isVisible() ? 1.f : 0.f}; }
Values percentage(const TestNode* n) { return {n->getPercentage()}; }

// The coordinates are captured by value, since the returned setup runs long after this call has
// ended.
auto at(float x, float y) {
    return [x, y](TestNode* n) { n->setPosition(x, y); };
}

PointArray* points(std::initializer_list<Vec2> list) {
    PointArray* p = PointArray::create(list.size());
    for (const Vec2& v : list) p->addControlPoint(v);
    return p;
}

// Step 31 of a 1 s action is its half way point: MoveBy from (10, 10) by (60, -30) stands at (40,
// -5) there, and JumpTo at 20 along its line plus the full height of 10, so 30. Opacity and colour
// channels are whole numbers with the fraction dropped: half of 255 is 127, and green on its way
// from 255 to 100 reads 177, not 177.5.
std::vector<IntervalCase> cases() {
    // Bezier braces list the end point first, then the two control points: half way is 3/8 of each
    // control point plus 1/8 of the end, so (50, 75). The splines reach the middle of their first
    // leg on step 16. There tension 0 bends the path 6.25 below the straight line and CatmullRomBy
    // bends it half as far, 3.125, which from y = 10 leaves 6.875.
    return {
        {"MoveBy", at(10, 10), [] { return MoveBy::create(1.f, {60, -30}); }, position,
         {{1, {10, 10}}, {31, {40, -5}}, {61, {70, -20}}}, 61},
        {"MoveTo", at(0, 0), [] { return MoveTo::create(0.5f, {100, 50}); }, position,
         {{16, {50, 25}}, {31, {100, 50}}}, 31},
        // Two hops: the top of the first at a quarter, back on the line at half way.
        {"JumpBy", at(0, 0), [] { return JumpBy::create(1.f, {100, 0}, 50, 2); }, position,
         {{16, {25, 50}}, {31, {50, 0}}, {61, {100, 0}}}, 61},
        {"JumpTo", at(0, 0), [] { return JumpTo::create(1.f, {0, 40}, 10, 1); }, position,
         {{31, {0, 30}}, {61, {0, 40}}}, 61},
        {"ScaleTo", nullptr, [] { return ScaleTo::create(1.f, 2.f, 3.f); }, scale,
         {{31, {1.5f, 2.f}}, {61, {2.f, 3.f}}}, 61},
        {"ScaleBy", [](TestNode* n) { n->setScale(2.f); },
         [] { return ScaleBy::create(1.f, 2.f, 0.5f); }, scale,
         {{31, {3.f, 1.5f}}, {61, {4.f, 1.f}}}, 61},
        {"RotateTo", nullptr, [] { return RotateTo::create(1.f, 90.f); }, rotation,
         {{31, {45.f}}, {61, {90.f}}}, 61},
        // From 350 to 10 the short way: 20 degrees forward.
        {"RotateTo short way", [](TestNode* n) { n->setRotation(350.f); },
         [] { return RotateTo::create(1.f, 10.f); }, rotation, {{31, {360.f}}, {61, {370.f}}},
         61},
        {"RotateBy", [](TestNode* n) { n->setRotation(30.f); },
         [] { return RotateBy::create(1.f, 90.f); }, rotation, {{31, {75.f}}, {61, {120.f}}}, 61},
        {"RotateBy 3D", nullptr, [] { return RotateBy::create(1.f, Vec3{20, 40, 60}); },
         rotation3D, {{31, {10, 20, 30}}, {61, {20, 40, 60}}}, 61},
        {"RotateTo 3D", nullptr, [] { return RotateTo::create(1.f, Vec3{90, -90, 0}); },
         rotation3D, {{31, {45, -45, 0}}, {61, {90, -90, 0}}}, 61},
        {"FadeTo", nullptr, [] { return FadeTo::create(1.f, 55); }, opacity,
         {{31, {155}}, {61, {55}}}, 61},
        {"FadeIn", [](TestNode* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.f); },
         opacity, {{31, {127}}, {61, {255}}}, 61},
        {"FadeOut", nullptr, [] { return FadeOut::create(1.f); }, opacity,
         {{31, {127}}, {61, {0}}}, 61},
        {"TintTo", nullptr, [] { return TintTo::create(1.f, 0, 100, 255); }, color,
         {{31, {127, 177, 255}}, {61, {0, 100, 255}}}, 61},
        {"TintBy", [](TestNode* n) { n->setColor({200, 100, 50}); },
         [] { return TintBy::create(1.f, -100, 50, 0); }, color,
         {{31, {150, 125, 50}}, {61, {100, 150, 50}}}, 61},
        // Channels saturate instead of wrapping round.
        {"TintBy saturates", [](TestNode* n) { n->setColor({200, 30, 0}); },
         [] { return TintBy::create(1.f, 100, -100, 0); }, color, {{61, {255, 0, 0}}}, 61},
        {"DelayTime", at(5, 5), [] { return DelayTime::create(0.5f); }, position,
         {{30, {5, 5}}}, 31},
        {"BezierBy", at(10, 0),
         [] { return BezierBy::create(1.f, {{100, 0}, {0, 100}, {100, 100}}); }, position,
         {{31, {60, 75}}, {61, {110, 0}}}, 61},
        {"BezierTo", at(0, 0),
         [] { return BezierTo::create(1.f, {{100, 0}, {0, 100}, {100, 100}}); }, position,
         {{31, {50, 75}}, {61, {100, 0}}}, 61},
        // Three points at equal shares of the time; tension 0 halfway through the first leg.
        {"CardinalSplineTo", at(0, 0),
         [] { return CardinalSplineTo::create(1.f, points({{0, 0}, {100, 0}, {100, 100}}), 0.f); },
         position, {{1, {0, 0}}, {16, {50, -6.25f}}, {31, {100, 0}}, {61, {100, 100}}}, 61},
        {"CatmullRomBy", at(10, 10),
         [] { return CatmullRomBy::create(1.f, points({{0, 0}, {100, 0}, {100, 100}})); },
         position, {{16, {60, 6.875f}}, {31, {110, 10}}, {61, {110, 110}}}, 61},
        // Placed at (0, 0), a By-spline's points are screen points: it shows at the first one.
        {"CardinalSplineBy from origin", at(0, 0),
         [] { return CardinalSplineBy::create(1.f, points({{10, 850}, {240, 500}}), 0.f); },
         position, {{1, {10, 850}}, {61, {240, 500}}}, 61},
        {"ProgressTo", [](TestNode* n) { n->setPercentage(20.f); },
         [] { return ProgressTo::create(1.f, 100.f); }, percentage,
         {{31, {60}}, {61, {100}}}, 61},
        // The usual cooldown: to 100 at once, then down to 0.
        {"ProgressTo from full", [](TestNode* n) { n->setPercentage(100.f); },
         [] { return ProgressTo::create(1.f, 0.f); }, percentage, {{31, {50}}, {61, {0}}}, 61},
        {"ProgressFromTo", [](TestNode* n) { n->setPercentage(20.f); },
         [] { return ProgressFromTo::create(1.f, 100.f, 0.f); }, percentage,
         {{1, {100}}, {31, {50}}, {61, {0}}}, 61},
        // Five blinks of 0.2 s: hidden in the first half of each, shown in the second.
        {"Blink", nullptr, [] { return Blink::create(1.f, 5); }, visible,
         {{4, {0}}, {10, {1}}, {16, {0}}, {61, {1}}}, 61},
        {"Blink restores hidden", [](TestNode* n) { n->setVisible(false); },
         [] { return Blink::create(1.f, 5); }, visible, {{10, {1}}, {61, {0}}}, 61},
    };
}

class IntervalActionTest : public ActionTest, public ::testing::WithParamInterface<IntervalCase> {};

// Steps one at a time so that the running count is checked after each step, which catches an
// action that ends early as well as one that ends late.
TEST_P(IntervalActionTest, MidPointsAndEndState) {
    const IntervalCase& c = GetParam();
    // Rows with nullptr as setup hold an empty std::function, and calling that would throw.
    if (c.setup) c.setup(node.get());
    run(c.make());
    size_t next = 0;
    // Goes on past finishStep while checkpoints remain, so a row can also look at the node after
    // its action has ended.
    for (int k = 1; k <= c.finishStep || next < c.checkpoints.size(); ++k) {
        steps(1);
        // The action is gone already on finishStep itself, hence the strict comparison: for a 1 s
        // action the count is 1 after step 60 and 0 after step 61.
        EXPECT_EQ(running(), k < c.finishStep ? 1u : 0u) << "after " << k << " steps";
        if (next < c.checkpoints.size() && c.checkpoints[next].first == k) {
            const Values& expected = c.checkpoints[next++].second;
            Values got = c.read(node.get());
            // A fatal check, because the loop below indexes both lists by the size of one.
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], expected[i], 1e-3f) << "value " << i << " at step " << k;
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in the name, so "RotateTo short way"
// becomes RotateTo_short_way. Names must still differ after this replacement.
std::string caseName(const ::testing::TestParamInfo<IntervalCase>& info) {
    std::string n;
    // The cast is needed because isalnum is undefined for negative char values other than EOF.
    for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Actions, IntervalActionTest, ::testing::ValuesIn(cases()), caseName);

// --- moves that share a node ----------------------------------------------------------------

TEST_F(ActionTest, ConcurrentMovesAddUp) {
    node->setPosition(0, 0);
    run(MoveBy::create(1.f, {100, 0}));
    run(MoveBy::create(0.5f, {0, 50}));
    // Elapsed time is now 0.5 s: the long move is half way and the short one has just ended, so
    // its 50 must stay untouched during the remaining 30 steps.
    steps(31);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-3f);
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-3f);
}

TEST_F(ActionTest, MoveKeepsWhatOtherCodeMovedTheNodeBy) {
    node->setPosition(0, 0);
    run(MoveTo::create(1.f, {60, 0}));
    steps(31);
    // A shift from outside in the middle of the move. Even a MoveTo carries it along, so the node
    // ends at (60, 20) and not at the requested (60, 0).
    node->setPosition(node->getPosition() + Vec2{0, 20});
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 20.f, 1e-3f);
}

// A duration below zero behaves like an instant: the full distance is applied on the first step
// and the action is gone after it.
TEST_F(ActionTest, NegativeDurationEndsOnFirstStep) {
    node->setPosition(0, 0);
    run(MoveBy::create(-1.f, {10, 0}));
    steps(1);
    EXPECT_EQ(node->getPositionX(), 10.f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionTest, ProgressOnANodeWithoutPercentageIsReportedAndHarmless) {
    RefPtr<Node> plain = Node::create();
    // The count is compared with its value beforehand, so failures reported earlier do not matter.
    int before = assertFailureCount();
    run(ProgressTo::create(0.1f, 50.f), plain.get());
    // An action of 0.1 s would take 7 steps, so 10 are enough to show that the report comes once
    // and not on each step.
    steps(10);
    EXPECT_EQ(assertFailureCount(), before + 1);
    EXPECT_EQ(running(), 0u);
}

}  // namespace
