// Exact-kind tests for the autopilot's per-frame walks over a battle's children: one type
// compare per node, where a failed dynamic_cast climbs the node's whole class tree (and, across
// the game library's boundary, compares class names). For classes that nothing derives from.
#pragma once

#include <typeinfo>

#include "engine/2d/Node.h"

namespace host {

template <class Kind>
Kind* asExactly(engine::Node* node) {
    return node != nullptr && typeid(*node) == typeid(Kind) ? static_cast<Kind*>(node) : nullptr;
}

}  // namespace host
