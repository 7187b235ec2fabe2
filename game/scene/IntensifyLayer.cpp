/*
 * Builds and runs the hangar screen where planes and wingmen are browsed with a live firing
 * preview. loadFinishCallBack() loads the layout, wires the buttons, fills the two page views and
 * starts the per-frame update. _viewMode (0 planes, 1 wings) selects the view that paging,
 * previews and the page dots work on, and _curPageIndex is the page they compare against. A drag
 * or page button stops the preview, and the page view's TURNING event then restarts it or
 * refreshes the info. Taps pass a short lock held in _isBtnReady, while _isLeaving lets one scene
 * change through.
 */
#include "scene/IntensifyLayer.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "common/AudioManager.h"
#include "common/ConfigurationData.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "offers/PushManager.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/BagLayer.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerMall.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

using engine::ui::Button;
using engine::ui::PageView;
using engine::ui::TouchEventType;

// File names handed to the layout reader, configuration loader and resource list. The info and top
// frames are nested in the main layout, but their timelines are created from their own files, so
// those names are needed here as well.
constexpr const char* kLayoutFile = "qianghuajiemian.csb";
constexpr const char* kInfoFrameFile = "qianghua_biaoshutiankuang.csb";
constexpr const char* kTopFrameFile = "common_tongyongshangkuang.csb";
constexpr const char* kFontsFile = "configs/ChineseFonts.plist";
constexpr const char* kEffectAnimation = "qianghua_junengchenggong.ExportJson";
constexpr const char* kLevelUpPicture = "shengjichenggong_hetu.png";

constexpr const char* kMusic = "audio/bg_ui.mp3";
constexpr const char* kClickSound = "audio/eft_click.ogg";
constexpr const char* kPageSound = "audio/eft_change2.ogg";
constexpr const char* kBackSound = "audio/eft_ui_back.ogg";
constexpr const char* kGotoSound = "audio/eft_ui_goto.ogg";

// Node names looked up in the loaded layout. They have to match the layout file exactly. Button_1
// also occurs inside the top frame, so lookups start from the nearest parent box instead of the
// root.
constexpr const char* kPlaneViewName = "PageView_3";
constexpr const char* kWingViewName = "PageView_7";
constexpr const char* kButtonBox = "ProjectNode_4";
constexpr const char* kInfoFrame = "ProjectNode_29";
constexpr const char* kInfoPanel = "Node_17";
constexpr const char* kPowerNode = "ProjectNode_45";
constexpr const char* kPowerBandSprite = "xuanguanjiemian_0003_1";
constexpr const char* kTopFrame = "ProjectNode_15";
constexpr const char* kBarAnchorBox = "ProjectNode_27";
constexpr const char* kBarAnchor = "tiaozhanpaihangjiemian_5";
constexpr const char* kGlowBox = "ProjectNode_26";
constexpr const char* kGlowSprite = "zhujiemian_1";
constexpr const char* kFighterMarker = "qianghua_04";
constexpr const char* kWingMarker = "qianghua_05";
constexpr const char* kFighterMarkerPicture = "NewUI/fightercoin.png";
constexpr const char* kWingMarkerPicture = "NewUI/wingmancoin.png";
constexpr const char* kDotPicture = "particle/qianghua_biaoqian_2.png";
constexpr const char* kChoiceDotPicture = "particle/qianghua_biaoqian_1.png";
constexpr const char* kGlintFrame = "tongyong_kefualeianniu%d.png";
// The order fixes the slots of _buttons: loadFinishCallBack() stores the node for name i in
// _buttons[i], and getButton() maps a name back through the same index.
constexpr const char* kButtonNames[] = {"Button_1", "Button_2", "Button_3", "Button_4", "Button_5"};
constexpr const char* kHiddenInfoNodes[] = {"Text_165", "Text_166", "Text_167",
                                            "Sprite_333", "Sprite_334", "Sprite_335"};

constexpr const char* kPlaneViewFailure = "plane view get fail!";
constexpr const char* kWingViewFailure = "wing view get fail!";

constexpr float kBackX = -160.f;
constexpr float kViewChangeX = 160.f;
constexpr float kButtonRowY = -3.4f;
constexpr float kLevelUpY = 22.3f;
constexpr int kUpgradeButtonZOrder = 2;
constexpr int kPageButtonZOrder = 5;
constexpr int kUnlockTextZOrder = 2;
constexpr int kTopFrameZOrder = 3;
constexpr int kBarHostZOrder = 11;
constexpr float kBarHostSide = 40.f;
constexpr float kBarHostOffset = 10.f;
constexpr float kBarBottomDx = 1.f;
constexpr float kBarBottomDy = 4.f;
constexpr int kBulletZOrder = 2;
constexpr int kMissingViewZOrder = 1;
// The shown view at 4 lies above the dots and preview bullets at 2, and the hidden view at 1 lies
// below them. Moving a value across these levels changes what covers what.
constexpr int kShownViewZOrder = 4;
constexpr int kHiddenViewZOrder = 1;
constexpr float kShotTopShare = 0.45f;

constexpr float kPageWidth = 480.f;
constexpr float kPlanePageHeight = 200.f;
constexpr float kWingPageHeight = 100.f;
constexpr float kScrollThresholdShare = 0.1f;
constexpr float kWingScrollThreshold = 48.f;
const engine::Vec2 kWingLeftShoot{-90.f, 0.f};
const engine::Vec2 kWingRightShoot{90.f, 0.f};

// The preview cycle.
constexpr float kLevelStepSeconds = 1.2f;
constexpr float kRageSeconds = 5.f;
constexpr float kRageDuration = 100.f;
constexpr float kResetRageSeconds = 5.f;

constexpr int kDotZOrder = 2;
constexpr float kDotSpacing = 20.f;
constexpr float kDotHeightBelowTop = 520.f;

constexpr int kGlintZOrder = 10;
// Identifies the glint among the sprite's actions, so that setQianghuaZouguangVisible() can find
// or stop it without touching other actions.
constexpr int kGlintActionTag = 215;
constexpr int kGlintFrames = 6;
constexpr float kGlintFrameSeconds = 0.2f;
constexpr float kGlintPause = 3.f;
constexpr float kGlintStretch = 1.6f;

constexpr int kTipBoxZOrder = 3;
constexpr int kPopupZOrder = 2;
constexpr int kPropsShopZOrder = 0;
constexpr int kBarTipZOrder = 1;
constexpr float kLockSeconds = 0.2f;
constexpr const char* kLockTimer = "IntensifyLayer.lock";
constexpr const char* kFriendTip = "Not available yet";
constexpr const char* kStaminaTip = "You do not have enough stamina,\n\nplease wait for recovery !";

constexpr SceneType kLotteryReturnScene = SCENE_INTENSIFY;

// Tutorial steps the hangar acts on.
constexpr int kStepFirstUpgrade = -43;
constexpr int kStepSwitchGuide = -40;
constexpr int kStepUpgradeGuide = -31;
constexpr int kStepLongPressGuide = -30;
constexpr int kStepEvolveGuide = -27;
// From this step on the back key works.
constexpr int kStepBackKey = -26;

// The shop's offer roll: special offer up to 0.4, wingman set up to 0.8, else none.
constexpr int kShopOfferZOrder = 2;
constexpr float kSpecialOfferShare = 0.4f;
constexpr float kWingmanOfferShare = 0.8f;

void playEffect(const char* file) { AudioManager::getInstance()->playEffect(file, false, 1.f, 0.f, 1.f); }

bool isBackKey(engine::EventKeyboard::KeyCode code) {
    const int value = static_cast<int>(code);
    return value == 6 || value == 7;
}

}  // namespace

// The two resources are added after the layer exists and before sceneHolding() wraps it. A failed
// create() skips them, and the null layer is still passed on to sceneHolding().
engine::Scene* IntensifyLayer::scene() {
    IntensifyLayer* layer = IntensifyLayer::create();
    if (layer != nullptr) {
        layer->addReource(RESOURCE_ARMATURE, kEffectAnimation);
        layer->addReource(RESOURCE_SHEET, kLevelUpPicture);
    }
    return sceneHolding(layer);
}

IntensifyLayer::~IntensifyLayer() = default;

// Loading is not deferred: once the base class has initialised, the whole screen is built before
// init() returns. A base failure leaves the screen unbuilt.
bool IntensifyLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

// Searches below _infoFrame on each call, so _infoFrame must be set first. loadFinishCallBack()
// does that before its first use of the panel.
engine::Node* IntensifyLayer::getInfoPanel() const {
    return engine::ui::seek<engine::Node>(_infoFrame, kInfoPanel);
}

// Returns the pointer cached at load time, so a button is still found after liftButton() has moved
// it out of _buttonBox. A name outside kButtonNames gives null, which callers have to expect.
Button* IntensifyLayer::getButton(const char* name) const {
    for (size_t i = 0; i < std::size(kButtonNames); ++i)
        if (std::strcmp(kButtonNames[i], name) == 0) return _buttons[i];
    return nullptr;
}

// Sets the member passed by reference and connects its two callbacks. If the layout lacks the
// view, an empty one with the same name is added to the root, so the page-building code has
// something to fill. Page turns go to one shared callback, while touches go to the member function
// given by the caller.
void IntensifyLayer::bindPageView(PageView*& view, const char* name, const char* failure,
                                  void (IntensifyLayer::*touch)(engine::Ref*, TouchEventType)) {
    view = engine::ui::seek<PageView>(_rootNode, name);
    if (view == nullptr) {
        view = PageView::create();
        view->setName(name);
        _rootNode->addChild(view, kMissingViewZOrder);
    }
    ENGINE_ASSERT(view != nullptr, failure);
    if (view == nullptr) return;
    view->addEventListener([this](engine::Ref* sender, PageView::EventType type) {
        pageTurningEventCallback(sender, type);
    });
    view->addTouchEventListener([this, touch](engine::Ref* sender, TouchEventType type) { (this->*touch)(sender, type); });
}

// The order matters here. The root must exist before any lookup, _viewMode and _curPageIndex are
// set before the pages and z-orders that depend on them, and the dots are built before the chosen
// dot is placed on one of them.
void IntensifyLayer::loadFinishCallBack() {
    ConfigurationData::getInstance()->loadConfigFile(kFontsFile);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    UserInfo* user = UserInfo::getInstance();

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        UserInfo* info = UserInfo::getInstance();
        // When the two counters differ, this key release only brings them level and is otherwise
        // ignored. The back key acts on a release that finds them already equal.
        if (info->getKeyEventCount() != info->getKeyEventLastNum()) {
            info->setKeyEventLastNum(info->getKeyEventCount());
            return;
        }
        if (isBackKey(code)) backClickEvent(nullptr);
    };

    _rootNode = engine::LayoutReader::createNode(kLayoutFile);
    // The root sits at the centre of the visible area, so positions of its children are measured
    // from there. That is why the dots spread around x = 0 and the tutorial overlay is shifted
    // back by half the screen.
    _rootNode->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(_rootNode, 0);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    timeline->setFrameEventCallFunc([](engine::EventFrame*) {});
    _rootNode->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);

    // Looked up first: in a layout made up on demand (no layout file) the nodes found first take
    // the higher spots, so the power display lies above the info frame, as on the screen.
    engine::Node* powerNode = engine::ui::seek<engine::Node>(_rootNode, kPowerNode);

    if (user->getJiaoxueJindu() >= kStepBackKey)
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, _rootNode);

    bindPageView(_planeView, kPlaneViewName, kPlaneViewFailure, &IntensifyLayer::planeViewTouchEventListener);
    bindPageView(_wingView, kWingViewName, kWingViewFailure, &IntensifyLayer::wingViewTouchEventListener);

    _buttonBox = engine::ui::seek<engine::Node>(_rootNode, kButtonBox);
    for (size_t i = 0; i < std::size(kButtonNames); ++i) _buttons[i] = engine::ui::seek<Button>(_buttonBox, kButtonNames[i]);
    if (Button* change = getButton("Button_2")) {
        change->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { viewChangeTouchEvent(sender, type); });
        change->setPosition(kViewChangeX, kButtonRowY);
    }
    if (Button* back = getButton("Button_1")) {
        back->addClickEventListener([this](engine::Ref* sender) { backClickEvent(sender); });
        back->setPosition(kBackX, kButtonRowY);
    }
    // These three buttons share one touch handler, which gets the sender to tell them apart. It
    // takes raw touch events instead of clicks, so it sees presses as well as releases.
    for (const char* name : {"Button_3", "Button_4", "Button_5"}) {
        Button* upgrade = getButton(name);
        if (upgrade == nullptr) continue;
        upgrade->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { qianghuaClickEvent(sender, type); });
        upgrade->setLocalZOrder(kUpgradeButtonZOrder);
    }
    if (Button* levelUp = getButton("Button_3")) levelUp->setPosition(0.f, kLevelUpY);

    _infoFrame = engine::ui::seek<engine::Node>(_rootNode, kInfoFrame);
    // Any timeline already running on the frame is stopped first, so that two timelines never
    // drive the same nodes. viewChangeTouchEvent() does the same when it replays the frame.
    _infoFrame->stopAllActions();
    engine::ActionTimeline* infoTimeline = engine::LayoutReader::createTimeline(kInfoFrameFile);
    _infoFrame->runAction(infoTimeline);
    infoTimeline->gotoFrameAndPlay(0, false);
    // The lower limit of the shot area is the info frame's height on the root. The upper limit,
    // set further down, is the power display's position plus 0.45 of its band's height: a band 100
    // high adds 45.
    _shotBottom = _infoFrame->getPositionY();
    engine::Node* panel = getInfoPanel();
    for (const char* name : kHiddenInfoNodes) engine::ui::seek<engine::Node>(panel, name)->setVisible(false);
    engine::ui::seek<engine::ui::Text>(panel, "Text_19")->setLocalZOrder(kUnlockTextZOrder);

    _leftButton = engine::ui::seek<Button>(_rootNode, "Button_29");
    _leftButton->setLocalZOrder(kPageButtonZOrder);
    _leftButton->addClickEventListener([this](engine::Ref* sender) { leftPageTouchEvent(sender); });
    _leftArrow = engine::ui::seek<engine::Node>(_rootNode, "ProjectNode_30_Copy");
    _rightButton = engine::ui::seek<Button>(_rootNode, "Button_29_Copy");
    _rightButton->setLocalZOrder(kPageButtonZOrder);
    _rightButton->addClickEventListener([this](engine::Ref* sender) { rightPageTouchEvent(sender); });
    _rightArrow = engine::ui::seek<engine::Node>(_rootNode, "ProjectNode_30");

    engine::Node* band = engine::ui::seek<engine::Node>(powerNode, kPowerBandSprite);
    _shotTop = powerNode->getPositionY() + kShotTopShare * band->getContentSize().height;

    engine::Node* topFrame = engine::ui::seek<engine::Node>(_rootNode, kTopFrame);
    topFrame->setLocalZOrder(kTopFrameZOrder);
    topFrame->stopAllActions();
    engine::ActionTimeline* topTimeline = engine::LayoutReader::createTimeline(kTopFrameFile);
    topFrame->runAction(topTimeline);
    topTimeline->gotoFrameAndPlay(0, false);
    engine::ui::seek<engine::Node>(topFrame, "Button_1")->setVisible(false);

    // The previous bar is dropped before the new one is created and registered as the current
    // instance. The code below reads it back through getCurInstance() and skips the wiring if
    // there is none.
    TopNodeManager::doDelete();
    TopNodeManager::setCurInstance(TopNodeManager::create());
    if (TopNodeManager* bar = TopNodeManager::getCurInstance()) {
        addChild(bar);
        bar->setCurTopNodeListen(topFrame);
        engine::Node* anchorBox = engine::ui::seek<engine::Node>(_rootNode, kBarAnchorBox);
        // A small square node, offset by 10 from the anchor box on both axes, carries the bar's
        // bottom part. It is a child of the root with z-order 11, above the views, page buttons
        // and frames.
        engine::Node* host = engine::Node::create();
        host->setContentSize(engine::Size{kBarHostSide, kBarHostSide});
        host->setPosition(anchorBox->getPosition() + engine::Vec2{kBarHostOffset, kBarHostOffset});
        _rootNode->addChild(host, kBarHostZOrder);
        bar->addBottomNode(host, engine::ui::seek<engine::Node>(anchorBox, kBarAnchor), kBarBottomDx, kBarBottomDy);
        // The bar reports taps through these callbacks, which hold a plain pointer to this layer.
        // They must not be called once the layer is gone.
        bar->setTipBoxCallback([this](const char* text, std::function<void()> callback) { showTipBox(text, std::move(callback)); });
        bar->setSettingClickCallback([this](engine::Ref* sender) { doSettingClick(sender); });
        bar->setTaskClickCallback([this](engine::Ref* sender) { doTaskClick(sender); });
        bar->setBagClickCallback([this](engine::Ref* sender) { doBagClick(sender); });
        bar->setFriendClickCallback([this](engine::Ref* sender) { doFriendClick(sender); });
        bar->setShopClickCallback([this](engine::Ref* sender) { doShopClick(sender); });
        bar->setShopShowPropClickCallback([this](engine::Ref* sender) { doShopShowPropClick(sender); });
        bar->setTiliClickCallback([this](engine::Ref* sender) { doTiliClick(sender); });
    }

    AudioManager::getInstance()->playBackgroundMusic(kMusic, true);
    if (auto* glow = engine::ui::seek<engine::Sprite>(engine::ui::seek<engine::Node>(_rootNode, kGlowBox), kGlowSprite))
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);

    _previewBullet = PlaneBullet::create();
    _rootNode->addChild(_previewBullet, kBulletZOrder);
    // The screen opens on the planes, so the shared page index starts from the player's current
    // plane and not from the current wing.
    _viewMode = 0;
    _curPageIndex = user->curPlaneType;

    initPlanePage();
    initWingPlanePage();
    adjustViewZorder();

    auto* fighterMarker = layout::find<engine::Sprite>(_rootNode, kFighterMarker);
    auto* wingMarker = layout::find<engine::Sprite>(_rootNode, kWingMarker);
    // The markers are optional, but they are used as a pair: unless both are found, the two
    // members are not assigned here. viewChangeTouchEvent() therefore tests both before changing
    // their visibility.
    if (fighterMarker != nullptr && wingMarker != nullptr) {
        _fighterMarker = fighterMarker;
        _wingMarker = wingMarker;
        fighterMarker->setTexture(kFighterMarkerPicture);
        wingMarker->setTexture(kWingMarkerPicture);
        auto* tap = engine::EventListenerTouchOneByOne::create();
        // The touch is not swallowed, so listeners below the marker still receive it.
        tap->setSwallowTouches(false);
        tap->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            // The touch is converted into the marker's own space, where its area runs from (0, 0)
            // to its content size. The visibility test matters because the marker is hidden in
            // wing mode but its listener stays registered.
            const engine::Vec2 local = _fighterMarker->convertToNodeSpace(touch->getLocation());
            const engine::Size size = _fighterMarker->getContentSize();
            return _fighterMarker->isVisible() && local.x >= 0.f && local.y >= 0.f && local.x <= size.width &&
                   local.y <= size.height;
        };
        tap->onTouchEnded = [this](engine::Touch*, engine::Event*) { viewChange(); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(tap, _fighterMarker);
        _wingMarker->setVisible(false);
    }

    _wingView->setCurrentPageIndex(user->curWingType);
    _planeView->setCurrentPageIndex(user->curPlaneType);
    // Just the shown view takes touches. viewChangeTouchEvent() swaps the two flags, so a drag
    // cannot turn pages in the view behind.
    _planeView->setEnabled(true);
    _wingView->setEnabled(false);

    showIntensifyInfo();

    doWingAction(false);
    resetBiaoqian();
    updateChoiceBiaoqian();
    scheduleUpdate();
    // The overlay comes last because it may copy buttons or move them to the root, using the
    // positions and z-orders given to them above.
    addTutorialOverlay(user->getJiaoxueJindu());
}

// Moves a button from the button box to the root without shifting it on screen, making it a
// sibling of the tutorial overlay. With the box at (0, -300) and the button at (160, -3.4), the
// new position is (160, -303.4). The plain sum assumes an unscaled, unrotated box. A button that
// has already been lifted has another parent and is left alone.
void IntensifyLayer::liftButton(Button* button) {
    if (button == nullptr || button->getParent() != _buttonBox) return;
    const engine::Vec2 onRoot = _buttonBox->getPosition() + button->getPosition();
    // Removing the button drops its parent's reference. This one keeps it alive until the root
    // takes it over, and passing false for cleanup preserves its running actions and callbacks.
    engine::RefPtr<Button> keep(button);
    button->removeFromParentAndCleanup(false);
    button->setPosition(onRoot);
    _rootNode->addChild(button, button->getLocalZOrder());
}

void IntensifyLayer::addTutorialOverlay(int step) {
    // Four steps get an overlay. The first upgrade shows the level-up and view-change buttons, the
    // other three show level-up and evolve, and any other step returns without creating anything.
    const bool upgradeSteps = step == kStepUpgradeGuide || step == kStepLongPressGuide || step == kStepEvolveGuide;
    if (step != kStepFirstUpgrade && !upgradeSteps) return;
    LayerJiaoXue* overlay = LayerJiaoXue::create();
    if (overlay == nullptr) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Undoes the root's centring: on a 480 by 800 area the root is at (240, 400), and (-240, -400)
    // brings the overlay back to the layer's origin.
    overlay->setPosition(-visible.width / 2.f, -visible.height / 2.f);
    _rootNode->addChild(overlay, overlay->getLocalZOrder(), kTutorialTag);
    Button* levelUp = getButton("Button_3");
    if (step == kStepFirstUpgrade) {
        // A copy of the level-up button shows through the mask; the view-change button itself.
        if (auto* copy = dynamic_cast<Button*>(levelUp->clone())) {
            copy->setPosition(_buttonBox->getPosition() + levelUp->getPosition());
            _rootNode->addChild(copy, levelUp->getLocalZOrder());
            overlay->addNeedShowBtn(copy);
        }
        Button* change = getButton("Button_2");
        liftButton(change);
        overlay->addNeedShowBtn(change);
        return;
    }
    Button* evolve = getButton("Button_5");
    liftButton(levelUp);
    liftButton(evolve);
    overlay->addNeedShowBtn(levelUp);
    overlay->addNeedShowBtn(evolve);
    // Two of the three upgrade steps resume the overlay's dialogue straight away.
    // kStepUpgradeGuide does not.
    if (step == kStepLongPressGuide || step == kStepEvolveGuide) overlay->resumeDuihua();
}

// Finds the overlay by its tag instead of keeping a pointer, so the result is null once it has
// been removed or if the step never had one. Callers test for that.
LayerJiaoXue* IntensifyLayer::tutorialOverlay() const {
    return _rootNode == nullptr ? nullptr : dynamic_cast<LayerJiaoXue*>(_rootNode->getChildByTag(kTutorialTag));
}

// Steps the previewed plane through its power levels. Each level lasts 1.2 seconds, except the
// rage level, which lasts 5. The step after that ends rage and wraps to level 0. While the preview
// is off the timer is held at zero, so a restart begins with a full wait.
void IntensifyLayer::update(float dt) {
    if (!_isPreviewRunning) {
        _previewTimer = 0.f;
        return;
    }
    _previewTimer += dt;
    Plane* plane = Plane::getCurInstance();
    // The timer has already advanced here and is not reset, so a plane that appears after a long
    // gap may take its next step at once.
    if (plane == nullptr) return;
    int level = plane->getIntensifyCount();
    const float wait = level == Plane::kRageLevel ? kRageSeconds : kLevelStepSeconds;
    if (_previewTimer < wait) return;
    ++level;
    if (level > Plane::kRageLevel) {
        plane->removeBaozouRightNow();
        level = 0;
    }
    // The last two arguments follow the view mode, so one of them is true for the plane and the
    // other for the wings. The resets elsewhere pass true for both.
    plane->setIntensifyCount(level, kRageDuration, _viewMode == 0, _viewMode == 1);
    _previewTimer = 0.f;
}

// --- previews ------------------------------------------------------------------------------

void IntensifyLayer::buildPage(int page, bool wing, bool publish) {
    // Puts a fresh preview on one page, replacing the old one found by kPreviewTag so that
    // rebuilds do not pile up. create() takes no type, so the page number is written to UserInfo
    // as the current type while the preview is made, and the remembered type is put back
    // afterwards. Leaving between those two calls would change the player's current choice. With
    // publish set, the preview also becomes the current instance that update() and stopPreview()
    // work on.
    PageView* view = wing ? _wingView : _planeView;
    auto* layout = dynamic_cast<engine::ui::Layout*>(view->getPage(page));
    if (layout == nullptr) return;
    UserInfo* user = UserInfo::getInstance();
    const int remembered = wing ? user->curWingType : user->curPlaneType;
    layout->removeChildByTag(kPreviewTag, true);
    const engine::Size size = layout->getContentSize();
    const engine::Vec2 centre{size.width / 2.f, size.height / 2.f};
    if (wing) {
        user->setCurWingInfo(page);
        WingPlane* wings = WingPlane::create();
        wings->setAbsoluteVec2(view->getPosition());
        wings->setWingPosition(centre);
        wings->setDefaultWingScale(false);
        wings->setLeftShootOffset(kWingLeftShoot);
        wings->setRightShootOffset(kWingRightShoot);
        layout->addChild(wings, kPreviewZOrder, kPreviewTag);
        if (publish) WingPlane::setCurInstance(wings);
        user->setCurWingInfo(remembered);
    } else {
        user->setCurPlaneInfo(page);
        Plane* plane = Plane::create();
        plane->setAbsoluteVec2(view->getPosition());
        plane->setPlanePosition(centre);
        plane->setDefaultPlaneScale(false);
        layout->addChild(plane, kPreviewZOrder, kPreviewTag);
        if (publish) Plane::setCurInstance(plane);
        user->setCurPlaneInfo(remembered);
    }
}

void IntensifyLayer::initPages(bool wing) {
    PageView* view = wing ? _wingView : _planeView;
    UserInfo* user = UserInfo::getInstance();
    const int remembered = wing ? user->curWingType : user->curPlaneType;
    view->removeAllPages();
    for (int i = 0; i < kPages; ++i) {
        auto* page = engine::ui::Layout::create();
        page->setContentSize(engine::Size{kPageWidth, wing ? kWingPageHeight : kPlanePageHeight});
        view->addPage(page);
        // The page must already be in the view, because buildPage() fetches it by index and
        // returns silently if it is not there. Just the page of the remembered type publishes its
        // preview.
        buildPage(i, wing, i == remembered);
    }
    // The drag needed to turn a page is fixed at 48 for wings and a tenth of the view's width for
    // planes, so a plane view 480 wide also gives 48.
    view->setCustomScrollThreshold(wing ? kWingScrollThreshold : _planeView->getContentSize().width * kScrollThresholdShare);
    // A rebuild (after a purchase) stays on the page shown.
    view->setCurrentPageIndex(remembered);
}

void IntensifyLayer::initPlanePage() { initPages(false); }

void IntensifyLayer::initWingPlanePage() { initPages(true); }

// Rebuilds a single page. The current instance is replaced only when that page is the shown one,
// because then the old preview it referred to is being removed.
void IntensifyLayer::refreshPlaneByPage(int page) { buildPage(page, false, page == _curPageIndex); }

void IntensifyLayer::refreshWingByPage(int page) { buildPage(page, true, page == _curPageIndex); }

// Applies to the previews on all plane pages, not just the visible one. A page without a tagged
// preview is skipped.
void IntensifyLayer::doPlaneAction(bool show) {
    for (engine::ui::Widget* page : _planeView->getPages())
        if (auto* plane = page->getChildByTag<Plane*>(kPreviewTag)) plane->doInfyAction(show);
}

void IntensifyLayer::doWingAction(bool show) {
    for (engine::ui::Widget* page : _wingView->getPages())
        if (auto* wings = page->getChildByTag<WingPlane*>(kPreviewTag)) wings->doInfyAction(show);
}

void IntensifyLayer::adjustViewZorder() {
    _planeView->setLocalZOrder(_viewMode == 0 ? kShownViewZOrder : kHiddenViewZOrder);
    _wingView->setLocalZOrder(_viewMode == 1 ? kShownViewZOrder : kHiddenViewZOrder);
}

PageView* IntensifyLayer::shownView() const { return _viewMode == 0 ? _planeView : _wingView; }

// Clearing the flag halts the level steps in update(), then the bullets stop and the power level
// returns to 0. Both level flags are true, so the reset covers plane and wings whichever view is
// shown. The idle look is then restored for the shown kind alone.
void IntensifyLayer::stopPreview() {
    _isPreviewRunning = false;
    _previewBullet->StopFireBullet();
    if (Plane* plane = Plane::getCurInstance()) {
        plane->setIntensifyCount(0, kResetRageSeconds, true, true);
        if (_viewMode == 0) plane->doInfyOnblur();
    }
    if (_viewMode == 1)
        if (WingPlane* wings = WingPlane::getCurInstance()) wings->playWingAnimation("normal");
}

// Fires plane shots in mode 0 and wing shots in mode 1, so _viewMode must be final before this is
// called.
void IntensifyLayer::startPreview() {
    _previewBullet->StartFireBullet(_viewMode == 0, _viewMode == 1, false);
    _isPreviewRunning = true;
}

// --- view switch and paging ---------------------------------------------------------------

void IntensifyLayer::viewChange() { viewChangeTouchEvent(nullptr, TouchEventType::ENDED); }

void IntensifyLayer::viewChangeTouchEvent(engine::Ref*, TouchEventType type) {
    // Acts on the release alone and only when the lock is open. The sender is unused, which lets
    // viewChange() send a null one for a tap on the marker.
    if (type != TouchEventType::ENDED || !checkBtnEnable()) return;
    playEffect(kClickSound);
    UserInfo* user = UserInfo::getInstance();
    if (user->getJiaoxueJindu() == kStepSwitchGuide) {
        // Switching views completes this tutorial step: -40 becomes -39, and the overlay, if
        // present, is told to show its buttons.
        user->setJiaoxueJindu(kStepSwitchGuide + 1);
        if (LayerJiaoXue* overlay = tutorialOverlay()) overlay->showNeedShowBtn();
    }
    doOperationDelay();
    const bool toWings = _viewMode == 0;
    // The mode is flipped before the calls below, since adjustViewZorder() and startPreview() read
    // it. Moving the flip further down would make them work on the old view.
    _viewMode = toWings ? 1 : 0;
    _planeView->setEnabled(!toWings);
    _wingView->setEnabled(toWings);
    if (_fighterMarker != nullptr && _wingMarker != nullptr) {
        _fighterMarker->setVisible(!toWings);
        _wingMarker->setVisible(toWings);
    }
    doPlaneAction(!toWings);
    doWingAction(toWings);
    adjustViewZorder();
    showIntensifyInfo();

    if (Plane* plane = Plane::getCurInstance()) {
        plane->setIntensifyCount(0, kResetRageSeconds, true, true);
        plane->doInfyOnblur();
    }
    if (WingPlane* wings = WingPlane::getCurInstance()) wings->playWingAnimation("normal");
    // The old shots are stopped before startPreview() fires again with the flags of the new view.
    _previewBullet->StopFireBullet();
    startPreview();

    _infoFrame->stopAllActions();
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kInfoFrameFile);
    timeline->setFrameEventCallFunc([](engine::EventFrame*) {});
    _infoFrame->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

void IntensifyLayer::leftPageTouchEvent(engine::Ref*) {
    if (!checkBtnEnable()) return;
    doOperationDelay();
    playEffect(kPageSound);
    // On the first page the tap still locks and plays the sound, but nothing scrolls and the
    // preview keeps running. Otherwise the scroll starts and the preview stops until the page view
    // reports the turn.
    if (_curPageIndex <= 0) return;
    shownView()->scrollToPage(_curPageIndex - 1);
    stopPreview();
}

void IntensifyLayer::rightPageTouchEvent(engine::Ref*) {
    if (!checkBtnEnable()) return;
    doOperationDelay();
    playEffect(kPageSound);
    // The count is made an int before subtracting, so an empty view gives -1 and returns here.
    // With four pages the last index is 3, and a tap there goes no further.
    if (_curPageIndex >= static_cast<int>(shownView()->getPageCount()) - 1) return;
    shownView()->scrollToPage(_curPageIndex + 1);
    stopPreview();
}

// The first move of a drag stops the preview, and later moves find the flag already cleared. It is
// started again from pageTurningEventCallback() if the drag ends on the same page.
void IntensifyLayer::planeViewTouchEventListener(engine::Ref*, TouchEventType type) {
    if (!checkBtnEnable()) return;
    if (type == TouchEventType::MOVED && _isPreviewRunning) stopPreview();
    if (type == TouchEventType::ENDED) playEffect(kPageSound);
}

void IntensifyLayer::wingViewTouchEventListener(engine::Ref* sender, TouchEventType type) {
    planeViewTouchEventListener(sender, type);
}

void IntensifyLayer::pageTurningEventCallback(engine::Ref* sender, PageView::EventType type) {
    if (type != PageView::EventType::TURNING) return;
    auto* view = dynamic_cast<PageView*>(sender);
    // Events from the view behind are ignored, because _curPageIndex describes the shown view and
    // comparing it with the other one would mean nothing.
    if (view == nullptr || view != shownView()) return;
    // A drag that falls back to the same page changes nothing but the preview, so that is simply
    // restarted. A real page change refreshes the info panel first and then the fighting total on
    // the bar.
    if (static_cast<int>(view->getCurrentPageIndex()) == _curPageIndex) {
        startPreview();
        return;
    }
    showIntensifyInfo();
    if (TopNodeManager* bar = TopNodeManager::getCurInstance()) bar->updateCurTotalFighting(false);
}

// --- page indicator, page buttons, glint --------------------------------------------------

void IntensifyLayer::resetBiaoqian() {
    // Rebuilds the row of dots, one per page of the shown view, centred on the root. Four pages
    // give x = -30, -10, 10, 30, where the half spacing keeps an even row symmetric; five give
    // -40, -20, 0, 20, 40. On a screen 800 high, y is (800 - 520) - 400 = -120. The stored
    // pointers are cleared along with the old sprites, so none outlives its dot.
    for (engine::Sprite* dot : _pageDots) dot->removeFromParent();
    _pageDots.clear();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const int pages = static_cast<int>(shownView()->getPageCount());
    const float y = (visible.height - kDotHeightBelowTop) - visible.height / 2.f;
    const bool even = pages % 2 == 0;
    const int first = even ? -pages / 2 : -(pages / 2);
    for (int i = 0; i < pages; ++i) {
        const int k = first + i;
        const float x = even ? kDotSpacing * static_cast<float>(k) + kDotSpacing / 2.f : kDotSpacing * static_cast<float>(k);
        engine::Sprite* dot = engine::Sprite::create(kDotPicture);
        dot->setPosition(x, y);
        _rootNode->addChild(dot, kDotZOrder);
        _pageDots.push_back(dot);
    }
}

void IntensifyLayer::updateChoiceBiaoqian() {
    // The highlight is created on first use and then reused. It is hidden before the range check,
    // so an index without a dot leaves nothing highlighted.
    if (_choiceDot == nullptr) {
        _choiceDot = engine::Sprite::create(kChoiceDotPicture);
        _rootNode->addChild(_choiceDot, kDotZOrder);
    }
    _choiceDot->setVisible(false);
    if (_curPageIndex < 0 || _curPageIndex >= static_cast<int>(_pageDots.size())) return;
    _choiceDot->setVisible(true);
    _choiceDot->setPosition(_pageDots[static_cast<size_t>(_curPageIndex)]->getPosition());
}

// Each arrow is shown or hidden together with its button. With four pages, index 0 leaves only the
// right pair, index 3 only the left pair, and a single page neither.
void IntensifyLayer::refreshPageBtnShow() {
    const int last = static_cast<int>(shownView()->getPageCount()) - 1;
    const bool left = _curPageIndex > 0;
    const bool right = _curPageIndex < last;
    _leftButton->setVisible(left);
    _leftArrow->setVisible(left);
    _rightButton->setVisible(right);
    _rightArrow->setVisible(right);
}

// Switches the glint over the evolve button. The sprite is created on the first call, even if that
// call hides it, and reused later.
void IntensifyLayer::setQianghuaZouguangVisible(bool visible) {
    if (_zouguangSprite == nullptr) {
        char frame[40];
        std::snprintf(frame, sizeof frame, kGlintFrame, 1);
        _zouguangSprite = layout::frameSprite(frame);
        if (Button* evolve = getButton("Button_5")) _zouguangSprite->setPosition(evolve->getPosition());
        _zouguangSprite->setScaleX(kGlintStretch);
        _zouguangSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
        _buttonBox->addChild(_zouguangSprite, kGlintZOrder);
    }
    if (!visible) {
        // The action is stopped as well as the sprite hidden, since a running glint would show the
        // sprite again at its next cycle.
        _zouguangSprite->stopActionByTag(kGlintActionTag);
        _zouguangSprite->setVisible(false);
        return;
    }
    _zouguangSprite->setVisible(true);
    // Repeated calls with true must not stack a second glint on the same sprite, so a running one
    // is left to continue.
    if (_zouguangSprite->getActionByTag(kGlintActionTag) != nullptr) return;
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= kGlintFrames; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, kGlintFrame, i);
        frames.push_back(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, kGlintFrameSeconds);
    animation->setRestoreOriginalFrame(false);
    // One cycle is six frames of 0.2 seconds followed by a 3 second pause, 4.2 seconds in all. The
    // sprite is hidden during the pause, so its last frame does not linger.
    auto* glint = engine::RepeatForever::create(
        engine::Sequence::create(engine::Show::create(), engine::Animate::create(animation), engine::Hide::create(),
                                 engine::DelayTime::create(kGlintPause)));
    glint->setTag(kGlintActionTag);
    _zouguangSprite->runAction(glint);
}

// --- leaving -------------------------------------------------------------------------------

void IntensifyLayer::backClickEvent(engine::Ref*) {
    // The latch is shared with tansuoClickEvent() and is not reopened in either, so a second tap
    // or a back key during the change cannot start another scene.
    if (_isLeaving) return;
    _isLeaving = true;
    playEffect(kBackSound);
    UserInfo* user = UserInfo::getInstance();
    // The current plane and wing return to the saved selection before leaving, so a type that was
    // merely browsed here does not carry over to the next scene.
    user->setCurPlaneInfo(user->getIntegerKeyInfo(userkey::kSelectPlane));
    user->setCurWingInfo(user->getIntegerKeyInfo(userkey::kSelectWing));
    SceneManager* scenes = SceneManager::shareSceneManager();
    scenes->runScene(scenes->getProSceneType(), -1);
}

void IntensifyLayer::tansuoClickEvent(engine::Ref*) {
    if (_isLeaving) return;
    _isLeaving = true;
    playEffect(kGotoSound);
    SceneManager* scenes = SceneManager::shareSceneManager();
    // The return scene is recorded before the switch, so the dial panel can lead back to this
    // screen.
    scenes->setProSceneTypeForTansuo(kLotteryReturnScene);
    scenes->runScene(SCENE_DIAL_PANEL, -1);
}

void IntensifyLayer::giftClickEvent(engine::Ref*) {
    if (takeGuardedAction()) openShop(kPopupZOrder);
}

// --- the bar's actions ---------------------------------------------------------------------

bool IntensifyLayer::takeGuardedAction() {
    // Common entry for the bar's buttons: refuses while the lock is closed, otherwise closes it
    // and plays the click. Callers must return at once on false.
    if (!checkBtnEnable()) return false;
    doOperationDelay();
    playEffect(kClickSound);
    return true;
}

void IntensifyLayer::doOperationDelay() {
    _isBtnReady = false;
    // The pending timer is cancelled first, so that each new action gets the full 0.2 seconds. A
    // timer left from an earlier tap would otherwise open the lock too soon.
    unschedule(kLockTimer);
    scheduleOnce([this](float dt) { intensifyOrderCDTimer(dt); }, kLockSeconds, kLockTimer);
}

void IntensifyLayer::intensifyOrderCDTimer(float) { _isBtnReady = true; }

void IntensifyLayer::showTipBox(const char* text, std::function<void()> callback) {
    // Null text is treated as an empty string. The box has z-order 3, so it covers the bag and
    // shop pop-ups at 2.
    if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(text ? text : ""), std::move(callback))) addChild(box, kTipBoxZOrder);
    endLongPress();
    // A long press is ended whether or not the box could be created. If level-ups are still
    // counted after that, they are marked as pending for later handling.
    if (_levelUpCount != 0) _isLevelUpPending = true;
}

void IntensifyLayer::refreshBarNumbers() {
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    if (bar == nullptr) return;
    UserInfo* user = UserInfo::getInstance();
    // The temporary string lives until the call has returned, so the pointer from c_str() is valid
    // for that long and no longer.
    bar->setGoldText(std::to_string(user->getUserGold()).c_str());
    bar->setEnergyText(std::to_string(user->getUserEnergy()).c_str());
    bar->setDiamondText(std::to_string(user->getUserDiamond()).c_str());
}

void IntensifyLayer::doSettingClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    // The settings pop-up opens here (z-order 2) once the settings screen exists.
}

void IntensifyLayer::doTaskClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    // The task pop-up opens here (z-order 2) once the task screen exists; its close refreshes
    // the bar's task mark, then the info panel.
}

// Shared by the bag and the shop when they close. Either may have changed the player's resources,
// so the bar's numbers, the stamina bar and the info panel are all read again.
void IntensifyLayer::refreshAfterPopup() {
    refreshBarNumbers();
    if (TopNodeManager* bar = TopNodeManager::getCurInstance())
        bar->setTiliBar(UserInfo::getInstance()->getIntegerKeyInfo(userkey::kStaminaNum));
    showIntensifyInfo();
}

void IntensifyLayer::doBagClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    BagLayer* bagLayer = BagLayer::create();
    if (bagLayer == nullptr) return;
    bagLayer->setCloseCallback([this](engine::Node*) { refreshAfterPopup(); });
    addChild(bagLayer, kPopupZOrder);
}

void IntensifyLayer::doFriendClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(kFriendTip), nullptr)) addChild(box, kBarTipZOrder);
}

// Creates the shop, registers it as the current one and hooks up the refresh on closing. The
// caller chooses the z-order and gets null if creation failed.
LayerMall* IntensifyLayer::openShop(int zOrder) {
    LayerMall* shop = LayerMall::create();
    if (shop == nullptr) return nullptr;
    LayerMall::setCurInstance(shop);
    shop->setCloseCallBack([this] { refreshAfterPopup(); });
    addChild(shop, zOrder);
    return shop;
}

void IntensifyLayer::doShopClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    // The shop opens regardless of any offer. Offers follow only if the player's level allows
    // them, and a count of 0 goes straight to the special offer without a roll.
    openShop(kPopupZOrder);
    UserInfo* user = UserInfo::getInstance();
    if (!user->getIsLevelAllow()) return;
    PushManager* offers = PushManager::getInstance();
    if (user->getJizuNoBuyCount() == 0) {
        offers->pushFunc_tehui(this, kShopOfferZOrder, true, true, false);
        return;
    }
    // A roll of 0.4 still gives the special offer, 0.7 the wingman set, and 0.9 leaves the shop
    // without an offer.
    const float r = engine::random01();
    if (r <= kSpecialOfferShare)
        offers->pushFunc_tehui(this, kShopOfferZOrder, true, true, false);
    else if (r <= kWingmanOfferShare)
        offers->pushFunc_jizu(this, kShopOfferZOrder, true, true, false);
}

void IntensifyLayer::doShopShowPropClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    // The shop is moved to its props section by passing its title handler a release, as if the
    // title had been tapped. This needs the shop to exist, hence the test.
    if (LayerMall* shop = openShop(kPropsShopZOrder)) shop->propsTitleTouchEvent(nullptr, TouchEventType::ENDED);
}

void IntensifyLayer::doTiliClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    // Creates the box directly instead of through showTipBox(), so this tip neither ends a long
    // press nor marks level-ups as pending.
    if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(kStaminaTip), nullptr)) addChild(box, kBarTipZOrder);
}
