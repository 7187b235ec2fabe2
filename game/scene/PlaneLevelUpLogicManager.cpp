/*
 * Groups the level-up table's rows by plane tag and answers questions about a plane's ladder by
 * walking its list and comparing row ids with the key saved in UserInfo. Queries reach the rows
 * through rowsOf, which checks the tag and loads the table if that has not succeeded yet. The
 * first successful load also runs changeData, which uses the same queries to turn old saves into
 * row keys. The lists keep the table's order, and the first row, the last row and the stage
 * borders are all read from position, so the rows of a tag must stand in ladder order. The rows
 * are JsonReader's own objects, held here by pointer.
 */
#include "scene/PlaneLevelUpLogicManager.h"

#include <rapidjson/document.h>

#include <climits>
#include <cstdint>
#include <cstdio>

#include "common/File/TableDocument.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"

namespace {

constexpr int kFighterTags = 4;
constexpr int kOldLevelUnused = -1;
constexpr int kNoKey = -1;
constexpr int kTagOutOfRange = -1;
constexpr int kStageCapOutOfRange = 0;

// Old per-evolution-stage upgrade tables, by plane or wing-plane index and stage.
constexpr const char* kOldPlaneTable = "configs/intensify_plane_%d_evo_%d.json";
constexpr const char* kOldWingTable = "configs/intensify_wing_%d_evo_%d.json";
constexpr size_t kPathBytes = 64;

constexpr const char* kRowKeyKeys[PlaneLevelUpLogicManager::kTagCount] = {
    userkey::kPlaneOneLevelUp, userkey::kPlaneTwoLevelUp, userkey::kPlaneThreeLevelUp, userkey::kPlaneFourLevelUp,
    userkey::kWingOneLevelUp,  userkey::kWingTwoLevelUp,  userkey::kWingThreeLevelUp,  userkey::kWingFourLevelUp,
};

bool isTag(int tag) { return tag >= 0 && tag < PlaneLevelUpLogicManager::kTagCount; }

std::string oldTablePath(int tag, int stage) {
    char path[kPathBytes];
    // Wing files are numbered from 0 again, so the first wing tag is subtracted: tag 6 at stage 1
    // gives "configs/intensify_wing_2_evo_1.json", tag 2 at stage 0 gives
    // "configs/intensify_plane_2_evo_0.json".
    bool wing = tag >= kFighterTags;
    std::snprintf(path, sizeof path, wing ? kOldWingTable : kOldPlaneTable, wing ? tag - kFighterTags : tag, stage);
    return path;
}

// Data rows of an old table; 0 when it is missing, unreadable or holds only its header.
int64_t oldTableRows(const std::string& path) {
    rapidjson::Document document;
    if (loadTableDocument(path, document) != TableLoad::Parsed || document.Size() == 0) return 0;
    // The first entry is the header, so an array of 11 entries has 10 data rows.
    return static_cast<int64_t>(document.Size()) - 1;
}

// rows x level / oldRows in integer arithmetic; nothing from an old table without data rows.
int64_t scaledRows(int64_t rows, int64_t oldLevel, int64_t oldRows) {
    if (oldRows <= 0) return 0;
    // Multiplying first keeps the fraction until the end: 30 rows at old level 5 of 10 give 15,
    // while dividing first would give 0. The remainder is cut off, so 11 rows at the same level
    // give 5.
    return rows * oldLevel / oldRows;
}

int clampToInt(int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

PlaneLevelUpLogicManager::PlaneLevelUpLogicManager() : PlaneLevelUpLogicManager(kLevelUpTableFile) {}

PlaneLevelUpLogicManager::PlaneLevelUpLogicManager(std::string tableFile) : _tableFile(std::move(tableFile)) {
    // The flag is reset before loading because ensureLoaded may convert old saves at once and set
    // it.
    _isUpdate = false;
    ensureLoaded();
}

// The records are built once, on first use, and shared afterwards. Each holds only the stage 0
// table path; changeData makes the stage 1 path when it needs it.
const std::vector<PlaneLevelUpLogicManager::changeDataStruct>& PlaneLevelUpLogicManager::conversionRecords() {
    static const std::vector<changeDataStruct> records = [] {
        std::vector<changeDataStruct> made;
        for (int tag = 0; tag < kTagCount; ++tag) {
            bool wing = tag >= kFighterTags;
            int index = wing ? tag - kFighterTags : tag;
            made.push_back({userKeyFor(wing ? userkey::kWingEnchantLevel : userkey::kPlaneEnchantLevel, index),
                            userKeyFor(wing ? userkey::kWingState : userkey::kPlaneState, index),
                            userKeyFor(wing ? userkey::kWingEvolveLevel : userkey::kPlaneEvolveLevel, index),
                            kRowKeyKeys[tag], oldTablePath(tag, 0), tag});
        }
        return made;
    }();
    return records;
}

bool PlaneLevelUpLogicManager::ensureLoaded() {
    if (_loaded) return true;
    JsonReader::RowList* rows = JsonReader::GetInstance()->getJsonByFileName(_tableFile);
    if (rows == nullptr || rows->empty()) {
        // Chosen: with no level-up table every plane has no row, old saves stay
        // unconverted, and the table is looked for again at the next query.
        if (!_missingReported) ENGINE_ASSERT(false, "the level-up table is not registered or empty");
        _missingReported = true;
        return false;
    }
    for (JsonReader::baseData* base : *rows) {
        Row* row = static_cast<Row*>(base);  // every row of a level-up table has this type
        _rowsByTag[row->planeTag].push_back(row);
    }
    // This must be set before changeData runs: that method returns at once while it is false, and
    // its queries come back through ensureLoaded, which then has to see the table as loaded.
    _loaded = true;
    changeData();
    return true;
}

const std::vector<PlaneLevelUpLogicManager::Row*>* PlaneLevelUpLogicManager::rowsOf(int tag) {
    if (!isTag(tag) || !ensureLoaded()) return nullptr;
    auto it = _rowsByTag.find(tag);
    if (it == _rowsByTag.end() || it->second.empty()) {
        ENGINE_ASSERT(false, "the level-up table has no rows for this plane tag");
        return nullptr;
    }
    return &it->second;
}

int PlaneLevelUpLogicManager::savedKeyOf(int tag) const {
    return UserInfo::getInstance()->getIntegerKeyInfo(getDefineByTag(tag));
}

const char* PlaneLevelUpLogicManager::getDefineByTag(int tag) const { return isTag(tag) ? kRowKeyKeys[tag] : ""; }

PlaneLevelUpLogicManager::Row* PlaneLevelUpLogicManager::getCurPlaneObj(int tag) {
    const std::vector<Row*>* rows = rowsOf(tag);
    if (rows == nullptr) return nullptr;
    int saved = savedKeyOf(tag);
    for (Row* row : *rows) {
        if (row->id == saved) return row;
    }
    // A saved key that matches no row puts the plane on its first row. Taking front() needs no
    // check, as rowsOf returns null rather than an empty list.
    return rows->front();
}

int PlaneLevelUpLogicManager::getFirstKeyByPlaneType(int tag) {
    const std::vector<Row*>* rows = rowsOf(tag);
    return rows == nullptr ? kNoKey : rows->front()->id;
}

PlaneLevelUpLogicManager::Row* PlaneLevelUpLogicManager::getMaxObjByPlaneType(int tag) {
    const std::vector<Row*>* rows = rowsOf(tag);
    return rows == nullptr ? nullptr : rows->back();
}

int PlaneLevelUpLogicManager::getMaxLevelByPlaneType(int tag) {
    if (!isTag(tag)) return kTagOutOfRange;
    const std::vector<Row*>* rows = rowsOf(tag);
    if (rows == nullptr) return 0;
    int changes = 0;
    bool first = true;
    int previous = 0;
    for (const Row* row : *rows) {
        // Counts runs of equal stage between neighbouring rows, so the rows of one stage must
        // stand together. Stages 0, 0, 0, 1, 1 make two runs, and 5 rows minus 2 give a top level
        // of 3. The first row opens a run whatever its stage number is.
        if (first || row->evolutionStage != previous) ++changes;
        first = false;
        previous = row->evolutionStage;
    }
    return static_cast<int>(rows->size()) - changes;
}

int PlaneLevelUpLogicManager::getNextMaxLevelByPlaneType(int tag) {
    const std::vector<Row*>* rows = rowsOf(tag);
    if (rows == nullptr) return kStageCapOutOfRange;
    int saved = savedKeyOf(tag);
    bool standing = false;
    int currentIndex = -1;
    int currentTag = -1;
    int rowCount = 0;
    int changes = 0;
    int previous = -1;
    for (const Row* row : *rows) {
        ++rowCount;
        if (row->id == saved) {
            standing = true;
            currentIndex = row->evolutionStage;
            currentTag = row->planeTag;
        }
        // Once the saved row has been passed, the first row of another stage ends the search, and
        // its level is the cap. With levels 0, 1, 2 in stage 0 followed by a stage 1 row of level
        // 2, a plane on level 1 gets 2.
        if (standing && row->evolutionStage != currentIndex && row->planeTag == currentTag) return row->level;
        if (row->evolutionStage != previous) {
            ++changes;
            previous = row->evolutionStage;
        }
    }
    // Reached when no later stage follows or the saved key was not found; rows minus stage runs is
    // then the top level, counted as in getMaxLevelByPlaneType.
    return rowCount - changes;
}

int PlaneLevelUpLogicManager::getMaxLevelByPlaneTypeAndQuantity(int tag, int evolutionIndex) {
    if (!isTag(tag)) return kTagOutOfRange;
    const std::vector<Row*>* rows = rowsOf(tag);
    if (rows == nullptr) return 0;
    int count = 0;
    for (const Row* row : *rows) {
        if (row->evolutionStage == evolutionIndex) ++count;
    }
    return count;
}

int PlaneLevelUpLogicManager::evolutionStageOf(const Row& row) {
    // An evolution row carries the index of the stage it leads to: one with index 1 is shown as
    // stage 0, and the ordinary rows after it with the same index as stage 1.
    return row.isEvolution ? row.evolutionStage - 1 : row.evolutionStage;
}

void PlaneLevelUpLogicManager::changeData() {
    // Without the new table there is nothing to convert into; old saves are kept for later.
    if (!_loaded) return;
    UserInfo* user = UserInfo::getInstance();
    bool converted = false;
    for (const changeDataStruct& record : conversionRecords()) {
        int oldLevel = user->getIntegerKeyInfo(record.oldLevelKey.c_str());
        bool owned = user->getboolKeyInfo(record.ownedKey.c_str());
        // An old level of -1 marks a plane as finished with, which is what keeps later runs from
        // converting it again. Planes not owned get the mark too, without a row key or a share in
        // the reward.
        if (oldLevel == kOldLevelUnused || !owned) {
            user->setIntegerUserInfo(record.oldLevelKey.c_str(), kOldLevelUnused);
            continue;
        }
        // A plane the table has no rows for keeps its old save until a table with its rows comes.
        if (rowsOf(record.tag) == nullptr) continue;
        _isUpdate = true;
        converted = true;
        int oldStage = user->getIntegerKeyInfo(record.oldEvolutionKey.c_str());
        // Levels below -1 are not levels; they convert as level 0.
        int64_t level = oldLevel < 0 ? 0 : oldLevel;
        int64_t firstKey = getFirstKeyByPlaneType(record.tag);
        int64_t stage0Rows = getMaxLevelByPlaneTypeAndQuantity(record.tag, 0);
        // The new key is the first row's id plus a number of rows, which relies on the tag's ids
        // being consecutive. With first id 100, 11 rows in stage 0, 20 in stage 1 and old level 5
        // of 10, stage 0 gives 100 + 5 = 105 and stage 1 gives 100 + 11 + 10 = 121.
        int64_t newKey = firstKey;
        if (oldStage <= 0) {
            newKey += scaledRows(stage0Rows, level, oldTableRows(record.oldTablePath));
        } else {
            // A saved stage above 1 counts as stage 1.
            int64_t stage1Rows = getMaxLevelByPlaneTypeAndQuantity(record.tag, 1);
            newKey += stage0Rows + scaledRows(stage1Rows, level, oldTableRows(oldTablePath(record.tag, 1)));
        }
        // The sum is made in 64 bits and limited to the int range before saving. The old level is
        // marked only after the new key is written.
        user->setIntegerUserInfo(record.rowKeyKey.c_str(), clampToInt(newKey));
        user->setIntegerUserInfo(record.oldLevelKey.c_str(), kOldLevelUnused);
    }
    // Granted once after the loop, however many planes were converted: three planes still bring
    // 100 diamonds, not 300.
    if (converted) user->addUserDiamond(kConversionDiamonds);
}
