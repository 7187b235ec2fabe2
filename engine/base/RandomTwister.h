// The 32-bit Mersenne Twister (MT19937) behind Random: the standard generator's sequence for
// every seed, word for word, with the draw in line and the state remade 624 words at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class RandomTwister {
public:
    static constexpr size_t kStateWords = 624;
    // The standard generator's default seed.
    static constexpr uint32_t kDefaultSeed = 5489u;

    explicit RandomTwister(uint32_t s = kDefaultSeed) { seed(s); }
    void seed(uint32_t s);
    // The next word of the sequence, every 32 bits used.
    uint32_t operator()() {
        if (_next >= kStateWords) refill();
        uint32_t y = _state[_next++];
        y ^= y >> kTemperU;
        y ^= (y << kTemperS) & kTemperB;
        y ^= (y << kTemperT) & kTemperC;
        y ^= y >> kTemperL;
        return y;
    }

private:
    // The tempering of each drawn word (the generator's published constants).
    static constexpr int kTemperU = 11, kTemperS = 7, kTemperT = 15, kTemperL = 18;
    static constexpr uint32_t kTemperB = 0x9d2c5680u, kTemperC = 0xefc60000u;

    // Remakes the whole state and starts drawing from its first word.
    void refill();

    std::array<uint32_t, kStateWords> _state{};
    size_t _next = kStateWords;
};

}  // namespace engine
