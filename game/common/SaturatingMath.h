// Integer sums over amounts that come from tables and from the Java side: a sum past the int
// range stops at its end instead of wrapping; the same for a float result taken back to int.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline int saturatingSum(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The value truncated toward zero, stopped at the ends of the int range; not-a-number is 0.
inline int saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kMin, kMax));
}
