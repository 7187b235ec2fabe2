/*
 * Walks the tree with an explicit stack and keeps kinds as bits, bit i standing for the i-th kind
 * given to the constructor. A kind's bit is cleared once its node is found, so later nodes cannot
 * replace the first.
 */
#include "ShownWalk.h"

#include "engine/2d/Node.h"

namespace host {

ShownWalk::ShownWalk(std::span<const Match> kinds) {
    for (const Match match : kinds) {
        if (_kinds == kMaxKinds) break;
        _match[_kinds++] = match;
    }
}

inline unsigned ShownWalk::kindsOf(const std::type_info& type) {
    // All kinds are worked out, not just those asked for now, so the remembered answer also serves
    // a later walk that asks for more.
    return _seen.get(type, [this](const std::type_info& t) {
        unsigned kinds = 0;
        for (size_t i = 0; i < _kinds; ++i)
            if (_match[i](t)) kinds |= 1u << i;
        return kinds;
    });
}

void ShownWalk::find(engine::Node* root, engine::Node** first, size_t kinds) {
    if (kinds > _kinds) kinds = _kinds;
    for (size_t i = 0; i < kinds; ++i) first[i] = nullptr;
    static_assert(kMaxKinds < 32, "one bit a kind");
    // Three kinds give binary 111; none gives 0 and the loop never starts.
    unsigned missing = (1u << kinds) - 1;
    // A walk that ended early leaves nodes behind; clearing drops them but keeps the capacity.
    _stack.clear();
    _stack.push_back(root);
    while (missing != 0 && !_stack.empty()) {
        engine::Node* node = _stack.back();
        _stack.pop_back();
        if (node == nullptr || !node->isVisible()) continue;
        if (const unsigned found = kindsOf(typeid(*node)) & missing) {
            // One node may be the first of several kinds at once.
            for (size_t i = 0; i < kinds; ++i)
                if (found & (1u << i)) first[i] = node;
            missing &= ~found;
            if (missing == 0) break;
        }
        // Children go on in reverse so that the first comes off first (a leaf has none to sort).
        if (node->getChildrenCount() == 0) continue;
        const std::vector<engine::Node*>& children = node->getChildren();
        for (size_t i = children.size(); i-- > 0;) _stack.push_back(children[i]);
    }
}

}  // namespace host
