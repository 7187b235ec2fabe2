// Enemy bullets at load: owners along the top of the screen, each playing a catalogue pattern of
// one of three kinds through its own barrage (the ring of 10, the aimed column of 56 and the
// turning pair of 40, a spiral), and the fighter sweeping from side to side below them,
// invulnerable so that the fight goes on. One iteration is one 1/60 s frame of the director: the
// barrage ticks, every bullet's move and off-screen hand-back, the hit and graze pass and the
// bullets' own effects. Run at about 670, 1,500 and 7,500 live bullets; "live" is the mean live
// count over the measured frames and "ns_per_bullet" the frame time divided by it.
//
// bench/peer/bulletml_peer_bench.cpp does the same work with BulletML patterns of the same shapes.
#include <benchmark/benchmark.h>

#include "BenchDirector.h"
#include "EnemyFireData.h"
#include "LoadReport.h"

#include <iterator>
#include <vector>

#include "bullet/Barrage.h"
#include "bullet/BarrageFire.h"
#include "bullet/BarrageManager.h"
#include "bullet/BarragePatterns.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "enemyPlane/Enemy.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "plane/Plane.h"
#include "BareBattleLayer.h"

using namespace engine;

namespace {

// The list of enemy types 0-8 plays pattern 47 with 2 s between plays; the benchmark puts the
// kind's catalogue body under that id.
constexpr int kStandInPattern = 47;
constexpr int kKindPatterns[] = {10, 56, 40};  // ring, aimed column, spiral
constexpr int kKinds = static_cast<int>(std::size(kKindPatterns));
constexpr float kFrame = 1.f / 60.f;
// The owners join one by one over the first 14 s (a ring play and its pause), so that their plays
// stand out of step and the live count is even; measuring begins after 24 s.
constexpr int kJoinFrames = 60 * 14;
constexpr int kWarmUpFrames = 60 * 24;
constexpr float kSweepSpeed = 3.f;  // points per frame
constexpr float kSweepLeft = 60.f;
constexpr float kSweepRight = 420.f;

PatternBody g_kindBodies[kKinds] = {};

// Pattern 47 as the catalogue body of the owner's kind (its tag).
void kindBody(BarrageFire& player) {
    const int kind = player.getFireEnemy()->getTag() % kKinds;
    if (PatternBody body = g_kindBodies[kind]) body(player);
}

// Owners for a live target: each owner keeps about this many bullets alive (measured).
constexpr double kLivePerOwner = 17.5;

struct Field {
    Plane* plane = nullptr;
    BarrageManager* manager = nullptr;
    float sweep = kSweepSpeed;

    size_t live() const {
        size_t n = 0;
        for (const Barrage* barrage : manager->getBarrages()) n += barrage->getLiveBullets().size();
        return n;
    }
    void frame() {
        const float x = plane->getPlanePosition(false).x;
        if (x > kSweepRight) sweep = -kSweepSpeed;
        if (x < kSweepLeft) sweep = kSweepSpeed;
        plane->movePlane(sweep, 0.f);
        Director::getInstance()->mainLoop(kFrame);
    }
};

Field buildField(int owners) {
    Director* director = benchsetup::startDirector();
    benchsetup::loadEnemyFireData();
    UserInfo* user = UserInfo::getInstance();
    // No magnetic storm: a hit is absorbed by the invulnerable fighter and the fight goes on.
    user->setIntegerUserInfo(userkey::kCibaoNum, 0);
    user->curPlaneType = 0;
    user->curPlaneOwned = true;

    for (int kind = 0; kind < kKinds; ++kind) g_kindBodies[kind] = getPatternBody(kKindPatterns[kind]);
    setPatternBody(kStandInPattern, &kindBody);

    Scene* scene = Scene::create();
    MainGameLayer* layer = BareBattleLayer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    Field field;
    field.plane = Plane::create();
    field.plane->setDefaultPlaneScale(true);
    field.plane->setIsGOD(true);
    layer->addChild(field.plane);
    Plane::setCurInstance(field.plane);
    field.manager = BarrageManager::create();
    layer->addChild(field.manager);
    BarrageManager::setCurInstance(field.manager);

    // Owners in rows across the top, the kinds interleaved.
    constexpr int kPerRow = 24;
    int joined = 0;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        for (; joined < owners && joined * kJoinFrames <= frame * owners; ++joined) {
            Enemy* enemy = Enemy::create();
            enemy->setTag(joined);
            enemy->setPosition(20.f + static_cast<float>(joined % kPerRow) * 19.f,
                               800.f - static_cast<float>(joined / kPerRow % 8) * 20.f);
            layer->addChild(enemy);
            Barrage* barrage = field.manager->getNewBarrage();
            barrage->barrageInit(enemy, 0);
            barrage->setFireState(true);
        }
        field.frame();
    }
    return field;
}

// One measured frame, kept out of line so that a profiler can collect the measured frames alone
// (valgrind --toggle-collect=*measuredFrame*).
[[gnu::noinline]] void measuredFrame(Field& field) { field.frame(); }

void tearDown() {
    restorePatternCatalogue();
    Plane::setCurInstance(nullptr);
    BarrageManager::setCurInstance(nullptr);
    Director::resetInstance();
    UserInfo::destroyInstance();
    setLogSink(nullptr);
}

}  // namespace

static void BM_EnemyBulletLoad(benchmark::State& state) {
    const int owners = static_cast<int>(static_cast<double>(state.range(0)) / kLivePerOwner + 0.5);
    Field field = buildField(owners);
    benchload::measureLoad(state, owners, [&field] { measuredFrame(field); }, [&field] { return field.live(); });
    tearDown();
}
BENCHMARK(BM_EnemyBulletLoad)->Arg(670)->Arg(1500)->Arg(7500)->Unit(benchmark::kMicrosecond);
