// Fixture of the scene-flow tests: the engine fixture plus fresh player data, scene manager,
// task lists, audio manager and skeletal-animation store per test, so that no test sees
// another's state, and the level-up table registered (loading the saved player data reads it)
// with the lottery tables that start-up registers for the dial.
#pragma once

#include "common/AudioManager.h"
#include "common/Upgrade.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "offers/DailLogicManager.h"
#include "scene/LayerTask.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace scenetest {

// Table id of the level-up table in the registry.
constexpr int kLevelUpTableId = 8;
constexpr int kDialPrizeTableId = 1;
constexpr int kDialGroupTableId = 2;

class SceneFlowTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile,
                                                 kLevelUpTableId);
        JsonReader::GetInstance()->regisiterFile(DailLogicManager::kPrizeTable, kDialPrizeTableId);
        JsonReader::GetInstance()->regisiterFile(DailLogicManager::kGroupTable, kDialGroupTableId);
    }

    static SceneManager* manager() { return SceneManager::shareSceneManager(); }
};

}  // namespace scenetest
