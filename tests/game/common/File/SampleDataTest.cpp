// The shipped sample data: every registered table and every file of the record readers exists,
// parses and reads without a single data fault, and the ids and ranges the game relies on hold.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "JsonSaveFixture.h"
#include "bridge/StartupTables.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonSave.h"
#include "common/File/TableDocument.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using Registration = startup::StartupTable;

// Taken from the startup code itself, so a table added to its list is tested here without an edit
// to this file.
const std::vector<Registration> kTables = startup::allRegisteredTables();

// Stage ids and wave file numbers run from 1 to 32, while the loops over wave files count from 0
// and add 1.
constexpr int kStages = 32;
constexpr int kSpeedRows = 42;
constexpr int kEnemyTypes = 55;
constexpr int kPlaneTags = 8;
// Formation ids fall into ranges: 1 to 370, then one id from 371 on for each row of
// enemyGroup_Data, and fences from 2001. Challenge files use 1000 to 1008 for bosses instead of
// the fences.
constexpr int kFirstDataFormation = 371;
constexpr int kFirstFence = 2001;
constexpr int kMaxFencePosts = 20;
constexpr int kFirstChallengeBoss = 1000;
constexpr int kLastChallengeBoss = 1008;
// Counted from 0, so 1 means EnemyData_level_2.json and 31 the last stage,
// EnemyData_level_32.json.
const std::set<int> kBossStages = {1, 4, 7, 9, 12, 15, 17, 20, 23, 25, 28, 31};

// The sample data under the project's assets, the engine's resource root in these tests.
class SampleDataTest : public testkit::RecordTest {
protected:
    // Sample tables are registered under their absolute names, so that a fixture table another
    // test registered under the relative name cannot stand in for them.
    static std::string absolute(const std::string& file) { return std::string(SHMUP_TEST_ASSETS) + "/" + file; }

    // Registers the table under its absolute name with the id the startup list gives it, then asks
    // for the rows by that same name. A file that is not in the list is looked up without being
    // registered.
    JsonReader::RowList* registered(const char* file) {
        for (const Registration& r : kTables) {
            if (std::string(r.file) == file) JsonReader::getInstance()->regisiterFile(absolute(file).c_str(), r.id);
        }
        return JsonReader::getInstance()->getJsonByFileName(absolute(file));
    }

    // The cast is not checked, so Row must be the type that belongs to the file; a wrong one
    // compiles and reads the wrong fields. A null result stays null, which the callers test for.
    template <class Row>
    const Row* row(const char* file, int id) {
        registered(file);
        return static_cast<const Row*>(JsonReader::getInstance()->getDataByFileNameAndId(absolute(file).c_str(), id));
    }

    // Counts the rows below the header straight from the JSON text, without the typed readers. A
    // file that does not load gives -1, which keeps it apart from a table with a header alone,
    // which gives 0.
    static int dataRows(const std::string& file) {
        rapidjson::Document document;
        if (loadTableDocument(file, document) != TableLoad::Parsed) return -1;
        return static_cast<int>(document.Size()) - 1;
    }
};

TEST_F(SampleDataTest, EveryRegisteredTableExistsParsesAndReadsWithoutAFault) {
    // Two independent counts are compared: the arrays in the file and the records the reader made
    // of them. A row dropped on the way makes the second one smaller.
    for (const Registration& r : kTables) {
        int rows = dataRows(r.file);
        ASSERT_GT(rows, 0) << r.file;
        JsonReader::RowList* list = registered(r.file);
        ASSERT_NE(list, nullptr) << r.file;
        EXPECT_EQ(static_cast<int>(list->size()), rows) << r.file;
    }
    // Checked once after the loop, for faults that leave the number of rows unchanged.
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(SampleDataTest, TheRecordCachesFillFromThePreload) {
    // The caches are filled here and then looked at directly, not through the getters, whose own
    // reading could hide a table that the preload left out.
    Singleton<JsonSave>::Ptr()->init();
    JsonSave* save = Singleton<JsonSave>::Ptr();
    EXPECT_GE(save->challengeEnemyHpInfo.size(), 9u);
    EXPECT_EQ(save->challengeLevelFontInfo.size(), 4u);
    // Eight is four wings with two evolutions each, the same files that the cell-count test below
    // goes through.
    EXPECT_EQ(save->intensifyInfo.size(), 8u);
    for (const auto& [file, rows] : save->intensifyInfo) EXPECT_FALSE(rows.empty()) << file;
    EXPECT_EQ(save->levelInformation.size(), static_cast<size_t>(kStages));
    EXPECT_EQ(save->levelOutputToProps[0].size(), static_cast<size_t>(kStages));
    EXPECT_EQ(save->levelOutputToGold[0].size(), static_cast<size_t>(kStages));
    for (const auto& [stage, rows] : save->levelOutputToGold[0]) EXPECT_GE(rows.size(), 2u) << stage;
    // With exactly one score file kept, begin() is that file, and the next line may use it without
    // knowing its key.
    ASSERT_EQ(save->scoreInfo.size(), 1u);
    EXPECT_GE(save->scoreInfo.begin()->second.size(), 26u);  // up to the challenge bosses' rows 17-25
    EXPECT_FALSE(save->tipsLoadingInfo.empty());
    EXPECT_EQ(save->taskInfo.size(), 4u);
    for (const auto& [file, rows] : save->taskInfo) EXPECT_FALSE(rows.empty()) << file;
    // Without a configuration this value would be 0, so 30 shows that the file was really read.
    EXPECT_EQ(save->pushConfigInfo.values[0], 30);

    ASSERT_GE(save->goodsInfo.size(), 11u);
    // A goods id doubles as its position in the list. The second check compares two truth values
    // and so works both ways: a currency with another kind fails, and so does goods 3 with kind 0.
    for (size_t i = 0; i < save->goodsInfo.size(); ++i) {
        EXPECT_EQ(save->goodsInfo[i].id, static_cast<int>(i));
        EXPECT_EQ(save->goodsInfo[i].kind == 0, i <= 2) << "goods " << i;  // 0-2 the currencies
    }
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(SampleDataTest, StagesSpeedRowsPaymentsAndEnemyRowsHaveTheirIds) {
    for (int id = 1; id <= kStages; ++id) {
        auto* stage = row<JsonReader::stageAllData>("configs/template/stage_stage.json", id);
        // Has to stop the test, because the stage is used on the next lines to follow its end and
        // mission kinds into their own tables.
        ASSERT_NE(stage, nullptr) << id;
        EXPECT_NE(row<JsonReader::stateEndData>("configs/template/stage_end.json", stage->endKind), nullptr);
        for (int kind : stage->missionKinds)
            EXPECT_NE(row<JsonReader::stateMissisonData>("configs/template/stage_mission.json", kind), nullptr);
    }
    // Speed ids start at 0, unlike stage ids, so the last one is 41.
    for (int id = 0; id < kSpeedRows; ++id)
        EXPECT_NE(row<JsonReader::GameSpeedData>("configs/gameData_speed.json", id), nullptr) << id;
    for (int id : {1, 2, 3, 4, 16})
        EXPECT_NE(row<JsonReader::mallData>("configs/payment_Sheet1.json", id), nullptr) << id;
    // Payment 16 needs at least two amounts, more than is asked of the other ids.
    EXPECT_GE(row<JsonReader::mallData>("configs/payment_Sheet1.json", 16)->amounts.size(), 2u);
    for (int id = 1; id <= 7; ++id)
        EXPECT_NE(row<JsonReader::sceneObjData>("Dreamland/Door/SceneObj.json", id), nullptr) << id;
    EXPECT_EQ(row<JsonReader::sceneObjData>("Dreamland/Door/SceneObj.json", 1)->category, 2048);
}

TEST_F(SampleDataTest, EveryPlaneTagClimbsToItsMaximumLevel) {
    JsonReader::RowList* rows = registered("configs/template/PlaneLevelUp_all.json");
    ASSERT_NE(rows, nullptr);
    // One list for each plane tag, filled in table order; the order matters, since the checks
    // below compare neighbours and take the last row as the top of the ladder.
    std::vector<std::vector<const JsonReader::planeLevelUpData*>> byTag(kPlaneTags);
    for (JsonReader::baseData* r : *rows) {
        auto* level = static_cast<const JsonReader::planeLevelUpData*>(r);
        // The tag becomes an index a few lines down, so a bad one must end the test before it
        // reaches past the eight lists.
        ASSERT_GE(level->planeTag, 0);
        ASSERT_LT(level->planeTag, kPlaneTags);
        byTag[static_cast<size_t>(level->planeTag)].push_back(level);
    }
    for (int tag = 0; tag < kPlaneTags; ++tag) {
        const auto& ladder = byTag[static_cast<size_t>(tag)];
        ASSERT_FALSE(ladder.empty()) << tag;
        // Collects the distinct evolution stages, each of which takes one row off the level count:
        // 12 rows over 2 stages must end at level 10.
        std::set<int> stages;
        for (size_t i = 0; i < ladder.size(); ++i) {
            stages.insert(ladder[i]->evolutionStage);
            if (i > 0) {
                // Keys of one tag follow each other without gaps, so the next row of a plane is
                // found at its key plus 1.
                EXPECT_EQ(ladder[i]->id, ladder[i - 1]->id + 1) << "keys of tag " << tag;
            }
            // Items and amounts are parallel lists, and entry i of one belongs to entry i of the
            // other.
            EXPECT_EQ(ladder[i]->costItems.size(), ladder[i]->costAmounts.size());
        }
        // The hangar levels a plane until its row has the maximum level: rows minus stages.
        EXPECT_EQ(ladder.back()->level, static_cast<int>(ladder.size() - stages.size())) << tag;
        EXPECT_EQ(ladder.back()->starTotal, 5) << tag;
    }
}

// The laser fighter (the first fighter a new player flies) hurts only through its beams and
// whips, which deal (attack / 60) / beams whole points a frame: with a per-shot attack they dealt
// nothing, enemies that hold their place never died and a stage never ended.
TEST_F(SampleDataTest, TheLaserFightersBeamsHurtOnEveryRowWithUpToTenBeams) {
    constexpr int kLaserFighterTag = 2;
    constexpr int kFramesPerSecond = 60;
    constexpr int kMostBeams = 10;
    JsonReader::RowList* rows = registered("configs/template/PlaneLevelUp_all.json");
    ASSERT_NE(rows, nullptr);
    int seen = 0;
    for (JsonReader::baseData* r : *rows) {
        auto* level = static_cast<const JsonReader::planeLevelUpData*>(r);
        if (level->planeTag != kLaserFighterTag) continue;
        ++seen;
        // Both divisions drop the remainder, so 600 is the lowest attack that passes: 600 / 60 /
        // 10 is 1, while 599 gives 9 and then 0.
        EXPECT_GT(level->attack / kFramesPerSecond / kMostBeams, 0) << "key " << level->id;
    }
    // Without this the test would pass on a table that has no row for the tag at all.
    EXPECT_GT(seen, 0);
}

TEST_F(SampleDataTest, WaveFilesNameOnlyFormationsThatExist) {
    const int dataFormations = static_cast<int>(registered("configs/enemyGroup_Data.json")->size());
    JsonReader::RowList* posts = registered("configs/EnemyLaser_Data.json");
    std::vector<int> postsPerFence;
    for (size_t i = 0; i < posts->size(); ++i) {
        auto* post = static_cast<const JsonReader::EnemyLaserData*>((*posts)[i]);
        EXPECT_EQ(post->id, static_cast<int>(i));  // ids run from 0 without gaps
        // New entries start at 0, so a group number that is skipped keeps 0 posts and fails the
        // check below: groups 0 and 2 alone leave entry 1 empty.
        if (post->group >= static_cast<int>(postsPerFence.size())) postsPerFence.resize(static_cast<size_t>(post->group) + 1);
        ++postsPerFence[static_cast<size_t>(post->group)];
    }
    for (int n : postsPerFence) {
        EXPECT_GT(n, 0);
        EXPECT_LE(n, kMaxFencePosts);
    }
    const int fences = static_cast<int>(postsPerFence.size());

    // Checks one wave file; the two flags choose its rules. A failed ASSERT leaves just this
    // lambda, so the remaining files are still checked.
    auto checkRows = [&](const std::string& file, bool challenge, bool boss) {
        std::vector<_LevelInfo> rows = getLevelJsonInfo(file);
        ASSERT_FALSE(rows.empty()) << file;
        int bosses = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            int id = rows[i].formationId;
            // Challenge files name their bosses by id, the others use -1 for the boss. A -1 in a
            // challenge file is therefore an unknown formation and fails below.
            bool isBoss = challenge ? id >= kFirstChallengeBoss : id == -1;
            bosses += isBoss;
            if (isBoss) {
                if (challenge) {
                    // Any id from 1000 up was taken for a boss, so this upper limit is what
                    // catches 1009 or a fence id in a challenge file.
                    EXPECT_LE(id, kLastChallengeBoss) << file;
                }
                continue;
            }
            bool known = (id >= 1 && id < kFirstDataFormation) ||
                         (id >= kFirstDataFormation && id < kFirstDataFormation + dataFormations) ||
                         (!challenge && id >= kFirstFence && id < kFirstFence + fences);
            EXPECT_TRUE(known) << file << " row " << i << " formation " << id;
            if (rows[i].repeat) {
                // The row repeatCount places further on must still exist: in a file of 10 rows,
                // row 7 may have a count of 2 but not 3.
                EXPECT_LT(i + static_cast<size_t>(rows[i].repeatCount), rows.size()) << file;
            }
        }
        if (!challenge) {
            EXPECT_EQ(bosses, boss ? 1 : 0) << file;
        }
        if (boss && !challenge) {
            // The boss must also be the last row, so no wave follows it. The list is known to hold
            // rows from the first check.
            EXPECT_EQ(rows.back().formationId, -1) << file;
        }
        if (challenge) {
            EXPECT_EQ(bosses, kLastChallengeBoss - kFirstChallengeBoss + 1) << file;
        }
    };
    for (int stage = 0; stage < kStages; ++stage)
        checkRows("configs/level/EnemyData_level_" + std::to_string(stage + 1) + ".json", false, kBossStages.count(stage) > 0);
    // File numbers are one above the difficulty here. The laser files have no boss, and of the
    // meter files the first two have one and the third none.
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        checkRows("configs/level/EnemyData_laser_" + std::to_string(difficulty + 1) + ".json", false, false);
        checkRows("configs/level/EnemyData_meter_" + std::to_string(difficulty + 1) + ".json", false, difficulty < 2);
    }
    for (int tier = 0; tier < 4; ++tier)
        checkRows("configs/challenge_enemy_info_" + std::to_string(tier) + ".json", true, true);
    // The wave reader skips rows that do not fit, so the checks above never see them; they show up
    // in this count.
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(SampleDataTest, TheOtherReadersFilesHoldTheirRows) {
    struct File {
        std::string name;
        int minRows;
        int cells;
    };
    // The rows give the least number of data rows, the cells the exact width of each one.
    std::vector<File> files = {{"configs/config_enemy.json", kEnemyTypes, 5},
                               {"configs/enemyHp_juqingAngjiangli.json", kStages, 10},
                               {"configs/level/Level_drop.json", kStages, 14}};
    for (int tier = 0; tier < 4; ++tier) {
        files.push_back({"configs/challenge_drop_" + std::to_string(tier) + ".json", 10, 14});
        files.push_back({"configs/challenge_level_hp_" + std::to_string(tier) + ".json", 9, 53});
    }
    for (int plane = 0; plane < 4; ++plane) {
        for (int evolution = 0; evolution < 2; ++evolution) {
            files.push_back({"configs/intensify_wing_" + std::to_string(plane) + "_evo_" + std::to_string(evolution) + ".json", 1, 4});
        }
    }
    // These files are numbered from 0, unlike the wave files of the same modes, which start at 1.
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        files.push_back({"configs/level/Output_gold_laser_" + std::to_string(difficulty) + ".json", 2, 3});
        files.push_back({"configs/level/Output_gold_meter_" + std::to_string(difficulty) + ".json", 2, 3});
    }
    for (int stage : kBossStages) files.push_back({"configs/level/levelDuihua_" + std::to_string(stage + 1) + ".json", 1, 3});
    for (const File& f : files) {
        rapidjson::Document document;
        ASSERT_EQ(loadTableDocument(f.name, document), TableLoad::Parsed) << f.name;
        EXPECT_GE(static_cast<int>(document.Size()) - 1, f.minRows) << f.name;
        // Starts at 1 to pass over the header, whose width is not checked. The array check comes
        // first because Size() may be asked of an array only.
        for (rapidjson::SizeType i = 1; i < document.Size(); ++i) {
            ASSERT_TRUE(document[i].IsArray()) << f.name;
            EXPECT_EQ(static_cast<int>(document[i].Size()), f.cells) << f.name << " row " << i;
        }
    }
    // Enemy stats are read by position: the id of each row is its position.
    rapidjson::Document enemies;
    ASSERT_EQ(loadTableDocument("configs/config_enemy.json", enemies), TableLoad::Parsed);
    // Element 0 is the header, so the enemy at element 1 has id 0.
    for (rapidjson::SizeType i = 1; i < enemies.Size(); ++i) EXPECT_EQ(enemies[i][0].GetInt(), static_cast<int>(i - 1));
}

TEST_F(SampleDataTest, ThePropertyListsHoldTheirTexts) {
    engine::ValueMap fonts = engine::FileUtils::getInstance()->getValueMapFromFile("configs/ChineseFonts.plist");
    for (const char* key : {"price_plane_1", "price_plane_2", "price_plane_3", "price_wing_1", "price_wing_2",
                            "price_wing_3", "chn_plane0_name", "chn_wing3_name"})
        EXPECT_TRUE(fonts.count(key)) << key;
    // Read after the keys were counted, because the brackets add a key that is not there and would
    // hide its absence.
    EXPECT_EQ(fonts["price_plane_3"].asInt(), 688);
    engine::ValueMap settings = engine::FileUtils::getInstance()->getValueMapFromFile("configs/SettingFonts.plist");
    for (const char* key : {"chn_game_name", "chn_game_type", "chn_game_call", "chn_game_emall", "chn_game_publisher"})
        EXPECT_TRUE(settings.count(key)) << key;
}

}  // namespace
