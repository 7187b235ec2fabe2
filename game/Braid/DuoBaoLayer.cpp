#include "Braid/DuoBaoLayer.h"

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr int kCategoryEdge = 16;
}

engine::Scene* DuoBaoLayer::scene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity(engine::Vec2::ZERO);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::PhysicsBody* edge = engine::PhysicsBody::createEdgeBox(visible);
    edge->setCategoryBitmask(kCategoryEdge);
    engine::Node* edgeHolder = engine::Node::create();
    edgeHolder->setPosition(visible.width / 2, visible.height / 2);
    edgeHolder->setPhysicsBody(edge);
    scene->addChild(edgeHolder);

    DuoBaoLayer* layer = DuoBaoLayer::create();
    if (layer == nullptr) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool DuoBaoLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}
