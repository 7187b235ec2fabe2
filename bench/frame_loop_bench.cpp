// Per-frame pieces of the treasure stage that scale with what it spawns: the looped frame
// animation each new gem builds (BM_GemFrameLoop), and one frame of a particle system holding
// a given number of live particles (BM_ParticleFrame/<particles>, counter "live").
#include <benchmark/benchmark.h>

#include <string>

#include "BenchDirector.h"
#include "common/FrameLoop.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/media/ParticleSystemQuad.h"

namespace {

constexpr int kGemFrames = 6;
constexpr float kGemFrameDelay = 1.f / 6.f;
constexpr float kFrameSeconds = 1.f / 60.f;

void BM_GemFrameLoop(benchmark::State& state) {
    benchsetup::startDirector();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= kGemFrames; ++i)
        cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, 40, 40)),
                              "xiao" + std::to_string(i) + ".png");
    for (auto _ : state) {
        engine::Action* loop = makeFrameLoop("xiao%d.png", 1, kGemFrames, kGemFrameDelay, false);
        benchmark::DoNotOptimize(loop);
        engine::AutoreleasePool::getInstance().clear();
    }
}
BENCHMARK(BM_GemFrameLoop);

void BM_ParticleFrame(benchmark::State& state) {
    benchsetup::startDirector();
    const int particles = static_cast<int>(state.range(0));
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::createWithTotalParticles(particles);
    system->retain();
    // Lives of 0.5 to 1.5 s, emitted fast enough to keep the system full.
    system->setLife(1.f);
    system->setLifeVar(0.5f);
    system->setEmissionRate(static_cast<float>(particles) * 2.f);
    for (int i = 0; i < 120; ++i) system->update(kFrameSeconds);
    for (auto _ : state) system->update(kFrameSeconds);
    state.counters["live"] = static_cast<double>(system->getParticleCount());
    system->release();
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000);

}  // namespace
