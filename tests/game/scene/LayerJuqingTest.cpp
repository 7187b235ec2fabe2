#include "scene/LayerJuqing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextEncoding.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/scene/StoryFixture.h"

namespace {

using engine::Vec2;
using storytest::expectAt;

const Vec2 kNpcRest{3.1f, 537.42f};
const Vec2 kPlayerRest{-0.64f, 178.2f};
const Vec2 kAnywhere{240.f, 400.f};

class LayerJuqingTest : public storytest::StoryTest {
protected:
    LayerJuqing* open() {
        LayerJuqing* story = LayerJuqing::create();
        screen()->addChild(story);
        return story;
    }
    static const std::string& shown(const LayerJuqing* story) { return story->getCurText()->getString(); }
    // Frames until the current line is done, with every text shown on the way (changes only).
    std::vector<std::string> typeToTheEnd(const LayerJuqing* story, std::vector<int>* changeFrames = nullptr) {
        std::vector<std::string> texts;
        for (int frame = 0; frame < 5000 && !story->isLineDone(); ++frame) {
            step();
            if (!shown(story).empty() && (texts.empty() || texts.back() != shown(story))) {
                texts.push_back(shown(story));
                if (changeFrames != nullptr) changeFrames->push_back(frame);
            }
        }
        return texts;
    }
    void touch() {
        touchBegan(kAnywhere);
        touchEnded(kAnywhere);
    }
};

TEST_F(LayerJuqingTest, ALineTypesOneByteATickATouchCompletesItAndTheNextTouchTurnsToTheNextLine) {
    const std::string first(120, 'x');
    storyTable({line(first, 0, 0), line("Roger. Engaging the enemy now.", 0, 1), line("Stay sharp.", 0, 0), line("Boss!", 1, 2)});
    LayerJuqing* story = open();
    EXPECT_FALSE(story->getCurButton()->isVisible());

    std::vector<int> frames;
    const std::vector<std::string> texts = typeToTheEnd(story, &frames);
    ASSERT_EQ(texts.size(), first.size());
    for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(texts[i].size(), i + 1);
    // One byte a tick, every tick the same length and never shorter than 0.04 s.
    const int tick = frames[1] - frames[0];
    EXPECT_GE(tick, 3);
    for (size_t i = 1; i < frames.size(); ++i) ASSERT_EQ(frames[i] - frames[i - 1], tick) << i;
    EXPECT_TRUE(story->getCurButton()->isVisible());
    EXPECT_EQ(story->getLineIndex(), 1);

    // The next line is the pilot's: the lower panel slides in, the upper one stays.
    touch();
    EXPECT_FALSE(story->isLineDone());
    EXPECT_EQ(story->getCurText(), story->getPlayerText());
    stepSeconds(LayerJuqing::kSlideSeconds + 0.1f);
    expectAt(story->getPlayerPanel(), kPlayerRest);
    expectAt(story->getNpcPanel(), kNpcRest);

    // A touch while typing shows the whole line; the next tick completes it, although the count
    // jumped past the line's end.
    touchBegan(kAnywhere);
    EXPECT_EQ(shown(story), "Roger. Engaging the enemy now.");
    touchEnded(kAnywhere);
    stepSeconds(0.1f);
    EXPECT_TRUE(story->isLineDone());
    EXPECT_EQ(shown(story), "Roger. Engaging the enemy now.");

    // Back to the assistant, whose panel is still in: no slide, typing starts at once.
    touch();
    EXPECT_EQ(story->getCurText(), story->getNpcText());
    EXPECT_EQ(story->getNpcPanel()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(story), "S");
    typeToTheEnd(story);

    // The boss's line belongs to phase 1: the overlay hides and lets touches through.
    touch();
    const int before = screenTouches();
    EXPECT_FALSE(story->isVisible());
    EXPECT_TRUE(story->getIsOver());
    EXPECT_FALSE(story->getTouchListener()->isSwallowTouches());
    touch();
    EXPECT_EQ(screenTouches(), before + 1);
    expectAt(story->getNpcPanel(), kNpcRest - Vec2(500.f, 0.f));
    expectAt(story->getPlayerPanel(), kPlayerRest + Vec2(500.f, 0.f));

    // Resumed for phase 1, it shows the boss's line in the upper panel, sliding in again.
    story->setIsOver(false);
    story->setJieduan(1);
    story->resumeDuihua();
    EXPECT_TRUE(story->isVisible());
    EXPECT_TRUE(story->getTouchListener()->isSwallowTouches());
    EXPECT_EQ(story->getNpcPanel()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(typeToTheEnd(story).back(), "Boss!");
}

TEST_F(LayerJuqingTest, PastByte150ALetterSwitchesToTheTailOfTheLine) {
    std::string letters;
    for (int i = 0; i < 200; ++i) letters += static_cast<char>('a' + i % 26);
    storyTable({line(letters, 0, 1)});
    LayerJuqing* story = open();
    const std::vector<std::string> texts = typeToTheEnd(story);
    ASSERT_EQ(texts.size(), 200u);
    EXPECT_EQ(texts[150], letters.substr(0, 151));
    EXPECT_EQ(texts[151], letters.substr(150, 2));
    EXPECT_EQ(texts.back(), letters.substr(150));
}

TEST_F(LayerJuqingTest, MultiByteCharactersAreNeverCutWhileTheTypingKeepsItsByteTiming) {
    // Ten three-byte characters; then a line whose character 149-151 straddles the tail's start.
    const std::string kanji = "日本語日本語日本語日";
    const std::string straddling = std::string(149, 'a') + "語" + std::string(40, 'b');
    storyTable({line(kanji, 0, 0), line(straddling, 0, 0)});
    LayerJuqing* story = open();

    std::vector<int> frames;
    std::vector<std::string> texts = typeToTheEnd(story, &frames);
    ASSERT_EQ(texts.size(), 10u);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(is_str_utf8(texts[i].c_str())) << i;
        EXPECT_EQ(texts[i], kanji.substr(0, 3 * (i + 1)));
    }
    // A character shows once its last byte is typed: three ticks apart.
    const int tick = frames[1] - frames[0];
    EXPECT_EQ(frames[2] - frames[1], tick);
    EXPECT_GE(tick, 9);

    touch();
    texts = typeToTheEnd(story);
    for (const std::string& text : texts) ASSERT_TRUE(is_str_utf8(text.c_str())) << text;
    EXPECT_EQ(texts.back(), std::string(40, 'b'));
}

TEST_F(LayerJuqingTest, SpeakersTheirNamesAndPortraits) {
    struct Case {
        int stageIndex;
        int speaker;
        const char* name;
        const char* portrait;  // null: none
        Vec2 at;
    };
    const Case cases[] = {
        {0, 0, "Ilia   ", "common_tytk_meinv.csb", {98.59f, -2.17f}},
        {0, 3, "Alliance Soldier", "juqingduihua_npc1.csb", {60.f, 1.f}},
        {0, 4, "Guard    ", "juqingduihua_npc3.csb", {60.f, 1.f}},
        {0, 5, "Mystic Face  ", "juqingduihua_npc4.csb", {60.f, 1.f}},
        {0, 6, "Defense System", "juqingduihua_npc2.csb", {60.f, 1.f}},
        {4, 2, "Mech Blade", "juqingduihua_boss2.csb", {60.f, 1.f}},
        {23, 2, "Mutated Golden Flash", "juqingduihua_boss5.csb", {60.f, 1.f}},
        // No boss row: the name of the line before stays and no portrait shows.
        {5, 2, "Alliance Soldier", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on stage " + std::to_string(c.stageIndex));
        UserInfo::getInstance()->curLevel = c.stageIndex;
        storytest::clearRecordCaches();
        storyTable({line("Hello.", 0, 3), line("Line.", 0, c.speaker)});
        LayerJuqing* story = open();
        typeToTheEnd(story);
        touch();
        EXPECT_EQ(story->getNpcName()->getString(), c.name);
        auto* frame = engine::ui::find<engine::ui::ScrollView>(story->getNpcPanel(), "ScrollView_1");
        ASSERT_NE(frame, nullptr);
        auto* portrait = engine::ui::find<engine::LayoutNode>(frame, "ProjectNode_1");
        if (c.portrait == nullptr) {
            EXPECT_EQ(portrait, nullptr);
        } else {
            ASSERT_NE(portrait, nullptr);
            EXPECT_EQ(portrait->getLayoutFile(), c.portrait);
            expectAt(portrait, c.at);
            EXPECT_EQ(frame->getChildrenCount(), 1u) << "the old portrait goes";
        }
        story->removeFromParent();
    }
    // The pilot's name goes into the lower panel.
    UserInfo::getInstance()->curLevel = 9;
    storyTable({line("Roger.", 0, 1)});
    LayerJuqing* story = open();
    EXPECT_EQ(story->getPlayerName()->getString(), "Jack");
}

TEST_F(LayerJuqingTest, ATableWithoutLinesOfTheOpeningEndsThePhaseAtOnce) {
    storyTable({line("Later.", 1, 0)});
    LayerJuqing* story = open();
    EXPECT_FALSE(story->isVisible());
    EXPECT_TRUE(story->getIsOver());
    EXPECT_EQ(story->getLineIndex(), 0);

    UserInfo::getInstance()->curLevel = 6;
    storyTable({});
    LayerJuqing* empty = open();
    EXPECT_TRUE(empty->getIsOver());
    empty->setIsOver(false);
    empty->setJieduan(2);
    empty->resumeDuihua();
    EXPECT_TRUE(empty->getIsOver());
}

}  // namespace
