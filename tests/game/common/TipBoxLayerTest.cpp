/*
 * Checks the one-button and the two-button message box, which both come as a TipsLayer and differ
 * in the buttons they show. A box is added to the fixture's screen, which counts the touches that
 * get past it, and is then pressed through its buttons. A press must run its own callback and take
 * the box off the screen.
 */
#include "common/TipBoxLayer.h"

#include <gtest/gtest.h>

#include "common/TextBuf.h"
#include "common/TipBoxChoiceLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/ScreenTestFixture.h"
#include "scene/TipsLayer.h"

namespace {

using TipBoxTest = screentest::ScreenTest;

bool shown(TipsLayer* box, const char* button) { return box->getButton(button)->isVisible(); }

TEST_F(TipBoxTest, TheOneButtonBoxRunsItsCallbackThenCloses) {
    int ran = 0;
    TipsLayer* box = TipBoxLayer::create("You do not have enough stamina", [&ran] { ++ran; });
    ASSERT_NE(box, nullptr);
    // Closing takes the box from its parent, which may drop the last reference; this one keeps it
    // valid for the getParent() check below.
    engine::RefPtr<TipsLayer> held(box);
    screen()->addChild(box, 1);
    step();
    EXPECT_TRUE(shown(box, TipsLayer::kOkButton));
    EXPECT_FLOAT_EQ(box->getButton(TipsLayer::kOkButton)->getPositionX(), 0.f);
    EXPECT_FALSE(shown(box, TipsLayer::kCancelButton));
    EXPECT_FALSE(shown(box, TipsLayer::kChallengeButton));

    // A tap away from the button: the open box keeps it from the screen. The same tap after
    // closing is counted, which proves that the zero came from the box.
    tap({10.f, 10.f});
    EXPECT_EQ(screenTouches(), 0);
    ASSERT_TRUE(clickWidget(TipsLayer::kOkButton, box));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(screenTouches(), 0);
    tap({10.f, 10.f});
    EXPECT_EQ(screenTouches(), 1);
}

TEST_F(TipBoxTest, ANullMessageShowsAnEmptyText) {
    TipsLayer* box = TipBoxLayer::create(nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    screen()->addChild(box);
    EXPECT_EQ(box->getTextBuf()->getLabel()->getString(), "");
    TipsLayer* choice = TipBoxChoiceLayer::create(nullptr, nullptr, nullptr);
    ASSERT_NE(choice, nullptr);
    screen()->addChild(choice);
    EXPECT_EQ(choice->getTextBuf()->getLabel()->getString(), "");
}

TEST_F(TipBoxTest, TheChoiceBoxRunsTheCallbackOfThePressedButton) {
    const char* pressedButtons[] = {TipsLayer::kOkButton, TipsLayer::kCancelButton};
    for (const char* pressed : pressedButtons) {
        SCOPED_TRACE(pressed);
        // Fresh counters in each round, so that a callback run in the first round cannot hide a
        // wrong one in the second.
        int oks = 0, cancels = 0;
        TipsLayer* box =
            TipBoxChoiceLayer::create("Update?", [&oks] { ++oks; }, [&cancels] { ++cancels; });
        ASSERT_NE(box, nullptr);
        engine::RefPtr<TipsLayer> held(box);
        screen()->addChild(box, 1);
        step();
        EXPECT_TRUE(shown(box, TipsLayer::kCancelButton));
        EXPECT_FALSE(shown(box, TipsLayer::kChallengeButton));
        ASSERT_TRUE(clickWidget(pressed, box));
        // Compares pointers, not texts; that works because pressed was copied from this same
        // constant.
        bool okPressed = pressed == TipsLayer::kOkButton;
        EXPECT_EQ(oks, okPressed ? 1 : 0);
        EXPECT_EQ(cancels, okPressed ? 0 : 1);
        EXPECT_EQ(box->getParent(), nullptr);
    }
}

TEST_F(TipBoxTest, AChoiceWithoutCancelIsTheOneButtonBox) {
    // A null cancel callback turns the choice into a plain message, so each button must match the
    // single box in visibility and position.
    TipsLayer* choice = TipBoxChoiceLayer::create("m", [] {}, nullptr);
    TipsLayer* single = TipBoxLayer::create("m", [] {});
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(single, nullptr);
    // Added, as callers do (the opening timeline holds a dialog until it is cleaned up).
    screen()->addChild(choice);
    screen()->addChild(single);
    const char* buttons[] = {TipsLayer::kOkButton, TipsLayer::kCancelButton,
                             TipsLayer::kChallengeButton};
    for (const char* b : buttons) {
        SCOPED_TRACE(b);
        EXPECT_EQ(shown(choice, b), shown(single, b));
        EXPECT_EQ(choice->getButton(b)->getPosition(), single->getButton(b)->getPosition());
    }
}

}  // namespace
