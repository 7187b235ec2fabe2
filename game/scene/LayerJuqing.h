// The story dialogue over a campaign battle: the stage's lines, typed out byte by byte in two
// speech panels that slide in from the sides (the upper one for the assistant, the allies and
// the boss, the lower one for the player's pilot), one phase at a time.
//
// Ownership and timing:
//   1. The battle layer creates one overlay at the stage's opening and keeps it for the stage;
//      the overlay walks the stage's lines once, front to back, and hides when the next line
//      belongs to a later phase (0 opening, 1 boss entry, 2 stage end).
//   2. Hidden, it sets its over flag and lets touches through; the battle layer clears the
//      flag, goes on, raises the phase and later calls resumeDuihua for the next part.
//   3. The typewriter is a chain of delayed calls on the current line text, one byte every
//      0.04 s; the text shown is always cut to whole UTF-8 characters.
#pragma once

#include <string>
#include <vector>

#include "common/File/JsonSaveRecords.h"
#include "common/LayerBase.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class LayerJuqing : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "juqingduihua.csb";
    static constexpr float kTypeInterval = 0.04f;
    static constexpr float kTextFontSize = 15.f;
    // Past this many typed bytes a letter switches the text to the part from this byte on.
    static constexpr int kTailStart = 150;
    static constexpr float kSlideSeconds = 0.3f;
    // Speaker 1 talks in the lower panel; every other speaker in the upper one.
    static constexpr int kPlayerSpeaker = 1;
    static constexpr int kBossSpeaker = 2;
    static constexpr int kNoneShown = 10;

    ENGINE_CREATE_FUNC(LayerJuqing)

    bool init() override;
    // Builds the overlay and shows the first line.
    void loadFinishCallBack() override;

    // Shows the next line, or ends the phase when the next one belongs to a later phase.
    void turnNextVeiw();
    // Hides the overlay, sends both panels off-screen and sets the over flag.
    void hideDuihuakuang();
    // The typewriter: restart on the current line, one tick, show a part and arm the next tick.
    void startTalk();
    void talk();
    void talkContent(const std::string& shown);
    // Shows the overlay again for the next phase.
    void resumeDuihua();
    // The next buttons' click: the following line.
    void jieduan1Duihua(engine::Ref* sender);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Read and cleared by the battle layer.
    bool getIsOver() const { return _isOver; }
    void setIsOver(bool over) { _isOver = over; }
    // Raised by the battle layer: 1 when a boss enters, 2 at the stage's end.
    int getJieduan() const { return _jieduan; }
    void setJieduan(int phase) { _jieduan = phase; }

    engine::Node* getRoot() const { return _root; }
    engine::Node* getNpcPanel() const { return _npcPanel; }
    engine::Node* getPlayerPanel() const { return _playerPanel; }
    engine::ui::Text* getNpcName() const { return _npcName; }
    engine::ui::Text* getNpcText() const { return _npcText; }
    engine::ui::Text* getPlayerName() const { return _playerName; }
    engine::ui::Text* getPlayerText() const { return _playerText; }
    engine::ui::Text* getCurText() const { return _curText; }
    engine::ui::Button* getCurButton() const { return _curButton; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }
    int getLineIndex() const { return _lineIndex; }
    bool isLineDone() const { return _lineDone; }

private:
    // Puts the speaker's name and portrait into its panel and makes that panel current.
    void showSpeaker(int speaker);
    void setPortrait(engine::Node* panel, const std::string& file, const engine::Vec2& at, float scale);
    void putPanelsOffScreen();

    bool _isOver = false;
    int _jieduan = 0;
    engine::Node* _root = nullptr;
    std::vector<_LevelJuqingDuihua> _lines;
    engine::Node* _npcPanel = nullptr;
    engine::ui::Text* _npcName = nullptr;
    engine::ui::Text* _npcText = nullptr;
    engine::ui::Button* _npcButton = nullptr;
    engine::Node* _playerPanel = nullptr;
    engine::ui::Text* _playerName = nullptr;
    engine::ui::Text* _playerText = nullptr;
    engine::ui::Button* _playerButton = nullptr;
    engine::Node* _curPanel = nullptr;
    engine::ui::Text* _curText = nullptr;
    engine::ui::Button* _curButton = nullptr;
    int _npcShown = kNoneShown;
    int _playerShown = kNoneShown;
    int _lineIndex = 0;
    bool _lineDone = false;
    int _typed = 0;
    int _typeStep = 1;
    bool _tailMode = false;
    float _typeInterval = kTypeInterval;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
