// Actions and nodes removed from inside an action manager pass: what is removed gets no further
// step, stays alive until the pass ends and is let go of then; the actions left keep their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestKit.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"

namespace {

using actiontest::ActionTest;
using actiontest::RecordingAction;
using actiontest::TestNode;
using engine::RefPtr;

// Tells when it goes, and logs its name at every update.
class WatchedAction : public RecordingAction {
public:
    // gone has to point to a bool that lives as long as the action, because the destructor writes
    // to it without a null check. log may be null, in which case just the base class records the
    // updates.
    static WatchedAction* create(float duration, bool* gone, std::string name = {},
                                 std::vector<std::string>* log = nullptr) {
        auto* a = new WatchedAction();
        a->initWithDuration(duration);
        a->_gone = gone;
        a->_name = std::move(name);
        a->_log = log;
        a->autorelease();
        return a;
    }
    ~WatchedAction() override { *_gone = true; }
    void update(float time) override {
        RecordingAction::update(time);
        if (_log) _log->push_back(_name);
    }

private:
    bool* _gone = nullptr;
    std::string _name;
    std::vector<std::string>* _log = nullptr;
};

class WatchedNode : public TestNode {
public:
    // As with the watched action, the flag is written from the destructor and must not be null.
    static WatchedNode* create(bool* gone) {
        auto* n = engine::makeAutoreleased<WatchedNode>();
        n->_gone = gone;
        return n;
    }
    ~WatchedNode() override { *_gone = true; }

private:
    bool* _gone = nullptr;
};

class ActionsRemovedDuringAPassTest : public ActionTest {
protected:
    // Drains the autorelease pool: what is left is held by the manager (and the test's handles).
    static void settle() { engine::AutoreleasePool::getInstance().clear(); }
};

TEST_F(ActionsRemovedDuringAPassTest, RemovedActionsGetNoFurtherStepAndGoWhenThePassEnds) {
    enum class What { LaterNodesAction, EarlierNodesAction, AllOfTheLaterNode, TheRunningSequence };
    struct Case {
        const char* what;
        What remove;
    } cases[] = {
        {"the action of a node stepped later in the pass", What::LaterNodesAction},
        {"the action of a node stepped earlier in the pass", What::EarlierNodesAction},
        {"every action of a node stepped later", What::AllOfTheLaterNode},
        {"the sequence whose callback removes it", What::TheRunningSequence},
    };
    for (const Case& c : cases) {
        RefPtr<TestNode> earlier(TestNode::create());
        RefPtr<TestNode> remover(TestNode::create());
        RefPtr<TestNode> later(TestNode::create());
        bool earlierGone = false, laterGone = false, tailGone = false;
        // Starts as true so that the check after the pass also fails if the callback did not run
        // at all.
        bool goneInCallback = true;
        auto* earlierAction = WatchedAction::create(10.f, &earlierGone);
        auto* laterAction = WatchedAction::create(10.f, &laterGone);
        auto* tail = WatchedAction::create(1.f, &tailGone);  // runs after the callback
        auto removeIt = [&, c] {
            switch (c.remove) {
                case What::LaterNodesAction: manager->removeAction(laterAction); break;
                case What::EarlierNodesAction: manager->removeAction(earlierAction); break;
                case What::AllOfTheLaterNode: manager->removeAllActionsFromTarget(later.get()); break;
                // Removes the sequence that is calling this lambda at that moment. The line after
                // the switch still reads captured variables, so the sequence and its callback have
                // to survive their own removal.
                case What::TheRunningSequence: manager->removeAllActionsFromTarget(remover.get()); break;
            }
            // Read straight after the removal, still inside the pass: a flag already set here
            // means that something was destroyed too early.
            goneInCallback = earlierGone || laterGone || tailGone;
        };
        // Stepped in this order: earlier, remover, later.
        run(earlierAction, earlier.get());
        run(engine::Sequence::create(engine::CallFunc::create(removeIt), tail), remover.get());
        run(laterAction, later.get());
        // Drops the pool's references, so that removal by the manager can really destroy an
        // action. Otherwise the pool would keep it alive and the gone flags would stay false.
        settle();

        manager->update(actiontest::kStep);
        EXPECT_FALSE(goneInCallback) << c.what << ": still there for the rest of the pass";
        // Besides the expected flag, each branch checks that the other two are still false, so
        // removing too much fails as well.
        switch (c.remove) {
            case What::LaterNodesAction:
            case What::AllOfTheLaterNode:
                EXPECT_TRUE(laterGone) << c.what << ": let go of when the pass ended";
                EXPECT_FALSE(earlierGone || tailGone) << c.what;
                break;
            case What::EarlierNodesAction:
                EXPECT_TRUE(earlierGone) << c.what << ": let go of when the pass ended";
                EXPECT_FALSE(laterGone || tailGone) << c.what;
                break;
            case What::TheRunningSequence:
                EXPECT_TRUE(tailGone) << c.what << ": let go of when the pass ended";
                EXPECT_FALSE(earlierGone || laterGone) << c.what;
                break;
        }
        // What is left steps on.
        if (!laterGone) {
            // These are bare pointers, so each is read only when its flag says that the action
            // still exists. One step means that the removal did not make the pass skip or repeat a
            // neighbour.
            EXPECT_EQ(laterAction->times.size(), 1u) << c.what;
        }
        if (!earlierGone) {
            EXPECT_EQ(earlierAction->times.size(), 1u) << c.what;
        }
        if (!tailGone) {
            // The callback takes no time, so the sequence goes on to the tail within the same pass
            // and gives it its first step.
            EXPECT_EQ(tail->times.size(), 1u) << c.what;
        }
        manager->update(actiontest::kStep);
        if (!laterGone) {
            EXPECT_EQ(laterAction->times.size(), 2u) << c.what;
        }
        if (!earlierGone) {
            EXPECT_EQ(earlierAction->times.size(), 2u) << c.what;
        }
        // The actions write to this iteration's flags when they are destroyed, so they all have to
        // go before those variables leave scope.
        manager->removeAllActions();
        settle();
    }
}

TEST_F(ActionsRemovedDuringAPassTest, ANodeLeftWithoutActionsInAPassOutlivesThePass) {
    bool nodeGone = false, actionGone = false;
    bool goneInCallback = true;
    WatchedNode* watched = WatchedNode::create(&nodeGone);
    run(WatchedAction::create(10.f, &actionGone), watched);
    // Runs on the fixture's node, not on the watched one, so what is removed belongs to another
    // target of the same pass.
    run(engine::CallFunc::create([&] {
        manager->removeAllActionsFromTarget(watched);
        goneInCallback = nodeGone || actionGone;
        // The node can still be stepped and changed by what runs after this callback.
        watched->setPosition(1.f, 2.f);
    }));
    settle();  // the manager holds the only reference to the watched node
    ASSERT_FALSE(nodeGone);

    manager->update(actiontest::kStep);
    EXPECT_FALSE(goneInCallback);
    EXPECT_TRUE(nodeGone);
    EXPECT_TRUE(actionGone);
    // The watched action was removed and the callback finished in its single pass, so nothing is
    // left to run.
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsRemovedDuringAPassTest, TheActionsLeftKeepTheirOrderAndNewOnesComeAfterThem) {
    std::vector<std::string> log;
    bool gone[4] = {};
    RefPtr<TestNode> other(TestNode::create());
    // Kept in a variable because the removing callback below needs the pointer before the action
    // itself is run.
    auto* b = WatchedAction::create(10.f, &gone[1], "b", &log);
    // The other node is stepped first and removes the middle action of this one.
    run(engine::CallFunc::create([&] { manager->removeAction(b); }), other.get());
    run(WatchedAction::create(10.f, &gone[0], "a", &log));
    run(b);
    run(WatchedAction::create(10.f, &gone[2], "c", &log));
    settle();

    manager->update(actiontest::kStep);
    // b is removed before this node has its turn, so it is missing from the very first pass, and c
    // still follows a.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(gone[1]);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node.get()), 2u);

    // Added after b has left a gap between a and c. The order a, c, d in the next pass shows that
    // a new action goes to the end and does not take the freed place.
    run(WatchedAction::create(10.f, &gone[3], "d", &log));
    log.clear();
    manager->update(actiontest::kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
}

}  // namespace
