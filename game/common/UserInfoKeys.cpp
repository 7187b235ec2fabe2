#include "common/UserInfoKeys.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {
// Longest numbered key ("challengeKillEnemy_0_%d" with any int) fits with room to spare.
constexpr size_t kKeyBytes = 64;
}  // namespace

std::string userKeyFor(const char* format, int number) {
    char key[kKeyBytes];
    // Every key format has one "%d": it is filled in by hand, which costs a fraction of the
    // library's formatting (a battle's results read and write a hundred numbered keys). Any
    // other format, or a key too long for the buffer, goes through snprintf as it is.
    const char* mark = std::strchr(format, '%');
    if (mark != nullptr && mark[1] == 'd' && std::strchr(mark + 2, '%') == nullptr) {
        const size_t head = static_cast<size_t>(mark - format);
        const char* tail = mark + 2;
        const size_t tailLength = std::strlen(tail);
        if (head < kKeyBytes) {
            std::memcpy(key, format, head);
            const auto [end, ec] = std::to_chars(key + head, key + kKeyBytes, number);
            const size_t used = static_cast<size_t>(end - key);
            if (ec == std::errc() && used + tailLength < kKeyBytes) {
                std::memcpy(end, tail, tailLength);
                return std::string(key, used + tailLength);
            }
        }
    }
    std::snprintf(key, sizeof key, format, number);
    return key;
}
