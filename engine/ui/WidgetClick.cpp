/*
 * Turns a name into a simulated tap. The lookup yields a node, its centre is converted to world
 * space, and the node's kind decides which readiness checks apply. Every refusal comes before the
 * first queue call, so a touch-down is not left without its touch-up.
 */
#include "engine/ui/WidgetClick.h"

#include <string_view>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/Seek.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

namespace {

// The path from `root`, else from the first node below it (depth-first) at which it resolves.
Node* findByName(Node* root, std::string_view pathOrName) {
    // The node itself is tried before its children, so a match higher on a branch wins over a
    // deeper one.
    if (Node* n = detail::findPath(root, pathOrName)) return n;
    for (Node* child : root->getChildren())
        if (Node* n = findByName(child, pathOrName)) return n;
    return nullptr;
}

}  // namespace

bool clickWidgetByName(Node* root, const std::string& pathOrName) {
    if (!root || pathOrName.empty()) return false;
    Node* node = findByName(root, pathOrName);
    if (!node) return false;
    const Size& size = node->getContentSize();
    Vec2 centre = node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    if (auto* widget = dynamic_cast<Widget*>(node)) {
        if (!widget->isClickable() || !widget->isClippingParentContainsPoint(centre)) return false;
    } else if (auto* item = dynamic_cast<MenuItem*>(node)) {
        if (!item->isClickable()) return false;
    } else {
        // A node that is neither widget nor menu item is refused, even when its name matches.
        return false;
    }
    EventDispatcher* ed = Director::getInstance()->getEventDispatcher();
    if (!ed) return false;
    ed->queueTouchBegan(kClickTouchId, centre);
    ed->queueTouchEnded(kClickTouchId, centre);
    return true;
}

}  // namespace engine::ui
