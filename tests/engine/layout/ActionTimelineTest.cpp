/*
 * Plays a small timeline on a layout node and checks, frame by frame, when its events and its end
 * callback fire. The fixture writes the layout into a temporary directory, builds the node from it
 * and puts that node in a running scene, since a timeline advances only as an action of a node
 * that is stepped. Most checks compare frame numbers that the callbacks noted down, so the frame
 * counter must be reset together with the play it measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Events sit on the first frame, inside the play and on the last frame, so both edges of a play
// and of a loop are covered.
constexpr const char* kBanner = R"({
  "timeline": {"duration": 30, "events": [{"frame": 0, "name": "open"},
                                          {"frame": 10, "name": "sound"},
                                          {"frame": 30, "name": "close"}]}
})";

class ActionTimelineTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
        tempDir().write("ui/banner.csb.json", kBanner);
        scene = Scene::create();
        runScene(scene);
        root = LayoutReader::createNode("ui/banner.csb");
        scene->addChild(root);
    }

    // Runs frames one by one, noting at which frame (counted from 1) each callback came.
    void watch(ActionTimeline* t) {
        // Both callbacks read the counter at the moment they fire, so the numbers are those of the
        // director frame and not of the timeline.
        t->setLastFrameCallFunc([this] { ends.push_back(frames); });
        t->setFrameEventCallFunc([this](EventFrame* e) {
            events.push_back(e->getEvent() + "@" + std::to_string(frames));
        });
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so a callback fired within the first step notes 1. A plain
            // step() leaves the counter alone.
            ++frames;
            step();
        }
    }

    Scene* scene = nullptr;
    LayoutNode* root = nullptr;
    int frames = 0;
    std::vector<int> ends;
    std::vector<std::string> events;
};

TEST_F(ActionTimelineTest, SinglePlayReachesItsLastFrameOnTimeAndStops) {
    ActionTimeline* t = LayoutReader::createTimeline("ui/banner.csb");
    EXPECT_EQ(t->getDuration(), 30);
    EXPECT_FALSE(t->isPlaying());
    watch(t);
    root->runAction(t);
    // The event on frame 0 does not fire here but in the first step, hence "open@1" below.
    t->gotoFrameAndPlay(0, false);

    run(1);
    EXPECT_EQ(t->getCurrentFrame(), 1) << "one frame per director frame at speed 1";
    run(28);
    EXPECT_EQ(t->getCurrentFrame(), 29);
    EXPECT_TRUE(ends.empty());
    run(1);
    EXPECT_EQ(ends, std::vector<int>{30});
    EXPECT_FALSE(t->isPlaying());
    run(30);
    EXPECT_EQ(ends, std::vector<int>{30}) << "a single play ends once";
    EXPECT_EQ(t->getCurrentFrame(), 30);
    EXPECT_EQ(events, (std::vector<std::string>{"open@1", "sound@10", "close@30"}));

    // Played again from a later frame: only what lies ahead fires.
    events.clear();
    // The count restarts with the play: from frame 20 the end at 30 is 10 steps away, so the close
    // event comes at 10. The events at 0 and 10 lie behind and stay silent. The list of ends still
    // holds the first play's 30, so only its last entry is compared.
    frames = 0;
    t->gotoFrameAndPlay(20, false);
    run(10);
    EXPECT_EQ(events, std::vector<std::string>{"close@10"});
    EXPECT_EQ(ends.back(), 10);
}

TEST_F(ActionTimelineTest, LoopCallsBackEveryLengthAndRefiresTheStartFrame) {
    ActionTimeline* t = LayoutReader::createTimeline("ui/banner.csb");
    watch(t);
    t->gotoFrameAndPlay(0, true);  // before running it: the order must not matter
    root->runAction(t);
    // Reaching frame 30 puts a looping play back on frame 0 in the same step. That is why the
    // close and open events share step 30, the sound follows at 30 + 10 = 40, and the current
    // frame after 90 steps is 0 and not 30.
    run(90);
    EXPECT_EQ(ends, (std::vector<int>{30, 60, 90}));
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(t->getCurrentFrame(), 0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"open@1", "sound@10", "close@30", "open@30", "sound@40",
                                        "close@60", "open@60", "sound@70", "close@90", "open@90"}));
}

TEST_F(ActionTimelineTest, SpeedPauseAndSchedulerTimeScaleStretchThePlay) {
    struct Case {
        float speed;
        float timeScale;
        int framesToEnd;
    };
    // The steps needed are 30 / (speed * scale): 30 / 2 = 15 at double speed, 30 / 0.5 = 60 when
    // either factor is a half.
    const Case cases[] = {{1.f, 1.f, 30}, {2.f, 1.f, 15}, {0.5f, 1.f, 60}, {1.f, 0.5f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " scale " << c.timeScale);
        Director::getInstance()->getScheduler()->setTimeScale(c.timeScale);
        ends.clear();
        frames = 0;
        ActionTimeline* t = LayoutReader::createTimeline("ui/banner.csb");
        watch(t);
        t->setTimeSpeed(c.speed);
        root->runAction(t);
        t->gotoFrameAndPlay(0, false);
        // Five steps more than needed, so that a late end or a second one would show up in the
        // list.
        run(c.framesToEnd + 5);
        EXPECT_EQ(ends, std::vector<int>{c.framesToEnd});
        root->stopAction(t);
    }
    // The scheduler belongs to the director and not to a timeline, so its scale would otherwise
    // slow the play below as well.
    Director::getInstance()->getScheduler()->setTimeScale(1.f);

    ActionTimeline* t = LayoutReader::createTimeline("ui/banner.csb");
    root->runAction(t);
    t->gotoFrameAndPlay(0, false);
    // Five steps, twenty paused, five more: the play stands at 10, so paused time is not caught up
    // on resuming.
    step(5);
    t->pause();
    step(20);
    EXPECT_EQ(t->getCurrentFrame(), 5);
    t->resume();
    step(5);
    EXPECT_EQ(t->getCurrentFrame(), 10);
}

TEST_F(ActionTimelineTest, LastFrameCallbackMayRemoveItsNodeAndMissingFileHasDefaultLength) {
    // Removal from the scene drops the scene's hold on the node, and this reference keeps it alive
    // for the getParent() check after the play.
    RefPtr<LayoutNode> keep(root);
    ActionTimeline* t = LayoutReader::createTimeline("ui/banner.csb");
    root->runAction(t);
    t->gotoFrameAndPlay(0, false);
    int calls = 0;
    t->setLastFrameCallFunc([&] {
        ++calls;
        root->removeFromParentAndCleanup(true);  // the banner removes itself
    });
    step(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(root->getParent(), nullptr);

    LayoutNode* absent = LayoutReader::createNode("ui/absent.csb");
    scene->addChild(absent);
    ActionTimeline* fallback = LayoutReader::createTimeline("ui/absent.csb");
    EXPECT_EQ(fallback->getDuration(), LayoutReader::kDefaultTimelineFrames);
    int endedAt = 0;
    int n = 0;
    fallback->setLastFrameCallFunc([&] { endedAt = n; });
    absent->runAction(fallback);
    fallback->gotoFrameAndPlay(0, false);
    // The callback captures the loop variable by reference and so notes the step in which it
    // fires. The extra step would overwrite the number if the end came late or twice.
    for (n = 1; n <= LayoutReader::kDefaultTimelineFrames + 1; ++n) step();
    EXPECT_EQ(endedAt, LayoutReader::kDefaultTimelineFrames);

    // A layout without a timeline ends at its first step.
    tempDir().write("ui/still.csb.json", "{}");
    // A file that is there but has no timeline gives length 0. The default length is only for a
    // file that cannot be read.
    ActionTimeline* still = LayoutReader::createTimeline("ui/still.csb");
    EXPECT_EQ(still->getDuration(), 0);
    bool ended = false;
    still->setLastFrameCallFunc([&] { ended = true; });
    absent->runAction(still);
    still->gotoFrameAndPlay(0, false);
    step();
    EXPECT_TRUE(ended);
    EXPECT_EQ(assertFailureCount(), 0);
}

}  // namespace
