// Widget lookup by name or path, as screens find what they bind ("Button_1",
// "ProjectNode_1/Button_1"). Each '/'-separated segment names a child of the node before it;
// the children of a scroll, list or page view are looked for in its inner container.
//
// ui::find<T>(root, path) only looks: null when a segment is missing or the node found is not
// a T.
//
// ui::seek<T>(root, path) is what screens use on layout trees. Where a segment is missing:
//  - under a strict layout (read from a file) it gives null, without an assertion;
//  - under a lenient layout (its file was missing) it creates the missing nodes: the last
//    segment as a T (T::create(), or a lenient LayoutNode for plain Node), the ones before as
//    lenient LayoutNodes; each is named after its segment and put on a free spot of the tree
//    (LayoutNode::kLenientSlotSpacing). A lenient tree never gives null for a non-empty path.
// Which rule holds is decided by the nearest LayoutNode at or above the node that lacks the
// child; a plain tree with no LayoutNode above is strict.
// When the last node exists but is not a T: ENGINE_ASSERT; a strict tree gives null, a lenient
// tree puts a fresh T in its place (same name, tag, position, z-order and visibility; the old
// node's children move over) and gives that.
#pragma once

#include <string_view>
#include <type_traits>

#include "engine/2d/Node.h"

namespace engine {
class LayoutNode;
}

namespace engine::ui {

namespace detail {
using TypeCheck = bool (*)(const Node*);
using Factory = Node* (*)();
Node* findPath(Node* root, std::string_view path);
Node* seekPath(Node* root, std::string_view path, TypeCheck isT, Factory makeT);
Node* makeLenientContainer();
// The child of `parent` named `name` (through a scroll view's inner container).
Node* childNamed(Node* parent, std::string_view name);

template <class T>
Node* make() {
    if constexpr (std::is_same_v<T, Node>)
        return makeLenientContainer();
    else
        return T::create();
}
template <class T>
bool is(const Node* n) {
    return dynamic_cast<const T*>(n) != nullptr;
}
}  // namespace detail

template <class T>
T* find(Node* root, std::string_view path) {
    return dynamic_cast<T*>(detail::findPath(root, path));
}

template <class T>
T* seek(Node* root, std::string_view path) {
    return dynamic_cast<T*>(detail::seekPath(root, path, &detail::is<T>, &detail::make<T>));
}

}  // namespace engine::ui
