// The tutorial overlay: dims the screen that holds it, lifts the widgets that screen registered
// above the dim, points at them with an animated arrow and shows the assistant's dialog box.
// It serves the guided tutorial (one step number kept by UserInfo, -50 for a new player up to
// -25 when done) and the one-time feature introductions (Chufa_kind 2-6, each remembered by a
// stored flag).
//
// Use and timing:
//   1. A screen sets the mode or resume flag its step needs, creates the overlay (which builds
//      the current step's dialog in mode 1), adds it, registers its widgets, then calls
//      showNeedShowBtn (a step that only points) or resumeDuihua (a step whose prompt it starts).
//   2. The dialog slides in from the left by (480, 0) in 0.5 s and out to the right the same
//      way; callbacks after a slide arm the touch that ends the prompt.
//   3. hideTheJiaoxue ends the current step: it advances the step, slides the dialog out and
//      starts the next prompt, pointer or scene switch. All delays are actions on the dialog or
//      the overlay, so none outlives the overlay.
//   4. In battle the overlay's parent is the battle layer, which it drives (steering, fire,
//      waves, wing planes, the win); without one, those parts are skipped.
#pragma once

#include <cstdint>
#include <functional>

#include "common/LayerBase.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Touch;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class MainGameLayer;

// The tutorial steps, in the order they are played (UserInfo::getJiaoxueJindu); the comment
// names the screen that builds the overlay and what it shows.
enum JiaoxueStep : int {
    JIAOXUE_WELCOME = -50,            // hub: welcome dialog, then the stage-map button
    JIAOXUE_FIRST_STAGE = -49,        // stage map: arrow on the first stage
    JIAOXUE_STEERING = -48,           // battle: drag the fighter
    JIAOXUE_HIT_POINT = -47,          // battle: the hit point
    JIAOXUE_WINGMEN = -46,            // battle: the wing planes arrive
    JIAOXUE_BATTLE_END = -45,         // battle: runs to the end of the stage
    JIAOXUE_HANGAR_BUTTON = -44,      // hub: arrow on the hangar button
    JIAOXUE_HANGAR = -43,             // hangar: its dialog
    JIAOXUE_UPGRADE = -42,            // hangar: arrow on the upgrade button
    JIAOXUE_WING_UPGRADE_INFO = -41,  // hangar: the wing-plane upgrade dialog
    JIAOXUE_VIEW_CHANGE = -40,        // hangar: arrow on the view-change button
    JIAOXUE_WING_UPGRADE = -39,       // hangar: arrow on the upgrade button
    JIAOXUE_TO_STAGES = -38,          // hangar: the go-to-stages dialog
    JIAOXUE_SECOND_STAGE = -37,       // stage map (or hub): the second stage
    JIAOXUE_QUEST = -36,              // stage result: the quest dialog
    JIAOXUE_CLAIM_FIRST = -35,        // task screen: arrow on a claim button
    JIAOXUE_CLAIM_SECOND = -34,       // task screen: arrow on a claim button
    JIAOXUE_UNFINISHED_QUEST = -33,   // task screen: the unfinished-quest dialog
    JIAOXUE_GO_BUTTON = -32,          // task screen: arrow on the go button
    JIAOXUE_LONG_PRESS = -31,         // hangar: the long-press dialog
    JIAOXUE_EVOLUTION = -30,          // hangar: the evolution dialog
    JIAOXUE_MATERIAL = -29,           // hangar: the material dialog
    JIAOXUE_ADVANCE = -28,            // hangar: advance now
    JIAOXUE_WELL_DONE = -27,          // hangar: well done
    JIAOXUE_CLOSED = -26,             // none; the next launch loads -25
    JIAOXUE_DONE = -25,               // the tutorial is done
};

// 0 while the current step waits for the player, 1 while it is ending.
enum HideOrShowState : int {
    HIDE_OR_SHOW_WAITING = 0,
    HIDE_OR_SHOW_ENDING = 1,
};

// The one-time feature introductions; 0 none.
enum Chufa_kind : int {
    CHUFA_NONE = 0,
    CHUFA_JIANGLI = 2,   // bonus stages
    CHUFA_WUJIN = 3,     // ranked challenge
    CHUFA_HUANJING = 4,  // mirage mode
    CHUFA_DAOJU = 5,     // first pickup in battle; shows nothing
    CHUFA_BOMB = 6,      // big bomb and eliminate light; closed by the battle
};

class LayerJiaoXue : public LayerBase {
public:
    static constexpr const char* kDialogFile = "tongyongkuang_2.csb";
    static constexpr const char* kNextHintFile = "xiakuangsanjiao_1.csb";
    static constexpr const char* kArrowFile = "common_xinshouzhiyin_jiantou.csb";
    static constexpr const char* kSwipeHintFile = "common_xinshou_jiantou_zuoyou.csb";
    static constexpr const char* kCollideName = "collide";
    static constexpr int kZOrder = 28;
    static constexpr int kLiftedZOrder = 30;
    static constexpr int kLiftedTopZOrder = 31;
    static constexpr int kLoweredZOrder = 0;
    // Tags: the swipe hint on the overlay and the first-battle texts in the dialog.
    static constexpr int kSwipeHintTag = 300;
    static constexpr int kMoveTextTag = 300;
    static constexpr int kRedTextTag1 = 301;
    static constexpr int kRedTextTag2 = 302;
    // The overlay's tag for the introductions on the battle layer or its pause scene.
    static constexpr int kChufaTag = 3001;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideX = 480.f;
    static constexpr float kTextFontSize = 18.f;
    static constexpr uint8_t kMaskOpacity = 150;

    ENGINE_CREATE_FUNC(LayerJiaoXue)
    ~LayerJiaoXue() override;

    bool init() override;
    // Builds the overlay and, in mode 1, the dialog of the current step.
    void afterInitDo();

    // Registered widgets stay usable above the mask once showNeedShowBtn lifts them.
    void addNeedShowBtn(engine::ui::Button* button);
    void addNeedShowNode(engine::Node* node);
    // Lifts the registered widgets and places the arrow for the current step.
    void showNeedShowBtn();
    // Ends the current step.
    void hideTheJiaoxue();
    // Shows the assistant's prompt for the current step.
    void resumeDuihua();
    // Shows a feature introduction; chufaBtnCallBack closes it (the argument is not used).
    void pushChufa(Chufa_kind kind);
    void chufaBtnCallBack(engine::Ref* sender);
    // The dialog's next handler (the argument is not used).
    void jieduan1Duihua(engine::Ref* sender);
    // Run when the dialog has slid in after the build / after pushChufa.
    void moveCallBack();
    void chufaMoveCallBack();
    // Puts the caption picture "common_xinshouyindao_000<n>.png" on the button.
    void setBtnWord(engine::ui::Button* button, int n);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual HideOrShowState getState() const { return _state; }
    virtual void setState(HideOrShowState state) { _state = state; }

    engine::Node* getDialog() const { return _dialog; }
    engine::ui::Text* getText() const { return _text; }
    // Button_1 to Button_3 of the dialog (1-based); null otherwise.
    engine::ui::Button* getButton(int n) const;
    engine::Node* getNextHint() const { return _nextHint; }
    engine::Node* getArrow() const { return _arrow; }
    engine::LayerColor* getMask() const { return _mask; }
    bool isWaitTouch() const { return _waitTouch; }
    Chufa_kind getChufaKind() const { return _chufaKind; }
    // The registered widgets, in registration order.
    const engine::RefVector<engine::ui::Button>& getNeedShowBtns() const { return _needShowBtns; }
    const engine::RefVector<engine::Node>& getNeedShowNodes() const { return _needShowNodes; }

private:
    // Dialog motions: slide in / out by (480, 0), then the callback (none when empty); bring
    // back jumps it (-960, 0) so that the next slide in starts off the left edge.
    void slideIn(std::function<void()> then);
    void slideOut(std::function<void()> then);
    void bringBack();
    void showNextHint();
    void stopNextHint();
    void stopArrow();
    // Loops the node's layout timeline from frame 0.
    static void playLooped(engine::Node* node, const char* file);
    // The step's prompt: its text, bring back, show and slide in; after the slide, armed.
    void showPrompt(const char* text, std::function<void()> after);
    void setStep(int step) const;
    static void storeStep(int step);
    static void track(const char* event);
    MainGameLayer* battleLayer() const;
    engine::ui::Button* registeredButton(size_t index) const;
    void setButtonZOrder(size_t index, int z) const;
    void setAllZOrders(int buttonZ, int nodeZ, bool buttons, bool nodes) const;
    void closeIntroduction(const char* key);
    void spawnWingPlanes();

    HideOrShowState _state = HIDE_OR_SHOW_WAITING;
    engine::Node* _dialog = nullptr;
    engine::ui::Text* _text = nullptr;
    engine::ui::Button* _button1 = nullptr;
    engine::ui::Button* _button2 = nullptr;
    engine::ui::Button* _button3 = nullptr;
    engine::Node* _nextHint = nullptr;
    engine::Node* _arrow = nullptr;
    engine::LayerColor* _mask = nullptr;
    bool _waitTouch = false;
    Chufa_kind _chufaKind = CHUFA_NONE;
    // Held alive: a screen may drop a registered widget before the overlay goes.
    engine::RefVector<engine::ui::Button> _needShowBtns;
    engine::RefVector<engine::Node> _needShowNodes;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
