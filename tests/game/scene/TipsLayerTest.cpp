/*
 * Drives the message dialog from the outside and checks which buttons appear, what pressing them
 * does, and how touches, keys and the message text are handled. Tests open the dialog on the
 * fixture's screen, press widgets by name, then read back its parent, the click sound count and
 * the touches that got through to the screen. Closing takes the dialog off its parent, which may
 * hold the last reference, so a test that inspects it after a press takes its own reference first.
 */
#include "scene/TipsLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "common/TextBuf.h"
#include "engine/base/Director.h"
#include "engine/input/EventKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/ScreenTestFixture.h"

namespace {

using engine::EventKeyboard;
using engine::ui::Button;

class TipsLayerTest : public screentest::ScreenTest {
protected:
    // The returned pointer is not an owning one: the screen keeps the dialog once it is added, and
    // a failed create comes back as null for the caller to assert on.
    TipsLayer* open(TipsLayer::Callback ok, TipsLayer::Callback cancel,
                    TipsLayer::Callback challenge, const std::string& text = "Not available yet") {
        TipsLayer* dialog = TipsLayer::create(text, std::move(ok), std::move(cancel),
                                              std::move(challenge));
        if (dialog) screen()->addChild(dialog, 1);
        step();
        return dialog;
    }
    // Reads the dialog itself, so after a close the caller must still hold a reference to it.
    bool isOpen(const TipsLayer* dialog) const { return dialog->getParent() == screen(); }
};

// The first three flags say which callbacks are passed in; the last three are the layout expected
// from them.
struct ButtonCase {
    const char* name;
    bool ok, cancel, challenge;
    bool cancelShown, challengeShown, okMovedToCentre;
};

TEST_F(TipsLayerTest, TheCallbacksGivenDecideWhichButtonsShow) {
    // Challenge needs a cancel callback beside it and then takes its place: with all three given,
    // cancel is hidden. Ok plus challenge without cancel shows ok alone, centred as if challenge
    // had not been passed.
    const ButtonCase cases[] = {
        {"ok only", true, false, false, false, false, true},
        {"nothing at all", false, false, false, false, false, true},
        {"ok and cancel", true, true, false, true, false, false},
        {"all three", true, true, true, false, true, false},
        {"ok and challenge", true, false, true, false, false, true},
    };
    auto some = [] {};
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        TipsLayer* dialog = open(c.ok ? TipsLayer::Callback(some) : nullptr,
                                 c.cancel ? TipsLayer::Callback(some) : nullptr,
                                 c.challenge ? TipsLayer::Callback(some) : nullptr);
        ASSERT_NE(dialog, nullptr);
        Button* okButton = dialog->getButton(TipsLayer::kOkButton);
        ASSERT_NE(okButton, nullptr);
        EXPECT_TRUE(okButton->isVisible());
        EXPECT_EQ(dialog->getButton(TipsLayer::kCancelButton)->isVisible(), c.cancelShown);
        EXPECT_EQ(dialog->getButton(TipsLayer::kChallengeButton)->isVisible(), c.challengeShown);
        if (c.okMovedToCentre) EXPECT_FLOAT_EQ(okButton->getPositionX(), 0.f);
        else EXPECT_NE(okButton->getPositionX(), 0.f);
        // Clears the screen so that the next row starts without this dialog on top.
        dialog->removeFromParent();
    }
}

TEST_F(TipsLayerTest, EachButtonRunsOnlyItsOwnCallbackThenClosesWithAClick) {
    const char* buttons[] = {TipsLayer::kOkButton, TipsLayer::kCancelButton,
                             TipsLayer::kChallengeButton};
    for (const char* pressed : buttons) {
        SCOPED_TRACE(pressed);
        std::string ran;
        // Cancel and challenge never show together, so each is pressed on the dialog that shows it.
        bool withChallenge = std::string(pressed) == TipsLayer::kChallengeButton;
        // The cancel callback is passed in the challenge round too, because challenge stays hidden
        // without it. The capturing lambda shares no type with nullptr, so the explicit Callback
        // gives the conditional one.
        TipsLayer* dialog = open([&ran] { ran += "ok "; },
                                 [&ran] { ran += "cancel "; },
                                 withChallenge ? TipsLayer::Callback([&ran] { ran += "challenge "; })
                                               : nullptr);
        ASSERT_NE(dialog, nullptr);
        engine::RefPtr<TipsLayer> held(dialog);
        // The sound count adds up over the three rounds, so each round compares against its own
        // starting value.
        long clicksBefore = effectsPlayed(TipsLayer::kClickSound);
        ASSERT_TRUE(clickWidget(pressed, dialog));
        std::string expected = std::string(pressed) == TipsLayer::kOkButton       ? "ok "
                               : std::string(pressed) == TipsLayer::kCancelButton ? "cancel "
                                                                                   : "challenge ";
        // The exact string catches a callback that runs twice, as "ok ok ", as well as a wrong
        // one.
        EXPECT_EQ(ran, expected);
        EXPECT_FALSE(isOpen(dialog));
        EXPECT_EQ(effectsPlayed(TipsLayer::kClickSound), clicksBefore + 1);
        EXPECT_EQ(screenTouches(), 0);
    }
}

TEST_F(TipsLayerTest, TheCloseButtonRunsNoCallbackAtAll) {
    int ran = 0;
    // Copies of this lambda share one counter through the reference, so a call to whichever
    // callback would show.
    auto count = [&ran] { ++ran; };
    TipsLayer* dialog = open(count, count, count);
    engine::RefPtr<TipsLayer> held(dialog);
    ASSERT_TRUE(clickWidget(TipsLayer::kCloseButton, dialog));
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_EQ(effectsPlayed(TipsLayer::kClickSound), 1);
}

TEST_F(TipsLayerTest, AnEmptyOkCallbackStillClosesTheDialog) {
    TipsLayer* dialog = open(nullptr, nullptr, nullptr);
    engine::RefPtr<TipsLayer> held(dialog);
    ASSERT_TRUE(clickWidget(TipsLayer::kOkButton, dialog));
    EXPECT_FALSE(isOpen(dialog));
}

TEST_F(TipsLayerTest, TouchesOutsideThePanelAreTakenAndDoNothing) {
    int ran = 0;
    TipsLayer* dialog = open([&ran] { ++ran; }, nullptr, nullptr);
    const engine::Vec2 corners[] = {{5.f, 5.f}, {475.f, 849.f}, {20.f, 700.f}};
    for (const engine::Vec2& at : corners) tap(at);
    EXPECT_EQ(screenTouches(), 0);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(isOpen(dialog));
    dialog->removeFromParent();
    // The same point now reaches the screen, which proves that the earlier zero came from the
    // dialog taking the touch and not from a tap that missed.
    tap(corners[0]);
    EXPECT_EQ(screenTouches(), 1);
}

TEST_F(TipsLayerTest, TheMessageIsShownThroughItsTextHolderOnTheLayout) {
    TipsLayer* dialog = open(nullptr, nullptr, nullptr, "Purchase successful！");
    TextBuf* holder = dialog->getTextBuf();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getParent(), dialog->getLayout());
    EXPECT_EQ(holder->getLocalZOrder(), 1);
    ASSERT_NE(holder->getLabel(), nullptr);
    EXPECT_EQ(holder->getLabel()->getString(), "Purchase successful！");
    dialog->setString("again");
    EXPECT_EQ(holder->getLabel()->getString(), "again");
    EXPECT_EQ(dialog->getLayout()->getName(), TipsLayer::kLayoutName);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(dialog->getLayout()->getPosition(),
              (engine::Vec2{visible.width / 2.f, visible.height / 2.f}));
    // An action is still running on the layout after the single step made by open().
    EXPECT_EQ(dialog->getLayout()->getNumberOfRunningActions(), 1u);
}

TEST_F(TipsLayerTest, TheBackKeyLeavesTheDialogOpen) {
    TipsLayer* dialog = open(nullptr, nullptr, nullptr);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    keyReleased(EventKeyboard::KeyCode::KEY_BACKSPACE);
    EXPECT_TRUE(isOpen(dialog));
}

TEST_F(TipsLayerTest, ACallbackThatTakesTheScreenAwayIsSafe) {
    // The dialog hangs under a layer of its own, so its callback can remove that whole branch
    // while the dialog's click is still being handled.
    engine::Layer* popupScreen = engine::Layer::create();
    screen()->addChild(popupScreen);
    bool ran = false;
    TipsLayer* dialog = TipsLayer::create(
        "x", [&] { ran = true; popupScreen->removeFromParent(); }, nullptr, nullptr);
    popupScreen->addChild(dialog);
    step();
    // No extra reference is held here on purpose: one would keep the dialog alive and hide the
    // case under test. The pointer must not be used after this click.
    ASSERT_TRUE(clickWidget(TipsLayer::kOkButton, dialog));
    EXPECT_TRUE(ran);
    EXPECT_EQ(screen()->getChildrenCount(), 0u);
}

}  // namespace
