#include "scene/PlaneLevelUpLogicManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "UserInfoTestFixture.h"

namespace {

// One run of rows of a tag: how many, and whether its first row is an evolution row.
struct Stage {
    int rows;
    bool opensWithEvolution;
};

struct TagLadder {
    int tag;
    int firstKey;
    std::vector<Stage> stages;
};

// A level-up table in the shipped format: key, level, cost items, cost amounts, power,
// evolution mark, tag, four battle values, star step.
std::string levelUpTable(const std::vector<TagLadder>& ladders) {
    std::string json = R"([["id","level","cost","amount","power","evo","tag","c7","attack","c9","c10","star"])";
    for (const TagLadder& ladder : ladders) {
        int key = ladder.firstKey;
        int level = 0;
        for (const Stage& stage : ladder.stages) {
            for (int r = 0; r < stage.rows; ++r) {
                bool evolution = stage.opensWithEvolution && r == 0;
                json += ",[" + std::to_string(key++) + "," + std::to_string(evolution ? level - 1 : level) +
                        R"(,"0|1","100|10",)" + std::to_string(level * 10) + "," + (evolution ? "1" : R"("")") +
                        "," + std::to_string(ladder.tag) + ",1," + std::to_string(100 + level) + ",0.5,300," +
                        (r == 0 ? "1" : R"("")") + "]";
                if (!evolution) ++level;
            }
        }
    }
    return json + "]";
}

// An old per-stage upgrade table with the given number of data rows.
std::string oldTable(int dataRows) {
    std::string json = R"([["a","b","c","d"])";
    for (int i = 0; i < dataRows; ++i) json += ",[" + std::to_string(i) + ",0,0,0]";
    return json + "]";
}

class PlaneLevelUpLogicManagerTest : public usertest::UserInfoTest {
protected:
    void SetUp() override {
        usertest::UserInfoTest::SetUp();
        // Old tables are looked up through the search paths: the test folder comes first.
        engine::FileUtils::getInstance()->addSearchPath(writablePath(), true);
        // Fighter 0: 20 rows of stage 0, then two stages of 11 rows opened by an evolution row.
        // Fighter 1: 3 rows of stage 0, 4 of stage 1. Wing plane 0 (tag 4): 6 rows of stage 0, 4 of stage 1.
        table = tempDir().write("levels.json", levelUpTable({{0, 100, {{20, false}, {11, true}, {11, true}}},
                                                             {1, 200, {{3, false}, {4, true}}},
                                                             {4, 400, {{6, false}, {4, true}}}}));
        JsonReader::GetInstance()->regisiterFile(table.c_str(), usertest::kLevelUpTableId);
        user = UserInfo::getInstance();
        user->readUserData();
    }

    std::string table;
    UserInfo* user = nullptr;
};

TEST_F(PlaneLevelUpLogicManagerTest, AnswersForEveryTag) {
    PlaneLevelUpLogicManager levels(table);
    EXPECT_EQ(levels.getFirstKeyByPlaneType(0), 100);
    EXPECT_EQ(levels.getMaxObjByPlaneType(0)->id, 141);
    EXPECT_EQ(levels.getMaxLevelByPlaneType(0), 42 - 3);
    EXPECT_EQ(levels.getMaxObjByPlaneType(0)->level, levels.getMaxLevelByPlaneType(0));
    EXPECT_EQ(levels.getMaxLevelByPlaneTypeAndQuantity(0, 0), 20);
    EXPECT_EQ(levels.getMaxLevelByPlaneTypeAndQuantity(0, 1), 11);
    EXPECT_EQ(levels.getMaxLevelByPlaneTypeAndQuantity(0, 3), 0);
    EXPECT_EQ(levels.getMaxLevelByPlaneType(1), 7 - 2);
    EXPECT_EQ(levels.getFirstKeyByPlaneType(4), 400);
    EXPECT_STREQ(levels.getDefineByTag(0), "Plane_OneLevel_Up");
    EXPECT_STREQ(levels.getDefineByTag(3), "Plane_FourLevel_Up");
    EXPECT_STREQ(levels.getDefineByTag(4), "Wing_OneLevel_Up");
    EXPECT_STREQ(levels.getDefineByTag(7), "Wing_FourLevel_Up");

    // Never written: the first row. A saved key beyond the tag's rows also reads as the first row.
    EXPECT_EQ(levels.getCurPlaneObj(0)->id, 100);
    user->setIntegerUserInfo("Plane_OneLevel_Up", 125);
    EXPECT_EQ(levels.getCurPlaneObj(0)->id, 125);
    user->setIntegerUserInfo("Plane_OneLevel_Up", 999);
    EXPECT_EQ(levels.getCurPlaneObj(0)->id, 100);

    // The evolution row is the last rung of the stage before it.
    user->setIntegerUserInfo("Plane_OneLevel_Up", 120);
    const PlaneLevelUpLogicManager::Row* evolution = levels.getCurPlaneObj(0);
    EXPECT_TRUE(evolution->isEvolution);
    EXPECT_EQ(evolution->evolutionStage, 1);
    EXPECT_EQ(PlaneLevelUpLogicManager::evolutionStageOf(*evolution), 0);
    EXPECT_EQ(PlaneLevelUpLogicManager::evolutionStageOf(*levels.getCurPlaneObj(4)), 0);

    engine::resetAssertFailureCount();
    for (int bad : {-1, 8}) {
        EXPECT_STREQ(levels.getDefineByTag(bad), "");
        EXPECT_EQ(levels.getCurPlaneObj(bad), nullptr);
        EXPECT_EQ(levels.getMaxObjByPlaneType(bad), nullptr);
        EXPECT_EQ(levels.getFirstKeyByPlaneType(bad), -1);
        EXPECT_EQ(levels.getMaxLevelByPlaneType(bad), -1);
        EXPECT_EQ(levels.getNextMaxLevelByPlaneType(bad), 0);
        EXPECT_EQ(levels.getMaxLevelByPlaneTypeAndQuantity(bad, 0), -1);
    }
    EXPECT_EQ(engine::assertFailureCount(), 0) << "out-of-range tags are answered, not reported";
    // A tag in range without rows is a data fault.
    EXPECT_EQ(levels.getCurPlaneObj(2), nullptr);
    EXPECT_EQ(levels.getFirstKeyByPlaneType(5), -1);
    EXPECT_GT(engine::assertFailureCount(), 0);
}

TEST_F(PlaneLevelUpLogicManagerTest, StageCapIsWhereTheCurrentStageEnds) {
    PlaneLevelUpLogicManager levels(table);
    struct Case {
        int savedKey;
        int cap;
    };
    // Stage 0 holds levels 0-19 (keys 100-119); the evolution row 120 (level 19) opens stage 1
    // (levels 20-29), the evolution row 131 (level 29) opens stage 2 (levels 30-39).
    const int topLevel = levels.getMaxLevelByPlaneType(0);
    const Case cases[] = {
        {100, 19}, {119, 19},  // every row of stage 0: the level of the first row of stage 1
        {120, 29}, {130, 29},  // the evolution row already belongs to the stage it opens
        {131, topLevel}, {141, topLevel},  // the last stage: the top level
        {555, topLevel},                   // a key matching no row
    };
    for (const Case& c : cases) {
        user->setIntegerUserInfo("Plane_OneLevel_Up", c.savedKey);
        EXPECT_EQ(levels.getNextMaxLevelByPlaneType(0), c.cap) << "key " << c.savedKey;
    }
    EXPECT_EQ(topLevel, 39);
}

TEST_F(PlaneLevelUpLogicManagerTest, FreshInstallConvertsNothing) {
    const int diamonds = user->getUserDiamond();
    PlaneLevelUpLogicManager levels(table);
    EXPECT_FALSE(levels.getIsUpdate());
    EXPECT_EQ(user->getUserDiamond(), diamonds);
    EXPECT_EQ(user->getIntegerKeyInfo("diamond_num"), diamonds);
    for (int tag = 0; tag < PlaneLevelUpLogicManager::kTagCount; ++tag)
        EXPECT_FALSE(settings()->hasKey(levels.getDefineByTag(tag))) << tag;
    EXPECT_EQ(user->getIntegerKeyInfo("planeEnchantlvl_0"), -1);
}

TEST_F(PlaneLevelUpLogicManagerTest, OldSavesBecomeRowKeysOnce) {
    const int diamonds = user->getUserDiamond();
    tempDir().write("configs/intensify_plane_0_evo_0.json", oldTable(11));
    tempDir().write("configs/intensify_wing_0_evo_1.json", oldTable(8));
    // Fighter 0 at old level 5 of stage 0.
    user->setIntegerUserInfo("planeEnchantlvl_0", 5);
    user->setIntegerUserInfo("planeEvolvelvl_0", 0);
    // Wing plane 0 at old level 6 of stage 2 (read as stage 1).
    user->setIntegerUserInfo("wingEnchantlvl_0", 6);
    user->setIntegerUserInfo("wingEvolvelvl_0", 2);
    // Fighter 1 at old level 2 of stage 1, whose old table cannot be read.
    tempDir().write("configs/intensify_plane_1_evo_1.json", "[[broken");
    user->setBoolUserInfo("planeState_1", true);
    user->setIntegerUserInfo("planeEnchantlvl_1", 2);
    user->setIntegerUserInfo("planeEvolvelvl_1", 1);
    // Fighter 3 is not owned: its old level is only cleared.
    user->setIntegerUserInfo("planeEnchantlvl_3", 4);

    PlaneLevelUpLogicManager levels(table);
    EXPECT_TRUE(levels.getIsUpdate());
    EXPECT_EQ(user->getIntegerKeyInfo("Plane_OneLevel_Up"), 100 + 20 * 5 / 11);
    EXPECT_EQ(user->getIntegerKeyInfo("Wing_OneLevel_Up"), 400 + 6 + 4 * 6 / 8);
    EXPECT_EQ(user->getIntegerKeyInfo("Plane_TwoLevel_Up"), 200 + 3);
    EXPECT_FALSE(settings()->hasKey("Plane_FourLevel_Up"));
    for (const char* key : {"planeEnchantlvl_0", "wingEnchantlvl_0", "planeEnchantlvl_1", "planeEnchantlvl_3"})
        EXPECT_EQ(user->getIntegerKeyInfo(key), -1) << key;
    EXPECT_EQ(user->getIntegerKeyInfo("wingEvolvelvl_0"), 2) << "old stage keys stay";
    // 100 diamonds once, however many planes were converted.
    EXPECT_EQ(user->getUserDiamond(), diamonds + 100);
    EXPECT_EQ(user->getIntegerKeyInfo("diamond_num"), diamonds + 100);

    levels.setIsUpdate(false);
    PlaneLevelUpLogicManager restarted(table);
    EXPECT_FALSE(restarted.getIsUpdate());
    EXPECT_EQ(user->getUserDiamond(), diamonds + 100);
    EXPECT_EQ(user->getIntegerKeyInfo("Plane_OneLevel_Up"), 109);
}

TEST_F(PlaneLevelUpLogicManagerTest, WithoutTheTableOldSavesWaitForIt) {
    user->setIntegerUserInfo("planeEnchantlvl_0", 5);
    const int diamonds = user->getUserDiamond();
    const std::string later = tempDir().write("later.json", levelUpTable({{0, 100, {{20, false}}}}));

    engine::resetAssertFailureCount();
    PlaneLevelUpLogicManager levels(later);  // not registered yet
    EXPECT_EQ(engine::assertFailureCount(), 1);
    EXPECT_EQ(levels.getCurPlaneObj(0), nullptr);
    EXPECT_EQ(levels.getMaxLevelByPlaneType(0), 0);
    EXPECT_EQ(user->getIntegerKeyInfo("planeEnchantlvl_0"), 5) << "the old save is not thrown away";
    EXPECT_EQ(user->getUserDiamond(), diamonds);

    // An old table with no data row adds nothing to the first key.
    tempDir().write("configs/intensify_plane_0_evo_0.json", oldTable(0));
    JsonReader::GetInstance()->regisiterFile(later.c_str(), usertest::kLevelUpTableId);
    ASSERT_NE(levels.getCurPlaneObj(0), nullptr);
    EXPECT_EQ(user->getIntegerKeyInfo("Plane_OneLevel_Up"), 100);
    EXPECT_EQ(user->getIntegerKeyInfo("planeEnchantlvl_0"), -1);
    EXPECT_TRUE(levels.getIsUpdate());
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

}  // namespace
