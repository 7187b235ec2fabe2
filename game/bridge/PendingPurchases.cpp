/*
 * Keeps one flag per purchase kind in a single process-wide instance: begin sets it, take clears
 * it, and each refuses when the flag is already in the state it would set. A kind outside the
 * enum's range is refused before the array is indexed.
 */
#include "bridge/PendingPurchases.h"

#include "engine/base/Log.h"

namespace {

// Indexed by PurchaseKind, so the order must match the enum: GiftFH29 is 6 and gives "paylbFH29".
// A kind added without a name here would leave a null pointer for the logs.
constexpr std::array<const char*, PendingPurchases::kKinds> kNames = {
    "payrmb6",   "payrmb8",   "payrmb18",  "payrmb30",  "paylbge",
    "paylbTh19", "paylbFH29", "paylbJZ16", "paylbGG8",  "paylbSC10",
    "paylbSM9",  "paylbFH3",  "paylbDJ2",  "paylbNS29", "paylbNS8",
};

}  // namespace

PendingPurchases* PendingPurchases::getInstance() {
    static PendingPurchases instance;
    return &instance;
}

bool PendingPurchases::valid(PurchaseKind kind) {
    const int index = static_cast<int>(kind);
    // Count itself is 15 and fails; GiftNS8, at 14, is the last valid kind.
    return index >= 0 && index < kKinds;
}

bool PendingPurchases::begin(PurchaseKind kind) {
    if (!valid(kind)) return false;
    bool& pending = _pending[static_cast<size_t>(kind)];
    if (pending) {
        engine::log("purchase %s is already waiting for its result", name(kind));
        return false;
    }
    pending = true;
    return true;
}

bool PendingPurchases::take(PurchaseKind kind) {
    if (!valid(kind)) return false;
    bool& pending = _pending[static_cast<size_t>(kind)];
    if (!pending) {
        engine::log("purchase result %s dropped: no such purchase is waiting", name(kind));
        return false;
    }
    pending = false;
    return true;
}

bool PendingPurchases::isPending(PurchaseKind kind) const {
    return valid(kind) && _pending[static_cast<size_t>(kind)];
}

void PendingPurchases::clear() { _pending.fill(false); }

const char* PendingPurchases::name(PurchaseKind kind) {
    return valid(kind) ? kNames[static_cast<size_t>(kind)] : "unknown purchase";
}
