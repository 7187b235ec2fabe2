/*
 * Checks the record of purchases that wait for a result. For one kind at a time, begin opens the
 * wait, isPending looks at it without changing it, and take closes it, returning true once. The
 * pay request functions go through the same record, and one whose kind is already waiting sends
 * nothing to the Java side. The record is a single object shared by the whole process, so the
 * fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "bridge/JavaRequests.h"
#include "bridge/PendingPurchases.h"

namespace {

class PendingPurchasesTest : public ::testing::Test {
protected:
    void SetUp() override { pending->clear(); }
    void TearDown() override { pending->clear(); }
    PendingPurchases* pending = PendingPurchases::getInstance();
};

TEST_F(PendingPurchasesTest, AResultTakesOnlyAPurchaseThatIsWaiting) {
    EXPECT_FALSE(pending->take(PurchaseKind::DiamondPack2)) << "nothing was asked for";
    EXPECT_TRUE(pending->begin(PurchaseKind::DiamondPack2));
    EXPECT_TRUE(pending->isPending(PurchaseKind::DiamondPack2));
    EXPECT_FALSE(pending->isPending(PurchaseKind::DiamondPack1));
    EXPECT_FALSE(pending->take(PurchaseKind::DiamondPack1)) << "another product";
    EXPECT_TRUE(pending->take(PurchaseKind::DiamondPack2));
    EXPECT_FALSE(pending->take(PurchaseKind::DiamondPack2)) << "a repeated result";
    EXPECT_FALSE(pending->isPending(PurchaseKind::DiamondPack2));
}

TEST_F(PendingPurchasesTest, OnePurchaseOfAKindWaitsAtATime) {
    EXPECT_TRUE(pending->begin(PurchaseKind::ReviveRagePack));
    EXPECT_FALSE(pending->begin(PurchaseKind::ReviveRagePack));
    EXPECT_TRUE(pending->take(PurchaseKind::ReviveRagePack));
    EXPECT_FALSE(pending->take(PurchaseKind::ReviveRagePack));
    // Count and -1 lie just outside the range of real kinds; both are refused like a purchase that
    // cannot be.
    EXPECT_FALSE(pending->begin(PurchaseKind::Count));
    EXPECT_FALSE(pending->take(static_cast<PurchaseKind>(-1)));
}

TEST_F(PendingPurchasesTest, PayRequestsRecordTheirPurchase) {
    struct Case {
        void (*request)();
        PurchaseKind kind;
    };
    const Case cases[] = {
        {payrmb6, PurchaseKind::DiamondPack0},  {payrmb8, PurchaseKind::DiamondPack1},
        {payrmb18, PurchaseKind::DiamondPack2}, {payrmb30, PurchaseKind::DiamondPack3},
        {paylbge, PurchaseKind::GiftGe},        {paylbTh19, PurchaseKind::GiftTh19},
        {paylbFHZS29, PurchaseKind::GiftFH29},  {paylbJZ16, PurchaseKind::GiftJZ16},
        {paylbGG8, PurchaseKind::GiftGG8},      {paylbSC10, PurchaseKind::GiftSC10},
        {paylbSM9, PurchaseKind::GiftSM9},      {paylbFH3, PurchaseKind::ReviveRagePack},
        {paylbDJ2, PurchaseKind::GiftDJ2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PendingPurchases::name(c.kind));
        // Without this the kinds of earlier cases would still be waiting, and the scan over all
        // kinds below expects exactly one.
        pending->clear();
        c.request();
        for (int k = 0; k < PendingPurchases::kKinds; ++k) {
            const auto kind = static_cast<PurchaseKind>(k);
            EXPECT_EQ(pending->isPending(kind), kind == c.kind);
        }
    }
}

TEST_F(PendingPurchasesTest, ASecondBuyWhileOneWaitsAsksTheJavaSideNothing) {
    // The fixture clears the purchases but not this log, so the test empties it itself before
    // counting.
    JavaRequestLog::clear();
    payrmb18();
    payrmb18();  // the first result has not come back yet
    EXPECT_EQ(JavaRequestLog::calls().size(), 1u);
    EXPECT_TRUE(pending->take(PurchaseKind::DiamondPack2));
    payrmb18();
    EXPECT_EQ(JavaRequestLog::calls().size(), 2u);
    JavaRequestLog::clear();
}

}  // namespace
