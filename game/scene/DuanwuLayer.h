// The festival-event panel: while the festival event runs, how much the player paid during the
// event and how much more the triple-reward privilege needs, or that it is already held.
#pragma once

#include <string>

#include "engine/2d/Layer.h"

namespace engine {
class Ref;
}

class DuanwuLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "duanwujiehuodongjiemian.csb";
    static constexpr const char* kCloseButton = "Button_1";
    static constexpr const char* kPayText = "Text_2";
    // Yuan paid during the event that earn the privilege.
    static constexpr float kPrivilegeYuan = 60.f;
    static constexpr const char* kPrivilegeText = "您已拥有3倍奖励特权！！";
    static constexpr const char* kMissingFormat = "活动期间您共充值%.1f元，还需%.1f元即可拥有3倍奖励特权";

    ENGINE_CREATE_FUNC(DuanwuLayer)
    bool init() override;

    // Plays the click and removes the panel.
    void closeClickEvent(engine::Ref* sender);

    // The panel's text for the amount paid.
    static std::string payText(float paid);
};
