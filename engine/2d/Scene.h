// The root of a running tree. Every scene has a default camera as its first child and spans
// the visible area.
#pragma once

#include <memory>

#include "engine/2d/Node.h"

namespace engine {

class PhysicsWorld;

class Camera : public Node {
public:
    static Camera* create();
    static constexpr const char* kDefaultName = "default camera";
};

class Scene : public Node {
public:
    static Scene* create();
    // A scene with a physics world (gravity (0, -98), debug drawing off).
    static Scene* createWithPhysics();
    Scene();
    ~Scene() override;
    bool init() override;
    bool initWithPhysics();
    Camera* getDefaultCamera() const { return _defaultCamera; }
    // The scene's physics world; null for a plain scene.
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }
    // Steps whatever simulation the scene owns (the physics world); plain scenes own none.
    virtual void stepSimulation(float dt);

protected:
    Camera* _defaultCamera = nullptr;
    std::unique_ptr<PhysicsWorld> _physicsWorld;
};

}  // namespace engine
