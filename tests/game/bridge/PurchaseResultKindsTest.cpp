// Purchase results by kind and by result code: each exported result ends the purchase of its
// own kind only, and only the success code (1) ever credits goods, whichever screen is open.
#include <gtest/gtest.h>

#include <climits>

#include "BridgeFixture.h"
#include "bridge/JavaBridge.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Node.h"
#include "scene/LayerMall.h"

namespace {

using bridgetest::BridgeTest;

using ResultFunction = void (*)(JNIEnv*, jobject, jint);

constexpr jint kSuccess = 1;
constexpr jint kFailure = 0;
// Record 8 of the payment table, the special offer: 10000 gold among its goods.
constexpr int kSpecialOfferRecord = 8;

// Ties an exported result function to the one kind it may end; the name is for failure messages.
struct KindCase {
    const char* name;
    ResultFunction result;
    PurchaseKind kind;
};

// The four diamond packs must stay first and in pack order, because kDiamondPacks points at the
// start of this table.
const KindCase kKinds[] = {
    {"payrmb6", Java_com_qorvane_PayInterface_payrmb6CallBack, PurchaseKind::DiamondPack0},
    {"payrmb8", Java_com_qorvane_PayInterface_payrmb8CallBack, PurchaseKind::DiamondPack1},
    {"payrmb18", Java_com_qorvane_PayInterface_payrmb18CallBack, PurchaseKind::DiamondPack2},
    {"payrmb30", Java_com_qorvane_PayInterface_payrmb30CallBack, PurchaseKind::DiamondPack3},
    {"paylbge", Java_com_qorvane_PayInterface_paylbgeCallBack, PurchaseKind::GiftGe},
    {"paylbTh19", Java_com_qorvane_PayInterface_paylbTh19CallBack, PurchaseKind::GiftTh19},
    {"paylbFH29", Java_com_qorvane_PayInterface_paylbFH29CallBack, PurchaseKind::GiftFH29},
    {"paylbJZ16", Java_com_qorvane_PayInterface_paylbJZ16CallBack, PurchaseKind::GiftJZ16},
    {"paylbGG8", Java_com_qorvane_PayInterface_paylbGG8CallBack, PurchaseKind::GiftGG8},
    {"paylbSC10", Java_com_qorvane_PayInterface_paylbSC10CallBack, PurchaseKind::GiftSC10},
    {"paylbSM9", Java_com_qorvane_PayInterface_paylbSM9CallBack, PurchaseKind::GiftSM9},
    {"paylbFH3", Java_com_qorvane_PayInterface_paylbFH3CallBack, PurchaseKind::ReviveRagePack},
    {"paylbDJ2", Java_com_qorvane_PayInterface_paylbDJ2CallBack, PurchaseKind::GiftDJ2},
    {"paylbNS29", Java_com_qorvane_PayInterface_paylbNS29CallBack, PurchaseKind::GiftNS29},
    {"paylbNS8", Java_com_qorvane_PayInterface_paylbNS8CallBack, PurchaseKind::GiftNS8},
};

// The four diamond packs in pack order.
const KindCase* const kDiamondPacks = kKinds;
// Bounds the walk over kDiamondPacks, which runs on into the gift packs: entries 0 to 3 are
// payrmb6, payrmb8, payrmb18 and payrmb30.
constexpr int kDiamondPackCount = 4;

// Result codes the Java side could send that are not success.
constexpr jint kNotSuccess[] = {0, 2, -1, 100, INT_MIN, INT_MAX};

class PurchaseResultKindsTest : public BridgeTest {
protected:
    static PendingPurchases* pending() { return PendingPurchases::getInstance(); }
    // No kind may be waiting on entry, since begin refuses one that is. A failed assertion leaves
    // this helper but not the test that called it.
    static void beginEveryKind() {
        for (const KindCase& c : kKinds) ASSERT_TRUE(pending()->begin(c.kind)) << c.name;
    }
    int gold() const { return user()->getUserGold(); }
};

// With every kind waiting at once, each function is called in turn and the whole table compared,
// so a function wired to a neighbour's kind fails twice: its own kind still waits and the other
// does not. The failure code keeps goods out of the picture.
TEST_F(PurchaseResultKindsTest, EachResultTakesOnlyThePurchaseOfItsOwnKind) {
    for (const KindCase& c : kKinds) {
        // After one pass 14 of the 15 kinds are still waiting, and begin would refuse them on the
        // next.
        pending()->clear();
        beginEveryKind();
        c.result(jni.env(), nullptr, kFailure);
        for (const KindCase& other : kKinds) {
            EXPECT_EQ(pending()->isPending(other.kind), other.kind != c.kind)
                << c.name << "CallBack and the purchase " << other.name;
        }
    }
}

TEST_F(PurchaseResultKindsTest, AFailedDiamondPackWithNoShopOrOfferOpenCreditsNothing) {
    for (int pack = 0; pack < kDiamondPackCount; ++pack) {
        const KindCase& c = kDiamondPacks[pack];
        const int before = diamonds();
        ASSERT_TRUE(pending()->begin(c.kind)) << c.name;
        // With neither a shop nor an offer to tell, the result must still end the wait, and both
        // the current and the stored diamonds must stay as they were.
        c.result(jni.env(), nullptr, kFailure);
        EXPECT_EQ(diamonds(), before) << c.name;
        EXPECT_EQ(storedDiamonds(), before) << c.name;
        EXPECT_FALSE(pending()->isPending(c.kind)) << c.name;
    }
}

TEST_F(PurchaseResultKindsTest, OnlyTheSuccessCodeCreditsADiamondPackWithNoScreenOpen) {
    // Codes such as 2, -1 and 100 would pass a test for non-zero, so they show that the result is
    // compared with exactly 1.
    for (jint code : kNotSuccess) {
        const int before = diamonds();
        // Also checks the pass before: begin succeeds here just because the previous code, though
        // no success, ended its purchase.
        ASSERT_TRUE(pending()->begin(PurchaseKind::DiamondPack2));
        Java_com_qorvane_PayInterface_payrmb18CallBack(jni.env(), nullptr, code);
        EXPECT_EQ(diamonds(), before) << "result " << code;
        EXPECT_EQ(storedDiamonds(), before) << "result " << code;
    }
    // The control for the loop above: the same call on the same kind does credit once the code is
    // 1, so the unchanged totals are not due to a call that does nothing.
    const int before = diamonds();
    ASSERT_TRUE(pending()->begin(PurchaseKind::DiamondPack2));
    Java_com_qorvane_PayInterface_payrmb18CallBack(jni.env(), nullptr, kSuccess);
    EXPECT_GT(diamonds(), before) << "the success code still credits";
}

TEST_F(PurchaseResultKindsTest, OnlyTheSuccessCodeCreditsThroughTheShop) {
    LayerMall* shop = open<LayerMall>();
    for (jint code : kNotSuccess) {
        const int before = diamonds();
        // Set by hand because the purchase is begun directly in the record and not through the
        // shop. The result has to reset it, or the shop would go on waiting for a purchase that
        // has ended.
        shop->setPurchasePending(true);
        ASSERT_TRUE(pending()->begin(PurchaseKind::DiamondPack2));
        Java_com_qorvane_PayInterface_payrmb18CallBack(jni.env(), nullptr, code);
        EXPECT_EQ(diamonds(), before) << "result " << code;
        EXPECT_FALSE(shop->isPurchasePending()) << "result " << code << " ends the shop's purchase";
    }
}

TEST_F(PurchaseResultKindsTest, OnlyTheSuccessCodeCreditsAnOffer) {
    for (jint code : kNotSuccess) {
        // Opened anew on each pass, since every one of these codes closes the offer.
        openOffer(kSpecialOfferRecord);
        const int before = gold();
        // The counter runs on over the passes, so each one is compared with its own start: one
        // more close as not bought, and none as bought.
        const int closes = notBoughtCloses;
        PushManager::getInstance()->pushBuyClickEvent();  // the special offer's product
        // Makes sure the button asked for the kind whose result is played next; otherwise that
        // result would be dropped and the gold would stay the same for the wrong reason.
        ASSERT_TRUE(pending()->isPending(PurchaseKind::GiftTh19));
        Java_com_qorvane_PayInterface_paylbTh19CallBack(jni.env(), nullptr, code);
        EXPECT_EQ(gold(), before) << "result " << code;
        EXPECT_EQ(notBoughtCloses, closes + 1) << "result " << code << " closes the offer as not bought";
        EXPECT_EQ(boughtCloses, 0) << "result " << code;
    }
}

TEST_F(PurchaseResultKindsTest, OnlyTheSuccessCodeRevivesFromTheRagePack) {
    int resumed = 0;
    // The first callback is the one a successful revival runs, so resumed counts revivals. The
    // panel is looked for after step().
    Revive::getInstance()->doRevive([&resumed] { ++resumed; }, nullptr);
    step();
    ASSERT_NE(Revive::ReviveLayer::s_curReviveLayer, nullptr);
    const int bisha = user()->getIntegerKeyInfo(userkey::kBishaNum);
    for (jint code : kNotSuccess) {
        // The panel is opened once, before the loop, and serves all six codes, so a failure that
        // closed it would stop the next pass here.
        ASSERT_NE(Revive::ReviveLayer::s_curReviveLayer, nullptr) << "a failure keeps the panel";
        ASSERT_TRUE(pending()->begin(PurchaseKind::ReviveRagePack));
        Java_com_qorvane_PayInterface_paylbFH3CallBack(jni.env(), nullptr, code);
        EXPECT_EQ(resumed, 0) << "result " << code;
        EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kBishaNum), bisha) << "result " << code;
    }
}

}  // namespace
