// The hangar on the shipped level-up table: fighter 0 climbs keys 1 to 32 (levels 0 to 29, with
// evolution rows at keys 11 and 22), wing plane 0 keys 129 to 160. Buttons are driven through
// their handlers, the time through the fixed clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/ShareKit.h"
#include "bridge/JavaRequests.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/layout/Seek.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/Text.h"
#include "game/scene/BagFixture.h"
#include "offers/PushManager.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/IntensifyCosts.h"
#include "scene/IntensifyLayer.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerMall.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"
#include "common/LayoutLookup.h"
#include "common/TextBuf.h"

namespace {

using engine::ui::TouchEventType;

// Tags go through getDefineByTag, which names the user-info entry holding that plane's level-up
// key. Tag 4 is wing plane 0, while tag 0 is fighter 0.
constexpr int kFighter0Tag = 0;
constexpr int kWing0Tag = 4;
// Fighter 0's rows: key 9 and 10 are ordinary (costs gold and energy; key 10 also 1 of goods 8),
// key 11 its first evolution row.
constexpr int kOrdinaryKey = 9;
constexpr int kGoodsKey = 10;
constexpr int kEvolutionKey = 11;
constexpr int kPaymentTableId = 15;

// Stays 0 by 0 when no frame segment is found, so the width check against 480 in the share test
// fails instead of reading stray bytes.
struct JpegSize {
    int width = 0;
    int height = 0;
};
// Width and height from a JPEG's start-of-frame segment.
JpegSize jpegSize(const std::string& bytes) {
    // Starts behind the two-byte start-of-image marker and hops from segment to segment. The bound
    // i + 9 keeps the furthest byte read, i + 8, inside the data even for a truncated picture.
    for (size_t i = 2; i + 9 < bytes.size();) {
        // Every segment opens with 0xFF. Anything else means the walk has lost its place, so it
        // gives up with 0 by 0.
        if (static_cast<uint8_t>(bytes[i]) != 0xFF) return {};
        const auto marker = static_cast<uint8_t>(bytes[i + 1]);
        const size_t length = static_cast<uint8_t>(bytes[i + 2]) * 256u + static_cast<uint8_t>(bytes[i + 3]);
        // 0xC0 opens a baseline frame and 0xC2 a progressive one. Both store the height at offsets
        // 5 and 6 and the width at 7 and 8, high byte first, hence the swapped order in the
        // result. A width of 480 is stored as 1 and 224: 1 * 256 + 224.
        if (marker == 0xC0 || marker == 0xC2) {
            auto at = [&bytes, i](size_t k) { return static_cast<uint8_t>(bytes[i + k]); };
            return {at(7) * 256 + at(8), at(5) * 256 + at(6)};
        }
        // The stored length counts its own two bytes but not the two marker bytes, so the next
        // segment starts 2 + length further on.
        i += 2 + length;
    }
    return {};
}

// Fixture for the hangar tests. A test first prepares stored keys, wallet and bag, then calls
// open(), then calls the layer's handlers directly and reads back both the user data and the shown
// texts. The fixture does not own the hangar; the pointer belongs to the scene opened last.
class IntensifyLayerTest : public bagtest::BagTest {
protected:
    void SetUp() override {
        bagtest::BagTest::SetUp();
        levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
        UserInfo* user = UserInfo::getInstance();
        // Prices start at plane 1, since fighter 0 is not bought: fighter 2 costs entry 1, which
        // is 168. The purchase tests rely on that number.
        user->planePrice = {88, 168, 688};
        user->wingPrice = {58, 128, 168};
        ShareKit::reset();
    }

    // Builds the hangar in a running scene.
    IntensifyLayer* open() {
        // The hangar is the scene's second child; the cast gives null if that order changes. The
        // step runs a frame before the test touches anything. Calling open() again replaces the
        // scene, so a pointer to the earlier hangar must not be used afterwards unless a RefPtr
        // holds it.
        engine::Scene* built = IntensifyLayer::scene();
        runScene(built);
        step();
        hangar = dynamic_cast<IntensifyLayer*>(built->getChildAt(1));
        return hangar;
    }
    // Writes the level-up key straight to the user data, without any payment. Tests call it before
    // open(), so that the hangar is built on the wanted row.
    static void setKey(int tag, int key) {
        UserInfo::getInstance()->setIntegerUserInfo(Singleton<PlaneLevelUpLogicManager>::Ptr()->getDefineByTag(tag), key);
    }
    static int key(int tag) {
        return UserInfo::getInstance()->getIntegerKeyInfo(Singleton<PlaneLevelUpLogicManager>::Ptr()->getDefineByTag(tag));
    }
    // Adds the difference to each balance, so gold, energy and diamonds all end at exactly the
    // amount whatever was there before. With 99800 gold left and 100000 wanted it adds 200; a
    // richer wallet gets a negative sum.
    static void fillWallet(int amount) {
        UserInfo* user = UserInfo::getInstance();
        user->addUserGold(amount - user->getUserGold());
        user->addUserEnergy(amount - user->getUserEnergy());
        user->addUserDiamond(amount - user->getUserDiamond());
    }
    // A tap on the level-up button: down, then up.
    void tapUpgrade() {
        // The down event does the paying, and on an ordinary row it also starts the long press.
        // The up event ends that press, otherwise later steps of the scene would go on levelling.
        // No time passes between the two.
        engine::ui::Button* button = hangar->getButton("Button_3");
        hangar->qianghuaClickEvent(button, TouchEventType::BEGAN);
        hangar->qianghuaClickEvent(button, TouchEventType::ENDED);
    }
    // Moves the clock only and runs no frame, unlike stepSeconds, so nothing scheduled in the
    // scene gets its turn. Dividing by 1000.0 keeps the fraction: 299 ms becomes 0.299 s, not 0.
    static void advanceMs(int ms) { engine::Clock::getInstance().advance(ms / 1000.0); }
    // Texts of the message boxes on the hangar.
    std::vector<std::string> tipTexts() const {
        // Looks at the hangar's direct children and skips boxes without a label. Comparing the
        // result with a one-element vector therefore also proves that no second box was opened.
        std::vector<std::string> texts;
        for (engine::Node* child : hangar->getChildren())
            if (auto* box = dynamic_cast<TipsLayer*>(child))
                if (box->getTextBuf() && box->getTextBuf()->getLabel()) texts.push_back(box->getTextBuf()->getLabel()->getString());
        return texts;
    }
    // Returns a readable placeholder for a missing panel or text, so the comparison fails with a
    // message instead of crashing. The box argument only tells the reader which side of the panel
    // is meant.
    std::string panelText(const char* box, const char* name) const {
        engine::Node* panel = hangar->getChildByName(IntensifyLayer::kLevelUpPanelName);
        if (panel == nullptr) return "<no panel>";
        (void)box;  // the names are unique in both panels
        auto* text = layout::find<engine::ui::Text>(panel, name);
        return text ? text->getString() : "<no text>";
    }
    // Same placeholder idea as panelText, but for the info panel, which belongs to the hangar view
    // itself.
    std::string infoText(const char* name) const {
        auto* text = engine::ui::seek<engine::ui::Text>(hangar->getInfoPanel(), name);
        return text ? text->getString() : "<no text>";
    }
    // Lets the running upgrade effects end.
    void finishEffects() { stepSeconds(1.5f); }

    PlaneLevelUpLogicManager* levels = nullptr;
    IntensifyLayer* hangar = nullptr;
};

// Pins the limit from both sides: a second touch after 299 ms is dropped, one after exactly 300 ms
// counts. The dropped touch must pay nothing, so the gold ends at 99800 in the first case and at
// 99450 in the second.
TEST_F(IntensifyLayerTest, TouchesLessThan300MsApartAreIgnored) {
    struct Case {
        int gapMs;
        int steps;
    } cases[] = {{299, 1}, {300, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapMs);
        setKey(kFighter0Tag, 1);
        fillWallet(100000);
        open();
        // Task progress carries over from one case to the next, so only the growth within the case
        // is compared.
        int dailyBefore = 0;
        for (const auto& task : TaskData::getInstance()->getDailyTaskVec())
            if (task.kind == 9) dailyBefore = task.progress;
        // The first touch of a screen counts from the clock's epoch, far in the past.
        tapUpgrade();
        advanceMs(c.gapMs);
        tapUpgrade();
        EXPECT_EQ(key(kFighter0Tag), 1 + c.steps);
        // Keys 1 and 2 cost 200 and 350 gold.
        EXPECT_EQ(UserInfo::getInstance()->getUserGold(), 100000 - (c.steps == 1 ? 200 : 550));
        // Each step counts for the daily level-up task (kind 9).
        int dailyLevelUps = -1;
        // Starts at -1 so that a missing task of kind 9 fails the check instead of passing for no
        // progress.
        for (const auto& task : TaskData::getInstance()->getDailyTaskVec())
            if (task.kind == 9) dailyLevelUps = task.progress;
        EXPECT_EQ(dailyLevelUps, dailyBefore + c.steps);
        advanceMs(1000);
    }
}

// A row is paid whole or not at all. In the first case 1000 gold misses the 1550 while energy and
// goods would do, so a payment made item by item would show up as lost energy or goods.
TEST_F(IntensifyLayerTest, AStepThatCannotBePaidPaysNothing) {
    // Key 10 costs 1550 gold, 320 energy and 1 of goods 8.
    struct Case {
        const char* what;
        int gold;
        std::vector<bag::Slot> bag;
        const char* message;
    } cases[] = {
        {"gold short", 1000, {{8, 5}}, "Insufficient Gold！"},
        {"empty bag", 5000, {}, "Insufficient materials！"},
        {"goods elsewhere", 5000, {{7, 5}}, "Insufficient materials！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setKey(kFighter0Tag, kGoodsKey);
        fillWallet(c.gold);
        // Lifts energy above gold, to 2000 in the first case and 6000 in the others, far over the
        // 320 needed. Energy is thus never the reason for the refusal, and the two balances stay
        // distinguishable.
        UserInfo::getInstance()->addUserEnergy(1000);
        setSlots(c.bag);
        open();
        const auto slotsBefore = slots();
        tapUpgrade();
        EXPECT_EQ(key(kFighter0Tag), kGoodsKey);
        EXPECT_EQ(UserInfo::getInstance()->getUserGold(), c.gold);
        EXPECT_EQ(UserInfo::getInstance()->getUserEnergy(), c.gold + 1000);
        EXPECT_EQ(slots(), slotsBefore);
        EXPECT_EQ(tipTexts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(hangar->isLongPress());
        advanceMs(1000);
    }
}

// The search for goods has to pass over a slot with the right id but amount 0. If the payment took
// the first slot with id 8 it would find nothing there; here it takes one from the third slot, 4
// to 3, and leaves the empty one at 0.
TEST_F(IntensifyLayerTest, PanelAndPaymentUseTheSameBagSlot) {
    // A slot emptied by an earlier payment keeps its goods id; the goods also lie further on.
    setKey(kFighter0Tag, kGoodsKey);
    fillWallet(5000);
    setSlots({{8, 0}, {5, 3}, {8, 4}});
    EXPECT_EQ(intensify::heldAmount(8), 4);
    open();
    tapUpgrade();
    EXPECT_EQ(key(kFighter0Tag), kGoodsKey + 1);
    EXPECT_EQ(slots(), (std::vector<bag::Slot>{{8, 0}, {5, 3}, {8, 3}}));
}

// Each entry is tested against the full balance on its own: 120 covers 100 and 120 covers 50,
// although it would not cover the sum of 150. The payments are keyed by id, so the second entry
// adds nothing and the first amount, -100, stays.
TEST_F(IntensifyLayerTest, AnIdListedTwiceIsTestedTwiceAndPaidOnce) {
    JsonReader::planeLevelUpData row;
    row.costItems = {1, 1};
    row.costAmounts = {100, 50};
    fillWallet(120);
    const intensify::CostCheck check = intensify::checkCosts(row);
    EXPECT_TRUE(check.payable);
    EXPECT_EQ(check.payments, (std::map<int, int>{{1, -100}}));
}

TEST_F(IntensifyLayerTest, BuyingAPlaneAtExactlyItsPrice) {
    UserInfo* user = UserInfo::getInstance();
    // Exactly the price of fighter 2, so the test fails if the comparison demands more than the
    // price.
    fillWallet(168);
    open();
    hangar->getPlaneView()->setCurrentPageIndex(2);
    // Setting the page index directly goes round the page-turning callback, so the refresh is
    // asked for by hand; after it curPlaneType is the page shown.
    hangar->showIntensifyInfo();
    EXPECT_EQ(user->curPlaneType, 2);
    // The purchase happens on the down event alone. It takes the diamonds, marks the fighter as
    // owned and gives it the first key of its own range of rows.
    hangar->qianghuaClickEvent(hangar->getButton("Button_4"), TouchEventType::BEGAN);
    EXPECT_EQ(user->getUserDiamond(), 0);
    EXPECT_TRUE(user->getboolKeyInfo("planeState_2"));
    EXPECT_EQ(user->getIntegerKeyInfo("Plane_ThreeLevel_Up"), levels->getFirstKeyByPlaneType(2));
    // Bought planes are the battle selection at once.
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kSelectPlane), 2);
}

TEST_F(IntensifyLayerTest, TooFewDiamondsOffersTheDiamondPackForThePrice) {
    UserInfo* user = UserInfo::getInstance();
    // Offers are on (a stage result turned them on) and their payment records are there.
    user->setIsLevelAllow(true);
    JsonReader::GetInstance()->regisiterFile(LayerMall::kPaymentTable, kPaymentTableId);
    // One diamond below the price of 168. The refusal must leave both the balance and the
    // ownership flag alone.
    fillWallet(167);
    open();
    hangar->getPlaneView()->setCurrentPageIndex(2);
    hangar->showIntensifyInfo();
    hangar->qianghuaClickEvent(hangar->getButton("Button_4"), TouchEventType::BEGAN);
    EXPECT_EQ(user->getUserDiamond(), 167);
    EXPECT_FALSE(user->getboolKeyInfo("planeState_2"));
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Insufficient gems！"});
    // The box's button closes it and opens the offer.
    for (engine::Node* child : hangar->getChildren())
        if (auto* box = dynamic_cast<TipsLayer*>(child)) box->OkClickEvent(nullptr);
    // The pop-up is looked up only after a frame has run behind the button's handler. It must hang
    // on the hangar, not on the box that has just closed.
    step();
    ASSERT_NE(PushManager::getInstance()->getOpenPopup(), nullptr);
    EXPECT_EQ(PushManager::getInstance()->getOpenPopup()->getParent(), hangar);
}

// Follows one long press across two ordinary rows into an evolution row, then the evolution
// itself. The press may not run on into the evolution, which costs diamonds and needs its own
// touch.
TEST_F(IntensifyLayerTest, LongPressStopsOnTheEvolutionRowAndATouchEvolves) {
    setKey(kFighter0Tag, kOrdinaryKey);
    fillWallet(100000);
    // Ample goods, so that the press can end only because of the evolution row and not for want of
    // materials.
    setSlots({{5, 50}, {7, 50}, {8, 50}});
    open();
    engine::ui::Button* button = hangar->getButton("Button_3");
    hangar->qianghuaClickEvent(button, TouchEventType::BEGAN);
    EXPECT_TRUE(hangar->isLongPress());
    stepSeconds(2.f);
    // Keys 9 and 10 were levelled; the press ended on evolution row 11.
    EXPECT_EQ(key(kFighter0Tag), kEvolutionKey);
    EXPECT_FALSE(hangar->isLongPress());
    // Counts the steps taken since the panel was last closed. The panel uses it to find the old
    // row: key 11 less 2 steps is key 9. Closing the panel sets it back to 0.
    EXPECT_EQ(hangar->getLevelUpCount(), 2);
    hangar->qianghuaClickEvent(button, TouchEventType::ENDED);
    ASSERT_NE(hangar->getChildByName(IntensifyLayer::kLevelUpPanelName), nullptr);
    // The level-up panel compares the row two keys below.
    EXPECT_EQ(panelText("Node_2", "Text_11"), "10");
    // Key 9 is level 8, because key 1 is level 0 and no evolution row lies below key 11.
    EXPECT_EQ(panelText("Node_2", "Text_10"), "8");

    // Closing the panel, then a touch on the evolve button: one evolution, no long press.
    hangar->showLevelUp(0);
    finishEffects();
    // The panel's button covers the screen: a tap anywhere closes it.
    tap(engine::Vec2{240.f, 300.f});
    EXPECT_EQ(hangar->getChildByName(IntensifyLayer::kLevelUpPanelName), nullptr);
    EXPECT_EQ(hangar->getLevelUpCount(), 0);
    // Leaves more than the 300 ms that must lie between two touches, otherwise the evolve touch
    // would be ignored.
    advanceMs(1000);
    hangar->qianghuaClickEvent(hangar->getButton("Button_5"), TouchEventType::BEGAN);
    EXPECT_EQ(key(kFighter0Tag), kEvolutionKey + 1);
    EXPECT_FALSE(hangar->isLongPress());
    // The buttons stay locked while the evolution effect runs and are released once finishEffects
    // has let it end.
    EXPECT_FALSE(hangar->isBtnReady());
    // The evolution's five-item cost: 5000 gold, 50 diamonds, 10 of goods 5, 2 of goods 7.
    EXPECT_EQ(slots(), (std::vector<bag::Slot>{{5, 40}, {7, 48}, {8, 49}}));
    hangar->qianghuaClickEvent(hangar->getButton("Button_5"), TouchEventType::ENDED);
    finishEffects();
    EXPECT_TRUE(hangar->isBtnReady());
    ASSERT_NE(hangar->getChildByName(IntensifyLayer::kLevelUpPanelName), nullptr);
    EXPECT_EQ(panelText("Node_2", "Text_7"), "10");
    EXPECT_EQ(panelText("Node_2", "Text_4"), "10");
    EXPECT_EQ(panelText("Node_3", "Text_7_Copy"), "270");
}

TEST_F(IntensifyLayerTest, AMissingOldRowShowsTheNewValuesOnBothSides) {
    // Key 2 less 5 steps gives -3, for which there is no row. The panel then falls back on the
    // current row for the old side too, so level 1 appears as the old value.
    setKey(kFighter0Tag, 2);
    open();
    hangar->setLevelUpCount(5);
    hangar->showLevelUp(0);
    EXPECT_EQ(panelText("Node_2", "Text_11"), "1");
    EXPECT_EQ(panelText("Node_2", "Text_10"), "1");
    EXPECT_EQ(panelText("Node_3", "Text_13"), panelText("Node_3", "Text_14"));
}

TEST_F(IntensifyLayerTest, EightPreviewsAndPaging) {
    UserInfo* user = UserInfo::getInstance();
    setKey(kWing0Tag, 129);
    open();
    for (engine::ui::PageView* view : {hangar->getPlaneView(), hangar->getWingView()}) {
        // Asserted rather than expected, because the loop below reaches into pages 0 to 3.
        ASSERT_EQ(view->getPageCount(), 4u);
        for (int i = 0; i < 4; ++i) ASSERT_NE(view->getPage(i)->getChildByTag(IntensifyLayer::kPreviewTag), nullptr);
    }
    // The current instances must follow the visible page, since the preview drives whatever plane
    // they name. The same check is repeated after the page has turned.
    EXPECT_EQ(Plane::getCurInstance(), hangar->getPlaneView()->getPage(0)->getChildByTag(IntensifyLayer::kPreviewTag));
    EXPECT_EQ(WingPlane::getCurInstance(), hangar->getWingView()->getPage(0)->getChildByTag(IntensifyLayer::kPreviewTag));
    EXPECT_TRUE(hangar->getPreviewBullet()->getIsPlaneFire());
    std::vector<float> dots;
    for (engine::Sprite* dot : hangar->getPageDots()) dots.push_back(dot->getPositionX());
    // Four dots 20 apart and centred on 0: dot i stands at -30 + 20 * i. The choice dot for page 1
    // is therefore expected at -10 further down.
    EXPECT_EQ(dots, (std::vector<float>{-30.f, -10.f, 10.f, 30.f}));

    // Left on page 0 does nothing; right turns to the locked fighter 1.
    hangar->leftPageTouchEvent(nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(hangar->getCurPageIndex(), 0);
    hangar->rightPageTouchEvent(nullptr);
    // The preview stops as soon as the turn begins and runs again when the new page has settled,
    // half a second being enough for that.
    EXPECT_FALSE(hangar->isPreviewRunning());
    stepSeconds(0.5f);
    EXPECT_EQ(hangar->getCurPageIndex(), 1);
    EXPECT_EQ(user->curPlaneType, 1);
    EXPECT_TRUE(hangar->isPreviewRunning());
    EXPECT_EQ(Plane::getCurInstance(), hangar->getPlaneView()->getPage(1)->getChildByTag(IntensifyLayer::kPreviewTag));
    EXPECT_EQ(hangar->getChoiceDot()->getPositionX(), -10.f);
    EXPECT_EQ(infoText("Text_19"), "Unlocked after clearing stage 5！");
    // A fighter that is not owned shows the buy button in place of the level-up button. Before its
    // stage is cleared the buy button is visible but disabled.
    EXPECT_FALSE(hangar->getButton("Button_3")->isVisible());
    EXPECT_TRUE(hangar->getButton("Button_4")->isVisible());
    EXPECT_FALSE(hangar->getButton("Button_4")->isEnabled());
    // A locked fighter is shown but not selected for battle.
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kSelectPlane), 0);

    // The view switch shows the wing planes.
    hangar->viewChangeTouchEvent(nullptr, TouchEventType::ENDED);
    // Only one side fires at a time: switching the view moves the preview fire from the fighter to
    // the wing plane.
    EXPECT_EQ(hangar->getViewMode(), 1);
    EXPECT_TRUE(hangar->getPreviewBullet()->getIsWingPlaneFire());
    EXPECT_FALSE(hangar->getPreviewBullet()->getIsPlaneFire());
    EXPECT_EQ(infoText("Text_83"), "LV: 0/10");
}

TEST_F(IntensifyLayerTest, LeavingRestoresTheSavedSelection) {
    UserInfo* user = UserInfo::getInstance();
    // The back button returns to the scene recorded here, which the last check reads.
    SceneManager::shareSceneManager()->setProSceneType(SCENE_STAGE_SELECT);
    open();
    hangar->getPlaneView()->setCurrentPageIndex(3);
    hangar->showIntensifyInfo();
    // Looking at fighter 3 changes only the shown type. The saved selection is still 0, and
    // leaving has to put it back, or the next battle would start with a fighter that was merely
    // viewed.
    EXPECT_EQ(user->curPlaneType, 3);
    // The switch replaces the hangar's scene at once.
    engine::RefPtr<IntensifyLayer> keep(hangar);
    hangar->backClickEvent(nullptr);
    EXPECT_EQ(user->curPlaneType, 0);
    EXPECT_TRUE(hangar->isLeaving());
    EXPECT_EQ(SceneManager::shareSceneManager()->getCurScene(), SCENE_STAGE_SELECT);
}

TEST_F(IntensifyLayerTest, PreviewWeaponLevelCycle) {
    open();
    std::vector<int> levelsSeen;
    // Each level lasts 1.2 s; the checks fall a little after each step, the rage ends 5 s in.
    for (float wait : {1.25f, 1.25f, 1.25f, 1.25f, 4.5f, 1.f}) {
        stepSeconds(wait);
        levelsSeen.push_back(Plane::getCurInstance()->getIntensifyCount());
    }
    EXPECT_EQ(levelsSeen, (std::vector<int>{1, 2, 3, 4, 4, 0}));
}

TEST_F(IntensifyLayerTest, ShareSavesTheBandAndCountsASuccessfulShare) {
    open();
    // Replaces the check for the installed client by one that says yes; without it the action ends
    // in a toast, as the next test shows.
    hangar->setClientCheck([] { return true; });
    hangar->checkClient(nullptr);
    const std::string shot = writablePath() + IntensifyLayer::kShotFile;
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(shot));
    // The picture is the full width by the band between the info frame and the power display.
    const JpegSize size = jpegSize(engine::FileUtils::getInstance()->getStringFromFile(shot));
    EXPECT_EQ(size.width, 480);
    // The band's height is a float and the picture has whole pixels, so the fraction is cut off
    // before comparing.
    EXPECT_EQ(size.height, static_cast<int>(hangar->getShotTop() - hangar->getShotBottom()));
    EXPECT_GT(size.height, 0);
    // Taking the picture displaces the running scene. It has to be back at exactly 0 soon after,
    // or the whole hangar would stay shifted.
    EXPECT_NE(engine::Director::getInstance()->getRunningScene()->getPositionY(), 0.f);
    stepSeconds(0.5f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getPositionY(), 0.f);
    stepSeconds(0.5f);
    // The share is sent with a delay, so it is looked for a full second after the action.
    ASSERT_EQ(ShareKit::pendingShares(), 1);
    EXPECT_EQ(ShareKit::calls().size(), 1u);
    // A second action within 2 s is ignored; one after it is taken.
    hangar->checkClient(nullptr);
    EXPECT_EQ(ShareKit::pendingShares(), 1);
    // The first action was at 0 s and the ignored one at 1 s; this wait leads to 2.1 s, just past
    // the 2 s limit.
    stepSeconds(1.1f);
    hangar->checkClient(nullptr);
    stepSeconds(1.f);
    EXPECT_EQ(ShareKit::pendingShares(), 2);
    EXPECT_TRUE(ShareKit::finishShare(1));
}

TEST_F(IntensifyLayerTest, ShareWithoutTheClientOnlyToasts) {
    open();
    hangar->checkClient(nullptr);
    EXPECT_EQ(JavaRequestLog::toasts(), std::vector<std::string>{"您未安装微信客户端！"});
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(writablePath() + IntensifyLayer::kShotFile));
    // Waits as long as a real share takes to be sent, so that a delayed one would be noticed.
    stepSeconds(1.f);
    EXPECT_EQ(ShareKit::pendingShares(), 0);
}

}  // namespace

namespace {

// Adds access to the cost row of the info panel, whose texts and icons are named by a prefix and
// the slot number from 0.
class IntensifyInfoTest : public IntensifyLayerTest {
protected:
    engine::ui::Text* amountText(int slot) const {
        return dynamic_cast<engine::ui::Text*>(hangar->getInfoPanel()->getChildByName("TextName" + std::to_string(slot)));
    }
    bool iconShown(int slot) const {
        engine::Node* icon = hangar->getInfoPanel()->getChildByName("IconName" + std::to_string(slot));
        // A missing icon and a hidden one both count as not shown, so the tests do not depend on
        // how an unused slot is cleared.
        return icon != nullptr && icon->isVisible();
    }
};

TEST_F(IntensifyInfoTest, AnEvolutionRowShowsTheGoodsHeldAgainstTheNeed) {
    // Wing plane 0's evolution row 139 costs 5000 gold, 50 diamonds, 10 of goods 6, 2 of goods 7.
    struct Case {
        int held;
        const char* text;
        // The held amount is capped at the need, so 12 of 10 reads 10/10. Only a shortage turns
        // the text red.
        bool red;
    } cases[] = {{3, "3/10", true}, {12, "10/10", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        setKey(kWing0Tag, 139);
        fillWallet(100000);
        setSlots({{6, c.held}, {7, 2}});
        open();
        // The info panel opens on the fighter; the wing plane's costs appear only after the view
        // switch.
        hangar->viewChangeTouchEvent(nullptr, TouchEventType::ENDED);
        ASSERT_NE(amountText(2), nullptr);
        EXPECT_EQ(amountText(2)->getString(), c.text);
        // The green part alone tells the two colours apart: 0 in red, 255 in the normal colour.
        EXPECT_EQ(amountText(2)->getTextColor().g, c.red ? 0 : 255);
        EXPECT_EQ(amountText(0)->getString(), "5000");
        // The row has four costs, which fill slots 0 to 3, so the fifth slot must stay hidden.
        EXPECT_FALSE(iconShown(4));
        EXPECT_TRUE(hangar->getButton("Button_5")->isVisible());
        EXPECT_EQ(infoText("Text_83"), "LV: -/29");
        stepSeconds(0.5f);
    }
}

TEST_F(IntensifyInfoTest, AtTheTopLevelNothingMoreIsOffered) {
    setKey(kFighter0Tag, 32);
    open();
    // Key 32 is level 29: 32 less 1, because levels start at 0, less the two evolution rows at 11
    // and 22.
    EXPECT_EQ(infoText("Text_83"), "LV: 29/29");
    EXPECT_TRUE(layout::find<engine::Node>(hangar->getInfoPanel(), "Text_18")->isVisible());
    engine::ui::Button* levelUp = hangar->getButton("Button_3");
    EXPECT_TRUE(levelUp->isVisible());
    EXPECT_FALSE(levelUp->isEnabled());
    EXPECT_FALSE(levelUp->isBright());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(iconShown(i)) << i;
    // A touch there pays nothing.
    fillWallet(100000);
    // tapUpgrade calls the handler itself and so goes round the disabled button; the handler too
    // must refuse when no next row exists.
    tapUpgrade();
    EXPECT_EQ(key(kFighter0Tag), 32);
    EXPECT_EQ(UserInfo::getInstance()->getUserGold(), 100000);
}

TEST_F(IntensifyInfoTest, TheFirstUpgradeStepOfTheTutorialLetsTheViewChangeButtonThrough) {
    UserInfo::getInstance()->setJiaoxueJindu(-43);
    open();
    auto* overlay = dynamic_cast<LayerJiaoXue*>(hangar->getRootNode()->getChildByTag(IntensifyLayer::kTutorialTag));
    ASSERT_NE(overlay, nullptr);
    engine::ui::Button* change = hangar->getButton("Button_2");
    // The button must share its parent with the overlay, because local z orders only compare among
    // siblings. Above the overlay it can be seen and pressed, below it the mask covers it.
    EXPECT_EQ(change->getParent(), hangar->getRootNode());
    ASSERT_EQ(overlay->getNeedShowBtns().size(), 2u);
    EXPECT_EQ(overlay->getNeedShowBtns()[1].get(), change);

    // At -40 the overlay lifts the view-change button (after the wing-plane prompt); pressing
    // it moves on to -39, where the overlay puts it back under the mask and lifts the copy of
    // the level-up button instead.
    UserInfo::getInstance()->setJiaoxueJindu(-40);
    overlay->showNeedShowBtn();
    EXPECT_GT(change->getLocalZOrder(), overlay->getLocalZOrder());
    hangar->viewChangeTouchEvent(change, TouchEventType::ENDED);
    EXPECT_EQ(UserInfo::getInstance()->getJiaoxueJindu(), -39);
    EXPECT_LT(change->getLocalZOrder(), overlay->getLocalZOrder());
    EXPECT_GT(overlay->getNeedShowBtns()[0]->getLocalZOrder(), overlay->getLocalZOrder());
}

// The hangar's tutorial overlay, or null.
LayerJiaoXue* overlayOf(IntensifyLayer* hangar) {
    return dynamic_cast<LayerJiaoXue*>(hangar->getRootNode()->getChildByTag(IntensifyLayer::kTutorialTag));
}

TEST_F(IntensifyLayerTest, AGuidedUpgradeTapEndsTheTutorialStepAndStartsNoLongPress) {
    struct Case {
        int step, after;
    } cases[] = {{-42, -41}, {-39, -38}, {-28, -27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        setKey(kFighter0Tag, 1);
        fillWallet(100000);
        // The overlay exists only if the hangar is opened at a tutorial step that wants one, so it
        // is opened at -43 and the step under test is set afterwards.
        UserInfo::getInstance()->setJiaoxueJindu(-43);
        open();
        ASSERT_NE(overlayOf(hangar), nullptr);
        UserInfo::getInstance()->setJiaoxueJindu(c.step);
        tapUpgrade();
        EXPECT_EQ(UserInfo::getInstance()->getJiaoxueJindu(), c.after);
        // The guided tap still buys one ordinary level, from key 1 to key 2, besides moving the
        // tutorial on by one.
        EXPECT_EQ(key(kFighter0Tag), 2);
        EXPECT_FALSE(hangar->isLongPress());
        advanceMs(1000);
    }
}

TEST_F(IntensifyLayerTest, TheEvolutionStepsOpenWithThePromptSlidIn) {
    struct Case {
        int step;
        const char* text;
    } cases[] = {{-30, "Advancing will dramatically increase"}, {-27, "Well done! You advanced the fighter."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        UserInfo::getInstance()->setJiaoxueMode(JIAOXUE_MODE_GUIDED);  // as every launch sets it
        UserInfo::getInstance()->setJiaoxueJindu(c.step);
        open();
        LayerJiaoXue* overlay = overlayOf(hangar);
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(overlay->getNeedShowBtns().size(), 2u);
        EXPECT_EQ(overlay->getNeedShowBtns()[0].get(), hangar->getButton("Button_3"));
        EXPECT_EQ(overlay->getNeedShowBtns()[1].get(), hangar->getButton("Button_5"));
        // rfind with position 0 can match only at the start, so this tests that the prompt begins
        // with the text.
        EXPECT_EQ(overlay->getText()->getString().rfind(c.text, 0), 0u) << overlay->getText()->getString();
        stepSeconds(LayerJiaoXue::kSlideSeconds + 0.1f);
        // On screen and waiting for the touch that ends the prompt.
        EXPECT_NEAR(overlay->getDialog()->getPositionX(), 240.f, 0.5f);
        EXPECT_TRUE(overlay->isWaitTouch());
    }
}

// The step ends by reaching key 11, not by the first level gained. Half a second in, the press is
// still on ordinary rows and the step stays; after two seconds the fighter is on the evolution
// row.
TEST_F(IntensifyLayerTest, TheLongPressStepEndsWhenTheFighterReachesItsEvolution) {
    setKey(kFighter0Tag, kOrdinaryKey);
    fillWallet(100000);
    setSlots({{5, 50}, {7, 50}, {8, 50}});
    UserInfo* user = UserInfo::getInstance();
    user->setJiaoxueJindu(-31);
    open();
    ASSERT_NE(overlayOf(hangar), nullptr);
    hangar->qianghuaClickEvent(hangar->getButton("Button_3"), TouchEventType::BEGAN);
    stepSeconds(0.5f);
    EXPECT_EQ(user->getJiaoxueJindu(), -31) << "an ordinary row keeps the step";
    stepSeconds(1.5f);
    EXPECT_EQ(key(kFighter0Tag), kEvolutionKey);
    EXPECT_EQ(user->getJiaoxueJindu(), -30);
    // The new step must be in the stored data too, not only in the running value.
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kTutorialStep), -30);
    hangar->qianghuaClickEvent(hangar->getButton("Button_3"), TouchEventType::ENDED);
}

TEST_F(IntensifyInfoTest, TheHangarInstallsItsOwnBar) {
    open();
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), hangar);
    EXPECT_NE(bar->getHeader(), nullptr);
    // Ten refreshes keep one total-power display.
    for (int i = 0; i < 10; ++i) hangar->showIntensifyInfo();
    engine::Node* power = engine::ui::seek<engine::Node>(hangar->getRootNode(), "ProjectNode_45");
    int labels = 0;
    // Each cast result adds 1 or 0, so this counts the number labels. A refresh that added a label
    // without removing the old one would end with more than one.
    for (engine::Node* child : power->getChildren()) labels += dynamic_cast<engine::LabelAtlas*>(child) != nullptr;
    EXPECT_EQ(labels, 1);
}

}  // namespace

namespace {

TEST_F(IntensifyLayerTest, ADragStopsThePreviewAndASnapBackRestartsItWithoutARefresh) {
    open();
    // Just past the first 1.2 s, so the weapon level is 1 and its fall back to 0 on the drag can
    // be seen.
    stepSeconds(1.3f);
    ASSERT_EQ(Plane::getCurInstance()->getIntensifyCount(), 1);
    hangar->planeViewTouchEventListener(hangar->getPlaneView(), TouchEventType::MOVED);
    EXPECT_FALSE(hangar->isPreviewRunning());
    EXPECT_FALSE(hangar->getPreviewBullet()->getIsFireBullet());
    EXPECT_EQ(Plane::getCurInstance()->getIntensifyCount(), 0);
    // A refresh would store the shown owned fighter as the selection again.
    UserInfo::getInstance()->setIntegerUserInfo(userkey::kSelectPlane, 3);
    // The turning event arrives with the page still at 0, as when a drag is let go too early. The
    // preview must restart, while the selection marker 3 survives because nothing is refreshed.
    hangar->pageTurningEventCallback(hangar->getPlaneView(), engine::ui::PageView::EventType::TURNING);
    EXPECT_TRUE(hangar->isPreviewRunning());
    EXPECT_TRUE(hangar->getPreviewBullet()->getIsPlaneFire());
    EXPECT_EQ(UserInfo::getInstance()->getIntegerKeyInfo(userkey::kSelectPlane), 3);
}

TEST_F(IntensifyLayerTest, TheBackKeyWorksOnlyAfterTheTutorialAndAfterAPopUpTookItsPress) {
    using engine::EventKeyboard;
    UserInfo* user = UserInfo::getInstance();
    user->setJiaoxueJindu(-27);
    open();
    // The back key may replace the scene, and so does the second open(), so each hangar is held
    // while its state is read.
    engine::RefPtr<IntensifyLayer> keep(hangar);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_FALSE(hangar->isLeaving());

    user->setJiaoxueJindu(-25);
    open();
    engine::RefPtr<IntensifyLayer> keepSecond(hangar);
    // A pop-up took the last press: the hangar only catches up with the count.
    user->setKeyEventCount(user->getKeyEventLastNum() + 1);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_FALSE(hangar->isLeaving());
    EXPECT_EQ(user->getKeyEventLastNum(), user->getKeyEventCount());
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(hangar->isLeaving());
}

}  // namespace
