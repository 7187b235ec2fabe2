#include "common/UserInfoKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

struct KeyCase {
    const char* format;
    int number;
};

// The numbered keys come out as the library's formatting writes them, in the filled-in path
// (one "%d") and in the others, up to the key buffer's truncation.
TEST(UserKeyForTest, WritesWhatSnprintfWrites) {
    const std::string longHead(70, 'k');
    const std::string nearFull = std::string(52, 'n') + "_%d_tail";
    const KeyCase cases[] = {
        {userkey::kPlaneState, 3},
        {userkey::kChallengeKillEnemy, INT_MIN},  // the longest key with the longest number
        {userkey::kTaskDaily, INT_MAX},
        {userkey::kLevelHighest, 0},
        {userkey::kLevelHighest, -7},
        {"%d", 42},                 // the number alone
        {"%d_at_start", 5},
        {"no_number", 9},           // nothing to fill in
        {"%5d_padded", 12},         // another conversion: the library's
        {"%%d_escaped_%d", 1},      // an escaped mark before the number
        {nearFull.c_str(), 123456}, // cut at the buffer's end
        {longHead.c_str(), 1},
    };
    for (const KeyCase& c : cases) {
        char expected[64];
        std::snprintf(expected, sizeof expected, c.format, c.number);
        EXPECT_EQ(userKeyFor(c.format, c.number), expected) << c.format << " " << c.number;
    }
}

}  // namespace
