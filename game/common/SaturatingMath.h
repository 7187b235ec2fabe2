// Integer sums over amounts that come from tables and from the Java side: a sum past the int
// range stops at its end instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline int saturatingSum(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
