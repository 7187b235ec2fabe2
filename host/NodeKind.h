// Exact-kind tests for the autopilot's per-frame walks over a battle's children: one type
// compare per node, where a failed dynamic_cast climbs the node's whole class tree (and, across
// the game library's boundary, compares class names). For classes that nothing derives from.
#pragma once

#include <typeinfo>

#include "engine/2d/Node.h"

namespace host {

template <class Kind>
Kind* asExactly(engine::Node* node) {
    if (node == nullptr) return nullptr;
    const std::type_info& type = typeid(*node);
    // Equal types have equal names: names that differ in their first two letters (most do)
    // tell two types apart without the library call that compares whole names.
    const char* name = type.name();
    const char* wanted = typeid(Kind).name();
    if (name[0] != wanted[0] || (name[0] != '\0' && name[1] != wanted[1])) return nullptr;
    return type == typeid(Kind) ? static_cast<Kind*>(node) : nullptr;
}

}  // namespace host
