/*
 * Runs the cloud layer inside a live scene and checks its cycle from idle through a random wait to
 * a downward drift and back. The fixture sets the game mode and stage in the shared UserInfo, then
 * creates the layer and runs its scene, and the tests advance it frame by frame and read its state
 * and sprite position. Permission decides whether a new wait begins, while the mode and stage
 * decide whether there is a cloud at all. Timing checks depend on reseeding the engine's random
 * source just before permission is given.
 */
#include "common/LayerCloudMask.h"

#include <gtest/gtest.h>

#include "common/UserInfo.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "game/common/UserInfoTestFixture.h"

namespace {

// Distance per frame, not per second: at 60 frames a second it makes 225 units a second.
constexpr float kStepAt60 = 3.75f;
constexpr int kFramesPerSecond = 60;

class LayerCloudMaskTest : public usertest::UserInfoTest {
protected:
    LayerCloudMask* open(int gameMode, int stage) {
        // Mode and stage must be set before the layer is created, so that it finds them whether it
        // reads them on creation or on entering the scene.
        UserInfo::getInstance()->setGameMode(gameMode);
        UserInfo::getInstance()->curLevel = stage;
        engine::Scene* scene = engine::Scene::create();
        LayerCloudMask* mask = LayerCloudMask::create();
        if (mask) scene->addChild(mask);
        runScene(scene);
        return mask;
    }
    // Frames until the cloud is in `state` (at most `limit`); -1 when it never gets there.
    int framesUntil(const LayerCloudMask* mask, int state, int limit) {
        // Steps before it looks, so the result is at least 1 and a state that already holds still
        // costs one frame.
        for (int n = 1; n <= limit; ++n) {
            step();
            if (mask->getCloudState() == state) return n;
        }
        return -1;
    }
    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }
};

struct PrepareCase {
    int gameMode, stage;
    bool prepared;
};

TEST_F(LayerCloudMaskTest, CloudsArePreparedInTheChallengeOrAwayFromStageSeven) {
    // Stage 7 blocks the cloud in modes 0 and 2 but not in mode 1, while stages 0 and 6 show that
    // the neighbours are unaffected.
    const PrepareCase cases[] = {{0, 0, true}, {0, 6, true}, {0, 7, false}, {2, 7, false},
                                 {1, 7, true}, {1, 0, true}};
    for (const PrepareCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << " stage " << c.stage);
        LayerCloudMask* mask = open(c.gameMode, c.stage);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->isCloudReady(), c.prepared);
        EXPECT_EQ(mask->getCloudSprite() != nullptr, c.prepared);
        EXPECT_FLOAT_EQ(mask->getCloudSpeed(), kStepAt60);
        EXPECT_FALSE(mask->getAllowCloud());
        if (c.prepared && mask->getCloudSprite()) {
            engine::Sprite* cloud = mask->getCloudSprite();
            EXPECT_EQ(cloud->getParent(), mask);
            EXPECT_FLOAT_EQ(cloud->getScale(), LayerCloudMask::kCloudScale);
            EXPECT_FLOAT_EQ(cloud->getPositionX(), 0.f);
            EXPECT_FLOAT_EQ(cloud->getPositionY(),
                            visible().height + cloud->getContentSize().height * LayerCloudMask::kCloudScale);
        }
    }
}

TEST_F(LayerCloudMaskTest, AtStageSevenNoCloudEverShowsEvenWhenAllowed) {
    LayerCloudMask* mask = open(0, 7);
    mask->setAllowCloud(true);
    // Twenty seconds is well past the longest pause of 6 seconds, so a cloud that was going to
    // start would have done so.
    stepSeconds(20.f);
    EXPECT_EQ(mask->getCloudState(), LayerCloudMask::CLOUD_IDLE);
    EXPECT_EQ(mask->getChildrenCount(), 0u);
}

TEST_F(LayerCloudMaskTest, WithoutPermissionTheCloudStaysAboveTheScreen) {
    LayerCloudMask* mask = open(0, 0);
    const engine::Vec2 start = mask->getCloudSprite()->getPosition();
    stepSeconds(20.f);
    EXPECT_EQ(mask->getCloudState(), LayerCloudMask::CLOUD_IDLE);
    EXPECT_EQ(mask->getCloudSprite()->getPosition(), start);
}

TEST_F(LayerCloudMaskTest, ACloudWaitsItsRandomPauseThenDriftsDownAndTheNextWaitFollows) {
    LayerCloudMask* mask = open(0, 3);
    step();
    // The pause is the next number the seeded source gives; replay it to know the wait.
    engine::Random::getInstance().seed(testkit::EngineTest::kRandomSeed);
    // A draw of 0.5 would give 1 + 2.5 = 3.5 seconds, or 210 frames. Drawing here uses up the
    // number, so the source is seeded again for the layer to draw the same one.
    const float expectedPause = 1.f + 5.f * engine::random01();
    engine::Random::getInstance().seed(testkit::EngineTest::kRandomSeed);
    mask->setAllowCloud(true);

    step();
    EXPECT_EQ(mask->getCloudState(), LayerCloudMask::CLOUD_WAITING);
    // The limit of 420 frames leaves a second beyond the longest pause, 360 frames.
    const int waited = framesUntil(mask, LayerCloudMask::CLOUD_DRIFTING, 7 * kFramesPerSecond);
    ASSERT_GT(waited, 0);
    EXPECT_NEAR(waited / static_cast<float>(kFramesPerSecond), expectedPause, 2.f / kFramesPerSecond);
    EXPECT_GE(waited, 1 * kFramesPerSecond - 1);
    EXPECT_LE(waited, 6 * kFramesPerSecond + 1);

    engine::Sprite* cloud = mask->getCloudSprite();
    const float scaled = cloud->getContentSize().height * cloud->getScale();
    const float margin = cloud->getContentSize().width * cloud->getScale() / 10.f;
    EXPECT_FLOAT_EQ(cloud->getPositionY(), visible().height + scaled / 2.f);
    EXPECT_GE(cloud->getPositionX(), margin);
    EXPECT_LE(cloud->getPositionX(), visible().width - margin);

    const float startY = cloud->getPositionY();
    // The frame that enters the drifting state only places the cloud; the first move comes on the
    // next one.
    step();
    EXPECT_FLOAT_EQ(cloud->getPositionY(), startY - kStepAt60);

    // It leaves once below -(scaled / 2) and, still allowed, waits for the next at once.
    const int drifted = framesUntil(mask, LayerCloudMask::CLOUD_WAITING, 2000);
    ASSERT_GT(drifted, 0);
    // The cloud must be strictly below the edge: a path of 1500 units reaches it after 400 steps
    // and leaves on step 401. One step was already taken above, hence drifted + 1 below.
    const int expectedFrames =
        static_cast<int>((startY + scaled / 2.f) / kStepAt60) + 1;  // the first step below
    EXPECT_NEAR(drifted + 1, expectedFrames, 1);
    EXPECT_LT(cloud->getPositionY(), -scaled / 2.f);
}

TEST_F(LayerCloudMaskTest, ForbiddingCloudsLetsTheDriftingOneFinishAndStartsNoOther) {
    LayerCloudMask* mask = open(0, 0);
    mask->setAllowCloud(true);
    ASSERT_GT(framesUntil(mask, LayerCloudMask::CLOUD_DRIFTING, 7 * kFramesPerSecond), 0);
    // Permission is withdrawn in mid-drift, so the cloud has to finish its path and then go idle
    // instead of waiting again.
    mask->setAllowCloud(false);
    ASSERT_GT(framesUntil(mask, LayerCloudMask::CLOUD_IDLE, 2000), 0);
    stepSeconds(10.f);
    EXPECT_EQ(mask->getCloudState(), LayerCloudMask::CLOUD_IDLE);
}

TEST_F(LayerCloudMaskTest, TheStepIsPerFrameSoSlowerFramesMoveItSlower) {
    LayerCloudMask* mask = open(0, 0);
    mask->setAllowCloud(true);
    ASSERT_GT(framesUntil(mask, LayerCloudMask::CLOUD_DRIFTING, 7 * kFramesPerSecond), 0);
    const float y = mask->getCloudSprite()->getPositionY();
    const int frames = 10;
    // Ten frames of 1/30 second must move the cloud 37.5 units, the same as ten frames at 60 a
    // second; a step scaled by time would give 75.
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(1.f / 30.f);
    EXPECT_FLOAT_EQ(mask->getCloudSprite()->getPositionY(), y - frames * kStepAt60);

    // A new speed applies to the cloud already drifting, from its next frame.
    mask->setCloudSpeed(1.f);
    const float y2 = mask->getCloudSprite()->getPositionY();
    step();
    EXPECT_FLOAT_EQ(mask->getCloudSprite()->getPositionY(), y2 - 1.f);
}

}  // namespace
