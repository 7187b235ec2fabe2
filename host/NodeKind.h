// Kind tests for the autopilot's per-frame walks over a battle's children and a screen's tree:
// asExactly is one type compare per node, where a failed dynamic_cast climbs the node's whole
// class tree (and, across the game library's boundary, compares class names); KindMemo answers
// "is a Kind or derived from one" once per dynamic type and then from memory, and ExactKind
// answers asExactly the same way.
#pragma once

#include <cstddef>
#include <typeinfo>

#include "TypeMemo.h"
#include "engine/2d/Node.h"

namespace host {

// Whether `type` is Kind itself (for classes that nothing derives from).
template <class Kind>
inline bool isExactly(const std::type_info& type) {
    const std::type_info& wanted = typeid(Kind);
    if (&type == &wanted) return true;
    // Equal types have equal names: names that differ in their first two letters (most do)
    // tell two types apart without the library call that compares whole names.
    const char* name = type.name();
    const char* wantedName = wanted.name();
    if (name[0] != wantedName[0] || (name[0] != '\0' && name[1] != wantedName[1])) return false;
    return type == wanted;
}

template <class Kind>
inline Kind* asExactly(engine::Node* node) {
    return node != nullptr && isExactly<Kind>(typeid(*node)) ? static_cast<Kind*>(node) : nullptr;
}

// Slots of the kind memos: more than the types a parent's children or a battle's pickups mix.
inline constexpr size_t kKindSlots = 32;

// The answer of dynamic_cast<const Kind*> != null for a node, kept for each dynamic type met.
template <class Kind>
class KindMemo {
public:
    bool is(const engine::Node& node) {
        const auto answer = [&](const std::type_info&) { return dynamic_cast<const Kind*>(&node) != nullptr; };
        return _memo.get(typeid(node), answer) != 0;
    }

private:
    TypeMemo<kKindSlots> _memo;
};

// asExactly for the nodes of a walk that runs every frame: the answer for each dynamic type met
// is kept, so that a node of a type seen before costs one compare.
template <class Kind>
class ExactKind {
public:
    Kind* as(engine::Node* node) {
        return node != nullptr && _memo.get(typeid(*node), &isExactly<Kind>) != 0 ? static_cast<Kind*>(node) : nullptr;
    }

private:
    TypeMemo<kKindSlots> _memo;
};

}  // namespace host
