/*
 * Plays a full-screen video after a short delay and then changes scene. Entering the layer stops
 * the music and queues showVideo(), which builds the player and the skip button. The player's
 * event and the button's click arrive in two separate callbacks that both end in
 * videoPlayOverCallback(), the one place where the next scene is chosen. The back key takes its
 * own path through quitGame().
 */
#include "scene/VideoIntroLayer.h"

#include "bridge/JavaRequests.h"
#include "common/AudioManager.h"
#include "common/TextEncoding.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "scene/ExitDialogKey.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"

namespace {

constexpr float kSkipX = 430.f;
constexpr float kSkipY = 800.f;
constexpr int kMenuZOrder = 2;
constexpr bool kReleaseMusicData = false;

}  // namespace

engine::Scene* VideoIntroLayer::scene() { return sceneHolding(VideoIntroLayer::create()); }

bool VideoIntroLayer::init() {
    if (!engine::Layer::init()) return false;
    addExitDialogKeyListener(this, [this] { quitGame(); });
    return true;
}

void VideoIntroLayer::onEnter() {
    engine::Layer::onEnter();
    AudioManager::getInstance()->stopBackgroundMusic(kReleaseMusicData);
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowDelay),
                                       engine::CallFunc::create([this] { showVideo(); }), nullptr));
}

void VideoIntroLayer::showVideo() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    videoPlayer = engine::VideoPlayer::create();
    // Centre position, centre anchor and the full visible size together cover the visible area,
    // offset included: with an origin of (0, 20) and a size of 480 x 800 the centre is (240, 420),
    // so the view spans y 20 to 820.
    videoPlayer->setPosition(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f);
    videoPlayer->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    videoPlayer->setContentSize(visible);
    addChild(videoPlayer);
    videoPlayer->setFileName(kVideoFile);
    videoPlayer->play();
    videoPlayer->addEventListener([this](engine::Ref* sender, engine::VideoPlayer::EventType event) {
        videoEventCallback(sender, event);
    });

    engine::Label* label = engine::Label::createWithSystemFont(
        GBKToUTF8(kSkipText), kSkipFont, kSkipFontSize, engine::Size::ZERO,
        engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    auto* skip = engine::MenuItemLabel::create(
        label, [this](engine::Ref* sender) { videoJumpCallback(sender); });
    skip->setName(kSkipText);
    skip->setPosition(kSkipX, kSkipY);
    engine::Menu* menu = engine::Menu::create(skip, nullptr);
    // With the menu at (0, 0) the item's fixed 430 and 800 count from the layer's own origin; they
    // do not follow the visible size.
    menu->setPosition(0.f, 0.f);
    addChild(menu, kMenuZOrder);
}

void VideoIntroLayer::videoEventCallback(engine::Ref*, engine::VideoPlayer::EventType event) {
    // Event types other than COMPLETED are ignored and leave the screen as it is.
    if (event == engine::VideoPlayer::EventType::COMPLETED) videoPlayOverCallback();
}

void VideoIntroLayer::videoJumpCallback(engine::Ref*) { videoPlayOverCallback(); }

void VideoIntroLayer::videoPlayOverCallback() {
    SceneManager::shareSceneManager()->runScene(SCENE_PLANE_SELECT, -1);
}

void VideoIntroLayer::quitGame() { systeOutDialog(); }
