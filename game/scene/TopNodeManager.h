// The shared bar of the menu screens: gold, energy, diamonds and the stamina bar from the
// player data, the stamina that recovers one point every 300 s up to 100 (with a catch-up for
// the time away, run when a bar is created), a blink while stamina is low, fixed tips on the
// currency buttons, and a fold-out bottom bar with the settings, bag and friends buttons.
//
// One bar exists at a time (the current instance). A screen installs it in this order:
//   1. doDelete(); setCurInstance(create()); add the bar to the screen, so its timer runs;
//   2. setCurTopNodeListen(header of the screen's layout);
//   3. addBottomNode(host, anchor, dx, dy);
//   4. the eight callback setters with the screen's bar actions (MenuBarActions does all four).
// The destructor clears the current instance; callers test getCurInstance() for null.
#pragma once

#include <functional>
#include <memory>

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"

namespace engine {
class Label;
namespace ui {
class Button;
class LoadingBar;
class Text;
class TextAtlas;
}  // namespace ui
}  // namespace engine

class TopNodeManager : public engine::Node {
public:
    using ClickCallback = std::function<void(engine::Ref*)>;
    using TipBoxCallback = std::function<void(const char*, std::function<void()>)>;

    static constexpr int kStaminaCap = 100;
    static constexpr int kStaminaSecondsPerPoint = 300;
    // Catch-up only up to this stamina; blink at or below kLowStamina.
    static constexpr int kCatchUpBelowOrAt = 99;
    static constexpr int kLowStamina = 10;
    static constexpr int kBlinkActionTag = 112;
    static constexpr float kBlinkFadeSeconds = 0.5f;

    static constexpr const char* kBottomBarFile = "xiakuangyincang.csb";
    // The fold-out toggle button the bar adds beside the screen's bottom buttons.
    static constexpr const char* kToggleButton = "TopNodeManager_toggle";
    static constexpr const char* kGoldLabel = "AtlasLabel_8";
    static constexpr const char* kEnergyLabel = "AtlasLabel_8_Copy_Copy";
    static constexpr const char* kDiamondLabel = "AtlasLabel_8_Copy";
    static constexpr const char* kStaminaBar = "LoadingBar_1";
    static constexpr const char* kBlinkNode = "libao_0002_13_Copy";
    static constexpr const char* kShopTip = "Use to buy new fighters or wingmen.";
    static constexpr const char* kUpgradeTip = "Use to upgrade fighters.";

    ENGINE_CREATE_FUNC(TopNodeManager)
    ~TopNodeManager() override;

    // Builds the bottom bar, catches up the stamina and starts the 300 s recovery timer.
    bool init() override;
    // Does nothing.
    void update(float dt) override;

    static TopNodeManager* getCurInstance() { return s_curInstance; }
    static void setCurInstance(TopNodeManager* bar) { s_curInstance = bar; }
    // Removes the current bar from its parent and clears the current instance.
    static void doDelete();
    // True while the running scene type is the hub, hangar, stage map or a challenge screen.
    static bool isTopNodeVisible();
    // The refresh any change of gold, energy, diamonds or stamina runs: the current bar, when
    // there is one, shows the stored values.
    static void refreshAllNumbers();

    // Binds the header node of a screen's layout; null does nothing.
    void setCurTopNodeListen(engine::Node* header);
    // Fits the fold-out bottom bar: the toggle button replaces the children of the anchor's
    // parent; the bar goes into `host`, which starts hidden.
    void addBottomNode(engine::Node* host, engine::Node* anchor, float dx, float dy);

    void setTipBoxCallback(TipBoxCallback callback) { tipBoxCallback = std::move(callback); }
    void setSettingClickCallback(ClickCallback callback) { settingCallback = std::move(callback); }
    void setTaskClickCallback(ClickCallback callback) { taskCallback = std::move(callback); }
    void setBagClickCallback(ClickCallback callback) { bagCallback = std::move(callback); }
    void setFriendClickCallback(ClickCallback callback) { friendCallback = std::move(callback); }
    void setShopClickCallback(ClickCallback callback) { shopCallback = std::move(callback); }
    void setShopShowPropClickCallback(ClickCallback callback) {
        shopShowPropCallback = std::move(callback);
    }
    void setTiliClickCallback(ClickCallback callback) { tiliCallback = std::move(callback); }

    // Each sets its label when bound.
    void setGoldText(const char* text);
    void setEnergyText(const char* text);
    void setDiamondText(const char* text);
    // Shows the stamina number and fills the bar to it, then refreshes the blink.
    void setTiliBar(int stamina);
    // Blinks the blink node while the stored stamina is 10 or less.
    void refreshTiliFlashBlinkState();
    // Shows the hub's task mark when a daily, normal or achievement task waits to be claimed;
    // only while the running scene holds the hub.
    void refreshTaskTanhaoState();
    // Does nothing: the total power is not shown.
    void updateCurTotalFighting(bool animate);

    // Every 300 s: the saved time moves on; stamina below 100 gains one point.
    void tiliRecoverTimer(float elapsed);

    void settingClickEvent(engine::Ref* sender);
    void taskClickEvent(engine::Ref* sender);
    void bagClickEvent(engine::Ref* sender);
    void friendClickEvent(engine::Ref* sender);
    void shopClickEvent(engine::Ref* sender);
    void shopShowPropClickEvent(engine::Ref* sender);
    void tiliClickEvent(engine::Ref* sender);
    void bottomClickEvent(engine::Ref* sender);

    engine::ui::TextAtlas* getTxtGold() const { return txtGold; }
    void setTxtGold(engine::ui::TextAtlas* label) { txtGold = label; }
    engine::ui::TextAtlas* getTxtEnergy() const { return txtEnergy; }
    void setTxtEnergy(engine::ui::TextAtlas* label) { txtEnergy = label; }
    engine::ui::TextAtlas* getTxtDiamond() const { return txtDiamond; }
    void setTxtDiamond(engine::ui::TextAtlas* label) { txtDiamond = label; }
    engine::Label* getTxtTili() const { return txtTili; }
    void setTxtTili(engine::Label* label) { txtTili = label; }
    engine::ui::TextAtlas* getTxtTotalFight() const { return txtTotalFight; }
    void setTxtTotalFight(engine::ui::TextAtlas* label) { txtTotalFight = label; }
    engine::ui::LoadingBar* getBarTili() const { return barTili; }
    void setBarTili(engine::ui::LoadingBar* bar) { barTili = bar; }

    engine::Node* getHeader() const { return header; }
    engine::Node* getBlinkNode() const { return blinkNode; }
    engine::Node* getBottomBar() const { return bottomBar.get(); }
    engine::ui::Button* getToggleButton() const { return toggleButton; }

private:
    static TopNodeManager* s_curInstance;

    void catchUpStamina();
    // Binds a button to a handler of this bar; the binding does nothing once the bar is gone.
    void bindToBar(engine::ui::Button* button, void (TopNodeManager::*handler)(engine::Ref*));
    // Adds a one-button tip box to the bar.
    void showTip(const char* text);

    engine::ui::TextAtlas* txtGold = nullptr;
    engine::ui::TextAtlas* txtEnergy = nullptr;
    engine::ui::TextAtlas* txtDiamond = nullptr;
    engine::Label* txtTili = nullptr;
    engine::ui::TextAtlas* txtTotalFight = nullptr;
    engine::ui::LoadingBar* barTili = nullptr;
    engine::Node* header = nullptr;
    engine::Node* blinkNode = nullptr;
    engine::ui::Text* nicknameText = nullptr;
    engine::ui::Text* userIdText = nullptr;
    engine::ui::Button* toggleButton = nullptr;
    TipBoxCallback tipBoxCallback;
    ClickCallback settingCallback;
    ClickCallback taskCallback;
    ClickCallback bagCallback;
    ClickCallback friendCallback;
    ClickCallback shopCallback;
    ClickCallback shopShowPropCallback;
    ClickCallback tiliCallback;
    engine::RefPtr<engine::Node> bottomBar;
    engine::Node* bottomHiddenPanel = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
