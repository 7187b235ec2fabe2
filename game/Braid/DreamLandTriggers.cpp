/*
 * Looks up the running scene afresh on each call instead of keeping a pointer, then attaches a new
 * object or adjusts one found by name. The door and the bar need the battle layer, found by tag,
 * while the chests go straight onto the scene.
 */
#include "Braid/DreamLandTriggers.h"

#include "Braid/DreamLaneObj.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "scene/MainGameLayer.h"

namespace dreamland {

namespace {

constexpr int kChestZOrder = 13;
// Chests from the treasure boss a day: opened while the count is at most this.
constexpr int kMaxDailyChestCount = 3;

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

MainGameLayer* runningBattle() {
    engine::Scene* scene = runningScene();
    // The cast is checked, so a node of another kind under this tag counts as no battle.
    return scene != nullptr ? dynamic_cast<MainGameLayer*>(scene->getChildByTag(MainGameLayer::kLayerTag)) : nullptr;
}

}  // namespace

void showDoor() {
    if (MainGameLayer* battle = runningBattle()) battle->addChild(DreamLaneObj::create(DreamLaneObj::kDoorId));
}

void showProgress(int count, int threshold) {
    MainGameLayer* battle = runningBattle();
    if (battle == nullptr) return;
    auto* row = static_cast<const JsonReader::sceneObjData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(DreamLaneObj::kTable, DreamLaneObj::kProgressId));
    if (row == nullptr) return;
    // The bar took its name from this same table row when it was built, so the row is the link
    // between them.
    auto* bar = battle->getChildByName<DreamLandObjProcess*>(row->nodeName);
    if (bar == nullptr) return;
    // Integer division drops the fraction: 7 of 30 gives 700 / 30 = 23.
    const int percent = threshold == 0 ? 0 : count * 100 / threshold;
    bar->setPercent(static_cast<float>(percent));
}

bool showTreasureChest() {
    UserInfo* user = UserInfo::getInstance();
    const int opened = user->getIntegerKeyInfo(userkey::kDreamGiftNum);
    if (opened > kMaxDailyChestCount) return false;
    engine::Scene* scene = runningScene();
    // Checked before the count is raised, so a call without a scene uses up none of the day's
    // chests.
    if (scene == nullptr) return false;
    user->setIntegerUserInfo(userkey::kDreamGiftNum, opened + 1);
    scene->addChild(DreamLandObjAware::create(DreamLaneObj::kChestId), kChestZOrder);
    return true;
}

void showSecondChest() {
    if (engine::Scene* scene = runningScene())
        scene->addChild(DreamLandObjAware::create(DreamLaneObj::kSecondChestId), kChestZOrder);
}

}  // namespace dreamland
