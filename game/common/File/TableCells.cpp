#include "common/File/TableCells.h"

#include <cstdlib>
#include <limits>

#include "common/TextHelpers.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kListSeparator = "|";
constexpr const char* kPointSeparator = ",";
constexpr const char* kEmptyListText = "null";

// atoi's reading (leading number, else 0) without its undefined behaviour out of range: a
// number past the int range stops at its end.
int textToInt(const std::string& text) {
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

engine::Vec2 pointFromPieces(const std::vector<std::string>& pieces) {
    float x = pieces.empty() ? 0.f : static_cast<float>(textToInt(pieces[0]));
    float y = pieces.size() < 2 ? 0.f : static_cast<float>(textToInt(pieces[1]));
    return {x, y};
}

}  // namespace

TableCells::TableCells(const rapidjson::Value& row, const std::string& fileName, int rowIndex)
    : _row(row.IsArray() ? &row : nullptr), _fileName(fileName), _rowIndex(rowIndex) {
    if (!_row) report(-1, "the row is not an array");
}

int TableCells::size() const { return _row ? static_cast<int>(_row->Size()) : 0; }

bool TableCells::isInt(int column) const {
    return column >= 0 && column < size() && (*_row)[static_cast<rapidjson::SizeType>(column)].IsInt();
}

void TableCells::report(int column, const char* problem) {
    if (_reported) return;
    _reported = true;
    std::string message = _fileName + " row " + std::to_string(_rowIndex);
    if (column >= 0) message += " column " + std::to_string(column);
    message += ": ";
    message += problem;
    ENGINE_ASSERT(false, message.c_str());
}

const rapidjson::Value* TableCells::cell(int column) {
    if (!_row) return nullptr;
    if (column < 0 || column >= size()) {
        report(column, "missing cell");
        return nullptr;
    }
    return &(*_row)[static_cast<rapidjson::SizeType>(column)];
}

int TableCells::getInt(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return 0;
    if (!v->IsInt()) {
        report(column, "not an integer");
        return 0;
    }
    return v->GetInt();
}

double TableCells::getDouble(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return 0.0;
    if (!v->IsNumber()) {
        report(column, "not a number");
        return 0.0;
    }
    return v->GetDouble();
}

float TableCells::getFloat(int column) { return static_cast<float>(getDouble(column)); }

std::string TableCells::getString(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return {};
    if (!v->IsString()) {
        report(column, "not a string");
        return {};
    }
    return std::string(v->GetString(), v->GetStringLength());
}

bool TableCells::getFlag(int column) { return getInt(column) != 0; }

std::vector<int> TableCells::getIntList(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return {};
    if (v->IsInt()) return {v->GetInt()};
    if (!v->IsString()) {
        report(column, "not an integer list");
        return {};
    }
    std::string text(v->GetString(), v->GetStringLength());
    // "null" is no number, so it reads as one 0 like any other text; only point lists treat it
    // as the empty list.
    std::vector<int> values;
    for (const std::string& piece : split(text, kListSeparator)) values.push_back(textToInt(piece));
    return values;
}

engine::Vec2 TableCells::getPoint(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return {};
    if (!v->IsString()) {
        report(column, "not a point text");
        return {};
    }
    std::vector<std::string> pieces = split(std::string(v->GetString(), v->GetStringLength()), kListSeparator);
    if (pieces.size() < 2) report(column, "a point needs two numbers");
    return pointFromPieces(pieces);
}

std::vector<engine::Vec2> TableCells::getPointList(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return {};
    if (!v->IsString()) {
        report(column, "not a point-list text");
        return {};
    }
    std::vector<std::string> pieces = split(std::string(v->GetString(), v->GetStringLength()), kListSeparator);
    std::vector<engine::Vec2> points;
    if (pieces.empty() || pieces[0] == kEmptyListText) return points;
    for (const std::string& piece : pieces) {
        std::vector<std::string> xy = split(piece, kPointSeparator);
        if (xy.size() < 2) report(column, "a point needs two numbers");
        points.push_back(pointFromPieces(xy));
    }
    return points;
}

std::string TableCells::getText(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return {};
    if (v->IsInt()) return std::to_string(v->GetInt());
    if (!v->IsString()) {
        report(column, "not a text");
        return {};
    }
    return std::string(v->GetString(), v->GetStringLength());
}
