// The score gems: what one gem costs to make and take away (with the looks and the spares a
// layer keeps, and looked up per gem as the battle does), and a frame with N gems bursting,
// falling, spinning and flipping frames on a layer, kept at N by new drops as old ones leave the
// bottom.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchDirector.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "prop/Gem.h"
#include "prop/GemLooks.h"
#include "prop/GemSpares.h"

using namespace engine;

namespace {

constexpr float kTreasureTimeFactor = 0.3f;
constexpr float kFrameSeconds = 1.f / 60.f;

Layer* startLayer() {
    Director* director = benchsetup::startDirector();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("props/props.plist");
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    director->mainLoop(kFrameSeconds);
    return layer;
}

void stop() {
    Director::resetInstance();
    setLogSink(nullptr);
}

GemType nextType(int i) { return static_cast<GemType>(i % 3); }

}  // namespace

// Arg: 0 looked up per gem, 1 with the kept looks, 2 with the looks and the spares a treasure
// layer keeps (every gem finished with is made again by the next).
static void BM_GemMadeAndRemoved(benchmark::State& state) {
    Layer* layer = startLayer();
    GemLooks looks;
    GemLooks* kept = state.range(0) >= 1 ? &looks : nullptr;
    {
        GemSpares spares;
        GemSpares* reused = state.range(0) == 2 ? &spares : nullptr;
        int i = 0;
        const long before = benchalloc::count();
        for (auto _ : state) {
            const GemType type = nextType(i++);
            Gem* gem = Gem::create(type, kTreasureTimeFactor, 1.f, kept, reused);
            gem->setPropPos({240.f, 600.f});
            layer->addChild(gem);
            if (reused != nullptr) reused->keep(type, gem);
            gem->removeFromParentAndCleanup(true);
            // As at a frame's end: what the gem let go of goes, and a spare is ready again.
            AutoreleasePool::getInstance().clear();
        }
        state.counters["allocs/gem"] =
            static_cast<double>(benchalloc::count() - before) / static_cast<double>(state.iterations());
    }
    stop();
}
BENCHMARK(BM_GemMadeAndRemoved)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

// Arg: gems alive.
static void BM_GemFrame(benchmark::State& state) {
    Layer* layer = startLayer();
    Director* director = Director::getInstance();
    GemLooks looks;
    const auto alive = static_cast<size_t>(state.range(0));
    int i = 0;
    auto frame = [&] {
        while (layer->getChildrenCount() < alive) {
            Gem* gem = Gem::create(nextType(i++), kTreasureTimeFactor, 1.f, &looks);
            gem->setPropPos({40.f + random01() * 400.f, 300.f + random01() * 500.f});
            layer->addChild(gem);
        }
        director->mainLoop(kFrameSeconds);
    };
    for (int warm = 0; warm < 120; ++warm) frame();
    for (auto _ : state) frame();
    state.counters["gems"] = static_cast<double>(layer->getChildrenCount());
    state.counters["ns_per_gem"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(alive),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    stop();
}
BENCHMARK(BM_GemFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
