// The battle layer, which runs one stage in every game mode inside a physics scene. So far it
// holds only what the scene flow needs of it: its physics scene with the screen-edge box.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class PhysicsWorld;
class Scene;
}  // namespace engine

class MainGameLayer : public LayerBase {
public:
    // The battle layer's tag in its scene.
    static constexpr int kLayerTag = 1;

    // A new physics scene (no gravity, an edge box around the visible area) holding a new
    // battle layer.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(MainGameLayer)

    bool init() override;

    engine::PhysicsWorld* getphysicsWorld() const { return physicsWorld; }
    void setphysicsWorld(engine::PhysicsWorld* world) { physicsWorld = world; }

private:
    engine::PhysicsWorld* physicsWorld = nullptr;
};
