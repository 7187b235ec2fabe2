// What a body and its node read and write of each other in the sync's hot path (internal to the
// physics module and to Node): the node's mirror of where its moves send the body, queueing a
// moved body, and fetching ahead what the sync will read of the body, its node and the node's
// parent.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cstddef>

#include "engine/2d/Node.h"
#include "engine/base/Prefetch.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

inline void PhysicsBody::queueMoved(PhysicsWorld* world, PhysicsBody* body) { world->_moved.addAbsent(body); }

inline void PhysicsBody::mirrorSyncWorld() const {
    if (_node) _node->_bodySyncWorld = _movedSlot == kNoSlot ? _world : nullptr;
}

inline void PhysicsBody::mirrorOffMovedList() const { _node->_bodySyncWorld = _world; }

template <size_t Stage>
inline void PhysicsBody::prefetchForSync() const {
    static_assert(Stage < kPrefetchStages);
    if constexpr (Stage == 0) {
        // From the first fields to the native body's space, the last field a sync reads.
        prefetchSpan(this, _nativeBody + offsetof(cpBody, space));
    } else {
        const Node* node = _node;
        if constexpr (Stage == 2) node = node ? node->_parent : nullptr;
        if (node)
            prefetchSpan(node, reinterpret_cast<const char*>(node) + Node::kWorldTransformBytes - 1);
    }
}

}  // namespace engine
