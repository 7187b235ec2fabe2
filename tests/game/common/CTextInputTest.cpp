/*
 * Builds a text field through its factory and inspects the edit box inside it, first for the
 * settings passed on at creation and then for the text that typing leaves behind. Typing is
 * simulated by opening the box's keyboard, inserting text and closing it again.
 */
#include "common/CTextInput.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/EditBox.h"
#include "support/EngineFixture.h"

namespace {

using CTextInputTest = testkit::EngineTest;
using engine::ui::EditBox;

// The two tests that care about the limit or the placeholder vary only those arguments; the fixed
// values here are the ones TheBoxTakesEverySetting expects back.
CTextInput* makeField(int maxLength, const char* placeholder = "Enter a name") {
    return CTextInput::create(engine::Size{200.f, 40.f}, "ui/field.png", engine::Vec2{12.f, 8.f},
                              "Arial", 18, engine::Color3B::YELLOW, placeholder,
                              engine::Color3B::GRAY, maxLength);
}

TEST_F(CTextInputTest, TheBoxTakesEverySetting) {
    CTextInput* field = makeField(8);
    ASSERT_NE(field, nullptr);
    EditBox* box = field->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), field);
    EXPECT_EQ(box->getContentSize(), (engine::Size{200.f, 40.f}));
    EXPECT_EQ(box->getBackgroundPicture().name, "ui/field.png");
    EXPECT_EQ(box->getPosition(), (engine::Vec2{12.f, 8.f}));
    EXPECT_EQ(box->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(box->getFontSize(), 18.f);
    EXPECT_EQ(box->getFontColor(), engine::Color3B::YELLOW);
    EXPECT_EQ(box->getPlaceHolder(), "Enter a name");
    EXPECT_EQ(box->getPlaceholderFontColor(), engine::Color3B::GRAY);
    EXPECT_EQ(box->getMaxLength(), 8);
    EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::DONE);
}

TEST_F(CTextInputTest, ReadsBackWhatWasTypedWithinTheLimit) {
    CTextInput* field = makeField(5);
    EXPECT_STREQ(field->getTextValue(), "");
    EditBox* box = field->getEditBox();
    box->openKeyboard();
    box->insertText("abcdefgh");
    box->closeKeyboard();
    // The limit of 5 cuts the eight typed letters to "abcde". Deleting then takes one letter from
    // that shortened text, which getTextValue reports without a further step.
    EXPECT_STREQ(field->getTextValue(), "abcde");
    box->deleteBackward();
    EXPECT_STREQ(field->getTextValue(), "abcd");
}

TEST_F(CTextInputTest, ANullPlaceholderCountsAsEmpty) {
    CTextInput* field = makeField(0, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getEditBox()->getPlaceHolder(), "");
}

}  // namespace
