// The pause and revive overlays over a running battle: push and pop, the panel lock, the sound
// switch, the hidden charge purchases and their prices; the revive's countdown and bar, its
// rising price, the rage pack and its record, and that exactly one callback runs.
#include <gtest/gtest.h>

#include "bridge/JavaRequests.h"
#include "common/Singleton.h"
#include "common/AudioManager.h"
#include "engine/2d/Scene.h"
#include "engine/layout/LayoutNode.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "game/scene/BattleFixture.h"
#include "scene/Pause.h"
#include "scene/Revive.h"
#include "scene/TipsLayer.h"

namespace {

using battletest::BattleTest;

// Each test starts with a running battle and no overlay. The overlays are singletons that push a
// scene over the battle's, so the battle scene must be back before the base fixture is torn down.
class OverlayTest : public BattleTest {
protected:
    // The base set-up registers the tables and chooses the stage, so it has to come before
    // build(). Clearing the request log keeps toasts of earlier tests out of the checks.
    void SetUp() override {
        BattleTest::SetUp();
        JavaRequestLog::clear();
        build();
        battleScene = battle->getScene();
    }
    void TearDown() override {
        if (Pause::getInstance()->isPaused()) Pause::getInstance()->doResume();
        if (Revive::getInstance()->isShown()) Revive::getInstance()->doGiveup();
        // Closing an overlay takes effect on the next frame; this one lets the pop happen while
        // the battle still exists.
        step();
        BattleTest::TearDown();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // Diamonds can only be added here, so the difference is added: from 100 to 39 that is -61.
    void setDiamonds(int n) { user()->addUserDiamond(n - user()->getUserDiamond()); }

    // The panel is the second child of the pause scene. It can be asked for only while that scene
    // runs, so after doPause() and one step.
    Pause::PauseLayer* pausePanel() const {
        return dynamic_cast<Pause::PauseLayer*>(director()->getRunningScene()->getChildAt(1));
    }
    // The overlay's current panel, kept by the panel class itself; it has to be fetched again
    // after each opening.
    Revive::ReviveLayer* revivePanel() const { return Revive::ReviveLayer::s_curReviveLayer; }
    TipsLayer* tipOn(engine::Node* panel) const {
        for (engine::Node* child : panel->getChildren())
            if (auto* box = dynamic_cast<TipsLayer*>(child)) return box;
        return nullptr;
    }
    // Opens the overlay with callbacks that only count, so a test can see which one ran and how
    // often. A failed assertion in here leaves this helper but not the calling test.
    void openRevive() {
        Revive::getInstance()->doRevive([this] { ++resumed; }, [this] { ++gaveUp; });
        step();
        ASSERT_NE(revivePanel(), nullptr);
    }

    // Not owned; compared with the running scene to see whether an overlay is on top.
    engine::Scene* battleScene = nullptr;
    int resumed = 0;
    int gaveUp = 0;
};

TEST_F(OverlayTest, PauseIsPushedOnceAndTwoQuickContinuesPopItOnce) {
    battle->pauseGame();
    step();
    // A second request while the overlay is already shown must not push another scene: one
    // continue has to be enough to get back.
    Pause::getInstance()->doPause();
    step();
    ASSERT_TRUE(Pause::getInstance()->isPaused());
    Pause::PauseLayer* panel = pausePanel();
    ASSERT_NE(panel, nullptr);
    engine::Scene* pauseScene = director()->getRunningScene();
    EXPECT_NE(pauseScene, battleScene);

    // The continue leads to the pop that releases the pause scene and its panel. The extra
    // reference keeps the panel valid for the second press and is given back at the end.
    panel->retain();
    panel->btnContinueEvent(nullptr);
    EXPECT_TRUE(panel->isBusy());
    panel->btnContinueEvent(nullptr);
    step();
    // A second pop would have taken the battle scene off as well.
    EXPECT_EQ(director()->getRunningScene(), battleScene) << "popped once, the battle is back";
    EXPECT_FALSE(Pause::getInstance()->isPaused());
    panel->release();
}

// Music and effects start in opposite states. A button that set both to one common value would
// fail the first check, one that flips each passes it.
TEST_F(OverlayTest, TheSoundButtonFlipsMusicAndEffectsEachOnItsOwn) {
    AudioManager* audio = AudioManager::getInstance();
    audio->setBackgroundEnable(true);
    audio->setEffectEnable(false);
    Pause::getInstance()->doPause();
    step();
    Pause::PauseLayer* panel = pausePanel();
    panel->btnSoundEvent(nullptr);
    EXPECT_FALSE(audio->getBackgroundEnable());
    EXPECT_TRUE(audio->getEffectEnable());
    panel->btnSoundEvent(nullptr);
    EXPECT_TRUE(audio->getEffectEnable()) << "locked for 0.2 s";
    // 0.25 s outlasts the lock, so the third press counts again and the music is back on.
    stepSeconds(0.25f);
    panel->btnSoundEvent(nullptr);
    EXPECT_TRUE(audio->getBackgroundEnable());
}

// 39 and 40 lie on either side of the price, and 55 shows that exactly 40 is taken, leaving 15. A
// purchase turns 1 charge into 7.
TEST_F(OverlayTest, ChargesCostFortyDiamondsForSixAndTooFewChangeNothing) {
    struct Case {
        bool strike;
        int diamonds;
        bool bought;
    };
    for (const Case& c : {Case{true, 39, false}, Case{true, 40, true}, Case{false, 39, false}, Case{false, 55, true}}) {
        SCOPED_TRACE(testing::Message() << (c.strike ? "strike " : "storm ") << c.diamonds);
        Pause::getInstance()->doPause();
        step();
        Pause::PauseLayer* panel = pausePanel();
        ASSERT_NE(panel, nullptr);
        // Both purchase nodes are hidden in the panel, so the test calls their handlers directly
        // instead of clicking.
        EXPECT_FALSE(panel->getPanel()->findDescendantByName("ProjectNode_8")->isVisible());
        EXPECT_FALSE(panel->getPanel()->findDescendantByName("ProjectNode_9")->isVisible());
        setDiamonds(c.diamonds);
        // The charge count exists twice, as a field in memory and as a stored value under the key.
        // Both are set to 1 first and both must show the result.
        int& charges = c.strike ? user()->bishaNum : user()->cibaoNum;
        const char* key = c.strike ? userkey::kBishaNum : userkey::kCibaoNum;
        charges = 1;
        user()->setIntegerUserInfo(key, 1);
        if (c.strike)
            panel->btnBishaEvent(nullptr);
        else
            panel->btnCibaoEvent(nullptr);
        EXPECT_EQ(user()->getUserDiamond(), c.bought ? c.diamonds - 40 : c.diamonds);
        EXPECT_EQ(charges, c.bought ? 7 : 1);
        EXPECT_EQ(user()->getIntegerKeyInfo(key), c.bought ? 7 : 1);
        // Only a successful purchase locks the panel; after a refusal the player can press again
        // at once. A tip appears in both cases.
        EXPECT_EQ(panel->isBusy(), c.bought);
        EXPECT_NE(tipOn(panel), nullptr);
        // Each case opens a new panel, so neither the lock nor the tip of the previous one carries
        // over.
        Pause::getInstance()->doResume();
        step();
    }
}

TEST_F(OverlayTest, TheEarlyTutorialPanelHasNoWayBackToTheHub) {
    // -36 and -35 are the last step without the node and the first one with it. The loop variable
    // hides the fixture's step(), hence this->step() below.
    for (int step : {-36, -35}) {
        user()->setJiaoxueJindu(step);
        Pause::getInstance()->doPause();
        this->step();
        EXPECT_EQ(pausePanel()->getPanel()->findDescendantByName("ProjectNode_7")->isVisible(), step >= -35) << step;
        Pause::getInstance()->doResume();
        this->step();
    }
}

TEST_F(OverlayTest, TheRevivePanelFillsItsFiguresAndShiftsItsFramePiecesFromTheirLaidOutPlaces) {
    openRevive();
    engine::Node* panel = revivePanel()->getPanel();
    ASSERT_NE(panel, nullptr);
    // Returns "?" for a missing label, so a renamed node is told apart from a label that was never
    // filled.
    auto atlas = [panel](const char* name) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(panel->findDescendantByName(name));
        return label != nullptr ? label->getString() : std::string("?");
    };
    EXPECT_EQ(atlas("AtlasLabel_7"), "5") << "the countdown";
    EXPECT_EQ(atlas("AtlasLabel_1"), "20") << "the first plain revive's price";
    for (const char* amount : {"AtlasLabel_5", "AtlasLabel_6"}) {
        EXPECT_NE(atlas(amount), "?");
        EXPECT_NE(atlas(amount), "0123456789") << amount << " keeps the layout's own digits";
    }
    EXPECT_FLOAT_EQ(revivePanel()->getBar()->getPercent(), 100.f);

    // A second, untouched copy of the layout gives the reference places. Only the shift of +235
    // and -10 is fixed here, so the pieces may move in the layout file without breaking the test.
    engine::RefPtr<engine::LayoutNode> laidOut(engine::LayoutReader::createNode(Revive::ReviveLayer::kLayout));
    for (const char* piece : {"fuhuotankuang_11", "fuhuotankuang_10", "fuhuotankuang_11_Copy", "fuhuotankuang_10_Copy",
                              "fuhuotankuang_11_Copy_Copy", "fuhuotankuang_10_Copy_Copy"}) {
        engine::Node* shown = panel->findDescendantByName(piece);
        engine::Node* place = laidOut->findDescendantByName(piece);
        ASSERT_NE(shown, nullptr) << piece;
        ASSERT_NE(place, nullptr) << piece;
        EXPECT_FLOAT_EQ(shown->getPositionX(), place->getPositionX() + 235.f) << piece;
        EXPECT_FLOAT_EQ(shown->getPositionY(), place->getPositionY() - 10.f) << piece;
    }
}

// The price follows reviveOfferCount, which each plain revive raises by one and the next opening
// reads: 20, 40, 80.
TEST_F(OverlayTest, ThePlainRevivePriceRisesTwentyFortyEighty) {
    for (int bought = 0; bought < 3; ++bought) {
        EXPECT_EQ(user()->reviveOfferCount, bought);
        openRevive();
        const int price = Revive::ReviveLayer::gemPriceFor(bought);
        EXPECT_EQ(revivePanel()->getGemPrice(), price);
        EXPECT_EQ(price, 20 << bought);
        // Exactly the price, so the purchase must succeed at equality and leave zero.
        setDiamonds(price);
        revivePanel()->ptFuhuoBtnTouchEvent(nullptr);
        // The callback runs within the press itself; the return to the battle scene needs the
        // frame after it.
        EXPECT_EQ(resumed, bought + 1);
        EXPECT_EQ(user()->getUserDiamond(), 0);
        step();
        EXPECT_EQ(director()->getRunningScene(), battleScene);
    }
    EXPECT_EQ(user()->reviveOfferCount, 3);
    EXPECT_EQ(gaveUp, 0);
}

// 19 is one below the first price. The refused press shows a toast and must neither close the
// panel nor stop its clock.
TEST_F(OverlayTest, WithTooFewDiamondsTheCountdownGoesOnAndGivesUpAtFiveSeconds) {
    setDiamonds(19);
    openRevive();
    revivePanel()->ptFuhuoBtnTouchEvent(nullptr);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(user()->getUserDiamond(), 19);
    ASSERT_FALSE(JavaRequestLog::toasts().empty());
    EXPECT_EQ(JavaRequestLog::toasts().back(), "Insufficient gems！");

    stepSeconds(3.8f);
    Revive::ReviveLayer* panel = revivePanel();
    ASSERT_NE(panel, nullptr);
    // The bar runs faster than the countdown: at 3.8 s it is already empty while three full
    // seconds have taken the digits from 5 to 2. The empty bar does not end the offer.
    EXPECT_EQ(panel->getBarTicksLeft(), 0);
    EXPECT_FLOAT_EQ(panel->getBar()->getPercent(), 0.f);
    EXPECT_EQ(panel->getCountdown(), 2) << "the bar empties while the digits still show 2";
    stepSeconds(1.1f);
    // 3.8 + 1.1 = 4.9 s is still inside the five seconds; the next 0.2 s reach 5.1 s and give up.
    EXPECT_EQ(gaveUp, 0);
    stepSeconds(0.2f);
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(resumed, 0);
    step();
    EXPECT_EQ(director()->getRunningScene(), battleScene);
}

// The first outcome uses up the callbacks, so a late give-up finds nothing to run. The next
// doRevive() is accepted without a frame in between and brings its own callbacks, none of which
// has run yet.
TEST_F(OverlayTest, OnlyTheFirstOfReviveAndGiveUpRuns) {
    setDiamonds(100);
    openRevive();
    revivePanel()->ptFuhuoBtnTouchEvent(nullptr);
    Revive::getInstance()->doGiveup();
    Revive::getInstance()->doRevive([this] { ++resumed; }, [this] { ++gaveUp; });
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(gaveUp, 0);
    EXPECT_TRUE(Revive::getInstance()->isShown()) << "a new overlay after the first one ended";
}

TEST_F(OverlayTest, TheRagePackCostsOneHundredCreditsRecordSixteenAndStartsRage) {
    setDiamonds(100);
    // The stored count is read first because the fixture does not set it; the pack is checked as a
    // gain of 3.
    const int bisha = user()->getIntegerKeyInfo(userkey::kBishaNum);
    openRevive();
    ASSERT_TRUE(revivePanel()->getRagePackButton()->isVisible());
    revivePanel()->zzFuhuoBtnTouchEvent(nullptr);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(user()->getUserDiamond(), 0);
    // Record 16: 3 ultimate strikes and 3 magnetic storms.
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kBishaNum), bisha + 3);
    EXPECT_EQ(battle->getPlane()->getIntensifyCount(), Plane::kRageLevel);
    // So buying the pack does not raise the price of the next plain revive.
    EXPECT_EQ(user()->reviveOfferCount, 0) << "the rage pack is not a plain revive";

    // One diamond short: no second resume, nothing is taken, and the panel shows a tip.
    setDiamonds(99);
    openRevive();
    revivePanel()->zzFuhuoBtnTouchEvent(nullptr);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(user()->getUserDiamond(), 99);
    EXPECT_NE(tipOn(revivePanel()), nullptr);
}

TEST_F(OverlayTest, WithoutItsPaymentRecordTheRagePackIsNotOffered) {
    // The table holds a single row with id 1, so the lookup of record 16 finds nothing.
    tempDir().write("configs/payment_Sheet1.json", "[[\"id\"],[1]]");
    // The temporary folder goes to the front of the search order and hides the shipped table of
    // the same name.
    engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
    // A new registry reads the damaged table; the level-up rows are read again with it.
    JsonReader::destroyInstance();
    Singleton<PlaneLevelUpLogicManager>::destroyForTests();  // it keeps rows of the registry
    // The new registry starts without tables, so the level-up table has to be registered again as
    // well, not only the payment table.
    JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile, playertest::kLevelUpTableId);
    JsonReader::GetInstance()->regisiterFile("configs/payment_Sheet1.json", battletest::kPaymentTableId);
    openRevive();
    EXPECT_FALSE(revivePanel()->getRagePackButton()->isVisible());
    // A purchase result reaching the panel anyway credits nothing and still revives.
    revivePanel()->zzBuyCallbackSucceed();
    // Without the record there is nothing to credit, but the player who paid still gets back into
    // the battle.
    EXPECT_EQ(resumed, 1);
    // The next test in this process reads the shipped tables again.
    JsonReader::destroyInstance();
    Singleton<PlaneLevelUpLogicManager>::destroyForTests();
}

// A failed purchase must neither restart the five seconds nor end the offer: 2.05 s before it and
// 3.1 s after it make 5.15 s, past the limit. A restarted countdown would still be running then.
TEST_F(OverlayTest, AFailedRagePackPurchaseLetsTheCountdownGoOnFromWhereItWas) {
    openRevive();
    stepSeconds(2.05f);
    Revive::ReviveLayer* panel = revivePanel();
    EXPECT_EQ(panel->getCountdown(), 3);
    panel->zzBuyCallbackFail();
    EXPECT_EQ(JavaRequestLog::toasts().back(), "Purchase failed！");
    EXPECT_EQ(panel->getCountdown(), 3);
    stepSeconds(3.1f);
    EXPECT_EQ(gaveUp, 1);
}

}  // namespace
