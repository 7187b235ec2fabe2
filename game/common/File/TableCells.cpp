/*
 * Turns the cells of one parsed JSON row into C++ values. Each getter checks the column and the
 * JSON kind, then converts, and a cell that fails either check gives zero or an empty value
 * instead of stopping the load. Faults go through one report gate per reader, so after the first
 * one the rest of the row is read silently. The reader points into the parsed document, which must
 * stay alive and unchanged while it is used.
 */
#include "common/File/TableCells.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string_view>

#include "common/TextHelpers.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kListSeparator = "|";
constexpr const char* kPointSeparator = ",";
constexpr const char* kEmptyListText = "null";

// atoi's reading (blanks, a sign, then the leading digits; else 0) without its undefined
// behaviour out of range: a number past the int range stops at its end.
int textToInt(std::string_view text) {
    // One past the int maximum, so that -2147483648 can still be reached. Capping at each digit
    // keeps the next multiplication by ten well inside 64 bits: "9999999999" stops at 2147483648
    // and is clamped to 2147483647.
    constexpr int64_t kPastInt = int64_t{std::numeric_limits<int>::max()} + 1;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kPastInt);
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Pieces past the second are ignored, and a missing one leaves its coordinate 0. "3.7" gives 3, as
// reading stops at the dot.
engine::Vec2 pointFromPieces(const std::vector<std::string>& pieces) {
    float x = pieces.empty() ? 0.f : static_cast<float>(textToInt(pieces[0]));
    float y = pieces.size() < 2 ? 0.f : static_cast<float>(textToInt(pieces[1]));
    return {x, y};
}

}  // namespace

TableCells::TableCells(const rapidjson::Value& row, const std::string& fileName, int rowIndex)
    : TableCells(row, std::string_view(fileName), rowIndex) {}

// A null name becomes an empty one, because building a string_view from a null pointer is
// undefined.
TableCells::TableCells(const rapidjson::Value& row, const char* fileName, int rowIndex)
    : TableCells(row, std::string_view(fileName != nullptr ? fileName : ""), rowIndex) {}

TableCells::TableCells(const rapidjson::Value& row, std::string_view fileName, int rowIndex)
    : _row(row.IsArray() ? &row : nullptr), _fileName(fileName), _rowIndex(rowIndex) {
    // Column -1 keeps the column out of the message. This uses up the row's only report.
    if (!_row) report(-1, "the row is not an array");
}

void TableCells::report(int column, const char* problem) {
    if (_reported) return;
    _reported = true;
    std::string message(_fileName);
    message += " row " + std::to_string(_rowIndex);
    if (column >= 0) message += " column " + std::to_string(column);
    message += ": ";
    message += problem;
    ENGINE_ASSERT(false, message.c_str());
}

// A row that is not an array gives null without a report, since the constructor has already made
// one.
const rapidjson::Value* TableCells::cell(int column) {
    if (!_row) return nullptr;
    if (column < 0 || column >= size()) {
        report(column, "missing cell");
        return nullptr;
    }
    return &(*_row)[static_cast<rapidjson::SizeType>(column)];
}

// Reached once getInt's check has failed. cell() reports a missing column itself, so only a cell
// that exists gets this text.
int TableCells::intFault(int column) {
    if (cell(column)) report(column, "not an integer");
    return 0;
}

double TableCells::numberFault(int column) {
    if (cell(column)) report(column, "not a number");
    return 0.0;
}

std::string TableCells::getString(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return {};
    if (!v->IsString()) {
        report(column, "not a string");
        return {};
    }
    // Passing the length keeps any zero character inside the string.
    return std::string(v->GetString(), v->GetStringLength());
}

// Needs an integer cell: a JSON true is reported and reads as false.
bool TableCells::getFlag(int column) { return getInt(column) != 0; }

std::vector<int> TableCells::getIntList(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return {};
    // A plain 5 gives the list {5}.
    if (v->IsInt()) return {v->GetInt()};
    if (!v->IsString()) {
        report(column, "not an integer list");
        return {};
    }
    // Read in place, piece by piece. "null" is no number, so it reads as one 0 like any other
    // text; only point lists treat it as the empty list.
    const std::string_view text(v->GetString(), v->GetStringLength());
    std::vector<int> values;
    // One more piece than there are bars: "3|4||7" has three bars and gives 3, 4, 0, 7.
    values.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), kListSeparator[0])) + 1);
    size_t start = 0;
    for (size_t bar = text.find(kListSeparator[0]); bar != std::string_view::npos;
         bar = text.find(kListSeparator[0], start)) {
        values.push_back(textToInt(text.substr(start, bar - start)));
        start = bar + 1;
    }
    // The piece after the last bar, or the whole text if it has none. "5|" ends with a 0.
    values.push_back(textToInt(text.substr(start)));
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
    // Reading goes on after the report, so a lone "12" still gives (12, 0).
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
    // Only the first piece is compared, so whatever follows a leading "null" is dropped too.
    if (pieces.empty() || pieces[0] == kEmptyListText) return points;
    for (const std::string& piece : pieces) {
        std::vector<std::string> xy = split(piece, kPointSeparator);
        // A short point is still added, so later points keep their positions in the list.
        if (xy.size() < 2) report(column, "a point needs two numbers");
        points.push_back(pointFromPieces(xy));
    }
    return points;
}

std::string TableCells::getText(int column) {
    const rapidjson::Value* v = cell(column);
    if (!v) return {};
    // Only integers in the int range are turned into text; 1.5 is reported and reads as empty.
    if (v->IsInt()) return std::to_string(v->GetInt());
    if (!v->IsString()) {
        report(column, "not a text");
        return {};
    }
    return std::string(v->GetString(), v->GetStringLength());
}
