// The engine's random sources: rand()-style integers and uniform numbers in [0, 1] and [0, 1).
// Two streams: the game's (getInstance), drawn only by game logic, so that one seed replays the
// same bullet patterns, and the cosmetic one (getCosmetic), drawn by visual effects (particle
// emission), which may draw as often as they like without shifting the game's draws. Both are
// seeded from the clock by default; tests and the host seed them.
#pragma once

#include <cstdint>

#include "engine/base/RandomTwister.h"

namespace engine {

class Random {
public:
    static constexpr int kRandMax = 0x7fffffff;

    // The game's stream.
    static Random& getInstance();
    // The stream of visual effects.
    static Random& getCosmetic();
    void seed(uint32_t s);
    // 0 .. kRandMax inclusive.
    int nextInt() { return static_cast<int>(_gen() >> 1); }
    // Uniform in [0, 1].
    float nextFloat01() { return static_cast<float>(static_cast<double>(_gen()) / kGeneratorMax); }
    // Uniform in [0, 1): 1 is never drawn (multiples of 2^-24).
    float nextFloat01Exclusive() { return static_cast<float>(_gen() >> (32 - kFloatBits)) * kFloatStep; }
    // Uniform integer in [lo, hi] inclusive.
    int range(int lo, int hi);

private:
    // The generator's own bits rather than a library distribution, so that one seed gives the
    // same sequence with every standard library.
    static constexpr double kGeneratorMax = 4294967295.0;
    // The top 24 bits, as many as a float holds exactly below 1.
    static constexpr int kFloatBits = 24;
    static constexpr float kFloatStep = 1.f / static_cast<float>(1u << kFloatBits);

    Random();
    RandomTwister _gen;
};

// Shorthands used throughout the game code.
inline int randomInt() { return Random::getInstance().nextInt(); }
inline float random01() { return Random::getInstance().nextFloat01(); }
inline float random01Exclusive() { return Random::getInstance().nextFloat01Exclusive(); }

}  // namespace engine
