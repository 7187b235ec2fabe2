// The shared top bar of the menu screens: gold, energy and diamond labels and the stamina bar,
// one current bar at a time. So far the bar only keeps what it is asked to show (the menu
// screens that build and bind it are not there yet); the operations are those the screens and
// services already call.
#pragma once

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

private:
    TopNodeManager() = default;
    static TopNodeManager* s_curInstance;

    std::string goldText;
    std::string energyText;
    std::string diamondText;
    int tili = 0;
    int taskMarkRefreshes = 0;
};
