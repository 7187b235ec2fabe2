#include "scene/LayerJiaoXue.h"

#include "engine/ui/Button.h"

bool LayerJiaoXue::init() {
    if (!LayerBase::init()) return false;
    setLocalZOrder(kOverlayZOrder);
    return true;
}

void LayerJiaoXue::addNeedShowBtn(engine::ui::Button* button) {
    if (button != nullptr) needShowBtns.push_back(button);
}

void LayerJiaoXue::addNeedShowNode(engine::Node* node) {
    if (node != nullptr) needShowNodes.push_back(node);
}

void LayerJiaoXue::showNeedShowBtn() {
    for (engine::ui::Button* button : needShowBtns) button->setLocalZOrder(kShownZOrder);
    for (engine::Node* node : needShowNodes) node->setLocalZOrder(kShownZOrder);
}
