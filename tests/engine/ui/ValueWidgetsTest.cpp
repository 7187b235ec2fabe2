/*
 * Checks widgets that hold a value or a text: percentages are held in range, entries are cut to a
 * maximum length, and sizes follow from the text and the font. Most checks call a setter and read
 * the getter back without a scene; the check box needs a running one, since taps toggle it.
 * Listeners collect events into vectors, which shows both what is reported and what is not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "support/EngineFixture.h"

using namespace engine;
using ui::TextField;

namespace {

class ValueWidgetsTest : public testkit::EngineTest {};

TEST_F(ValueWidgetsTest, PercentagesStayBetweenZeroAndHundred) {
    struct Case {
        float in, out;
    };
    // NaN needs a row of its own: it is neither below 0 nor above 100, so a plain range check
    // would let it through. It has to come out as 0.
    const Case cases[] = {{-5.f, 0.f},
                          {0.f, 0.f},
                          {42.5f, 42.5f},
                          {100.f, 100.f},
                          {150.f, 100.f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.f},
                          {std::numeric_limits<float>::infinity(), 100.f}};
    ui::LoadingBar* bar = ui::LoadingBar::create("missing/bar.png");
    EXPECT_EQ(bar->getPercent(), ui::LoadingBar::kDefaultPercent);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("missing/cd.png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        bar->setPercent(c.in);
        EXPECT_EQ(bar->getPercent(), c.out);
        timer->setPercentage(c.in);
        EXPECT_EQ(timer->getPercentage(), c.out);
    }
    bar->setPercent(25.f);
    bar->setDirection(ui::LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getFilledWidth(), bar->getContentSize().width / 4.f);
    // Both axes are held to 0..1, so 2 becomes 1 and -1 becomes 0.
    timer->setMidpoint({2.f, -1.f});
    EXPECT_EQ(timer->getMidpoint(), Vec2(1.f, 0.f));
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
}

TEST_F(ValueWidgetsTest, TextFieldNeverHoldsMoreThanItsMaximumLength) {
    TextField* field = TextField::create("name", "Arial", 20);
    std::vector<TextField::EventType> events;
    field->addEventListener([&](Ref*, TextField::EventType t) { events.push_back(t); });
    field->setString("abcdefghijkl");
    EXPECT_EQ(field->getString(), "abcdefghijkl") << "no limit until it is turned on";
    field->setMaxLength(5);
    // Switching the limit on also cuts the text already there, from 12 characters to 5.
    field->setMaxLengthEnabled(true);
    EXPECT_EQ(field->getString(), "abcde");

    struct Case {
        const char* start;
        const char* typed;
        const char* result;
    };
    // Room is counted in characters, not bytes. "abc" has room for two of "defg"; the fourth row
    // joins two three-byte characters with two more and "!", 5 characters in 13 bytes, and drops
    // "?". In the last row "abcd" is still below the limit, so it is the newline that stops the
    // entry.
    const Case cases[] = {
        {"", "abc", "abc"},
        {"abc", "defg", "abcde"},
        {"abcde", "x", "abcde"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xB8\x96\xE7\x95\x8C!?",
         "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C!"},
        {"ab", "\xFF\xFE\xFD\xFC", "ab\xFF\xFE\xFD"},  // broken bytes count one each
        {"ab", "cd\nef", "abcd"},                      // a newline ends the entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setString(c.start);
        field->insertText(c.typed);
        EXPECT_EQ(field->getString(), c.result);
        EXPECT_LE(field->getStringLength(), 5u);
    }
    // The inserts in the loop have filled events, and setString adds none, so from here the list
    // shows just what the next edits report.
    events.clear();
    field->setString("abcde");
    field->insertText("z");
    EXPECT_TRUE(events.empty()) << "nothing added, nothing reported";
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "abcd");
    EXPECT_EQ(events, std::vector<TextField::EventType>{TextField::EventType::DELETE_BACKWARD});
    // One character of three bytes; deleting a single byte would leave a broken sequence.
    field->setString("\xE4\xBD\xA0");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "") << "a whole character goes";

    // The field is empty after the deletion, so it shows the placeholder given to create.
    EXPECT_EQ(field->getRenderedText(), "name");
    field->setPasswordEnabled(true);
    field->setString("abc");
    EXPECT_EQ(field->getRenderedText(), "***");

    ui::EditBox* box = ui::EditBox::create({200, 40}, "missing/box.png");
    box->setMaxLength(3);
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abc");
    // 0 means no limit for the box: "abc" takes both letters and grows to 5.
    box->setMaxLength(0);
    box->insertText("de");
    EXPECT_EQ(box->getText(), "abcde");
    EXPECT_EQ(box->getContentSize(), Size(200, 40));
}

TEST_F(ValueWidgetsTest, TextsSizeThemselvesAndCheckBoxReportsItsToggle) {
    ui::Text* text = ui::Text::create("Hi", "", 20);
    // The size comes to half the font size per character by 1.2 times the font size: 2 * 10 by 24
    // here, and 4 * 15 by 36 for "Skip" at 30 below.
    EXPECT_EQ(text->getContentSize(), Size(20, 24));
    text->setTextAreaSize({300, 100});
    EXPECT_EQ(text->getContentSize(), Size(300, 100));
    auto* copy = static_cast<ui::Text*>(text->clone());
    EXPECT_EQ(copy->getString(), "Hi");
    EXPECT_EQ(copy->getTextAreaSize(), Size(300, 100));
    EXPECT_EQ(copy->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    ui::TextAtlas* digits = ui::TextAtlas::create("1234", "particle/digits.png", 37, 50, "0");
    // Atlas texts take one cell per character: 4 * 37 wide here, 2 * 14 for the label below.
    EXPECT_EQ(digits->getContentSize(), Size(148, 50));
    LabelAtlas* label = LabelAtlas::create("07", "particle/bag_shuzi.png", 14, 18, '0');
    EXPECT_EQ(label->getContentSize(), Size(28, 18));
    Label* system = Label::createWithSystemFont("Skip", "Arial", 30);
    EXPECT_EQ(system->getContentSize(), Size(60, 36));

    Scene* scene = Scene::create();
    runScene(scene);
    ui::CheckBox* box = ui::CheckBox::create("missing/bg.png", "missing/cross.png");
    box->setPosition(240, 400);
    scene->addChild(box);
    std::vector<ui::CheckBox::EventType> events;
    box->addEventListener([&](Ref*, ui::CheckBox::EventType t) { events.push_back(t); });
    tap({240, 400});
    tap({240, 400});
    EXPECT_EQ(events, (std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED,
                                                            ui::CheckBox::EventType::UNSELECTED}));
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(events.size(), 2u) << "setting the state reports nothing";
}

}  // namespace
