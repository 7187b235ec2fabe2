// The autopilot's record of the battles it played: one line each as it ends
//   battle mode=campaign stage=3 try=1 outcome=won score=13200 stars=1|1|0 gold=+312
//          diamonds=+0 pickups=2 gems=14 game_s=31.2 wall_s=0.004
// (on one line), and at the end a table of every battle with the totals.
#pragma once

#include <string>
#include <vector>

namespace host {

struct BattleRecord {
    std::string mode;  // campaign, bonus, treasure or challenge
    int stage = 0;     // 1-based: campaign stage, bonus stage (1 laser trap, 2 meteor shower), challenge tier
    int attempt = 1;
    bool won = false;
    long long score = 0;
    std::string stars = "0|0|0";
    long long gold = 0;
    long long diamonds = 0;
    int pickups = 0;
    int gems = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
};

class BattleLog {
public:
    // Prints the battle's line and keeps it for the table.
    void add(const BattleRecord& record);
    // The table of all battles and their totals; nothing when none was played.
    void printTable() const;
    const std::vector<BattleRecord>& records() const { return _records; }

private:
    std::vector<BattleRecord> _records;
};

}  // namespace host
