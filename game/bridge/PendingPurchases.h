// The purchases this process has asked the Java side to pay for and whose result has not come
// back yet. A buy button begins one before it makes its pay request; the exported purchase
// result takes it, so that only a result for a purchase that is still pending reaches the
// screens that credit goods. Memory only: a purchase does not outlive the process that began it.
#pragma once

#include <array>

// The products the Java side can be asked to pay for, one per exported purchase result.
enum class PurchaseKind : int {
    DiamondPack0,    // payrmb6
    DiamondPack1,    // payrmb8
    DiamondPack2,    // payrmb18
    DiamondPack3,    // payrmb30
    GiftGe,          // paylbge
    GiftTh19,        // paylbTh19
    GiftFH29,        // paylbFHZS29 (result paylbFH29CallBack)
    GiftJZ16,        // paylbJZ16
    GiftGG8,         // paylbGG8
    GiftSC10,        // paylbSC10
    GiftSM9,         // paylbSM9
    ReviveRagePack,  // paylbFH3
    GiftDJ2,         // paylbDJ2
    GiftNS29,        // no pay request exists for it
    GiftNS8,         // no pay request exists for it
    Count
};

class PendingPurchases {
public:
    static constexpr int kKinds = static_cast<int>(PurchaseKind::Count);

    static PendingPurchases* getInstance();

    // Records that a payment of this kind was asked for. At most one purchase of a kind is
    // pending: a second begin before its result is refused (logged) and returns false.
    bool begin(PurchaseKind kind);
    // Ends the pending purchase of this kind and returns true; false (logged) when none is
    // pending, so that a repeated or unasked-for result is dropped.
    bool take(PurchaseKind kind);
    bool isPending(PurchaseKind kind) const;
    // Forgets every pending purchase (tests, or a fresh start of the payment channel).
    void clear();

    // The product's name as the Java side knows it ("payrmb6", ...), for logs.
    static const char* name(PurchaseKind kind);

private:
    PendingPurchases() = default;
    static bool valid(PurchaseKind kind);

    std::array<bool, kKinds> _pending{};
};
