// Kind tests for the autopilot's per-frame walks over a battle's children and a screen's tree:
// asExactly is one type compare per node, where a failed dynamic_cast climbs the node's whole
// class tree (and, across the game library's boundary, compares class names); KindMemo answers
// "is a Kind or derived from one" once per dynamic type and then from memory.
#pragma once

#include <array>
#include <cstddef>
#include <typeinfo>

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

// The answer of dynamic_cast<const Kind*> != null for a node, kept for each dynamic type met:
// the answer depends on the type alone, and a walk meets the same few types frame after frame.
template <class Kind>
class KindMemo {
public:
    bool is(const engine::Node& node) {
        const std::type_info* type = &typeid(node);
        for (size_t i = 0; i < _count; ++i)
            if (_types[i] == type) return _answers[i];
        const bool answer = dynamic_cast<const Kind*>(&node) != nullptr;
        // Past its slots (more types than a walk meets) it asks every time.
        if (_count < kSlots) {
            _types[_count] = type;
            _answers[_count] = answer;
            ++_count;
        }
        return answer;
    }

private:
    static constexpr size_t kSlots = 24;
    std::array<const std::type_info*, kSlots> _types{};
    std::array<bool, kSlots> _answers{};
    size_t _count = 0;
};

}  // namespace host
