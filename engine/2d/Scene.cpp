#include "engine/2d/Scene.h"

#include "engine/base/Director.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Camera* Camera::create() {
    Camera* c = makeAutoreleased<Camera>();
    if (c) c->setName(kDefaultName);
    return c;
}

namespace {
// The default gravity of a new physics world, points per second squared.
constexpr Vec2 kDefaultGravity{0.f, -98.f};
}  // namespace

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    if (scene->initWithPhysics()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

Scene::Scene() { _isScene = true; }

// The world goes first: it lets go of the bodies, which the children still hold.
Scene::~Scene() { _physicsWorld.reset(); }

bool Scene::initWithPhysics() {
    if (!init()) return false;
    _physicsWorld = std::make_unique<PhysicsWorld>(this);
    _physicsWorld->setGravity(kDefaultGravity);
    return true;
}

void Scene::stepSimulation(float dt) {
    if (_physicsWorld) _physicsWorld->step(dt);
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    _defaultCamera = Camera::create();
    addChild(_defaultCamera);
    return true;
}

}  // namespace engine
