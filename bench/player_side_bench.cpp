// One battle frame of the player's side: the fighter and both wing planes in rage, every player
// bullet type in flight, a batch of all 28 pooled types launched and the previous batch handed
// back each frame. Reports the heap allocations per frame once the pools have filled.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchDirector.h"

#include <vector>

#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/PlaneLevelUpLogicManager.h"


using namespace engine;

// Plays whole battle frames of the player's side through the director's main loop and reports
// time, heap allocations per frame and live bullets. Set-up loads the tables, frames and
// armatures, fills in the user's plane and wing, then puts the plane, wings and bullet controller
// under one layer. Each frame hands back the previous batch, launches one bullet of each type and
// runs the loop. Allocations are counted only after a long warm-up, and the current-instance
// pointers are cleared before the scene goes.
static void BM_PlayerSideBattleFrame(benchmark::State& state) {
    Director* director = benchsetup::startDirector();

    JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile, 8);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plane/player_frames.plist");
    for (const char* file : {"plane/plane0_1.ExportJson", "plane/fanghuzhao.ExportJson",
                             "wingPlane/liaoji0_1.ExportJson"})
        ArmatureDataManager::getInstance()->addArmatureFileInfo(file);

    // Argument 1 runs the frame with a physics world and 0 without one, so the difference between
    // the two is the cost of physics.
    Scene* scene = state.range(0) ? Scene::createWithPhysics() : Scene::create();
    if (state.range(0)) scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);

    UserInfo* user = UserInfo::getInstance();
    user->curPlaneType = 2;  // fighter type 0
    user->curPlaneEvolve = 1;
    user->curPlaneOwned = true;
    user->curWingType = 0;  // wing type 4
    user->curWingEvolve = 1;
    user->curWingOwned = true;
    Plane* plane = Plane::create();
    plane->setDefaultPlaneScale(true);
    layer->addChild(plane);
    Plane::setCurInstance(plane);
    WingPlane* wings = WingPlane::create();
    wings->setDefaultWingScale(true);
    layer->addChild(wings);
    WingPlane::setCurInstance(wings);
    wings->initPosWithMode(true);
    PlaneBullet* controller = PlaneBullet::create();
    layer->addChild(controller);
    plane->setIntensifyCount(4, 1e9f, true, true);
    plane->addFanghuzhao(1e9f);
    controller->StartFireBullet(true, true, true);

    std::vector<SingleBullet*> batch;
    // Read once, so every batch starts from the same point even as the plane moves.
    const Vec2 at = plane->getPlanePosition(true);
    auto frame = [&] {
        // The old batch goes back before the new one is launched, so a pool can reuse those
        // bullets and the number in flight stays level.
        for (SingleBullet* bullet : batch) controller->RemoveBullet(bullet);
        batch.clear();
        for (int type = 1; type <= SingleBullet::kLastPlayerType; ++type)
            batch.push_back(controller->AddSingleBullet(type, at, 0.f, 900.f, 10.f, 0.f, false, 1, 1, 1));
        plane->movePlane((batch.size() % 2 ? 1.f : -1.f), 0.f);
        director->mainLoop(1.f / 60.f);
    };
    // clear() keeps the capacity, so with this the batch vector itself adds nothing to the counted
    // allocations.
    batch.reserve(SingleBullet::kLastPlayerType);
    // 600 frames are ten seconds of play at 60 frames a second.
    for (int i = 0; i < 600; ++i) frame();  // the pools fill and every volley kind has flown

    const long before = benchalloc::count();
    for (auto _ : state) frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(benchalloc::count() - before) / frames;
    // Read before the teardown below, while the controller is still in the scene.
    state.counters["bullets"] = static_cast<double>(controller->getChildrenCount());

    Plane::setCurInstance(nullptr);
    WingPlane::setCurInstance(nullptr);
    Director::resetInstance();
    UserInfo::destroyInstance();
    setLogSink(nullptr);
}
BENCHMARK(BM_PlayerSideBattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
