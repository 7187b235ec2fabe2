/*
 * Resolves slash-separated names against a node tree, one level per segment, and fills gaps where
 * the tree is lenient. findPath and seekPath both step through forEachSegment and childNamed;
 * seekPath adds creation through attachCreated and replacement through replaceNode. Leniency is
 * asked again at each gap, so one path may cross lenient and strict parts. Spots for created nodes
 * come from the outermost lenient layout, which lets nested containers share one supply.
 */
#include "engine/layout/Seek.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/layout/LayoutNode.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui::detail {

namespace {

// The climb starts at n itself, so a layout node answers for its own direct children.
LayoutNode* nearestLayout(Node* n) {
    for (; n; n = n->getParent())
        if (auto* l = dynamic_cast<LayoutNode*>(n)) return l;
    return nullptr;
}

// The nearest layout alone decides: a strict layout inside a lenient one is strict.
bool lenientAt(Node* n) {
    LayoutNode* l = nearestLayout(n);
    return l && l->isLenient();
}

LayoutNode* outermostLenient(Node* n) {
    LayoutNode* found = nullptr;
    for (; n; n = n->getParent()) {
        auto* l = dynamic_cast<LayoutNode*>(n);
        // Each hit overwrites the last one, so the topmost lenient layout wins; strict layouts in
        // between do not end the climb.
        if (l && l->isLenient()) found = l;
    }
    return found;
}

// Calls fn(segment, isLast) for each non-empty segment; stops when fn returns false.
template <class Fn>
void forEachSegment(std::string_view path, Fn&& fn) {
    // Segments are gathered before any call so that isLast is right despite stray slashes: "a//b/"
    // gives "a", then "b" as the last. The views point into the caller's path.
    std::vector<std::string_view> parts;
    for (size_t start = 0; start <= path.size();) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i < parts.size(); ++i)
        if (!fn(parts[i], i + 1 == parts.size())) return;
}

// "<layout file>/<path>" of a node, from the nearest layout above it that was read from (or
// stood for) a file; unnamed holders such as a scroll view's inner container are skipped.
std::string layoutPathOf(const Node* node) {
    std::string path = node->getName();
    for (const Node* n = node->getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<const LayoutNode*>(n);
        // The climb ends here before the layout's own node name is added: a "Button_1" in "Panel"
        // of "ui/Hub.csb" gives "ui/Hub.csb/Panel/Button_1".
        if (layout && !layout->getLayoutFile().empty()) return layout->getLayoutFile() + "/" + path;
        if (!n->getName().empty()) path = n->getName() + "/" + path;
    }
    return path;
}

// Adds a created node under `parent`, gives it the next free spot of its lenient tree and
// reports it as a widget the layout lacked.
void attachCreated(Node* parent, Node* child) {
    // Adding comes first because both the reported path and the holder are read from the child's
    // parent link.
    parent->addChild(child);
    reportMissingAsset(AssetKind::WIDGET, layoutPathOf(child));
    Node* holder = child->getParent();
    LayoutNode* root = outermostLenient(parent);
    if (!holder || !root || dynamic_cast<ListView*>(parent)) return;  // lists place their items
    // The slot is in the root's space while a position is in the holder's, so it goes through
    // world space. The holder can differ from parent when a view keeps its content in an inner
    // container.
    Vec2 world = root->convertToWorldSpace(root->takeLenientSlot());
    child->setPosition(holder->convertToNodeSpace(world));
}

void replaceNode(Node* old, Node* fresh) {
    // Keeps old alive after its holder lets go of it. old must have a parent, which holds for
    // seekPath since it found old as a child.
    RefPtr<Node> keep(old);
    Node* holder = old->getParent();
    fresh->setName(old->getName());
    fresh->setTag(old->getTag());
    fresh->setPosition(old->getPosition());
    fresh->setVisible(old->isVisible());
    Node* contentOwner = old;
    if (auto* sv = dynamic_cast<ScrollView*>(old)) contentOwner = sv->getInnerContainer();
    // A copy of the list, because removing children changes the original; the RefPtrs hold each
    // child between its two parents.
    std::vector<RefPtr<Node>> children(contentOwner->getChildren().begin(),
                                       contentOwner->getChildren().end());
    for (auto& c : children) {
        contentOwner->removeChild(c.get(), false);
        fresh->addChild(c.get(), c->getLocalZOrder());
    }
    // Read before the removal, so fresh can be added at the same z-order.
    int z = old->getLocalZOrder();
    holder->removeChild(old, true);
    holder->addChild(fresh, z);
}

}  // namespace

Node* makeLenientContainer() { return LayoutNode::create(true); }

Node* childNamed(Node* parent, std::string_view name) {
    // Content of a scroll view is searched first; its direct children are the fallback.
    if (auto* sv = dynamic_cast<ScrollView*>(parent))
        if (Node* n = sv->getContentByName(name)) return n;
    for (Node* c : parent->getChildren())
        if (c->getName() == name) return c;
    return nullptr;
}

Node* findPath(Node* root, std::string_view path) {
    Node* cur = root;
    // Stays false for a path such as "" or "/", which gives null instead of the root.
    bool any = false;
    forEachSegment(path, [&](std::string_view seg, bool) {
        any = true;
        cur = childNamed(cur, seg);
        return cur != nullptr;
    });
    return root && any ? cur : nullptr;
}

Node* seekPath(Node* root, std::string_view path, TypeCheck isT, Factory makeT) {
    if (!root) {
        ENGINE_ASSERT(false, "ui::seek: null root");
        return nullptr;
    }
    Node* cur = root;
    bool any = false;
    forEachSegment(path, [&](std::string_view seg, bool last) {
        any = true;
        Node* next = childNamed(cur, seg);
        if (!next) {
            if (!lenientAt(cur)) {
                cur = nullptr;
                return false;
            }
            // With "A/B" wholly absent, A becomes a lenient container, so the next gap is lenient
            // as well and B comes from makeT.
            next = last ? makeT() : makeLenientContainer();
            if (!next) {
                cur = nullptr;
                return false;
            }
            // The name has to be set before attachCreated, which puts it in the report.
            next->setName(std::string(seg));
            attachCreated(cur, next);
        } else if (last && !isT(next)) {
            // Only the last node's type is checked; those on the way may be of any type.
            std::string message =
                "ui::seek: \"" + std::string(path) + "\" is not of the asked type";
            ENGINE_ASSERT(false, message.c_str());
            // The parent's leniency decides, not that of the node being replaced.
            Node* fresh = lenientAt(cur) ? makeT() : nullptr;
            if (!fresh) {
                cur = nullptr;
                return false;
            }
            replaceNode(next, fresh);
            next = fresh;
        }
        cur = next;
        return true;
    });
    return any ? cur : nullptr;
}

}  // namespace engine::ui::detail
