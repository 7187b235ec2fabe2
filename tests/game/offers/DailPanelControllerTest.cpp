// The lottery dial screen: paying a spin (10 and 9 diamonds), the walk stopping on each slot
// at its frame, the claim panel, a spin refused when its prize is on no slot, the walk's
// frame limit, and the back key during a spin.
#include <gtest/gtest.h>

#include <string>

#include "DialFixture.h"
#include "common/TextBuf.h"
#include "engine/2d/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "engine/base/Log.h"
#include "offers/DailPanelController.h"
#include "scene/TipsLayer.h"

namespace {

using dialtest::DialTest;

// Drives the dial as a player would: a test lays out the prize ids, opens the screen, sets the
// diamonds, presses spin and steps frames until the walk ends. Prize 14 is the lever for known
// outcomes, because it is forced while wing plane 1 is missing and it stands among the first ten
// ids. Group and ownership have to be set before the dial is opened, since the slots are filled
// then. The prize is credited when the claim panel appears, and claiming loads the next group and
// frees the buttons.
class DailPanelControllerTest : public DialTest {
protected:
    void TearDown() override {
        // The dial instance goes first, before the base TearDown puts the table rows back.
        DailPanelController::clearInstance();
        DialTest::TearDown();
    }
    // Builds the dial's scene and runs it.
    DailPanelController* openDial() {
        engine::Scene* scene = DailPanelController::scene();
        runScene(scene);
        step();
        return DailPanelController::GetInstance();
    }
    // Twelve distinct prizes with the forced prize 14 on `slot` (and on slot 0 too for slots
    // 10 and 11, so that the draw among the first ten still picks it).
    static std::string idsWithFourteenOn(int slot) {
        // For slot 3 this gives 1|2|3|14|4|5|6|7|8|9|10|11; for slot 11 it gives
        // 14|1|2|3|4|5|6|7|8|9|10|14.
        std::string ids;
        int filler = 1;
        for (int i = 0; i < DailPanelController::kSlots; ++i) {
            const bool fourteen = i == slot || (slot >= 10 && i == 0);
            // The filler number advances only where it is used, so the 14 leaves no gap in the
            // other ids.
            ids += (i ? "|" : "") + std::to_string(fourteen ? 14 : filler++);
        }
        return ids;
    }
    // Steps until the walk has stopped; returns the frame it stopped at (0 when it did not).
    int walk(DailPanelController* dial) {
        int frames = 0;
        for (int i = 0; i < 1000; ++i) {
            // The counter falls back to 0 in the step that ends the walk, so the stopping frame is
            // the count before that step plus one: 254 before and 0 after means 255.
            const int before = dial->getFrameCount();
            step();
            if (before > 0 && dial->getFrameCount() == 0) return before + 1;
            frames = dial->getFrameCount();
        }
        // Reached when no stop was seen in 1000 steps: 0 if the counter was at 0 after the last
        // step, -1 if it was still counting.
        return frames == 0 ? 0 : -1;
    }
    static engine::ui::Button* button(DailPanelController* dial, const char* name) {
        return engine::ui::seek<engine::ui::Button>(dial->getLayoutRoot(), name);
    }
    static TipsLayer* box(DailPanelController* dial) {
        // Without a child of that tag the cast yields null, which the tests read as no message
        // box.
        return dynamic_cast<TipsLayer*>(dial->getChildByTag(DailPanelController::kNoDiamondsTag));
    }
};

TEST_F(DailPanelControllerTest, TheSlotsShowTheFirstTwelvePrizesOfTheDrawnGroup) {
    own(userkey::kPlaneState, 2);
    // Fourteen ids for twelve slots: 16 and 17 fall off the end. Id 15 lands on slot 11, and as
    // fighter 2 is owned it is shown as prize 12.
    setAllGroups("1|2|3|4|5|6|7|8|9|10|11|15|16|17");
    DailPanelController* dial = openDial();
    for (int i = 0; i < 11; ++i) EXPECT_EQ(dial->getSlot(i)->getTag(), i + 1) << i;
    EXPECT_EQ(dial->getSlot(11)->getTag(), 12) << "an owned plane shows its substitute";
    EXPECT_EQ(dial->getSlot(12), nullptr);
    // Fewer ids than slots: the rest show no prize.
    setAllGroups("1|2");
    // Draws a group again and refills the slots of the open dial, so the old tags must be
    // overwritten even where the new list has no id.
    dial->loadRankGroup();
    EXPECT_EQ(dial->getSlot(1)->getTag(), 2);
    EXPECT_EQ(dial->getSlot(2)->getTag(), DailPanelController::kEmptySlotTag);
}

TEST_F(DailPanelControllerTest, ASpinCostsTenDiamondsAndNineAreNotEnough) {
    DailPanelController* dial = openDial();
    setDiamonds(9);
    dial->startCallBack(nullptr);
    EXPECT_EQ(diamonds(), 9);
    EXPECT_FALSE(dial->isSpinning());
    ASSERT_NE(box(dial), nullptr);
    EXPECT_EQ(box(dial)->getTextBuf()->getLabel()->getString(), "Insufficient gems!");
    // The box is taken away so that the null check after the second press speaks for that press
    // alone.
    box(dial)->removeFromParent();

    setDiamonds(10);
    dial->startCallBack(nullptr);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_TRUE(dial->isSpinning());
    EXPECT_EQ(box(dial), nullptr);
    EXPECT_FALSE(button(dial, DailPanelController::kSpinButton)->isEnabled());
    EXPECT_FALSE(button(dial, DailPanelController::kCloseButton)->isEnabled());
    // Both presses so far have clicked, the refused one as well as the paid one.
    EXPECT_EQ(effectsPlayed("audio/eft_choujaing_click.ogg"), 2);
    // Pressed again during the walk: nothing.
    setDiamonds(10);
    // The ten diamonds would pay for another spin, so the running walk is what stops this press.
    dial->startCallBack(nullptr);
    EXPECT_EQ(diamonds(), 10);
}

TEST_F(DailPanelControllerTest, TheWalkStopsOnThePrizeSlotAtItsFrame) {
    for (int slot = 0; slot < DailPanelController::kSlots; ++slot) {
        // With wing plane 1 owned, 14 would be neither forced nor shown as itself, so each round
        // starts without it.
        own(userkey::kWingState, 1, false);
        setAllGroups(idsWithFourteenOn(slot));
        DailPanelController* dial = openDial();
        setDiamonds(10);
        dial->startCallBack(nullptr);
        ASSERT_TRUE(dial->isSpinning()) << slot;
        // The walk can first stop on slot 2 at frame 255 and moves on one slot every 15 frames:
        // slot 3 at 270, slot 11 at 390, slot 0 at 405, slot 1 at 420. Lists with 14 on slot 0 as
        // well still stop on slot 10 (375) or 11 (390), because those come before 405.
        EXPECT_EQ(walk(dial), 255 + 15 * ((slot + 10) % 12)) << slot;
        EXPECT_EQ(dial->highlight()->getPosition(), dial->getSlot(slot)->getPosition()) << slot;
        // The slot index is back at 0 after the stop, while the highlight itself stays on the
        // prize.
        EXPECT_EQ(dial->getHighlightedSlot(), 0);
    }
}

TEST_F(DailPanelControllerTest, TheClaimPanelCreditsThePrizeAndClaimingStartsAgain) {
    setAllGroups(idsWithFourteenOn(2));
    DailPanelController* dial = openDial();
    setDiamonds(10);
    dial->startCallBack(nullptr);
    ASSERT_EQ(walk(dial), 255);
    EXPECT_FALSE(dial->isClaimPanelShown());
    // The panel does not come with the stop; it needs this half second and one more frame.
    stepSeconds(0.5f);
    step();
    ASSERT_TRUE(dial->isClaimPanelShown());
    EXPECT_TRUE(UserInfo::getInstance()->getboolKeyInfo(userKeyFor(userkey::kWingState, 1).c_str()))
        << "credited when the panel shows";
    engine::Node* root = dial->getLayoutRoot();
    EXPECT_NE(root->getChildByTag(DailPanelController::kDimTag), nullptr);
    EXPECT_NE(root->getChildByTag(DailPanelController::kIconTag), nullptr);
    // The spin lasts until the prize is claimed, so the dial cannot be closed while the panel is
    // up.
    EXPECT_TRUE(dial->isSpinning());
    EXPECT_FALSE(button(dial, DailPanelController::kCloseButton)->isEnabled());

    // Wing plane 1 is owned now: the next group shows its substitute (prize 3) on slot 2.
    setAllGroups("1|2|14|4|5|6|7|8|9|10|11|12");
    dial->getCallBack(nullptr);
    EXPECT_FALSE(dial->isSpinning());
    EXPECT_FALSE(dial->isClaimPanelShown());
    EXPECT_EQ(root->getChildByTag(DailPanelController::kClaimTag), nullptr);
    EXPECT_EQ(dial->getSlot(2)->getTag(), 3);
    EXPECT_TRUE(button(dial, DailPanelController::kSpinButton)->isEnabled());
    EXPECT_TRUE(button(dial, DailPanelController::kCloseButton)->isEnabled());
}

TEST_F(DailPanelControllerTest, APrizeOnNoSlotIsRefusedBeforeAnythingIsPaid) {
    setAllGroups(idsWithFourteenOn(3));
    DailPanelController* dial = openDial();
    // The draw still yields 14, but no slot carries its tag any more. The check has to come before
    // the payment, or the ten diamonds would be lost.
    dial->getSlot(3)->setTag(DailPanelController::kEmptySlotTag);
    setDiamonds(10);
    dial->startCallBack(nullptr);
    EXPECT_EQ(diamonds(), 10);
    EXPECT_FALSE(dial->isSpinning());
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

TEST_F(DailPanelControllerTest, AWalkThatCannotFindItsPrizeStopsAtTheFrameLimit) {
    setAllGroups(idsWithFourteenOn(3));
    DailPanelController* dial = openDial();
    setDiamonds(10);
    dial->startCallBack(nullptr);
    // The tag is removed after the spin was accepted, so the walk is already running when its
    // target disappears.
    dial->getSlot(3)->setTag(DailPanelController::kEmptySlotTag);
    EXPECT_EQ(walk(dial), DailPanelController::kWalkFrameLimit);
}

TEST_F(DailPanelControllerTest, TheBackKeyDoesNothingDuringASpin) {
    setAllGroups(idsWithFourteenOn(2));
    DailPanelController* dial = openDial();
    setDiamonds(10);
    dial->startCallBack(nullptr);
    UserInfo* user = UserInfo::getInstance();
    const int count = user->getKeyEventCount();
    // Neither the key event count nor the back sound may change, so the key is ignored entirely
    // and not just kept from closing the dial.
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(user->getKeyEventCount(), count);
    EXPECT_EQ(effectsPlayed("audio/eft_ui_back.ogg"), 0);
    EXPECT_TRUE(dial->isSpinning());
}

}  // namespace
