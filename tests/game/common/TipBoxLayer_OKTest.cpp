/*
 * Checks the message box that has an OK button only. Each test opens it over the fixture's screen,
 * whose touch count shows whether anything got through. Pressing OK is the one input here that
 * closes the box; touches elsewhere and the back keys leave it open. The remaining tests look at
 * how the message is laid out.
 */
#include "common/TipBoxLayer_OK.h"

#include <gtest/gtest.h>

#include "engine/input/EventKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/ScreenTestFixture.h"

namespace {

using engine::EventKeyboard;

class TipBoxLayer_OKTest : public screentest::ScreenTest {
protected:
    // Adds the box above the screen's other children and steps once so that it is live before
    // input arrives. A failed create skips the adding and comes back as null, for the test to
    // assert on.
    TipBoxLayer_OK* open(const char* text, TipBoxLayer_OK::Callback callback) {
        TipBoxLayer_OK* box = TipBoxLayer_OK::create(text, std::move(callback));
        if (box) screen()->addChild(box, 1);
        step();
        return box;
    }
};

TEST_F(TipBoxLayer_OKTest, OkRunsTheCallbackAndClosesWithoutASound) {
    int ran = 0;
    TipBoxLayer_OK* box = open("Redeemed,Get Rewards：\n", [&ran] { ++ran; });
    ASSERT_NE(box, nullptr);
    // Keeps the box alive after OK has removed it from the screen, so its parent can still be
    // read.
    engine::RefPtr<TipBoxLayer_OK> held(box);
    ASSERT_TRUE(clickWidget(TipBoxLayer_OK::kOkButton, box));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(box->getParent(), nullptr);
    // The fixture turned effects on and emptied the record, so an empty list means that no sound
    // was asked for, not that sound was off.
    EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->effectCalls().empty());
    EXPECT_EQ(screenTouches(), 0);
}

TEST_F(TipBoxLayer_OKTest, AnEmptyCallbackOnlyCloses) {
    TipBoxLayer_OK* box = open("x", nullptr);
    engine::RefPtr<TipBoxLayer_OK> held(box);
    ASSERT_TRUE(clickWidget(TipBoxLayer_OK::kOkButton, box));
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(TipBoxLayer_OKTest, TouchesAnywhereButOkAreSwallowedAndChangeNothing) {
    int ran = 0;
    TipBoxLayer_OK* box = open("x", [&ran] { ++ran; });
    const engine::Vec2 places[] = {{5.f, 5.f}, {240.f, 427.f}, {470.f, 840.f}};
    for (const engine::Vec2& at : places) {
        touchBegan(at);
        // The finger moves a little before it lifts, so all three touch phases are sent at each
        // place.
        touchMoved(at + engine::Vec2{3.f, 3.f});
        touchEnded(at + engine::Vec2{3.f, 3.f});
    }
    EXPECT_EQ(screenTouches(), 0);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(box->getParent(), screen());
}

TEST_F(TipBoxLayer_OKTest, TheBackKeyDoesNotCloseIt) {
    TipBoxLayer_OK* box = open("x", nullptr);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    keyReleased(EventKeyboard::KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(box->getParent(), screen());
}

TEST_F(TipBoxLayer_OKTest, TheMessageIsLaidOutInTheAreaOfThePanel) {
    // 600 wide letters are far more than the area holds. The label must keep the whole string and
    // still measure 350 by 130, not grow with the text.
    const std::string longText(600, 'w');
    TipBoxLayer_OK* box = open(longText.c_str(), nullptr);
    engine::ui::Text* message = box->getMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), longText);
    EXPECT_FLOAT_EQ(message->getFontSize(), TipBoxLayer_OK::kFontSize);
    EXPECT_EQ(message->getFontName(), "");
    EXPECT_EQ(message->getParent()->getName(), TipBoxLayer_OK::kPanelName);
    // The position is relative to the panel, the label's parent, not to the screen.
    EXPECT_EQ(message->getPosition(), (engine::Vec2{210.f, 115.f}));
    EXPECT_EQ(message->getTextAreaSize(), (engine::Size{350.f, 130.f}));
    EXPECT_EQ(message->getContentSize(), (engine::Size{350.f, 130.f}));
    EXPECT_EQ(box->getLayoutNode()->getChildByName(TipBoxLayer_OK::kRemovedText), nullptr);
    EXPECT_EQ(box->getLayoutNode()->getNumberOfRunningActions(), 1u);
}

TEST_F(TipBoxLayer_OKTest, ANullMessageIsEmpty) {
    TipBoxLayer_OK* box = open(nullptr, nullptr);
    ASSERT_NE(box->getMessage(), nullptr);
    EXPECT_EQ(box->getMessage()->getString(), "");
}

}  // namespace
