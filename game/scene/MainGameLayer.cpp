#include "scene/MainGameLayer.h"

#include "common/UserInfo.h"
#include "engine/2d/Scene.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "scene/ResourceLoadingLists.h"
#include "scene/SceneManager.h"

namespace {

constexpr float kEdgeThickness = 2.f;
constexpr float kEdgeRestitution = 1.f;
constexpr float kEdgeFriction = 0.f;
// Dropped pickups (32) and fire areas (512) bounce off the screen edge.
constexpr int kEdgeMask = CATEGORY_PROP | CATEGORY_FIRE_AREA;

constexpr int kShakeTag = 888;
constexpr float kShakeStepSeconds = 0.03f;
const engine::Vec2 kShakeStep{12.f, 10.f};
constexpr int kCampaignMode = 0;
constexpr int kLaserTrapMode = 2;
constexpr int kMeteorShowerMode = 3;

// Releases the skeletal animations that the loading screen loaded for this battle: the row of
// the campaign stage or bonus-stage difficulty; the challenge's list stays loaded, and so do the
// files every campaign battle loads after its row (the treasure stage entered from here uses
// them). A battle that leaves for the treasure stage releases nothing: it is rebuilt when the
// treasure stage ends and goes on with the same enemies.
void releaseStageAnimations() {
    if (SceneManager::shareSceneManager()->getCurScene() == SCENE_DUOBAO) return;
    const int mode = UserInfo::getInstance()->getGameMode();
    if (mode != kCampaignMode && mode != kLaserTrapMode && mode != kMeteorShowerMode) return;
    const int row = loadingListRow(mode);
    engine::ArmatureDataManager* store = engine::ArmatureDataManager::getInstance();
    for (int slot = 0;; ++slot) {
        const char* file = loadingListRowEntry(mode, row, slot);
        if (file == nullptr || *file == '\0') break;
        store->removeArmatureFileInfo(file);
    }
}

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
    edge->setCategoryBitmask(CATEGORY_EDGE);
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

MainGameLayer::~MainGameLayer() {
    UserInfo::getInstance()->zhuzhanSelected = false;
    // Triggers 1 and 2 act on this battle; 3 and 4 outlive it (their hooks hold no layer).
    eraseBattleTriggers();
    releaseStageAnimations();
}

bool MainGameLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void MainGameLayer::showShakeScreen(int count, float strength) {
    if (getActionByTag(kShakeTag) != nullptr || count < 1) return;
    const engine::Vec2 d = kShakeStep * strength;
    auto* shake = engine::Repeat::create(
        engine::Sequence::create(engine::MoveBy::create(kShakeStepSeconds, d), engine::MoveBy::create(kShakeStepSeconds, -d)),
        static_cast<unsigned>(count));
    shake->setTag(kShakeTag);
    runAction(shake);
}

void MainGameLayer::startPlaneFire() {
    Plane* current = Plane::getCurInstance();
    const bool dead = current == nullptr || current->getIsDead();
    if (!dead && UserInfo::getInstance()->getGameMode() != kLaserTrapMode && planeBullet != nullptr)
        planeBullet->StartFireBullet(true, true, true);
    if (current != nullptr) current->setBuffPauseState(false);
}

void MainGameLayer::stopPlaneFire() {
    if (planeBullet != nullptr) planeBullet->StopFireBullet();
    if (Plane* current = Plane::getCurInstance()) current->setBuffPauseState(true);
}
