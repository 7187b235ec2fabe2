/*
 * Plays a stage's dialogue as a loop over _lines. turnNextVeiw takes the line at _lineIndex,
 * showSpeaker points _curPanel, _curText and _curButton at one of the two panels, and startTalk
 * begins the typing, in which talk cuts the line and talkContent shows the part and schedules talk
 * again. When a line is fully typed, talk advances _lineIndex and sets _lineDone, after which a
 * touch or the button leads back to turnNextVeiw. A line of a later phase or the end of the list
 * hides the overlay; _lineIndex is kept, so resumeDuihua goes on from there.
 */
#include "scene/LayerJuqing.h"

#include <array>

#include "common/File/JsonSave.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::Text;

constexpr const char* kNpcPanel = "npc_01";
constexpr const char* kPlayerPanel = "wanjia_01";
constexpr const char* kScrollView = "ScrollView_1";
constexpr const char* kPortraitName = "ProjectNode_1";
const Vec2 kNpcRest{3.1f, 537.42f};
const Vec2 kPlayerRest{-0.64f, 178.2f};
// The upper panel waits off the left edge, the lower one off the right edge.
const Vec2 kNpcSlide{500.f, 0.f};
const Vec2 kPlayerSlide{-500.f, 0.f};
constexpr float kNpcTextX = 162.f;
const Vec2 kNpcNameAnchor{0.f, 0.5f};

struct Speaker {
    const char* name;
    const char* portrait;  // null: the portrait stays
    Vec2 at;
    float scale;
};
const Vec2 kPortraitAt{60.f, 1.f};
// By speaker 0-6; speaker 2 takes name and portrait from the boss table.
const std::array<Speaker, 7> kSpeakers = {{
    {"Ilia   ", "common_tytk_meinv.csb", {98.59f, -2.17f}, 0.62f},
    {"Jack", nullptr, {}, 1.f},
    {nullptr, nullptr, kPortraitAt, 1.f},
    {"Alliance Soldier", "juqingduihua_npc1.csb", kPortraitAt, 1.f},
    {"Guard    ", "juqingduihua_npc3.csb", kPortraitAt, 1.f},
    {"Mystic Face  ", "juqingduihua_npc4.csb", kPortraitAt, 1.f},
    {"Defense System", "juqingduihua_npc2.csb", kPortraitAt, 1.f},
}};

struct StoryBoss {
    int stageIndex;
    const char* name;
    const char* portrait;
};
constexpr std::array<StoryBoss, 12> kBosses = {{
    {1, "Demon Hunter", "juqingduihua_boss1.csb"},
    {4, "Mech Blade", "juqingduihua_boss2.csb"},
    {7, "Sledge Reaper", "juqingduihua_boss4.csb"},
    {9, "Dark Lord", "juqingduihua_boss5.csb"},
    {12, "Speedy Shadow", "juqingduihua_npc4.csb"},
    {15, "Golden Flash", "juqingduihua_boss7.csb"},
    {17, "Lord of Doom", "juqingduihua_boss8.csb"},
    {20, "Spike Meteor", "juqingduihua_boss9.csb"},
    {23, "Mutated Golden Flash", "juqingduihua_boss5.csb"},
    {25, "Sledge Reaper", "juqingduihua_boss8.csb"},
    {28, "Speedy Shadow", "juqingduihua_boss8.csb"},
    {31, "Spike Meteor", "juqingduihua_boss8.csb"},
}};

const StoryBoss* bossOfStage(int stageIndex) {
    for (const StoryBoss& boss : kBosses) {
        if (boss.stageIndex == stageIndex) return &boss;
    }
    return nullptr;
}

// Digits, spaces, the closing '\0' and the bytes of multi-byte UTF-8 characters don't count as
// letters, so none of them can start the tail mode in talk.
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The whole UTF-8 characters of text[from, to): starts at the first character boundary at or
// after `from` and stops before a character that would run past `to`; both ends are clamped
// to the text.
std::string wholeCharacters(const std::string& text, size_t from, size_t to) {
    if (to > text.size()) to = text.size();
    size_t start = 0;
    while (start < from && start < to) start += engine::ui::utf8::sequenceLength(text, start);
    size_t end = start;
    // Take "a", a two-byte character and "b", with from 0 and to 2: the first step ends at 1, the
    // next would end at 3, past the limit, so the result is "a" and no half character is shown.
    while (end < to) {
        const size_t next = end + engine::ui::utf8::sequenceLength(text, end);
        if (next > to) break;
        end = next;
    }
    // Skipping to a character boundary can carry `start` past `to`, for instance from 2 to 3
    // inside a two-byte character with `to` at 2; the result is then empty.
    return start < end ? text.substr(start, end - start) : std::string();
}

}  // namespace

bool LayerJuqing::init() {
    const bool ok = LayerBase::init();
    if (ok) loadFinishCallBack();
    return ok;
}

// The order matters: turnNextVeiw at the end uses the touch listener without a null check, reads
// _lines and slides panels that must already stand off-screen.
void LayerJuqing::loadFinishCallBack() {
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    _touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    _touchListener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);

    _root = engine::LayoutReader::createNode(kLayoutFile);
    addChild(_root);
    // Lines are asked for by a number one above curLevel, while the boss table is searched with
    // curLevel itself: at curLevel 4 the lines are those of 5 and the boss is "Mech Blade".
    _lines = getJuqingDuihua(UserInfo::getInstance()->curLevel + 1);

    _npcPanel = layout::find<engine::Node>(_root, kNpcPanel);
    _npcName = layout::find<Text>(_npcPanel, "Text_1");
    _npcText = layout::find<Text>(_npcPanel, "Text_2");
    _npcButton = layout::find<Button>(_npcPanel, "Button_1_Copy");
    _playerPanel = layout::find<engine::Node>(_root, kPlayerPanel);
    _playerName = layout::find<Text>(_playerPanel, "Text_3");
    _playerText = layout::find<Text>(_playerPanel, "Text_4");
    _playerButton = layout::find<Button>(_playerPanel, "Button_1");
    if (_npcText != nullptr) _npcText->setPositionX(kNpcTextX);
    if (_npcName != nullptr) {
        _npcName->setAnchorPoint(kNpcNameAnchor);
        _npcName->setPositionX(kNpcTextX);
    }

    for (Button* button : {_npcButton, _playerButton}) {
        if (button == nullptr) continue;
        button->setVisible(false);
        button->addClickEventListener([this](engine::Ref* sender) { jieduan1Duihua(sender); });
    }
    putPanelsOffScreen();

    engine::log("init over");
    turnNextVeiw();
}

void LayerJuqing::putPanelsOffScreen() {
    // Rest minus slide, so that the later relative move ends exactly at rest: the upper panel
    // waits at x = 3.1 - 500 = -496.9, the lower one at -0.64 + 500 = 499.36.
    if (_npcPanel != nullptr) _npcPanel->setPosition(kNpcRest - kNpcSlide);
    if (_playerPanel != nullptr) _playerPanel->setPosition(kPlayerRest - kPlayerSlide);
}

void LayerJuqing::turnNextVeiw() {
    _touchListener->setSwallowTouches(true);
    for (Button* button : {_npcButton, _playerButton}) {
        if (button != nullptr) button->setVisible(false);
    }
    // With _jieduan at 0, a line of phase 1 ends the part here and stays next in turn. It plays
    // when the phase has been raised to 1 and resumeDuihua is called.
    if (_lineIndex >= static_cast<int>(_lines.size()) || _lines[static_cast<size_t>(_lineIndex)].phase > _jieduan) {
        hideDuihuakuang();
        return;
    }
    const int speaker = _lines[static_cast<size_t>(_lineIndex)].speaker;
    showSpeaker(speaker);

    engine::Node* sliding = nullptr;
    Vec2 by;
    // A panel slides in only when its speaker is new to it. For speakers 0, 1, 0, 3 the upper
    // panel slides, then the lower one, the second 0 starts typing at once, and 3 sends the upper
    // panel off-screen to slide in again. kNoneShown must therefore not be used as a speaker
    // number.
    if (speaker == kPlayerSpeaker) {
        if (_playerShown != kPlayerSpeaker) {
            sliding = _playerPanel;
            by = kPlayerSlide;
            _playerPanel->setPosition(kPlayerRest - kPlayerSlide);
            _playerShown = kPlayerSpeaker;
        }
    } else if (_npcShown != speaker) {
        sliding = _npcPanel;
        by = kNpcSlide;
        _npcPanel->setPosition(kNpcRest - kNpcSlide);
        _npcShown = speaker;
    }
    if (sliding == nullptr) {
        startTalk();
        return;
    }
    sliding->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, by),
                                                engine::CallFunc::create([this] { startTalk(); }), nullptr));
}

void LayerJuqing::showSpeaker(int speaker) {
    // Speakers outside 0-6 are not in the tables: such a line is spoken in the upper panel under
    // the name and portrait that stand there.
    const bool known = speaker >= 0 && speaker < static_cast<int>(kSpeakers.size());
    if (speaker == kPlayerSpeaker) {
        if (_playerName != nullptr) _playerName->setString(kSpeakers[1].name);
        _curPanel = _playerPanel;
        _curText = _playerText;
        _curButton = _playerButton;
        return;
    }
    _curPanel = _npcPanel;
    _curText = _npcText;
    _curButton = _npcButton;
    if (!known) return;
    const Speaker& row = kSpeakers[static_cast<size_t>(speaker)];
    const char* name = row.name;
    const char* portrait = row.portrait;
    if (speaker == kBossSpeaker) {
        // A stage without a boss row keeps the previous name and shows no portrait.
        const StoryBoss* boss = bossOfStage(UserInfo::getInstance()->curLevel);
        name = boss != nullptr ? boss->name : nullptr;
        portrait = boss != nullptr ? boss->portrait : nullptr;
    }
    if (name != nullptr && _npcName != nullptr) _npcName->setString(name);
    // A null portrait is passed as an empty name, for which setPortrait takes the old portrait
    // away and adds none.
    setPortrait(_npcPanel, portrait != nullptr ? portrait : "", row.at, row.scale);
}

void LayerJuqing::setPortrait(engine::Node* panel, const std::string& file, const Vec2& at, float scale) {
    engine::Node* frame = layout::find<engine::Node>(panel, kScrollView);
    if (frame == nullptr) return;
    // The frame is a scroll view: its children live in its inner container, where seek looks.
    if (engine::Node* old = engine::ui::find<engine::Node>(frame, kPortraitName)) old->removeFromParent();
    if (file.empty()) return;
    engine::Node* portrait = engine::LayoutReader::createNode(file);
    // The new portrait takes the name that the search above looks for, so the next call finds and
    // replaces it instead of stacking a second one on top.
    portrait->setName(kPortraitName);
    portrait->setPosition(at);
    portrait->setScale(scale);
    frame->addChild(portrait);
}

void LayerJuqing::hideDuihuakuang() {
    setVisible(false);
    // Forgetting both speakers makes the panels slide in again after resumeDuihua, even when the
    // same speaker goes on.
    _npcShown = kNoneShown;
    _playerShown = kNoneShown;
    putPanelsOffScreen();
    _isOver = true;
    _touchListener->setSwallowTouches(false);
}

void LayerJuqing::startTalk() {
    _typed = 0;
    _tailMode = false;
    _typeInterval = kTypeInterval;
    if (_curText == nullptr) return;
    // A chain still pending on the text (a touch during the slide) would type twice as fast.
    _curText->stopAllActions();
    _curText->setFontSize(kTextFontSize);
    talk();
}

void LayerJuqing::talk() {
    // Returning without talkContent arms no further tick, so hiding the overlay also ends the
    // typing.
    if (!isVisible() || _lineIndex >= static_cast<int>(_lines.size())) return;
    const std::string& line = _lines[static_cast<size_t>(_lineIndex)].text;
    const int length = static_cast<int>(line.size());
    // At or past the end: a touch jumps the count to 150, beyond a shorter line.
    if (_typed >= length) {
        if (_curButton != nullptr) _curButton->setVisible(true);
        _lineDone = true;
        ++_lineIndex;
        return;
    }
    const size_t next = static_cast<size_t>(_typed) + 1;
    const char c = next < line.size() ? line[next] : '\0';
    // `c` is the first byte not yet shown. With 151 bytes typed and a letter at byte 152, the text
    // becomes bytes 150 and 151 and grows from there; with a space at 152 the whole line stays for
    // another tick. Once on, the tail mode lasts until startTalk.
    if (!_tailMode && (_typed <= kTailStart || !isAsciiLetter(c))) {
        talkContent(wholeCharacters(line, 0, next));
    } else {
        _tailMode = true;
        talkContent(wholeCharacters(line, kTailStart, next));
    }
}

void LayerJuqing::talkContent(const std::string& shown) {
    if (_curText == nullptr) return;
    _curText->setString(GBKToUTF8(shown.c_str()));
    _typed += _typeStep;
    // The tick runs as an action of the text itself, which is why startTalk can cancel a pending
    // one with stopAllActions.
    _curText->runAction(engine::Sequence::create(engine::DelayTime::create(_typeInterval),
                                                 engine::CallFunc::create([this] { talk(); }), nullptr));
}

void LayerJuqing::resumeDuihua() {
    // Must come before turnNextVeiw, which may hide the overlay again, as it does when setJieduan
    // has not raised the phase first, and may start talk at once, which does nothing while hidden.
    setVisible(true);
    if (_npcText != nullptr) _npcText->setString("");
    if (_playerText != nullptr) _playerText->setString("");
    turnNextVeiw();
}

void LayerJuqing::jieduan1Duihua(engine::Ref*) {
    // Cleared before turnNextVeiw, because without a slide the next line starts inside that call,
    // and an empty one sets the flag again straight away.
    _lineDone = false;
    turnNextVeiw();
    if (_curButton != nullptr) _curButton->setVisible(false);
}

bool LayerJuqing::onTouchBegan(engine::Touch*, engine::Event*) {
    // The touch is claimed even while hidden, but it still reaches what lies below, since
    // hideDuihuakuang has turned swallowing off.
    if (!isVisible()) return true;
    if (_lineDone) {
        jieduan1Duihua(nullptr);
        _typeStep = 1;
        _typeInterval = kTypeInterval;
        return true;
    }
    if (_curText != nullptr && _lineIndex < static_cast<int>(_lines.size()))
        _curText->setString(GBKToUTF8(_lines[static_cast<size_t>(_lineIndex)].text.c_str()));
    _typed = kTailStart;
    return true;
}

void LayerJuqing::onTouchEnded(engine::Touch*, engine::Event*) {
    if (isVisible() && !_lineDone) _typeInterval = kTypeInterval;
}
