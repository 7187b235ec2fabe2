// The shop: its pages and entries built from the shipped payment table, the diamond-pack
// confirmation and the Java side's result with and without the shop open, exchanges, gift
// entries opening their offer, and the one-time packs left out once bought.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextEncoding.h"
#include "common/TextBuf.h"
#include "common/UserInfoKeys.h"
#include "engine/ui/Text.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "game/offers/OfferFixture.h"
#include "scene/LayerMall.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

using offertest::OfferTest;

// The result code handed to the Java callback for a paid purchase; the tests pass 0 for one that
// failed.
constexpr jint kSuccess = 1;
constexpr int kPack2Record = 3;   // diamond pack 2: 220 diamonds and a bonus of 30, price 18
// The pack's 220 diamonds plus its bonus of 30, which is what both the confirmation text and the
// credited amount must show.
constexpr int kPack2Diamonds = 250;
constexpr int kGoldExchange = 17;    // 20 diamonds for gold
constexpr int kEnergyExchange = 18;  // 30 diamonds for energy

const char* const kGiftView = "ProjectNode_1/ProjectNode_12/ScrollView_4";
// The diamond and exchange views share the name ScrollView_3, so it is the node above them that
// tells the two paths apart.
const char* const kDiamondView = "ProjectNode_1/ProjectNode_3/ScrollView_3";
const char* const kExchangeView = "ProjectNode_1/ProjectNode_20/ScrollView_3";

class LayerMallTest : public OfferTest {
protected:
    // The published shop is a static pointer. It is cleared before the base fixture takes the
    // scene down, so it cannot point at a destroyed shop in the next test.
    void TearDown() override {
        LayerMall::setCurInstance(nullptr);
        OfferTest::TearDown();
    }

    // Opens a shop as a menu screen does: created, published, added, close callback set.
    LayerMall* openShop() {
        LayerMall* shop = LayerMall::create();
        // Publishing the shop is what lets a purchase result reach it; with none published the
        // result goes to the offer manager.
        LayerMall::setCurInstance(shop);
        runningScene()->addChild(shop);
        // The callback captures the fixture and counts the calls, so a test can tell that the shop
        // closed and that it did so once.
        shop->setCloseCallBack([this] { ++closes; });
        return shop;
    }
    static engine::ui::ScrollView* view(LayerMall* shop, const char* path) {
        return engine::ui::find<engine::ui::ScrollView>(shop->getLayoutRoot(), path);
    }
    // The named button moved into the page's view that carries the record.
    static engine::ui::Button* buttonOf(LayerMall* shop, const char* viewPath, int recordId, const char* name) {
        // The shop moves the buttons out of their entries and makes them direct children of the
        // view, so one pass over its children finds them without searching inside the entries.
        for (engine::Node* child : view(shop, viewPath)->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            // The user data is an untyped pointer to the payment record. The cast is unchecked, so
            // this holds just for buttons the shop filled; a button without data gives null and is
            // passed over.
            const auto* record = button ? static_cast<const JsonReader::mallData*>(button->getUserData()) : nullptr;
            // The record alone is not enough, since a gift entry has two buttons, Button_1 and
            // Button_6, with the same record.
            if (record != nullptr && record->id == recordId && button->getName() == name) return button;
        }
        return nullptr;
    }
    // The entries of a page (its children that are not moved buttons).
    static std::vector<engine::Node*> entries(LayerMall* shop, const char* viewPath) {
        std::vector<engine::Node*> list;
        for (engine::Node* child : view(shop, viewPath)->getChildren())
            if (dynamic_cast<engine::ui::Button*>(child) == nullptr) list.push_back(child);
        return list;
    }
    // Collects the ids in child order, so the comparisons also check the order of the entries.
    // Unlike buttonOf() it does not test the user data for null: each button of the given name
    // must carry a record.
    static std::vector<int> recordIds(LayerMall* shop, const char* viewPath, const char* button) {
        std::vector<int> ids;
        for (engine::Node* child : view(shop, viewPath)->getChildren()) {
            auto* b = dynamic_cast<engine::ui::Button*>(child);
            if (b != nullptr && b->getName() == button)
                ids.push_back(static_cast<const JsonReader::mallData*>(b->getUserData())->id);
        }
        return ids;
    }
    // The message boxes on the shop, newest last.
    static std::vector<TipsLayer*> boxes(LayerMall* shop) {
        std::vector<TipsLayer*> list;
        for (engine::Node* child : shop->getChildren())
            if (auto* box = dynamic_cast<TipsLayer*>(child)) list.push_back(box);
        return list;
    }
    static std::string boxText(TipsLayer* box) { return box->getTextBuf()->getLabel()->getString(); }
    // Balances change by adding, so the target is reached through the difference: from 250 held,
    // setDiamonds(20) adds -230.
    static void setDiamonds(int n) { user()->addUserDiamond(n - user()->getUserDiamond()); }

    int closes = 0;
};

TEST_F(LayerMallTest, EveryRecordIsAnEntryOnThePageOfItsKind) {
    LayerMall* shop = openShop();
    EXPECT_EQ(recordIds(shop, kDiamondView, "Button_5"), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(recordIds(shop, kGiftView, "Button_1"), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // Both buttons of a gift entry must carry the same record, since either of them opens the
    // offer.
    EXPECT_EQ(recordIds(shop, kGiftView, "Button_6"), recordIds(shop, kGiftView, "Button_1"));
    EXPECT_EQ(recordIds(shop, kExchangeView, "Button_1"), (std::vector<int>{kGoldExchange, kEnergyExchange}));
    // The diamonds page shows first.
    EXPECT_TRUE(shop->isPageShown(LayerMall::PAGE_DIAMONDS));
    EXPECT_FALSE(shop->isPageShown(LayerMall::PAGE_GIFTS));
    EXPECT_FALSE(shop->isPropsPageShown());
}

TEST_F(LayerMallTest, AnOddNumberOfGiftsLeavesTheLastOneInTheLeftColumn) {
    LayerMall* shop = openShop();
    const std::vector<engine::Node*> gifts = entries(shop, kGiftView);
    // An assertion, because the lines below index into the list. Records 5 to 15 make 11 entries,
    // so the last has index 10 and starts a sixth row on the left.
    ASSERT_EQ(gifts.size(), 11u);
    EXPECT_EQ(gifts.back()->getPosition().x, gifts.front()->getPosition().x);
    EXPECT_NE(gifts[1]->getPosition().x, gifts[0]->getPosition().x);
    EXPECT_EQ(gifts[1]->getPosition().y, gifts[0]->getPosition().y);
    // The y axis points up, so a smaller y means further down the page.
    EXPECT_LT(gifts.back()->getPosition().y, gifts.front()->getPosition().y);
    engine::ui::ScrollView* gv = view(shop, kGiftView);
    // The scrolled area may not be smaller than the visible one, even if the entries would fit in
    // less.
    EXPECT_GE(gv->getInnerContainerSize().height, gv->getContentSize().height);
    // A moved button keeps its place over its entry.
    engine::ui::Button* buy = buttonOf(shop, kGiftView, 15, "Button_1");
    ASSERT_NE(buy, nullptr);
    EXPECT_GE(buy->getPosition().x, gifts.back()->getPosition().x);
    EXPECT_EQ(buy->getLocalZOrder(), 1);
}

TEST_F(LayerMallTest, ABoughtOneTimePackGetsNoEntryButStaysInTheTable) {
    // The flags have to be set before the shop opens, because its entries are built from them
    // then.
    user()->setBoolUserInfo(userkey::kGanenBuy, true);
    user()->setBoolUserInfo(userkey::kShouchongBuy, true);
    LayerMall* shop = openShop();
    // Eleven gifts less the two bought ones, 5 and 13, leave nine. The others keep their order and
    // the page has no gap for them.
    EXPECT_EQ(recordIds(shop, kGiftView, "Button_1"), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 14, 15}));
    // Leaving out an entry must not delete its record: it can still be looked up by id.
    EXPECT_NE(paymentRecord(5), nullptr);
    EXPECT_NE(paymentRecord(13), nullptr);
}

TEST_F(LayerMallTest, TheDiamondConfirmationAsksForThePackAndTheOpenShopTakesItsResult) {
    LayerMall* shop = openShop();
    const int before = diamonds();
    shop->buyDimClickEvent(buttonOf(shop, kDiamondView, kPack2Record, "Button_5"));
    ASSERT_EQ(boxes(shop).size(), 1u);
    TipsLayer* confirm = boxes(shop).back();
    EXPECT_EQ(boxText(confirm), std::string("您确定花费18DollarPurchase250钻石吗?"));
    EXPECT_TRUE(JavaRequestLog::calls().empty()) << "nothing is asked before the confirmation";
    // Confirming just sends the request and marks the pack as pending; the diamonds are unchanged
    // until the result arrives.
    confirm->OkClickEvent(nullptr);
    EXPECT_TRUE(PendingPurchases::getInstance()->isPending(PurchaseKind::DiamondPack2));
    EXPECT_EQ(diamonds(), before);

    // Called directly with the test's JNI environment, as the Java side would report the result of
    // the pack priced 18.
    Java_com_qorvane_PayInterface_payrmb18CallBack(jni.env(), nullptr, kSuccess);
    EXPECT_EQ(diamonds(), before + kPack2Diamonds);
    ASSERT_FALSE(boxes(shop).empty());
    EXPECT_EQ(boxText(boxes(shop).back()), "Purchase successful！");
    // The last field is a hundred times the price: 18 becomes 1800.
    const KitCall post{"postTuisong", {"subevent_zhuanshi_smallBox", "0", "1800"}};
    EXPECT_EQ(JavaRequestLog::calls().back(), post);
}

TEST_F(LayerMallTest, AConfirmedDiamondPackHoldsTheGiftEntriesUntilItsResult) {
    LayerMall* shop = openShop();
    shop->buyDimClickEvent(buttonOf(shop, kDiamondView, kPack2Record, "Button_5"));
    EXPECT_FALSE(shop->isPurchasePending()) << "not before the confirmation";
    boxes(shop).back()->OkClickEvent(nullptr);
    EXPECT_TRUE(shop->isPurchasePending());
    // Entry 8 is used again at the end of the test, where it does open, so the refusal here comes
    // from the waiting pack and not from the entry.
    shop->buyGiftClickEvent(buttonOf(shop, kGiftView, 8, "Button_6"));
    EXPECT_FALSE(offers()->hasOpenPopup()) << "no gift opens while the pack waits";

    // A failed purchase must end the wait just as a paid one does; otherwise the gift entries
    // would stay blocked after a failure.
    for (const jint result : {kSuccess, 0}) {
        SCOPED_TRACE(result);
        shop->buyDimClickEvent(buttonOf(shop, kDiamondView, kPack2Record, "Button_5"));
        boxes(shop).back()->OkClickEvent(nullptr);
        EXPECT_TRUE(shop->isPurchasePending());
        Java_com_qorvane_PayInterface_payrmb18CallBack(jni.env(), nullptr, result);
        EXPECT_FALSE(shop->isPurchasePending()) << "either result ends the wait";
    }
    shop->buyGiftClickEvent(buttonOf(shop, kGiftView, 8, "Button_6"));
    EXPECT_TRUE(offers()->hasOpenPopup());
}

TEST_F(LayerMallTest, AResultAfterTheShopClosedGoesToTheOfferManager) {
    LayerMall* shop = openShop();
    shop->buyDimClickEvent(buttonOf(shop, kDiamondView, kPack2Record, "Button_5"));
    boxes(shop).back()->OkClickEvent(nullptr);
    // Closing takes the shop off the scene, runs the close callback and withdraws the published
    // instance while the purchase is still waiting.
    shop->closeClickEvent(nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shop->getParent(), nullptr);
    // The counter is shared and keeps earlier failures, so it is reset to count just the one
    // raised by the next call.
    engine::resetAssertFailureCount();
    EXPECT_EQ(LayerMall::getCurInstance(), nullptr);
    EXPECT_EQ(engine::assertFailureCount(), 1) << "The s_instance is nullptr!!";

    // Read after the shop has closed, so the difference below is due to the result alone.
    const int before = diamonds();
    Java_com_qorvane_PayInterface_payrmb18CallBack(jni.env(), nullptr, kSuccess);
    EXPECT_EQ(diamonds(), before + kPack2Diamonds) << "a paid pack is credited with no shop open";
    // The balance is checked in the saved data too, so the paid diamonds survive a restart.
    EXPECT_EQ(storedDiamonds(), before + kPack2Diamonds);
}

TEST_F(LayerMallTest, AnExchangeIsPaidUpToExactlyTheDiamondsHeld) {
    struct Case {
        int record;
        int held;
        bool paid;
    };
    // Each exchange is tried at its price and one diamond below: 20 and 19 for gold, 30 and 29 for
    // energy. This pins the comparison, as holding exactly the price must be enough.
    const Case cases[] = {{kGoldExchange, 20, true}, {kEnergyExchange, 30, true}, {kGoldExchange, 19, false},
                          {kEnergyExchange, 29, false}};
    for (const Case& c : cases) {
        LayerMall* shop = openShop();
        // Set after the shop is open, so the click has to look at the current balance and not at
        // one remembered from opening.
        setDiamonds(c.held);
        const JsonReader::mallData* record = paymentRecord(c.record);
        const int gold = user()->getUserGold();
        const int energy = user()->getUserEnergy();
        shop->duihuanClickEvent(buttonOf(shop, kExchangeView, c.record, "Button_1"));
        const int amount = record->amounts[0];
        const bool gives_gold = record->itemTypes[0] == LayerMall::kExchangeGold;
        // The paid cases hold exactly the price, so nothing is left; a refused exchange takes
        // nothing.
        EXPECT_EQ(diamonds(), c.paid ? 0 : c.held) << c.record << " with " << c.held;
        EXPECT_EQ(user()->getUserGold(), gold + (c.paid && gives_gold ? amount : 0)) << c.record;
        // Gold and energy are both checked in each case, so a reward paid into the wrong balance
        // is caught.
        EXPECT_EQ(user()->getUserEnergy(), energy + (c.paid && !gives_gold ? amount : 0)) << c.record;
        ASSERT_EQ(boxes(shop).size(), 1u);
        EXPECT_EQ(boxText(boxes(shop).back()),
                  c.paid ? "Redeemed" : "Insufficient gems,please replenish Diamonds.");
        // Each round uses a new shop, which is why exactly one message box is expected above.
        shop->closeClickEvent(nullptr);
    }
}

TEST_F(LayerMallTest, RedeemedRefreshesTheTopBarOnOk) {
    auto* bar = TopNodeManager::create();
    // The bar is published like the shop, and must be before the exchange so that the OK button
    // has one to refresh.
    TopNodeManager::setCurInstance(bar);
    runningScene()->addChild(bar);
    engine::Node* header = engine::LayoutReader::createNode("test_header.csb");
    runningScene()->addChild(header);
    // Hands the bar the header whose labels it keeps up to date; the test reads the result from
    // those labels.
    bar->setCurTopNodeListen(header);
    LayerMall* shop = openShop();
    setDiamonds(25);
    shop->duihuanClickEvent(buttonOf(shop, kExchangeView, kGoldExchange, "Button_1"));
    boxes(shop).back()->OkClickEvent(nullptr);
    // 25 diamonds less the price of 20 leave 5. The label is read after OK, which is the press
    // that refreshes the bar.
    EXPECT_EQ(engine::ui::seek<engine::ui::TextAtlas>(header, TopNodeManager::kDiamondLabel)->getString(), "5");
    EXPECT_EQ(engine::ui::seek<engine::ui::TextAtlas>(header, TopNodeManager::kGoldLabel)->getString(),
              std::to_string(user()->getUserGold()));
    // The tear-down of this fixture clears the shop alone, so the test that published a bar also
    // drops it.
    TopNodeManager::doDelete();
}

TEST_F(LayerMallTest, AGiftEntryOpensItsOfferOverTheShop) {
    LayerMall* shop = openShop();
    shop->buyGiftClickEvent(buttonOf(shop, kGiftView, 8, "Button_6"));
    ASSERT_TRUE(offers()->hasOpenPopup());
    EXPECT_EQ(offers()->getOfferKind(), PushManager::OFFER_TEHUI);
    // The offer is a child of the shop, so it is drawn over the pages and leaves the scene
    // together with it.
    EXPECT_EQ(offers()->getOpenPopup()->getParent(), shop);
    EXPECT_EQ(offers()->getOpenPopup()->getLocalZOrder(), 10);

    // Clicked while the first offer is still open: the new one takes its place, and its z-order is
    // 100 where the other had 10.
    shop->buyGiftClickEvent(buttonOf(shop, kGiftView, 5, "Button_1"));
    EXPECT_EQ(offers()->getOfferKind(), PushManager::OFFER_GANEN);
    EXPECT_EQ(offers()->getOpenPopup()->getLocalZOrder(), 100);

    // The open offer is closed first, so the final check can fail just if the last click opened
    // one.
    offers()->pushCloseClickEvent();
    shop->setPurchasePending(true);
    shop->buyGiftClickEvent(buttonOf(shop, kGiftView, 12, "Button_1"));
    EXPECT_FALSE(offers()->hasOpenPopup()) << "no gift opens while a purchase is pending";
}

TEST_F(LayerMallTest, TheExchangeTabShowsTheExchangePageBeforeOrAfterTheBuild) {
    LayerMall* shop = openShop();
    // The sender is null in both calls: the tab goes by the kind of touch event and not by who
    // sent it.
    shop->propsTitleTouchEvent(nullptr, engine::ui::TouchEventType::BEGAN);
    EXPECT_FALSE(shop->isPropsPageShown()) << "only a touch end turns the page";
    shop->propsTitleTouchEvent(nullptr, engine::ui::TouchEventType::ENDED);
    EXPECT_TRUE(shop->isPropsPageShown());
    EXPECT_FALSE(shop->isPageShown(LayerMall::PAGE_DIAMONDS));
    auto tab = [shop](const char* name) {
        return engine::ui::seek<engine::ui::Button>(shop->getLayoutRoot(), std::string("ProjectNode_1/") + name);
    };
    // The highlight follows the page: the exchange tab has it and the other two must have lost it,
    // the diamonds tab included, whose page was showing at the start.
    EXPECT_TRUE(tab("Button_4")->isHighlighted());
    EXPECT_FALSE(tab("Button_3")->isHighlighted());
    EXPECT_FALSE(tab("Button_2")->isHighlighted());
}

TEST_F(LayerMallTest, ButtonsWithoutARecordAndSendersThatAreNotButtonsDoNothing) {
    LayerMall* shop = openShop();
    engine::ui::Button* bare = engine::ui::Button::create();
    engine::Node* plain = engine::Node::create();
    const int before = diamonds();
    // The casts give the three senders one type, which the braced list needs for its element type
    // to be deduced. They stand for a button without user data, a node that is no button, and
    // null.
    for (engine::Ref* sender : {static_cast<engine::Ref*>(bare), static_cast<engine::Ref*>(plain),
                                static_cast<engine::Ref*>(nullptr)}) {
        shop->buyDimClickEvent(sender);
        shop->buyGiftClickEvent(sender);
        shop->duihuanClickEvent(sender);
    }
    EXPECT_TRUE(boxes(shop).empty());
    EXPECT_FALSE(offers()->hasOpenPopup());
    EXPECT_EQ(diamonds(), before);
}

TEST_F(LayerMallTest, TheBackKeyClosesTheShopUnlessAPopupAboveTookThePress) {
    LayerMall* shop = openShop();
    engine::RefPtr<LayerMall> keep(shop);  // looked at after it has gone
    // The two numbers differ, 4 against 3, which tells the shop that the press was already taken
    // by a pop-up, so it stays open. The second press finds nothing in its way and closes it.
    user()->setKeyEventCount(4);
    user()->setKeyEventLastNum(3);  // a pop-up above counted this press
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_NE(shop->getParent(), nullptr);
    EXPECT_EQ(closes, 0);
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(closes, 1);
    // Two presses raise the count from 4 by one: the press that the pop-up had counted is not
    // counted again.
    EXPECT_EQ(user()->getKeyEventCount(), 5);
}

}  // namespace
