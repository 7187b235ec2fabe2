/*
 * Runs a cloud through a cycle of idle, waiting and drifting, advanced once per frame by the
 * scheduled update. An idle cloud that is allowed and ready gets a one-shot timer; the timer
 * places it above the screen and sets it drifting; leaving the bottom edge makes it idle again.
 * One sprite serves every pass.
 */
#include "common/LayerCloudMask.h"

#include "common/UserInfo.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"

namespace {

constexpr const char* kCloudTimerKey = "cloud1MaskTimer";
// The cloud's x keeps this share of its scaled width clear of each screen edge.
constexpr float kEdgeShare = 0.1f;

}  // namespace

bool LayerCloudMask::init() {
    if (!LayerBase::init()) return false;
    // The step is worked out once here and moveUpdate ignores its dt, so a slow frame moves the
    // cloud no further than a quick one.
    cloudSpeed = static_cast<float>(engine::Director::getInstance()->getAnimationInterval()) *
                 kDriftPerSecond;
    allowCloud = false;
    cloudSprite = nullptr;
    speedScale = 1.f;
    cloudState = CLOUD_IDLE;
    cloudReady = false;
    UserInfo* user = UserInfo::getInstance();
    // Otherwise cloudReady stays false and moveUpdate starts no wait, even when clouds are
    // allowed.
    if (user->getGameMode() == kChallengeMode || user->curLevel != kCloudlessStage) {
        initCloud1();
        cloudReady = true;
    }
    scheduleUpdate();
    return true;
}

void LayerCloudMask::initCloud1() {
    if (cloudSprite) return;
    cloudSprite = engine::Sprite::create(kCloudPicture);
    if (!cloudSprite) return;
    cloudSprite->setScale(kCloudScale);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    cloudSprite->setPosition(0.f, visible.height + cloudSprite->getContentSize().height * kCloudScale);
    addChild(cloudSprite);
}

void LayerCloudMask::moveUpdate(float /*dt*/) {
    if (cloudState == CLOUD_DRIFTING && cloudSprite) {
        const float step = cloudSpeed * speedScale;
        cloudSprite->setPositionY(cloudSprite->getPositionY() - step);
        const float scale = cloudSprite->getScale();
        // A picture 200 high at scale 2.6 turns idle once its y is below -260.
        if (cloudSprite->getPositionY() < -(cloudSprite->getContentSize().height / 2.f * scale))
            cloudState = CLOUD_IDLE;
    }
    // Checked after the move, so a cloud that has just left can begin its next wait in the same
    // frame. The waiting state set by the call keeps later frames from restarting the timer.
    if (allowCloud && cloudReady && cloudState == CLOUD_IDLE) showCloud1MaskWithDelay();
}

void LayerCloudMask::showCloud1MaskWithDelay() {
    const float delay = kMinPauseSeconds + kPauseRangeSeconds * engine::random01();
    unschedule(kCloudTimerKey);
    scheduleOnce([this](float dt) { cloud1MaskTimer(dt); }, delay, kCloudTimerKey);
    cloudState = CLOUD_WAITING;
}

void LayerCloudMask::cloud1MaskTimer(float /*dt*/) {
    if (!cloudSprite) return;
    const engine::Size size = cloudSprite->getContentSize();
    const float scale = cloudSprite->getScale();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A picture 300 wide at scale 2.6 gives a margin of 78, so on a screen 640 wide x falls
    // between 78 and 562.
    const float margin = size.width * scale * kEdgeShare;
    cloudSprite->setPosition(margin + engine::random01() * (visible.width - 2.f * margin),
                             visible.height + size.height * scale / 2.f);
    cloudState = CLOUD_DRIFTING;
}
