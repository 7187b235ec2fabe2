#include "scene/Revive.h"

#include "bridge/JavaRequests.h"
#include "common/File/JsonReader.h"
#include "engine/base/Director.h"
#include "offers/PushManager.h"
#include "scene/LayerMall.h"
#include "scene/SceneHolding.h"

namespace {

constexpr const char* kSucceededToast = "Purchase successful！";
constexpr const char* kFailedToast = "Purchase failed！";

}  // namespace

Revive::ReviveLayer* Revive::ReviveLayer::s_curReviveLayer = nullptr;

Revive* Revive::getInstance() {
    static Revive* instance = new Revive();
    return instance;
}

engine::Scene* Revive::scene() { return sceneHolding(ReviveLayer::create()); }

void Revive::doRevive(Callback resume, Callback giveUp) {
    if (shown) return;
    engine::Scene* panel = scene();
    if (panel == nullptr) return;
    shown = true;
    engine::Director::getInstance()->pushScene(panel);
    resumeCallback = std::move(resume);
    giveUpCallback = std::move(giveUp);
}

void Revive::finish(Callback& callback) {
    if (!shown) return;
    shown = false;
    Callback run = std::move(callback);
    resumeCallback = nullptr;
    giveUpCallback = nullptr;
    if (run) run();
    engine::Director::getInstance()->popScene();
}

void Revive::doResume() { finish(resumeCallback); }

void Revive::doGiveup() { finish(giveUpCallback); }

Revive::ReviveLayer::~ReviveLayer() {
    if (s_curReviveLayer == this) s_curReviveLayer = nullptr;
}

bool Revive::ReviveLayer::init() {
    if (!LayerBase::init()) return false;
    s_curReviveLayer = this;
    return true;
}

void Revive::ReviveLayer::zzBuyCallbackSucceed() {
    systemToast(kSucceededToast);
    PushManager::getInstance()->addGift(
        static_cast<const JsonReader::mallData*>(JsonReader::GetInstance()->getDataByFileNameAndId(
            LayerMall::kPaymentTable, kRagePackRecord)));
    Revive::getInstance()->doResume();
}

void Revive::ReviveLayer::zzBuyCallbackFail() { systemToast(kFailedToast); }
