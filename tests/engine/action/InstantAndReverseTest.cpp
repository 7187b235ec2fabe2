// Instant actions, and reverses that undo what their action did.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "ActionTestKit.h"

using namespace engine;
using namespace actiontest;

namespace {

// Each instant starts from the opposite of what it sets, so a step that did nothing would fail:
// the node is hidden before Show, shown before Hide and hidden again before the toggle.
TEST_F(ActionTest, InstantsActOnTheFirstStep) {
    node->setVisible(false);
    run(Show::create());
    steps(1);
    EXPECT_TRUE(node->isVisible());
    run(Hide::create());
    steps(1);
    EXPECT_FALSE(node->isVisible());
    run(ToggleVisibility::create());
    steps(1);
    EXPECT_TRUE(node->isVisible());
    run(Place::create({12, 34}));
    steps(1);
    EXPECT_EQ(node->getPosition(), Vec2(12, 34));
    Node* seen = nullptr;
    run(CallFuncN::create([&](Node* n) { seen = n; }));
    steps(1);
    EXPECT_EQ(seen, node.get());
    EXPECT_EQ(running(), 0u);
}

// The one second rotation is still unfinished after a single step, so the count tells the two
// modes apart: with cleanup the removal takes it along, without cleanup it stays registered with
// the manager.
TEST_F(ActionTest, RemoveSelfWithAndWithoutCleanup) {
    for (bool cleanup : {true, false}) {
        RefPtr<Node> parent = Node::create();
        // This reference keeps the child alive once RemoveSelf has taken it from its parent, so it
        // can still be inspected below.
        RefPtr<TestNode> child = TestNode::create();
        child->setActionManager(manager.get());
        parent->addChild(child.get());
        run(RemoveSelf::create(cleanup), child.get());
        run(RotateBy::create(1.f, 60.f), child.get());
        steps(1);
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(child.get()), cleanup ? 0u : 1u)
            << "cleanup " << cleanup;
        manager->removeAllActionsFromTarget(child.get());
    }
}

TEST_F(ActionTest, InstantReversesSwapShowAndHide) {
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
}

struct ReverseCase {
    std::string name;
    std::function<FiniteTimeAction*()> make;

    friend void PrintTo(const ReverseCase& c, std::ostream* os) { *os << c.name; }
};

// The points start at the origin, so the By-splines built from them move relative to where the
// node stands.
PointArray* zigzag() {
    PointArray* p = PointArray::create(4);
    for (Vec2 v : {Vec2{0, 0}, Vec2{40, 30}, Vec2{-20, 60}, Vec2{10, 90}}) p->addControlPoint(v);
    return p;
}

// Only relative actions and compositions of them belong here, since both tests below need a
// reverse that is not null.
std::vector<ReverseCase> reverseCases() {
    return {
        {"MoveBy", [] { return MoveBy::create(0.5f, {30, -20}); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, {30, 0}, 20, 3); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2.f, 4.f); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 135.f); }},
        {"RotateBy3D", [] { return RotateBy::create(0.5f, Vec3{10, 20, 30}); }},
        {"TintBy", [] { return TintBy::create(0.5f, -40, 20, -60); }},
        {"BezierBy", [] { return BezierBy::create(0.5f, {{50, 10}, {0, 80}, {60, 90}}); }},
        {"CardinalSplineBy", [] { return CardinalSplineBy::create(0.5f, zigzag(), 0.2f); }},
        {"CatmullRomBy", [] { return CatmullRomBy::create(0.5f, zigzag()); }},
        {"Sequence", [] {
             // Half way is 0.3 s: the move is done and the rotation is a third through, at 15
             // degrees. The reverse runs the children backwards, so after 0.3 s the scale is
             // undone and 30 of the 45 degrees are taken back, again 15.
             return Sequence::create(MoveBy::create(0.2f, {10, 0}), RotateBy::create(0.3f, 45.f),
                                     ScaleBy::create(0.1f, 2.f), nullptr);
         }},
        {"Spawn", [] {
             // The children differ in length on purpose. At 0.25 s the forward move has long ended
             // with x at +10, so the reverse has to hold x there and start moving back only at 0.3
             // s, not at once.
             return Spawn::create(MoveBy::create(0.2f, {10, 0}),
                                  JumpBy::create(0.5f, {0, 30}, 5, 1),
                                  nullptr);
         }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, {7, 3}), 4); }},
    };
}

// Everything the reversible actions change, as one list of numbers.
std::vector<float> state(const TestNode* n) {
    Vec3 r = n->getRotation3D();
    const Color3B& c = n->getColor();
    // The order matters for reading failures, which print an index: 0 and 1 are position, 2 and 3
    // scale, 4 to 6 rotation, 7 to 9 colour.
    return {n->getPositionX(), n->getPositionY(), n->getScaleX(), n->getScaleY(), r.x, r.y, r.z,
            static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

class ReverseTest : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        reset();
    }
    void reset() {
        node->setPosition(100, 200);
        node->setScale(1.f);
        node->setRotation3D({0, 0, 0});
        // A middle grey leaves room both ways: TintBy takes it to (60, 120, 40), and no channel
        // saturates, which would lose information the reverse needs.
        node->setColor({100, 100, 100});
    }
    // The first step only puts the action at elapsed time 0, whatever its length, so a second one
    // of 10 s is needed to carry it past its end.
    void finish(Action* a) {
        run(a);
        steps(1);
        steps(1, 10.f);
        ASSERT_EQ(running(), 0u);
    }
    void expectState(const std::vector<float>& expected, const char* what) {
        std::vector<float> got = state(node.get());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-2f) << what << ", value " << i;
    }
};

TEST_P(ReverseTest, ActionThenItsReverseComesBackToTheStart) {
    std::vector<float> start = state(node.get());
    FiniteTimeAction* forward = GetParam().make();
    FiniteTimeAction* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());
    finish(Sequence::create(forward, backward, nullptr));
    expectState(start, "back at the start");
}

TEST_P(ReverseTest, HalfWayBackIsWhereHalfWayForwardWas) {
    FiniteTimeAction* forward = GetParam().make();
    FiniteTimeAction* backward = forward->reverse();
    // Half the duration at 60 steps per second is duration * 30, plus one for the step at time 0:
    // 0.5 s gives 16 steps. Rounding keeps a float duration slightly under its nominal value from
    // losing a step.
    const int halfWay = 1 + static_cast<int>(std::lround(forward->getDuration() * 30.f));
    // A clone makes the first half run, because forward itself is run from its beginning further
    // down.
    run(forward->clone());
    steps(halfWay);
    std::vector<float> middle = state(node.get());
    // The unfinished clone has to go before the reset, or it would keep moving the node during the
    // next run.
    manager->removeAllActions();
    reset();
    finish(forward);
    run(backward);
    steps(halfWay);
    expectState(middle, "half way");
}

INSTANTIATE_TEST_SUITE_P(Reversible, ReverseTest, ::testing::ValuesIn(reverseCases()),
                         [](const auto& p) { return p.param.name; });

TEST_F(ActionTest, AbsoluteActionsHaveNoReverse) {
    EXPECT_EQ(MoveTo::create(1.f, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1.f, 10.f)->reverse(), nullptr);
    EXPECT_EQ(BezierTo::create(1.f, {})->reverse(), nullptr);
    // One child without a reverse is enough to leave the whole sequence without one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1.f, {1, 0}), MoveTo::create(1.f, {0, 0}),
                               nullptr)->reverse(),
              nullptr);
}

TEST_F(ActionTest, PointArrayClampsIndicesAndCopies) {
    PointArray* p = zigzag();
    EXPECT_EQ(p->getControlPointAtIndex(-3), Vec2(0, 0));
    EXPECT_EQ(p->getControlPointAtIndex(99), Vec2(10, 90));
    PointArray* r = p->reverse();
    EXPECT_EQ(r->getControlPointAtIndex(0), Vec2(10, 90));
    p->replaceControlPoint({1, 1}, 0);
    EXPECT_EQ(p->clone()->getControlPointAtIndex(0), Vec2(1, 1));
    EXPECT_EQ(r->getControlPointAtIndex(3), Vec2(0, 0)) << "the reverse is a copy";
    // Out of range indices differ by operation: insertion still adds the point, taking the count
    // from 4 to 5, while the removal below changes nothing.
    p->insertControlPoint({5, 5}, 100);
    EXPECT_EQ(p->count(), 5u);
    p->removeControlPointAtIndex(100);
    EXPECT_EQ(p->count(), 5u);
    EXPECT_EQ(PointArray::create(0)->getControlPointAtIndex(0), Vec2::ZERO);
}

}  // namespace
