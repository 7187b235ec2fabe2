// Row types of the registered configuration tables, one per kind of table. Each is created with
// every field zero or empty and filled column by column; the comment of a field names its column.
// Included by JsonReader.h; include that header, not this one.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

// Table 1, lottery prizes.
struct JsonReader::dialData : JsonReader::baseData {
    double weight = 0.0;  // 1: chance in percent within the prize's group
    int amount = 0;       // 2
    int spare = 0;        // 3: not read by the dial
    std::string icon;     // 4: sprite-frame name of the prize picture
    int kind = 0;         // 5: what the prize is (gold, energy, diamonds, planes, charges, goods)
    int goodsId = 0;      // 6: the goods given for kind 10
};

// Table 2, lottery groups.
struct JsonReader::dialGroupData : JsonReader::baseData {
    double weight = 0.0;   // 1: the group's chance in percent
    std::string prizeIds;  // 2: prize ids separated by "|"
};

// Tables 3 to 6: challenge wave rows, the layout of a wave row (id = formation id, column 0).
struct JsonReader::challengeEnemyData : JsonReader::baseData {
    bool repeat = false;        // 1
    int repeatCount = 0;        // 2
    float delay = 0.f;          // 3
    bool mustDrop = false;      // 4
    int mustDropMember = 0;     // 5
    int mustDropItem = 0;       // 6
    bool memberFlag = false;    // 7
    bool stageMark = false;     // 8
    bool randomDrop = false;    // 9
    int randomDropMember = 0;   // 10
    int randomDropItem = 0;     // 11
    float randomDropChance = 0.f;  // 12: percent
};

// Table 7, objects of the treasure stage's scenery.
struct JsonReader::sceneObjData : JsonReader::baseData {
    std::string look;                   // 1: frame names joined by "|", or an armature name
    int triggerId = 0;                  // 2: counter trigger this row configures
    int target = 0;                     // 3: the trigger's count, or a reward amount
    engine::Vec2 velocity;              // 4: point "x|y", the body's initial velocity
    engine::Vec2 position;              // 5: point "x|y"
    int category = 0;                   // 6
    int collision = 0;                  // 7
    int contactTest = 0;                // 8
    std::vector<engine::Vec2> outline;  // 9: point list "x,y|x,y", "null" for none
    bool outlineMalformed = false;      // 9: a point that is not two numbers
    int hasBody = 0;                    // 10
    std::string nodeName;               // 11
    int animated = 0;                   // 12: not 0 when column 1 names an armature
    float scaleX = 0.f;                 // 13
    float scaleY = 0.f;                 // 14
    std::string particles;              // 15: particle file or "null"
    int repeats = 0;                    // 16: frame-animation runs, -1 forever
};

// Table 8, one level of a fighter (tags 0-3) or wing plane (tags 4-7).
struct JsonReader::planeLevelUpData : JsonReader::baseData {
    int level = 0;                 // 1
    std::vector<int> costItems;    // 2: 0 gold, 1 energy, 2 diamonds, above 2 a goods id
    std::vector<int> costAmounts;  // 3: one per cost item
    int power = 0;                 // 4
    int evolutionStage = 0;        // rows of this tag up to this one with an integer in column 5
    int planeTag = 0;              // 6
    int stat7 = 0;                 // 7
    int attack = 0;                // 8
    float fireInterval = 0.f;      // 9: seconds between volleys
    int bulletSpeed = 0;           // 10: points per second
    bool isEvolution = false;      // column 5 holds an integer: this step is an evolution
    int starTotal = 0;             // running sum of the integer column-11 cells of this tag
};

// Table 9, goods.
struct JsonReader::itemData : JsonReader::baseData {
    int kind = 0;              // 1: 0 for the three currencies
    std::string name;          // 2
    std::string icon;          // 3: sprite-frame name
    std::string description;   // 4
    std::string description2;  // 5
    std::string text5;         // 6
    bool stacks = false;       // 7: true only when the cell equals 1
    int price = 0;             // 8: selling price in gold
};

// Table 10, attack reduction when a stage is started under-powered.
struct JsonReader::FightDeclineData : JsonReader::baseData {
    int lowerBound = 0;       // 1: shortfall included
    int upperBound = 0;       // 2: shortfall excluded
    double multiplier = 0.0;  // 3: factor applied to the fighter's attack
};

// Table 12, speed factors by game mode and stage.
struct JsonReader::GameSpeedData : JsonReader::baseData {
    std::string label;       // 1
    float base = 0.f;        // 2: multiplied with one of the three below by each reader
    float background = 0.f;  // 3
    float enemy = 0.f;       // 4
    float bullet = 0.f;      // 5
};

// Table 13, one orb of a laser fence.
struct JsonReader::EnemyLaserData : JsonReader::baseData {
    int group = 0;          // 1: fence number (formation id minus 2001)
    int spare2 = 0;         // 2
    float startX = 0.f;     // 3
    float startY = 0.f;     // 4
    float endX = 0.f;       // 5
    float endY = 0.f;       // 6
    float swingX = 0.f;     // 7
    float swingY = 0.f;     // 8
    float swingRange = 0.f; // 9: swing period in seconds
    int spare10 = 0;        // 10
    int link = 0;           // 11: index in the fence of the orb the beam joins, -1 none
    float beamOff = 0.f;    // 12: seconds hidden; 0 never blinks
    float beamOn = 0.f;     // 13: seconds shown
    int beamSwitch = 0;     // 14: the beam starts shown
};

// Table 14, data-driven formations (formation id minus 371): six member slots.
struct JsonReader::enemyGroupData : JsonReader::baseData {
    static constexpr int kMembers = 6;
    int spare1 = 0;                   // 1
    int types[kMembers] = {};         // 2 + 4k: enemy type, -1 leaves the slot empty
    int paths[kMembers] = {};         // 3 + 4k: flight path
    float delays[kMembers] = {};      // 4 + 4k: seconds added to the wave row's delay
    float spareFloats[kMembers] = {}; // 5 + 4k
};

// Table 15, payment records: shop items and gift packs.
struct JsonReader::mallData : JsonReader::baseData {
    int displayKind = 0;            // 1
    double price = 0.0;             // 2
    int countsForEvents = 0;        // 3: 1 advances the event tasks
    std::vector<int> amounts;       // 4: the bonus of column 11 is already in the first amount
    std::vector<int> itemTypes;     // 5: one per amount
    int shopValue6 = 0;             // 6
    int shopValue7 = 0;             // 7
    std::string layout;             // 8
    std::string text;               // 9
    int bonusFlag = 0;              // 10
    int bonus = 0;                  // 11
};

// Table 16, stage chests.
struct JsonReader::stateData : JsonReader::baseData {
    int stage = 0;                   // 1: stage number (stage index + 1)
    std::vector<int> rewardItems;    // 2
    std::vector<int> rewardAmounts;  // 3: one per item
    int claims = 0;                  // 4: how many times the chest can be claimed
};

// Table 17, campaign stages (id = stage index + 1).
struct JsonReader::stageAllData : JsonReader::baseData {
    static constexpr int kMissions = 3;
    std::string name;                   // 1
    std::string description;           // 2
    int recommendedPower = 0;           // 3
    int staminaCost = 0;                // 4
    int missionKinds[kMissions] = {};   // 5, 7, 9: row ids of table 18
    int missionTargets[kMissions] = {}; // 6, 8, 10
    int endKind = 0;                    // 11: row id of table 19
    int endValue = 0;                   // 12
    int extra13 = 0;                    // 13
    int extra14 = 0;                    // 14
};

// Tables 18 (mission kinds) and 19 (end conditions) share one layout.
struct JsonReader::stateMissisonData : JsonReader::baseData {
    std::string title;  // 1
    std::string text;   // 2: the first "x" is replaced by the target
};
struct JsonReader::stateEndData : JsonReader::stateMissisonData {};

// Table 20: twenty-one ints after the id.
struct JsonReader::pkLevelData : JsonReader::baseData {
    static constexpr int kValues = 21;
    int values[kValues] = {};  // 1 to 21
};

// Tables 21 and 22.
struct JsonReader::pkRewardData : JsonReader::baseData {
    static constexpr int kValues = 7;
    int value1 = 0;            // 1
    float value2 = 0.f;        // 2
    int values[kValues] = {};  // 3 to 9
};
