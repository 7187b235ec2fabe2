#include "common/File/TableRowKinds.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "common/File/TableCells.h"
#include "common/SaturatingMath.h"
#include "common/TextHelpers.h"
#include "common/File/WaveColumns.h"

namespace {

// A number of a point text: an optional sign, digits, at most one decimal point.
bool isNumberText(const std::string& text) {
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// Whether a point-list text ("x,y|x,y", or "null") holds only points of two numbers.
bool isWellFormedPointList(const std::string& text) {
    if (text.empty() || text == "null") return true;
    for (const std::string& point : split(text, "|")) {
        const std::vector<std::string> xy = split(point, ",");
        if (xy.size() != 2 || !isNumberText(xy[0]) || !isNumberText(xy[1])) return false;
    }
    return true;
}

using JR = JsonReader;

// Keeps the pairs of two lists that belong together (cost items and amounts, reward items and
// amounts) up to the shorter list, reporting a difference in length.
void keepPairs(std::vector<int>& first, std::vector<int>& second, TableCells& cells, int column) {
    if (first.size() == second.size()) return;
    cells.report(column, "the two lists of a pair differ in length; the longer is cut");
    size_t n = std::min(first.size(), second.size());
    first.resize(n);
    second.resize(n);
}

void fill(JR::dialData& r, TableCells& c) {
    r.weight = c.getDouble(1);
    r.amount = c.getInt(2);
    r.spare = c.getInt(3);
    r.icon = c.getString(4);
    r.kind = c.getInt(5);
    r.goodsId = c.getInt(6);
}

void fill(JR::dialGroupData& r, TableCells& c) {
    r.weight = c.getDouble(1);
    r.prizeIds = c.getString(2);
}

void fill(JR::challengeEnemyData& r, TableCells& c) {
    readWaveColumns(c, r);
}

void fill(JR::sceneObjData& r, TableCells& c) {
    r.look = c.getString(1);
    r.triggerId = c.getInt(2);
    r.target = c.getInt(3);
    r.velocity = c.getPoint(4);
    r.position = c.getPoint(5);
    r.category = c.getInt(6);
    r.collision = c.getInt(7);
    r.contactTest = c.getInt(8);
    r.outline = c.getPointList(9);
    r.outlineMalformed = !isWellFormedPointList(c.getString(9));
    r.hasBody = c.getInt(10);
    r.nodeName = c.getString(11);
    r.animated = c.getInt(12);
    r.scaleX = c.getFloat(13);
    r.scaleY = c.getFloat(14);
    r.particles = c.getString(15);
    r.repeats = c.getInt(16);
}

void fill(JR::itemData& r, TableCells& c) {
    r.kind = c.getInt(1);
    r.name = c.getString(2);
    r.icon = c.getString(3);
    r.description = c.getString(4);
    r.description2 = c.getString(5);
    r.text5 = c.getString(6);
    r.stacks = c.getInt(7) == 1;
    r.price = c.getInt(8);
}

void fill(JR::FightDeclineData& r, TableCells& c) {
    r.lowerBound = c.getInt(1);
    r.upperBound = c.getInt(2);
    r.multiplier = c.getDouble(3);
}

void fill(JR::GameSpeedData& r, TableCells& c) {
    r.label = c.getString(1);
    r.base = c.getFloat(2);
    r.background = c.getFloat(3);
    r.enemy = c.getFloat(4);
    r.bullet = c.getFloat(5);
}

void fill(JR::EnemyLaserData& r, TableCells& c) {
    r.group = c.getInt(1);
    r.spare2 = c.getInt(2);
    r.startX = c.getFloat(3);
    r.startY = c.getFloat(4);
    r.endX = c.getFloat(5);
    r.endY = c.getFloat(6);
    r.swingX = c.getFloat(7);
    r.swingY = c.getFloat(8);
    r.swingRange = c.getFloat(9);
    r.spare10 = c.getInt(10);
    r.link = c.getInt(11);
    r.beamOff = c.getFloat(12);
    r.beamOn = c.getFloat(13);
    r.beamSwitch = c.getInt(14);
}

void fill(JR::enemyGroupData& r, TableCells& c) {
    constexpr int kFirstMemberColumn = 2;
    constexpr int kColumnsPerMember = 4;
    r.spare1 = c.getInt(1);
    for (int k = 0; k < JR::enemyGroupData::kMembers; ++k) {
        int col = kFirstMemberColumn + kColumnsPerMember * k;
        r.types[k] = c.getInt(col);
        r.paths[k] = c.getInt(col + 1);
        r.delays[k] = c.getFloat(col + 2);
        r.spareFloats[k] = c.getFloat(col + 3);
    }
}

void fill(JR::mallData& r, TableCells& c) {
    constexpr int kBonusOn = 1;
    r.displayKind = c.getInt(1);
    r.price = c.getDouble(2);
    r.countsForEvents = c.getInt(3);
    r.amounts = c.getIntList(4);
    r.itemTypes = c.getIntList(5);
    keepPairs(r.amounts, r.itemTypes, c, 5);
    r.shopValue6 = c.getInt(6);
    r.shopValue7 = c.getInt(7);
    r.layout = c.getString(8);
    r.text = c.getString(9);
    r.bonusFlag = c.getInt(10);
    r.bonus = c.getInt(11);
    if (r.bonusFlag == kBonusOn && !r.amounts.empty()) {
        r.amounts[0] = saturatingSum(r.amounts[0], r.bonus);
    }
}

void fill(JR::stateData& r, TableCells& c) {
    r.stage = c.getInt(1);
    r.rewardItems = c.getIntList(2);
    r.rewardAmounts = c.getIntList(3);
    keepPairs(r.rewardItems, r.rewardAmounts, c, 3);
    r.claims = c.getInt(4);
}

void fill(JR::stageAllData& r, TableCells& c) {
    constexpr int kFirstMissionColumn = 5;
    r.name = c.getString(1);
    r.description = c.getString(2);
    r.recommendedPower = c.getInt(3);
    r.staminaCost = c.getInt(4);
    for (int m = 0; m < JR::stageAllData::kMissions; ++m) {
        r.missionKinds[m] = c.getInt(kFirstMissionColumn + 2 * m);
        r.missionTargets[m] = c.getInt(kFirstMissionColumn + 2 * m + 1);
    }
    r.endKind = c.getInt(11);
    r.endValue = c.getInt(12);
    r.extra13 = c.getInt(13);
    r.extra14 = c.getInt(14);
}

void fill(JR::stateMissisonData& r, TableCells& c) {
    r.title = c.getString(1);
    r.text = c.getString(2);
}

void fill(JR::pkLevelData& r, TableCells& c) {
    for (int i = 0; i < JR::pkLevelData::kValues; ++i) r.values[i] = c.getInt(1 + i);
}

void fill(JR::pkRewardData& r, TableCells& c) {
    constexpr int kFirstIntColumn = 3;
    r.value1 = c.getInt(1);
    r.value2 = c.getFloat(2);
    for (int i = 0; i < JR::pkRewardData::kValues; ++i) r.values[i] = c.getInt(kFirstIntColumn + i);
}

// Every data row (row 1 on) becomes one row of the table's type, in file order; a row whose
// content does not fit keeps its place with the fields it could not read zeroed.
// The rows of one table are made in one block (deleteRows gives it back as a whole).
template <class Row>
Row* newRowBlock(const rapidjson::Value& document) {
    return document.Size() > 1 ? new Row[document.Size() - 1]() : nullptr;
}

template <class Row>
void readRows(const rapidjson::Value& document, const std::string& fileName, JR::RowList& rows) {
    Row* block = newRowBlock<Row>(document);
    for (rapidjson::SizeType i = 1; i < document.Size(); ++i) {
        TableCells cells(document[i], fileName, static_cast<int>(i));
        Row* row = &block[i - 1];
        row->id = cells.getInt(0);
        fill(*row, cells);
        rows.push_back(row);
    }
}

// Level-up rows also carry values worked out over the rows of their plane tag, in file order:
// the evolution stage (rows of the tag so far whose column 5 is an integer) and the star total
// (running sum of the tag's integer column-11 cells). Both restart at 0 when the tag changes;
// the first row's stars are counted once like every other row's, so each tag's total is the sum
// of its own star steps.
void readPlaneLevelUpRows(const rapidjson::Value& document, const std::string& fileName, JR::RowList& rows) {
    constexpr int kEvolutionMarkColumn = 5;
    constexpr int kStarColumn = 11;
    int previousTag = 0;
    int stage = 0;
    int stars = 0;
    JR::planeLevelUpData* block = newRowBlock<JR::planeLevelUpData>(document);
    for (rapidjson::SizeType i = 1; i < document.Size(); ++i) {
        TableCells c(document[i], fileName, static_cast<int>(i));
        JR::planeLevelUpData* r = &block[i - 1];
        r->id = c.getInt(0);
        r->level = c.getInt(1);
        r->costItems = c.getIntList(2);
        r->costAmounts = c.getIntList(3);
        keepPairs(r->costItems, r->costAmounts, c, 3);
        r->power = c.getInt(4);
        r->planeTag = c.getInt(6);
        r->stat7 = c.getInt(7);
        r->attack = c.getInt(8);
        r->fireInterval = c.getFloat(9);
        r->bulletSpeed = c.getInt(10);
        if (r->planeTag != previousTag) {
            stage = 0;
            stars = 0;
            previousTag = r->planeTag;
        }
        r->isEvolution = c.isInt(kEvolutionMarkColumn);
        if (r->isEvolution) ++stage;
        if (c.isInt(kStarColumn)) stars = saturatingSum(stars, c.getInt(kStarColumn));
        r->evolutionStage = stage;
        r->starTotal = stars;
        rows.push_back(r);
    }
}

// Rows are made by their own type and freed by it (the row types have no virtual destructor):
// the first row of a list that a reader above filled is the start of its block.
template <class Row>
void deleteRows(JR::RowList& rows) {
    if (!rows.empty()) delete[] static_cast<Row*>(rows.front());
    rows.clear();
}

struct TableRowKind {
    int tableId;
    TableRowsReader read;
    void (*free)(JR::RowList& rows);
};

constexpr TableRowKind kTableRowKinds[] = {
    {1, readRows<JR::dialData>, deleteRows<JR::dialData>},
    {2, readRows<JR::dialGroupData>, deleteRows<JR::dialGroupData>},
    {3, readRows<JR::challengeEnemyData>, deleteRows<JR::challengeEnemyData>},
    {4, readRows<JR::challengeEnemyData>, deleteRows<JR::challengeEnemyData>},
    {5, readRows<JR::challengeEnemyData>, deleteRows<JR::challengeEnemyData>},
    {6, readRows<JR::challengeEnemyData>, deleteRows<JR::challengeEnemyData>},
    {7, readRows<JR::sceneObjData>, deleteRows<JR::sceneObjData>},
    {8, readPlaneLevelUpRows, deleteRows<JR::planeLevelUpData>},
    {9, readRows<JR::itemData>, deleteRows<JR::itemData>},
    {10, readRows<JR::FightDeclineData>, deleteRows<JR::FightDeclineData>},
    {12, readRows<JR::GameSpeedData>, deleteRows<JR::GameSpeedData>},
    {13, readRows<JR::EnemyLaserData>, deleteRows<JR::EnemyLaserData>},
    {14, readRows<JR::enemyGroupData>, deleteRows<JR::enemyGroupData>},
    {15, readRows<JR::mallData>, deleteRows<JR::mallData>},
    {16, readRows<JR::stateData>, deleteRows<JR::stateData>},
    {17, readRows<JR::stageAllData>, deleteRows<JR::stageAllData>},
    {18, readRows<JR::stateMissisonData>, deleteRows<JR::stateMissisonData>},
    {19, readRows<JR::stateEndData>, deleteRows<JR::stateEndData>},
    {20, readRows<JR::pkLevelData>, deleteRows<JR::pkLevelData>},
    {21, readRows<JR::pkRewardData>, deleteRows<JR::pkRewardData>},
    {22, readRows<JR::pkRewardData>, deleteRows<JR::pkRewardData>},
};

const TableRowKind* findKind(int tableId) {
    auto it = std::find_if(std::begin(kTableRowKinds), std::end(kTableRowKinds),
                           [tableId](const TableRowKind& k) { return k.tableId == tableId; });
    return it == std::end(kTableRowKinds) ? nullptr : it;
}

}  // namespace

TableRowsReader findTableRowsReader(int tableId) {
    const TableRowKind* kind = findKind(tableId);
    return kind ? kind->read : nullptr;
}

void deleteTableRows(int tableId, JR::RowList& rows) {
    if (const TableRowKind* kind = findKind(tableId)) kind->free(rows);
}
