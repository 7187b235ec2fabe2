// Clicking a widget by name, for tests and the host. The widget (or menu item) is found by
// name or path ("ProjectNode_1/Button_1", resolved as ui::find does) from `root`, or else from
// the first node below it, depth-first, where the path resolves. A touch-down and a touch-up
// at its world centre are then queued with the director's event dispatcher; they are
// delivered by the usual touch rules at the start of the next frame, so whatever is top-most
// there and takes touches gets them.
// Returns false (queuing nothing) when nothing has the name, when it would not take a touch
// now (ui::Widget::isClickable, MenuItem::isClickable) or when its centre lies outside a
// clipping container above it.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

// The touch id the synthetic clicks use.
inline constexpr int kClickTouchId = 9001;

bool clickWidgetByName(Node* root, const std::string& pathOrName);

}  // namespace engine::ui
