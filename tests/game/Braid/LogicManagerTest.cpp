// Counter triggers read from a small scene-object table: the three firing rules, replacing and
// erasing, a missing table or row, and callbacks that erase triggers while they run.
#include <gtest/gtest.h>

#include <vector>

#include "Braid/LogicManager.h"
#include "common/File/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kSceneObjTableKind = 7;

class LogicManagerTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        JsonReader::destroyInstance();
        logic()->clearLogic();
    }
    void TearDown() override {
        logic()->clearLogic();
        JsonReader::destroyInstance();
        testkit::EngineTest::TearDown();
    }
    // Rows: trigger id (column 2) and threshold (column 3); row 9 names trigger 1 again.
    void loadTable() {
        tempDir().write(LogicManager::kSceneObjTable,
                        R"([["id","look","trigger","value"],
[1,"door",1,3,"0|0","0|0",0,0,0,"null",0,"door",0,1,1,"null",-1],
[2,"bar",2,3,"0|0","0|0",0,0,0,"null",0,"bar",0,1,1,"null",-1],
[3,"chest",3,1,"0|0","0|0",0,0,0,"null",0,"chest",0,1,1,"null",-1],
[4,"zero",5,0,"0|0","0|0",0,0,0,"null",0,"zero",0,1,1,"null",-1],
[9,"late",1,99,"0|0","0|0",0,0,0,"null",0,"late",0,1,1,"null",-1]])");
        engine::FileUtils::getInstance()->addSearchPath(writablePath(), true);
        JsonReader::GetInstance()->regisiterFile(LogicManager::kSceneObjTable, kSceneObjTableKind);
    }
    static LogicManager* logic() { return LogicManager::getInstance(); }
    // Registers `id` recording the count of every firing.
    void record(int id) {
        logic()->addLogic(id, [this, id](logicParam* p) {
            fired.push_back(p->count);
            EXPECT_EQ(p->id, id);
        });
    }
    std::vector<int> feed(int id, int amount, int times) {
        fired.clear();
        for (int k = 0; k < times; ++k) logic()->trigger(id, amount);
        return fired;
    }

    std::vector<int> fired;
};

}  // namespace

TEST_F(LogicManagerTest, FiringRulesByNumber) {
    loadTable();
    record(1);
    ASSERT_NE(logic()->getLogic(1), nullptr);
    EXPECT_EQ(logic()->getLogic(1)->getParam().threshold, 3) << "the first row naming 1";
    EXPECT_EQ(feed(1, 1, 4), (std::vector<int>{3, 4})) << "silent below, fires from the threshold on";

    record(2);
    EXPECT_EQ(feed(2, 1, 5), (std::vector<int>{1, 2, 3})) << "fires up to the threshold, silent after";

    record(3);
    EXPECT_EQ(feed(3, 7, 2), (std::vector<int>{0, 0})) << "fires on every feed, never counts";
    EXPECT_EQ(logic()->getLogic(3)->getParam().count, 0);

    // Any other number fires on a feed of 0 too.
    record(5);
    EXPECT_EQ(feed(5, 0, 1), (std::vector<int>{0}));
}

TEST_F(LogicManagerTest, ReplacingErasingAndMissingRows) {
    loadTable();
    record(1);
    feed(1, 2, 1);
    record(1);
    EXPECT_EQ(logic()->getLogic(1)->getParam().count, 0) << "one trigger remains, counting from 0";
    EXPECT_EQ(feed(1, 1, 3), (std::vector<int>{3}));

    record(7);  // no row names 7
    EXPECT_FALSE(logic()->hasLogic(7));
    record(2);
    logic()->eraseLogic(2);
    logic()->eraseLogic(2);
    EXPECT_TRUE(feed(2, 1, 1).empty());

    // A trigger without a callback counts but calls nothing.
    logic()->addLogic(1, nullptr);
    EXPECT_TRUE(feed(1, 5, 1).empty());
    EXPECT_EQ(logic()->getLogic(1)->getParam().count, 5);

    // Re-registering an id no row names drops the earlier trigger of that id.
    JsonReader::destroyInstance();
    const int asserts = engine::assertFailureCount();
    record(1);
    EXPECT_EQ(engine::assertFailureCount(), asserts + 1) << "the table is not loaded";
    EXPECT_FALSE(logic()->hasLogic(1));
    logic()->trigger(1, 1);
}

TEST_F(LogicManagerTest, CallbacksMayEraseTriggersWhileTheyRun) {
    loadTable();
    int doorCount = -1;
    // As the battle's door trigger: erases itself and trigger 2 from inside the feed, then reads
    // its record.
    logic()->addLogic(1, [&doorCount](logicParam* p) {
        LogicManager::getInstance()->eraseLogic(1);
        LogicManager::getInstance()->eraseLogic(2);
        doorCount = p->count;
    });
    record(2);
    logic()->trigger(1, 3);
    EXPECT_EQ(doorCount, 3);
    EXPECT_FALSE(logic()->hasLogic(1));
    EXPECT_FALSE(logic()->hasLogic(2));

    // A callback that registers the next trigger, as the first chest does.
    logic()->addLogic(3, [this](logicParam*) {
        LogicManager::getInstance()->eraseLogic(3);
        record(1);
    });
    logic()->trigger(3, 1);
    EXPECT_FALSE(logic()->hasLogic(3));
    EXPECT_TRUE(logic()->hasLogic(1));
}
