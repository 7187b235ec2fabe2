#include "common/TimeHelpers.h"

#include "engine/base/Clock.h"

long _GetSystemTimeLong() { return static_cast<long>(engine::Clock::getInstance().nowSeconds()); }

struct tm* _GetSystemTimeTM() {
    // Shared like the C library's localtime result: valid until the next call.
    static std::tm shared{};
    shared = engine::Clock::getInstance().localTime();
    return &shared;
}

int64_t getCurrentTime() { return engine::Clock::getInstance().nowMilliseconds(); }
