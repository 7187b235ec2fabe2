// The tutorial overlay: a mask over the screen through which only the registered buttons and
// nodes show and take touches. So far it keeps what the screens register and raises it above
// the mask; the dialogs, the arrow and the step logic are not there yet.
#pragma once

#include <vector>

#include "common/LayerBase.h"

namespace engine::ui {
class Button;
}

class LayerJiaoXue : public LayerBase {
public:
    static constexpr int kOverlayZOrder = 28;
    static constexpr int kShownZOrder = 30;

    ENGINE_CREATE_FUNC(LayerJiaoXue)
    bool init() override;

    void addNeedShowBtn(engine::ui::Button* button);
    void addNeedShowNode(engine::Node* node);
    // Raises the registered buttons and nodes above the mask.
    void showNeedShowBtn();

    const std::vector<engine::ui::Button*>& getNeedShowBtns() const { return needShowBtns; }
    const std::vector<engine::Node*>& getNeedShowNodes() const { return needShowNodes; }

private:
    std::vector<engine::ui::Button*> needShowBtns;
    std::vector<engine::Node*> needShowNodes;
};
