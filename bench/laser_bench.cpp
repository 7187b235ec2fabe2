// One battle frame of the laser fighter at weapon level 3 (seven beams: four aiming, three
// straight, each straight one casting a ray up the screen every frame) among enemies with
// bodies that drift down the screen, in a world with physics. Arguments: the enemies alive, and
// the player's bullets with bodies climbing through the beams' columns (bodies the rays pass).
#include <benchmark/benchmark.h>

#include "BenchDirector.h"

#include "common/File/JsonReader.h"
#include "common/PhysicsCategory.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/PlaneLaser.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/SceneManager.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kLevelUpTableId = 8;
constexpr int kWeaponLevel = 3;
constexpr int kEnemyHp = 1000000000;
constexpr float kDriftPerFrame = 1.5f;  // points down the screen
constexpr float kTopBand = 120.f;       // enemies start again this far above the fighter
constexpr float kBulletClimbPerFrame = 12.f;
constexpr float kBulletColumnHalfWidth = 40.f;  // about the fighter's x, where the beams run

// A sprite of the size with a fixed box body that pushes nothing.
Sprite* spriteWithBox(const Size& size, int category, int contactTest) {
    Sprite* sprite = Sprite::create();
    sprite->setContentSize(size);
    PhysicsBody* body = PhysicsBody::createBox(size);
    body->setDynamic(false);
    body->setCategoryBitmask(category);
    body->setContactTestBitmask(contactTest);
    body->setCollisionBitmask(0);
    sprite->setPhysicsBody(body);
    return sprite;
}

Enemy* enemyWithBody(Layer* layer, EnemyManager* wave, const Vec2& at) {
    Enemy* enemy = Enemy::create();
    enemy->setPosition(at);
    enemy->setHp(kEnemyHp);
    enemy->setBodySprite(spriteWithBox({60.f, 40.f}, CATEGORY_ENEMY, CATEGORY_PLAYER_BULLET));
    layer->addChild(enemy);
    wave->addEnemy(enemy);
    return enemy;
}

Sprite* bulletWithBody(Layer* layer, const Vec2& at) {
    Sprite* sprite = spriteWithBox({8.f, 20.f}, CATEGORY_PLAYER_BULLET, CATEGORY_ENEMY);
    sprite->setPosition(at);
    layer->addChild(sprite);
    return sprite;
}

}  // namespace

static void BM_LaserBattleFrame(benchmark::State& state) {
    Director* director = benchsetup::startDirector();
    JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile, kLevelUpTableId);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plane/player_frames.plist");
    ArmatureDataManager::getInstance()->addArmatureFileInfo("plane/plane2.ExportJson");

    Scene* scene = Scene::createWithPhysics();
    scene->setTag(SCENE_MAIN_GAME);
    scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    SceneManager::shareSceneManager()->setCurScene(SCENE_MAIN_GAME);

    UserInfo* user = UserInfo::getInstance();
    user->curPlaneType = 0;  // the laser fighter
    user->curPlaneEvolve = 0;
    user->curPlaneOwned = true;
    Plane* plane = Plane::create();
    plane->setDefaultPlaneScale(true);
    layer->addChild(plane);
    Plane::setCurInstance(plane);
    plane->setPlanePosition({Director::kDesignWidth / 2.f, 150.f});
    PlaneBullet* controller = PlaneBullet::create();
    layer->addChild(controller);
    plane->setIntensifyCount(kWeaponLevel, 1e9f, true, true);
    controller->StartFireBullet(true, false, false);

    EnemyManager* wave = EnemyManager::create();
    layer->addChild(wave, EnemyManager::kZOrder);
    const int count = static_cast<int>(state.range(0));
    std::vector<Enemy*> enemies;
    for (int i = 0; i < count; ++i) {
        const float x = Director::kDesignWidth * (static_cast<float>(i % 8) + 0.5f) / 8.f;
        const float y = 300.f + static_cast<float>((i * 53) % 500);
        enemies.push_back(enemyWithBody(layer, wave, {x, y}));
    }
    const int bulletCount = static_cast<int>(state.range(1));
    std::vector<Sprite*> bullets;
    for (int i = 0; i < bulletCount; ++i) {
        const float x = Director::kDesignWidth / 2.f - kBulletColumnHalfWidth +
                        2.f * kBulletColumnHalfWidth * static_cast<float>((i * 37) % 100) / 100.f;
        bullets.push_back(bulletWithBody(layer, {x, 150.f + static_cast<float>((i * 71) % 700)}));
    }
    auto frame = [&] {
        for (Enemy* enemy : enemies) {
            Vec2 p = enemy->getPosition();
            p.y = p.y - kDriftPerFrame < 150.f + kTopBand ? Director::kDesignHeight - 20.f : p.y - kDriftPerFrame;
            enemy->setPosition(p);
        }
        for (Sprite* bullet : bullets) {
            Vec2 p = bullet->getPosition();
            p.y = p.y + kBulletClimbPerFrame > Director::kDesignHeight ? 150.f : p.y + kBulletClimbPerFrame;
            bullet->setPosition(p);
        }
        director->mainLoop(kFrame);
    };
    for (int i = 0; i < 120; ++i) frame();  // the fire interval passes and every beam is built

    for (auto _ : state) frame();
    int beams = 0;
    for (Node* child : controller->getChildren()) beams += dynamic_cast<PlaneLaser*>(child) != nullptr ? 1 : 0;
    state.counters["beams"] = beams;
    state.counters["enemies"] = static_cast<double>(EnemyManager::liveEnemies().size());

    Plane::setCurInstance(nullptr);
    Director::resetInstance();
    UserInfo::destroyInstance();
    setLogSink(nullptr);
}
BENCHMARK(BM_LaserBattleFrame)
    ->Args({20, 0})
    ->Args({60, 0})
    ->Args({200, 0})
    ->Args({60, 100})
    ->Unit(benchmark::kMicrosecond);
