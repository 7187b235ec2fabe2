/*
 * Takes the game's process-wide state down and builds it up again around the table registry,
 * JsonReader. forgetGame works from the users of the tables towards the registry; launchGame goes
 * the other way, from the tables to the save and then the player data. A caller that has already
 * played an input runs forgetGame before launchGame.
 */
#include "FuzzLaunch.h"

#include "Braid/BraidData.h"
#include "Braid/LogicManager.h"
#include "bridge/PendingPurchases.h"
#include "bridge/StartupTables.h"
#include "common/AudioManager.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonSave.h"
#include "common/Singleton.h"
#include "common/UserInfo.h"
#include "common/quantitative/FightLogicManager.h"
#include "common/quantitative/GoodsDatabase.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyManager.h"
#include "offers/DailLogicManager.h"
#include "plane/Plane.h"
#include "plane/WingPlane.h"
#include "scene/LayerTask.h"
#include "scene/Pause.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/Revive.h"
#include "scene/SceneManager.h"
#include "scene/StateGiftLogicManager.h"

namespace fuzz {

void forgetGame() {
    // The overlays are closed through their own resume and give-up steps, before the instances
    // below are taken down.
    if (Pause::getInstance()->isPaused()) Pause::getInstance()->doResume();
    if (Revive::getInstance()->isShown()) Revive::getInstance()->doGiveup();
    Plane::setCurInstance(nullptr);
    WingPlane::setCurInstance(nullptr);
    EnemyManager::destroyInstance();
    PendingPurchases::getInstance()->clear();
    SceneManager::destroyInstance();
    AudioManager::destroyInstance();
    TaskData::destroyInstance();
    UserInfo::destroyInstance();
    LogicManager::getInstance()->clearLogic();
    BraidData::getInstance()->resetData();
    LevelData::destroyInstance();
    GoodsDatabase::destroyInstance();
    DailLogicManager::destroyInstance();
    Singleton<PlaneLevelUpLogicManager>::destroyForTests();
    Singleton<FightLogicManager>::destroyForTests();
    Singleton<StateGiftLogicManager>::destroyForTests();
    // Emptied through its own method rather than destroyed; launchGame calls init() on it again.
    Singleton<JsonSave>::Ptr()->clear();
    // Going earlier would leave the services above with pointers into freed tables.
    JsonReader::destroyInstance();
}

void launchGame() {
    JsonReader* reader = JsonReader::GetInstance();
    for (const startup::StartupTable& table : startup::kStartupTables) reader->regisiterFile(table.file, table.id);
    Singleton<JsonSave>::Ptr()->init();
    // Comes after the loop and init(), so the tables and the save are in place when the player
    // data is read.
    UserInfo::getInstance()->readUserData();
}

}  // namespace fuzz
