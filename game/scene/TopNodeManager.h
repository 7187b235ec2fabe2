// The shared top bar of the menu screens: gold, energy and diamond labels and the stamina bar,
// one current bar at a time. So far the bar only keeps what it is asked to show (the menu
// screens that build and bind it are not there yet); the operations are those the screens and
// services already call.
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"

class TopNodeManager : public engine::Node {
public:
    static TopNodeManager* create();
    // Clears the current bar when it is this one.
    ~TopNodeManager() override;

    // The current bar; null while no menu screen shows one.
    static TopNodeManager* getCurInstance() { return s_curInstance; }
    static void setCurInstance(TopNodeManager* bar) { s_curInstance = bar; }
    // True while the current scene is one that shows the bar: hub, hangar, stage map and the
    // two challenge screens.
    static bool isTopNodeVisible();

    void setGoldText(const char* text) { goldText = text ? text : ""; }
    void setEnergyText(const char* text) { energyText = text ? text : ""; }
    void setDiamondText(const char* text) { diamondText = text ? text : ""; }
    void setTiliBar(int stamina) { tili = stamina; }
    // Follows the task lists with the hub's task mark; the hub keeps no mark yet.
    void refreshTaskTanhaoState() { ++taskMarkRefreshes; }

    const std::string& getGoldText() const { return goldText; }
    const std::string& getEnergyText() const { return energyText; }
    const std::string& getDiamondText() const { return diamondText; }
    int getTiliBar() const { return tili; }
    int getTaskMarkRefreshes() const { return taskMarkRefreshes; }

    // How a menu screen installs the bar; so far the bar keeps what it is handed.
    using ClickCallback = std::function<void(engine::Ref*)>;
    using TipBoxCallback = std::function<void(const char*, std::function<void()>)>;
    // Removes the current bar from its parent and clears the current instance.
    static void doDelete();
    void setCurTopNodeListen(engine::Node* header) { headerNode = header; }
    void addBottomNode(engine::Node* host, engine::Node* anchor, float dx, float dy);
    void setTipBoxCallback(TipBoxCallback callback) { tipBoxCallback = std::move(callback); }
    void setSettingClickCallback(ClickCallback callback) { settingCallback = std::move(callback); }
    void setTaskClickCallback(ClickCallback callback) { taskCallback = std::move(callback); }
    void setBagClickCallback(ClickCallback callback) { bagCallback = std::move(callback); }
    void setFriendClickCallback(ClickCallback callback) { friendCallback = std::move(callback); }
    void setShopClickCallback(ClickCallback callback) { shopCallback = std::move(callback); }
    void setShopShowPropClickCallback(ClickCallback callback) { shopShowPropCallback = std::move(callback); }
    void setTiliClickCallback(ClickCallback callback) { tiliCallback = std::move(callback); }
    // The total power is not shown.
    void updateCurTotalFighting(bool) {}
    engine::Node* getHeader() const { return headerNode; }

private:
    TopNodeManager() = default;
    static TopNodeManager* s_curInstance;

    std::string goldText;
    std::string energyText;
    std::string diamondText;
    int tili = 0;
    int taskMarkRefreshes = 0;
    engine::Node* headerNode = nullptr;
    TipBoxCallback tipBoxCallback;
    ClickCallback settingCallback;
    ClickCallback taskCallback;
    ClickCallback bagCallback;
    ClickCallback friendCallback;
    ClickCallback shopCallback;
    ClickCallback shopShowPropCallback;
    ClickCallback tiliCallback;
};
