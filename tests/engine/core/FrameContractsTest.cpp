// What game code may rely on about timing and ownership from frame to frame: when a timed
// action ends, what delta an interval timer gets and how often it fires, and how long a child
// removed without cleanup lives.
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Scene.h"
#include "engine/action/DelayTime.h"
#include "engine/base/Director.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using FrameContractsTest = testkit::SceneTest;

TEST_F(FrameContractsTest, AOneSecondActionEndsOnThe61stFrameAfterItStarts) {
    struct Case {
        const char* when;
        bool fromATimer;  // run from a timer inside frame 1, else between frames
        int endFrame;
    } cases[] = {{"between frames", false, 61}, {"inside frame 1", true, 62}};
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        if (c.fromATimer)
            n->scheduleOnce([n](float) { n->runAction(DelayTime::create(1.f)); }, 0.f, "start");
        else
            n->runAction(DelayTime::create(1.f));
        int endedOn = -1;
        for (int frame = 1; frame <= 70 && endedOn < 0; ++frame) {
            step(1);
            if (n->getNumberOfRunningActions() == 0) endedOn = frame;
        }
        EXPECT_EQ(endedOn, c.endFrame) << c.when;
        n->removeFromParent();
    }
}

TEST_F(FrameContractsTest, IntervalTimersGetTheNominalIntervalAndCatchUpWithinAFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    struct Case {
        float interval;
        int frames;
        int firings;
        int mostInOneFrame;
    } cases[] = {
        {0.01f, 60, 100, 2},   // shorter than a frame: twice in some frames
        {0.005f, 6, 20, 4},
        {0.25f, 60, 4, 1},
    };
    for (const Case& c : cases) {
        std::vector<float> deltas;
        n->schedule([&](float dt) { deltas.push_back(dt); }, c.interval, "t");
        int most = 0;
        for (int f = 0; f < c.frames; ++f) {
            const size_t before = deltas.size();
            step(1);
            most = std::max(most, static_cast<int>(deltas.size() - before));
        }
        n->unschedule("t");
        EXPECT_EQ(static_cast<int>(deltas.size()), c.firings) << "interval " << c.interval;
        EXPECT_EQ(most, c.mostInOneFrame) << "interval " << c.interval;
        for (float dt : deltas) EXPECT_EQ(dt, c.interval);
    }
}

TEST_F(FrameContractsTest, AChildRemovedWithoutCleanupLivesOnlyIfHeld) {
    struct Counted : Node {
        int* deaths = nullptr;
        ~Counted() override { ++*deaths; }
    };
    int deaths = 0;
    auto make = [&] {
        auto* c = makeAutoreleased<Counted>();
        c->deaths = &deaths;
        scene->addChild(c);
        return c;
    };
    Counted* dropped = make();
    Counted* pooled = make();
    int ticks = 0;
    pooled->schedule([&](float) { ++ticks; }, "tick");
    step(1);

    RefPtr<Node> pool(pooled);  // the pool retains before removing
    dropped->removeFromParentAndCleanup(false);
    pooled->removeFromParentAndCleanup(false);
    EXPECT_EQ(deaths, 0) << "autoreleased, not released at once";
    step(2);
    EXPECT_EQ(deaths, 1) << "the unheld one went at the end of the frame";
    EXPECT_EQ(ticks, 1) << "the held one waits, paused";

    scene->addChild(pooled);  // back in: its timer runs again
    step(2);
    EXPECT_EQ(ticks, 3);
    pooled->removeFromParent();
    pool.reset();
    step(1);
    EXPECT_EQ(deaths, 2);
}

}  // namespace
