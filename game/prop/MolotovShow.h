// The burning area a fire pickup leaves on the battle. So far it holds only its identity: the
// battle's contacts find it as the parent of its body's node.
#pragma once

#include "engine/2d/Node.h"

class MolotovShow : public engine::Node {
public:
    ENGINE_CREATE_FUNC(MolotovShow)
};
