/*
 * Loads the reward box's layout once in init and then lets the setters write numbers into labels
 * found by name under "Node_2", while the button under "Node_1" removes the box. The setters look
 * their labels up from root, so they belong after a successful init.
 */
#include "scene/PaihangJangliBoxLayer.h"

#include <string>

#include "common/LayoutLookup.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

namespace {

engine::Node* amounts(engine::Node* root) { return layout::find<engine::Node>(root, "Node_2"); }

}  // namespace

bool PaihangJangliBoxLayer::init() {
    if (!engine::Layer::init()) return false;
    layout::swallowTouches(this);
    engine::LayerColor* dim = layout::addDimLayer(this, kDimOpacity, 0);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The layer's origin is the screen centre, so the dim layer moves half a screen left and down
    // to cover the view: at 480 x 800 it starts at (-240, -400).
    dim->setPosition(-visible.width / 2.f, -visible.height / 2.f);
    root = engine::LayoutReader::createNode(kLayoutFile);
    addChild(root, 1);
    if (auto* button = layout::find<engine::ui::Button>(layout::find<engine::Node>(root, "Node_1"),
                                                        "paihangjiangli_anniu"))
        button->addClickEventListener([this](engine::Ref* s) { getClickEvent(s); });
    return true;
}

void PaihangJangliBoxLayer::getClickEvent(engine::Ref*) { removeFromParentAndCleanup(true); }

void PaihangJangliBoxLayer::setTextPaiming(int place) {
    layout::setAtlasText(amounts(root), "AtlasLabel_2", std::to_string(place));
}
void PaihangJangliBoxLayer::setTextGold(int amount) {
    layout::setText(amounts(root), "Text_1", "X" + std::to_string(amount));
}
void PaihangJangliBoxLayer::setTextEnergy(int amount) {
    layout::setText(amounts(root), "Text_1_Copy", "X" + std::to_string(amount));
}
void PaihangJangliBoxLayer::setTextDiamond(int amount) {
    layout::setText(amounts(root), "Text_1_Copy_Copy", "X" + std::to_string(amount));
}
