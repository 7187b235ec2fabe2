// The table registry over small fixture tables written into the test's temporary folder. Every
// test registers its own absolute file names, so registrations of other tests never collide.
#include "common/File/JsonReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

namespace {

// The id passed along with a file name picks the row type its cells are read into. In these tests
// 12 yields GameSpeedData, 8 planeLevelUpData, 15 mallData, 7 sceneObjData, 14 enemyGroupData and
// 16 stateData.
constexpr int kSpeedTable = 12;
constexpr int kGoodsTable = 9;
constexpr int kLevelUpTable = 8;
constexpr int kPaymentTable = 15;
constexpr int kSceneObjTable = 7;
constexpr int kFormationTable = 14;
constexpr int kChestTable = 16;

// The first row of a table is skipped as a header and does not become a data row. Its width is not
// checked either, as the tables below that use a bare ["id"] above much wider rows show.
const char kSpeedHeader[] = R"(["id", "label", "base", "background", "enemy", "bullet"])";

// Collects every log line written during a test, so that tests can count the reader's messages as
// well as look at its rows.
class JsonReaderTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sink captures this fixture, so it must be taken out again in TearDown before the
        // fixture is destroyed; a later log line would otherwise write into a dead object.
        _previousSink = engine::setLogSink([this](const std::string& line) { _log.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(_previousSink);
        EngineTest::TearDown();
    }

    // Writes a table (rows given as JSON text, header first) and returns its absolute name.
    std::string table(const std::string& name, const std::vector<std::string>& rows) {
        // Rows are joined with a comma and a line break, and the first gets only the break: rows a
        // and b become "[", "a,", "b", "]" on four lines. The rows themselves are not checked,
        // which lets tests pass in faulty ones.
        std::string text = "[";
        for (size_t i = 0; i < rows.size(); ++i) text += (i ? ",\n" : "\n") + rows[i];
        return tempDir().write(name, text + "\n]");
    }

    JsonReader* reader() { return JsonReader::getInstance(); }

    int countLog(const std::string& line) const {
        int n = 0;
        // Adds one for each line equal to the whole text; a line that merely contains it does not
        // count.
        for (const std::string& l : _log) n += l == line;
        return n;
    }

    std::vector<std::string> _log;
    engine::LogSink _previousSink;
};

// The cast is unchecked, so Row must be the type that belongs to the id the table was registered
// with. A null row stays null, which lets callers test the result of a failed lookup after the
// cast.
template <class Row>
const Row* rowOf(JsonReader::baseData* row) {
    return static_cast<const Row*>(row);
}

TEST_F(JsonReaderTest, OneInstanceRegistersAndLooksUpRowsById) {
    ASSERT_EQ(JsonReader::GetInstance(), JsonReader::getInstance());
    std::string name = table("speed.json", {kSpeedHeader, R"([10, "stage_1", 1.0, 1.2, 0.9, 0.85])",
                                            R"([11, "stage_2", 1.0, 1.0, 0.91, 0.86])",
                                            R"([10, "again", 2.0, 2.0, 2.0, 2.0])"});
    EXPECT_EQ(reader()->regisiterFile(name.c_str(), kSpeedTable), 1);

    JsonReader::RowList* rows = reader()->getJsonByFileName(name);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 3u);
    // The lookups by std::string and by C string reach the same list, not two copies of it.
    EXPECT_EQ(rows, reader()->getJsonByFileName(name.c_str()));

    auto* speed = rowOf<JsonReader::GameSpeedData>(reader()->getDataByFileNameAndId(name.c_str(), 10));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->label, "stage_1");  // the earlier of two rows with one id
    EXPECT_FLOAT_EQ(speed->background, 1.2f);
    EXPECT_FLOAT_EQ(speed->bullet, 0.85f);
    // An id without a row and a name without a table both give null, and neither counts as an
    // assertion failure, as the zero at the end confirms.
    EXPECT_EQ(reader()->getDataByFileNameAndId(name.c_str(), 12), nullptr);
    EXPECT_EQ(reader()->getDataByFileNameAndId("never/registered.json", 10), nullptr);
    EXPECT_EQ(reader()->getJsonByFileName("never/registered.json"), nullptr);
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(JsonReaderTest, FirstRegistrationOfANameWins) {
    std::string name = table("first.json", {kSpeedHeader, R"([1, "first", 1.0, 1.0, 1.0, 1.0])"});
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    // Kept to show below that the list itself is still the same object, not a new one with equal
    // content.
    JsonReader::RowList* first = reader()->getJsonByFileName(name);

    // The file changes and the name comes again with the same or another id: nothing is read.
    table("first.json", {R"(["id", "kind", "name"])", R"([1, 0, "Gold", "", "", "", "", 1, 0])",
                         R"([2, 0, "Energy", "", "", "", "", 1, 0])"});
    // The file now holds two rows of another shape, so reading it again would show up in the row
    // count or in the label, whichever id is used.
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    reader()->regisiterFile(name.c_str(), kGoodsTable);

    EXPECT_EQ(reader()->getJsonByFileName(name), first);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(rowOf<JsonReader::GameSpeedData>(first->front())->label, "first");
}

TEST_F(JsonReaderTest, AHeaderOnlyTableIsAnEmptyRegisteredTable) {
    std::string name = table("header_only.json", {kSpeedHeader});
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    JsonReader::RowList* rows = reader()->getJsonByFileName(name);
    ASSERT_NE(rows, nullptr);
    // An empty list differs from null here: the name is registered and simply has no rows. Looking
    // up an id in it is allowed and finds nothing.
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(reader()->getDataByFileNameAndId(name.c_str(), 0), nullptr);
}

// A failed load leaves the name free, so the same name can be registered once the file is good.
// The file goes through four states: absent, cut off in the middle of a string, nested 100000
// levels deep, and valid.
TEST_F(JsonReaderTest, AMissingOrUnparsableFileIsTriedAgainLater) {
    std::string name = tempDir().path() + "later.json";
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    EXPECT_EQ(reader()->getJsonByFileName(name), nullptr);
    const int assertsBefore = engine::assertFailureCount();
    tempDir().write("later.json", "[[1, \"cut");
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    EXPECT_EQ(reader()->getJsonByFileName(name), nullptr);
    // A file nested far deeper than any table would overflow a recursive parser.
    tempDir().write("later.json", std::string(100000, '['));
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    EXPECT_EQ(reader()->getJsonByFileName(name), nullptr);
    // One "err" line for each of the three failed attempts.
    EXPECT_EQ(countLog("err"), 3);
    EXPECT_EQ(engine::assertFailureCount(), assertsBefore + 2);  // broken and too deep, not missing

    table("later.json", {kSpeedHeader, R"([4, "now", 1.0, 1.0, 1.0, 1.0])"});
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    ASSERT_NE(reader()->getJsonByFileName(name), nullptr);
    EXPECT_NE(reader()->getDataByFileNameAndId(name.c_str(), 4), nullptr);
}

TEST_F(JsonReaderTest, TablesWithoutARowTypeOrNotAnArrayRegisterNothing) {
    std::string name = table("no_type.json", {kSpeedHeader, R"([1, "a", 1.0, 1.0, 1.0, 1.0])"});
    // None of these ids has a row type, and the reader passes over them without an assertion
    // failure. The file itself is valid, so the id alone is what stops the registration.
    for (int id : {11, 0, 23, -1}) reader()->regisiterFile(name.c_str(), id);
    EXPECT_EQ(reader()->getJsonByFileName(name), nullptr);
    EXPECT_EQ(engine::assertFailureCount(), 0);

    std::string object = tempDir().write("object.json", R"({"rows": []})");
    reader()->regisiterFile(object.c_str(), kSpeedTable);
    EXPECT_EQ(reader()->getJsonByFileName(object), nullptr);
    // A file that parses but has an object at the top is reported, unlike an id without a row
    // type.
    EXPECT_EQ(engine::assertFailureCount(), 1);

    // The id that comes first with the name decides once a row type exists.
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    EXPECT_NE(reader()->getJsonByFileName(name), nullptr);
}

// The registry compares names as text and does not resolve paths. The added "./" leads to the same
// file, yet it counts as a new name and gets a row list of its own.
TEST_F(JsonReaderTest, TwoTextsNamingOneFileAreTwoKeys) {
    std::string name = table("keys.json", {kSpeedHeader, R"([1, "a", 1.0, 1.0, 1.0, 1.0])"});
    std::string other = tempDir().path() + "./keys.json";
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    EXPECT_EQ(reader()->getJsonByFileName(other), nullptr);
    reader()->regisiterFile(other.c_str(), kSpeedTable);
    EXPECT_NE(reader()->getJsonByFileName(other), reader()->getJsonByFileName(name));
}

// A replaced table may hold rows that do not fit: each keeps its place (readers index some
// tables by position) with the fields it could not read zeroed, and each is reported once.
TEST_F(JsonReaderTest, RowsThatDoNotFitKeepTheirPlaceZeroedAndAreReported) {
    // Of the five data rows, three do not fit: one stops after two cells, one is a plain string,
    // and one has a number where the label belongs and text where the base belongs.
    std::string name = table("faulty.json", {kSpeedHeader,
                                             R"([1, "good", 1.0, 1.0, 1.0, 1.0])",
                                             R"([2, "short"])",
                                             R"("not a row")",
                                             R"([4, 5, "fast", 1.0, 1.0, 1.0])",
                                             R"([5, "last", 2.0, 2.0, 2.0, 2.0])"});
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    JsonReader::RowList* rows = reader()->getJsonByFileName(name);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 5u);
    // Reports are counted by row and not by cell: the row with id 4 has two bad cells but adds
    // only one.
    EXPECT_EQ(engine::assertFailureCount(), 3);

    auto* shortRow = rowOf<JsonReader::GameSpeedData>((*rows)[1]);
    EXPECT_EQ(shortRow->id, 2);
    EXPECT_EQ(shortRow->label, "short");
    // Cells present before the row breaks off are kept, here the id and the label; the rest read
    // as zero.
    EXPECT_EQ(shortRow->base, 0.f);
    auto* notARow = rowOf<JsonReader::GameSpeedData>((*rows)[2]);
    EXPECT_EQ(notARow->id, 0);
    EXPECT_EQ(notARow->label, "");
    auto* wrongKinds = rowOf<JsonReader::GameSpeedData>((*rows)[3]);
    EXPECT_EQ(wrongKinds->label, "");
    EXPECT_EQ(wrongKinds->base, 0.f);
    // A bad cell does not shift or spoil the cells after it, so the fifth cell is still read as
    // enemy.
    EXPECT_FLOAT_EQ(wrongKinds->enemy, 1.f);
    auto* last = rowOf<JsonReader::GameSpeedData>(reader()->getDataByFileNameAndId(name.c_str(), 5));
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->bullet, 2.f);
}

// Running totals are clamped and do not wrap. For tag 0, INT_MAX plus INT_MAX stays at INT_MAX;
// for tag 4, INT_MIN plus -1 stays at INT_MIN. The second pair also shows that the full total of
// tag 0 is not carried over to the next tag.
TEST_F(JsonReaderTest, ALevelUpStarTotalStopsAtTheIntRange) {
    std::string name = table("stars.json", {
        R"(["key", "level", "items", "amounts", "power", "evo", "tag", "c7", "attack", "interval", "speed", "stars"])",
        R"([1, 0, 0, 0, 80, "", 0, 0, 10, 0.2, 1200, 2147483647])",
        R"([2, 1, 0, 0, 95, "", 0, 0, 13, 0.2, 1220, 2147483647])",
        R"([3, 0, 0, 0, 40, "", 4, 1, 5, 0.3, 900, -2147483648])",
        R"([4, 1, 0, 0, 48, "", 4, 1, 7, 0.28, 910, -1])"});
    reader()->regisiterFile(name.c_str(), kLevelUpTable);
    JsonReader::RowList* rows = reader()->getJsonByFileName(name);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 4u);
    const int expected[] = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (size_t i = 0; i < rows->size(); ++i)
        EXPECT_EQ(rowOf<JsonReader::planeLevelUpData>((*rows)[i])->starTotal, expected[i]) << "row " << i;
}

// Derived fields are built up row by row within one plane tag, so the order of the rows matters. A
// number in the "evo" column marks an evolution and raises the stage by one, while empty or other
// text leaves it alone.
TEST_F(JsonReaderTest, LevelUpRowsCountEvolutionsAndStarsPerPlaneTag) {
    std::string name = table("levels.json", {
        R"(["key", "level", "items", "amounts", "power", "evo", "tag", "c7", "attack", "interval", "speed", "stars"])",
        R"([1, 0, 0, 200, 80, "", 0, 0, 10, 0.2, 1200, 2])",
        R"([2, 1, "0|1", "350|60", 95, "", 0, 0, 13, 0.2, 1220, ""])",
        R"([3, 2, "0|2|7", "5000|50|2", 110, 1, 0, 0, 16, 0.19, 1240, 1])",
        R"([4, 2, "0|1|8", "500|90", 110, "text", 0, 0, 16, 0.19, 1240, ""])",
        R"([5, 3, 0, 0, 125, 7, 0, 0, 19, 0.18, 1260, 1])",
        R"([6, 0, 0, 100, 40, "", 4, 1, 5, 0.3, 900, 3])",
        R"([7, 1, 0, 150, 48, 1, 4, 1, 7, 0.28, 910, 1])"});
    reader()->regisiterFile(name.c_str(), kLevelUpTable);
    JsonReader::RowList* rows = reader()->getJsonByFileName(name);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 7u);

    struct Expected {
        int evolutionStage;
        bool isEvolution;
        int starTotal;
    };
    // Star totals run from 0 for every tag, the first row of tag 0 included.
    const Expected expected[] = {{0, false, 2}, {0, false, 2}, {1, true, 3}, {1, false, 3},
                                 {2, true, 4}, {0, false, 3}, {1, true, 4}};
    // For tag 0 the star cells 2, "", 1, "", 1 add up to 2, 2, 3, 3, 4, an empty cell counting as
    // nothing. The evo cell 7 in the fifth row lifts the stage from 1 to 2, not by seven. Tag 4
    // then starts over with stage 0 and its own 3 stars.
    for (size_t i = 0; i < rows->size(); ++i) {
        auto* r = rowOf<JsonReader::planeLevelUpData>((*rows)[i]);
        EXPECT_EQ(r->evolutionStage, expected[i].evolutionStage) << "row " << i;
        EXPECT_EQ(r->isEvolution, expected[i].isEvolution) << "row " << i;
        EXPECT_EQ(r->starTotal, expected[i].starTotal) << "row " << i;
    }

    auto* second = rowOf<JsonReader::planeLevelUpData>((*rows)[1]);
    // Both lists come from text split at "|", and entries at the same position belong together:
    // item 0 costs 350 and item 1 costs 60.
    EXPECT_EQ(second->costItems, (std::vector<int>{0, 1}));
    EXPECT_EQ(second->costAmounts, (std::vector<int>{350, 60}));
    EXPECT_EQ(second->power, 95);
    EXPECT_EQ(second->attack, 13);
    EXPECT_FLOAT_EQ(second->fireInterval, 0.2f);
    EXPECT_EQ(second->bulletSpeed, 1220);
    EXPECT_EQ(rowOf<JsonReader::planeLevelUpData>((*rows)[5])->planeTag, 4);

    // Three cost items with two amounts: the pairs up to the shorter list stay, once reported.
    auto* uneven = rowOf<JsonReader::planeLevelUpData>((*rows)[3]);
    EXPECT_EQ(uneven->costItems, (std::vector<int>{0, 1}));
    EXPECT_EQ(uneven->costAmounts, (std::vector<int>{500, 90}));
    // Only the uneven row is reported. The cells holding a plain 0 or 200 in place of a list, and
    // the empty or textual evo and star cells, are accepted without a report.
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

TEST_F(JsonReaderTest, PaymentAndChestListsPairUpAndTheBonusJoinsTheFirstAmount) {
    std::string pay = table("pay.json", {R"(["id"])",
                                         R"([16, 0, 100.0, 3, "100|2", "5|4", 0, 0, "pic", "Pack", 1, 50])",
                                         R"([17, 0, 6.5, 1, "60|5|9", "3|4", 0, 0, "pic", "Pack", 0, 20])",
                                         R"([18, 0, 1, 1, "null", "1", 0, 0, "pic", "Pack", 1, 20])"});
    reader()->regisiterFile(pay.c_str(), kPaymentTable);
    auto* rage = rowOf<JsonReader::mallData>(reader()->getDataByFileNameAndId(pay.c_str(), 16));
    ASSERT_NE(rage, nullptr);
    // The first amount is 100 plus the bonus of 50 from the last cell; the second amount, 2, is
    // left as it was.
    EXPECT_EQ(rage->amounts, (std::vector<int>{150, 2}));
    EXPECT_EQ(rage->itemTypes, (std::vector<int>{5, 4}));
    EXPECT_DOUBLE_EQ(rage->price, 100.0);
    EXPECT_EQ(rage->bonus, 50);
    auto* uneven = rowOf<JsonReader::mallData>(reader()->getDataByFileNameAndId(pay.c_str(), 17));
    // The 9 has no item type to pair with and is dropped. The cell before the last is 0 in this
    // row, and the 20 after it is not added, so the first amount stays 60.
    EXPECT_EQ(uneven->amounts, (std::vector<int>{60, 5}));
    EXPECT_EQ(uneven->itemTypes, (std::vector<int>{3, 4}));
    EXPECT_DOUBLE_EQ(uneven->price, 6.5);
    // Amounts "null" read as one 0, so the bonus still reaches the player.
    auto* bonusOnly = rowOf<JsonReader::mallData>(reader()->getDataByFileNameAndId(pay.c_str(), 18));
    EXPECT_EQ(bonusOnly->amounts, (std::vector<int>{20}));
    EXPECT_EQ(bonusOnly->itemTypes, (std::vector<int>{1}));
    // This one report is for the row with three amounts and two types; the "null" list and the
    // price written as a whole number add none.
    EXPECT_EQ(engine::assertFailureCount(), 1);

    std::string chests = table("chests.json", {R"(["id"])", R"([1, 4, "0|1|8", "1000|300", 1])"});
    reader()->regisiterFile(chests.c_str(), kChestTable);
    auto* chest = rowOf<JsonReader::stateData>(reader()->getDataByFileNameAndId(chests.c_str(), 1));
    EXPECT_EQ(chest->stage, 4);
    // Item 8 has no amount and is cut, by the same rule as in the payment rows. The failure count
    // below carries on from 1, so this table adds exactly one.
    EXPECT_EQ(chest->rewardItems, (std::vector<int>{0, 1}));
    EXPECT_EQ(chest->rewardAmounts, (std::vector<int>{1000, 300}));
    EXPECT_EQ(engine::assertFailureCount(), 2);
}

TEST_F(JsonReaderTest, SceneObjectsReadPointsAndOutlines) {
    std::string name = table("scene.json", {
        R"(["id"])",
        R"([1, "men", 1, 30, "12|7.5", "240|600", 2048, 0, 1, "null", 1, "door", 1, 1.0, 1.5, "null", -1])",
        R"([7, "a.png|b.png", 0, 10, "0|0", "233|473", 0, 0, 0, "1,2|3,4", 0, "diamond", 0, 1, 1, "p.plist", 2])"});
    reader()->regisiterFile(name.c_str(), kSceneObjTable);
    auto* door = rowOf<JsonReader::sceneObjData>(reader()->getDataByFileNameAndId(name.c_str(), 1));
    ASSERT_NE(door, nullptr);
    // Each part of a point is read as a whole number, so "12|7.5" gives 7 for the second part.
    EXPECT_EQ(door->velocity, engine::Vec2(12.f, 7.f));
    EXPECT_EQ(door->position, engine::Vec2(240.f, 600.f));
    EXPECT_EQ(door->category, 2048);
    // In the outline column "null" means no points at all, whereas in the payment amounts it reads
    // as a single 0.
    EXPECT_TRUE(door->outline.empty());
    EXPECT_FLOAT_EQ(door->scaleY, 1.5f);
    EXPECT_EQ(door->repeats, -1);
    auto* diamond = rowOf<JsonReader::sceneObjData>(reader()->getDataByFileNameAndId(name.c_str(), 7));
    // Here "|" separates the points and "," the two coordinates of each, so "1,2|3,4" makes two
    // points.
    std::vector<engine::Vec2> outline = {{1.f, 2.f}, {3.f, 4.f}};
    EXPECT_EQ(diamond->outline, outline);
    EXPECT_EQ(diamond->particles, "p.plist");
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

// After the id and one spare cell come six groups of four cells: type, path, delay and a spare
// float. Slot i therefore starts at cell 2 + 4 * i, which puts slot 1 at cell 6 with the values
// 12, 48, 0.5 and 1.5.
TEST_F(JsonReaderTest, FormationRowsHoldSixMemberSlots) {
    std::string name = table("groups.json", {
        R"(["id"])",
        R"([0, 2, 9, 47, 0, 0, 12, 48, 0.5, 1.5, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0])"});
    reader()->regisiterFile(name.c_str(), kFormationTable);
    auto* group = rowOf<JsonReader::enemyGroupData>(reader()->getDataByFileNameAndId(name.c_str(), 0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->spare1, 2);
    EXPECT_EQ(group->types[1], 12);
    EXPECT_EQ(group->paths[1], 48);
    EXPECT_FLOAT_EQ(group->delays[1], 0.5f);
    EXPECT_FLOAT_EQ(group->spareFloats[1], 1.5f);
    // Slots whose type is -1 still take up their place, so the arrays keep all six entries.
    EXPECT_EQ(group->types[5], -1);
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(JsonReaderTest, ReplaceStrRewritesTheFileButNotTheRegisteredRows) {
    std::string name = table("edit.json", {kSpeedHeader, R"([1, "old", 1.0, 1.0, 1.0, 1.0])"});
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    // The arguments are column, then row, both counted from 0 with the header as row 0. Column 1
    // of row 1 is therefore the label of the first data row.
    EXPECT_EQ(reader()->replaceStr(name, 1, 1, "new"), 1);

    auto* row = rowOf<JsonReader::GameSpeedData>(reader()->getDataByFileNameAndId(name.c_str(), 1));
    // The rows in memory were read at registration and stay as they were, so code holding them
    // sees no change.
    EXPECT_EQ(row->label, "old");
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(name);
    // The whole table is written out again in compact form without spaces, and 1.0 keeps its
    // decimal point.
    EXPECT_NE(text.find(R"([1,"new",1.0,1.0,1.0,1.0])"), std::string::npos) << text;
    // The complete new text also goes to the log, as a single message.
    EXPECT_EQ(countLog(text), 1);

    // A file registered afresh under another name sees the new cell.
    std::string again = tempDir().path() + "./edit.json";
    reader()->regisiterFile(again.c_str(), kSpeedTable);
    EXPECT_EQ(rowOf<JsonReader::GameSpeedData>(reader()->getDataByFileNameAndId(again.c_str(), 1))->label, "new");
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(JsonReaderTest, ReplaceStrOutsideTheTableChangesNothing) {
    std::string name = table("edit.json", {kSpeedHeader, R"([1, "old", 1.0, 1.0, 1.0, 1.0])"});
    std::string before = engine::FileUtils::getInstance()->getStringFromFile(name);
    reader()->replaceStr(name, 1, 1, "unregistered");  // "not find", and the cell is still written
    EXPECT_EQ(engine::assertFailureCount(), 1);
    // Registering the table now rules out the "not find" report for the calls below, so each of
    // them can only fail because of its position.
    reader()->regisiterFile(name.c_str(), kSpeedTable);
    std::string written = engine::FileUtils::getInstance()->getStringFromFile(name);
    // The pairs are column and row: a row past the end, a column past the end, a negative column
    // and a negative row.
    const std::pair<int, int> outside[] = {{1, 5}, {9, 1}, {-1, 1}, {1, -2}};
    for (auto [column, row] : outside) {
        reader()->replaceStr(name, column, row, "x");
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(name), written);
    }
    // The one report from the unregistered call plus one for each of the four positions outside
    // the table.
    EXPECT_EQ(engine::assertFailureCount(), 5);
    // Guards the comparison in the loop: the first call really did change the file, so the reader
    // is able to write to it and the unchanged text there means the calls were refused.
    EXPECT_NE(before, written);
}

}  // namespace
