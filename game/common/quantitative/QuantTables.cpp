/*
 * Turns JSON tables into plain records and assembles the battle stats of a plane. The table
 * readers share readRows(), which loads a file and lets a small lambda copy the cells of each row
 * into a record. The drop reader first picks its file from the game mode and challenge tier, then
 * returns a single row. Plane stats take another path: they come from the level-up manager's
 * current row, with the attack adjusted by the state held in FightLogicManager.
 */
#include "common/quantitative/QuantTables.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <string>

#include "common/File/TableCells.h"
#include "common/File/TableDocument.h"
#include "common/UserInfo.h"
#include "common/quantitative/FightLogicManager.h"
#include "engine/base/Log.h"
#include "scene/PlaneLevelUpLogicManager.h"

namespace {

constexpr const char* kEnemyTable = "configs/config_enemy.json";
constexpr const char* kStoryHpTable = "configs/enemyHp_juqingAngjiangli.json";
constexpr const char* kCampaignDropTable = "configs/level/Level_drop.json";
constexpr const char* kChallengeDropTable = "configs/challenge_drop_%d.json";
constexpr size_t kPathBytes = 64;
constexpr int kChallengeMode = 1;

// Bad cells (missing, of another kind) are reported once per row by TableCells and read as 0.
// Calls read(cells, record) for every data row of the table; nothing when it cannot be read.
template <class Record, class ReadRow>
std::vector<Record> readRows(const std::string& fileName, ReadRow read) {
    std::vector<Record> records;
    rapidjson::Document document;
    if (loadTableDocument(fileName, document) != TableLoad::Parsed) return records;
    // Row 0 is the header, so document row i becomes records[i - 1], and a table with nothing but
    // a header gives an empty vector.
    for (rapidjson::SizeType i = 1; i < document.Size(); ++i) {
        TableCells cells(document[i], fileName, static_cast<int>(i));
        // Made anew for each row, so a field that read() does not fill keeps its default, not the
        // value of the row before.
        Record record;
        read(cells, record);
        records.push_back(record);
    }
    return records;
}

std::string dropTableOfCurrentMode() {
    UserInfo* user = UserInfo::getInstance();
    if (user->getGameMode() != kChallengeMode) return kCampaignDropTable;
    char path[kPathBytes];
    // Tier 2 gives "configs/challenge_drop_2.json"; even the longest int makes a path of 39
    // characters, which fits the buffer.
    std::snprintf(path, sizeof path, kChallengeDropTable, user->challengeTier);
    return path;
}

}  // namespace

std::vector<_EnemyQuant> getEnemyQuant() {
    return readRows<_EnemyQuant>(kEnemyTable, [](TableCells& cells, _EnemyQuant& r) {
        r.id = cells.getInt(0);
        r.enemyClass = cells.getInt(1);
        r.hp = cells.getInt(2);
        r.value3 = cells.getInt(3);
        r.scoreId = cells.getInt(4);
    });
}

std::vector<_EnemyJuingAndJiangliQuant> getJuqingAndYunshiEnemyQuant() {
    return readRows<_EnemyJuingAndJiangliQuant>(kStoryHpTable, [](TableCells& cells, _EnemyJuingAndJiangliQuant& r) {
        r.id = cells.getInt(0);
        r.baseHp = cells.getInt(1);
        for (int k = 0; k < _EnemyJuingAndJiangliQuant::kFactors; ++k) r.factors[k] = cells.getFloat(2 + k);
    });
}

_EnemyFallPropQuant getEnemyPropQuantByType(int index) {
    const std::string fileName = dropTableOfCurrentMode();
    std::vector<_EnemyFallPropQuant> rows =
        readRows<_EnemyFallPropQuant>(fileName, [](TableCells& cells, _EnemyFallPropQuant& r) {
            for (int k = 0; k < _EnemyFallPropQuant::kValues; ++k) r.values[k] = cells.getInt(k);
        });
    // An unreadable table leaves rows empty, so index 0 ends up here too.
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        ENGINE_ASSERT(false, "the drop table has no row for this stage; nothing drops");
        return _EnemyFallPropQuant();
    }
    return rows[static_cast<size_t>(index)];
}

_PlaneQuant getPlaneQuant(int tag, int /*level*/, int /*evolve*/) {
    _PlaneQuant quant;
    // A tag without a level-up row (reported by the manager) has zero stats.
    const JsonReader::planeLevelUpData* row = Singleton<PlaneLevelUpLogicManager>::Ptr()->getCurPlaneObj(tag);
    if (row == nullptr) return quant;
    FightLogicManager* fight = Singleton<FightLogicManager>::Ptr();
    // Flag and row are set independently, so both are tested; with the flag set but no row, the
    // attack stays unscaled.
    if (fight->getIsChangeFight() && fight->getChangeFightObj() != nullptr) {
        // Multiplied in double and narrowed once at the end: attack 200 with multiplier 0.5 gives
        // 100.
        quant.attack = static_cast<float>(static_cast<double>(row->attack) * fight->getChangeFightObj()->multiplier);
    } else {
        quant.attack = static_cast<float>(row->attack);
    }
    // Taken from the row, so it can differ from the level argument.
    quant.level = row->level;
    quant.stat7 = row->stat7;
    quant.fireInterval = row->fireInterval;
    quant.bulletSpeed = static_cast<float>(row->bulletSpeed);
    return quant;
}
