// Crediting payment records: what they hand to the task lists and the bag.
#include "offers/PushManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/File/JsonReaderRows.h"
#include "common/UserInfoKeys.h"
#include "scene/TopNodeManager.h"
#include "game/scene/BagFixture.h"

namespace {

using bag::Slot;

class PushManagerGiftTest : public bagtest::BagTest {
protected:
    // Builds a record whose two lists are parallel: amounts[i] is the quantity for types[i]. The
    // pay type goes into countsForEvents, the field that decides whether the price moves the event
    // tasks.
    static JsonReader::mallData record(int payType, double price, std::vector<int> types, std::vector<int> amounts) {
        JsonReader::mallData r;
        r.countsForEvents = payType;
        r.price = price;
        r.itemTypes = std::move(types);
        r.amounts = std::move(amounts);
        return r;
    }
    // Returns -100 when no task of that kind exists, so a missing task fails the comparison
    // instead of passing for one with no progress.
    static int eventProgress(int kind) {
        for (const auto& r : TaskData::getInstance()->getEventTaskVec())
            if (r.kind == kind) return r.progress;
        return -100;
    }
};

TEST_F(PushManagerGiftTest, PacksPaidThroughTheJavaSideAdvanceTheEventTasksByTheirWholePrice) {
    // The fraction in the price shows that it is cut, not rounded: 18.9 advances each task by 18,
    // where rounding would give 19.
    const JsonReader::mallData paid = record(PushManager::kPayTypeJavaSide, 18.9, {PushManager::ITEM_GOLD}, {10});
    PushManager::getInstance()->addGift(&paid);
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(eventProgress(kind), 18) << kind;
    // The same progress must also reach the stored keys, not just the task list in memory.
    EXPECT_EQ(intKey("task_event_6"), 18);
    EXPECT_EQ(intKey("task_event_9"), 18);

    // If this pay type counted as well, the 40.0 would lift the progress from 18 to 58, so an
    // unchanged 18 proves that it is left out.
    const JsonReader::mallData exchange = record(3, 40.0, {PushManager::ITEM_GOLD}, {10});
    PushManager::getInstance()->addGift(&exchange);
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(eventProgress(kind), 18) << kind;
}

TEST_F(PushManagerGiftTest, EveryItemTypeCreditsItsOwnStore) {
    UserInfo* user = UserInfo::getInstance();
    struct Case {
        int type;
        int amount;
        const char* key;  // the stored value that changes
        int before;
        int after;
        const char* level = nullptr;  // a plane's evolution level, reset to 0 when granted
    };
    // Odd types from 7 to 11 grant planes 1 to 3 and even types from 8 to 12 the matching wings.
    // These rows flip a stored flag, while the first six add their amount to a number, such as 5 +
    // 100 = 105 gold.
    const std::vector<Case> cases = {
        {PushManager::ITEM_GOLD, 100, userkey::kGoldNum, 5, 105},
        {PushManager::ITEM_ENERGY, 50, userkey::kEnergyNum, 7, 57},
        {PushManager::ITEM_DIAMOND, 30, userkey::kDiamondNum, 9, 39},
        {PushManager::ITEM_CIBAO, 4, userkey::kCibaoNum, 2, 6},
        {PushManager::ITEM_BISHA, 5, userkey::kBishaNum, 1, 6},
        {PushManager::ITEM_STAMINA, 10, userkey::kStaminaNum, 95, 105},  // no cap
        {7, 1, "planeState_1", 0, 1, "planeEvolvelvl_1"},
        {8, 1, "wingState_1", 0, 1, "wingEvolvelvl_1"},
        {9, 1, "planeState_2", 0, 1, "planeEvolvelvl_2"},
        {10, 1, "wingState_2", 0, 1, "wingEvolvelvl_2"},
        {11, 1, "planeState_3", 0, 1, "planeEvolvelvl_3"},
        {12, 1, "wingState_3", 0, 1, "wingEvolvelvl_3"},
    };
    showBar();
    for (const Case& c : cases) {
        if (c.level) {
            user->setBoolUserInfo(c.key, c.before != 0);
        } else {
            setIntKey(c.key, c.before);
        }
        user->readUserData();  // currencies and charges in memory follow the store
        // A level of 3 is planted first so that the reset to 0 can be seen; a key that was 0
        // beforehand would prove nothing.
        if (c.level) setIntKey(c.level, 3);
        const JsonReader::mallData r = record(0, 1.0, {c.type}, {c.amount});
        PushManager::getInstance()->addGift(&r);
        const int now = c.level ? static_cast<int>(user->getboolKeyInfo(c.key)) : intKey(c.key);
        EXPECT_EQ(now, c.after) << "item type " << c.type;
        if (c.level) {
            EXPECT_EQ(intKey(c.level), 0) << "item type " << c.type;
        }
    }
    // The loop compares stored values. These checks cover the copies in memory and the text on the
    // bar.
    EXPECT_EQ(user->cibaoNum, 6);
    EXPECT_EQ(user->bishaNum, 6);
    EXPECT_EQ(user->getUserGold(), 105);
    EXPECT_EQ(barLabel(TopNodeManager::kGoldLabel), "105");
    EXPECT_EQ(barLabel(TopNodeManager::kEnergyLabel), "57");
    EXPECT_EQ(barLabel(TopNodeManager::kDiamondLabel), "39");
    EXPECT_EQ(staminaLabel(), "105");

    // An owned plane is not granted again: its evolution level stays.
    setIntKey("planeEvolvelvl_1", 2);
    // Type 99 sits between a plane already owned and one gold, so the credit must pass over two
    // entries that grant nothing and still reach the third: 105 + 1 = 106.
    const JsonReader::mallData again = record(0, 1.0, {7, 99, PushManager::ITEM_GOLD}, {1, 5, 1});
    PushManager::getInstance()->addGift(&again);
    EXPECT_EQ(intKey("planeEvolvelvl_1"), 2);
    EXPECT_EQ(user->getUserGold(), 106) << "an unknown item type is skipped, the next one paid";
}

TEST_F(PushManagerGiftTest, ABagWithoutThreeFreeSlotsStopsTheCreditThere) {
    UserInfo* user = UserInfo::getInstance();
    showBar();
    setSlots(std::vector<Slot>(43, Slot{bagtest::kMedal, 1}));  // 43 of 45: two free
    const int diamonds = user->getUserDiamond();
    const int gold = user->getUserGold();
    // The order of the entries matters. Diamonds come before the bag goods and are paid, gold
    // comes after them and is not, and nothing already credited is taken back.
    const JsonReader::mallData pack =
        record(0, 6.0, {PushManager::ITEM_DIAMOND, PushManager::ITEM_BAG_GOODS, PushManager::ITEM_GOLD},
               {100, 2, 50});
    PushManager::getInstance()->addGift(&pack);
    EXPECT_EQ(user->getUserDiamond(), diamonds + 100);
    EXPECT_EQ(user->getUserGold(), gold) << "entries after the bag goods are not paid";
    EXPECT_EQ(intKey(userkey::kBagCount), 43);
    EXPECT_EQ(JavaRequestLog::toasts(), std::vector<std::string>{"Insufficient inventory slots！"});
    // The stored diamonds have grown by 100, but the label still shows the count from before the
    // credit.
    EXPECT_EQ(barLabel(TopNodeManager::kDiamondLabel), std::to_string(diamonds))
        << "the top bar is not refreshed";

    // Three free slots are enough: the goods go to slots 42 to 44.
    setSlots(std::vector<Slot>(42, Slot{bagtest::kMedal, 1}));
    const JsonReader::mallData goods = record(0, 6.0, {PushManager::ITEM_BAG_GOODS}, {2});
    PushManager::getInstance()->addGift(&goods);
    // One bag goods entry yields three kinds of goods, 5, 6 and 7, each in the entry's amount of
    // 2. That is why three free slots are asked for.
    const std::vector<Slot> tail = {{5, 2}, {6, 2}, {7, 2}};
    const std::vector<Slot> all = slots();
    ASSERT_EQ(all.size(), 45u);
    EXPECT_EQ(std::vector<Slot>(all.begin() + 42, all.end()), tail);
}

TEST_F(PushManagerGiftTest, BagGoodsAreMergedIntoTheBag) {
    // Goods 5 already has a slot with 95, so its 2 are added there to make 97, and only goods 6
    // and 7 open new slots.
    setSlots({{bagtest::kChip, 95}});
    const JsonReader::mallData pack =
        record(0, 6.0, {PushManager::ITEM_DIAMOND, PushManager::ITEM_BAG_GOODS}, {100, 2});
    PushManager::getInstance()->addGift(&pack);
    EXPECT_EQ(slots(), (std::vector<Slot>{{5, 97}, {6, 2}, {7, 2}}));
}

}  // namespace
