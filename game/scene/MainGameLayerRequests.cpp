// Overlays are never opened from a touch, contact or button callback: the callback raises a
// request and the next frame opens the overlay, unless the director is paused then, in which
// case the request is dropped. The overlays push scenes of their own over the battle.
//
// The dream land of the endless challenge: counter triggers 1 (door), 2 (progress bar) and
// 3 then 4 (gift chests) run hooks that hold no battle layer. Triggers 3 and 4 outlive the
// battle across the treasure stage and into the challenge result, so every hook finds what it
// acts on in the running scene and the player's data; triggers 1 and 2 go with the battle.
#include "Braid/DreamLandTriggers.h"
#include "Braid/DreamLaneObj.h"
#include "Braid/LogicManager.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "offers/PushScene.h"
#include "scene/MainGameLayer.h"
#include "scene/Pause.h"
#include "scene/Revive.h"

namespace {

constexpr int kDoorTrigger = MainGameLayer::kTriggerDoor;
constexpr int kPercentTrigger = MainGameLayer::kTriggerPercent;
constexpr int kGiftTrigger = MainGameLayer::kTriggerGift;
constexpr int kAwareTrigger = MainGameLayer::kTriggerAware;
constexpr int kPercentObj = 2;
constexpr int kPushStrike = 0;
constexpr int kPushStorm = 1;

using Hook = void (*)(const logicParam&);

// Registers the hook under the id; the registry reads its threshold from the scene-object table.
void addTrigger(int id, Hook hook) {
    LogicManager::getInstance()->addLogic(id, [hook](logicParam* param) {
        if (param != nullptr) hook(*param);
    });
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Clears the flag and answers whether its overlay may open now.
bool takeRequest(bool& flag) {
    if (!flag) return false;
    flag = false;
    return !engine::Director::getInstance()->isPaused();
}

}  // namespace

void MainGameLayer::showReviveUI() {
    if (!takeRequest(needShowRevive)) return;
    Revive::getInstance()->doRevive([this] { choiceFuhuo(); }, [this] { choiceGiveup(); });
}

void MainGameLayer::showPauseUI() {
    if (!takeRequest(needShowPause)) return;
    Pause::getInstance()->doPause();
}

void MainGameLayer::showBishaPushUI() {
    if (!takeRequest(needShowBishaPush)) return;
    PushScene::getInstance()->doPushDaoju(kPushStrike, [this] { choiceDaojuBuyToBisha(); },
                                          [this] { choiceDaojuGiveup(); });
}

void MainGameLayer::showCibaoPushUI() {
    if (!takeRequest(needShowCibaoPush)) return;
    PushScene::getInstance()->doPushDaoju(kPushStorm, [this] { choiceDaojuBuyToCibao(); },
                                          [this] { choiceDaojuGiveup(); });
}

MainGameLayer* MainGameLayer::getRunningLayer() {
    engine::Scene* scene = runningScene();
    return scene != nullptr ? dynamic_cast<MainGameLayer*>(scene->getChildByTag(kLayerTag)) : nullptr;
}

void MainGameLayer::registerDreamLandTriggers() {
    addTrigger(kDoorTrigger, &MainGameLayer::createDoor);
    addTrigger(kPercentTrigger, &MainGameLayer::updatePercent);
    addTrigger(kGiftTrigger, &MainGameLayer::createGift);
}

void MainGameLayer::eraseBattleTriggers() {
    LogicManager::getInstance()->eraseLogic(kDoorTrigger);
    LogicManager::getInstance()->eraseLogic(kPercentTrigger);
}

void MainGameLayer::updatePercent(const logicParam& param) { dreamland::showProgress(param.count, param.threshold); }

void MainGameLayer::createPercent() { addChild(DreamLandObjProcess::create(kPercentObj)); }

void MainGameLayer::createDoor(const logicParam&) {
    // The door's closing ("hou") enters the treasure stage through its parent, this battle.
    dreamland::showDoor();
    eraseBattleTriggers();
}

void MainGameLayer::createGift(const logicParam&) {
    LogicManager::getInstance()->eraseLogic(kGiftTrigger);
    if (dreamland::showTreasureChest()) addTrigger(kAwareTrigger, &MainGameLayer::createAware);
}

void MainGameLayer::createAware(const logicParam&) {
    dreamland::showSecondChest();
    LogicManager::getInstance()->eraseLogic(kAwareTrigger);
}
