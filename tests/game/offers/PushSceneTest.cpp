// Overlays pushed over the battle: the consumable offer, the phoenix pack and the pause
// overlay; the battle's own callbacks are played by the test as the battle layer would.
#include <gtest/gtest.h>

#include "OfferFixture.h"
#include "engine/base/Director.h"

namespace {

using offertest::OfferTest;

// Keeps the scene that was running before any overlay, and counts the callbacks so that a test can
// tell a purchase from a refusal.
class PushSceneTest : public OfferTest {
protected:
    void SetUp() override {
        OfferTest::SetUp();
        battle = runningScene();
        // The charges live both in memory and in the store. Both are cleared, since the buy
        // callback reads the store and the assertions compare exact counts.
        user()->bishaNum = 0;
        user()->setIntegerUserInfo(userkey::kBishaNum, 0);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static PushScene* overlays() { return PushScene::getInstance(); }
    // Reaches an exact balance by adding the difference: with 60 held, asking for 45 adds -15.
    void setDiamonds(int n) { user()->addUserDiamond(n - diamonds()); }

    // The battle's buy callback: reads the stored charges back and fires one strike.
    void pushStrikeOffer() {
        overlays()->doPushDaoju(
            0,
            [this] {
                // The order matters: the purchase is read from the store, the count is noted
                // before the strike uses one, and the remainder is written back. Six bought
                // charges give shownCharges 6 and a stored 5.
                user()->bishaNum = user()->getIntegerKeyInfo(userkey::kBishaNum);
                shownCharges = user()->bishaNum;
                --user()->bishaNum;
                user()->setIntegerUserInfo(userkey::kBishaNum, user()->bishaNum);
                ++strikes;
            },
            [this] { ++giveUps; });
    }
    // Taps the consumable offer's buy button (at half the width, 290 up).
    void tapBuy() { tap({director()->getVisibleSize().width / 2.f, 290.f}); }

    engine::Scene* battle = nullptr;
    // Stays at -1 until the buy callback runs, so it cannot be mistaken for a purchase that left
    // no charges.
    int shownCharges = -1;
    int strikes = 0;
    int giveUps = 0;
};

TEST_F(PushSceneTest, BuyingChargesFiresTheStrikeAndResumesTheBattle) {
    // The offer costs 40 diamonds, so 45 leaves 5.
    setDiamonds(45);
    pushStrikeOffer();
    // The scene change shows only after a frame, so the tests step once after a push or a close
    // before looking at the running scene.
    step();
    ASSERT_NE(director()->getRunningScene(), battle);
    EXPECT_TRUE(overlays()->isScenePushed());
    EXPECT_EQ(offers()->getOfferKind(), PushManager::OFFER_CONSUMABLES);

    tapBuy();
    step();
    EXPECT_EQ(director()->getRunningScene(), battle);
    EXPECT_FALSE(overlays()->isScenePushed());
    EXPECT_EQ(diamonds(), 5);
    EXPECT_EQ(shownCharges, 6);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kBishaNum), 5);
    EXPECT_EQ(giveUps, 0);
}

TEST_F(PushSceneTest, WithoutDiamondsTheOfferStaysAndClosingItGivesUp) {
    // One diamond short of the price of 40, the nearest balance that must be refused.
    setDiamonds(39);
    pushStrikeOffer();
    step();
    engine::Scene* overlay = director()->getRunningScene();
    tapBuy();
    step();
    EXPECT_EQ(director()->getRunningScene(), overlay);
    // The refusal opens a popup over the offer, while the overlay scene stays and no diamonds are
    // taken.
    EXPECT_TRUE(offers()->hasOpenPopup());
    EXPECT_EQ(diamonds(), 39);

    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);  // closes the offer, not the box
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    step();
    EXPECT_EQ(director()->getRunningScene(), battle);
    EXPECT_EQ(giveUps, 1);
    EXPECT_EQ(strikes, 0);
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kBishaNum), 0);
}

TEST_F(PushSceneTest, OnlyTheFirstOfTwoRequestsInAFramePushes) {
    const size_t stack = director()->getSceneStackSize();
    int secondGiveUps = 0;
    pushStrikeOffer();
    // Both later requests come before the frame ends. They must be dropped without calling back,
    // so this give-up counter has to stay 0 even after the first offer closes.
    overlays()->doPushDaoju(1, nullptr, [&secondGiveUps] { ++secondGiveUps; });
    overlays()->doPauseScene(nullptr, 0);
    step();
    EXPECT_EQ(director()->getSceneStackSize(), stack + 1);
    // The kind is still that of the first request; the dropped one asked for kind 1.
    EXPECT_EQ(overlays()->getDaojuKind(), 0);
    offers()->pushCloseClickEvent();
    step();
    EXPECT_EQ(giveUps, 1);
    EXPECT_EQ(secondGiveUps, 0);
    overlays()->doDaojuBuy();  // no overlay: nothing
    EXPECT_EQ(director()->getSceneStackSize(), stack);
}

TEST_F(PushSceneTest, ThePauseOverlayWaitsForATouchThenLetsTheNextOfferIn) {
    int resumes = 0;
    overlays()->doPauseScene([&resumes] { ++resumes; }, PushScene::kModeHelpBox);
    step();
    engine::Scene* pause = director()->getRunningScene();
    ASSERT_NE(pause, battle);
    engine::Node* box = nullptr;
    // The box has no name to search by, so it is found as the child that is neither the colour
    // layer nor the camera. If several fit, the last one is taken.
    for (engine::Node* node : pause->getChildren())
        if (dynamic_cast<engine::LayerColor*>(node) == nullptr && dynamic_cast<engine::Camera*>(node) == nullptr) box = node;
    ASSERT_NE(box, nullptr);
    // The box opens from zero width and reaches full width within a quarter of a second. Opening
    // alone must not resume the battle.
    EXPECT_FLOAT_EQ(box->getScaleX(), 0.f);
    auto* hidden = engine::ui::find<engine::ui::Button>(box, "Button_1");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.f);
    EXPECT_EQ(resumes, 0);

    tap({100.f, 100.f});
    step();
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(director()->getRunningScene(), battle);
    // A new offer can be pushed only if the pause overlay has cleared the pushed state on its way
    // out.
    pushStrikeOffer();
    step();
    EXPECT_NE(director()->getRunningScene(), battle);
}

TEST_F(PushSceneTest, APhoenixOverlayWithNoPackGivesUpAtOnce) {
    // An ordinary offer is opened on the battle first, with its own close callback, to show that
    // the failed overlay request does not replace it.
    offers()->showTehuiGift(battle, 1, true, true);
    int offerCloses = 0;
    offers()->setPushCloseCallBack([&offerCloses](bool) { ++offerCloses; });
    setPushConfig(8, 0);
    int buys = 0;
    overlays()->doPushTuhao([&buys] { ++buys; }, [this] { ++giveUps; });
    // Checked before any frame is stepped: the give-up callback runs inside the call itself and no
    // scene is pushed.
    EXPECT_EQ(giveUps, 1);
    EXPECT_FALSE(overlays()->isScenePushed());
    step();
    EXPECT_EQ(director()->getRunningScene(), battle);
    offers()->pushCloseClickEvent();
    EXPECT_EQ(offerCloses, 1) << "the open offer kept its own callback";
    // Closing the ordinary offer must not run the overlay's callbacks again, so the single give-up
    // remains the total.
    EXPECT_EQ(buys + giveUps, 1);
}

TEST_F(PushSceneTest, APaidPhoenixPackEndsTheOverlayThroughItsBuyPath) {
    int buys = 0;
    overlays()->doPushTuhao([&buys] { ++buys; }, [this] { ++giveUps; });
    step();
    ASSERT_NE(director()->getRunningScene(), battle);
    EXPECT_EQ(offers()->getCurrentRecord()->id, 6);
    const int diamondsBefore = diamonds();
    offers()->pushBuyClickEvent();
    // The test plays the payment's answer by calling the native callback itself, with 1 as the
    // result, after the buy click has started the purchase.
    Java_com_qorvane_PayInterface_paylbFH29CallBack(jni.env(), nullptr, 1);
    step();
    // Ending the overlay after a purchase must run the buy callback alone, although the scene
    // closes here too.
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(giveUps, 0);
    EXPECT_EQ(diamonds(), diamondsBefore + 200);  // record 6: fighter 3 and 200 diamonds
    EXPECT_EQ(director()->getRunningScene(), battle);
}

}  // namespace
