// The date rules of the hub's once-a-day bookkeeping, on dates of the local time's form: years
// since 1900 and day of the year (0 to 365).
#pragma once

struct DayStamp {
    int year = 0;
    int day = 0;
};

inline bool operator==(const DayStamp& a, const DayStamp& b) {
    return a.year == b.year && a.day == b.day;
}

// Today's date from the engine's clock, in local time.
DayStamp todayStamp();

enum class SignInStreak {
    CLAIMED_TODAY,  // the badge goes
    KEPT,           // claimed yesterday (31 December counts before 1 January)
    BROKEN,         // any other last claim, or none: the ladder starts again
};

// What the last sign-in claim means today. The last day of a year is 364, or 365 in a year
// whose number is a multiple of 4.
SignInStreak signInStreak(const DayStamp& lastClaim, const DayStamp& today);
