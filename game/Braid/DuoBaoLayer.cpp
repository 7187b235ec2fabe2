#include "Braid/DuoBaoLayer.h"

#include "Braid/DuoBaoBoss.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "prop/Gem.h"

#include "scene/SceneManager.h"

namespace {
constexpr int kCategoryEdge = 16;
// A drawn number below 2 drops a large gem, below 5 a middle one, below 10 a small one.
constexpr float kLargeGemBelow = 2.f;
constexpr float kMiddleGemBelow = 5.f;
constexpr float kGemBelow = 10.f;
// The treasure stage's gems burst and fall faster than the battle's.
constexpr float kGemTimeFactor = 0.3f;
constexpr float kGemForce = 1.f;
constexpr int kGemZOrder = 6;
// The range of a weapon's touch.
constexpr float kWeaponGemRange = 30.f;
}  // namespace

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
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

bool DuoBaoLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

DuoBaoLayer* DuoBaoLayer::getRunningLayer() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr || running->getTag() != SCENE_DUOBAO) return nullptr;
    return dynamic_cast<DuoBaoLayer*>(running->getChildByTag(kLayerTag));
}

void DuoBaoLayer::dropGemFromWeapon(const engine::Vec2& p) {
    DuoBaoLayer* layer = getRunningLayer();
    if (layer == nullptr) return;
    DuoBaoBoss* boss = layer->getBossPtr();
    if (boss == nullptr || boss->haveFanghuzhao()) return;
    layer->dropGem(p, kWeaponGemRange);
}

void DuoBaoLayer::dropGem(const engine::Vec2& p, float range) {
    const float r = engine::random01() * range;
    if (r >= kGemBelow) return;
    const GemType type = r < kLargeGemBelow ? GEM_LARGE : r < kMiddleGemBelow ? GEM_MIDDLE : GEM_SMALL;
    Gem* gem = Gem::create(type, kGemTimeFactor, kGemForce);
    if (gem == nullptr) return;
    gem->setAdsorb(true);
    gem->setPropPos(p);
    addChild(gem, kGemZOrder);
    ++droppedGems;
}
