// A gem's flight action against the actions it stands for: a spawn of (sequence of the move and
// a call) and a 10 s spin, repeated for ever. Two nodes fly side by side, one on each, and must
// sit at the same position and rotation, to the bit, on every frame, with the call on the same
// frame: for the burst and the fall, a move of no length, a call that chains the next leg as a
// gem does, one that leaves the action running past its 10 s, and a stop from outside.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "prop/GemFlight.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;

constexpr float kSpinSeconds = 10.f;
constexpr float kSpinDegrees = 360.f;

enum class Leg { Burst, Fall, Still };
// What the call does: chain the fall (as a gem's burst does), nothing, or stop the node.
enum class OnDone { ChainFall, Nothing, StopAll };

struct Case {
    const char* name;
    Leg leg;
    float seconds;
    OnDone onDone;
    int frames;
    int stopFromOutsideAt;  // frame at which the test stops the node's actions; -1 never
};

engine::ActionInterval* makeMove(Leg leg, float seconds, engine::Node* node) {
    switch (leg) {
        case Leg::Burst: return engine::EaseOut::create(engine::MoveBy::create(seconds, {37.3f, 81.9f}), 2.f);
        case Leg::Fall:
            return engine::EaseIn::create(engine::MoveTo::create(seconds, {node->getPosition().x, -40.f}), 2.5f);
        case Leg::Still: return engine::MoveBy::create(seconds, {0.f, 0.f});
    }
    return nullptr;
}

class GemFlightTest : public testkit::EngineTest {
protected:
    // One flying node: `composed` picks the general actions, else the flight action.
    struct Flyer {
        engine::Node* node = nullptr;
        std::vector<int> calls;  // frames of the calls
    };

    void start(Flyer& f, bool composed, const Case& c, float seconds, Leg leg) {
        engine::ActionInterval* move = makeMove(leg, seconds, f.node);
        std::function<void()> done = [this, &f, composed, c] {
            f.calls.push_back(frame);
            if (c.onDone == OnDone::Nothing) return;
            f.node->stopAllActions();
            if (c.onDone == OnDone::ChainFall && f.calls.size() == 1) start(f, composed, c, 1.37f, Leg::Fall);
        };
        engine::Action* flight =
            composed ? static_cast<engine::Action*>(engine::RepeatForever::create(engine::Spawn::create(
                           engine::Sequence::create(move, engine::CallFunc::create(done)),
                           engine::RotateBy::create(kSpinSeconds, kSpinDegrees))))
                     : GemFlight::create(move, done, kSpinSeconds, kSpinDegrees);
        ASSERT_NE(flight, nullptr);
        f.node->runAction(flight);
    }

    int frame = 0;
};

TEST_F(GemFlightTest, FliesAsTheComposedActionsOnEveryFrame) {
    const Case cases[] = {
        {"burst then chained fall", Leg::Burst, 0.12f, OnDone::ChainFall, 240, -1},
        {"slow burst then chained fall", Leg::Burst, 0.4f, OnDone::ChainFall, 240, -1},
        {"fall, then removed", Leg::Fall, 2.09f, OnDone::StopAll, 200, -1},
        {"no length", Leg::Still, 0.f, OnDone::ChainFall, 150, -1},
        {"call leaves it running past the spin", Leg::Burst, 0.4f, OnDone::Nothing, 1300, -1},
        {"stopped from outside mid-move", Leg::Fall, 2.f, OnDone::StopAll, 90, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        runScene(scene);
        Flyer composed, flight;
        for (Flyer* f : {&composed, &flight}) {
            f->node = engine::Node::create();
            f->node->setPosition(211.7f, 633.1f);
            f->node->setRotation(123.45f);
            scene->addChild(f->node);
        }
        frame = 0;
        start(composed, true, c, c.seconds, c.leg);
        start(flight, false, c, c.seconds, c.leg);
        for (frame = 1; frame <= c.frames; ++frame) {
            // Moved after the start and before the first step, as a gem is placed after it is made.
            if (frame == 1)
                for (Flyer* f : {&composed, &flight}) f->node->setPosition(f->node->getPosition() + Vec2{3.f, 4.f});
            if (frame == c.stopFromOutsideAt)
                for (Flyer* f : {&composed, &flight}) f->node->stopAllActions();
            step();
            ASSERT_EQ(flight.node->getPosition().x, composed.node->getPosition().x) << "frame " << frame;
            ASSERT_EQ(flight.node->getPosition().y, composed.node->getPosition().y) << "frame " << frame;
            ASSERT_EQ(flight.node->getRotation(), composed.node->getRotation()) << "frame " << frame;
        }
        EXPECT_EQ(flight.calls, composed.calls);
        EXPECT_FALSE(composed.calls.empty() && c.stopFromOutsideAt < 0) << "the case reaches its call";
        if (c.onDone == OnDone::Nothing) {
            EXPECT_GE(composed.calls.size(), 2u) << "called again after a repeat";
        }
    }
}

TEST_F(GemFlightTest, AMoveAsLongAsTheSpinIsLeftToTheGeneralActions) {
    EXPECT_EQ(GemFlight::create(engine::MoveBy::create(kSpinSeconds, {1.f, 1.f}), [] {}, kSpinSeconds, kSpinDegrees),
              nullptr);
    EXPECT_NE(GemFlight::create(engine::MoveBy::create(9.9f, {1.f, 1.f}), [] {}, kSpinSeconds, kSpinDegrees),
              nullptr);
}

// A gem's burst goes on as its fall by restarting its flight from the burst's own call: the node
// flies as one whose actions are stopped and given a new flight, to the bit and with the calls
// on the same frames. A move as long as the spin is refused and leaves the flight as it was.
TEST_F(GemFlightTest, ARestartFromItsOwnCallFliesAsANewFlight) {
    engine::Scene* scene = engine::Scene::create();
    runScene(scene);
    engine::Node* fresh = engine::Node::create();
    engine::Node* restarted = engine::Node::create();
    for (engine::Node* n : {fresh, restarted}) {
        n->setPosition(120.5f, 410.25f);
        n->setRotation(33.3f);
        scene->addChild(n);
    }
    std::vector<int> freshCalls, restartedCalls;
    auto fall = [](engine::Node* n) { return makeMove(Leg::Fall, 0.9f, n); };
    fresh->runAction(GemFlight::create(makeMove(Leg::Burst, 0.25f, fresh),
                                       [&] {
                                           freshCalls.push_back(frame);
                                           fresh->stopAllActions();
                                           fresh->runAction(GemFlight::create(
                                               fall(fresh), [&] { freshCalls.push_back(frame); }, kSpinSeconds, kSpinDegrees));
                                       },
                                       kSpinSeconds, kSpinDegrees));
    GemFlight* flight = nullptr;
    flight = GemFlight::create(makeMove(Leg::Burst, 0.25f, restarted),
                               [&] {
                                   restartedCalls.push_back(frame);
                                   EXPECT_FALSE(flight->restart(engine::MoveBy::create(kSpinSeconds, {1.f, 1.f}), [] {}));
                                   EXPECT_TRUE(flight->restart(fall(restarted), [&] { restartedCalls.push_back(frame); }));
                               },
                               kSpinSeconds, kSpinDegrees);
    restarted->runAction(flight);
    for (frame = 1; frame <= 120; ++frame) {
        step();
        ASSERT_EQ(restarted->getPosition().x, fresh->getPosition().x) << "frame " << frame;
        ASSERT_EQ(restarted->getPosition().y, fresh->getPosition().y) << "frame " << frame;
        ASSERT_EQ(restarted->getRotation(), fresh->getRotation()) << "frame " << frame;
    }
    EXPECT_EQ(restartedCalls, freshCalls);
    EXPECT_EQ(freshCalls.size(), 2u) << "both legs end";
    EXPECT_EQ(restarted->getNumberOfRunningActions(), 1u);
}

}  // namespace
