// The hangar, where fighters and wing planes are levelled up and evolved.
// So far it holds only what the scene flow needs of it: its scene.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class IntensifyLayer : public LayerBase {
public:
    // A new scene holding a new screen, built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(IntensifyLayer)

    bool init() override;
};
