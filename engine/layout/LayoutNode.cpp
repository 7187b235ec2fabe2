/*
 * Makes layout roots and deals out grid spots, none of them twice.
 */
#include "engine/layout/LayoutNode.h"

namespace engine {

LayoutNode* LayoutNode::create(bool lenient) {
    LayoutNode* n = makeAutoreleased<LayoutNode>();
    if (n) n->_lenient = lenient;
    return n;
}

Vec2 LayoutNode::takeLenientSlot() {
    int slot = _slotsTaken++;
    // Slot 10 is column 2 of row 1: (200, -100).
    return {static_cast<float>(slot % kLenientSlotColumns) * kLenientSlotSpacing,
            -static_cast<float>(slot / kLenientSlotColumns) * kLenientSlotSpacing};
}

}  // namespace engine
