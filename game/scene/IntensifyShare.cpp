// Sharing the hangar: a picture of the band of the screen that shows the planes, saved as
// "share_shoot.jpg" behind a white flash, then the share kit's view for WeChat.
#include "bridge/ShareKit.h"
#include "bridge/JavaRequests.h"
#include "common/TextEncoding.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/media/RenderTexture.h"
#include "scene/IntensifyLayer.h"
#include "scene/LayerTask.h"

namespace {

constexpr const char* kShareTimer = "IntensifyLayer.shareCDTimer";
constexpr float kShareLockSeconds = 2.f;
constexpr const char* kNoClientToast = "您未安装微信客户端！";
constexpr int kFlashZOrder = 100;
constexpr uint8_t kFlashOpacity = 125;
constexpr float kFlashIn = 0.4f;
constexpr float kFlashHold = 0.1f;
constexpr float kFlashOut = 0.3f;
constexpr int kShareSucceeded = 1;
constexpr int kShareTaskKind = 0;

// The running scene is looked up on each call because the flash's callbacks run later; without a
// running scene nothing moves.
void setSceneY(float y) {
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) running->setPositionY(y);
}

}  // namespace

// The lock closes before the client is checked, so repeated taps are held back for 2 s in the
// toast case too. The flash takes 0.4 + 0.1 + 0.3 = 0.8 s, so it normally ends before the lock
// opens.
void IntensifyLayer::checkClient(engine::Ref*) {
    if (!_isShareReady) return;
    _isShareReady = false;
    scheduleOnce([this](float dt) { shareCDTimer(dt); }, kShareLockSeconds, kShareTimer);
    const bool installed = _clientCheck ? _clientCheck() : checkWechatAvaliable();
    if (installed)
        saveScreenShoot();
    else
        systemToast(GBKToUTF8(kNoClientToast));
}

void IntensifyLayer::shareCDTimer(float) { _isShareReady = true; }

void IntensifyLayer::saveScreenShoot() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::Scene* running = director->getRunningScene();
    const int width = static_cast<int>(visible.width);
    // The band's edges must be set beforehand, top above bottom; the fraction is cut off.
    const int height = static_cast<int>(_shotTop - _shotBottom);
    if (engine::RenderTexture* shot = engine::RenderTexture::create(width, height); shot != nullptr && running != nullptr) {
        // The band's edges are measured from the screen's centre. Moving the scene down puts the
        // lower edge at the texture's y of 0: with a bottom of -300 on a screen 1280 high, the
        // shift is -(-300 + 640) = -340.
        setSceneY(-(_shotBottom + visible.height / 2.f));
        shot->begin();
        shot->visit(running);
        shot->end();
        shot->saveToFile(kShotFile, engine::ImageFormat::JPG, true);
    }

    auto* flash = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255});
    addChild(flash, kFlashZOrder);
    flash->setOpacity(kFlashOpacity);
    // The fade in brings the flash from opacity 125 to full white, and only then does the scene go
    // back to its place. The flash removes itself in the last step, which also opens the share
    // view.
    flash->runAction(engine::Sequence::create(
        engine::FadeIn::create(kFlashIn), engine::CallFunc::create([] { setSceneY(0.f); }),
        engine::DelayTime::create(kFlashHold), engine::FadeOut::create(kFlashOut),
        engine::CallFunc::create([this, flash] { finishedScreenShoot(flash); })));
}

void IntensifyLayer::finishedScreenShoot(engine::Node* flash) {
    setSceneY(0.f);
    if (flash != nullptr) flash->removeFromParentAndCleanup(true);
    shareCallback();
}

// The result handler is a free function that holds no pointer to this screen, so a result that
// arrives after the screen has gone does not touch it.
void IntensifyLayer::shareCallback() { ShareKit::showShareView(kSharePlatform, engine::ValueMap{}, shareResultHandler); }

// Any state but 1 leaves the daily task as it is.
void shareResultHandler(int state, int, const engine::ValueMap&, const engine::ValueMap&) {
    if (state == kShareSucceeded) TaskData::getInstance()->triggerTask(TASK_DAILY, kShareTaskKind, 1, true);
}
