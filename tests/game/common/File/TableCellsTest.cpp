// Cell kinds of the configuration tables, and what a cell that does not fit its column gives.
#include "common/File/TableCells.h"

#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Parses small JSON arrays as single table rows and reads their cells through the typed getters of
// TableCells. The tests build a row with row(), read cells by zero-based column and then, with one
// exception, compare the shared assert failure count with the number of reports they expect. SetUp
// puts that count back to zero. Cells that fit must leave it there, while a row with cells that do
// not fit adds one, however many of them are read.
const std::string kTable = "fixture.json";

class TableCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAssertFailureCount();
        // Log lines are dropped during a test, since many cases provoke a report on purpose. The
        // sink returned here is the one TearDown puts back.
        _previousSink = engine::setLogSink([](const std::string&) {});
    }
    void TearDown() override { engine::setLogSink(_previousSink); }

    // One row parsed from JSON text; the document lives as long as the fixture.
    TableCells row(const std::string& json) {
        // Growing a deque at its end leaves references to its elements valid, so a row made
        // earlier in a test still reads its own document after another is parsed.
        _documents.emplace_back();
        _documents.back().Parse(json.c_str());
        return TableCells(_documents.back(), kTable, 1);
    }

    std::deque<rapidjson::Document> _documents;  // stable addresses
    engine::LogSink _previousSink;
};

struct IntListCase {
    const char* cell;
    std::vector<int> expected;
};

TEST_F(TableCellsTest, IntListCellsSplitTextAtBarsOrHoldOneInteger) {
    // The lowest int is written as a subtraction because the literal 2147483648 does not fit an
    // int before the minus is applied. A part without a number, as in "a|7", reads as 0 and is not
    // reported.
    const IntListCase cases[] = {
        {R"("3|0|12")", {3, 0, 12}},
        {"5", {5}},
        {R"("a|7")", {0, 7}},
        {R"("-2|40")", {-2, 40}},
        {R"("null")", {0}},  // not a number; only point lists read "null" as none
        {R"("99999999999|-99999999999")", {2147483647, -2147483647 - 1}},  // stops at the int range
        // Twenty digits and more are past what a 64-bit reading holds: still the int limit.
        {R"("99999999999999999999|-99999999999999999999")", {2147483647, -2147483647 - 1}},
        {R"("184467440737095516161|9223372036854775808")", {2147483647, 2147483647}},
        {R"("000000000000000000000042")", {42}},
    };
    for (const IntListCase& c : cases) {
        TableCells cells = row(std::string("[") + c.cell + "]");
        EXPECT_EQ(cells.getIntList(0), c.expected) << c.cell;
    }
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(TableCellsTest, PointCellsDropFractionsAndPointListsSplitAtCommas) {
    // A single point parts x and y with a bar. In a point list bars part the points and commas the
    // coordinates, so "1,2|3,4" is (1, 2) and (3, 4).
    TableCells cells = row(R"(["12|7.5", "-3|40", "null", "1,2|3,4"])");
    EXPECT_EQ(cells.getPoint(0), engine::Vec2(12.f, 7.f));
    EXPECT_EQ(cells.getPoint(1), engine::Vec2(-3.f, 40.f));
    EXPECT_TRUE(cells.getPointList(2).empty());
    std::vector<engine::Vec2> expected = {{1.f, 2.f}, {3.f, 4.f}};
    EXPECT_EQ(cells.getPointList(3), expected);
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(TableCellsTest, FlagsAreTrueForEveryIntegerButZeroAndTextTakesIntegers) {
    TableCells cells = row(R"([0, 2, -1, 25, "go"])");
    EXPECT_FALSE(cells.getFlag(0));
    EXPECT_TRUE(cells.getFlag(1));
    EXPECT_TRUE(cells.getFlag(2));
    EXPECT_EQ(cells.getText(3), "25");
    EXPECT_EQ(cells.getText(4), "go");
    EXPECT_TRUE(cells.isInt(0));
    EXPECT_FALSE(cells.isInt(4));
    // Column 9 is past the end of this five-cell row. Asking for its kind answers false without a
    // report, unlike reading it.
    EXPECT_FALSE(cells.isInt(9));
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(TableCellsTest, NumbersReadIntegersAndDecimalsAlike) {
    // RapidJSON keeps 1 as an integer and 1.0 as a double, so one getter has to accept both.
    TableCells cells = row("[1, 1.0, 0.25]");
    EXPECT_FLOAT_EQ(cells.getFloat(0), 1.f);
    EXPECT_FLOAT_EQ(cells.getFloat(1), 1.f);
    EXPECT_DOUBLE_EQ(cells.getDouble(2), 0.25);
}

// Each row holds one cell that does not fit the kind asked; the reader gives the zero or empty
// value and reports the row.
TEST_F(TableCellsTest, ACellOfAnotherKindReadsZeroAndIsReported) {
    struct Case {
        const char* row;
        void (*read)(TableCells&);
    };
    // A point short of a number keeps what it has: "7" gives (7, 0) and "1,2|3" still gives two
    // points, each with one report. 5000000000 is whole but beyond 32 bits, so it fails as 1.5
    // does.
    const Case cases[] = {
        {R"(["x"])", [](TableCells& c) { EXPECT_EQ(c.getInt(0), 0); }},
        {"[1.5]", [](TableCells& c) { EXPECT_EQ(c.getInt(0), 0); }},
        {"[5000000000]", [](TableCells& c) { EXPECT_EQ(c.getInt(0), 0); }},
        {R"(["1.5"])", [](TableCells& c) { EXPECT_EQ(c.getFloat(0), 0.f); }},
        {"[5]", [](TableCells& c) { EXPECT_EQ(c.getString(0), ""); }},
        {"[true]", [](TableCells& c) { EXPECT_FALSE(c.getFlag(0)); }},
        {"[1.5]", [](TableCells& c) { EXPECT_TRUE(c.getIntList(0).empty()); }},
        {"[[1, 2]]", [](TableCells& c) { EXPECT_TRUE(c.getIntList(0).empty()); }},
        {"[5]", [](TableCells& c) { EXPECT_EQ(c.getPoint(0), engine::Vec2()); }},
        {R"(["7"])", [](TableCells& c) { EXPECT_EQ(c.getPoint(0), engine::Vec2(7.f, 0.f)); }},
        {R"(["1,2|3"])", [](TableCells& c) { EXPECT_EQ(c.getPointList(0).size(), 2u); }},
        {"[null]", [](TableCells& c) { EXPECT_EQ(c.getText(0), ""); }},
        {"[]", [](TableCells& c) { EXPECT_EQ(c.getInt(0), 0); }},
    };
    for (const Case& c : cases) {
        // The count is set back for each case, so that one report is expected every time and not a
        // running total.
        engine::resetAssertFailureCount();
        TableCells cells = row(c.row);
        c.read(cells);
        EXPECT_EQ(engine::assertFailureCount(), 1) << c.row;
    }
}

TEST_F(TableCellsTest, ARowIsReportedOnceHoweverManyCellsFail) {
    TableCells shortRow = row(R"([1, "x"])");
    // Column 0 fits; columns 1, 5 and 6 fail, one by kind and two for lying past the end. Three
    // failures still count as one report.
    EXPECT_EQ(shortRow.getInt(0), 1);
    EXPECT_EQ(shortRow.getInt(1), 0);
    EXPECT_EQ(shortRow.getInt(5), 0);
    EXPECT_EQ(shortRow.getString(6), "");
    EXPECT_EQ(engine::assertFailureCount(), 1);

    // An object is no row. The count was not set back, so 2 means one report for this row on top
    // of the one before.
    TableCells notARow = row(R"({"id": 3})");
    EXPECT_FALSE(notARow.isRow());
    EXPECT_EQ(notARow.getInt(0), 0);
    EXPECT_TRUE(notARow.getIntList(1).empty());
    EXPECT_EQ(engine::assertFailureCount(), 2);
}

}  // namespace
