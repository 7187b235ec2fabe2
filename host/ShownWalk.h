// The first shown node of each of a few kinds below a root, in the order of a depth-first walk
// that leaves out hidden nodes and everything they hold. One walk answers for all the kinds
// asked at once; what each node type is (of which kinds) is remembered from walk to walk, and
// the walk's stack is kept, so that a walk allocates nothing once it has grown.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <typeinfo>
#include <vector>

#include "TypeMemo.h"

namespace engine {
class Node;
}

namespace host {

class ShownWalk {
public:
    // Whether a node of this dynamic type is of the kind looked for (a function of the type alone).
    using Match = bool (*)(const std::type_info&);
    static constexpr size_t kMaxKinds = 8;

    // The kinds, in the order find() reports them; those past kMaxKinds are left out.
    explicit ShownWalk(std::span<const Match> kinds);

    // first[i] becomes the first shown node (the root included) of kind i, or null, for the
    // first `kinds` kinds; a node of one kind is searched below for the kinds still missing.
    // The walk ends as soon as every kind asked has its node.
    void find(engine::Node* root, engine::Node** first, size_t kinds);

private:
    // The kinds (one bit each) of a dynamic type.
    unsigned kindsOf(const std::type_info& type);

    // Types seen: a type meets another in its slot only rarely.
    static constexpr size_t kSeenSlots = 128;

    std::array<Match, kMaxKinds> _match{};
    size_t _kinds = 0;
    TypeMemo<kSeenSlots> _seen;
    std::vector<engine::Node*> _stack;
};

}  // namespace host
