/*
 * Does the float arithmetic of a reward draw and settles NaN and out-of-range results before the
 * conversion to int.
 */
#include "common/quantitative/RewardRoll.h"

#include <climits>
#include <cmath>

int rollAmount(float r, int minimum, int maximum) {
    // Subtracted in long long, since INT_MAX - INT_MIN would overflow an int.
    const float amount = r * static_cast<float>(maximum - static_cast<long long>(minimum)) +
                         static_cast<float>(minimum);
    if (std::isnan(amount)) return minimum;
    // 2^31 is the first float past INT_MAX; INT_MIN is exact.
    if (amount >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (amount <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(amount);
}
