/*
 * Prints each battle as it is added and keeps a copy of it. printTable later builds its rows and
 * sums from those copies alone and changes nothing, so it can run more than once.
 */
#include "BattleLog.h"

#include <cstdio>

namespace host {

void BattleLog::add(const BattleRecord& r) {
    std::printf(
        "battle mode=%s stage=%d try=%d outcome=%s score=%lld stars=%s gold=%+lld diamonds=%+lld pickups=%d "
        "gems=%d game_s=%.1f wall_s=%.3f\n",
        r.mode.c_str(), r.stage, r.attempt, r.won ? "won" : "lost", r.score, r.stars.c_str(), r.gold, r.diamonds,
        r.pickups, r.gems, r.gameSeconds, r.wallSeconds);
    _records.push_back(r);
}

void BattleLog::printTable() const {
    if (_records.empty()) return;
    // The row and totals formats below repeat these widths (the speed's 9 is 8 digits plus the x),
    // so change all three together.
    std::printf("%-9s %5s %3s %-4s %8s %-5s %7s %8s %7s %5s %8s %8s %9s\n", "mode", "stage", "try", "won", "score",
                "stars", "gold", "diamonds", "pickups", "gems", "game_s", "wall_s", "speed");
    BattleRecord total;
    int won = 0;
    for (const BattleRecord& r : _records) {
        // Game seconds per wall second: 31.2 over 0.004 prints as 7800x, and a zero wall time
        // gives 0 instead of a division by zero.
        const double speed = r.wallSeconds > 0.0 ? r.gameSeconds / r.wallSeconds : 0.0;
        std::printf("%-9s %5d %3d %-4s %8lld %-5s %+7lld %+8lld %7d %5d %8.1f %8.3f %8.0fx\n", r.mode.c_str(), r.stage,
                    r.attempt, r.won ? "yes" : "no", r.score, r.stars.c_str(), r.gold, r.diamonds, r.pickups, r.gems,
                    r.gameSeconds, r.wallSeconds, speed);
        won += r.won ? 1 : 0;
        total.score += r.score;
        total.gold += r.gold;
        total.diamonds += r.diamonds;
        total.pickups += r.pickups;
        total.gems += r.gems;
        total.gameSeconds += r.gameSeconds;
        total.wallSeconds += r.wallSeconds;
    }
    // A ratio of the sums, not a mean of the rows' speeds.
    const double speed = total.wallSeconds > 0.0 ? total.gameSeconds / total.wallSeconds : 0.0;
    // In this row the stage column holds the number of battles and the won column the number of
    // wins.
    std::printf("%-9s %5zu %3s %-4d %8lld %-5s %+7lld %+8lld %7d %5d %8.1f %8.3f %8.0fx\n", "total", _records.size(),
                "", won, total.score, "", total.gold, total.diamonds, total.pickups, total.gems, total.gameSeconds,
                total.wallSeconds, speed);
}

}  // namespace host
