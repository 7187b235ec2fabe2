#include "common/UserInfoKeys.h"

#include <cstdio>

namespace {
// Longest numbered key ("challengeKillEnemy_0_%d" with any int) fits with room to spare.
constexpr size_t kKeyBytes = 64;
}  // namespace

std::string userKeyFor(const char* format, int number) {
    char key[kKeyBytes];
    std::snprintf(key, sizeof key, format, number);
    return key;
}
