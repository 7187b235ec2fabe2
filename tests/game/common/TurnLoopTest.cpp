// The endless turn against the actions it stands for, a repeat for ever of RotateBy: two nodes
// stepped side by side by one action manager, one on each, must have the same rotation, to the
// bit, after every step, about the screen normal and about three axes, through steps that end a
// pass, steps that cover several passes, steps of no time, a pass of no length, a stop from
// outside with a new start, and the clone and the reverse.
#include <gtest/gtest.h>

#include <vector>

#include "common/TurnLoop.h"
#include "engine/2d/Node.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.f / 60.f;

struct Case {
    const char* name;
    float seconds;
    Vec3 degrees;
    bool about3Axes;
    std::vector<float> steps;  // repeated until `count` steps are made
    int count;
    int restartAt;  // step before which both nodes' actions are removed and run anew; -1 never
};

class TurnLoopTest : public testkit::EngineTest {
protected:
    static engine::Action* composed(const Case& c) {
        engine::RotateBy* turn = c.about3Axes ? engine::RotateBy::create(c.seconds, c.degrees)
                                              : engine::RotateBy::create(c.seconds, c.degrees.z);
        return engine::RepeatForever::create(turn);
    }
    static engine::Action* loop(const Case& c) {
        return c.about3Axes ? TurnLoop::create(c.seconds, c.degrees) : TurnLoop::create(c.seconds, c.degrees.z);
    }

    // Runs `mine` on one node and `theirs` on another for the case's steps, comparing rotations.
    void compare(const Case& c, engine::Action* theirs, engine::Action* mine) {
        engine::RefPtr<engine::ActionManager> manager(engine::ActionManager::create());
        engine::RefPtr<engine::Node> a(engine::Node::create()), b(engine::Node::create());
        for (engine::Node* n : {a.get(), b.get()}) n->setRotation3D(Vec3{12.5f, -40.25f, 123.45f});
        manager->addAction(theirs, a.get(), false);
        manager->addAction(mine, b.get(), false);
        for (int i = 0; i < c.count; ++i) {
            if (i == c.restartAt) {
                manager->removeAllActionsFromTarget(a.get());
                manager->removeAllActionsFromTarget(b.get());
                manager->addAction(composed(c), a.get(), false);
                manager->addAction(loop(c), b.get(), false);
            }
            manager->update(c.steps[static_cast<size_t>(i) % c.steps.size()]);
            const Vec3 want = a->getRotation3D(), got = b->getRotation3D();
            ASSERT_EQ(got.x, want.x) << "step " << i;
            ASSERT_EQ(got.y, want.y) << "step " << i;
            ASSERT_EQ(got.z, want.z) << "step " << i;
        }
        EXPECT_NE(a->getRotation3D().z, 123.45f) << "the case turns the node";
    }
};

const Case kCases[] = {
    {"flat, frames", 0.7f, {0.f, 0.f, 100.f}, false, {kFrame}, 400, -1},
    {"three axes, frames", 1.3f, {60.f, 150.f, 100.f}, true, {kFrame}, 400, -1},
    {"three axes, uneven steps", 0.45f, {60.f, 150.f, 100.f}, true, {kFrame, 0.31f, 0.f, 0.0123f, kFrame}, 300, -1},
    {"a step over several passes", 0.2f, {-30.f, 75.f, 200.f}, true, {kFrame, kFrame, 1.37f}, 200, -1},
    {"a pass of one frame", kFrame, {0.f, 0.f, 33.f}, false, {kFrame}, 200, -1},
    {"a pass of no length", 0.f, {5.f, 6.f, 7.f}, true, {kFrame, 0.5f}, 50, -1},
    {"removed and run anew", 0.9f, {60.f, 150.f, 100.f}, true, {kFrame, 0.05f}, 300, 97},
};

TEST_F(TurnLoopTest, TurnsAsARepeatedRotateByOnEveryStep) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        compare(c, composed(c), loop(c));
    }
}

TEST_F(TurnLoopTest, ItsCloneAndReverseTurnAsTheComposedOnes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Action> theirs(composed(c)), mine(loop(c));
        compare(c, theirs->clone(), mine->clone());
        compare(c, theirs->reverse(), mine->reverse());
    }
}

}  // namespace
