/*
 * Gives a panel its modal frame; both listeners are bound to the panel itself.
 */
#include "scene/SidePanelFrame.h"

#include "common/LayerBase.h"
#include "common/LayoutLookup.h"
#include "engine/2d/Node.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"

namespace {
constexpr int kDimZOrder = 0;
}

void addSidePanelFrame(engine::Node* panel, uint8_t dimOpacity, std::function<void()> close) {
    layout::swallowTouches(panel);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    keys->onKeyReleased = [close = std::move(close)](engine::EventKeyboard::KeyCode code, engine::Event*) {
        // takeBackKey() is asked first, so a back key press is used up by this panel even when
        // `close` is empty.
        if (LayerBase::takeBackKey(code) && close) close();
    };
    panel->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, panel);
    layout::addDimLayer(panel, dimOpacity, kDimZOrder);
}
