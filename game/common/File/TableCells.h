// Reads the cells of one configuration-table row by column position, in the cell kinds the
// tables use. Table files can be replaced by a downloaded package, so a row that is not an
// array, a missing cell or a cell of another JSON kind never fails: it reads as zero or empty
// and is reported once per row through the engine's assertion.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

class TableCells {
public:
    // rowIndex is the row's index in the file (the header is row 0); it only names the row in
    // reports. The reader keeps the name without copying it, so a temporary name is refused at
    // compile time: pass a string that outlives the reader, or a string literal.
    TableCells(const rapidjson::Value& row, const std::string& fileName, int rowIndex);
    TableCells(const rapidjson::Value& row, const char* fileName, int rowIndex);
    TableCells(const rapidjson::Value& row, std::string&& fileName, int rowIndex) = delete;

    bool isRow() const { return _row != nullptr; }
    int size() const { return _row ? static_cast<int>(_row->Size()) : 0; }
    // True when the cell exists and is a JSON integer; nothing is reported.
    bool isInt(int column) const {
        return column >= 0 && column < size() && (*_row)[static_cast<rapidjson::SizeType>(column)].IsInt();
    }

    // True when the cell exists and is any JSON number; nothing is reported.
    bool isNumber(int column) const {
        return column >= 0 && column < size() && (*_row)[static_cast<rapidjson::SizeType>(column)].IsNumber();
    }

    // A JSON integer, as a 32-bit signed integer.
    int getInt(int column) {
        return isInt(column) ? (*_row)[static_cast<rapidjson::SizeType>(column)].GetInt() : intFault(column);
    }
    // Any JSON number.
    float getFloat(int column) { return static_cast<float>(getDouble(column)); }
    double getDouble(int column) {
        const bool number = column >= 0 && column < size() && (*_row)[static_cast<rapidjson::SizeType>(column)].IsNumber();
        return number ? (*_row)[static_cast<rapidjson::SizeType>(column)].GetDouble() : numberFault(column);
    }
    // A JSON string, copied.
    std::string getString(int column);
    // An integer cell; true when it is not 0.
    bool getFlag(int column);
    // A string split at every "|", each piece converted as atoi does (text that is not a number
    // gives 0, so "null" gives one 0), or one plain integer.
    std::vector<int> getIntList(int column);
    // Two numbers joined by "|", each converted as atoi does (so fractions are dropped).
    engine::Vec2 getPoint(int column);
    // Points "x,y" joined by "|"; "null" as the first piece leaves the list empty.
    std::vector<engine::Vec2> getPointList(int column);
    // A string, or an integer cell turned into its decimal text.
    std::string getText(int column);

    // Reports a fault of this row's content found by the caller (once per row, like the cells).
    void report(int column, const char* problem);

private:
    TableCells(const rapidjson::Value& row, std::string_view fileName, int rowIndex);
    // Report why a cell is not an integer / a number; 0.
    int intFault(int column);
    double numberFault(int column);
    // The cell, or null after reporting it missing.
    const rapidjson::Value* cell(int column);

    const rapidjson::Value* _row;
    std::string_view _fileName;
    int _rowIndex;
    bool _reported = false;
};
