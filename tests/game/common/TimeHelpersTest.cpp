/*
 * Checks that the time helpers read the engine's clock. The fixture fixes that clock, so seconds,
 * milliseconds and calendar fields can be compared exactly.
 */
#include "common/TimeHelpers.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"

namespace {

// 2026-01-01 00:00:00 UTC.
constexpr double kNewYear2026 = 1767225600.0;

class TimeHelpersTest : public ::testing::Test {
protected:
    // The quarter second tells the helpers apart: whole seconds drop it, milliseconds end in 250.
    void SetUp() override { engine::Clock::getInstance().setFixed(kNewYear2026 + 0.25); }
    void TearDown() override { engine::Clock::getInstance().setFixed(kNewYear2026); }
};

TEST_F(TimeHelpersTest, ReadTheEngineClock) {
    EXPECT_EQ(_GetSystemTimeLong(), static_cast<long>(kNewYear2026));
    EXPECT_EQ(getCurrentTime(), static_cast<int64_t>(kNewYear2026) * 1000 + 250);
    engine::Clock::getInstance().advance(2.0);
    EXPECT_EQ(_GetSystemTimeLong(), static_cast<long>(kNewYear2026) + 2);

    // Compared with the clock's own local time, so the test holds in whichever time zone it runs.
    std::tm expected = engine::Clock::getInstance().localTime();
    struct tm* now = _GetSystemTimeTM();
    EXPECT_EQ(now->tm_year, expected.tm_year);
    EXPECT_EQ(now->tm_yday, expected.tm_yday);
    EXPECT_EQ(now->tm_sec, expected.tm_sec);
    // One shared result, overwritten by the next call.
    engine::Clock::getInstance().advance(86400.0);
    EXPECT_EQ(_GetSystemTimeTM(), now);
}

}  // namespace
