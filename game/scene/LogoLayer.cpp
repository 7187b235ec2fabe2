/*
 * Shows the title screen while four kinds of resources load side by side, then lets a touch lead
 * on to plane selection. init reads the user data and starts a short action; when that ends,
 * addLoadingToScene builds the screen and schedules update. From then on each frame sends the next
 * request of every stream that is free, and each load callback frees its stream for the following
 * entry. The stream states are the shared progress: once all are done, finishLoading swaps the
 * panels and reads the prices, and touches begin to count.
 */
#include "scene/LogoLayer.h"

#include "bridge/AttributionKit.h"
#include "bridge/JavaRequests.h"
#include "common/AudioManager.h"
#include "common/ConfigurationData.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/media/ClippingNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/DuihuanLayer.h"
#include "scene/ExitDialogKey.h"
#include "scene/LayerTask.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"
#include "scene/TitleResourceLists.h"

namespace {

using engine::ui::Button;

// Delay and fade together put addLoadingToScene about 0.02 seconds after the action starts, so it
// never runs inside init.
constexpr float kShowDelay = 0.01f;
constexpr float kShowFade = 0.01f;
constexpr const char* kPropsSearchPath = "assets/props";
constexpr int kLayoutZOrder = 0;
constexpr int kPopupZOrder = 1;

constexpr const char* kStartButton = "Button_1";   // in the start panel
constexpr const char* kLoginButton = "Button_2";   // in the start panel
constexpr const char* kMoreButton = "Button_1";    // on the layout root
constexpr const char* kExchangeButton = "Button_2";  // on the layout root
constexpr int kMoreGamesChannel = 1;

constexpr const char* kLogoFile = "game_logo.png";
constexpr float kLogoAlphaThreshold = 0.f;
constexpr float kLogoX = 240.f;
constexpr float kLogoY = 550.f;
constexpr int kLogoZOrder = 1;

constexpr float kPressStartY = 300.f;
// Length of one half of the pulse: 2 seconds down to opacity 120 and 2 seconds back to full, so a
// cycle takes 4 seconds.
constexpr float kPressStartFadeSeconds = 2.f;
constexpr uint8_t kPressStartLowOpacity = 120;

constexpr const char* kTitleMusic = "audio/bg_shouye.mp3";
constexpr const char* kLoadedLog = "----resources load finished!";

// Ties a key of the price file to a slot of the user's price arrays: wing chooses wingPrice over
// planePrice, and index is the 0-based place in it. The number in the key is one higher than the
// index, so "price_wing_2" fills wingPrice[1].
struct PriceKey {
    const char* key;
    bool wing;
    int index;
};
constexpr PriceKey kPriceKeys[] = {
    {"price_plane_1", false, 0}, {"price_plane_2", false, 1}, {"price_plane_3", false, 2},
    {"price_wing_1", true, 0},   {"price_wing_2", true, 1},   {"price_wing_3", true, 2},
};

// Binds a button's click and then hides and disables it.
void bindHidden(Button* button, std::function<void(engine::Ref*)> onClick) {
    // A button that the layout lacks arrives as null and is skipped, so the caller can pass a
    // search result straight in.
    if (button == nullptr) return;
    button->addClickEventListener(std::move(onClick));
    button->setVisible(false);
    button->setEnabled(false);
}

// The frame list of a sheet entry, with the texture its stream has just loaded.
template <size_t N>
void addSheetFrames(const std::array<const char*, N>& list, int index, engine::Texture2D* texture) {
    // An index outside the list adds no frames. The texture is handed over with the frame file so
    // that the frames use the picture already loaded.
    if (index < 0 || static_cast<size_t>(index) >= N) return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        std::string(list[static_cast<size_t>(index)]) + kSheetFramesSuffix, texture);
}

}  // namespace

LogoLayer* LogoLayer::s_curInstance = nullptr;

engine::Scene* LogoLayer::scene() { return sceneHolding(LogoLayer::create()); }

// Load requests may still be running when the layer goes. Their callbacks hold a copy of this flag
// and do nothing once it is false.
LogoLayer::~LogoLayer() {
    *alive = false;
    // A newer title layer may already have registered itself; only the registered one may clear
    // the pointer.
    if (s_curInstance == this) s_curInstance = nullptr;
}

bool LogoLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void LogoLayer::loadFinishCallBack() {
    s_curInstance = this;
    // The exit key listener is in place before loading begins, so quitting can be asked for during
    // the load as well.
    addExitDialogKeyListener(this, [this] { quitGame(); });
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowDelay),
                                       engine::FadeOut::create(kShowFade),
                                       engine::CallFunc::create([this] { addLoadingToScene(); }),
                                       nullptr));

    UserInfo* user = UserInfo::getInstance();
    // Must come before the first-launch test below and before addLoadingToScene, whose task check
    // works on the saved progress.
    user->readUserData();
    // The flag is stored right after the event is sent, so later launches with the same saved data
    // skip it.
    if (!user->getboolKeyInfo(userkey::kFirstLunch)) {
        AttributionKit::trackEvent(kFirstLaunchEvent, "1");
        user->setBoolUserInfo(userkey::kFirstLunch, true);
    }
}

void LogoLayer::addLoadingToScene() {
    // Every stream starts from its first entry. This has to precede scheduleUpdate, since update
    // and the touch handler both judge by these states.
    streams.fill(StreamState{});
    engine::FileUtils::getInstance()->addSearchPath(kPropsSearchPath);

    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    layoutRoot = engine::LayoutReader::createNode(kLayoutFile);
    addChild(layoutRoot, kLayoutZOrder);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    layoutRoot->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);

    startPanel = engine::ui::seek<engine::Node>(layoutRoot, kStartPanelName);
    if (startPanel != nullptr) {
        // The search starts at the panel because the layout root uses the same two button names.
        bindHidden(engine::ui::seek<Button>(startPanel, kStartButton),
                   [this](engine::Ref* sender) { starTouchEvent(sender); });
        bindHidden(engine::ui::seek<Button>(startPanel, kLoginButton),
                   [this](engine::Ref* sender) { do360LoginEvent(sender); });
        // Hidden until finishLoading shows it. The buttons inside have their own hidden and
        // disabled state, which showing the panel does not change.
        startPanel->setVisible(false);
    }
    loadingPanel = engine::ui::seek<engine::Node>(layoutRoot, kLoadingPanelName);

    titleGlisten();

    if (auto* more = engine::ui::seek<Button>(layoutRoot, kMoreButton)) {
        more->setVisible(false);
        if (UserInfo::getInstance()->getChannelType() == kMoreGamesChannel) {
            more->setVisible(true);
            more->addClickEventListener([this](engine::Ref* sender) { moreClickEvent(sender); });
        }
        more->setVisible(false);
        more->setEnabled(false);
    }
    bindHidden(engine::ui::seek<Button>(layoutRoot, kExchangeButton),
               [this](engine::Ref* sender) { duihuanClickEvent(sender); });
    hintText = engine::ui::seek<engine::ui::Text>(layoutRoot, kHintTextName);
    if (hintText != nullptr) hintText->setVisible(false);

    engine::Texture2D* pressStart = engine::TextureCache::getInstance()->addImage(kPressStartFile);
    pressStartSprite = engine::Sprite::createWithTexture(pressStart);
    pressStartSprite->setPosition(engine::Director::getInstance()->getVisibleSize().width / 2.f,
                                  kPressStartY);
    pressStartSprite->setVisible(false);
    layoutRoot->addChild(pressStartSprite);
    pressStartSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kPressStartFadeSeconds, kPressStartLowOpacity),
        engine::FadeIn::create(kPressStartFadeSeconds), nullptr)));

    AudioManager::getInstance()->playBackgroundMusic(kTitleMusic, true);
    // The first getInstance call also builds the task lists from the store, after which the check
    // advances tasks that the saved progress already satisfies. It passes no tip request, so
    // nothing pops up over the title.
    TaskData::getInstance()->checkReachTask();
    isNeedUpdateTheGame();
    // Loading starts with the first update after this, when the panels and the sprite that
    // finishLoading switches have been looked up or created.
    scheduleUpdate();
}

// Draws the logo clipped by its own shape: the same picture serves as stencil and as content.
// Neither gets a position of its own, so they coincide, and only the clipping node is placed.
void LogoLayer::titleGlisten() {
    engine::Sprite* stencil = engine::Sprite::create(kLogoFile);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(kLogoAlphaThreshold);
    clip->setContentSize(stencil->getContentSize());
    clip->setPosition(kLogoX, kLogoY);
    clip->addChild(engine::Sprite::create(kLogoFile), kLogoZOrder);
    layoutRoot->addChild(clip, kLogoZOrder);
}

// Sends at most one request per stream and frame. A stream waiting for its callback is passed
// over, so entries of one list load strictly one after another while the lists advance
// independently.
void LogoLayer::update(float) {
    for (int stream = 0; stream < kStreamCount; ++stream) {
        StreamState& state = streams[stream];
        if (state.requestReady && !state.done) sendNextRequest(static_cast<Stream>(stream));
    }
    if (isLoadingDone()) finishLoading();
}

bool LogoLayer::isLoadingDone() const {
    for (const StreamState& state : streams) {
        if (!state.done) return false;
    }
    return true;
}

void LogoLayer::sendNextRequest(Stream stream) {
    StreamState& state = streams[stream];
    // Cleared before the request goes out, so the next frame does not send the same entry again.
    // Clearing it afterwards would also wipe the mark of a callback that came at once, and the
    // stream would stall.
    state.requestReady = false;
    const size_t index = static_cast<size_t>(state.nextIndex);
    // The copy keeps the flag itself in existence after the layer is destroyed, so a late callback
    // can test it before touching any member.
    const std::shared_ptr<bool> token = alive;
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    switch (stream) {
        case STREAM_ARMATURES:
            if (index >= reloadExportJsons.size()) break;
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
                reloadExportJsons[index], [this, token](float progress) {
                    if (*token) jsonAsyncCallback(progress);
                });
            return;
        case STREAM_IMAGES:
            if (index >= reloadImages.size()) break;
            textures->addImageAsync(reloadImages[index], [this, token](engine::Texture2D* texture) {
                if (*token) imageAsyncCallback(texture);
            });
            return;
        case STREAM_SHEETS:
            if (index >= reloadPlists.size()) break;
            textures->addImageAsync(std::string(reloadPlists[index]) + kSheetTextureSuffix,
                                    [this, token](engine::Texture2D* texture) {
                                        if (*token) plistImageAsyncCallback(texture);
                                    });
            return;
        case STREAM_PVR_SHEETS:
            if (index >= reloadPvrPlists.size()) break;
            textures->addImageAsync(std::string(reloadPvrPlists[index]) + kPvrSheetTextureSuffix,
                                    [this, token](engine::Texture2D* texture) {
                                        if (*token) pvrPlistImageAsyncCallback(texture);
                                    });
            return;
    }
    // Reached only when the index has run past the list. With three entries, calls at index 0, 1
    // and 2 send requests, and the fourth call, at index 3, ends the stream. An empty list ends at
    // its first call.
    state.done = true;
}

// Called once for each finished load; the request itself waits for the next update.
void LogoLayer::advanceStream(Stream stream) {
    ++streams[stream].nextIndex;
    streams[stream].requestReady = true;
}

// The progress value is ignored: each call counts as one finished file.
void LogoLayer::jsonAsyncCallback(float) { advanceStream(STREAM_ARMATURES); }

void LogoLayer::imageAsyncCallback(engine::Texture2D*) { advanceStream(STREAM_IMAGES); }

void LogoLayer::plistImageAsyncCallback(engine::Texture2D* texture) {
    // nextIndex still names the sheet whose texture has just arrived. Advancing first would pair
    // this texture with the frame file of the following sheet.
    addSheetFrames(reloadPlists, streams[STREAM_SHEETS].nextIndex, texture);
    advanceStream(STREAM_SHEETS);
}

void LogoLayer::pvrPlistImageAsyncCallback(engine::Texture2D* texture) {
    addSheetFrames(reloadPvrPlists, streams[STREAM_PVR_SHEETS].nextIndex, texture);
    advanceStream(STREAM_PVR_SHEETS);
}

void LogoLayer::finishLoading() {
    engine::log("%s", kLoadedLog);
    if (loadingPanel != nullptr) loadingPanel->setVisible(false);
    if (startPanel != nullptr) startPanel->setVisible(true);
    if (pressStartSprite != nullptr) pressStartSprite->setVisible(true);

    ConfigurationData* config = ConfigurationData::getInstance();
    // The values below are looked up in this file, so it has to be loaded first.
    config->loadConfigFile(kPricesFile);
    UserInfo* user = UserInfo::getInstance();
    for (const PriceKey& price : kPriceKeys) {
        auto& prices = price.wing ? user->wingPrice : user->planePrice;
        prices[static_cast<size_t>(price.index)] = config->getValueInt(price.key);
    }
    // Every stream stays done from here on, so without this the whole step would repeat each
    // frame.
    unscheduleUpdate();
}

// Claiming the touch is what makes its end reach onTouchEnded, where the game is started.
bool LogoLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void LogoLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void LogoLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    // A touch that ends during loading is dropped, not remembered. The start handler ignores its
    // sender, so null will do.
    if (isLoadingDone()) starTouchEvent(nullptr);
}

void LogoLayer::starTouchEvent(engine::Ref*) {
    // A second touch or click before the scene changes must not request the scene again. The
    // leaving flag also turns off the login, more and exchange handlers.
    if (leaving || started) return;
    leaving = true;
    started = true;
    SceneManager::shareSceneManager()->runScene(SCENE_PLANE_SELECT, -1);
}

void LogoLayer::do360LoginEvent(engine::Ref*) {
    if (!leaving) doThe360Login(false);
}

void LogoLayer::moreClickEvent(engine::Ref*) {
    if (!leaving) doMoreEvent();
}

void LogoLayer::duihuanClickEvent(engine::Ref*) {
    if (leaving) return;
    // The box lies above the layout. If it cannot be created, the title stays as it is.
    if (DuihuanLayer* box = DuihuanLayer::create()) addChild(box, kPopupZOrder);
}

void LogoLayer::quitGame() { systeOutDialog(); }
