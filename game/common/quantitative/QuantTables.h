// Readers of the quantitative tables that the table registry does not serve: enemy stats,
// story and bonus hit points, stage drops, and the battle stats of the selected planes. Each call
// reads its file afresh; nothing is kept between calls.
#pragma once

#include <vector>

// A row of "configs/config_enemy.json"; its position is the enemy type.
struct _EnemyQuant {
    int id = 0;          // 0
    int enemyClass = 0;  // 1: 0 small, 1 medium, 2 and 3 large, 6 meteor, 7 boss, 8 treasure, 9 invulnerable
    int hp = 0;          // 2
    int value3 = 0;      // 3
    int scoreId = 0;     // 4: position in the score table
};

// A row of "configs/enemyHp_juqingAngjiangli.json": story and bonus-stage hit points.
struct _EnemyJuingAndJiangliQuant {
    static constexpr int kFactors = 8;
    int id = 0;                   // 0
    int baseHp = 0;               // 1
    float factors[kFactors] = {};  // 2 to 9
};

// A row of a drop table: fourteen ints in column order, read by the enemies as seven
// (gem type, count) pairs by enemy class.
struct _EnemyFallPropQuant {
    static constexpr int kValues = 14;
    int values[kValues] = {};  // 0 to 13
};

// Battle stats of a fighter or wing plane from its current level-up row.
struct _PlaneQuant {
    int level = 0;            // row column 1
    float spare1 = 0.f;       // always 0
    int stat7 = 0;            // row column 7
    float attack = 0.f;       // row column 8, scaled when the stage was started under-powered
    float fireInterval = 0.f; // row column 9, seconds between volleys
    float bulletSpeed = 0.f;  // row column 10
    float spare2 = 0.f;       // always 0
};

// All data rows of "configs/config_enemy.json"; empty when the file is missing or malformed.
std::vector<_EnemyQuant> getEnemyQuant();
// All data rows of "configs/enemyHp_juqingAngjiangli.json"; empty when missing or malformed.
std::vector<_EnemyJuingAndJiangliQuant> getJuqingAndYunshiEnemyQuant();
// Row index (0 = first data row) of the drop table of the current game mode
// ("configs/challenge_drop_%d.json" by challenge tier in the challenge, else
// "configs/level/Level_drop.json"); the zeroed record when the table or the row is missing.
_EnemyFallPropQuant getEnemyPropQuantByType(int index);
// Stats of tag 0-3 (fighters) or 4-7 (wing planes) from the current level-up row; all zero when
// the tag has no row. The last two arguments are not used.
_PlaneQuant getPlaneQuant(int tag, int level, int evolve);
