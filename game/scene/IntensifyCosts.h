// What a step up a plane's level-up ladder costs and how it is paid: gold (item 0), energy (1),
// diamonds (2) from the wallet, goods (above 2) from the bag. The hangar's info panel shows the
// amounts held and the upgrade pays from the very same places: for goods, the first bag slot in
// use that holds the goods and is not empty.
#pragma once

#include <map>

#include "common/File/JsonReader.h"

namespace intensify {

inline constexpr int kGoldItem = 0;
inline constexpr int kEnergyItem = 1;
inline constexpr int kDiamondItem = 2;

inline bool isGoods(int itemId) { return itemId > kDiamondItem; }

// The bag slot that holds and pays a goods: the first of the slots in use whose id is the
// goods and whose count is above 0; -1 when there is none.
int bagSlotOf(int goodsId);
// How much of an item the player holds (0 for goods with no such slot).
int heldAmount(int itemId);

// The outcome of testing every cost of a row against what the player holds.
struct CostCheck {
    bool payable = true;
    // The first item found short (when not payable).
    int shortItem = -1;
    // Item id to the (negative) amount to pay, ascending ids; an id listed twice is paid once,
    // with its first amount.
    std::map<int, int> payments;
};

// Tests every cost position in order against the whole balance; the first shortage ends the
// test. Goods with an empty bag are short whatever the amount.
CostCheck checkCosts(const JsonReader::planeLevelUpData& row);

// Adds the amount (negative to pay) to gold, energy, diamonds or the goods' bag slot; goods
// without a slot change nothing. A slot that reaches 0 keeps its goods id.
void addItem(int itemId, int amount);

}  // namespace intensify
