// One engine frame with 2,000 nodes, each running a move and an interval timer.
#include <benchmark/benchmark.h>

#include "engine/2d/Scene.h"
#include "engine/action/Move.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"

using namespace engine;

static void BM_FrameWithMovingTimedNodes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director::resetInstance();
    Clock::getInstance().setFixed(1767225600.0);
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    long ticks = 0;
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 480), static_cast<float>(i % 854));
        scene->addChild(n);
        // Long enough never to finish during the run.
        n->runAction(MoveBy::create(1e6f, Vec2{1e6f, -1e6f}));
        n->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
    }
    d->mainLoop(1.f / 60.f);
    for (auto _ : state) d->mainLoop(1.f / 60.f);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * count);
    Director::resetInstance();
}
BENCHMARK(BM_FrameWithMovingTimedNodes)->Arg(2000)->Unit(benchmark::kMicrosecond);
