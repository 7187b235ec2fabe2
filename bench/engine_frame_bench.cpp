// Engine frames: 2,000 nodes each running a move and an interval timer, and nodes each running
// a chain of composite actions.
#include <benchmark/benchmark.h>

#include "engine/2d/Scene.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"

#include <functional>

using namespace engine;

namespace {

// Builds a running scene of `count` nodes spread over the screen, each given its work by
// `setUp`, then times one 1/60 s director frame an iteration.
void runFrames(benchmark::State& state, const std::function<void(Node*, int)>& setUp) {
    const int count = static_cast<int>(state.range(0));
    Director::resetInstance();
    Clock::getInstance().setFixed(1767225600.0);
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 480), static_cast<float>(i % 854));
        scene->addChild(n);
        setUp(n, i);
    }
    d->mainLoop(1.f / 60.f);
    for (auto _ : state) d->mainLoop(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
    Director::resetInstance();
}

}  // namespace

static void BM_FrameWithMovingTimedNodes(benchmark::State& state) {
    long ticks = 0;
    runFrames(state, [&ticks](Node* n, int) {
        // Long enough never to finish during the run.
        n->runAction(MoveBy::create(1e6f, Vec2{1e6f, -1e6f}));
        n->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
    });
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWithMovingTimedNodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Nodes each running what a treasure-stage gem runs: a spin that repeats for ever over an eased
// move followed by a callback, beside a rotation. Every action of the chain is stepped every
// frame.
static void BM_FrameWithSpinningMoves(benchmark::State& state) {
    long done = 0;
    runFrames(state, [&done](Node* n, int i) {
        auto* move = EaseOut::create(MoveBy::create(0.5f + static_cast<float>(i % 7) * 0.1f, Vec2{0.f, -40.f}), 2.f);
        n->runAction(RepeatForever::create(Spawn::create(
            Sequence::create(move, CallFunc::create([&done] { ++done; })), RotateBy::create(0.4f, 360.f))));
    });
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_FrameWithSpinningMoves)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
