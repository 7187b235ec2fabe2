#include "ShownWalk.h"

#include "engine/2d/Node.h"

namespace host {

void ShownWalk::find(engine::Node* root, const Match* match, engine::Node** first, size_t kinds) {
    size_t missing = kinds;
    for (size_t i = 0; i < kinds; ++i) first[i] = nullptr;
    _stack.clear();
    _stack.push_back(root);
    while (missing > 0 && !_stack.empty()) {
        engine::Node* node = _stack.back();
        _stack.pop_back();
        if (node == nullptr || !node->isVisible()) continue;
        const std::type_info& type = typeid(*node);
        for (size_t i = 0; i < kinds; ++i) {
            if (first[i] != nullptr || !match[i](type)) continue;
            first[i] = node;
            --missing;
        }
        if (missing == 0) break;
        // Children go on in reverse so that the first comes off first.
        const std::vector<engine::Node*>& children = node->getChildren();
        for (size_t i = children.size(); i-- > 0;) _stack.push_back(children[i]);
    }
}

}  // namespace host
