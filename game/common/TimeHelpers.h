// The game's three clock reads, all taken from the engine clock so that tests can fix the time.
#pragma once

#include <cstdint>
#include <ctime>

// Wall-clock seconds since the epoch.
long _GetSystemTimeLong();
// Local broken-down time of now, in one shared result that the next call overwrites.
struct tm* _GetSystemTimeTM();
// Wall-clock milliseconds since the epoch; 64 bits wide on every platform (a 32-bit long
// overflows with today's dates).
int64_t getCurrentTime();
