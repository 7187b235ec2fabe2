// Counts read from table cells that drive a loop, a spawn or an allocation. A downloaded table
// can hold any int: a cell above the loop's cap is reported through the engine's assertion and
// taken as the cap, a negative cell counts 0. Each cap is a named constant beside its loop.
#pragma once

#include <algorithm>

#include "engine/base/Log.h"

inline int cappedCount(int cell, int cap, const char* what) {
    if (cell > cap) {
        ENGINE_ASSERT(false, what);
        return cap;
    }
    return std::max(cell, 0);
}
