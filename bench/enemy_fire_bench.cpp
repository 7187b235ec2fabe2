// Enemy fire: the hit and graze pass with 500 live enemy bullets around the fighter, and one
// barrage tick of 30 enemies each playing a pattern (a stand-in body firing two bullets a tick)
// with the bullets' flight and hand-back. Reports heap allocations per iteration.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchDirector.h"
#include "EnemyFireData.h"

#include <vector>

#include "bullet/Barrage.h"
#include "bullet/BarrageFire.h"
#include "bullet/BarrageManager.h"
#include "bullet/BarragePatterns.h"
#include "bullet/SingleBullet.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "plane/Plane.h"
#include "BareBattleLayer.h"
#include "scene/PlaneLevelUpLogicManager.h"


using namespace engine;

namespace {

struct Battle {
    MainGameLayer* layer = nullptr;
    BarrageManager* manager = nullptr;
    Plane* plane = nullptr;
};

Battle setUpBattle() {
    Director* director = benchsetup::startDirector();
    benchsetup::loadEnemyFireData();

    Scene* scene = Scene::create();
    Battle battle;
    battle.layer = BareBattleLayer::create();
    scene->addChild(battle.layer);
    director->runWithScene(scene);
    UserInfo* user = UserInfo::getInstance();
    user->curPlaneType = 0;
    user->curPlaneOwned = true;
    battle.plane = Plane::create();
    battle.plane->setDefaultPlaneScale(true);
    battle.layer->addChild(battle.plane);
    Plane::setCurInstance(battle.plane);
    battle.manager = BarrageManager::create();
    battle.layer->addChild(battle.manager);
    BarrageManager::setCurInstance(battle.manager);
    return battle;
}

void tearDown() {
    Plane::setCurInstance(nullptr);
    Director::resetInstance();
    UserInfo::destroyInstance();
    setLogSink(nullptr);
}

// Two bullets straight down every tick, for ever.
void twoDown(BarrageFire& player) {
    player.addSingleBulletWithType(35, player.getFirePointA(), {-60.f, -1500.f});
    player.addSingleBulletWithType(32, player.getFirePointA(), {60.f, -1500.f});
}

}  // namespace

static void BM_HitAndGrazePass(benchmark::State& state) {
    Battle battle = setUpBattle();
    const Vec2 p = battle.plane->getHurtSprite()->getPosition();
    Barrage* barrage = battle.manager->getNewBarrage();
    // 500 bullets on a grid over the screen, the cell of the hit square left free; those beside
    // it graze once and then only pass the test.
    int placed = 0;
    const int types[] = {31, 32, 35, 38, 47, 50, 57, 58, 60, 62};
    for (int row = 0; placed < 500; ++row) {
        for (int col = 0; col < 20 && placed < 500; ++col) {
            const Vec2 at{12.f + col * 24.f, 20.f + row * 32.f};
            if (at.distance(p) < 40.f) continue;
            barrage->addSingleBulletWithType(0, types[placed % 10], at, {0.f, -1.f});
            ++placed;
        }
    }
    Director::getInstance()->mainLoop(1.f / 60.f);  // every bullet set up
    battle.manager->collisionDetection();
    const long before = benchalloc::count();
    bool result = false;
    for (auto _ : state) {
        result = battle.manager->collisionDetection();
        benchmark::DoNotOptimize(result);
    }
    state.counters["allocs/pass"] = static_cast<double>(benchalloc::count() - before) /
                                    static_cast<double>(state.iterations());
    state.counters["bullets"] = static_cast<double>(barrage->getLiveBullets().size());
    tearDown();
}
BENCHMARK(BM_HitAndGrazePass)->Unit(benchmark::kMicrosecond);

static void BM_BarrageTickOf30Owners(benchmark::State& state) {
    Battle battle = setUpBattle();
    setPatternBody(47, &twoDown);
    // Thirty enemies across the top, each with the list 47/2 and firing.
    std::vector<Barrage*> barrages;
    for (int i = 0; i < 30; ++i) {
        Enemy* enemy = Enemy::create();
        enemy->setPosition(16.f + i * 15.f, 800.f);
        battle.layer->addChild(enemy);
        Barrage* barrage = battle.manager->getNewBarrage();
        barrage->barrageInit(enemy, 0);
        barrage->setFireState(true);
        barrages.push_back(barrage);
    }
    Director* director = Director::getInstance();
    // Each frame is one barrage tick; warm up until the players run and the pools have turned over.
    for (int i = 0; i < 80; ++i) director->mainLoop(0.1f);
    size_t live = 0;
    const long before = benchalloc::count();
    for (auto _ : state) {
        director->mainLoop(0.1f);
        live = battle.manager->getAllEnemyBullet().size();
    }
    state.counters["allocs/tick"] = static_cast<double>(benchalloc::count() - before) /
                                    static_cast<double>(state.iterations());
    state.counters["bullets"] = static_cast<double>(live);
    restorePatternCatalogue();
    tearDown();
}
BENCHMARK(BM_BarrageTickOf30Owners)->Unit(benchmark::kMicrosecond);
