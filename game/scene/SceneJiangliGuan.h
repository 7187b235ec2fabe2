// The bonus-stage select: two daily bonus stages, the laser trap (game mode 2, "Drop energy")
// and the meteor shower (game mode 3, "Drop gold"). Each opens one shared pop-up with three
// difficulties (hard from "highestLevle" 8 on, hell never), the chances left today and the
// stamina cost of 1; its attack button checks the chances and the stamina, reports the first
// entry of each difficulty, records the start, rolls the rewards into the run record and
// switches to the loading screen. Back leads to the hub once the hub has been left, else to
// the stage map. The screen carries the shared bar with the menu-screen bar actions, whose
// 0.2 s re-click lock also guards the stage buttons and the attack.
//
// Entered with a pop-up index (the task screen's go button: 0 laser trap, 1 meteor shower), the
// screen opens that stage's pop-up at once, as its stage button would; -1 opens none.
#pragma once

#include "common/LayerBase.h"
#include "scene/MenuBarActions.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
class Scene;
namespace ui {
class Button;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class SceneJiangliGuan : public LayerBase {
public:
    static constexpr int kNone = -1;
    static constexpr int kLaserMode = 2;
    static constexpr int kMeteorMode = 3;
    static constexpr int kEasy = 0;
    static constexpr int kHard = 1;
    static constexpr int kHell = 2;
    // "highestLevle" above this opens the hard difficulty.
    static constexpr int kHardFromHighest = 7;
    static constexpr float kLockSeconds = MenuBarActions::kLockSeconds;

    static constexpr const char* kLayout = "jiangliguanqia.csb";
    static constexpr const char* kPopupLayout = "jiangliguanqia_xingxingxianjing.csb";
    static constexpr const char* kDifficultyButtons[3] = {"jiandan", "kunnan", "lianyu"};
    static constexpr const char* kChancesText = "Text_4_Copy";
    static constexpr const char* kNoChances = "Your remaining chances today is 0,\nplease come back tomorrow.";
    static constexpr const char* kNoStamina = "You do not have enough stamina,\n\nplease wait for recovery !";
    static constexpr const char* kBackSound = "audio/eft_ui_goto.ogg";
    // The bottom-button area the bar's fold-out bottom bar replaces, and the anchor in it.
    static constexpr const char* kBottomArea = "ProjectNode_30";
    static constexpr const char* kBottomAnchor = "tiaozhanpaihangjiemian_5";

    // A new scene holding a new screen, built at once; the screen is the scene's child 1.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(SceneJiangliGuan)

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void loadFinishCallBack() override;

    static constexpr int kLaserEntry = 0;
    static constexpr int kMeteorEntry = 1;
    // Stores the pop-up index and opens that stage's pop-up.
    void setShowTouchEvent(int index);
    int getShowTouchEvent() const { return showTouchEvent; }

    // The stage buttons, the difficulty buttons, attack, close, back and hangar.
    void laserTouchEvent(engine::Ref* sender);
    void meterTouchEvent(engine::Ref* sender);
    void gukaTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void starTouchEvent(engine::Ref* sender);
    void popbackGuankajieshao();
    void backTouchEvent(engine::Ref* sender);
    void qianghuaTouchEvent(engine::Ref* sender);

    // Builds the pop-up once, then shows it for the current game mode.
    void popGuankajieshao();
    // The stamina check and the start.
    void consumeTiLiJudge();

    // The bar's handlers and the re-click lock (open while not leaving and no guarded action in
    // the last 0.2 s).
    MenuBarActions& getBarActions() { return barActions; }

    bool isLeaving() const { return leaving; }
    engine::LayerColor* getPopupLayer() const { return popupLayer; }
    engine::Node* getPopupNode() const { return popupNode; }

private:
    // Replaces the shared bar with one bound to this screen's header and bottom-button area.
    void installBar();
    void startStage(int mode);
    void rollRewards();
    int& difficultyOfMode();

    int showTouchEvent = kNone;
    engine::Node* layoutRoot = nullptr;
    engine::LayerColor* popupLayer = nullptr;
    engine::Node* popupNode = nullptr;
    bool leaving = false;
    MenuBarActions barActions{this, leaving};
    engine::ui::Button* attackButton = nullptr;
    engine::EventListenerTouchOneByOne* popupListener = nullptr;
};
