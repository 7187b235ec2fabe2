// Fixture of the result-screen and bonus-stage tests: the bag fixture (goods catalogue, empty
// bag, fresh tasks, empty analytics log) plus a fresh scene manager, run record and push
// configuration, the shipped stage and goods tables registered, and helpers that read the
// player's state back.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/AttributionKit.h"
#include "common/File/JsonSave.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/base/Log.h"
#include "game/scene/BagFixture.h"
#include "scene/LayerTask.h"
#include "scene/SceneManager.h"

namespace resulttest {

constexpr const char* kStageTable = "configs/template/stage_stage.json";
constexpr int kStageTableId = 17;
constexpr const char* kGoodsTable = "configs/Database_Goods.json";
constexpr int kGoodsTableId = 9;

class ResultTest : public bagtest::BagTest {
protected:
    void SetUp() override {
        bagtest::BagTest::SetUp();
        SceneManager::destroyInstance();
        LevelData::destroyInstance();
        JsonReader::GetInstance()->regisiterFile(kStageTable, kStageTableId);
        JsonReader::GetInstance()->regisiterFile(kGoodsTable, kGoodsTableId);
        savedConfig = Singleton<JsonSave>::Ptr()->pushConfigInfo;
        setPushConfig(0, 0, 0);
        run()->missionKinds.clear();
        run()->missionDone.clear();
        run()->missionValues.clear();
        engine::resetAssertFailureCount();
    }
    void TearDown() override {
        Singleton<JsonSave>::Ptr()->pushConfigInfo = savedConfig;
        bagtest::BagTest::TearDown();
    }

    static UserInfo* user() { return UserInfo::getInstance(); }
    static LevelData* run() { return LevelData::getInstance(); }
    static SceneManager* scenes() { return SceneManager::shareSceneManager(); }

    // The push configuration's phoenix-pack, wingman-set and level-clear switches.
    static void setPushConfig(int phoenix, int wingmanSet, int levelClear) {
        _PushConfigInfo config;
        config.values[8] = phoenix;
        config.values[10] = wingmanSet;
        config.values[11] = levelClear;
        Singleton<JsonSave>::Ptr()->pushConfigInfo = config;
    }

    static int stamina() { return intKey(userkey::kStaminaNum); }
    static int highest() { return intKey(userkey::kHighestLevel); }
    static bool flag(const std::string& key) { return user()->getboolKeyInfo(key.c_str()); }
    static std::string numbered(const char* format, int n) { return userKeyFor(format, n); }

    // How many times the attribution event was sent.
    static long eventsNamed(const std::string& name) {
        const auto events = AttributionKit::trackedEvents();
        return std::count_if(events.begin(), events.end(),
                             [&name](const auto& e) { return e.first == name; });
    }
    // Progress of the first task of that kind in the list; -100 when the list has none.
    static int taskProgress(LayerTaskType type, int kind) {
        TaskData* tasks = TaskData::getInstance();
        std::vector<_Task_data_config>* lists[] = {&tasks->getDailyTaskVec(), &tasks->getNormalTaskVec(),
                                                   &tasks->getAchievementTaskVec(),
                                                   &tasks->getEventTaskVec()};
        for (const _Task_data_config& t : *lists[type]) {
            if (t.kind == kind) return t.progress;
        }
        return -100;
    }

private:
    _PushConfigInfo savedConfig;
};

}  // namespace resulttest
