// The engine's random source: rand()-style integers and a uniform number in [0, 1].
// Seeded from the clock by default; tests and the host seed it.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static constexpr int kRandMax = 0x7fffffff;

    static Random& getInstance();
    void seed(uint32_t s);
    // 0 .. kRandMax inclusive.
    int nextInt();
    // Uniform in [0, 1].
    float nextFloat01();
    // Uniform integer in [lo, hi] inclusive.
    int range(int lo, int hi);

private:
    Random();
    std::mt19937 _gen;
};

// Shorthands used throughout the game code.
inline int randomInt() { return Random::getInstance().nextInt(); }
inline float random01() { return Random::getInstance().nextFloat01(); }

}  // namespace engine
