// The configuration tables start-up registers, by file name and table id, in registration order.
#pragma once

#include <iterator>
#include <vector>

namespace startup {

struct StartupTable {
    const char* file;
    int id;
};

inline constexpr StartupTable kStartupTables[] = {
    {"configs/template/Dail_all.json", 1},
    {"configs/template/DailGroup_all.json", 2},
    {"configs/challenge_enemy_info_0.json", 3},
    {"configs/challenge_enemy_info_1.json", 4},
    {"configs/challenge_enemy_info_2.json", 5},
    {"configs/challenge_enemy_info_3.json", 6},
    {"configs/template/PlaneLevelUp_all.json", 8},
    {"configs/Database_Goods.json", 9},
    {"Dreamland/Door/SceneObj.json", 7},
    {"configs/template/Fightdecline_decline.json", 10},
    {"configs/gameData_speed.json", 12},
    {"configs/EnemyLaser_Data.json", 13},
    {"configs/payment_Sheet1.json", 15},
    {"configs/Openchest_Gift.json", 16},
    {"configs/template/stage_stage.json", 17},
    {"configs/template/stage_mission.json", 18},
    {"configs/template/stage_end.json", 19},
    {"configs/pk/pk_level.json", 20},
    {"configs/pk/pk_winOrLost_jinbi.json", 21},
    {"configs/pk/pk_winOrLost_zhuanshi.json", 22},
};

// Registered on demand by the wave director rather than at start-up.
inline constexpr StartupTable kFormationTable{"configs/enemyGroup_Data.json", 14};

// Every table the game registers: start-up's and the formation table.
inline std::vector<StartupTable> allRegisteredTables() {
    std::vector<StartupTable> all(std::begin(kStartupTables), std::end(kStartupTables));
    all.push_back(kFormationTable);
    return all;
}

}  // namespace startup
