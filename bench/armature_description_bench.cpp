// Reading a description with many bones, each the child of the one before: name and parent
// checks cost the same for every bone however many came before it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/armature/ArmatureDescription.h"

namespace {

std::string chainOfBones(int count) {
    std::string text = R"({"bones": [{"name": "b0"})";
    for (int i = 1; i < count; ++i)
        text += R"(,{"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"("})";
    return text + "]}";
}

void BM_ParseBoneChain(benchmark::State& state) {
    const std::string text = chainOfBones(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::ArmatureData data;
        engine::armature_description::parse(text, "chain", data);
        benchmark::DoNotOptimize(data.bones.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseBoneChain)->Arg(1000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
