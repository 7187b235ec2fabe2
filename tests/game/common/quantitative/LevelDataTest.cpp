/*
 * Checks how the record of a played stage judges missions and adds up scores. levelGoldCheck
 * compares one measured value or pass flag with the slots of a stage row and writes its results to
 * parallel lists of kinds, done marks and values. Slots 0 to 2 are the missions and slot 3 is the
 * end condition. The record is a singleton whose lists carry over between calls, so the order of
 * calls and the clearing between them affect the result.
 */
#include "common/quantitative/LevelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/EngineFixture.h"

namespace {

using Flags = std::vector<std::string>;
using Values = std::vector<int>;

class LevelDataTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        // Scores, mission lists and the score table live in the singleton, and some tests resize
        // that table, so each test starts from a new one.
        LevelData::destroyInstance();
        record = LevelData::getInstance();
    }
    void TearDown() override {
        LevelData::destroyInstance();
        testkit::EngineTest::TearDown();
    }
    // Forgets the judged missions, as the stage map does before a stage.
    void clearMissions() {
        // An empty kinds list makes the next levelGoldCheck take the kinds from its stage row.
        // Leaving the done marks would carry a "1" into the next case, since a failed test does
        // not clear it.
        record->missionKinds.clear();
        record->missionDone.clear();
        record->missionValues.clear();
        record->missionMet = false;
    }

    LevelData* record = nullptr;
};

// Goals are paired with their kinds, and the end condition comes last because it is judged as slot
// 3.
JsonReader::stageAllData stageRow(int kind1, int goal1, int kind2, int goal2, int kind3, int goal3, int endKind,
                                  int endGoal) {
    JsonReader::stageAllData row;
    row.id = 1;
    row.missionKinds[0] = kind1;
    row.missionTargets[0] = goal1;
    row.missionKinds[1] = kind2;
    row.missionTargets[1] = goal2;
    row.missionKinds[2] = kind3;
    row.missionTargets[2] = goal3;
    row.endKind = endKind;
    row.endValue = endGoal;
    return row;
}

// Time passes at or below its goal; score, gems, kills and combo pass at or above it. Kinds 1 and
// 2 look at the flag and ignore the value.
TEST_F(LevelDataTest, JudgesEveryMissionKindAtItsBounds) {
    // Slots: score >= 1000, time <= 120 s, gems >= 50 %, end condition pass mission 1.
    const JsonReader::stageAllData first = stageRow(3, 1000, 6, 120, 4, 50, 1, 0);
    // Slots: kills >= 80 %, combo >= 30, pass mission 2, end condition score >= 5000.
    const JsonReader::stageAllData second = stageRow(5, 80, 7, 30, 2, 0, 3, 5000);
    struct Case {
        const JsonReader::stageAllData* row;
        int kind;
        float value;
        bool flag;
        Flags done;
        Values values;
        bool met;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The comparison uses the float, while the stored value is cut to an int: 999.9 is kept as 999
    // and misses 1000. A value past the int range, such as 1e12, is stored as the largest int, and
    // NaN fails its test and is stored as 0. A kind without a slot leaves the marks and values at
    // zero.
    const Case cases[] = {
        {&first, 3, 1000.f, false, {"1", "0", "0", "0"}, {1000, 0, 0, 0}, true},
        {&first, 3, 999.9f, false, {"0", "0", "0", "0"}, {999, 0, 0, 0}, false},  // short by less than a point
        {&first, 6, 120.f, false, {"0", "1", "0", "0"}, {0, 120, 0, 0}, true},
        {&first, 6, 121.f, false, {"0", "0", "0", "0"}, {0, 121, 0, 0}, false},
        {&first, 4, 50.f, false, {"0", "0", "1", "0"}, {0, 0, 50, 0}, true},
        {&first, 4, 49.5f, false, {"0", "0", "0", "0"}, {0, 0, 49, 0}, false},
        {&first, 1, 0.f, true, {"0", "0", "0", "1"}, {0, 0, 0, 0}, true},
        {&first, 1, 7.f, false, {"0", "0", "0", "0"}, {0, 0, 0, 0}, false},
        {&first, 5, 100.f, true, {"0", "0", "0", "0"}, {0, 0, 0, 0}, false},  // no slot of that kind
        {&first, 4, nan, false, {"0", "0", "0", "0"}, {0, 0, 0, 0}, false},  // a percentage of nothing
        {&second, 5, 80.f, false, {"1", "0", "0", "0"}, {80, 0, 0, 0}, true},
        {&second, 5, 79.f, false, {"0", "0", "0", "0"}, {79, 0, 0, 0}, false},
        {&second, 7, 30.f, false, {"0", "1", "0", "0"}, {0, 30, 0, 0}, true},
        {&second, 7, 29.f, false, {"0", "0", "0", "0"}, {0, 29, 0, 0}, false},
        {&second, 2, 0.f, true, {"0", "0", "1", "0"}, {0, 0, 0, 0}, true},
        {&second, 3, 5000.f, false, {"0", "0", "0", "1"}, {0, 0, 0, 5000}, true},
        {&second, 3, 1e12f, false, {"0", "0", "0", "1"}, {0, 0, 0, std::numeric_limits<int>::max()}, true},
        {&second, 9, 1.f, true, {"0", "0", "0", "0"}, {0, 0, 0, 0}, false},  // an unknown kind
    };
    for (const Case& c : cases) {
        clearMissions();
        record->levelGoldCheck(c.row, c.kind, c.value, c.flag);
        EXPECT_EQ(record->missionKinds.size(), 4u);
        EXPECT_EQ(record->missionDone, c.done) << "kind " << c.kind << " value " << c.value;
        EXPECT_EQ(record->missionValues, c.values) << "kind " << c.kind << " value " << c.value;
        EXPECT_EQ(record->missionMet, c.met) << "kind " << c.kind << " value " << c.value;
    }
}

TEST_F(LevelDataTest, MissionsMetBeforeStayMet) {
    const JsonReader::stageAllData row = stageRow(3, 1000, 7, 20, 1, 0, 6, 90);
    // The stage map seeds the three missions from the stored stars and records their kinds.
    record->missionKinds = {3, 7, 1};
    record->missionDone = {"1", "1", "1"};
    // Kind 1 finds slot 2 and its false flag writes "0". Kinds 3 and 7 miss their goals of 1000
    // and 20 but keep the "1". Kind 6 passes slot 3 with 10 against 90. Kinds 2, 4 and 5 have no
    // slot.
    for (int kind = 1; kind <= 7; ++kind) record->levelGoldCheck(&row, kind, 10.f, false);
    EXPECT_EQ(record->missionKinds, (Values{3, 7, 1, 6}));  // the end condition joins the three
    // Failed tests keep a "1"; only a pass mission with a false flag writes "0".
    EXPECT_EQ(record->missionDone, (Flags{"1", "1", "0", "1"}));
    // Slot 2 stays 0 because a pass mission records no value; the other slots take the 10, even
    // where the test failed.
    EXPECT_EQ(record->missionValues, (Values{10, 10, 0, 10}));
    // Kind 7 runs after kind 6 and fails, so a later failure must not clear missionMet.
    EXPECT_TRUE(record->missionMet);  // 10 s is within the 90 s limit
}

TEST_F(LevelDataTest, ShortOrMissingMissionListsNeverReachOutside) {
    const JsonReader::stageAllData row = stageRow(3, 10, 3, 20, 3, 30, 3, 40);
    record->missionKinds = {3, 3};  // written by something else: only two slots are judged
    // 25 reaches the goals 10 and 20 of the two listed slots. The value 0 in slots 2 and 3 shows
    // they were skipped, since a judged slot would hold 25 even on failure.
    record->levelGoldCheck(&row, 3, 25.f, false);
    EXPECT_EQ(record->missionKinds.size(), 2u);
    EXPECT_EQ(record->missionDone, (Flags{"1", "1", "0", "0"}));
    EXPECT_EQ(record->missionValues, (Values{25, 25, 0, 0}));

    engine::resetAssertFailureCount();
    clearMissions();
    // A null row is reported once and the call ends before it fills the kinds list.
    record->levelGoldCheck(nullptr, 3, 25.f, true);
    EXPECT_EQ(engine::assertFailureCount(), 1);
    EXPECT_TRUE(record->missionKinds.empty());
}

TEST_F(LevelDataTest, ScoresAddUpAndResetKeepsTheMissions) {
    record->addScoreEnemy(100);
    record->addScoreGem(20);
    record->addScoreCombo(3);
    record->addScoreComboExtra(4);
    record->addScorePTDrive(5);
    // The total takes in the five sources: 100 + 20 + 3 + 4 + 5 = 132.
    EXPECT_EQ(record->getScoreTotal(), 132);
    EXPECT_EQ(record->getScoreEnemy(), 100);
    EXPECT_EQ(record->getScorePTDrive(), 5);

    record->setComboHighest(12);
    record->setUseCibaoCount(2);
    record->currencyOutputs.push_back({0, 500});
    record->propOutputs.push_back({7, 1});
    record->missionKinds = {3, 4, 5, 1};
    record->missionMet = true;
    record->stageEndId = 2;
    // The reset clears scores, counters, outputs and missionMet, but the mission kinds and
    // stageEndId outlive it.
    EXPECT_TRUE(record->resetData());
    EXPECT_EQ(record->getScoreTotal(), 0);
    EXPECT_EQ(record->getScoreEnemy(), 0);
    EXPECT_EQ(record->getComboHighest(), 0);
    EXPECT_EQ(record->getUseCibaoCount(), 0);
    EXPECT_TRUE(record->currencyOutputs.empty());
    EXPECT_TRUE(record->propOutputs.empty());
    EXPECT_FALSE(record->missionMet);
    EXPECT_EQ(record->missionKinds, (Values{3, 4, 5, 1}));
    EXPECT_EQ(record->stageEndId, 2);
}

TEST_F(LevelDataTest, ScoreSumsStopAtTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    record->addScoreEnemy(kMax);
    // The enemy score is already at the limit, so this addition would overflow if the sum were not
    // held there. The total receives the further sources on top.
    record->addScoreEnemy(kMax);
    record->addScoreGem(kMax);
    record->addScoreCombo(kMax);
    record->addScoreComboExtra(kMax);
    record->addScorePTDrive(kMax);
    EXPECT_EQ(record->getScoreEnemy(), kMax);
    EXPECT_EQ(record->getScoreTotal(), kMax);
    // Eight rows are just enough for row 7, which scores gem type 0; adding it twice at the
    // largest int tests the limit of the gem sum.
    record->scoreTable.resize(8);
    record->scoreTable[7].score = kMax;
    record->addScoreGemAppearByType(0);
    record->addScoreGemAppearByType(0);
    EXPECT_EQ(record->getScoreGemAppear(), kMax);
}

TEST_F(LevelDataTest, GemScoresComeFromRowsSevenToNine) {
    // Stops the test here if the table is shorter, because the next lines index rows 7 to 9
    // directly.
    ASSERT_GE(record->scoreTable.size(), 10u) << "the shipped score table has the gem rows";
    const int small = record->scoreTable[7].score;
    const int middle = record->scoreTable[8].score;
    const int large = record->scoreTable[9].score;
    record->addScoreGemAppearByType(0);
    record->addScoreGemAppearByType(1);
    record->addScoreGemAppearByType(2);
    EXPECT_EQ(record->getScoreGemAppear(), small + middle + large);
    record->addScoreGemAppearByType(5);  // counted, no score
    // Type -1 would lead to row 7 - 1 = 6, which exists, so checking the row against the table
    // size is not enough; the type itself must be 0 to 2. Both odd types still count, giving 3 + 2
    // = 5.
    record->addScoreGemAppearByType(-1);
    EXPECT_EQ(record->getGemCount(), 5);
    EXPECT_EQ(record->getScoreGemAppear(), small + middle + large);
}

TEST_F(LevelDataTest, AShortScoreTableScoresItsMissingGemsZero) {
    record->scoreTable.resize(8);  // row 7 only
    record->scoreTable[7].score = 15;
    // Types 1 and 2 need rows 8 and 9, which were cut off. They add nothing to the 15 from row 7
    // but still raise the gem count to 3.
    for (int type = 0; type < 3; ++type) record->addScoreGemAppearByType(type);
    EXPECT_EQ(record->getGemCount(), 3);
    EXPECT_EQ(record->getScoreGemAppear(), 15);
    // With no rows left, even type 0 finds no score, and the sum stays at 15.
    record->scoreTable.clear();
    record->addScoreGemAppearByType(0);
    EXPECT_EQ(record->getScoreGemAppear(), 15);
}

}  // namespace
