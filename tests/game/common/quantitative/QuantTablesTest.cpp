/*
 * Checks the functions that turn JSON stat tables into drop, enemy and plane structs. The table
 * tests write small tables into a temporary folder that SetUp puts at the front of the search
 * path, call a getter and compare cells that show which row and column were read. The plane test
 * instead registers the level-up table with JsonReader and compares getPlaneQuant with the row
 * PlaneLevelUpLogicManager gives for the same tag. Game mode and challenge tier live in the
 * UserInfo singleton, which is therefore dropped before and after each test.
 */
#include "common/quantitative/QuantTables.h"

#include <gtest/gtest.h>

#include <string>

#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "common/quantitative/FightLogicManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kLevelUpTableId = 8;
constexpr const char* kDropHeader = R"(["id","t0","n0","t1","n1","t2","n2","t3","n3","t4","n4","t5","n5","x"])";

class QuantTablesTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        // A UserInfo left by an earlier test could still hold mode 1 and a tier, and the drop
        // getter would then read a challenge table instead of Level_drop.json.
        UserInfo::destroyInstance();
        // Tables in the test folder are found before the shipped ones.
        engine::FileUtils::getInstance()->addSearchPath(writablePath(), true);
    }
    void TearDown() override {
        UserInfo::destroyInstance();
        testkit::EngineTest::TearDown();
    }
    // The header becomes the first element of the outer array, so a non-empty rows has to start
    // with a comma. The drop getter counts from the element after it: index 1 is the second row
    // passed here.
    void writeTable(const std::string& name, const std::string& rows) {
        tempDir().write(name, std::string("[") + kDropHeader + rows + "]");
    }
};

TEST_F(QuantTablesTest, DropRowsAreReadAfreshByGameMode) {
    writeTable("configs/level/Level_drop.json",
               ",[1,0,3,1,2,2,1,2,1,0,0,0,1,9],[2,0,4,1,3,2,2,2,2,0,0,0,2,9]");
    _EnemyFallPropQuant row = getEnemyPropQuantByType(1);
    EXPECT_EQ(row.values[0], 2);
    EXPECT_EQ(row.values[2], 4);
    EXPECT_EQ(row.values[13], 9);

    // Nothing is cached: the next call sees the file as it is now.
    writeTable("configs/level/Level_drop.json", ",[1,0,3,1,2,2,1,2,1,0,0,0,1,9],[2,1,7,1,3,2,2,2,2,0,0,0,2,9]");
    EXPECT_EQ(getEnemyPropQuantByType(1).values[2], 7);

    // The challenge reads the table of its tier.
    writeTable("configs/challenge_drop_2.json", ",[5,2,6,2,6,2,6,2,6,0,0,2,6,0]");
    UserInfo* user = UserInfo::getInstance();
    user->setGameMode(1);
    user->challengeTier = 2;
    // Level_drop.json is still in place and its first row starts with 1, so reading 5 shows that
    // mode 1 and tier 2 switched the file.
    EXPECT_EQ(getEnemyPropQuantByType(0).values[0], 5);
    EXPECT_EQ(getEnemyPropQuantByType(0).values[12], 6);
}

TEST_F(QuantTablesTest, AMissingOrShortDropRowIsZeroed) {
    // The first row ends after five cells: cell 2 still reads 3, while cell 5 comes out as 0. The
    // second has a text in cell 1, which reads 0, and cell 2 behind it still gives 4.
    writeTable("configs/level/Level_drop.json", R"(,[1,0,3,1,2],[2,"x",4,1,3,2,2,2,2,0,0,0,2,9])");
    engine::resetAssertFailureCount();
    _EnemyFallPropQuant shortRow = getEnemyPropQuantByType(0);
    EXPECT_EQ(shortRow.values[2], 3);
    EXPECT_EQ(shortRow.values[5], 0);
    _EnemyFallPropQuant wrongCell = getEnemyPropQuantByType(1);
    EXPECT_EQ(wrongCell.values[1], 0);
    EXPECT_EQ(wrongCell.values[2], 4);
    EXPECT_GT(engine::assertFailureCount(), 0);

    writeTable("configs/level/Level_drop.json", ",[1,0,3,1,2,2,1,2,1,0,0,0,1,9],[2,0,4,1,3,2,2,2,2,0,0,0,2,9]");
    // Two data rows make 0 and 1 the valid indexes, so 2 is the first one past the end. The
    // counter is reset in each pass to pin exactly one assert per bad call.
    for (int index : {2, -1, 1000}) {
        engine::resetAssertFailureCount();
        _EnemyFallPropQuant none = getEnemyPropQuantByType(index);
        for (int value : none.values) EXPECT_EQ(value, 0) << "index " << index;
        EXPECT_EQ(engine::assertFailureCount(), 1) << "index " << index;
    }

    UserInfo::getInstance()->setGameMode(1);
    UserInfo::getInstance()->challengeTier = 77;  // no such table
    EXPECT_EQ(getEnemyPropQuantByType(0).values[0], 0);
}

TEST_F(QuantTablesTest, EnemyTablesKeepTheirColumns) {
    tempDir().write("configs/config_enemy.json", R"([["id","class","hp","x","score"],[0,0,30,1,2],[1,7,5000,0,"bad"]])");
    tempDir().write("configs/enemyHp_juqingAngjiangli.json",
                    R"([["id","hp","f2","f3","f4","f5","f6","f7","f8","f9"],[0,120,1,1.5,2,2.5,3,4,5,6.25]])");
    std::vector<_EnemyQuant> enemies = getEnemyQuant();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].hp, 30);
    EXPECT_EQ(enemies[0].scoreId, 2);
    EXPECT_EQ(enemies[1].enemyClass, 7);
    EXPECT_EQ(enemies[1].scoreId, 0);  // a text where an int belongs reads 0
    std::vector<_EnemyJuingAndJiangliQuant> story = getJuqingAndYunshiEnemyQuant();
    ASSERT_EQ(story.size(), 1u);
    EXPECT_EQ(story[0].baseHp, 120);
    // Factors start at cell 2 of the row, so factors[1] is cell 3 (1.5) and factors[7] is cell 9
    // (6.25).
    EXPECT_FLOAT_EQ(story[0].factors[1], 1.5f);
    EXPECT_FLOAT_EQ(story[0].factors[7], 6.25f);

    tempDir().write("configs/config_enemy.json", R"({"not":"an array"})");
    EXPECT_TRUE(getEnemyQuant().empty());
}

TEST_F(QuantTablesTest, PlaneStatsComeFromTheCurrentLevelRow) {
    JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile, kLevelUpTableId);
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    UserInfo* user = UserInfo::getInstance();
    user->setIntegerUserInfo(levels->getDefineByTag(5), levels->getFirstKeyByPlaneType(5) + 2);
    const PlaneLevelUpLogicManager::Row* row = levels->getCurPlaneObj(5);
    ASSERT_NE(row, nullptr) << "the shipped level-up table has wing-plane rows";

    FightLogicManager* fight = Singleton<FightLogicManager>::Ptr();
    fight->setIsChangeFight(false);
    fight->setChangeFightObj(nullptr);
    _PlaneQuant quant = getPlaneQuant(5, 0, 0);
    EXPECT_EQ(quant.level, row->level);
    EXPECT_EQ(quant.stat7, row->stat7);
    EXPECT_FLOAT_EQ(quant.attack, static_cast<float>(row->attack));
    EXPECT_FLOAT_EQ(quant.fireInterval, row->fireInterval);
    EXPECT_FLOAT_EQ(quant.bulletSpeed, static_cast<float>(row->bulletSpeed));
    EXPECT_EQ(quant.spare1, 0.f);
    EXPECT_EQ(quant.spare2, 0.f);

    // Marked under-powered but no shortfall row chosen: unscaled.
    fight->setIsChangeFight(true);
    EXPECT_FLOAT_EQ(getPlaneQuant(5, 0, 0).attack, static_cast<float>(row->attack));
    JsonReader::FightDeclineData shortfall;
    shortfall.multiplier = 0.8;
    fight->setChangeFightObj(&shortfall);
    EXPECT_FLOAT_EQ(getPlaneQuant(5, 0, 0).attack, static_cast<float>(row->attack * 0.8));
    // The row is still set but the flag is off, and the attack is unscaled again: the multiplier
    // needs both.
    fight->setIsChangeFight(false);
    EXPECT_FLOAT_EQ(getPlaneQuant(5, 0, 0).attack, static_cast<float>(row->attack));
    // The manager holds the address of a local, so it has to let go before shortfall leaves scope.
    fight->setChangeFightObj(nullptr);

    // A tag without a row has zero stats.
    _PlaneQuant none = getPlaneQuant(8, 0, 0);
    EXPECT_EQ(none.level, 0);
    EXPECT_EQ(none.attack, 0.f);
    EXPECT_EQ(none.fireInterval, 0.f);
}

}  // namespace
