// The record readers and their cache rules, over fixture tables.
#include "common/File/JsonSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JsonSaveFixture.h"
#include "common/UserInfo.h"
#include "engine/base/Log.h"

namespace {

// Labels for the thirteen wave columns, in the order the reader takes them: column 0 fills
// formationId, column 3 delay, column 6 mustDropItem and column 12 randomDropChance.
constexpr const char* kWaveHeader = R"(["formation", "multi", "n", "delay", "must", "mi", "mp", "aim", "mark", "rnd", "ri", "rp", "pct"])";

class JsonSaveTest : public testkit::RecordTest {
protected:
    // The base SetUp goes first, so that the engine fixture is ready before its resource root is
    // moved to the temporary folder.
    void SetUp() override {
        RecordTest::SetUp();
        useFixtureRoot();
    }
};

TEST_F(JsonSaveTest, WaveRowsReadEveryColumnAndKeepTheFirstRead) {
    const std::string file = "configs/level/EnemyData_level_7.json";
    EXPECT_TRUE(getLevelJsonInfo(file).empty());  // missing: nothing kept, tried again
    // The 99 in the second array is a 14th cell, past the last column, and must neither fault the
    // row nor disturb the thirteen before it. The header of ones could pass for a wave record,
    // which would make the list three rows long.
    table(file, {"[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]",
                 "[12, 2, 1, 1, 1, 2, 5, -1, 0, 1, 3, 9, 25.5, 99]",
                 "[-1, 0, 0, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"});
    std::vector<_LevelInfo> rows = getLevelJsonInfo(file);
    ASSERT_EQ(rows.size(), 2u);  // the header row is skipped even when it holds numbers
    // This refers to the element inside rows, so the checks on it must come before rows[0] is
    // written to further down; after that a.formationId reads 77.
    const _LevelInfo& a = rows[0];
    EXPECT_EQ(a.formationId, 12);
    EXPECT_TRUE(a.repeat);  // a flag of 2
    EXPECT_EQ(a.repeatCount, 1);
    EXPECT_FLOAT_EQ(a.delay, 1.f);
    EXPECT_TRUE(a.mustDrop);
    EXPECT_EQ(a.mustDropMember, 2);
    EXPECT_EQ(a.mustDropItem, 5);
    EXPECT_TRUE(a.memberFlag);  // a flag of -1
    EXPECT_FALSE(a.stageMark);
    EXPECT_TRUE(a.randomDrop);
    EXPECT_EQ(a.randomDropMember, 3);
    EXPECT_EQ(a.randomDropItem, 9);
    EXPECT_FLOAT_EQ(a.randomDropChance, 25.5f);
    EXPECT_EQ(rows[1].formationId, -1);
    EXPECT_FLOAT_EQ(rows[1].delay, a.delay);  // 1 and 1.0 alike

    // Kept for the process: a later change of the file is not seen, and copies are independent.
    table(file, {kWaveHeader, "[5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"});
    // If the reader handed out its kept rows, this 77 would come back in the second read. The 12
    // found there shows that a caller may edit its own list.
    rows[0].formationId = 77;
    std::vector<_LevelInfo> again = getLevelJsonInfo(file);
    // The file now holds a single row with formation 5, so two rows with 12 in front can only come
    // from the first read.
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].formationId, 12);
    // Neither the absent file at the start nor the extra cell counts as a data fault.
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(JsonSaveTest, WaveRowsThatDoNotFitAreSkippedAndEachIsReported) {
    const std::string file = "configs/level/EnemyData_meter_2.json";
    // Short, a text id, not an array, a fraction in an integer column, a text delay; then a row
    // with a 14th cell, which is ignored.
    table(file, {kWaveHeader, "[3, 0, 0, 0.5]", R"(["boss", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])", "7",
                 "[4, 0, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]", R"([5, 0, 0, "1", 0, 0, 0, 0, 0, 0, 0, 0, 0])",
                 "[9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12.5, 99]"});
    // A bad row is dropped and reading goes on: five of the six rows fail, and the good one, which
    // stands last, becomes rows[0].
    std::vector<_LevelInfo> rows = getLevelJsonInfo(file);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].formationId, 9);
    EXPECT_FLOAT_EQ(rows[0].randomDropChance, 12.5f);
    // A bad row gives one report, not one for each bad cell: [3, 0, 0, 0.5] lacks nine cells and
    // still adds just 1 to the 5.
    EXPECT_EQ(engine::assertFailureCount(), 5);
    // A file that does not parse is an empty list.
    table("configs/level/EnemyData_meter_3.json", {"[1, 0"});
    // The bracket that table() appends closes the inner array and leaves the outer one open, so
    // the text cannot parse.
    EXPECT_TRUE(getLevelJsonInfo("configs/level/EnemyData_meter_3.json").empty());
}

TEST_F(JsonSaveTest, ListsReadOnceFilledAreReadAgainWhileEmpty) {
    // A table with nothing but its header gives no rows, and an empty list is not taken as already
    // read, so the next call goes back to the file.
    table("configs/Tips_loading.json", {R"(["id", "text"])"});
    EXPECT_TRUE(getTipsLoadingInfo().empty());
    table("configs/Tips_loading.json", {R"(["id", "text"])", R"([1, "Drag to steer."])", R"([2, "Graze bullets."])"});
    std::vector<_TipsLoadingInfo> tips = getTipsLoadingInfo();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[1].text, "Graze bullets.");
    table("configs/Tips_loading.json", {R"(["id", "text"])", R"([1, "changed"])"});
    // The file now has one row; a size of 2 shows the list that the call before it filled.
    EXPECT_EQ(getTipsLoadingInfo().size(), 2u);
}

TEST_F(JsonSaveTest, GoodsKeepTheirColumnsInRecordOrder) {
    // The header has one label for nine columns, so its width plays no part in reading the rows.
    // The texts sit in columns 2 to 6, which is why text5, the fifth of them, comes from column 6.
    table("configs/Database_Goods.json",
          {R"(["id"])", R"([0, 0, "Gold", "gold.png", "d1", "d2", "t5", 1, 0])",
           R"([3, 1, "Energy Pack", "pack.png", "Use it.", "", "", 99, 100])"});
    std::vector<_GoodsInfo> goods = getGoodsInfo();
    ASSERT_EQ(goods.size(), 2u);
    const _GoodsInfo& pack = goods[1];
    EXPECT_EQ(pack.id, 3);
    EXPECT_EQ(pack.kind, 1);
    EXPECT_EQ(pack.stackLimit, 99);
    EXPECT_EQ(pack.price, 100);
    EXPECT_EQ(pack.name, "Energy Pack");
    EXPECT_EQ(pack.icon, "pack.png");
    EXPECT_EQ(pack.description, "Use it.");
    EXPECT_EQ(goods[0].text5, "t5");
}

TEST_F(JsonSaveTest, AnOldUpgradeTableMissingAtFirstStaysEmpty) {
    const std::string file = "configs/intensify_plane_2_evo_1.json";
    // This call matters beyond its check: it makes the reader remember the absence, so the table
    // written next is not read. Wave lists differ, since an absent wave file is tried again.
    EXPECT_TRUE(getIntensifyJsonInfo(file).empty());
    table(file, {R"(["a", "b", "c", "d"])", "[1, 2, 3, 4]"});
    EXPECT_TRUE(getIntensifyJsonInfo(file).empty());

    // Rows are kept by file name, so a second table, written before its first read, is not touched
    // by the empty result kept for the first.
    const std::string present = "configs/intensify_wing_0_evo_0.json";
    table(present, {R"(["a", "b", "c", "d"])", "[1, 2, 3, 4]", "[5, 6, 7, 8]"});
    std::vector<_IntensifyInfo> rows = getIntensifyJsonInfo(present);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].values[3], 8);
}

TEST_F(JsonSaveTest, TaskRowsTurnAnIntegerGoCodeIntoItsText) {
    // Columns 8 to 13 are three pairs of goods id and amount: 8 and 5 fill slot 0, and the other
    // two pairs are -1 and 0. The go code is the last cell, a number in one row and text in the
    // other.
    table("configs/task_daily.json",
          {R"(["id"])", R"([9, "icon.png", "Level up", "", "reward", 1500, 0, 0, 8, 5, -1, 0, -1, 0, 25])",
           R"([1, "icon.png", "Play", "note", "reward", 0, 200, 10, -1, 0, -1, 0, -1, 0, "2|0|3"])"});
    std::vector<_DailyTaskInfo> tasks = getTaskInfo("configs/task_daily.json");
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].goCode, "25");
    EXPECT_EQ(tasks[0].gold, 1500);
    EXPECT_EQ(tasks[0].goodsIds[0], 8);
    EXPECT_EQ(tasks[0].goodsAmounts[0], 5);
    EXPECT_EQ(tasks[0].goodsIds[2], -1);
    EXPECT_EQ(tasks[1].goCode, "2|0|3");
    EXPECT_EQ(tasks[1].diamonds, 10);
    // The row at position 1 has 1 in its first cell and still reads 0 here, so index is a plain
    // copy of neither.
    EXPECT_EQ(tasks[1].index, 0);
    // A null name gives an empty list, so callers may pass one.
    EXPECT_TRUE(getTaskInfo(nullptr).empty());
}

TEST_F(JsonSaveTest, WithoutAPushConfigurationEveryValueIsZeroAndStaysSo) {
    // Finding no file uses up the single read, so the values are settled here, before the table
    // below is written.
    _PushConfigInfo config = getPushConfigInfo();
    for (int v : config.values) EXPECT_EQ(v, 0);
    table("configs/push_config.json", {R"(["v0"])", "[30, 100, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]"});
    EXPECT_EQ(getPushConfigInfo().values[0], 0);  // read at most once
}

TEST_F(JsonSaveTest, ThePushConfigurationIsTheFirstDataRow) {
    // The 7 in the last cell differs from its neighbours, so a shifted read would show in
    // values[18]. The second data row has three cells and would be faulty if it were read; the
    // fault count of 0 shows that it is not looked at.
    table("configs/push_config.json", {R"(["v0"])", "[30, 100, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 7]",
                                       "[1, 1, 1]"});
    _PushConfigInfo config = getPushConfigInfo();
    EXPECT_EQ(config.values[0], 30);
    EXPECT_EQ(config.values[1], 100);
    EXPECT_EQ(config.values[8], 1);
    EXPECT_EQ(config.values[18], 7);
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(JsonSaveTest, AHeaderOnlyPushConfigurationIsReportedAndReadsZero) {
    table("configs/push_config.json", {R"(["v0"])"});
    EXPECT_EQ(getPushConfigInfo().values[1], 0);
    // There is no data row whose cells could be at fault, so the single report is about the table
    // as a whole.
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

TEST_F(JsonSaveTest, ABadPushConfigurationCellIsReportedUnderTheFileName) {
    // The report is written after the reader's own file-name text is gone unless the cell reader
    // keeps a name that lives as long as it does.
    table("configs/push_config.json", {R"(["h"])", "[1.5]"});
    std::vector<std::string> lines;
    // The sink writes into the local vector, so the silent sink from SetUp has to be put back
    // before that vector goes out of scope.
    engine::LogSink previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const _PushConfigInfo config = getPushConfigInfo();
    engine::setLogSink(previous);
    EXPECT_EQ(config.values[0], 0);
    // The row is also far too short, yet there is one report: the fraction in the first cell
    // settles the matter.
    EXPECT_EQ(engine::assertFailureCount(), 1);
    ASSERT_FALSE(lines.empty());
    // Rows are counted with the header as row 0, so the first data row is row 1, while columns
    // count from 0.
    EXPECT_NE(lines[0].find("configs/push_config.json row 1 column 0"), std::string::npos) << lines[0];
}

TEST_F(JsonSaveTest, CurrencyOutputInTheBonusModesComesFromTheirOwnFiles) {
    table("configs/level/Output_gold_0_5.json", {R"(["item", "min", "max"])", "[0, 100, 200]", "[1, 50, 60]"});
    table("configs/level/Output_gold_laser_5.json", {R"(["item", "min", "max"])", "[0, 900, 1000]"});
    table("configs/level/Output_gold_meter_5.json", {R"(["item", "min", "max"])", "[2, 5, 6]"});

    // The game mode picks the file while the arguments stay 0 and 5: mode 2 reads the laser table,
    // 3 the meter table and 0 the plain one. The three lists are kept apart, or the later calls
    // would return the laser row with its 900 again.
    UserInfo::getInstance()->setGameMode(2);
    std::vector<_LevelOutputToGoldInfo> laser = getLevelOutputToGoldJsonInfo(0, 5);
    ASSERT_EQ(laser.size(), 1u);
    EXPECT_EQ(laser[0].minimum, 900);
    UserInfo::getInstance()->setGameMode(3);
    ASSERT_EQ(getLevelOutputToGoldJsonInfo(0, 5).size(), 1u);
    EXPECT_EQ(getLevelOutputToGoldJsonInfo(0, 5)[0].item, 2);
    UserInfo::getInstance()->setGameMode(0);
    std::vector<_LevelOutputToGoldInfo> campaign = getLevelOutputToGoldJsonInfo(0, 5);
    ASSERT_EQ(campaign.size(), 2u);
    EXPECT_EQ(campaign[1].item, 1);
    EXPECT_EQ(campaign[1].maximum, 60);
}

TEST_F(JsonSaveTest, ACurrencyOutputFileThatExistsButDoesNotParseStaysEmpty) {
    // Written directly, since table() would append a bracket. The file is found, so stage 3 counts
    // as read even though its parse fails.
    tempDir().write("configs/level/Output_gold_0_3.json", "[[0, 1");
    EXPECT_TRUE(getLevelOutputToGoldJsonInfo(0, 3).empty());
    table("configs/level/Output_gold_0_3.json", {R"(["item", "min", "max"])", "[0, 100, 200]"});
    EXPECT_TRUE(getLevelOutputToGoldJsonInfo(0, 3).empty());
    // A missing file is tried again.
    EXPECT_TRUE(getLevelOutputToGoldJsonInfo(0, 4).empty());
    table("configs/level/Output_gold_0_4.json", {R"(["item", "min", "max"])", "[0, 100, 200]"});
    EXPECT_EQ(getLevelOutputToGoldJsonInfo(0, 4).size(), 1u);
}

TEST_F(JsonSaveTest, PropOutputIsKeptByModeAndStage) {
    // Every column holds a value of its own, so that each field shows the column it came from.
    table("configs/level/Output_props_0_2.json", {R"(["item", "mark", "min", "max", "chance"])", "[8, 0, 2, 5, 0.5]"});
    table("configs/level/Output_props_1_2.json", {R"(["item", "mark", "min", "max", "chance"])", "[9, 1, 4, 6, 1]"});
    std::vector<_LevelOutputToPropsInfo> campaign = getLevelOutputToPropsJsonInfo(0, 2);
    ASSERT_EQ(campaign.size(), 1u);
    EXPECT_EQ(campaign[0].item, 8);
    EXPECT_EQ(campaign[0].rollMark, 0);
    EXPECT_EQ(campaign[0].minimum, 2);
    EXPECT_EQ(campaign[0].maximum, 5);
    EXPECT_FLOAT_EQ(campaign[0].chance, 0.5f);
    std::vector<_LevelOutputToPropsInfo> other = getLevelOutputToPropsJsonInfo(1, 2);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].rollMark, 1);
    EXPECT_EQ(other[0].minimum, 4);
    // Stage 2 of this mode is already filled, so the empty result shows that a list is not lent to
    // a neighbouring stage.
    EXPECT_TRUE(getLevelOutputToPropsJsonInfo(0, 3).empty());
}

TEST_F(JsonSaveTest, TheChallengeHitPointsOfTheFirstTierReadStay) {
    // Cell i holds value + i, so a value names its own column: with 100 as the start, values[52]
    // must read 152.
    auto hpRow = [](int value) {
        std::string row = "[";
        for (int i = 0; i < _challengeLevelConfig::kValues; ++i) row += (i ? ", " : "") + std::to_string(value + i);
        return row + "]";
    };
    table("configs/challenge_level_hp_0.json", {R"(["hp"])", hpRow(100)});
    // Tier 2 has two rows starting at 900, so both the size and the first value tell which file a
    // list came from.
    table("configs/challenge_level_hp_2.json", {R"(["hp"])", hpRow(900), hpRow(950)});
    std::vector<_challengeLevelConfig> tier0 = getChallengeEnemyHpInfo();
    ASSERT_EQ(tier0.size(), 1u);
    EXPECT_EQ(tier0[0].values[52], 152);
    // The tier in UserInfo names the file, but the kept list is not divided by tier: once tier 0
    // has filled it, the change to 2 has no effect.
    UserInfo::getInstance()->challengeTier = 2;
    std::vector<_challengeLevelConfig> later = getChallengeEnemyHpInfo();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].values[0], 100);
}

TEST_F(JsonSaveTest, StoryLinesOfAStage) {
    // Both calls run before the file exists and leave no mark, so the same stage is found once its
    // table is written.
    EXPECT_FALSE(isHaveDuihua(2));
    EXPECT_TRUE(getJuqingDuihua(2).empty());
    table("configs/level/levelDuihua_2.json", {R"(["text", "phase", "speaker"])", R"(["Here they come.", 0, 0])",
                                                R"(["You will not pass!", 1, 2])"});
    EXPECT_TRUE(isHaveDuihua(2));
    std::vector<_LevelJuqingDuihua> lines = getJuqingDuihua(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "You will not pass!");
    EXPECT_EQ(lines[1].phase, 1);
    EXPECT_EQ(lines[1].speaker, 2);
}

TEST_F(JsonSaveTest, ScoreRowsAndChallengeTextsAndStageTexts) {
    // In the two text tables a field's number is its column: text2 is the third cell of the
    // challenge row, text0 and value1 the first two cells of the stage row.
    table("configs/score.json", {R"(["id", "score"])", "[0, 0]", "[1, 100]"});
    table("configs/challenge_fontInfo.json", {R"(["id", "a", "b"])", R"([0, "Newcomer", "Slow enemies."])"});
    table("configs/level/Level_fontInfo.json", {R"(["name", "n", "a", "b", "boss"])", R"(["Outpost", 1, "x", "", 0])"});
    std::vector<_ScoreInfo> scores = getScoreJsonInfo("configs/score.json");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[1].score, 100);
    std::vector<_ChallengeLevelFontInfo> tiers = getChallengeLevelFontInfo();
    ASSERT_EQ(tiers.size(), 1u);
    EXPECT_EQ(tiers[0].text2, "Slow enemies.");
    std::vector<_LevelInformationConfig> stages = getLevelInformationJsonInfo();
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].text0, "Outpost");
    EXPECT_EQ(stages[0].value1, 1);
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

}  // namespace
