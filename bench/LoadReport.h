// The measured loop of the bullet-load benchmarks (enemy_bullet_bench and its BulletML peer):
// each iteration is one frame, timed on its own; "live" is the mean live count over the frames
// and "ns_per_bullet" the mean frame time divided by it.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace benchload {

template <class Frame, class Live>
void measureLoad(benchmark::State& state, int owners, Frame frame, Live live) {
    double liveSum = 0.0;
    double nanoseconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        nanoseconds += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        liveSum += static_cast<double>(live());
    }
    const double frames = static_cast<double>(state.iterations());
    const double mean = liveSum / frames;
    state.counters["live"] = mean;
    state.counters["ns_per_bullet"] = mean > 0.0 ? nanoseconds / frames / mean : 0.0;
    state.counters["owners"] = owners;
}

}  // namespace benchload
