#include "engine/base/Random.h"

#include <utility>

#include "engine/base/Clock.h"

namespace engine {
namespace {

// The generator's words span the full 32 bits.
constexpr uint64_t kGeneratorSpan = uint64_t{1} << 32;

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
