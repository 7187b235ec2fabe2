// A pickup dropped in the battle. So far it holds what the battle's contacts ask of it: being
// collected when it touches the fighter's pickup ring.
#pragma once

#include "engine/2d/Node.h"

class Prop : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Prop)
    // Collected: the pickup's effect; so far it only leaves the layer.
    virtual void useProp() { removeFromParent(); }
};
