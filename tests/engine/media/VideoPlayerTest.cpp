/*
 * Checks when a video player starts, pauses, completes and stops, measured in counted frames. The
 * fixture writes a manifest that gives one file a length of 2 seconds, and a file it doesn't list
 * gets the default of 5. Each event is stored with the frame it came in, so a test can compare the
 * whole history with an expected list. Tests must advance through stepCounting, because a bare
 * step would leave the frame number behind the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/AssetManifest.h"
#include "engine/2d/Scene.h"
#include "engine/media/VideoPlayer.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

using namespace engine;
using VideoEvent = VideoPlayer::EventType;

namespace {

class VideoPlayerTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
        tempDir().write(AssetManifest::kFileName, R"({"videos": {"video/intro.3gp": 2.0}})");
        scene = Scene::create();
        runScene(scene);
    }
    // A player added to the scene that records its events with the frame they came in.
    VideoPlayer* makePlayer(const std::string& file) {
        VideoPlayer* player = VideoPlayer::create();
        player->setFileName(file);
        // The listener reads the frame number when the event fires, not when it is added. It
        // writes into the fixture, which therefore has to outlive the player's events.
        player->addEventListener([this](Ref*, VideoEvent e) { events.emplace_back(frame, e); });
        scene->addChild(player);
        return player;
    }
    void stepCounting(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the step, so an event from the nth step is recorded as n. One raised
            // by a direct call carries the last finished step, which is why play() at the start
            // gives 0.
            ++frame;
            step(1);
        }
    }
    Scene* scene = nullptr;
    int frame = 0;
    std::vector<std::pair<int, VideoEvent>> events;
};

struct LengthCase {
    const char* file;
    int completionFrame;
};

TEST_F(VideoPlayerTest, CompletesAfterTheManifestLengthOrTheDefault) {
    // At 60 frames a second, 2.0 s from the manifest is 120 frames, and the unlisted name gets 5
    // s, which is 300. The first player is still in the scene during the second case and must stay
    // silent, or its events would join the list.
    for (const LengthCase& c : {LengthCase{"video/intro.3gp", 120}, LengthCase{"viedo_test1.3gp", 300}}) {
        SCOPED_TRACE(c.file);
        events.clear();
        frame = 0;
        VideoPlayer* player = makePlayer(c.file);
        player->play();
        EXPECT_TRUE(player->isPlaying());
        // Stops one frame short, so the next single step pins the exact frame of completion.
        stepCounting(c.completionFrame - 1);
        EXPECT_TRUE(player->isPlaying());
        stepCounting(1);
        EXPECT_FALSE(player->isPlaying());
        std::vector<std::pair<int, VideoEvent>> expected{{0, VideoEvent::PLAYING},
                                                         {c.completionFrame, VideoEvent::COMPLETED}};
        EXPECT_EQ(events, expected);
        stepCounting(30);
        EXPECT_EQ(events.size(), 2u) << "completes once";
    }
    EXPECT_FLOAT_EQ(AssetManifest::kDefaultVideoSeconds, 5.f);
}

TEST_F(VideoPlayerTest, PauseHoldsTheClockAndStopReportsAndRewinds) {
    VideoPlayer* player = makePlayer("video/intro.3gp");
    player->setPosition(240.f, 427.f);
    player->setContentSize(Size(480.f, 854.f));
    player->play();
    stepCounting(60);
    player->pause();
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(player->isPlaying() && !player->isPaused());
    // The 100 paused frames move the frame number but not the video: resuming comes at 60 + 100 =
    // 160, and the end at 160 + 60 = 220.
    stepCounting(100);
    player->resume();
    stepCounting(59);
    EXPECT_TRUE(player->isPlaying());
    stepCounting(1);  // 60 + 60 playing frames = 2 s
    std::vector<std::pair<int, VideoEvent>> expected{{0, VideoEvent::PLAYING},
                                                     {60, VideoEvent::PAUSED},
                                                     {160, VideoEvent::PLAYING},
                                                     {220, VideoEvent::COMPLETED}};
    EXPECT_EQ(events, expected);

    events.clear();
    player->play();
    stepCounting(10);
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->getCurrentTime(), 0.f);
    player->stop();  // already stopped: nothing to report
    ASSERT_EQ(events.size(), 2u);
    // The frame number was not reset with the events, so play lands at 220 and stop at 220 + 10 =
    // 230.
    EXPECT_EQ(events[1], std::make_pair(230, VideoEvent::STOPPED));
    // Playing to the end, replaying and stopping must leave the placement as it was set.
    EXPECT_EQ(player->getPosition(), Vec2(240.f, 427.f));
    EXPECT_EQ(player->getContentSize(), Size(480.f, 854.f));
}

TEST_F(VideoPlayerTest, PlayWithoutAFileDoesNothing) {
    VideoPlayer* player = VideoPlayer::create();
    scene->addChild(player);
    player->play();
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
