/*
 * Reads the time from the system clock or from a pinned value; milliseconds and local time both
 * derive from nowSeconds, so they follow whichever source is set.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

Clock& Clock::getInstance() {
    static Clock clock;
    return clock;
}

double Clock::nowSeconds() const {
    if (_fixed) return _fixedNow;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::nowMilliseconds() const {
    // Floor keeps times before the epoch in order: -0.0005 s gives -1, where a bare cast would
    // give 0.
    return static_cast<int64_t>(std::floor(nowSeconds() * 1000.0));
}

std::tm Clock::localTime() const {
    std::time_t t = static_cast<std::time_t>(std::floor(nowSeconds()));
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

void Clock::setFixed(double epochSeconds) {
    _fixed = true;
    _fixedNow = epochSeconds;
}

void Clock::setReal() { _fixed = false; }

void Clock::advance(double seconds) {
    // Time never runs backwards; a real clock moves by itself.
    if (_fixed && seconds > 0.0) _fixedNow += seconds;
}

}  // namespace engine
