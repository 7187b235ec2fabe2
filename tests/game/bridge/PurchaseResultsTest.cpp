// Purchase results from the Java side: they reach the shop, the offer manager or the revive
// panel only for a purchase this process asked for and that is still waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "../../engine/platform/LogCapture.h"
#include "bridge/JavaBridge.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Node.h"
#include "scene/LayerMall.h"

namespace {

using bridgetest::BridgeTest;

constexpr jint kSuccess = 1;
constexpr jint kFailure = 0;
// Diamond pack 2 is record 3: 220 diamonds plus its bonus of 30.
constexpr int kPack2Diamonds = 250;

// Results are played by calling the exported functions directly, as the Java side would. The tests
// differ in what happened before: whether a purchase was asked for, by whom, and which screen is
// open when the result comes.
class PurchaseResultsTest : public BridgeTest {
protected:
    // Begins nothing itself, so a test can play a result that is unasked for, repeated or late.
    void payrmb18Result(jint result) {
        Java_com_qorvane_PayInterface_payrmb18CallBack(jni.env(), nullptr, result);
    }
};

TEST_F(PurchaseResultsTest, AResultWithNothingPendingCreditsNothing) {
    LayerMall* shop = open<LayerMall>();
    // The shop believes a purchase is under way but the record holds none. The record decides, so
    // the result is dropped before it reaches the shop and the flag stays set.
    shop->setPurchasePending(true);
    const int before = diamonds();
    payrmb18Result(kSuccess);
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(storedDiamonds(), before);
    EXPECT_TRUE(shop->isPurchasePending()) << "the shop was not told of a result it never asked";
    EXPECT_TRUE(JavaRequestLog::calls().empty());
}

TEST_F(PurchaseResultsTest, APendingPurchaseIsCreditedOnceThroughTheShop) {
    LayerMall* shop = open<LayerMall>();
    const int before = diamonds();
    // Goes through the real request, which enters DiamondPack2 in the record, so the result below
    // finds it waiting.
    payrmb18();  // the shop's buy button
    EXPECT_EQ(diamonds(), before) << "asking to pay credits nothing";
    payrmb18Result(kSuccess);
    EXPECT_EQ(diamonds(), before + kPack2Diamonds);
    EXPECT_EQ(storedDiamonds(), before + kPack2Diamonds);
    const KitCall post{"postTuisong", {"subevent_zhuanshi_smallBox", "0", "1800"}};
    // The credit is followed by this request to the Java side, which must be the last one logged.
    EXPECT_EQ(JavaRequestLog::calls().back(), post);

    // The first result took the purchase out of the record, so this one finds nothing: the total
    // stays at 250 more and does not become 500.
    payrmb18Result(kSuccess);  // the same result again
    EXPECT_EQ(diamonds(), before + kPack2Diamonds);
    EXPECT_FALSE(shop->isPurchasePending());
}

TEST_F(PurchaseResultsTest, AFailedPurchaseEndsItWithoutCredit) {
    LayerMall* shop = open<LayerMall>();
    shop->setPurchasePending(true);
    const int before = diamonds();
    payrmb18();
    payrmb18Result(kFailure);
    // A failure has to end the purchase in two places, the shop's flag and the record. If the
    // record kept it, the late success below would credit 250 diamonds.
    EXPECT_FALSE(shop->isPurchasePending());
    EXPECT_FALSE(PendingPurchases::getInstance()->isPending(PurchaseKind::DiamondPack2));
    payrmb18Result(kSuccess);  // a late success for the failed purchase
    EXPECT_EQ(diamonds(), before);
}

TEST_F(PurchaseResultsTest, WithTheShopClosedTheOpenOfferTakesTheResult) {
    // Record 3 is diamond pack 2, so the buy button asks for the same product as the shop would.
    // With no shop open the offer takes the result, credits the pack and closes as bought.
    openOffer(3);
    const int before = diamonds();
    PushManager::getInstance()->pushBuyClickEvent();
    payrmb18Result(kSuccess);
    EXPECT_EQ(diamonds(), before + kPack2Diamonds);
    EXPECT_EQ(boughtCloses, 1);
    EXPECT_FALSE(PushManager::getInstance()->hasOpenPopup());
}

// The open offer sells GiftTh19 and the purchase is DiamondPack2. An open pop-up is not enough to
// claim a result: the pack is credited by itself, and the offer neither hands out its goods nor
// closes.
TEST_F(PurchaseResultsTest, AnOfferOfOtherGoodsDoesNotTakeADiamondPackResult) {
    openOffer(8);
    const int before = diamonds();
    const int gold = user()->getUserGold();
    payrmb18();
    payrmb18Result(kSuccess);
    EXPECT_EQ(diamonds(), before + kPack2Diamonds);  // the pack's own goods
    EXPECT_EQ(user()->getUserGold(), gold);           // not the offer's
    EXPECT_EQ(boughtCloses, 0);
    EXPECT_TRUE(PushManager::getInstance()->hasOpenPopup());
}

// An offer's buy button asked for diamond pack 2 and the shop, open beneath it, took the result:
// the offer's claim on that purchase ends there. The next purchase of the pack is then neither
// the open offer's result nor the late result of an offer: it is credited as the pack alone.
TEST_F(PurchaseResultsTest, TheShopTakingADiamondPackResultEndsTheOffersClaimOnIt) {
    // Both screens are open and both could take the result; the shop comes first.
    open<LayerMall>();
    openOffer(3);  // diamond pack 2
    const int before = diamonds();
    PushManager::getInstance()->pushBuyClickEvent();
    payrmb18Result(kSuccess);
    EXPECT_EQ(diamonds(), before + kPack2Diamonds) << "credited once, by the shop";
    EXPECT_EQ(boughtCloses, 0);

    closeScreens();  // the shop goes; the offer stays open
    // Both conditions matter: with the shop still there it would take the second result too, and
    // with the offer gone there would be nothing left to claim it wrongly.
    ASSERT_EQ(LayerMall::getCurInstance(), nullptr);
    ASSERT_TRUE(PushManager::getInstance()->hasOpenPopup());
    // Started here so that it holds the lines of the second purchase alone.
    servicetest::LogCapture log;
    payrmb18();
    payrmb18Result(kSuccess);
    // Two packs, 2 * 250 = 500 diamonds over the start.
    EXPECT_EQ(diamonds(), before + 2 * kPack2Diamonds);
    EXPECT_EQ(boughtCloses, 0) << "the offer did not ask for this purchase";
    EXPECT_TRUE(PushManager::getInstance()->hasOpenPopup());
    const std::vector<std::string>& lines = log.lines();
    // The diamonds come out the same whichever way the pack is credited, so the log line is what
    // tells the direct credit from that of a started offer.
    const bool direct = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("credited directly") != std::string::npos;
    });
    EXPECT_TRUE(direct) << "credited as the pack, not as a started offer's purchase";
}

// Neither a shop nor an offer is open, yet the player has paid, so the pack is credited without a
// screen. Gift packs differ: the next test shows that they need an offer that asked for them.
TEST_F(PurchaseResultsTest, APaidDiamondPackWithNoScreenLeftIsStillCredited) {
    const int before = diamonds();
    payrmb18();
    payrmb18Result(kSuccess);
    EXPECT_EQ(diamonds(), before + kPack2Diamonds);
}

TEST_F(PurchaseResultsTest, GiftPackResultsCreditOnlyThePurchaseABuyButtonStarted) {
    // Record 8, the special offer: 5 ultimate strikes, 5 magnetic storms, 10000 gold.
    const int bisha = user()->getIntegerKeyInfo(userkey::kBishaNum);
    const int gold = user()->getUserGold();
    auto th19Result = [this](jint result) {
        Java_com_qorvane_PayInterface_paylbTh19CallBack(jni.env(), nullptr, result);
    };
    // Played once with no offer and once with one open. Both are dropped, as an open offer has not
    // asked for anything until its buy button is pressed.
    th19Result(kSuccess);
    openOffer(8);
    th19Result(kSuccess);
    EXPECT_EQ(user()->getUserGold(), gold) << "no purchase was asked for";
    EXPECT_TRUE(PushManager::getInstance()->hasOpenPopup());

    PushManager::getInstance()->pushBuyClickEvent();
    EXPECT_EQ(JavaRequestLog::calls().back(), (KitCall{"paylbTh19", {}}));
    PushManager::getInstance()->pushBuyClickEvent();  // a second press while it is pending
    // One call in all: the second press found the purchase still waiting and sent no second
    // request, so the player is not charged twice.
    EXPECT_EQ(JavaRequestLog::calls().size(), 1u);
    EXPECT_EQ(user()->getUserGold(), gold) << "asking to pay credits nothing";
    th19Result(kSuccess);
    th19Result(kSuccess);
    // Two results came for one request, and the goods of record 8 are added once: 10000 gold and 5
    // strikes.
    EXPECT_EQ(user()->getUserGold(), gold + 10000);
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kBishaNum), bisha + 5);
    EXPECT_EQ(boughtCloses, 1);

    // A pending purchase that no pop-up started credits nothing.
    paylbTh19();
    // The result still ends the purchase, as the check below shows; there is just no offer whose
    // goods it could credit.
    th19Result(kSuccess);
    EXPECT_EQ(user()->getUserGold(), gold + 10000);
    EXPECT_FALSE(PendingPurchases::getInstance()->isPending(PurchaseKind::GiftTh19));

    // One started and then closed is paid for: credited once, the pop-up is not reopened.
    openOffer(8);
    PushManager::getInstance()->pushBuyClickEvent();
    // Closing the pop-up counts at once as not bought, but leaves the purchase waiting and the
    // offer's claim on it in place.
    PushManager::getInstance()->pushCloseClickEvent();
    th19Result(kSuccess);
    th19Result(kSuccess);
    // 10000 from the first offer and 10000 from this one. The bought count stays at 1 because the
    // pop-up had already closed when the result came.
    EXPECT_EQ(user()->getUserGold(), gold + 20000);
    EXPECT_EQ(boughtCloses, 1);
    EXPECT_EQ(notBoughtCloses, 1);
}

TEST_F(PurchaseResultsTest, AResultForAnotherProductLeavesTheOpenOfferAlone) {
    openOffer(8);
    PushManager::getInstance()->pushBuyClickEvent();  // the special offer's own product
    const int gold = user()->getUserGold();
    // Two kinds are now waiting, the offer's GiftTh19 and this one. The result for GiftSC10 must
    // not be taken as the answer to the offer's own request.
    paylbSC10();
    Java_com_qorvane_PayInterface_paylbSC10CallBack(jni.env(), nullptr, kSuccess);
    EXPECT_EQ(user()->getUserGold(), gold);
    EXPECT_TRUE(PushManager::getInstance()->hasOpenPopup());
    EXPECT_EQ(boughtCloses + notBoughtCloses, 0);
}

TEST_F(PurchaseResultsTest, AFailedOfferPurchaseClosesItAsNotBought) {
    openOffer(8);
    const int gold = user()->getUserGold();
    PushManager::getInstance()->pushBuyClickEvent();
    Java_com_qorvane_PayInterface_paylbTh19CallBack(jni.env(), nullptr, kFailure);
    EXPECT_EQ(user()->getUserGold(), gold);
    EXPECT_EQ(notBoughtCloses, 1);
    // The whole list is compared, so the failure shows exactly one toast; the request checked
    // below comes after it.
    EXPECT_EQ(JavaRequestLog::toasts(), std::vector<std::string>{"购买失败！"});
    const KitCall post{"postTuisong", {"subevent_ganen", "1", "1000"}};
    EXPECT_EQ(JavaRequestLog::calls().back(), post);
}

// The callback replaces itself while it is running. The manager therefore has to be finished with
// the closed offer before it calls back, since clearing its state afterwards would wipe out the
// offer just opened.
TEST_F(PurchaseResultsTest, ACloseCallbackMayOpenTheNextOfferWhichStaysOpen) {
    openOffer(8);
    // Holds its own reference, so the node outlives its removal from the scene; the callback
    // captures it by reference.
    engine::RefPtr<engine::Node> next(engine::Node::create());
    PushManager* push = PushManager::getInstance();
    push->setPushCloseCallBack([&](bool) {
        // An opener chains the next offer and its own callback from inside this one.
        runningScene()->addChild(next.get());
        push->openPopup(next.get(), paymentRecord(8), 1);
        // Takes over the counting for the second offer. The first close ran the chaining callback
        // instead of a counter, which is why the total at the end is 1 after two closes.
        push->setPushCloseCallBack([this](bool) { ++notBoughtCloses; });
    });
    push->pushCloseClickEvent(nullptr);
    EXPECT_TRUE(push->hasOpenPopup());
    EXPECT_EQ(next->getParent(), runningScene());
    push->pushCloseClickEvent(nullptr);
    EXPECT_EQ(notBoughtCloses, 1);
    EXPECT_FALSE(push->hasOpenPopup());
}

TEST_F(PurchaseResultsTest, TheRagePackReachesOnlyAShownRevivePanel) {
    const int bisha = user()->getIntegerKeyInfo(userkey::kBishaNum);
    const int cibao = user()->getIntegerKeyInfo(userkey::kCibaoNum);
    paylbFH3();
    // Ends the purchase though no panel can use it, so it is not kept for a panel shown later.
    Java_com_qorvane_PayInterface_paylbFH3CallBack(jni.env(), nullptr, kSuccess);
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kBishaNum), bisha) << "no panel shown";

    int resumed = 0;
    Revive::getInstance()->doRevive([&resumed] { ++resumed; }, nullptr);
    step();
    ASSERT_NE(Revive::ReviveLayer::s_curReviveLayer, nullptr);
    // The panel is now shown but nothing is waiting, so the result is dropped. Both are needed: a
    // shown panel and a purchase asked for.
    Java_com_qorvane_PayInterface_paylbFH3CallBack(jni.env(), nullptr, kSuccess);
    EXPECT_EQ(resumed, 0) << "the earlier purchase was already ended";

    paylbFH3();
    Java_com_qorvane_PayInterface_paylbFH3CallBack(jni.env(), nullptr, kSuccess);
    // The third result meets both conditions and runs the resume callback once.
    EXPECT_EQ(resumed, 1);
    // Record 16: 3 ultimate strikes and 3 magnetic storms.
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kBishaNum), bisha + 3);
    // The count is held in a member as well as under its key, and the two must agree after the
    // credit.
    EXPECT_EQ(user()->bishaNum, bisha + 3);
    EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kCibaoNum), cibao + 3);
    EXPECT_FALSE(Revive::getInstance()->isShown());
}

TEST_F(PurchaseResultsTest, EveryDroppedResultIsLoggedOnceAndACreditedOneNotAtAll) {
    // Counts the lines that mention a drop; each comparison adds 1 or 0.
    auto droppedLines = [](const servicetest::LogCapture& log) {
        int n = 0;
        for (const std::string& line : log.lines()) n += line.find("dropped") != std::string::npos;
        return n;
    };
    // Each run is a full sequence that leaves no purchase waiting. The cases share one fixture
    // without a clear in between, so a purchase left over would make the next request for the same
    // kind a repeat.
    struct Case {
        const char* name;
        std::function<void()> run;
        int dropped;
    };
    const Case cases[] = {
        {"nothing pending", [this] { payrmb18Result(kSuccess); }, 1},
        {"a product nothing sells", [this] { Java_com_qorvane_PayInterface_paylbNS8CallBack(jni.env(), nullptr, kSuccess); }, 1},
        {"a gift no offer asked for", [this] {
             paylbge();
             Java_com_qorvane_PayInterface_paylbgeCallBack(jni.env(), nullptr, kSuccess);
         }, 1},
        {"the rage pack with no panel", [this] {
             paylbFH3();
             Java_com_qorvane_PayInterface_paylbFH3CallBack(jni.env(), nullptr, kSuccess);
         }, 1},
        {"an unpaid pack with no screen", [this] {
             // A failure with no shop or offer to tell has no effect besides ending the purchase,
             // so it is logged as dropped too.
             payrmb18();
             payrmb18Result(kFailure);
         }, 1},
        {"a repeat of a credited pack", [this] {
             // The first result is credited and logs no drop; the second finds nothing waiting and
             // logs one.
             payrmb18();
             payrmb18Result(kSuccess);
             payrmb18Result(kSuccess);
         }, 1},
        {"a credited pack", [this] {
             payrmb18();
             payrmb18Result(kSuccess);
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the lines of earlier cases are not counted.
        servicetest::LogCapture log;
        c.run();
        EXPECT_EQ(droppedLines(log), c.dropped);
    }
}

TEST_F(PurchaseResultsTest, ResultsOfProductsNothingCanAskForAreAlwaysDropped) {
    // The offer is open to show that these results neither credit its goods nor close it. No
    // request was made for either product, so both results find nothing waiting.
    openOffer(8);
    const int gold = user()->getUserGold();
    Java_com_qorvane_PayInterface_paylbNS29CallBack(jni.env(), nullptr, kSuccess);
    Java_com_qorvane_PayInterface_paylbNS8CallBack(jni.env(), nullptr, kSuccess);
    EXPECT_EQ(user()->getUserGold(), gold);
    EXPECT_TRUE(PushManager::getInstance()->hasOpenPopup());
}

}  // namespace
