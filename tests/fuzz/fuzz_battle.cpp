// A campaign battle played on its input: the input becomes the stage's wave file and the tables
// the battle reads for it (formations, enemy rows, story hit points, drops, scores, scene objects,
// laser fences), and the battle runs a few hundred frames on them with a finger steering the
// fighter, the engine's clock and random sources seeded from the input. A table left empty in
// the input is the shipped one.
//
// Input (read with libFuzzer's FuzzedDataProvider): from the end, the random seed (4 bytes), the
// clock's offset in seconds (4 bytes), the stage index, the fighter and the wing plane (1 byte
// each); from the start, one string per table in the order of kTables, each ended by a backslash
// and a character other than a backslash (a doubled backslash is one backslash).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Braid/DreamLaneObj.h"
#include "FuzzLaunch.h"
#include "FuzzSupport.h"
#include "bridge/StartupTables.h"
#include "common/UserInfo.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "scene/MainGameLayer.h"
#include "scene/ResourceLoading.h"
#include "scene/ResourceLoadingLists.h"
#include "scene/SceneManager.h"
#include "scene/TitleResourceLists.h"

namespace {

constexpr int kStages = 32;
constexpr int kPlaneKinds = 4;
constexpr int kCampaignMode = 0;
// Eight seconds: the fly-in, the second before the waves and six and a half seconds of them.
constexpr int kFrames = 480;

// The wave file of a campaign stage: this prefix, the stage number (index + 1), ".json".
constexpr const char* kWavePrefix = "configs/level/EnemyData_level_";
constexpr const char* kTables[] = {
    nullptr,  // the stage's wave file
    startup::kFormationTable.file,
    "configs/config_enemy.json",
    "configs/enemyHp_juqingAngjiangli.json",
    "configs/level/Level_drop.json",
    "configs/score.json",
    DreamLaneObj::kTable,
    "configs/EnemyLaser_Data.json",
};

// The finger: down at the fighter's height, swept left and right, lifted and put down again every
// second (which also taps through a story).
constexpr int kFramesPerStroke = 60;
constexpr float kFingerY = 200.f;
constexpr float kSweepMargin = 60.f;
constexpr float kSweepStep = 4.f;

class Finger {
public:
    void afterFrame(int frame) {
        engine::Director* director = engine::Director::getInstance();
        engine::EventDispatcher* input = director->getEventDispatcher();
        const float width = director->getVisibleSize().width;
        if (_x == 0.f) _x = width / 2.f;
        if ((frame + 1) % kFramesPerStroke == 0 && _down) {
            input->queueTouchEnded(0, {_x, kFingerY});
            _down = false;
            return;
        }
        if (!_down) {
            input->queueTouchBegan(0, {_x, kFingerY});
            _down = true;
            return;
        }
        _x += _dx;
        if (_x < kSweepMargin || _x > width - kSweepMargin) _dx = -_dx;
        input->queueTouchMoved(0, {_x, kFingerY});
    }

private:
    bool _down = false;
    float _x = 0.f;
    float _dx = kSweepStep;
};

MainGameLayer* runningBattle() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getTag() != SCENE_MAIN_GAME) return nullptr;
    return dynamic_cast<MainGameLayer*>(scene->getChildByTag(MainGameLayer::kLayerTag));
}

// What the title screen preloads and the loading screen loads for the stage.
void loadBattleAssets(int stage) {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file : reloadExportJsons) armatures->addArmatureFileInfo(file);
    armatures->addArmatureFileInfo(ResourceLoading::kFlyInFile);
    for (int i = 0; const char* file = loadingListEntry(kCampaignMode, stage, i); ++i)
        armatures->addArmatureFileInfo(file);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* base : reloadPlists) frames->addSpriteFramesWithFile(std::string(base) + kSheetFramesSuffix);
    for (const char* base : reloadPvrPlists) frames->addSpriteFramesWithFile(std::string(base) + kSheetFramesSuffix);
}

// A player past the tutorial and the launch animation on campaign stage `stage` with the fighter
// and wing plane the input chose, owned.
void preparePlayer(int stage, int plane, int wing) {
    fuzz::launchGame();
    UserInfo* user = UserInfo::getInstance();
    user->setJiaoxueJindu(0);
    user->setGameMode(kCampaignMode);
    user->curLevel = stage;
    user->curPlaneType = plane;
    user->curPlaneOwned = true;
    user->curWingType = wing;
    user->curWingOwned = true;
    user->setShowLanchingAnim(true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::overShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const uint32_t seed = input.ConsumeIntegral<uint32_t>();
    const uint32_t clockOffset = input.ConsumeIntegral<uint32_t>();
    const int stage = input.ConsumeIntegralInRange(0, kStages - 1);
    const int plane = input.ConsumeIntegralInRange(0, kPlaneKinds - 1);
    const int wing = input.ConsumeIntegralInRange(0, kPlaneKinds - 1);
    for (const char* table : kTables) {
        const std::string name = table != nullptr ? table : kWavePrefix + std::to_string(stage + 1) + ".json";
        const std::string text = input.ConsumeRandomLengthString();
        if (text.empty())
            fuzz::remove(name);
        else
            fuzz::write(name, text);
    }

    fuzz::freshEngine(seed, fuzz::kEpoch + clockOffset);
    fuzz::forgetGame();
    loadBattleAssets(stage);
    preparePlayer(stage, plane, wing);
    fuzz::timed("the battle's build", [] { SceneManager::shareSceneManager()->runScene(SCENE_MAIN_GAME, -1); });
    Finger finger;
    fuzz::frames(kFrames, [&finger](int frame) {
        // The banner is skipped: the waves start a second after the fly-in.
        if (MainGameLayer* battle = runningBattle(); battle != nullptr && battle->getCurState() == STATE_TITLE)
            battle->titleFinished();
        finger.afterFrame(frame);
    });

    engine::Director::getInstance()->resume();
    fuzz::forgetGame();
    fuzz::endInput();
    return 0;
}
