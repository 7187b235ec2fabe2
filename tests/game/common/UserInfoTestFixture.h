// Fixture of the player-data tests: a fresh settings store and player-data store per test, the
// shipped level-up table registered, and a "relaunch" that reopens both as a new process would.
#pragma once

#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "engine/base/UserDefault.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "support/EngineFixture.h"

namespace usertest {

// Table id of the level-up table in the registry.
constexpr int kLevelUpTableId = 8;

class UserInfoTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile, kLevelUpTableId);
    }

    // Closes the settings store and forgets the player-data store; the next use is a new launch.
    static void closeStores() {
        engine::UserDefault::destroyInstance();
        UserInfo::destroyInstance();
    }
    static UserInfo* relaunch() {
        closeStores();
        return UserInfo::getInstance();
    }
    static engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }
};

}  // namespace usertest
