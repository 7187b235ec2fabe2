// Kind tests for the autopilot's per-frame walks over a battle's children and a screen's tree:
// asExactly is one type compare per node, where a failed dynamic_cast climbs the node's whole
// class tree (and, across the game library's boundary, compares class names); KindMemo answers
// "is a Kind or derived from one" once per dynamic type and then from memory, and ExactKind
// answers asExactly the same way. ChildrenOfKinds keeps which children of a node are of some
// kinds while the node's children stay the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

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

// The children of one node that are exactly of each of Kinds, a list for each kind in the order
// getChildren() gives them, looked for again only when the node asked about or its children
// changed (its children stamp): a battle's per-frame looks for a portal, a quick-time event or
// fences then test the few of that kind, not every child. The nodes kept are children of that
// node as long as its stamp stays, so they are alive.
template <class... Kinds>
class ChildrenOfKinds {
public:
    // Brings the lists up to `parent`'s children.
    void look(engine::Node* parent) {
        // The stamp stays while no child comes, goes or moves in the order, so the children the
        // last look read (sorted, their gaps closed) still wait for nothing.
        if (parent == _parent && parent->getChildrenStamp() == _stamp) return;
        // Read in drawing order, as any walk over them would: it sorts them when they wait for it.
        const std::vector<engine::Node*>& children = parent->getChildren();
        _parent = parent;
        _stamp = parent->getChildrenStamp();
        std::apply([](auto&... found) { (found.clear(), ...); }, _found);
        for (engine::Node* child : children)
            if (child != nullptr) keep(_kinds.get(typeid(*child), &kindOf), child, std::index_sequence_for<Kinds...>{});
    }
    // The children of the last look that are exactly of Kind.
    template <class Kind>
    const std::vector<Kind*>& found() const {
        return std::get<std::vector<Kind*>>(_found);
    }

private:
    // Which of Kinds `type` is exactly, counted from 1; 0 for none (a type is exactly one class).
    static unsigned kindOf(const std::type_info& type) {
        unsigned kind = 0;
        unsigned index = 0;
        ((++index, kind = kind == 0 && isExactly<Kinds>(type) ? index : kind), ...);
        return kind;
    }
    template <size_t... I>
    void keep(unsigned kind, engine::Node* child, std::index_sequence<I...>) {
        ((kind == I + 1 ? std::get<I>(_found).push_back(static_cast<Kinds*>(child)) : void()), ...);
    }

    const engine::Node* _parent = nullptr;
    uint64_t _stamp = 0;
    std::tuple<std::vector<Kinds*>...> _found;
    TypeMemo<kKindSlots> _kinds;
};

// The children of one node that are exactly of Kind (see ChildrenOfKinds).
template <class Kind>
class ChildrenOfKind {
public:
    const std::vector<Kind*>& of(engine::Node* parent) {
        _children.look(parent);
        return _children.template found<Kind>();
    }

private:
    ChildrenOfKinds<Kind> _children;
};

}  // namespace host
