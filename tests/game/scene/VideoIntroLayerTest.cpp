/*
 * Opens the intro-video scene through the scene manager and checks that the player appears after a
 * delay, and that both the end of the video and the skip widget lead to the plane-select scene. A
 * shared helper opens the scene; the tests then step time forward by hand and compare the tag of
 * the running scene to see where they are.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/JavaRequests.h"
#include "common/AudioManager.h"
#include "engine/2d/Scene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/media/VideoPlayer.h"
#include "game/scene/SceneManagerFixture.h"
#include "scene/VideoIntroLayer.h"

namespace {

using engine::EventKeyboard;

class VideoIntroLayerTest : public scenetest::SceneFlowTest {
protected:
    VideoIntroLayer* openVideo() {
        // The log is emptied first, so `exitRequests` counts calls made since this opening and not
        // those of an earlier test.
        JavaRequestLog::clear();
        manager()->runScene(SCENE_VIDEO_INTRO, -1);
        step();
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return dynamic_cast<VideoIntroLayer*>(scene->getChildAt(1));
    }
    static int runningType() { return engine::Director::getInstance()->getRunningScene()->getTag(); }
    static long exitRequests() {
        const KitCallLog& calls = JavaRequestLog::calls();
        return std::count_if(calls.begin(), calls.end(),
                             [](const KitCall& c) { return c.method == "systeOutDialog"; });
    }
};

TEST_F(VideoIntroLayerTest, TheVideoStartsHalfASecondInAndLeadsToTheHubWhenItEnds) {
    AudioManager::getInstance()->playBackgroundMusic("audio/bg_shouye.mp3", true);
    VideoIntroLayer* intro = openVideo();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(intro->getVideoPlayer(), nullptr) << "nothing yet, so no skip button either";
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(exitRequests(), 1);

    stepSeconds(VideoIntroLayer::kShowDelay);
    engine::VideoPlayer* video = intro->getVideoPlayer();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getFileName(), VideoIntroLayer::kVideoFile);
    EXPECT_TRUE(video->isPlaying());

    // Pausing and stopping do not leave.
    video->pause();
    video->resume();
    step();
    EXPECT_EQ(runningType(), SCENE_VIDEO_INTRO);
    // The extra 0.1 s carries the clock past the end of the video, so the check does not hang on
    // rounding at the exact duration.
    stepSeconds(video->getDuration() + 0.1f);
    EXPECT_EQ(runningType(), SCENE_PLANE_SELECT);
}

TEST_F(VideoIntroLayerTest, SkipLeadsToTheHubAtOnce) {
    openVideo();
    // The skip widget comes with the player, so the delay has to pass before there is anything to
    // click.
    stepSeconds(VideoIntroLayer::kShowDelay + 0.1f);
    ASSERT_TRUE(clickWidget(VideoIntroLayer::kSkipText));
    step();
    EXPECT_EQ(runningType(), SCENE_PLANE_SELECT);
}

}  // namespace
