// The ease curves against their textbook formulas, and what reaches the eased action.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "ActionTestKit.h"

using namespace engine;
using namespace actiontest;

namespace {

constexpr float kPiF = 3.14159265358979f;

// One curve under test: make wraps a given interval action in the ease, and formula gives the
// value that action should receive at linear time t, from 0 to 1.
struct EaseCase {
    std::string name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::function<float(float)> formula;

    // GoogleTest finds this through argument-dependent lookup and prints the curve's name for a
    // failing parameter; without it the struct would be dumped as raw bytes.
    friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
};

// The names become test name suffixes, so they hold only letters, digits and underscores. EaseIn
// raises t to its rate and EaseOut to one over its rate: rate 2 gives the square root, while rate
// 0.2 gives t to the power 5.
std::vector<EaseCase> easeCases() {
    const float back = 1.70158f;
    return {
        {"EaseIn2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); },
         [](float t) { return t * t; }},
        {"EaseIn2_5", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); },
         [](float t) { return std::pow(t, 2.5f); }},
        {"EaseOut2", [](ActionInterval* a) { return EaseOut::create(a, 2.f); },
         [](float t) { return std::sqrt(t); }},
        {"EaseOut0_2", [](ActionInterval* a) { return EaseOut::create(a, 0.2f); },
         [](float t) { return std::pow(t, 5.f); }},
        {"EaseInOut3", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); },
         [](float t) {
             // Each half is the cubic squeezed into half the time and half the height: 0.5 *
             // (2t)^3 is 4t^3, and the second half is its mirror image. Both give 0.5 at t = 0.5,
             // so the halves join without a jump.
             return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * (1.f - t) * (1.f - t) * (1.f - t);
         }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); },
         [](float t) { return 1.f - std::cos(t * kPiF / 2.f); }},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); },
         [](float t) { return std::sin(t * kPiF / 2.f); }},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         [](float t) { return (1.f - std::cos(kPiF * t)) / 2.f; }},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         [](float t) { return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [back](float t) { return t * t * ((back + 1.f) * t - back); }},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [back](float t) {
             // u runs from -1 to 0, so the curve is EaseBackIn seen from its end: at t = 0 the
             // product is -1 and the result 0, at t = 1 it is 1.
             float u = t - 1.f;
             return u * u * ((back + 1.f) * u + back) + 1.f;
         }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); },
         [](float t) {
             // The sine term has not quite died out at t = 1: 2^-10 * sin(30 degrees) would leave
             // about 1.0005, so the end points are pinned.
             if (t == 0.f || t == 1.f) return t;
             return std::pow(2.f, -10.f * t) * std::sin((t - 0.075f) * 2.f * kPiF / 0.3f) + 1.f;
         }},
        {"EaseElasticOut0_5", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); },
         [](float t) {
             // The phase shift is a quarter of the period, 0.125 for 0.5 as 0.075 is for 0.3,
             // which starts the sine at -1 and the curve at 0.
             if (t == 0.f || t == 1.f) return t;
             return std::pow(2.f, -10.f * t) * std::sin((t - 0.125f) * 2.f * kPiF / 0.5f) + 1.f;
         }},
    };
}

class EaseTest : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, FollowsTheFormulaAndEndsAtOne) {
    const EaseCase& c = GetParam();
    RecordingAction* inner = RecordingAction::create(1.f);
    ActionEase* ease = c.make(inner);
    EXPECT_FLOAT_EQ(ease->getDuration(), 1.f);
    run(ease);
    steps(61);
    ASSERT_EQ(inner->times.size(), 61u);
    // Entry k was recorded on step k + 1, at elapsed time k/60, because the first step is at time
    // 0. The last entry is left to the tighter check below.
    for (int k : {0, 6, 15, 30, 45, 54}) {
        float t = static_cast<float>(k) / 60.f;
        EXPECT_NEAR(inner->times[static_cast<size_t>(k)], c.formula(t), 1e-4f) << "t = " << t;
    }
    EXPECT_FLOAT_EQ(inner->times.front(), 0.f);
    EXPECT_FLOAT_EQ(inner->times.back(), 1.f);
    EXPECT_EQ(inner->stops, 1) << "stopping the ease stops what it wraps";
    EXPECT_EQ(running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest, ::testing::ValuesIn(easeCases()),
                         [](const auto& p) { return p.param.name; });

TEST_F(ActionTest, BackOutOvershootsTheMoveAndSettles) {
    node->setPosition(0, 0);
    run(EaseBackOut::create(MoveBy::create(1.f, {100, 0})));
    float furthest = 0.f;
    // Stepping singly is what catches the peak, which the end position no longer shows. The curve
    // tops out at about 1.1 near t = 0.58, so x reaches roughly 110 before it comes back to 100.
    for (int i = 0; i < 61; ++i) {
        steps(1);
        furthest = std::max(furthest, node->getPositionX());
    }
    EXPECT_GT(furthest, 105.f);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
}

TEST_F(ActionTest, EaseOfASequenceReshapesItsWholeTimeline) {
    int calls = 0;
    node->setPosition(0, 0);
    // With t^2 the half-way callback comes at t = sqrt(0.5), about 0.707 s.
    run(EaseIn::create(Sequence::create(MoveBy::create(0.5f, {10, 0}),
                                        CallFunc::create([&] { ++calls; }),
                                        MoveBy::create(0.5f, {0, 10}), nullptr),
                       2.f));
    // At 0.7 s the eased time is 0.49, just short of the callback; one step later it is about
    // 0.514, just past it.
    steps(43);  // 0.7 s
    EXPECT_EQ(calls, 0);
    steps(1);  // 0.7167 s
    EXPECT_EQ(calls, 1);
    steps(17);
    EXPECT_NEAR(node->getPositionY(), 10.f, 1e-3f);
}

TEST_F(ActionTest, EaseReversesMirrorTheCurve) {
    auto* move = MoveBy::create(1.f, {10, 0});
    EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(move)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackIn*>(EaseBackOut::create(move)->reverse()), nullptr);
    // The reverse keeps the class and inverts the rate, 2 becoming 1/2, so t^2 turns into the
    // square root of t.
    EaseIn* r = EaseIn::create(move, 2.f)->reverse();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->getRate(), 0.5f);
    EXPECT_EQ(EaseIn::create(MoveTo::create(1.f, {0, 0}), 2.f)->reverse(), nullptr)
        << "no reverse without a reversible inner action";
}

}  // namespace
