/*
 * Tests an upgrade row's costs against what the player holds and adds or deducts single items. Ids
 * 0 to 2 go to the UserInfo wallet, higher ids to a bag slot found by a linear scan. The test
 * changes nothing: it collects negative amounts, the form in which addItem takes a payment.
 */
#include "scene/IntensifyCosts.h"

#include <algorithm>

#include "common/UserInfo.h"
#include "scene/BagStorage.h"

namespace intensify {

int bagSlotOf(int goodsId) {
    const int count = bag::count();
    for (int i = 0; i < count; ++i) {
        const bag::Slot slot = bag::readSlot(i);
        if (slot.id == goodsId && slot.amount > 0) return i;
    }
    return -1;
}

int heldAmount(int itemId) {
    UserInfo* user = UserInfo::getInstance();
    switch (itemId) {
    case kGoldItem: return user->getUserGold();
    case kEnergyItem: return user->getUserEnergy();
    case kDiamondItem: return user->getUserDiamond();
    default: break;
    }
    if (!isGoods(itemId)) return 0;
    const int slot = bagSlotOf(itemId);
    return slot < 0 ? 0 : bag::readSlot(slot).amount;
}

CostCheck checkCosts(const JsonReader::planeLevelUpData& row) {
    CostCheck check;
    const size_t costs = std::min(row.costItems.size(), row.costAmounts.size());
    for (size_t i = 0; i < costs; ++i) {
        const int id = row.costItems[i];
        const int need = row.costAmounts[i];
        const bool bagEmpty = isGoods(id) && bag::count() == 0;
        // Entered before the test, so the short item is in the map too. emplace leaves an id
        // already present alone: costs of 5 and 7 for one id give -5.
        check.payments.emplace(id, -need);
        if (bagEmpty || heldAmount(id) < need) {
            check.payable = false;
            check.shortItem = id;
            return check;
        }
    }
    return check;
}

void addItem(int itemId, int amount) {
    UserInfo* user = UserInfo::getInstance();
    switch (itemId) {
    case kGoldItem: user->addUserGold(amount); return;
    case kEnergyItem: user->addUserEnergy(amount); return;
    case kDiamondItem: user->addUserDiamond(amount); return;
    default: break;
    }
    if (!isGoods(itemId)) return;
    const int slot = bagSlotOf(itemId);
    if (slot < 0) return;
    // This is a local copy; the new amount reaches the bag only through writeSlot.
    bag::Slot stack = bag::readSlot(slot);
    stack.amount += amount;
    bag::writeSlot(slot, stack);
}

}  // namespace intensify
