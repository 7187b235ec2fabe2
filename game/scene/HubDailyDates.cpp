/*
 * Reads today's date from the engine clock and grades the last sign-in claim against it by
 * comparing pairs of year and day of the year.
 */
#include "scene/HubDailyDates.h"

#include "common/TimeHelpers.h"

namespace {

constexpr int kLeapEvery = 4;
constexpr int kLastDayOfCommonYear = 364;
constexpr int kLastDayOfLeapYear = 365;

int lastDayOf(int year) { return year % kLeapEvery == 0 ? kLastDayOfLeapYear : kLastDayOfCommonYear; }

}  // namespace

DayStamp todayStamp() {
    const struct tm* now = _GetSystemTimeTM();
    return DayStamp{now->tm_year, now->tm_yday};
}

SignInStreak signInStreak(const DayStamp& lastClaim, const DayStamp& today) {
    if (lastClaim == today) return SignInStreak::CLAIMED_TODAY;
    if (lastClaim.year == today.year && lastClaim.day == today.day - 1) return SignInStreak::KEPT;
    // Across New Year the day restarts at 0: year 125 day 364 is kept on year 126 day 0, as 125 %
    // 4 is 1.
    if (lastClaim.year == today.year - 1 && today.day == 0 && lastClaim.day == lastDayOf(lastClaim.year))
        return SignInStreak::KEPT;
    return SignInStreak::BROKEN;
}
