// Enemies: 30 live enemies on their own clocks flying a looping path, firing a barrage and
// taking a hit every frame, with one created and one killed every sixth frame (10 a second).
// One iteration is one 1/60 s frame. Reports heap allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchDirector.h"
#include "PathLegs.h"

#include <vector>

#include "bullet/Barrage.h"
#include "bullet/BarrageFire.h"
#include "bullet/BarrageManager.h"
#include "bullet/BarragePatterns.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "enemyPlane/EnemyPath.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "BareBattleLayer.h"

using namespace engine;

namespace {

constexpr int kPath = 50;
constexpr int kLive = 30;
constexpr int kFramesPerSwap = 6;

// Installed below as pattern 47; each call adds a single bullet.
void oneDown(BarrageFire& player) {
    player.addSingleBulletWithType(35, player.getFirePointA(), {0.f, -1500.f});
}

}  // namespace

// Builds a bare battle with 30 enemies, lets it run for 120 frames and then counts allocations
// over the measured loop alone. The loop replaces enemies one for one, so the population stays
// level while creation and death are part of the measured cost.
static void BM_EnemiesFlyFireAndDie(benchmark::State& state) {
    Director* director = benchsetup::startDirector();
    JsonReader::GetInstance()->regisiterFile("configs/gameData_speed.json", 12);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bullet/enemy_bullet_frames.plist");
    UserInfo::getInstance()->barrageInterval = 0.1f;
    setPatternBody(47, &oneDown);
    benchpath::setLoopingPath(kPath);

    Scene* scene = Scene::create();
    MainGameLayer* battle = BareBattleLayer::create();
    scene->addChild(battle);
    Node* waves = Node::create();
    battle->addChild(waves);
    director->runWithScene(scene);
    BarrageManager* bullets = BarrageManager::create();
    battle->addChild(bullets);
    BarrageManager::setCurInstance(bullets);
    EnemyManager* manager = EnemyManager::getInstance();
    manager->setLayer(waves);
    // Rows 0 to 54 cover the types 0 to 9 that spawn asks for. The 1000000 is large beside the hit
    // of 1 per frame, so enemies are meant to go only through the 1e9 hit.
    for (int k = 0; k < 55; ++k) manager->enemyQuant.push_back({k, 0, 1000000, 0, 1});

    // Used for the first 30 enemies and for each replacement, so both get the same barrage and
    // path.
    auto spawn = [&](int i) {
        Enemy* enemy = Enemy::create();
        waves->addChild(enemy);
        manager->addEnemy(enemy);
        Barrage* barrage = bullets->getNewBarrage();
        barrage->barrageInit(enemy, 0);
        enemy->setBarrage(barrage);
        enemy->initEnemy(i % 10, kPath, 0.f, false);
    };
    for (int i = 0; i < kLive; ++i) spawn(i);
    // 120 frames of 1/60 s are 2 s, one full out-and-back of the looping path, and their
    // allocations fall before the count is taken.
    for (int i = 0; i < 120; ++i) director->mainLoop(1.f / 60.f);

    int frame = 0;
    const long before = benchalloc::count();
    for (auto _ : state) {
        const std::vector<Enemy*>& live = manager->getEnemyList();
        for (Enemy* enemy : live) enemy->hurt(1.f);
        // The first swap comes on frame 6, the next on 12. Passing frame to spawn gives types 6,
        // 2, 8, 4, 0 in turn, since it takes i % 10. An empty list skips the spawn as well as the
        // kill.
        if (++frame % kFramesPerSwap == 0 && !live.empty()) {
            live.front()->hurt(1e9f);
            spawn(frame);
        }
        // Zero seconds are passed here; the frame's 1/60 s goes in through mainLoop alone.
        manager->update(0.f);
        director->mainLoop(1.f / 60.f);
    }
    state.counters["allocs/frame"] = static_cast<double>(benchalloc::count() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(manager->getEnemyList().size());
    // The library may call this function several times while it settles the iteration count, so
    // shared state is undone here. Without a new EnemyManager, the next run would append its 55
    // rows to the old ones.
    EnemyPathCatalogue::clear();
    BarrageManager::setCurInstance(nullptr);
    Director::resetInstance();
    EnemyManager::destroyInstance();
    UserInfo::destroyInstance();
    // Last, so that log lines from the teardown are still dropped.
    setLogSink(nullptr);
}
BENCHMARK(BM_EnemiesFlyFireAndDie)->Unit(benchmark::kMicrosecond);
