/*
 * Translates slot numbers into keys of the user's settings and reads or writes them through
 * UserInfo. Nothing is cached here, so a read after a write sees the new value, and callers must
 * read again after a change.
 */
#include "scene/BagStorage.h"

#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/GoodsDatabase.h"

namespace bag {

namespace {

// Goods with a stack limit below this never stack.
constexpr int kLeastStackingLimit = 2;

}  // namespace

_GoodsInfo goodsRecord(int goodsId) {
    GoodsDatabase* goods = GoodsDatabase::getInstance();
    return goods ? goods->getGoodsInfoByID(goodsId) : _GoodsInfo{};
}

int size() { return UserInfo::getInstance()->getIntegerKeyInfo(userkey::kBagSize); }

int count() { return UserInfo::getInstance()->getIntegerKeyInfo(userkey::kBagCount); }

void setCount(int value) { UserInfo::getInstance()->setIntegerUserInfo(userkey::kBagCount, value); }

int freeSlots() { return size() - count(); }

Slot readSlot(int slot) {
    UserInfo* user = UserInfo::getInstance();
    return Slot{user->getIntegerKeyInfo(userKeyFor(userkey::kBagId, slot).c_str()),
                user->getIntegerKeyInfo(userKeyFor(userkey::kBagNumber, slot).c_str())};
}

void writeSlot(int slot, const Slot& value) {
    UserInfo* user = UserInfo::getInstance();
    user->setIntegerUserInfo(userKeyFor(userkey::kBagId, slot).c_str(), value.id);
    user->setIntegerUserInfo(userKeyFor(userkey::kBagNumber, slot).c_str(), value.amount);
}

// The capacity is not looked at, so callers check freeSlots() first. The slot is written before
// the count rises, so the count does not cover a slot still to be filled.
void append(int goodsId, int amount) {
    const int n = count();
    writeSlot(n, Slot{goodsId, amount});
    setCount(n + 1);
}

void removeOneUnit(int slot) {
    Slot value = readSlot(slot);
    // With a limit of 10, an amount of 3 becomes 2 and an amount of 1 empties the slot.
    if (goodsRecord(value.id).stackLimit < kLeastStackingLimit || value.amount - 1 <= 0) {
        writeSlot(slot, Slot{});
        return;
    }
    --value.amount;
    writeSlot(slot, value);
}

}  // namespace bag
