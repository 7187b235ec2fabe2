// Conversion of one table row into each typed record, and the reading of a whole file of
// records, shared by the record readers.
#pragma once

#include <string>
#include <vector>

#include "common/File/JsonSaveRecords.h"
#include "common/File/TableCells.h"
#include "common/File/TableDocument.h"

void readRecord(TableCells& cells, _LevelInfo& record);
void readRecord(TableCells& cells, _ChallengeLevelFontInfo& record);
void readRecord(TableCells& cells, _challengeLevelConfig& record);
void readRecord(TableCells& cells, _IntensifyInfo& record);
void readRecord(TableCells& cells, _ScoreInfo& record);
void readRecord(TableCells& cells, _LevelInformationConfig& record);
void readRecord(TableCells& cells, _LevelOutputToPropsInfo& record);
void readRecord(TableCells& cells, _LevelOutputToGoldInfo& record);
void readRecord(TableCells& cells, _GoodsInfo& record);
void readRecord(TableCells& cells, _DailyTaskInfo& record);
void readRecord(TableCells& cells, _LevelJuqingDuihua& record);
void readRecord(TableCells& cells, _TipsLoadingInfo& record);
void readRecord(TableCells& cells, _PushConfigInfo& record);

// A wave row holds at least 13 cells: integers in columns 0-2 and 4-11 (flags included), numbers
// in 3 and 12. False, reported once, for a row that does not.
bool waveRowFits(TableCells& cells);
// Appends the wave rows of a wave file, skipping every row that does not fit; false, with
// nothing appended, when the file is missing, does not parse or is not an array.
bool appendWaveRows(const std::string& fileName, std::vector<_LevelInfo>& rows);

// Parses the file and appends one record per data row (row 1 on) in file order; a row whose
// content does not fit keeps its place as a record with the unreadable fields zeroed. False,
// with nothing appended, when the file is missing, does not parse or is not an array.
template <class Record>
bool appendRecords(const std::string& fileName, std::vector<Record>& records) {
    rapidjson::Document document;
    if (loadTableDocument(fileName, document) != TableLoad::Parsed) return false;
    for (rapidjson::SizeType i = 1; i < document.Size(); ++i) {
        TableCells cells(document[i], fileName, static_cast<int>(i));
        Record record;
        readRecord(cells, record);
        records.push_back(std::move(record));
    }
    return true;
}
