// Typed records read from the configuration files that the table registry does not serve
// (wave files, rewards, goods, tasks, texts). Plain value types: copied into and out of the
// record cache; every field names the column it comes from.
#pragma once

#include <string>

// One wave row: the formation to launch, when, and its drops (13 columns).
struct _LevelInfo {
    int formationId = 0;          // 0: 1-370 built in, 371-2000 data-driven, 2001+ laser fence, -1 boss
    bool repeat = false;          // 1: launch this and the following rows in the same tick
    int repeatCount = 0;          // 2: how many following rows go with it
    float delay = 0.f;            // 3: seconds added to the start of every member
    bool mustDrop = false;        // 4
    int mustDropMember = 0;       // 5
    int mustDropItem = 0;         // 6: pickup type
    bool memberFlag = false;      // 7: aim flag handed to every member
    bool stageMark = false;       // 8: challenge only: a new challenge stage follows this row
    bool randomDrop = false;      // 9
    int randomDropMember = 0;     // 10
    int randomDropItem = 0;       // 11: pickup type
    float randomDropChance = 0.f; // 12: percent
};

// Texts of one challenge tier.
struct _ChallengeLevelFontInfo {
    int id = 0;         // 0
    std::string text1;  // 1
    std::string text2;  // 2
};

// Challenge hit points of one challenge stage: enemy types by cell, the nine bosses in 44-52.
struct _challengeLevelConfig {
    static constexpr int kValues = 53;
    int values[kValues] = {};  // 0 to 52
};

// One row of an old per-evolution upgrade table (only the row count is used).
struct _IntensifyInfo {
    static constexpr int kValues = 4;
    int values[kValues] = {};  // 0 to 3
};

// One score row: an enemy's score id or a gem type names its position.
struct _ScoreInfo {
    int id = 0;     // 0
    int score = 0;  // 1
};

// One row of the stage information list.
struct _LevelInformationConfig {
    std::string text0;  // 0
    int value1 = 0;     // 1
    std::string text2;  // 2
    std::string text3;  // 3
    int value4 = 0;     // 4
};

// One possible prop reward of a stage.
struct _LevelOutputToPropsInfo {
    int item = 0;        // 0
    int rollMark = 0;    // 1: only rows with 0 are rolled
    int minimum = 0;     // 2
    int maximum = 0;     // 3
    float chance = 0.f;  // 4: fraction 0 to 1
};

// One currency reward of a stage: row 0 gold, row 1 energy, an optional row 2 its own item.
struct _LevelOutputToGoldInfo {
    int item = 0;     // 0
    int minimum = 0;  // 1
    int maximum = 0;  // 2
};

// One goods entry; its position in the goods table is its id (0-2 the three currencies).
struct _GoodsInfo {
    int id = 0;               // 0
    int kind = 0;             // 1: 0 for the currencies, not 0 for goods that go into the bag
    int stackLimit = 0;       // 7: how many one bag slot holds (below 2 none stack)
    int price = 0;            // 8: selling price in gold
    std::string name;         // 2
    std::string icon;         // 3: sprite-frame name
    std::string description;  // 4
    std::string description2; // 5
    std::string text5;        // 6
};

// One task of a task table; its id is the task kind.
struct _DailyTaskInfo {
    static constexpr int kGoodsRewards = 3;
    int id = 0;                          // 0
    std::string icon;                    // 1
    std::string title;                   // 2
    std::string note;                    // 3
    std::string rewardText;              // 4
    int gold = 0;                        // 5
    int energy = 0;                      // 6
    int diamonds = 0;                    // 7
    int goodsIds[kGoodsRewards] = {};    // 8, 10, 12: below 0 none
    int goodsAmounts[kGoodsRewards] = {};// 9, 11, 13
    std::string goCode;                  // 14: numbers joined by "|"; an int cell as its text
    int index = 0;                       // position in its list, filled by the task screen
};

// One story line of a stage.
struct _LevelJuqingDuihua {
    std::string text;  // 0
    int phase = 0;     // 1: 0 opening, 1 boss entry, 2 stage end
    int speaker = 0;   // 2
};

// One loading-screen tip.
struct _TipsLoadingInfo {
    int id = 0;        // 0
    std::string text;  // 1
};

// Switches of the offer pop-ups: the 19 ints of the data row of "configs/push_config.json".
struct _PushConfigInfo {
    static constexpr int kValues = 19;
    int values[kValues] = {};
};
