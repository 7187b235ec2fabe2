// Spawn and removal churn on a battle-like layer: `live` bullets, each with a per-frame update
// and a running move, 40 spawned and the 40 oldest removed every frame from inside an update
// (as the battle does), with a finger moving over a touch listener. The steady variant runs the
// same frame without churn; the difference between the two is what spawning and removal cost.
#include <benchmark/benchmark.h>

#include <deque>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/action/Move.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"

using namespace engine;

namespace {

constexpr int kChurnPerFrame = 40;

struct Battlefield {
    Layer* layer = nullptr;
    std::deque<Node*> live;  // oldest first; held by the layer
    float touchX = 0.f;

    explicit Battlefield(int count) {
        Director::resetInstance();
        Clock::getInstance().setFixed(1767225600.0);
        Director* d = Director::getInstance();
        Scene* scene = Scene::create();
        d->runWithScene(scene);
        layer = Layer::create();
        scene->addChild(layer);
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [](Touch*, Event*) { return true; };
        touch->onTouchMoved = [](Touch*, Event*) {};
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);
        for (int i = 0; i < count; ++i) spawn();
        d->getEventDispatcher()->queueTouchBegan(0, {240.f, 100.f});
        d->mainLoop(1.f / 60.f);
    }
    ~Battlefield() { Director::resetInstance(); }

    void spawn() {
        Node* bullet = Node::create();
        bullet->setPosition(240.f, 100.f);
        layer->addChild(bullet, 1);
        // Long enough never to finish during the run.
        bullet->runAction(MoveBy::create(1e6f, Vec2{0.f, 1e6f}));
        bullet->scheduleUpdate();
        live.push_back(bullet);
    }

    void churn() {
        for (int i = 0; i < kChurnPerFrame; ++i) spawn();
        for (int i = 0; i < kChurnPerFrame; ++i) {
            live.front()->removeFromParent();
            live.pop_front();
        }
    }

    void frame() {
        touchX = touchX > 400.f ? 80.f : touchX + 1.f;
        Director::getInstance()->getEventDispatcher()->queueTouchMoved(0, {touchX, 100.f});
        Director::getInstance()->mainLoop(1.f / 60.f);
    }
};

void BM_FrameWithSpawnAndRemovalChurn(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    field.layer->schedule([&field](float) { field.churn(); }, "churn");
    for (auto _ : state) field.frame();
    state.counters["live"] = static_cast<double>(field.live.size());
}

void BM_FrameSteady(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    for (auto _ : state) field.frame();
    state.counters["live"] = static_cast<double>(field.live.size());
}

// The churn alone, between frames: 40 spawns and 40 removals, with the sweeps that follow
// them in the next step left to the frame benchmarks above.
void BM_SpawnAndRemovalBetweenFrames(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    int sinceFrame = 0;
    for (auto _ : state) {
        field.churn();
        if (++sinceFrame == 8) {  // let the pool drain now and then, outside the timing
            state.PauseTiming();
            field.frame();
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
}

}  // namespace

BENCHMARK(BM_FrameWithSpawnAndRemovalChurn)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSteady)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnAndRemovalBetweenFrames)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
