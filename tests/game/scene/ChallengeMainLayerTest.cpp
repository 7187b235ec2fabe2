/*
 * Drives the challenge tier screen through its touch handlers and the back key, and checks what
 * each leaves behind: the chosen tier, the current scene, the busy flag, the tip boxes and the
 * sounds played. The fixture's open() writes the highest stage, builds the screen and puts it in a
 * running scene. User info, the scene manager and the shared bar are singletons, so state carries
 * over between screens opened in one test. Tests that depend on a starting value therefore write
 * it before open(), and the fixture drops the scene manager before and after each test.
 */
#include "scene/ChallengeMainLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextBuf.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/base/Ref.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Text.h"
#include "game/common/ScreenTestFixture.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerMall.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

// Spelled out here instead of being read from the layer, so a changed wording or stage number
// fails the tests.
constexpr const char* kNewcomerClosed = "Clear Stage 5 to unlock!";
constexpr const char* kElementaryClosed = "Clear Stage 8 to unlock!";

class ChallengeMainLayerTest : public screentest::ScreenTest {
protected:
    // The introduction flag is set as already seen, so its overlay stays out of the way; the
    // introduction test clears it again before opening the screen.
    void SetUp() override {
        ScreenTest::SetUp();
        SceneManager::destroyInstance();
        UserInfo::getInstance()->setBoolUserInfo(userkey::kChufaWujin, true);
    }
    // The shared bar is a child of the screen, so it is deleted while kept still holds that
    // screen. The base tear-down comes last, mirroring SetUp.
    void TearDown() override {
        TopNodeManager::doDelete();
        kept.clear();
        SceneManager::destroyInstance();
        ScreenTest::TearDown();
    }

    // The screen in a new running scene. The test keeps it alive: a tier choice or the back
    // action replaces the running scene at once when it is made outside a frame.
    ChallengeMainLayer* open(int highest) {
        // Written before create(), so that anything the layer reads while it builds already sees
        // this stage.
        UserInfo::getInstance()->setIntegerUserInfo(userkey::kHighestLevel, highest);
        ChallengeMainLayer* layer = ChallengeMainLayer::create();
        kept.emplace_back(layer);
        engine::Scene* holder = engine::Scene::create();
        holder->addChild(layer);
        runScene(holder);
        return layer;
    }
    // Looks at direct children and keeps their order, so one comparison checks both the number of
    // boxes and their wording.
    static std::vector<std::string> tipTexts(engine::Node* parent) {
        std::vector<std::string> texts;
        for (engine::Node* child : parent->getChildren())
            if (auto* box = dynamic_cast<TipsLayer*>(child)) texts.push_back(box->getTextBuf()->getLabel()->getString());
        return texts;
    }
    // The tier is an index into kTierPictures, 0 to 3 in these tests, and the named node must be
    // in the layout because its opacity is read straight away.
    static int pictureOpacity(ChallengeMainLayer* layer, int tier) {
        return engine::ui::seek<engine::Node>(layer->getLayout(), ChallengeMainLayer::kTierPictures[tier])
            ->getOpacity();
    }
    // Null means that no introduction overlay hangs on the screen, which the tests use as the sign
    // that it was not shown or has gone.
    static LayerJiaoXue* intro(ChallengeMainLayer* layer) {
        for (engine::Node* child : layer->getChildren())
            if (auto* overlay = dynamic_cast<LayerJiaoXue*>(child)) return overlay;
        return nullptr;
    }
    static SceneType curScene() { return SceneManager::shareSceneManager()->getCurScene(); }

    // Gains one entry for each open() and is emptied in TearDown, so pointers from earlier screens
    // of the same test stay usable as well.
    std::vector<engine::RefPtr<ChallengeMainLayer>> kept;
};

// The stages sit on both sides of each threshold: 4 and 5 for the first tier, 7 and 8 for the
// second. Each pair of stage and tier gets its own screen, because an accepted choice leaves the
// screen busy.
TEST_F(ChallengeMainLayerTest, TheFirstTwoTiersOpenWithTheHighestStage) {
    struct Case {
        int highest;
        bool newcomerOpen;
        bool elementaryOpen;
    };
    const Case cases[] = {{4, false, false}, {5, true, false}, {7, true, false}, {8, true, true}};
    for (const Case& c : cases) {
        for (int tier = 0; tier < 2; ++tier) {
            // An accepted choice in the round before left SCENE_CHALLENGE as the current scene,
            // which would make the scene check of a closed tier fail.
            SceneManager::destroyInstance();
            // 3 is neither of the tiers touched here, so it still being there shows that a closed
            // tier wrote nothing.
            UserInfo::getInstance()->challengeTier = 3;
            ChallengeMainLayer* layer = open(c.highest);
            const bool isOpen = tier == 0 ? c.newcomerOpen : c.elementaryOpen;
            EXPECT_EQ(pictureOpacity(layer, tier), isOpen ? 255 : ChallengeMainLayer::kClosedOpacity)
                << "highest " << c.highest << ", tier " << tier;
            // The last two tiers stay dimmed at all four stages, even at 8 where both of the
            // others are open.
            EXPECT_EQ(pictureOpacity(layer, 2), ChallengeMainLayer::kClosedOpacity);
            EXPECT_EQ(pictureOpacity(layer, 3), ChallengeMainLayer::kClosedOpacity);

            if (tier == 0)
                layer->newComerTouchEvent(nullptr);
            else
                layer->elementaryTouchEvent(nullptr);
            if (isOpen) {
                EXPECT_EQ(UserInfo::getInstance()->challengeTier, tier);
                EXPECT_EQ(curScene(), SCENE_CHALLENGE);
                EXPECT_TRUE(layer->isBusy());
                EXPECT_TRUE(tipTexts(layer).empty());
                EXPECT_EQ(effectsPlayed(ChallengeMainLayer::kGoSound), 1);
            } else {
                EXPECT_EQ(UserInfo::getInstance()->challengeTier, 3);
                EXPECT_NE(curScene(), SCENE_CHALLENGE);
                EXPECT_FALSE(layer->isBusy());
                EXPECT_EQ(tipTexts(layer),
                          (std::vector<std::string>{tier == 0 ? kNewcomerClosed : kElementaryClosed}));
            }
            // Four rounds end in an accepted choice, and each expects a count of exactly 1, so the
            // sounds recorded must not carry over into the next round.
            engine::SimpleAudioEngine::getInstance()->reset();
        }
    }
}

TEST_F(ChallengeMainLayerTest, OneChoiceStartsOneSceneChange) {
    ChallengeMainLayer* layer = open(8);
    // Both refusals add a tip without taking the busy flag, which is why the second touch is
    // answered too.
    layer->middleTouchEvent(nullptr);
    layer->expertTouchEvent(nullptr);
    EXPECT_EQ(tipTexts(layer), (std::vector<std::string>(2, ChallengeMainLayer::kNotAvailableText)));
    EXPECT_EQ(UserInfo::getInstance()->challengeTier, 0);
    EXPECT_FALSE(layer->isBusy());

    // The lobby is taken as on its way (the scene manager ignores a switch to it), so the
    // screen stays: nothing else starts from it.
    SceneManager::shareSceneManager()->setCurScene(SCENE_CHALLENGE);
    layer->elementaryTouchEvent(nullptr);
    EXPECT_TRUE(layer->isBusy());
    EXPECT_EQ(UserInfo::getInstance()->challengeTier, 1);
    // Each of these would leave a trace if it got through: tier 0 written, the back sound played,
    // or a third tip box added.
    layer->newComerTouchEvent(nullptr);
    layer->backTouchEvent(nullptr);
    layer->middleTouchEvent(nullptr);
    EXPECT_EQ(UserInfo::getInstance()->challengeTier, 1);
    EXPECT_EQ(curScene(), SCENE_CHALLENGE);
    EXPECT_EQ(tipTexts(layer).size(), 2u) << "a closed middle tier says nothing while busy";
    EXPECT_EQ(effectsPlayed(ChallengeMainLayer::kGoSound), 1);
    EXPECT_EQ(effectsPlayed(ChallengeMainLayer::kBackSound), 0);
}

TEST_F(ChallengeMainLayerTest, AClosedTierSaysSoEvenWhileBusy) {
    ChallengeMainLayer* layer = open(4);
    // This is the scene the back action leads to. Naming it as current beforehand keeps the screen
    // in place, busy, so that it can still be touched.
    SceneManager::shareSceneManager()->setCurScene(SCENE_PLANE_SELECT);
    layer->backTouchEvent(nullptr);
    ASSERT_TRUE(layer->isBusy());
    EXPECT_EQ(effectsPlayed(ChallengeMainLayer::kBackSound), 1);
    // A tier closed by its stage is answered before the busy flag counts, unlike the middle tier
    // in the test above, which stays silent while busy.
    layer->newComerTouchEvent(nullptr);
    EXPECT_EQ(tipTexts(layer), (std::vector<std::string>{kNewcomerClosed}));
}

TEST_F(ChallengeMainLayerTest, TheBackKeyReturnsToTheHubUnlessAPopupTookIt) {
    UserInfo* user = UserInfo::getInstance();
    open(8);
    user->setKeyEventCount(3);  // a pop-up above took this press
    // The count is ahead of the last number the screen has seen, so this press only brings that
    // number up to 3. The next press finds the two equal and goes back.
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_NE(curScene(), SCENE_PLANE_SELECT);
    EXPECT_EQ(user->getKeyEventLastNum(), 3);

    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(curScene(), SCENE_PLANE_SELECT);
    EXPECT_EQ(user->getKeyEventCount(), 3) << "a full screen takes no pop-up's count";
}

TEST_F(ChallengeMainLayerTest, TheIntroductionShowsUntilItIsClosedOnce) {
    UserInfo* user = UserInfo::getInstance();
    user->setBoolUserInfo(userkey::kChufaWujin, false);
    // Set to guided first, so that the switch to introduction mode on opening can be seen, and
    // guided mode again after closing.
    user->setJiaoxueMode(JIAOXUE_MODE_GUIDED);
    ChallengeMainLayer* layer = open(8);
    LayerJiaoXue* overlay = intro(layer);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getChufaKind(), CHUFA_WUJIN);
    EXPECT_EQ(user->getJiaoxueMode(), JIAOXUE_MODE_INTRODUCTION);
    EXPECT_NE(intro(open(8)), nullptr) << "not closed yet: it shows again";

    // The close button works once the text panel has slid in, and the overlay goes once the
    // panel has slid away.
    ChallengeMainLayer* last = open(8);
    LayerJiaoXue* shown = intro(last);
    ASSERT_NE(shown, nullptr);
    engine::ui::Button* close = shown->getButton(2);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    EXPECT_FALSE(close->isEnabled());
    // The extra tenth of a second carries the clock past the end of the slide, so the check does
    // not hang on the exact frame in which it finishes.
    stepSeconds(LayerJiaoXue::kSlideSeconds + 0.1f);
    EXPECT_TRUE(close->isEnabled());
    shown->chufaBtnCallBack(close);
    stepSeconds(LayerJiaoXue::kSlideSeconds + 0.1f);
    EXPECT_EQ(intro(last), nullptr);
    EXPECT_TRUE(user->getboolKeyInfo(userkey::kChufaWujin));
    EXPECT_EQ(user->getJiaoxueMode(), JIAOXUE_MODE_GUIDED);
    EXPECT_EQ(intro(open(8)), nullptr);
}

TEST_F(ChallengeMainLayerTest, TheScreenCarriesTheSharedBar) {
    ChallengeMainLayer* layer = open(8);
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), layer);
    EXPECT_FALSE(engine::ui::seek<engine::Node>(layer->getLayout(), ChallengeMainLayer::kFeedbackButton)
                     ->isVisible());

    // Calls the action that the screen supplies for the bar, so the parent and z-order below test
    // the screen's own wiring: the shop must hang on the screen and not on the bar.
    layer->getBarActions().doShopClick(nullptr);
    LayerMall* shop = LayerMall::getCurInstance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), layer);
    EXPECT_EQ(shop->getLocalZOrder(), ChallengeMainLayer::kShopZOrder);
}

}  // namespace
