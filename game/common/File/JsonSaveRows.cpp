/*
 * Maps table columns to record fields, with one readRecord overload per record type so that the
 * appendRecords template can call them all by one name. The column numbers used here are the file
 * format and must agree with those noted at the record fields. Wave files take their own path:
 * waveRowFits checks a row first, and appendWaveRows converts only rows that pass.
 */
#include "common/File/JsonSaveRows.h"

#include "common/File/WaveColumns.h"

void readRecord(TableCells& c, _LevelInfo& r) {
    // Only the formation id is taken here; the other wave fields are left to readWaveColumns.
    r.formationId = c.getInt(0);
    readWaveColumns(c, r);
}

namespace {
constexpr int kWaveCells = 13;
// The delay and the drop chance, the two wave fields that may hold fractions.
constexpr int kWaveNumberColumns[] = {3, 12};
}  // namespace

bool waveRowFits(TableCells& c) {
    // The size check lets the loop below index cells 0 to 12; further cells are accepted and not
    // looked at.
    if (!c.isRow() || c.size() < kWaveCells) {
        // Column -1 stands for the row as a whole, as no single cell is at fault.
        c.report(-1, "wave row needs 13 cells");
        return false;
    }
    for (int column = 0; column < kWaveCells; ++column) {
        // A delay of 0.5 in column 3 passes, while 0.5 in column 2 rejects the row.
        const bool number = column == kWaveNumberColumns[0] || column == kWaveNumberColumns[1];
        if (!number && !c.isInt(column)) {
            c.report(column, "wave cell is not an integer");
            return false;
        }
        if (number && !c.isNumber(column)) {
            c.report(column, "wave cell is not a number");
            return false;
        }
    }
    return true;
}

bool appendWaveRows(const std::string& fileName, std::vector<_LevelInfo>& rows) {
    rapidjson::Document document;
    if (loadTableDocument(fileName, document) != TableLoad::Parsed) return false;
    // Row 0 is the header. A file with nothing after it still returns true, which lets
    // getLevelJsonInfo keep the empty list.
    for (rapidjson::SizeType i = 1; i < document.Size(); ++i) {
        TableCells cells(document[i], fileName, static_cast<int>(i));
        // Skipped rows leave no gap: if row 2 of three data rows does not fit, rows 1 and 3 land
        // at positions 0 and 1.
        if (!waveRowFits(cells)) continue;
        _LevelInfo row;
        readRecord(cells, row);
        rows.push_back(row);
    }
    return true;
}

void readRecord(TableCells& c, _ChallengeLevelFontInfo& r) {
    r.id = c.getInt(0);
    r.text1 = c.getString(1);
    r.text2 = c.getString(2);
}

void readRecord(TableCells& c, _challengeLevelConfig& r) {
    for (int i = 0; i < _challengeLevelConfig::kValues; ++i) r.values[i] = c.getInt(i);
}

void readRecord(TableCells& c, _IntensifyInfo& r) {
    for (int i = 0; i < _IntensifyInfo::kValues; ++i) r.values[i] = c.getInt(i);
}

void readRecord(TableCells& c, _ScoreInfo& r) {
    r.id = c.getInt(0);
    r.score = c.getInt(1);
}

void readRecord(TableCells& c, _LevelInformationConfig& r) {
    r.text0 = c.getString(0);
    r.value1 = c.getInt(1);
    r.text2 = c.getString(2);
    r.text3 = c.getString(3);
    r.value4 = c.getInt(4);
}

void readRecord(TableCells& c, _LevelOutputToPropsInfo& r) {
    r.item = c.getInt(0);
    r.rollMark = c.getInt(1);
    r.minimum = c.getInt(2);
    r.maximum = c.getInt(3);
    r.chance = c.getFloat(4);
}

void readRecord(TableCells& c, _LevelOutputToGoldInfo& r) {
    r.item = c.getInt(0);
    r.minimum = c.getInt(1);
    r.maximum = c.getInt(2);
}

void readRecord(TableCells& c, _GoodsInfo& r) {
    r.id = c.getInt(0);
    r.kind = c.getInt(1);
    // Cells are addressed by column number, so reading 7 and 8 before 2 to 6 has no effect on the
    // result.
    r.stackLimit = c.getInt(7);
    r.price = c.getInt(8);
    r.name = c.getString(2);
    r.icon = c.getString(3);
    r.description = c.getString(4);
    r.description2 = c.getString(5);
    r.text5 = c.getString(6);
}

void readRecord(TableCells& c, _DailyTaskInfo& r) {
    constexpr int kFirstGoodsColumn = 8;
    r.id = c.getInt(0);
    r.icon = c.getString(1);
    r.title = c.getString(2);
    r.note = c.getString(3);
    r.rewardText = c.getString(4);
    r.gold = c.getInt(5);
    r.energy = c.getInt(6);
    r.diamonds = c.getInt(7);
    for (int g = 0; g < _DailyTaskInfo::kGoodsRewards; ++g) {
        // Ids and amounts alternate from column 8 on: g = 0 reads 8 and 9, g = 2 reads 12 and 13.
        r.goodsIds[g] = c.getInt(kFirstGoodsColumn + 2 * g);
        r.goodsAmounts[g] = c.getInt(kFirstGoodsColumn + 2 * g + 1);
    }
    // getText rather than getString, because a single code may stand in the table as a bare
    // integer.
    r.goCode = c.getText(14);
    // No column feeds this field.
    r.index = 0;
}

void readRecord(TableCells& c, _LevelJuqingDuihua& r) {
    r.text = c.getString(0);
    r.phase = c.getInt(1);
    r.speaker = c.getInt(2);
}

void readRecord(TableCells& c, _TipsLoadingInfo& r) {
    r.id = c.getInt(0);
    r.text = c.getString(1);
}

void readRecord(TableCells& c, _PushConfigInfo& r) {
    for (int i = 0; i < _PushConfigInfo::kValues; ++i) r.values[i] = c.getInt(i);
}
