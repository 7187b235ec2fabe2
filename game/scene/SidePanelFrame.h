// The frame every side panel of the menus builds first: it swallows every touch below it, closes
// on the back key by the pop-up rule (one press closes only the top-most pop-up, see
// LayerBase::takeBackKey) and dims the screen below.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}

// Builds the frame on `panel`: the touch and key listeners, and a black layer of the visible
// size at (0, 0) with the opacity at z-order 0. `close` runs when the back key closes the panel.
void addSidePanelFrame(engine::Node* panel, uint8_t dimOpacity, std::function<void()> close);
