// Crediting payment records: what they hand to the task lists and the bag.
#include "offers/PushManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/File/JsonReaderRows.h"
#include "game/scene/BagFixture.h"

namespace {

using bag::Slot;

class PushManagerGiftTest : public bagtest::BagTest {
protected:
    static JsonReader::mallData record(int payType, double price, std::vector<int> types, std::vector<int> amounts) {
        JsonReader::mallData r;
        r.countsForEvents = payType;
        r.price = price;
        r.itemTypes = std::move(types);
        r.amounts = std::move(amounts);
        return r;
    }
    static int eventProgress(int kind) {
        for (const auto& r : TaskData::getInstance()->getEventTaskVec())
            if (r.kind == kind) return r.progress;
        return -100;
    }
};

TEST_F(PushManagerGiftTest, PacksPaidThroughTheJavaSideAdvanceTheEventTasksByTheirWholePrice) {
    const JsonReader::mallData paid = record(PushManager::kPayTypeJavaSide, 18.9, {PushManager::ITEM_GOLD}, {10});
    PushManager::getInstance()->addGift(&paid);
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(eventProgress(kind), 18) << kind;
    EXPECT_EQ(intKey("task_event_6"), 18);
    EXPECT_EQ(intKey("task_event_9"), 18);

    const JsonReader::mallData exchange = record(3, 40.0, {PushManager::ITEM_GOLD}, {10});
    PushManager::getInstance()->addGift(&exchange);
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(eventProgress(kind), 18) << kind;
}

TEST_F(PushManagerGiftTest, BagGoodsAreMergedIntoTheBag) {
    setSlots({{bagtest::kChip, 95}});
    const JsonReader::mallData pack =
        record(0, 6.0, {PushManager::ITEM_DIAMOND, PushManager::ITEM_BAG_GOODS}, {100, 2});
    PushManager::getInstance()->addGift(&pack);
    EXPECT_EQ(slots(), (std::vector<Slot>{{5, 97}, {6, 2}, {7, 2}}));
}

}  // namespace
