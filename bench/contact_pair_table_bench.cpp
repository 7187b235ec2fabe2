// The contact-pair table in the pattern of a physics step: with `held` pairs alive, a tenth of
// them end and as many new ones begin, and every live pair is looked up once (as the
// pre-solve and post-solve callbacks do). Counts heap allocations per step, which must stay 0
// once the table has grown.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/ContactPairTable.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions. GCC takes the free() in the
// replaced deletes for a mismatch with the replaced new; they are a matching pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::ContactPairTable;
using engine::PhysicsShape;

struct alignas(16) FakeShape {
    char bytes[16];
};

void BM_ContactPairStep(benchmark::State& state) {
    const size_t held = static_cast<size_t>(state.range(0));
    const size_t shapes = 2 * held + 2;
    std::vector<FakeShape> storage(shapes);
    auto shape = [&](size_t i) { return reinterpret_cast<PhysicsShape*>(&storage[i % shapes]); };
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> any(0, shapes - 1);

    ContactPairTable table;
    std::vector<std::pair<PhysicsShape*, PhysicsShape*>> live;
    live.reserve(held);
    while (live.size() < held) {
        PhysicsShape* a = shape(any(random));
        PhysicsShape* b = shape(any(random));
        if (a == b || table.find(a, b) != nullptr) continue;
        ++table.acquire(a, b).natives;
        live.emplace_back(a, b);
    }
    // The fresh pairs each step brings, drawn beforehand so that drawing costs nothing inside.
    std::vector<std::pair<PhysicsShape*, PhysicsShape*>> fresh(1 << 16);
    for (auto& p : fresh) {
        p.first = shape(any(random));
        p.second = shape(any(random) | 1);
        if (p.first == p.second) p.second = shape(any(random) + 1);
    }
    const size_t turnover = held / 10 + 1;
    size_t next = 0, victim = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        for (size_t n = 0; n < turnover; ++n) {
            auto& old = live[victim];
            table.erase(old.first, old.second);
            old = fresh[next++ & (fresh.size() - 1)];
            ++table.acquire(old.first, old.second).natives;
            victim = (victim + 7) % held;
        }
        long found = 0;
        for (const auto& [a, b] : live) found += table.find(a, b) != nullptr;
        benchmark::DoNotOptimize(found);
        allocations += g_allocations.load() - before;
    }
    state.counters["pairs"] = static_cast<double>(table.size());
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ContactPairStep)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);

}  // namespace
