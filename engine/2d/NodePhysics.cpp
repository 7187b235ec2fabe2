// Node: the count of bodies below each node, telling bodies that they moved, and taking a
// subtree's bodies out of the physics world and back.
#include <array>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBodyNode.h"

namespace engine {

namespace {

// The bodies of a subtree, gathered before any is touched: taking a body out reports its
// separations at once (outside a step), and contact listeners may change the tree meanwhile.
// A few bodies (a bullet, an enemy) are held without allocating.
class SubtreeBodies {
public:
    explicit SubtreeBodies(const Node* root) { gather(root); }
    template <class Fn>
    void forEach(Fn fn) {
        for (size_t i = 0; i < _few.size() && i < _count; ++i) fn(_few[i].get());
        for (const RefPtr<PhysicsBody>& body : _more) fn(body.get());
    }

private:
    void gather(const Node* node) {
        if (PhysicsBody* body = node->getPhysicsBody()) {
            if (_count < _few.size())
                _few[_count++].reset(body);
            else
                _more.emplace_back(body);
        }
        for (const Node* child : node->getChildren()) gather(child);
    }

    std::array<RefPtr<PhysicsBody>, 4> _few;
    size_t _count = 0;
    std::vector<RefPtr<PhysicsBody>> _more;
};

}  // namespace

void Node::countBodiesBelow(int delta) {
    for (Node* n = this; n; n = n->_parent) {
        // Changes above a node were not marked on it while it led to no body.
        if (n->_bodiesBelow == 0) n->_worldPlaceVersion = kNoPlaceVersion;
        n->_bodiesBelow += static_cast<uint32_t>(delta);
    }
}

void Node::queueOwnBodyMoved() const {
    PhysicsWorld* world = _bodySyncWorld;
    _bodySyncWorld = nullptr;
    PhysicsBody::queueMoved(world, _physicsBody);
}

void Node::markSubtreeBodiesMoved() const {
    uint32_t below = _bodiesBelow;
    if (_physicsBody) {
        if (_bodySyncWorld) queueOwnBodyMoved();
        --below;
    }
    // Only the branches that hold bodies are walked (none for a bullet or an enemy, its own body
    // alone).
    for (size_t i = 0; below != 0 && i < _children.size(); ++i) {
        const Node* child = _children[i];
        if (!child || child->_bodiesBelow == 0) continue;
        child->markBodiesMovedFromAbove();
        below -= child->_bodiesBelow;
    }
}

void Node::removeFromPhysicsWorld() {
    SubtreeBodies(this).forEach([](PhysicsBody* body) { body->removeFromWorld(); });
}

void Node::addToPhysicsWorld() {
    SubtreeBodies(this).forEach([](PhysicsBody* body) {
        // Still on a running node (a listener may have moved it meanwhile).
        Node* node = body->getNode();
        if (node && node->isRunning()) body->nodeEntered();
    });
}

}  // namespace engine
