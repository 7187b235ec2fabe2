// Fixture of the stage map tests: the scene-flow fixture with the shipped tables registered, the
// shipped goods catalogue, the chests read from a fresh store, and helpers that open the map
// and find what it shows.
#pragma once

#include <functional>
#include <string>

#include "bridge/StartupTables.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonSave.h"
#include "common/TimeHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/GoodsDatabase.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "game/scene/SceneManagerFixture.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/StageSelectLayer.h"
#include "scene/StateGiftLogicManager.h"
#include "scene/TipsLayer.h"

namespace stagetest {

// Sample data: the first rows of fighter 0 and wing plane 0 give 80 + 40.
constexpr int kStartPower = 120;

class StageMapTest : public scenetest::SceneFlowTest {
protected:
    void SetUp() override {
        scenetest::SceneFlowTest::SetUp();
        for (const startup::StartupTable& table : startup::kStartupTables)
            JsonReader::getInstance()->regisiterFile(table.file, table.id);
        Singleton<JsonSave>::Ptr()->init();
        GoodsDatabase::destroyInstance();
        LevelData::destroyInstance();
        Singleton<StateGiftLogicManager>::Ptr()->reload();
        user()->setJiaoxueJindu(kTutorialDone);
        engine::resetAssertFailureCount();
    }

    static constexpr int kTutorialDone = -25;

    static UserInfo* user() { return UserInfo::getInstance(); }
    static void setHighest(int index) { user()->setIntegerUserInfo(userkey::kHighestLevel, index); }
    // Saved just now, so that the bar the map installs has no recovery to catch up on.
    static void setStamina(int stamina) {
        user()->setIntegerUserInfo(userkey::kStaminaNum, stamina);
        user()->setIntegerUserInfo(userkey::kStaminaSaveTime, static_cast<int>(_GetSystemTimeLong()));
    }
    static int stageCost(int index) {
        return static_cast<const JsonReader::stageAllData*>(
                   JsonReader::getInstance()->getDataByFileNameAndId("configs/template/stage_stage.json", index + 1))
            ->staminaCost;
    }

    // Opens the map with the current stage and the argument of the switch, one frame later.
    StageSelectLayer* open(int current, int arg = StageSelectLayer::kNone) {
        user()->curLevel = current;
        manager()->runScene(SCENE_STAGE_SELECT, arg);
        step();
        return map();
    }
    static StageSelectLayer* map() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<StageSelectLayer*>(running->getChildAt(1)) : nullptr;
    }
    static TipsLayer* dialog(StageSelectLayer* screen) {
        for (engine::Node* child : screen->getChildren())
            if (auto* box = dynamic_cast<TipsLayer*>(child)) return box;
        return nullptr;
    }
    // Runs the press inside the next frame, as a click would be, so that a scene switch it asks
    // for takes effect at the end of the frame (between frames it would take the screen away
    // under the press).
    void inFrame(std::function<void()> press) {
        engine::Director::getInstance()->getRunningScene()->scheduleOnce(
            [press = std::move(press)](float) { press(); }, 0.f, "stagetest_press");
        step();
    }
    // A tap on a stage button once the lock has opened again.
    void tapStage(StageSelectLayer* screen, int index) {
        stepSeconds(StageSelectLayer::kLockSeconds + 0.05f);
        screen->LevelBtnTouchEvent(screen->getStageButton(index));
        step();
    }
};

}  // namespace stagetest
