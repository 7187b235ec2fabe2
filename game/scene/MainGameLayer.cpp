#include "scene/MainGameLayer.h"

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kEdgeThickness = 2.f;
constexpr float kEdgeRestitution = 1.f;
constexpr float kEdgeFriction = 0.f;
constexpr int kCategoryEdge = 16;
// Dropped pickups (32) and fire areas (512) bounce off the screen edge.
constexpr int kEdgeMask = 32 | 512;

}  // namespace

engine::Scene* MainGameLayer::scene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    engine::PhysicsWorld* world = scene->getPhysicsWorld();
    world->setDebugDrawMask(0);
    world->setGravity(engine::Vec2::ZERO);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::PhysicsBody* edge =
        engine::PhysicsBody::createEdgeBox(visible, engine::kPhysicsBodyMaterialDefault, kEdgeThickness);
    for (engine::PhysicsShape* shape : edge->getShapes()) {
        shape->setRestitution(kEdgeRestitution);
        shape->setFriction(kEdgeFriction);
    }
    edge->setCategoryBitmask(kCategoryEdge);
    edge->setCollisionBitmask(kEdgeMask);
    edge->setContactTestBitmask(kEdgeMask);
    engine::Node* edgeHolder = engine::Node::create();
    edgeHolder->setPosition(visible.width / 2, visible.height / 2);
    edgeHolder->setPhysicsBody(edge);
    scene->addChild(edgeHolder);

    MainGameLayer* layer = MainGameLayer::create();
    if (layer == nullptr) return nullptr;
    layer->setphysicsWorld(world);
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

bool MainGameLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}
