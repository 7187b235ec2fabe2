// An action run from inside an action manager pass, on any node, takes its first step at the
// next pass, wherever its node stands in the manager's order.
#include <gtest/gtest.h>

#include <vector>

#include "ActionTestKit.h"
#include "engine/action/InstantActions.h"

namespace {

using actiontest::ActionTest;
using actiontest::RecordingAction;
using actiontest::TestNode;
using engine::RefPtr;

class ActionsAddedDuringAPassTest : public ActionTest {};

TEST_F(ActionsAddedDuringAPassTest, TheNewActionWaitsForTheNextPass) {
    enum class Where { SameNode, LaterNode, EarlierNode, NewNode };
    struct Case {
        const char* what;
        Where where;
    } cases[] = {
        {"the node that runs the adding action", Where::SameNode},
        {"a node stepped later in the pass", Where::LaterNode},
        {"a node stepped earlier in the pass", Where::EarlierNode},
        {"a node with no action yet", Where::NewNode},
    };
    for (const Case& c : cases) {
        manager->removeAllActions();
        RefPtr<TestNode> earlier(TestNode::create());
        RefPtr<TestNode> adder(TestNode::create());
        RefPtr<TestNode> later(TestNode::create());
        RefPtr<TestNode> fresh(TestNode::create());
        // Targets are stepped in the order they first got an action: earlier, adder, later.
        run(RecordingAction::create(10.f), earlier.get());
        TestNode* into = nullptr;
        switch (c.where) {
            case Where::SameNode: into = adder.get(); break;
            case Where::LaterNode: into = later.get(); break;
            case Where::EarlierNode: into = earlier.get(); break;
            case Where::NewNode: into = fresh.get(); break;
        }
        RecordingAction* added = RecordingAction::create(1.f);
        RefPtr<RecordingAction> keep(added);
        run(engine::CallFunc::create([&] { manager->addAction(added, into, false); }), adder.get());
        run(RecordingAction::create(10.f), later.get());

        steps(1);
        EXPECT_EQ(added->starts, 1) << c.what << ": started when added";
        EXPECT_TRUE(added->times.empty()) << c.what << ": stepped in the pass that added it";
        steps(1);
        EXPECT_EQ(added->times.size(), 1u) << c.what << ": one step in the next pass";
        steps(60);
        EXPECT_TRUE(added->isDone()) << c.what;
        EXPECT_EQ(added->stops, 1) << c.what;
    }
}

// A node whose list of actions fills up as one of them adds more, in the pass, still steps each
// of the actions it had once, and the new ones (after them) from the next pass.
TEST_F(ActionsAddedDuringAPassTest, ANodeThatOutgrowsItsListInAPassStepsEachActionOnce) {
    for (int before : {1, 3, 7}) {
        SCOPED_TRACE(before);
        manager->removeAllActions();
        std::vector<RefPtr<RecordingAction>> old, added;
        for (int i = 0; i < before; ++i) old.emplace_back(RecordingAction::create(10.f));
        for (int i = 0; i < before + 1; ++i) added.emplace_back(RecordingAction::create(10.f));
        for (auto& a : old) run(a.get());
        run(engine::CallFunc::create([&] {
            for (auto& a : added) manager->addAction(a.get(), node.get(), false);
        }));

        steps(1);
        for (auto& a : old) EXPECT_EQ(a->times.size(), 1u);
        for (auto& a : added) EXPECT_TRUE(a->times.empty());
        steps(1);
        for (auto& a : old) EXPECT_EQ(a->times.size(), 2u);
        for (auto& a : added) EXPECT_EQ(a->times.size(), 1u);
        EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node.get()), static_cast<size_t>(2 * before + 1));
        EXPECT_EQ(manager->getActionByTag(engine::Action::kInvalidTag, node.get()), old.front().get())
            << "the first left is the first added";
    }
}

}  // namespace
