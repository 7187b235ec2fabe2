/*
 * Checks a node that shows its text through one child label. Each new text must leave exactly one
 * label with the class's own colour, size and position, and asking for another font size must
 * leave that size as it is.
 */
#include "common/TextBuf.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using TextBufTest = testkit::EngineTest;

int labelsTagged(const TextBuf* holder) {
    int n = 0;
    // The comparison adds 1 or 0, so a label left over from an earlier text would make the count
    // 2.
    for (engine::Node* child : holder->getChildren()) n += child->getTag() == TextBuf::kLabelTag;
    return n;
}

TEST_F(TextBufTest, EachTextReplacesTheOneLabel) {
    TextBuf* holder = TextBuf::create();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getAnchorPoint(), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(holder->getLabel(), nullptr);
    // The empty text comes last, after two real ones: it must still leave one label, not none.
    const char* texts[] = {"first", "second, longer text", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        holder->setString(text);
        EXPECT_EQ(holder->getChildrenCount(), 1u);
        EXPECT_EQ(labelsTagged(holder), 1);
        engine::ui::Text* label = holder->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getTextColor(), engine::Color4B::WHITE);
        EXPECT_FLOAT_EQ(label->getFontSize(), TextBuf::kFontSize);
        EXPECT_EQ(label->getPosition(), (engine::Vec2{0.f, TextBuf::kLabelY}));
    }
}

TEST_F(TextBufTest, ChangingTheFontSizeOfAFreshHolderChangesNothing) {
    TextBuf* holder = TextBuf::create();
    holder->refrashFontSize(40);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    holder->setString("a");
    holder->refrashFontSize(40);
    EXPECT_FLOAT_EQ(holder->getLabel()->getFontSize(), TextBuf::kFontSize);
}

}  // namespace
