#include "engine/base/RandomTwister.h"

namespace engine {
namespace {

// The generator's published constants.
constexpr size_t kShift = 397;  // the word each new one mixes in, this far ahead
constexpr uint32_t kInitMultiplier = 1812433253u;
constexpr int kInitShift = 30;
constexpr uint32_t kUpperBit = 0x80000000u;
constexpr uint32_t kLowerBits = 0x7fffffffu;
constexpr uint32_t kTwistMatrix = 0x9908b0dfu;

// The new word from the old one, the next one and the one kShift ahead.
inline uint32_t twist(uint32_t word, uint32_t next, uint32_t ahead) {
    const uint32_t y = (word & kUpperBit) | (next & kLowerBits);
    return ahead ^ (y >> 1) ^ ((next & 1u) ? kTwistMatrix : 0u);
}

}  // namespace

void RandomTwister::seed(uint32_t s) {
    _state[0] = s;
    for (size_t i = 1; i < kStateWords; ++i) {
        const uint32_t prev = _state[i - 1];
        _state[i] = kInitMultiplier * (prev ^ (prev >> kInitShift)) + static_cast<uint32_t>(i);
    }
    _next = kStateWords;
}

void RandomTwister::refill() {
    constexpr size_t n = kStateWords;
    // Split where the word ahead wraps to the state's start, so that no index is taken modulo n.
    size_t i = 0;
    for (; i < n - kShift; ++i) _state[i] = twist(_state[i], _state[i + 1], _state[i + kShift]);
    for (; i < n - 1; ++i) _state[i] = twist(_state[i], _state[i + 1], _state[i + kShift - n]);
    _state[n - 1] = twist(_state[n - 1], _state[0], _state[kShift - 1]);
    _next = 0;
}

}  // namespace engine
