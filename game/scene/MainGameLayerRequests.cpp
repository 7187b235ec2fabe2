// The overlay requests: a flag raised during a frame opens its overlay on the next frame,
// unless the director is paused, in which case the request is dropped.
#include "engine/base/Director.h"
#include "offers/PushScene.h"
#include "scene/MainGameLayer.h"
#include "scene/Pause.h"
#include "scene/Revive.h"

namespace {

constexpr int kBishaOffer = 0;
constexpr int kCibaoOffer = 1;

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
    PushScene::getInstance()->doPushDaoju(kBishaOffer, [this] { choiceDaojuBuyToBisha(); },
                                          [this] { choiceDaojuGiveup(); });
}

void MainGameLayer::showCibaoPushUI() {
    if (!takeRequest(needShowCibaoPush)) return;
    PushScene::getInstance()->doPushDaoju(kCibaoOffer, [this] { choiceDaojuBuyToCibao(); },
                                          [this] { choiceDaojuGiveup(); });
}
