// Offer pop-ups: the frame every offer is built on, the buy and close buttons, the back key,
// the mystery countdown label and the consumable offer paid with diamonds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OfferFixture.h"
#include "common/LayerBase.h"
#include "engine/ui/LabelAtlas.h"
#include "scene/TipsLayer.h"

namespace {

using offertest::OfferTest;
using Key = engine::EventKeyboard::KeyCode;

// Opens offers through the manager, presses their layout buttons by name, and feeds payment
// results in through the Java callbacks. A purchase has two steps: the buy button only asks for a
// payment and leaves the pop-up open, and the result credits or refuses it and closes the pop-up.
// Opening an offer replaces the open one and drops its close callback, so countCloses() has to
// follow each opening. The consumable offers at the end differ in that they are paid at once with
// diamonds.
class OfferPopupsTest : public OfferTest {};

TEST_F(OfferPopupsTest, OpeningAnOfferRemovesTheOpenOneAndForgetsItsCallback) {
    engine::Layer* ganen = offers()->showGanenGift(runningScene(), 1, true, true);
    int oldCallbackRuns = 0;
    offers()->setPushCloseCallBack([&](bool) { ++oldCallbackRuns; });
    engine::Node* ganenLayout = ganen->getChildByTag(PushManager::kLayoutTag);
    ASSERT_NE(ganenLayout, nullptr);
    // Holds a reference, so the parent can still be read after the manager has removed the pop-up.
    engine::RefPtr<engine::Node> keep(ganen);

    engine::Layer* tehui = offers()->showTehuiGift(runningScene(), 1, true, false);
    engine::RefPtr<engine::Node> keepTehui(tehui);
    EXPECT_EQ(ganen->getParent(), nullptr);
    EXPECT_EQ(tehui->getParent(), runningScene());
    EXPECT_EQ(offers()->getOpenPopup(), tehui);
    EXPECT_EQ(offers()->getOfferKind(), PushManager::OFFER_TEHUI);
    EXPECT_EQ(offers()->getCurrentRecord()->id, 8);
    EXPECT_FALSE(offers()->taskTip);
    // Closing the second offer would run the old callback if opening had left it in place.
    EXPECT_TRUE(clickWidget("Button_2", openLayout()));
    EXPECT_EQ(oldCallbackRuns, 0);
    EXPECT_FALSE(offers()->hasOpenPopup());
    EXPECT_EQ(tehui->getParent(), nullptr);
}

TEST_F(OfferPopupsTest, LabelsShowTheRecordsPriceAndAmounts) {
    offers()->showTehuiGift(runningScene(), 1, true, true);  // record 8: 10.0, 5|5|10000
    EXPECT_EQ(text("Text_1"), "10Dollar");
    EXPECT_EQ(digits("AtlasLabel_1"), "5");
    EXPECT_EQ(digits("AtlasLabel_1_Copy"), "5");
    EXPECT_EQ(digits("AtlasLabel_1_Copy_Copy"), "10000");

    // The label shows the sum, 90 + 10 = 100, and not the two amounts apart.
    offers()->showDiamond1(runningScene(), 1, true, true);  // record 2: 90 plus a bonus of 10
    EXPECT_EQ(text("Text_1"), "8Dollar");
    EXPECT_EQ(digits("AtlasLabel_1"), "100");

    offers()->showGanenGift(runningScene(), 1, true, true);  // the price is never shown
    EXPECT_EQ(text("Text_1"), "0.1元");
    // Only the SIM type changes between the two openings, so it alone decides between the two
    // texts.
    user()->setSIMType(true);
    offers()->showGanenGift(runningScene(), 1, true, true);
    EXPECT_EQ(text("Text_1"), "1元");

    offers()->showAircrewGift(1, runningScene(), 1, true, true);
    EXPECT_EQ(text("Text_2"), "Nether Soul+Nether Wingman. Advance Material X3 Set");
}

TEST_F(OfferPopupsTest, PriceTextCutsTheFractionTowardZero) {
    struct Case {
        double price;
        const char* text;
    };
    for (const Case& c : {Case{18.9, "18Dollar"}, Case{6.0, "6Dollar"}, Case{0.5, "0Dollar"}}) {
        // The function needs nothing but a record, so no offer is opened here.
        JsonReader::mallData record;
        record.price = c.price;
        EXPECT_EQ(PushManager::dollarText(&record), c.text) << c.price;
    }
}

TEST_F(OfferPopupsTest, EachOfferClosesWithItsOwnCloseButton) {
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* close;
        int kind;
        int record;
    };
    PushManager* m = offers();
    engine::Node* s = runningScene();
    // An index above the known ones still gets a record: tuhao 4 sells record 7 and aircrew 5
    // sells record 11. Record 11 appears under two kinds, 8 and 16, so the record alone does not
    // tell which offer is open.
    const std::vector<Case> cases = {
        {"ganen", [&] { m->showGanenGift(s, 1, true, true); }, "Button_1", 1, 5},
        {"tuhao 0", [&] { m->showTuhaoGift(0, s, 1, true, true); }, "Button_1", 3, 6},
        {"tuhao 1", [&] { m->showTuhaoGift(4, s, 1, true, true); }, "Button_2", 3, 7},
        {"diamond 0", [&] { m->showDiamond0(s, 1, true, true); }, "Button_2", 4, 1},
        {"diamond 1", [&] { m->showDiamond1(s, 1, true, true); }, "Button_3", 5, 2},
        {"diamond 3", [&] { m->showDiamond3(s, 1, true, true); }, "Button_15", 7, 4},
        {"aircrew 5", [&] { m->showAircrewGift(5, s, 1, true, true); }, "Button_2", 8, 11},
        {"level clear", [&] { m->showAcrossLevelGift(s, 1, true, true); }, "Button_2", 9, 12},
        {"first pay", [&] { m->showFirstPayGift(s, 1, true, true); }, "Button_3", 10, 13},
        {"mystery 1", [&] { m->showMysteryGift(1, s, 1, true, true); }, "Button_1", 11, 3},
        {"jump time 2", [&] { m->showJumpTime2(s, 1, true, true); }, "Button_2", 16, 11},
    };
    for (const Case& c : cases) {
        c.open();
        // Needed after each opening, since opening forgets the callback of the offer before.
        countCloses();
        EXPECT_EQ(m->getOfferKind(), c.kind) << c.name;
        // Stops the test before the record is dereferenced below.
        ASSERT_NE(m->getCurrentRecord(), nullptr) << c.name;
        EXPECT_EQ(m->getCurrentRecord()->id, c.record) << c.name;
        EXPECT_TRUE(clickWidget(c.close, openLayout())) << c.name;
        EXPECT_FALSE(m->hasOpenPopup()) << c.name;
    }
    // The counters run on over the whole table: one close per case, none of them as bought.
    EXPECT_EQ(notBoughtCloses, static_cast<int>(cases.size()));
    EXPECT_EQ(boughtCloses, 0);
}

TEST_F(OfferPopupsTest, EachBuyButtonAsksForItsOwnProductOnly) {
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* buy;
        const char* request;  // "" for none
    };
    PushManager* m = offers();
    engine::Node* s = runningScene();
    // The buy button has no fixed name: Button_1 buys in most layouts but Button_2 in ganen and
    // mystery 0, so a changed layout must be matched here.
    const std::vector<Case> cases = {
        {"ganen", [&] { m->showGanenGift(s, 1, true, true); }, "Button_2", "paylbge"},
        {"tehui", [&] { m->showTehuiGift(s, 1, true, true); }, "Button_1", "paylbTh19"},
        {"tuhao 1", [&] { m->showTuhaoGift(1, s, 1, true, true); }, "Button_1", "paylbFHZS29"},
        {"diamond 0", [&] { m->showDiamond0(s, 1, true, true); }, "Button_1", "payrmb6"},
        {"diamond 3", [&] { m->showDiamond3(s, 1, true, true); }, "Button_1", "payrmb30"},
        {"aircrew 0", [&] { m->showAircrewGift(0, s, 1, true, true); }, "Button_1", "paylbJZ16"},
        {"level clear", [&] { m->showAcrossLevelGift(s, 1, true, true); }, "Button_1", "paylbGG8"},
        {"first pay", [&] { m->showFirstPayGift(s, 1, true, true); }, "Button_1", "paylbSC10"},
        {"mystery 0", [&] { m->showMysteryGift(0, s, 1, true, true); }, "Button_2", "paylbSM9"},
        {"lottery", [&] { m->showLotteryGift(s, 1, true, true); }, "Button_1", ""},
    };
    for (const Case& c : cases) {
        // A buy click leaves its purchase pending, as no result follows in this test, so each case
        // begins by clearing it.
        PendingPurchases::getInstance()->clear();
        // Cleared before the offer opens, so a payment asked for by the opening alone would be
        // caught as well.
        JavaRequestLog::clear();
        const int gold = user()->getUserGold();
        // The local name hides the fixture's function of the same name, hence the this->.
        const int diamonds = this->diamonds();
        c.open();
        EXPECT_TRUE(clickWidget(c.buy, openLayout())) << c.name;
        std::vector<std::string> asked;
        for (const KitCall& call : JavaRequestLog::calls()) asked.push_back(call.method);
        // For the lottery the expected list is empty: its button must not ask for any payment.
        EXPECT_EQ(asked, std::string(c.request).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.request})
            << c.name;
        EXPECT_TRUE(m->hasOpenPopup()) << c.name << ": open until the result";
        // Goods are credited by the payment result, so nothing may change on the click.
        EXPECT_EQ(user()->getUserGold(), gold) << c.name;
        EXPECT_EQ(this->diamonds(), diamonds) << c.name;
    }
}

TEST_F(OfferPopupsTest, APurchaseResultPostsTheOffersSubEvent) {
    offers()->showTehuiGift(runningScene(), 1, true, true);
    countCloses();
    EXPECT_TRUE(clickWidget("Button_1", openLayout()));
    // The last argument is the result: 0 for a failed payment, 1 for a successful one.
    Java_com_qorvane_PayInterface_paylbTh19CallBack(jni.env(), nullptr, 0);
    EXPECT_EQ(notBoughtCloses, 1);
    // The event comes after the payment request, so it is the last call. It carries "1" for the
    // failure and "0" for the success further down, then the amount, 1000 for a price of 10.0.
    EXPECT_EQ(JavaRequestLog::calls().back(), (KitCall{"postTuisong", {"subevent_chaozhi", "1", "1000"}}));
    EXPECT_EQ(JavaRequestLog::toasts(), std::vector<std::string>{"购买失败！"});

    offers()->showTuhaoGift(0, runningScene(), 1, true, true);  // record 6: fighter 3, 200 diamonds
    countCloses();
    const int diamonds = this->diamonds();
    // In this layout Button_2 buys, while in tuhao 1 it closes.
    EXPECT_TRUE(clickWidget("Button_2", openLayout()));
    Java_com_qorvane_PayInterface_paylbFH29CallBack(jni.env(), nullptr, 1);
    EXPECT_EQ(boughtCloses, 1);
    EXPECT_EQ(this->diamonds(), diamonds + 200);
    EXPECT_TRUE(user()->getboolKeyInfo("planeState_3"));
    EXPECT_EQ(JavaRequestLog::calls().back(), (KitCall{"postTuisong", {"subevent_tuhaojin", "0", "2900"}}));
}

TEST_F(OfferPopupsTest, ThePopupTakesEveryTouch) {
    int below = 0;
    auto* screen = engine::Layer::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and always returns true, so it claims whatever reaches it: 0 while the
    // pop-up is open, 1 once it has closed.
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return ++below > 0; };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    runningScene()->addChild(screen);
    offers()->showFirstPayGift(runningScene(), 2, true, true);
    tap({10.f, 10.f});
    EXPECT_EQ(below, 0);
    offers()->pushCloseClickEvent();
    tap({10.f, 10.f});
    EXPECT_EQ(below, 1);
}

TEST_F(OfferPopupsTest, OneBackKeyPressClosesOnlyTheTopmostPopup) {
    auto* below = LayerBase::create();
    int belowClosed = 0;
    // A second listener for the same key. If one press reached both, closing an offer would also
    // close the screen under it.
    below->addBackKeyListener([&belowClosed] { ++belowClosed; });
    runningScene()->addChild(below);
    offers()->showDiamond2(runningScene(), 5, true, true);
    countCloses();

    keyReleased(Key::KEY_BACK);
    EXPECT_FALSE(offers()->hasOpenPopup());
    EXPECT_EQ(notBoughtCloses, 1);
    EXPECT_EQ(belowClosed, 0);
    keyReleased(Key::KEY_BACK);
    EXPECT_EQ(belowClosed, 1);
    // Another key must not count as back.
    keyReleased(Key::KEY_ENTER);
    EXPECT_EQ(belowClosed, 1);
}

TEST_F(OfferPopupsTest, AMissingRecordLeavesTheLabelsEmptyAndSellsNothing) {
    // Leaves a record behind, so that the null check below proves the failed lookup cleared it.
    offers()->showDiamond2(runningScene(), 1, true, true);  // a record of the last offer
    {
        // The row is hidden until the end of this block, and the destructor puts its id back.
        offertest::RecordRemoved gone(8);
        offers()->showTehuiGift(runningScene(), 1, true, true);
        EXPECT_GT(engine::assertFailureCount(), 0);
        EXPECT_EQ(offers()->getCurrentRecord(), nullptr) << "not the diamond pack's record";
        // An empty text and not "(none)", so the label is there and has been blanked.
        EXPECT_EQ(text("Text_1"), "");
        EXPECT_EQ(digits("AtlasLabel_1"), "");
        const int gold = user()->getUserGold();
        const int diamonds = this->diamonds();
        EXPECT_TRUE(clickWidget("Button_1", openLayout()));  // buy
        EXPECT_TRUE(JavaRequestLog::calls().empty()) << "no payment asked for";
        // Success results that no request led up to: they must credit nothing and leave the pop-up
        // open.
        Java_com_qorvane_PayInterface_paylbTh19CallBack(jni.env(), nullptr, 1);
        Java_com_qorvane_PayInterface_payrmb18CallBack(jni.env(), nullptr, 1);
        EXPECT_EQ(user()->getUserGold(), gold);
        EXPECT_EQ(this->diamonds(), diamonds);
        EXPECT_TRUE(offers()->hasOpenPopup());
    }
}

TEST_F(OfferPopupsTest, TheCountdownLabelIsForgottenWheneverItsPopupGoes) {
    user()->shenmiTimeText = "00:00:00";
    offers()->showMysteryGift(0, runningScene(), 1, true, true);
    // The manager keeps this label in a static pointer that its timer writes through, so it must
    // not outlive the label.
    engine::LabelAtlas* first = PushManager::m_labShenmiTime;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "00:00:00");
    EXPECT_EQ(engine::ui::find<engine::Node>(openLayout(), "Text_4"), nullptr) << "placeholder gone";
    user()->shenmiTimeText = "01:02:03";
    // Enough time for the timer to copy the new text into the label.
    stepSeconds(0.25f);
    EXPECT_EQ(first->getString(), "01:02:03");

    // A second mystery offer: one label on screen, the new one.
    offers()->showMysteryGift(2, runningScene(), 1, true, true);
    ASSERT_NE(PushManager::m_labShenmiTime, nullptr);
    // A parent shows that the pointer belongs to a label on screen and not to the one just
    // replaced.
    EXPECT_NE(PushManager::m_labShenmiTime->getParent(), nullptr);
    EXPECT_EQ(PushManager::m_labShenmiTime->getString(), "01:02:03");

    // Every way the pop-up can go takes the pointer with it.
    offers()->showFirstPayGift(runningScene(), 1, true, true);
    EXPECT_EQ(PushManager::m_labShenmiTime, nullptr) << "replaced by another offer";

    offers()->showMysteryGift(1, runningScene(), 1, true, true);
    offers()->pushCloseClickEvent();
    EXPECT_EQ(PushManager::m_labShenmiTime, nullptr) << "closed";

    offers()->showMysteryGift(1, runningScene(), 1, true, true);  // sells record 3
    EXPECT_TRUE(clickWidget("Button_2", openLayout()));
    // The success below counts only for a pending purchase; without one the pop-up would stay and
    // the next checks would mislead.
    ASSERT_TRUE(PendingPurchases::getInstance()->isPending(PurchaseKind::GiftSM9));
    Java_com_qorvane_PayInterface_paylbSM9CallBack(jni.env(), nullptr, 1);
    EXPECT_FALSE(offers()->hasOpenPopup());
    EXPECT_EQ(PushManager::m_labShenmiTime, nullptr) << "bought";

    offers()->showMysteryGift(1, runningScene(), 1, true, true);
    // Bypasses the manager's own close, so the pointer has to be cleared by the removal itself.
    offers()->getOpenPopup()->removeFromParent();  // its screen went
    EXPECT_EQ(PushManager::m_labShenmiTime, nullptr) << "removed with its screen";
    offers()->shenmiTimer(0.f);  // the timer of a gone label does nothing
}

TEST_F(OfferPopupsTest, MysteryOfferTwoSellsTheDrawnWingmanSet) {
    ownPair(1, true, true);
    ownPair(2, false, true);
    ownPair(3, true, true);
    // Pair 2 lacks its fighter and is the one unbought set, so the random draw can only give set
    // 1. That set is sold by record 10, as set 2 is by record 11.
    offers()->showMysteryGift(2, runningScene(), 1, true, true);
    EXPECT_EQ(offers()->getCurrentRecord()->id, 10);
}

// Adds direct control of the diamonds and a look at the saved charge counts, because these offers
// spend and credit without a payment result.
class ConsumableOfferTest : public OfferTest {
protected:
    // Works by adding the difference, so it can lower the amount as well as raise it.
    void setDiamonds(int n) { user()->addUserDiamond(n - diamonds()); }
    int stored(const char* key) { return user()->getIntegerKeyInfo(key); }
};

TEST_F(ConsumableOfferTest, FortyDiamondsBuySixChargesOfTheOfferedKind) {
    struct Case {
        int charge;
        const char* bought;
        const char* other;
    };
    // Charge 0 stands for the bisha count and charge 2 for the cibao count.
    for (const Case& c : {Case{0, userkey::kBishaNum, userkey::kCibaoNum},
                          Case{2, userkey::kCibaoNum, userkey::kBishaNum}}) {
        // Gives the manager a record, to see that the consumable offer does not replace it.
        offers()->showDiamond0(runningScene(), 1, true, true);
        const JsonReader::mallData* kept = offers()->getCurrentRecord();
        offers()->showConsumablesGift(c.charge, runningScene(), 1, true, true);
        countCloses();
        EXPECT_EQ(offers()->getCurrentRecord(), kept) << "a diamond offer keeps the last record";
        // Exactly the price, so the purchase must go through with nothing to spare: 40 - 40 = 0.
        setDiamonds(40);
        const int before = stored(c.bought);
        const int other = stored(c.other);
        if (c.charge == 0) {
            offers()->buyBiShaCallback();
        } else {
            offers()->buyCiBaoCallback();
        }
        EXPECT_EQ(diamonds(), 0) << c.charge;
        // The saved amount must drop too, or the diamonds would be back when the data is next
        // read.
        EXPECT_EQ(storedDiamonds(), 0);
        EXPECT_EQ(stored(c.bought), before + 6) << c.charge;
        // Guards against the two kinds being credited to the wrong counter.
        EXPECT_EQ(stored(c.other), other);
        EXPECT_FALSE(offers()->hasOpenPopup());
    }
    // One bought close for each of the two rounds.
    EXPECT_EQ(boughtCloses, 2);
    // The count held in memory has to agree with the saved one after a purchase.
    EXPECT_EQ(user()->bishaNum, stored(userkey::kBishaNum));
    EXPECT_EQ(user()->cibaoNum, stored(userkey::kCibaoNum));
}

TEST_F(ConsumableOfferTest, ThirtyNineDiamondsShowTheMessageAndChangeNothing) {
    engine::Layer* popup = offers()->showConsumablesGift(0, runningScene(), 1, true, true);
    countCloses();
    // One diamond short of the price of 40.
    setDiamonds(39);
    const int bisha = stored(userkey::kBishaNum);
    offers()->buyBiShaCallback();
    EXPECT_EQ(diamonds(), 39);
    EXPECT_EQ(stored(userkey::kBishaNum), bisha);
    // The same pop-up stays open, so the player can still close it or try again.
    EXPECT_EQ(offers()->getOpenPopup(), popup);
    EXPECT_EQ(boughtCloses + notBoughtCloses, 0);
    int boxes = 0;
    // The message is a child of the pop-up, not of the scene, and exactly one may be added.
    for (engine::Node* node : popup->getChildren())
        if (dynamic_cast<TipsLayer*>(node) != nullptr) ++boxes;
    EXPECT_EQ(boxes, 1);
}

}  // namespace
