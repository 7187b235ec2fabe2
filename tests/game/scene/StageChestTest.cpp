/*
 * Follows a stage chest from the tap on its button to the payment. The map opens a pop-up with one
 * sprite for each reward, and claiming it pays gold, energy and goods, counts the claim in the
 * user store and hides the button once the claims are used up. The chest manager is a singleton
 * that reads its claims from that store, so the tests compare the two. The last tests ask the
 * manager directly, with no map open: lookups by number, and a table written on the spot whose
 * reward lists differ in length.
 */
#include "scene/StateGiftLogicManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scene/StageMapFixture.h"
#include "scene/BagStorage.h"

namespace {

using engine::Node;
using stagetest::StageMapTest;

// Sample chests: stage 4 pays 1000 gold, 300 energy and 5 of goods 8, once; stage 32 pays gold,
// energy and diamonds, twice.
constexpr int kOnceChest = 4;
constexpr int kTwiceChest = 32;
constexpr int kChestGoods = 8;

class StageChestTest : public StageMapTest {
protected:
    static StateGiftLogicManager* chests() { return Singleton<StateGiftLogicManager>::Ptr(); }
    // Chest numbers count from 1 and stage indices from 0, hence number - 1. The chest button is
    // looked up from the parent of its stage's button, so chest 4 is sought beside the button of
    // index 3.
    static engine::ui::Button* chestButton(StageSelectLayer* screen, int number) {
        return engine::ui::find<engine::ui::Button>(screen->getStageButton(number - 1)->getParent(),
                                                    "baoxiang_Button_" + std::to_string(number));
    }
    // Null while no chest pop-up is open, which is how the tests see that a tap was refused.
    static Node* chestPopup(StageSelectLayer* screen) {
        return screen->getPopupContainer()->getChildByTag(StageSelectLayer::kChestPopupTag);
    }
};

TEST_F(StageChestTest, AChestOpensOnceItsStageIsClearedAndPaysItsRewards) {
    // The highest index is 3, which is stage 4 itself: reached but not yet cleared. The chest is
    // visible, yet a tap opens nothing. With index 4 below, stage 4 lies behind the player and the
    // chest opens.
    setHighest(kOnceChest - 1);
    StageSelectLayer* screen = open(0);
    ASSERT_NE(screen, nullptr);
    engine::ui::Button* button = chestButton(screen, kOnceChest);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    screen->openChest(button, kOnceChest);
    EXPECT_EQ(chestPopup(screen), nullptr);

    // Leaves the map first, so that the next open builds a new one with the raised progress.
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    step();
    setHighest(kOnceChest);
    screen = open(0);
    const int gold = user()->getUserGold();
    const int energy = user()->getUserEnergy();
    // The same goods in the bag: a new entry first, merged by the bag's tidy.
    bag::writeSlot(0, bag::Slot{kChestGoods, 3});
    // The bag holds one entry with 3 of the goods. The chest adds 5, and the result must be a
    // single entry of 8, not two entries.
    bag::setCount(1);
    screen->openChest(chestButton(screen, kOnceChest), kOnceChest);
    Node* popup = chestPopup(screen);
    ASSERT_NE(popup, nullptr);
    // Three rewards side by side; the other sprites stay hidden.
    const float xs[] = {-90.f, 0.f, 90.f};
    // The pop-up has eight reward sprites, named Sprite_0 to Sprite_7; those beyond the number of
    // rewards must be hidden.
    for (int i = 0; i < 8; ++i) {
        auto* sprite = engine::ui::seek<engine::Sprite>(popup, "Sprite_" + std::to_string(i));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->isVisible(), i < 3) << i;
        if (i < 3) {
            EXPECT_FLOAT_EQ(sprite->getPosition().x, xs[i]) << i;
        }
    }

    ASSERT_TRUE(engine::ui::seek<engine::ui::Button>(popup, "Button_1") != nullptr);
    screen->claimChest(popup, kOnceChest);
    step();
    EXPECT_EQ(user()->getUserGold(), gold + 1000);
    EXPECT_EQ(user()->getUserEnergy(), energy + 300);
    EXPECT_EQ(bag::count(), 1);
    EXPECT_EQ(bag::readSlot(0).id, kChestGoods);
    EXPECT_EQ(bag::readSlot(0).amount, 8);
    // The store counts claims under a key that ends in the chest number; 1 is the full count for
    // this chest.
    EXPECT_EQ(user()->getIntegerKeyInfo("stateGiftLevel4"), 1);
    EXPECT_FALSE(chestButton(screen, kOnceChest)->isVisible());
    EXPECT_FALSE(screen->getPopupContainer()->isVisible());
    EXPECT_EQ(chestPopup(screen), nullptr);
}

TEST_F(StageChestTest, AChestOfTwoClaimsStaysAfterTheFirstAndGoesAfterTheSecond) {
    setHighest(31);
    user()->setIntegerUserInfo("highestLevle", 32);  // stage 32 cleared
    StageSelectLayer* screen = open(31);
    // This chest allows two claims. After the first, 1 < 2 keeps the button; after the second it
    // goes.
    for (int claim = 1; claim <= 2; ++claim) {
        SCOPED_TRACE(claim);
        engine::ui::Button* button = chestButton(screen, kTwiceChest);
        ASSERT_TRUE(button->isVisible());
        screen->openChest(button, kTwiceChest);
        Node* popup = chestPopup(screen);
        ASSERT_NE(popup, nullptr);
        screen->claimChest(popup, kTwiceChest);
        step();
        EXPECT_EQ(user()->getIntegerKeyInfo("stateGiftLevel32"), claim);
        // The manager's count and the stored one must move together.
        EXPECT_EQ(chests()->read(kTwiceChest), claim);
        EXPECT_EQ(button->isVisible(), claim < 2);
    }
    // Exhausted: a tap opens nothing.
    screen->openChest(chestButton(screen, kTwiceChest), kTwiceChest);
    EXPECT_EQ(chestPopup(screen), nullptr);
}

TEST_F(StageChestTest, RewardSpritesArePlacedByTheNumberOfRewards) {
    constexpr int kMissingGoods = 999;
    struct Case {
        const char* name;
        std::vector<int> items;
        std::vector<engine::Vec2> places;  // of the shown sprites, in order
        int reported;
    };
    // Six rewards fill a row of four, 80 apart, and go on from the left in a second row 80 lower.
    // Two stand 100 apart around the middle. Nine are more than the eight sprites, so none is
    // shown, and without a report. Goods that the catalogue lacks leave their sprite hidden and
    // raise one assertion.
    const Case cases[] = {
        {"six rewards",
         {0, 1, 2, 8, 8, 8},
         {{-120, 65}, {-40, 65}, {40, 65}, {120, 65}, {-120, -15}, {-40, -15}},
         0},
        {"two rewards", {0, 1}, {{-50, 0}, {50, 0}}, 0},
        {"no rewards", {}, {}, 0},
        {"nine rewards", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0},
        {"goods the catalogue lacks", {kMissingGoods}, {}, 1},
    };
    setHighest(kOnceChest);
    StageSelectLayer* screen = open(0);
    StateGiftLogicManager::stateGiftStruct* record = chests()->getData(kOnceChest);
    // Kept so that the shared record can be given its own row back after the cases.
    const JsonReader::stateData* shipped = record->row;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record points at a copy that lives for one pass of the loop. The pop-up is removed
        // before the copy goes, and the pointer is set anew in the next pass.
        JsonReader::stateData row = *shipped;
        row.rewardItems = c.items;
        // Lists of equal length, with 7 for each amount, so the label text is the same for each
        // sprite and only the places differ.
        row.rewardAmounts.assign(c.items.size(), 7);
        record->row = &row;
        engine::resetAssertFailureCount();
        screen->openChest(chestButton(screen, kOnceChest), kOnceChest);
        Node* popup = chestPopup(screen);
        ASSERT_NE(popup, nullptr);
        std::vector<engine::Vec2> places;
        for (int i = 0; i < 8; ++i) {
            auto* sprite = engine::ui::seek<engine::Sprite>(popup, "Sprite_" + std::to_string(i));
            if (!sprite->isVisible()) continue;
            places.push_back(sprite->getPosition());
            ASSERT_FALSE(sprite->getChildren().empty());
            // The amount is the sprite's last child, placed 5 points in from its right edge.
            auto* amount = dynamic_cast<engine::ui::Text*>(sprite->getChildren().back());
            ASSERT_NE(amount, nullptr);
            EXPECT_EQ(amount->getString(), "7");
            EXPECT_FLOAT_EQ(amount->getPosition().x, sprite->getContentSize().width - 5.f);
        }
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(engine::assertFailureCount(), c.reported);
        popup->removeFromParent();
        step();
    }
    // The manager outlives this test, and the copies are gone by now; the record must point at the
    // table's row again.
    record->row = shipped;
}

TEST_F(StageChestTest, LookupsByChestNumber) {
    // There is no chest 5: reading gives -1, which differs from the 0 of an unclaimed chest, and
    // the other lookups answer false and null.
    EXPECT_EQ(chests()->read(5), -1);
    EXPECT_FALSE(chests()->isGetGift(5));
    EXPECT_EQ(chests()->getData(5), nullptr);
    chests()->write(5, 3);  // no row: nothing changes
    EXPECT_EQ(user()->getIntegerKeyInfo("stateGiftLevel5"), 0);

    // Looks at chests strictly before the given stage that still have a claim left. Chest 4 does
    // not count for stage 4 but does for stage 5. Once it is used up, stage 5 has none, while
    // stage 9 still has one among stages 6 to 8.
    EXPECT_FALSE(chests()->isGetGiftBeforeLevel(4));
    EXPECT_TRUE(chests()->isGetGiftBeforeLevel(5));  // chest 4, cleared or not
    chests()->write(4, 1);
    EXPECT_FALSE(chests()->isGetGiftBeforeLevel(5));
    EXPECT_TRUE(chests()->isGetGiftBeforeLevel(9));

    // Claims survive a new manager: they are read from the store.
    StateGiftLogicManager fresh;
    EXPECT_EQ(fresh.read(4), 1);
    EXPECT_FALSE(fresh.isGetGift(4));
}

TEST_F(StageChestTest, UnequalRewardListsPayTheShorterNumberOfPairs) {
    const std::string file = writablePath() + "chests.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the table is registered. The first row names the columns, and the bars separate the
    // values of a list.
    std::ofstream(file) << R"([["id", "stage", "items", "amounts", "claims"],
        [1, 3, "0|1|2", "10|20", 1], [2, 6, "0", "5|6|7", 1]])";
    JsonReader::getInstance()->regisiterFile(file.c_str(), 16);
    StateGiftLogicManager manager(file);
    ASSERT_EQ(manager.getRecords().size(), 2u);
    for (const StateGiftLogicManager::stateGiftStruct* record : manager.getRecords()) {
        EXPECT_EQ(record->row->rewardItems.size(), record->row->rewardAmounts.size());
    }
    // Looked up by the stage column, not by id: stage 3 has three items and two amounts and keeps
    // 2 pairs, stage 6 has one item and three amounts and keeps 1.
    EXPECT_EQ(manager.getData(3)->row->rewardItems.size(), 2u);
    EXPECT_EQ(manager.getData(6)->row->rewardItems.size(), 1u);
}

}  // namespace
