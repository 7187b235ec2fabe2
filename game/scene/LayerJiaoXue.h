// The tutorial overlay that screens lay over themselves for a step of the beginner tutorial or
// a one-time feature introduction. The screen creates it, adds it, registers the buttons and
// nodes that stay usable above its dim mask, and tells it when the player has done what the
// step asks.
//
// So far it holds only what the task screen and the challenge tier select need of it: the
// registered widgets, the end of a step (the overlay hides and the step moves on by one) and
// the challenge introduction with its close.
#pragma once

#include <cstdint>
#include <vector>

#include "common/LayerBase.h"

namespace engine::ui {
class Button;
}

// One-time feature introductions; 0 none.
enum Chufa_kind : int {
    CHUFA_NONE = 0,
    CHUFA_CHALLENGE = 3,
};

class LayerJiaoXue : public LayerBase {
public:
    static constexpr int kOwnZOrder = 28;
    static constexpr int kLiftedZOrder = 30;
    static constexpr uint8_t kMaskOpacity = 150;
    static constexpr int kMaskZOrder = 0;
    static constexpr const char* kDialogFile = "tongyongkuang_2.csb";
    static constexpr const char* kDialogText = "Text_1";
    static constexpr int kDialogZOrder = 1;
    static constexpr const char* kChallengeText =
        "想和千万在线的玩家PK？那就快来挑\n战吧~每周排行榜都会更新，系统也会\n根据你的排名给予相应的丰厚奖励哦~";

    // Null on failure; the caller adds the overlay where its step needs it.
    ENGINE_CREATE_FUNC(LayerJiaoXue)
    bool init() override;

    // Widgets that stay visible and usable above the mask; nothing shows until showNeedShowBtn.
    void addNeedShowBtn(engine::ui::Button* button);
    void addNeedShowNode(engine::Node* node);
    // Lifts the registered widgets above the overlay.
    void showNeedShowBtn();
    // Continues the guide dialogue at the current step.
    void resumeDuihua();
    // Ends the current step: the overlay hides and the step moves on by one.
    void hideTheJiaoxue();

    // Shows a feature introduction.
    void pushChufa(Chufa_kind kind);
    // Closes the introduction: for the challenge one the overlay goes, "chufa_wujin" is stored
    // true and the tutorial mode is back to the guided one.
    void chufaBtnCallBack(engine::Ref* sender);

    Chufa_kind getChufaKind() const { return chufaKind; }
    const std::vector<engine::ui::Button*>& getNeedShowBtns() const { return needShowBtns; }
    const std::vector<engine::Node*>& getNeedShowNodes() const { return needShowNodes; }

private:
    Chufa_kind chufaKind = CHUFA_NONE;
    // The registered widgets belong to the screen that registers them.
    std::vector<engine::ui::Button*> needShowBtns;
    std::vector<engine::Node*> needShowNodes;
};
