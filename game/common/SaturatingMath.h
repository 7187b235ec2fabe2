// Integer sums over amounts that come from tables and from the Java side: a sum past the int
// range stops at its end instead of wrapping; a number past it converts to its end.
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

// The value cut toward zero; NaN reads 0 and a value beyond the int range the nearest bound
// (a cast of either is undefined).
inline int saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
