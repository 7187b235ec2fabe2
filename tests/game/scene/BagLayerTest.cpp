/*
 * Checks the bag screen from two sides: the stored slots and the nodes it builds from them. A test
 * writes slots through the fixture, opens the layer or runs its static tidy, then reads the slots
 * back and sorts the scroll view's children by class into buttons, frames and shines. Opening and
 * closing both tidy the slots while a redraw alone does not, so a test that needs holes or split
 * stacks on an open bag must write them after opening. Tests that look at the bag after it has
 * closed hold their own reference to it.
 */
#include "scene/BagLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ClickSound.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/input/EventKeyboard.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/scene/BagFixture.h"
#include "scene/BagPropInfoLayer.h"
#include "scene/TipsLayer.h"

namespace {

using bag::Slot;
using bagtest::kChip;
using bagtest::kCrystal;
using bagtest::kMedal;
using bagtest::kPlate;
using engine::EventKeyboard;

class BagLayerTest : public bagtest::BagTest {
protected:
    // Gives back null when creation fails, so a caller can assert on it. The step lets the scene
    // run once with the bag in it before any check.
    BagLayer* open() {
        BagLayer* bagLayer = BagLayer::create();
        if (bagLayer) screen()->addChild(bagLayer, 1);
        step();
        return bagLayer;
    }
    // What the grid shows: the buttons of its stacks, by slot.
    static std::vector<engine::ui::Button*> buttons(BagLayer* bagLayer) {
        // Keeps the order of the children, which the tests rely on when they index the result. The
        // pointers belong to the grid, so the tests take a new list after each redraw.
        std::vector<engine::ui::Button*> found;
        for (engine::Node* child : bagLayer->getScrollView()->getInnerContainer()->getChildren())
            if (auto* b = dynamic_cast<engine::ui::Button*>(child)) found.push_back(b);
        return found;
    }
    // The test is a plain function pointer, so isFrame and isShine can be passed by name. Direct
    // children alone are counted; anything nested inside a button is missed.
    static int countOf(BagLayer* bagLayer, bool (*is)(engine::Node*)) {
        int n = 0;
        for (engine::Node* child : bagLayer->getScrollView()->getInnerContainer()->getChildren())
            if (is(child)) ++n;
        return n;
    }
    static bool isFrame(engine::Node* n) { return dynamic_cast<engine::Sprite*>(n) != nullptr; }
    static bool isShine(engine::Node* n) { return dynamic_cast<engine::Armature*>(n) != nullptr; }
    // Null means the stack shows no amount, which is the expected answer for goods that do not
    // stack.
    static engine::LabelAtlas* amountLabel(engine::Node* button) {
        for (engine::Node* child : button->getChildren())
            if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) return label;
        return nullptr;
    }
};

// Both lists are whole bags from slot 0 up, and {-1, 0} stands for a hole.
struct TidyCase {
    const char* name;
    std::vector<Slot> before;
    std::vector<Slot> after;
};

TEST_F(BagLayerTest, TheTidyMergesStacksUpToTheirLimitAndDropsHoles) {
    // Two crystal stacks of 60 make 120, so 99 stay in the first and 21 go to the second. In the
    // order row the plates 5 + 95 fill the first stack to 99 and leave 1 where the 95 lay, ahead
    // of the medal; the last 3 raise it to 4. An oversized stack is cut to 99 when a second one of
    // its goods turns up, not on its own: 150 and 10 become 99 and 61.
    const TidyCase cases[] = {
        {"a hole between two stacks of one goods", {{kChip, 3}, {-1, 0}, {kChip, 4}}, {{kChip, 7}}},
        {"two stacks over the limit", {{kCrystal, 60}, {kCrystal, 60}}, {{kCrystal, 99}, {kCrystal, 21}}},
        {"a single stack over the limit stays", {{kCrystal, 150}}, {{kCrystal, 150}}},
        {"merging into a stack over the limit", {{kCrystal, 150}, {kCrystal, 10}}, {{kCrystal, 99}, {kCrystal, 61}}},
        {"goods that never stack", {{kMedal, 1}, {kMedal, 1}, {kMedal, 2}}, {{kMedal, 1}, {kMedal, 1}, {kMedal, 2}}},
        {"an empty stack goes", {{kPlate, 0}, {kChip, 2}}, {{kChip, 2}}},
        {"order of first appearance",
         {{kPlate, 5}, {kChip, 1}, {-1, 0}, {kPlate, 95}, {kMedal, 1}, {kChip, 1}, {kPlate, 3}},
         {{kPlate, 99}, {kChip, 2}, {kPlate, 4}, {kMedal, 1}}},
        {"goods the catalogue does not hold never merge", {{50, 2}, {50, 3}}, {{50, 2}, {50, 3}}},
        {"an empty bag", {}, {}},
    };
    for (const TidyCase& c : cases) {
        SCOPED_TRACE(c.name);
        setSlots(c.before);
        // A marker just past the end. Were the tidy to read beyond the count, the first row would
        // end with 16 chips instead of 7.
        bag::writeSlot(static_cast<int>(c.before.size()), Slot{kChip, 9});  // above the count
        BagLayer::doSort();
        // Compares length as well as content, so the count has to shrink with the merge: the first
        // row goes from 3 slots to 1, and slots 1 and 2 must then read as holes.
        EXPECT_EQ(slots(), c.after);
        // The slots the list gave up hold holes; slots above the old count are not touched.
        for (size_t i = c.after.size(); i < c.before.size(); ++i)
            EXPECT_EQ(bag::readSlot(static_cast<int>(i)), Slot{}) << i;
        EXPECT_EQ(bag::readSlot(static_cast<int>(c.before.size())), (Slot{kChip, 9}));
    }
}

TEST_F(BagLayerTest, AFreshBagShowsFifteenRowsOfEmptyFrames) {
    // Fixes the cell size, since the heights and centres below are worked out from a frame 80
    // high.
    cacheFrame(BagLayer::kCellFrame, 100.f, 80.f);
    BagLayer* bagLayer = open();
    ASSERT_NE(bagLayer, nullptr);
    ASSERT_NE(bagLayer->getScrollView(), nullptr);
    // 15 rows of 3 columns.
    EXPECT_EQ(bag::size(), 45);
    EXPECT_EQ(countOf(bagLayer, isFrame), 45);
    EXPECT_TRUE(buttons(bagLayer).empty());
    const engine::Size inner = bagLayer->getScrollView()->getInnerContainerSize();
    // Each row takes 80 + 13 = 93, so 15 rows need 1395, and the margin of 15 brings it to 1410.
    EXPECT_FLOAT_EQ(inner.height, (80.f + 13.f) * 15 + 15.f);
    EXPECT_TRUE(bagLayer->getScrollView()->isBounceEnabled());
    EXPECT_EQ(bagLayer->getScrollView()->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    EXPECT_FALSE(engine::ui::seek<engine::Node>(bagLayer->getLayout(), BagLayer::kTidyButton)->isVisible());

    // Cell centres: three columns around the middle, rows from the top.
    std::vector<engine::Vec2> centres;
    // With no stacks in the bag the children are the 45 frames alone, so the index here is the
    // cell number.
    for (engine::Node* child : bagLayer->getScrollView()->getInnerContainer()->getChildren())
        centres.push_back(child->getPosition());
    ASSERT_EQ(centres.size(), 45u);
    EXPECT_FLOAT_EQ(centres[0].x, inner.width / 2.f - 126.f);
    EXPECT_FLOAT_EQ(centres[2].x, inner.width / 2.f + 126.f);
    // Half a cell below the top margin: 1410 - 15 - 40 = 1355. Cell 3 starts the second row, one
    // pitch of 93 lower at 1262.
    EXPECT_FLOAT_EQ(centres[0].y, inner.height - 15.f - 40.f);
    EXPECT_FLOAT_EQ(centres[3].y, inner.height - 15.f - 40.f - 93.f);
}

TEST_F(BagLayerTest, OpeningTidiesAndDrawsAButtonPerStack) {
    // The tidy on opening joins the chips into 7 in slot 0 and moves the medal from slot 2 to slot
    // 1.
    setSlots({{kChip, 3}, {-1, 0}, {kMedal, 1}, {kChip, 4}});
    BagLayer* bagLayer = open();
    EXPECT_EQ(slots(), (std::vector<Slot>{{kChip, 7}, {kMedal, 1}}));
    std::vector<engine::ui::Button*> shown = buttons(bagLayer);
    ASSERT_EQ(shown.size(), 2u);
    // The tag carries the slot number, which stays right even where the place in the button list
    // differs from it.
    EXPECT_EQ(shown[0]->getTag(), 0);
    EXPECT_EQ(shown[0]->getNormalPicture().name, "chip.png");
    EXPECT_EQ(shown[1]->getTag(), 1);
    EXPECT_EQ(countOf(bagLayer, isShine), 2);
    // Only goods that stack show their amount.
    engine::LabelAtlas* amount = amountLabel(shown[0]);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "7");
    EXPECT_EQ(amount->getCharMapFile(), BagLayer::kAmountDigits);
    EXPECT_EQ(amountLabel(shown[1]), nullptr);

    // A stack left at 0 by the hangar is drawn until the next tidy.
    bag::writeSlot(1, Slot{kMedal, 0});
    // Redraws without tidying; a tidy would have dropped the empty stack.
    bagLayer->refreshBag();
    EXPECT_EQ(buttons(bagLayer).size(), 2u);
}

TEST_F(BagLayerTest, ClosingRunsTheCallbackThenTidiesThenRemovesTheBag) {
    BagLayer* bagLayer = open();
    // Closing takes the bag off its parent, and getParent is still called on it afterwards.
    engine::RefPtr<BagLayer> held(bagLayer);
    // Written after opening, because the tidy on opening would already have merged the two stacks.
    setSlots({{kChip, 1}, {kChip, 1}});
    std::vector<Slot> seenByCallback;
    engine::Node* passed = nullptr;
    bagLayer->setCloseCallback([&](engine::Node* node) {
        passed = node;
        seenByCallback = slots();
    });
    ASSERT_TRUE(clickWidget(BagLayer::kCloseButton, bagLayer->getLayout()));
    EXPECT_EQ(passed, bagLayer);
    // Two separate stacks prove that the callback ran before the tidy; the merged stack is seen
    // once the click is over.
    EXPECT_EQ(seenByCallback.size(), 2u);
    EXPECT_EQ(slots(), (std::vector<Slot>{{kChip, 2}}));
    EXPECT_EQ(bagLayer->getParent(), nullptr);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 1);
}

TEST_F(BagLayerTest, TheBagTakesEveryTouchAndTheBackKeyClosesIt) {
    BagLayer* bagLayer = open();
    engine::RefPtr<BagLayer> held(bagLayer);
    // A tap on the bag away from its buttons neither reaches the screen below nor closes the bag.
    tap({20.f, 20.f});
    EXPECT_EQ(screenTouches(), 0);
    EXPECT_EQ(bagLayer->getParent(), screen());

    // A press another pop-up has taken is only noted.
    UserInfo* user = UserInfo::getInstance();
    // Puts the count one ahead of the last number the bag has noted, as a pop-up that used the key
    // would. The first release just catches up, so it takes a second one to close.
    user->setKeyEventCount(user->getKeyEventCount() + 1);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(bagLayer->getParent(), screen());
    // Pressing does nothing; the bag acts on the release.
    keyPressed(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(bagLayer->getParent(), screen());
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(bagLayer->getParent(), nullptr);
    // Closing leaves the count one ahead again, the same state that was set up by hand above.
    EXPECT_EQ(user->getKeyEventCount(), user->getKeyEventLastNum() + 1);
}

TEST_F(BagLayerTest, TappingAStackOpensItsPopUpAndAHoleDoesNothing) {
    setSlots({{kChip, 5}, {kPlate, 2}});
    BagLayer* bagLayer = open();
    bag::writeSlot(1, Slot{});  // sold from elsewhere: a hole until the next tidy
    // The button was drawn while slot 1 still held plates, so it outlives its stack until the next
    // redraw.
    engine::ui::Button* hole = buttons(bagLayer)[1];
    bagLayer->propClickEvent(hole);
    for (engine::Node* child : bagLayer->getChildren()) EXPECT_EQ(dynamic_cast<BagPropInfoLayer*>(child), nullptr);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 0);

    bagLayer->propClickEvent(buttons(bagLayer)[0]);
    BagPropInfoLayer* popup = nullptr;
    for (engine::Node* child : bagLayer->getChildren())
        if (auto* p = dynamic_cast<BagPropInfoLayer*>(child)) popup = p;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSlot(), 0);
    EXPECT_EQ(popup->getLocalZOrder(), BagLayer::kPropPopupZOrder);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 1);

    // Selling the last units closes the pop-up and redraws the grid without a tidy.
    bag::writeSlot(0, Slot{kChip, 1});
    popup->sellClickEvent(nullptr);
    step();
    EXPECT_EQ(buttons(bagLayer).size(), 0u);
    // No button is left but the count is still 2: both slots are holes that no tidy has removed.
    EXPECT_EQ(bag::count(), 2);

    // The back key while a pop-up shows closes the whole bag.
    bag::writeSlot(1, Slot{kPlate, 2});
    bagLayer->refreshBag();
    // Slot 0 is a hole now, so the first button in the list is the one for slot 1.
    bagLayer->propClickEvent(buttons(bagLayer)[0]);
    engine::RefPtr<BagLayer> held(bagLayer);
    keyReleased(EventKeyboard::KeyCode::KEY_ESCAPE);
    EXPECT_EQ(bagLayer->getParent(), nullptr);
}

TEST_F(BagLayerTest, TheTipBoxBelongsToTheBag) {
    BagLayer* bagLayer = open();
    bool ok = false;
    bagLayer->showTipBox(BagPropInfoLayer::kStaminaFullTip, [&ok] { ok = true; });
    TipsLayer* box = nullptr;
    // The box is looked for among the bag's own children, so one added to the screen instead would
    // fail here.
    for (engine::Node* child : bagLayer->getChildren())
        if (auto* b = dynamic_cast<TipsLayer*>(child)) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), BagLayer::kTipBoxZOrder);
    ASSERT_TRUE(clickWidget(TipsLayer::kOkButton, box->getLayout()));
    EXPECT_TRUE(ok);
}

}  // namespace
