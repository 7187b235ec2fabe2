// A node pauses, resumes, counts and stops its actions however they reached its manager (run
// through the node, or added to the manager directly), and again after it once had none left.
#include <gtest/gtest.h>

#include "ActionTestKit.h"

namespace {

using actiontest::ActionTest;
using actiontest::RecordingAction;
using engine::RefPtr;

class NodeActionControlTest : public ActionTest {};

TEST_F(NodeActionControlTest, TheNodeControlsActionsAddedEitherWay) {
    struct Case {
        const char* what;
        bool throughNode;
    } cases[] = {
        {"run through the node", true},
        {"added to the manager directly", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<actiontest::TestNode> target(actiontest::TestNode::create());
        target->setActionManager(manager.get());
        // Twice: the second round starts from a node whose actions all ended.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            RefPtr<RecordingAction> action(RecordingAction::create(10.f));
            if (c.throughNode)
                target->runAction(action.get());
            else
                manager->addAction(action.get(), target.get(), false);
            if (c.throughNode) target->resume();  // run on a node out of the scene: held paused
            steps(2);
            EXPECT_EQ(action->times.size(), 2u);
            EXPECT_EQ(target->getNumberOfRunningActions(), 1u);

            target->pause();
            steps(2);
            EXPECT_EQ(action->times.size(), 2u) << "stepped while paused";
            target->resume();
            steps(1);
            EXPECT_EQ(action->times.size(), 3u);

            target->stopAllActions();
            EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
            steps(1);
            EXPECT_EQ(action->times.size(), 3u) << "stepped after being stopped";
        }
    }
}

}  // namespace
