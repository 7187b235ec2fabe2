// Overlays are never opened from a touch, contact or button callback: the callback raises a
// request and the next frame opens the overlay, unless the director is paused then, in which
// case the request is dropped. The overlays push scenes of their own over the battle.
//
// The dream land of the endless challenge: counter triggers 1 (door), 2 (progress bar) and
// 3 then 4 (gift chests) run hooks that hold no battle layer. Triggers 3 and 4 outlive the
// battle across the treasure stage and into the challenge result, so every hook finds what it
// acts on in the running scene and the player's data; triggers 1 and 2 go with the battle.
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

constexpr const char* kSceneObjFile = "Dreamland/Door/SceneObj.json";
constexpr int kDoorTrigger = MainGameLayer::kTriggerDoor;
constexpr int kPercentTrigger = MainGameLayer::kTriggerPercent;
constexpr int kGiftTrigger = MainGameLayer::kTriggerGift;
constexpr int kAwareTrigger = MainGameLayer::kTriggerAware;
constexpr int kDoorObj = 1;
constexpr int kPercentObj = 2;
constexpr int kGiftObj = 3;
constexpr int kAwareObj = 4;
constexpr int kGiftsPerDay = 4;
constexpr int kChestZOrder = 13;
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

void MainGameLayer::updatePercent(const logicParam& param) {
    MainGameLayer* battle = getRunningLayer();
    if (battle == nullptr) return;
    const auto* row =
        static_cast<const JsonReader::sceneObjData*>(JsonReader::GetInstance()->getDataByFileNameAndId(kSceneObjFile, kPercentObj));
    if (row == nullptr) return;
    auto* bar = dynamic_cast<DreamLandObjProcess*>(battle->getChildByName(row->nodeName));
    if (bar == nullptr) return;
    const int percent = param.threshold != 0 ? param.count * 100 / param.threshold : 0;
    bar->setPercent(static_cast<float>(percent));
}

void MainGameLayer::createPercent() {
    if (DreamLandObjProcess* bar = DreamLandObjProcess::create(kPercentObj)) addChild(bar);
}

void MainGameLayer::createDoor(const logicParam&) {
    if (MainGameLayer* battle = getRunningLayer()) {
        if (DreamLaneObj* door = DreamLaneObj::create(kDoorObj)) {
            door->setEndCallback([] {
                if (MainGameLayer* layer = getRunningLayer()) layer->braidDuobaoGateOpenCallback();
            });
            battle->addChild(door);
        }
    }
    eraseBattleTriggers();
}

void MainGameLayer::createGift(const logicParam&) {
    LogicManager::getInstance()->eraseLogic(kGiftTrigger);
    UserInfo* user = UserInfo::getInstance();
    const int taken = user->getIntegerKeyInfo(userkey::kDreamGiftNum);
    if (taken >= kGiftsPerDay) return;
    user->setIntegerUserInfo(userkey::kDreamGiftNum, taken + 1);
    if (engine::Scene* scene = runningScene()) {
        if (DreamLandObjAware* chest = DreamLandObjAware::create(kGiftObj)) scene->addChild(chest, kChestZOrder);
    }
    addTrigger(kAwareTrigger, &MainGameLayer::createAware);
}

void MainGameLayer::createAware(const logicParam&) {
    if (engine::Scene* scene = runningScene()) {
        if (DreamLandObjAware* chest = DreamLandObjAware::create(kAwareObj)) scene->addChild(chest, kChestZOrder);
    }
    LogicManager::getInstance()->eraseLogic(kAwareTrigger);
}
