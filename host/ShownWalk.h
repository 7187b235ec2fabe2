// The first shown node of each of a few kinds below a root, in the order of a depth-first walk
// that leaves out hidden nodes and everything they hold. One walk answers for all the kinds
// asked at once, and its stack is kept between walks, so that a walk allocates nothing once it
// has grown.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace engine {
class Node;
}

namespace host {

class ShownWalk {
public:
    // Whether a node of this dynamic type is of the kind looked for.
    using Match = bool (*)(const std::type_info&);

    // first[i] becomes the first shown node (the root included) that match[i] takes, or null;
    // a node that a kind takes is searched below for the kinds still missing. The walk ends
    // as soon as every kind has its node.
    void find(engine::Node* root, const Match* match, engine::Node** first, size_t kinds);

private:
    std::vector<engine::Node*> _stack;
};

}  // namespace host
