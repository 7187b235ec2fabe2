// The game's share of the test kit's resets: every single instance of the game library is
// forgotten after each test, so the next test starts as a new launch would. Linked (as objects)
// into the game test program; its registrar runs before main.
#include "Braid/BraidData.h"
#include "Braid/LogicManager.h"
#include "bridge/AttributionKit.h"
#include "bridge/CrashReport.h"
#include "bridge/JavaRequests.h"
#include "bridge/PendingPurchases.h"
#include "bridge/ShareKit.h"
#include "bullet/HurtEffectObj.h"
#include "bullet/ShaderManager.h"
#include "bullet/WeaponBulletManager.h"
#include "common/AudioManager.h"
#include "common/ConfigurationData.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonSave.h"
#include "common/SearchPathShares.h"
#include "common/Upgrade.h"
#include "common/UserInfo.h"
#include "common/quantitative/FightLogicManager.h"
#include "common/quantitative/GoodsDatabase.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyManager.h"
#include "offers/DailLogicManager.h"
#include "offers/PushManager.h"
#include "offers/PushScene.h"
#include "scene/LayerTask.h"
#include "scene/Pause.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/Revive.h"
#include "scene/SceneManager.h"
#include "scene/StateGiftLogicManager.h"
#include "scene/TaskFinishTip.h"
#include "support/TestKit.h"

namespace {

// The wave director cleans up the enemies it keeps while they are still in their scene: their
// actions and barrages hold them until then.
void endWaves() { EnemyManager::destroyInstance(); }

// The kit runs this once the scenes are gone. The player-data store goes last but two, the
// table registry last (the others keep rows of it).
void forgetServices() {
    TaskFinishTip::resetTaskFinishTip();
    EnemyManager::destroyInstance();
    Pause::destroyInstance();
    Revive::destroyInstance();
    PushScene::destroyInstance();
    PushManager::destroyInstance();
    SceneManager::destroyInstance();
    TaskData::destroyInstance();
    DailLogicManager::destroyInstance();
    Upgrade::destroyInstance();
    AudioManager::destroyInstance();
    LevelData::destroyInstance();
    BraidData::getInstance()->resetData();
    LogicManager::getInstance()->clearLogic();
    PendingPurchases::getInstance()->clear();
    SearchPathShares::destroyInstance();
    ConfigurationData::getInstance()->clear();
    WeaponBulletManager::destroyForTests();
    HurtEffectObj::destroyForTests();
    ShaderManager::destroyForTests();
    FightLogicManager::destroyForTests();
    StateGiftLogicManager::destroyForTests();
    PlaneLevelUpLogicManager::destroyForTests();
    JavaRequestLog::clear();
    AttributionKit::reset();
    CrashReport::reset();
    ShareKit::reset();
    UserInfo::destroyInstance();
    GoodsDatabase::destroyInstance();
    JsonSave::destroyForTests();
    JsonReader::destroyInstance();
}

[[maybe_unused]] const bool kRegistered = [] {
    testkit::addResetStep(testkit::ResetPhase::Scenes, endWaves);
    testkit::addResetStep(testkit::ResetPhase::Services, forgetServices);
    return true;
}();

}  // namespace
