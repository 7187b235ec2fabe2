// The intro video screen. So far it holds only what the scene flow needs of it: its scene.
#pragma once

#include "engine/2d/Layer.h"

namespace engine {
class Scene;
}

class VideoIntroLayer : public engine::Layer {
public:
    // A new scene holding a new intro video screen.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(VideoIntroLayer)
};
