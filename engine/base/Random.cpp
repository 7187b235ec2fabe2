#include "engine/base/Random.h"

#include <utility>

#include "engine/base/Clock.h"

namespace engine {
namespace {

// Outputs of mt19937 span the full 32 bits.
constexpr uint64_t kGeneratorSpan = uint64_t{1} << 32;
constexpr double kGeneratorMax = 4294967295.0;
// The top 24 bits, as many as a float holds exactly below 1.
constexpr int kFloatBits = 24;
constexpr float kFloatStep = 1.f / static_cast<float>(1u << kFloatBits);

}  // namespace

Random& Random::getInstance() {
    static Random random;
    return random;
}

Random& Random::getCosmetic() {
    static Random random;
    return random;
}

Random::Random() : _gen(static_cast<uint32_t>(Clock::getInstance().nowMilliseconds())) {}

void Random::seed(uint32_t s) { _gen.seed(s); }

// The generator's own bits rather than a library distribution, so that one seed gives the same
// sequence with every standard library.
int Random::nextInt() { return static_cast<int>(_gen() >> 1); }

float Random::nextFloat01() {
    return static_cast<float>(static_cast<double>(_gen()) / kGeneratorMax);
}

float Random::nextFloat01Exclusive() {
    return static_cast<float>(_gen() >> (32 - kFloatBits)) * kFloatStep;
}

int Random::range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejects the top partial block so that every value is equally likely.
    const uint64_t limit = kGeneratorSpan - kGeneratorSpan % span;
    uint64_t r = _gen();
    while (r >= limit) r = _gen();
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

}  // namespace engine
