// The combo counter's five-second window and its restarted pop, the rating pop-up's pictures
// and life, and the level banners: digits, the two hint sounds and the finish callback.
#include <gtest/gtest.h>

#include <string>

#include "common/AudioManager.h"
#include "common/UserInfo.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/TextAtlas.h"
#include "scene/HitCombo.h"
#include "scene/MissonChallenge.h"
#include "scene/MissonTitle.h"
#include "support/EngineFixture.h"

namespace {

// The user data and audio singletons are dropped before a test body runs, so no state is carried
// over from an earlier test. The audio manager goes again in TearDown, ahead of the base fixture's
// own clean-up.
class ComboAndBannersTest : public testkit::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        UserInfo::destroyInstance();
        AudioManager::destroyInstance();
        // The effect counts below are absolute, so the engine's record of calls has to start
        // empty.
        engine::SimpleAudioEngine::getInstance()->reset();
    }
    void TearDown() override {
        AudioManager::destroyInstance();
        SceneTest::TearDown();
    }
    // Counts the recorded plays of exactly this file. The record is not cleared within a test, so
    // a count covers everything played since SetUp.
    static int effectsOf(const std::string& file) {
        int n = 0;
        for (const auto& call : engine::SimpleAudioEngine::getInstance()->effectCalls())
            if (call.file == file) ++n;
        return n;
    }
};

TEST_F(ComboAndBannersTest, EveryHitRestartsTheFiveSecondWindowAndItsPop) {
    HitCombo* combo = HitCombo::create(1);
    int timeOuts = 0;
    combo->setTimeOutCallback([&timeOuts] { ++timeOuts; });
    scene->addChild(combo);
    EXPECT_EQ(combo->getCountLabel()->getString(), "1");
    stepSeconds(4.9f);
    // 0.1 s of the 5 s window is left, which is 2 percent; the tolerance of 1 absorbs the frame
    // steps.
    EXPECT_NEAR(combo->getTimeBar()->getPercentage(), 2.f, 1.f);

    combo->reshowComboAction(2, false);
    step();
    EXPECT_EQ(combo->getCountLabel()->getString(), "2");
    EXPECT_GT(combo->getTimeBar()->getPercentage(), 99.f) << "refilled";
    EXPECT_GT(combo->getCountLabel()->getScale(), 1.6f) << "the pop starts again from 1.7";
    stepSeconds(0.1f);
    combo->reshowComboAction(3, false);
    // Read before another step, so these are the start values of the pop: enlarged and fully
    // transparent. A single running action shows that the pop cut short after 0.1 s was replaced,
    // not joined by a second one.
    EXPECT_FLOAT_EQ(combo->getCountLabel()->getScale(), HitCombo::kPopScale);
    EXPECT_EQ(combo->getCountLabel()->getOpacity(), 0);
    EXPECT_EQ(combo->getCountLabel()->getNumberOfRunningActions(), 1u);

    // This moment is already 5 s or more after the second hit, so a window that the third hit had
    // failed to restart would have run out here. The next 0.15 s brings the third hit's own window
    // to 5.05 s.
    stepSeconds(4.9f);
    EXPECT_EQ(timeOuts, 0) << "4.9 s after the last hit";
    stepSeconds(0.15f);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(combo->getParent(), scene) << "the battle removes the counter";
    stepSeconds(6.f);
    EXPECT_EQ(timeOuts, 1) << "one shot";
}

TEST_F(ComboAndBannersTest, RatingsShowTheirPictureAndLeaveAfterOnePointSixSeconds) {
    const char* pictures[] = {"cool.png", "Good.png", "nice.png", "Great.png", "perfect.png"};
    for (int type = 0; type <= 4; ++type)
        EXPECT_STREQ(HitComboExtraScore::letterFrame(static_cast<HitComboExtraScoreType>(type)), pictures[type]);

    HitComboExtraScore* rating = HitComboExtraScore::create(HIT_COMBO_PERFECT, 5000);
    // The rating removes itself from the scene, and getParent() is read after that. The extra
    // reference keeps the object alive until the release at the end.
    rating->retain();
    scene->addChild(rating);
    const float h = rating->getLetter()->getContentSize().height;
    EXPECT_FLOAT_EQ(rating->getRightStar()->getPositionY(), -h / 4.f);
    EXPECT_FLOAT_EQ(rating->getLeftStar()->getScale(), 0.f);
    stepSeconds(0.6f);
    EXPECT_GT(rating->getLeftStar()->getScale(), 0.f) << "the stars flash in the pause";
    stepSeconds(0.9f);
    EXPECT_EQ(rating->getParent(), scene);
    // 0.6 + 0.9 = 1.5 s is still inside the life of 1.6 s; another 0.15 s makes 1.65 s and passes
    // it.
    stepSeconds(0.15f);
    EXPECT_EQ(rating->getParent(), nullptr);
    rating->release();
}

TEST_F(ComboAndBannersTest, TheStageBannerShowsItsNumberPlaysTwoHintsAndFinishesOnce) {
    MissonTitle* banner = MissonTitle::create(12);
    int finished = 0;
    bool attachedAtFinish = false;
    banner->setFinishCallback([&] {
        ++finished;
        // The parent is sampled inside the callback, because by the time the loop below ends the
        // banner is detached either way.
        attachedAtFinish = banner->getParent() != nullptr;
    });
    banner->retain();
    scene->addChild(banner);
    auto* digits = dynamic_cast<engine::ui::TextAtlas*>(banner->getChildAt(0)->findDescendantByName("AtlasLabel_1"));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "12");

    while (banner->getTimeline()->getCurrentFrame() <= MissonTitle::kHint1Frame) step();
    step();
    EXPECT_EQ(effectsOf(MissonTitle::kHint1), 1);
    EXPECT_EQ(effectsOf(MissonTitle::kHint2), 0);
    while (banner->getTimeline()->getCurrentFrame() <= MissonTitle::kHint2Frame) step();
    step();
    EXPECT_EQ(effectsOf(MissonTitle::kHint2), 1);
    // The cap turns a banner that stays attached into a failed check instead of an endless loop.
    for (int i = 0; i < 200 && banner->getParent() != nullptr; ++i) step();
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(attachedAtFinish) << "the callback runs before the removal";
    EXPECT_EQ(effectsOf(MissonTitle::kHint1), 1);
    banner->release();

    MissonChallenge* challenge = MissonChallenge::create(4);
    challenge->retain();
    scene->addChild(challenge);
    for (int i = 0; i < 300 && challenge->getParent() != nullptr; ++i) step();
    EXPECT_EQ(challenge->getParent(), nullptr);
    // The two recorded effects are the stage banner's hints from above; the record was not reset
    // in between, so a total of 2 means that the challenge banner added none.
    EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->effectCalls().size(), 2u) << "the challenge banner is silent";
    challenge->release();
}

}  // namespace
