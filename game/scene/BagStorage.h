// The bag as the settings store keeps it: a capacity ("BEIBAO_SIZE"), a count of slots in use
// ("BEIBAO_COUNT") and one goods id and amount per slot ("BEIBAO_ID_%d", "BEIBAO_NUMBER_%d").
// Only slots below the count belong to the list; an empty slot (a hole) holds -1 and 0.
// Every write goes through UserInfo and is durable when the call returns.
#pragma once

#include "common/File/JsonSaveRecords.h"

namespace bag {

// Goods id of an empty slot.
inline constexpr int kEmptyId = -1;
// Shown when a reward needs more free slots than the bag has.
inline constexpr const char* kFullToast = "Insufficient inventory slots！";

struct Slot {
    int id = kEmptyId;
    int amount = 0;
};

int size();
int count();
void setCount(int value);
// Capacity minus count: holes inside the list are not reused.
int freeSlots();

Slot readSlot(int slot);
void writeSlot(int slot, const Slot& value);
// Writes the stack into the slot at the count, then raises the count by one.
void append(int goodsId, int amount);

// The goods catalogue's record of an id; the empty record when the catalogue holds no such id
// or has no goods at all.
_GoodsInfo goodsRecord(int goodsId);

// Takes one unit out of a slot: goods that never stack (limit below 2) leave the slot empty
// whatever its amount; others lose one, and the slot is emptied when nothing is left. The
// count stays; the next tidy drops the hole.
void removeOneUnit(int slot);

}  // namespace bag
