// A whole battle frame at its busiest: the real battle scene built and flown into its fight,
// then a boss-class enemy holding 500 enemy bullets and firing, 30 enemies flying a looping path
// and firing, the fighter's own fire, and pickup bodies drifting over the fighter's pickup ring
// so that contacts begin and end every few frames. One iteration is one 1/60 s frame of the
// director (state machine, background, actors, bullets, hit tests, physics and contacts).
// Reports heap allocations per frame and what was alive.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchDirector.h"
#include "PathLegs.h"

#include <vector>

#include "bullet/Barrage.h"
#include "bullet/BarrageFire.h"
#include "bullet/BarrageManager.h"
#include "bullet/BarragePatterns.h"
#include "bullet/SingleBullet.h"
#include "common/File/JsonReader.h"
#include "common/PhysicsCategory.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "enemyPlane/EnemyPath.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "scene/MainGameLayer.h"
#include "scene/PlaneLevelUpLogicManager.h"

using namespace engine;

namespace {

constexpr int kPath = 51;
constexpr int kEnemies = 30;
constexpr int kBossClassRow = 5;
// The enemies' own fire keeps about 380 bullets alive; the boss's curtain adds 120 that stay.
constexpr int kCurtainBullets = 120;
constexpr int kPickups = 12;

void twoDown(BarrageFire& player) {
    player.addSingleBulletWithType(35, player.getFirePointA(), {-60.f, -1500.f});
    player.addSingleBulletWithType(32, player.getFirePointA(), {60.f, -1500.f});
}

MainGameLayer* buildBattle(Director* director) {
    JsonReader* tables = JsonReader::GetInstance();
    tables->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile, 8);
    tables->regisiterFile("configs/gameData_speed.json", 12);
    tables->regisiterFile("configs/payment_Sheet1.json", 15);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plane/player_frames.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bullet/enemy_bullet_frames.plist");
    for (const char* file : {"plane/plane0.ExportJson", "plane/fanghuzhao.ExportJson", "wingPlane/liaoji0.ExportJson"})
        ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    UserInfo* user = UserInfo::getInstance();
    user->barrageInterval = 0.1f;
    user->setJiaoxueJindu(0);
    user->setGameMode(0);
    user->curLevel = 2;  // no opening story
    user->curPlaneType = 0;
    user->curPlaneOwned = true;
    user->setShowLanchingAnim(true);

    Scene* scene = MainGameLayer::scene();
    director->runWithScene(scene);
    auto* battle = static_cast<MainGameLayer*>(scene->getChildByTag(MainGameLayer::kLayerTag));
    // Fly-in, banner and the one-second wait.
    for (int i = 0; i < 60 * 6 && battle->getCurState() != STATE_FIGHTING; ++i) director->mainLoop(1.f / 60.f);
    return battle;
}

}  // namespace

static void BM_BusiestBattleFrame(benchmark::State& state) {
    Director* director = benchsetup::startDirector();
    MainGameLayer* battle = buildBattle(director);
    setPatternBody(47, &twoDown);
    benchpath::setLoopingPath(kPath);

    EnemyManager* waves = EnemyManager::getInstance();
    // Stats rows of their own and no story HP rows (a run after the first finds the tables
    // read): the stats HP stays, so no enemy dies and leaves a barrage without its owner.
    waves->enemyQuant.clear();
    waves->storyHp.clear();
    waves->challengeHp.clear();
    for (int k = 0; k < 55; ++k) waves->enemyQuant.push_back({k, k == kBossClassRow ? Enemy::kClassBoss : 0, 1000000, 0, 1});
    BarrageManager* bullets = battle->getBarrageManager();
    std::vector<Enemy*> enemies;
    // Made through the director, so that they count as alive and no wave row or win comes.
    for (int i = 0; i < kEnemies; ++i) {
        Enemy* enemy = waves->addEnemy(i == 0 ? kBossClassRow : i % 5, kPath, 0.f, false, 0.f);
        Barrage* barrage = bullets->getNewBarrage();
        barrage->barrageInit(enemy, 0);
        enemy->setBarrage(barrage);
        enemies.push_back(enemy);
    }
    waves->setCurBoss(enemies.front());
    // The boss's curtain: bullets standing on a grid above the fighter.
    Barrage* curtain = bullets->getNewBarrage();
    curtain->barrageInit(enemies.front(), 0);
    const int types[] = {31, 32, 35, 38, 47, 50, 57, 58, 60, 62};
    for (int placed = 0; placed < kCurtainBullets; ++placed) {
        const Vec2 at{12.f + static_cast<float>(placed % 20) * 24.f, 460.f + static_cast<float>(placed / 20) * 18.f};
        curtain->addSingleBulletWithType(0, types[placed % 10], at, {0.f, 0.f});
    }
    // Hits are tested every frame but do not end the fight.
    battle->getPlane()->setIsGOD(true);
    // The heaviest own fire: rage (weapon level 4) for the whole run.
    battle->getPlane()->setIntensifyCount(Plane::kRageLevel, 1e6f, false, false);
    // Pickup bodies sweeping across the fighter's pickup ring.
    const Vec2 planeAt = battle->getPlane()->getPlanePosition(false);
    for (int i = 0; i < kPickups; ++i) {
        Node* pickup = Node::create();
        PhysicsBody* body = PhysicsBody::createCircle(16.f);
        body->setDynamic(true);
        Plane::setBitmask(body, CATEGORY_PROP, 0, CATEGORY_PICKUP);
        pickup->setPhysicsBody(body);
        pickup->setPosition(planeAt + Vec2{-120.f + 20.f * static_cast<float>(i), 0.f});
        battle->addChild(pickup);
        pickup->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {120.f, 0.f}), MoveBy::create(0.5f, {-120.f, 0.f}), nullptr)));
    }
    for (int i = 0; i < 120; ++i) director->mainLoop(1.f / 60.f);

    const long before = benchalloc::count();
    for (auto _ : state) director->mainLoop(1.f / 60.f);
    state.counters["allocs/frame"] = static_cast<double>(benchalloc::count() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(waves->getEnemyList().size());
    state.counters["enemy_bullets"] = static_cast<double>(bullets->getAllEnemyBullet().size());
    size_t fired = 0;
    for (Node* child : battle->getPlaneBullet()->getChildren())
        if (dynamic_cast<SingleBullet*>(child) != nullptr) ++fired;
    state.counters["player_bullets"] = static_cast<double>(fired);
    state.counters["state"] = static_cast<double>(battle->getCurState());
    EnemyPathCatalogue::restoreBuiltIn();
    restorePatternCatalogue();
    Director::resetInstance();
    EnemyManager::destroyInstance();
    UserInfo::destroyInstance();
    setLogSink(nullptr);
}
BENCHMARK(BM_BusiestBattleFrame)->Unit(benchmark::kMicrosecond);
