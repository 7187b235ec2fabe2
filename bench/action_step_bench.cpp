// Action steps alone, through one action manager at 1/60 s a step, with no scene around them:
// what a treasure-stage gem runs, for a given number of gems (BM_GemActionStep/<gems>): its
// node a spin repeated for ever over an eased move and a callback beside a slow turn, its
// sprite a looped frame animation. The moves are long enough that most steps find one under
// way, as the game's do; counter "actions" is the actions the manager steps each time.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Ref.h"

namespace {

constexpr float kStepSeconds = 1.f / 60.f;
constexpr int kGemFrames = 6;
constexpr float kGemFrameDelay = 1.f / 6.f;
constexpr float kSpinSeconds = 10.f;
constexpr float kSpinDegrees = 360.f;
constexpr float kEaseRate = 2.f;
// Move lengths spread over most of a spin, so that moves end on different steps.
constexpr float kShortestMove = 5.f;
constexpr int kMoveLengths = 50;
constexpr float kMoveLengthStep = 0.1f;

engine::Animation* gemAnimation(const std::vector<engine::SpriteFrame*>& frames) {
    return engine::Animation::createWithSpriteFrames(frames, kGemFrameDelay);
}

void BM_GemActionStep(benchmark::State& state) {
    const int gems = static_cast<int>(state.range(0));
    engine::RefPtr<engine::ActionManager> manager(engine::ActionManager::create());
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < kGemFrames; ++i)
        frames.push_back(engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(8.f * i, 0.f, 8.f, 8.f)));
    std::vector<engine::RefPtr<engine::Node>> nodes;
    long callbacks = 0;
    for (int i = 0; i < gems; ++i) {
        engine::Node* node = engine::Node::create();
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames[0]);
        node->addChild(sprite);
        nodes.emplace_back(node);
        const float length = kShortestMove + static_cast<float>(i % kMoveLengths) * kMoveLengthStep;
        auto* move = engine::EaseOut::create(engine::MoveBy::create(length, engine::Vec2{40.f, -300.f}), kEaseRate);
        manager->addAction(engine::RepeatForever::create(engine::Spawn::create(
                               engine::Sequence::create(move, engine::CallFunc::create([&callbacks] { ++callbacks; })),
                               engine::RotateBy::create(kSpinSeconds, kSpinDegrees))),
                           node, false);
        manager->addAction(engine::RepeatForever::create(engine::Animate::create(gemAnimation(frames))), sprite,
                           false);
    }
    engine::AutoreleasePool::getInstance().clear();
    manager->update(kStepSeconds);
    for (auto _ : state) manager->update(kStepSeconds);
    state.counters["actions"] = static_cast<double>(manager->getNumberOfRunningActions());
    benchmark::DoNotOptimize(callbacks);
    manager->removeAllActions();
}
BENCHMARK(BM_GemActionStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
