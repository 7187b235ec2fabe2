/*
 * Builds the home screen in one pass and answers its buttons. scene() creates the hub, whose
 * init() runs loadFinishCallBack() at once; that loads the layout into root, and the steps after
 * it look their nodes up from root, so the layout has to come first. Handlers that change scene
 * set the leaving flag, which is also handed to actions, while the feedback and festival handlers
 * go through the short lock in actions. s_curInstance gives other code the newest hub, and stored
 * progress passes through UserInfo.
 */
#include "scene/PlaneSelectLayer.h"

#include "bridge/AttributionKit.h"
#include "bridge/JavaRequests.h"
#include "common/AudioManager.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "offers/PushManager.h"
#include "scene/DuanwuLayer.h"
#include "scene/ExitDialogKey.h"
#include "scene/KefuLayer.h"
#include "scene/LayerDengLuJiangLi.h"
#include "scene/LayerTask.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"
#include "scene/TopNodeManager.h"

namespace {

constexpr const char* kFirstStartEvent = "first_start";
constexpr const char* kGuideEvent = "guide_1";
constexpr const char* kEventValue = "1";
constexpr const char* kHeaderFile = "common_tongyongshangkuang.csb";
constexpr const char* kBottomArea = "ProjectNode_16";
constexpr const char* kBottomAnchor = "tiaozhanpaihangjiemian_5";
constexpr const char* kOfferButton = "Button_1";
constexpr const char* kMysteryButton = "Button_49";
constexpr int kRootZOrder = 0;
constexpr int kHeaderZOrder = 1;
// Within root the bar's bottom part at 11 stands over the header at 1; a tutorial step raises the
// button box to 30, above both.
constexpr int kBottomHostZOrder = 11;
constexpr float kBottomHostSide = 40.f;
constexpr float kBottomHostOffset = 10.f;
constexpr float kBottomDx = 1.f;
constexpr float kBottomDy = 0.f;
// Below this tutorial step the hub has no back key.
constexpr int kBackKeyFromStep = -27;
// The same numbers appear again beside showJiaoxue(), where -50 is kStepWelcome and -44 is
// kStepHangarButton. A step renumbered in one place has to be renumbered in the other, or the
// overlay and the step changes in the button handlers no longer meet.
constexpr int kWelcomeStep = -50;
constexpr int kAfterWelcomeStep = -49;
constexpr int kHangarStep = -44;
constexpr int kInHangarStep = -43;
constexpr bool kShowTipOfOffers = true;
constexpr bool kOfferUnusedFlag = true;

// Effect settings of an ordinary effect.
constexpr bool kEffectLoop = false;
constexpr float kEffectPitch = 1.f;
constexpr float kEffectPan = 0.f;
constexpr float kEffectGain = 1.f;

void playEffect(const char* file) {
    AudioManager::getInstance()->playEffect(file, kEffectLoop, kEffectPitch, kEffectPan, kEffectGain);
}

// Half of the visible size: a 640 by 960 view gives (320, 480), the point at which the layout is
// placed.
engine::Vec2 visibleCentre() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2{visible.width / 2.f, visible.height / 2.f};
}

}  // namespace

PlaneSelectLayer* PlaneSelectLayer::s_curInstance = nullptr;

// A new hub takes over s_curInstance while it is being built, and the old hub may still exist
// then. The comparison keeps the old hub's later destruction from clearing its successor's
// pointer.
PlaneSelectLayer::~PlaneSelectLayer() {
    if (s_curInstance == this) s_curInstance = nullptr;
}

// create() runs init() and with it the whole build, so the hub is complete before sceneHolding()
// gets it. Without a hub the scene is still returned and only the badge refresh is skipped.
engine::Scene* PlaneSelectLayer::scene() {
    PlaneSelectLayer* hub = PlaneSelectLayer::create();
    engine::Scene* scene = sceneHolding(hub);
    if (hub == nullptr) return scene;
    // The bar's own refresh during the build found no hub: it was not in a running scene yet.
    hub->refreshTaskTag();
    return scene;
}

bool PlaneSelectLayer::init() {
    if (!LayerBase::init()) return false;
    // The top bar finds the hub by this name in the running scene.
    setName(kLayerName);
    loadFinishCallBack();
    return true;
}

// The order matters: root is assigned before anything seeks a node in it, and buildPreview() sets
// previewPlane before startPreviewFire() schedules the loop that reads it. The festival icon and
// the notice both go on the hub at z-order 0, so the notice, added second, lies over the icon.
void PlaneSelectLayer::loadFinishCallBack() {
    s_curInstance = this;
    UserInfo* user = UserInfo::getInstance();
    // The flag is stored right after the event, so later builds skip the report.
    if (!user->getboolKeyInfo(userkey::kFirstStart)) {
        AttributionKit::trackEvent(kFirstStartEvent, kEventValue);
        user->setBoolUserInfo(userkey::kFirstStart, true);
    }
    // Steps are negative and count upwards: at -44 no key listener is added, at -27 and above the
    // key asks for the exit dialog.
    if (user->getJiaoxueJindu() >= kBackKeyFromStep) addExitDialogKeyListener(this, [this] { quitGame(); });

    root = layout::addLayout(this, kLayoutFile, kRootZOrder, true, visibleCentre());
    root->setName(kLayerName);
    bindLayoutButtons();
    installTopBar();
    buildPreview();
    buildPowerPanel();
    startPreviewFire();
    AudioManager::getInstance()->playBackgroundMusic(kMusic, true);
    hideEntry(kHiddenButton);
    addTaskGlow();
    if (user->isActivityDuanwuOpening()) showFestivalIcon();
    if (Singleton<PlaneLevelUpLogicManager>::Ptr()->getIsUpdate()) showUpdateNotice();
    setDenglujiangli();
    setFirstJinruData();
    showJiaoxue();
    bindOfferButtons();
}

engine::ui::Button* PlaneSelectLayer::bindButton(const char* path,
                                                 void (PlaneSelectLayer::*handler)(engine::Ref*)) {
    auto* button = engine::ui::seek<engine::ui::Button>(root, path);
    // The listener keeps the hub and the handler but not the path, so a caller may pass the
    // c_str() of a temporary string.
    if (button != nullptr)
        button->addClickEventListener([this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    return button;
}

void PlaneSelectLayer::hideEntry(const char* path) {
    // Only the visibility changes: the node stays in the layout and can still be bound or shown
    // later. A path the layout lacks is passed over.
    if (engine::Node* node = engine::ui::seek<engine::Node>(root, path)) node->setVisible(false);
}

void PlaneSelectLayer::bindLayoutButtons() {
    bindButton(kHangarButton, &PlaneSelectLayer::qianghuaTouchEvent);
    bindButton(kStageMapButton, &PlaneSelectLayer::levelBtnTouchEvent);
    bindButton(kChallengeButton, &PlaneSelectLayer::challengeBtnTouchEvent);
    // Feedback, sign-in and the hi button get their handlers even though they are hidden, so a
    // button made visible again already responds.
    if (auto* feedback = bindButton(kFeedbackButton, &PlaneSelectLayer::kefuBtnTouchEvent))
        feedback->setVisible(false);
    // The sign-in button is bound before its badge is hidden and hidden after it.
    auto* signIn = bindButton(kSignInButton, &PlaneSelectLayer::doQiandaoClick);
    hideEntry(kSignInBadge);
    if (signIn != nullptr) signIn->setVisible(false);
    if (auto* hi = bindButton(kHiButton, &PlaneSelectLayer::hiClickEvent)) hi->setVisible(false);
}

void PlaneSelectLayer::installTopBar() {
    engine::Node* header = engine::ui::seek<engine::Node>(root, kHeader);
    if (header != nullptr) {
        // Actions already running on the header are stopped first, so that they do not compete
        // with this timeline. It starts at frame 0 and plays once, since the second argument turns
        // looping off.
        header->stopAllActions();
        engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kHeaderFile);
        header->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    engine::Node* bottomArea = engine::ui::seek<engine::Node>(root, kBottomArea);
    // A 40 by 40 holder for the bar's bottom part, set 10 units right of and above the bottom
    // area: an area at (300, 60) puts it at (310, 70). Without that area it stays at (0, 0).
    engine::Node* bottomHost = engine::Node::create();
    bottomHost->setContentSize(engine::Size{kBottomHostSide, kBottomHostSide});
    if (bottomArea != nullptr)
        bottomHost->setPosition(bottomArea->getPosition() + engine::Vec2{kBottomHostOffset, kBottomHostOffset});
    root->addChild(bottomHost, kBottomHostZOrder);
    actions.setTaskScreenName(kTaskScreenName);
    if (auto* tasks = engine::ui::seek<engine::ui::Button>(root, kTaskButton))
        tasks->addClickEventListener([this](engine::Ref* sender) { actions.doTaskClick(sender); });
    // Sought inside the bottom area only, so the anchor is null when either node is missing, and
    // installBar() is then given null.
    engine::Node* anchor = bottomArea != nullptr ? engine::ui::seek<engine::Node>(bottomArea, kBottomAnchor) : nullptr;
    actions.installBar(header, bottomHost, anchor, kBottomDx, kBottomDy);
    if (header != nullptr) header->setLocalZOrder(kHeaderZOrder);
    if (TopNodeManager* bar = TopNodeManager::getCurInstance()) bar->refreshTaskTanhaoState();
}

void PlaneSelectLayer::bindOfferButtons() {
    // The path comes out as ProjectNode_156/Button_1. The handler is bound while the node is about
    // to be hidden, so the offer starts out of sight with its button ready.
    bindButton((std::string(kGanenNode) + "/" + kOfferButton).c_str(), &PlaneSelectLayer::doPushGanenClick);
    hideEntry(kGanenNode);
    bindButton((std::string(kShouchongNode) + "/" + kOfferButton).c_str(), &PlaneSelectLayer::doPushShouchongClick);
    hideEntry(kShouchongNode);
    // This button gets no handler and is disabled as well as hidden, so showing its node alone
    // would not make it respond.
    if (auto* mystery = engine::ui::seek<engine::ui::Button>(root, std::string(kMysteryNode) + "/" + kMysteryButton))
        mystery->setEnabled(false);
    hideEntry(kMysteryNode);
}

void PlaneSelectLayer::refreshTaskTag() {
    TaskData* tasks = TaskData::getInstance();
    if (tasks->isShowTanhao(TASK_DAILY) || tasks->isShowTanhao(TASK_NORMAL))
        showTaskTag(true);
    else
        showTaskTag(tasks->isShowTanhao(TASK_ACHIEVEMENT));
}

void PlaneSelectLayer::showTaskTag(bool show) {
    // s_curInstance is set before root, so a caller using getCurInstance() during the build can
    // arrive while there is no layout yet.
    if (root == nullptr) return;
    if (engine::Node* badge = engine::ui::seek<engine::Node>(root, kTaskBadge)) badge->setVisible(show);
}

bool PlaneSelectLayer::isTaskTagShown() const {
    if (root == nullptr) return false;
    engine::Node* badge = engine::ui::seek<engine::Node>(root, kTaskBadge);
    return badge != nullptr && badge->isVisible();
}

void PlaneSelectLayer::qiandaoLingquCallback() { hideEntry(kSignInBadge); }
void PlaneSelectLayer::hideGanenNode() { hideEntry(kGanenNode); }
void PlaneSelectLayer::hideShouchongNode() { hideEntry(kShouchongNode); }
void PlaneSelectLayer::quitGame() { systeOutDialog(); }

void PlaneSelectLayer::qianghuaTouchEvent(engine::Ref*) {
    if (leaving) return;
    // Set before the rest, so that a second tap here or on the stage-map button is dropped while
    // the scene change is under way. No handler clears it again.
    leaving = true;
    playEffect(kGotoSound);
    SceneManager* scenes = SceneManager::shareSceneManager();
    scenes->setProSceneType(SCENE_PLANE_SELECT);
    UserInfo* user = UserInfo::getInstance();
    // Only the step that points at this button moves on, from -44 to -43; at other steps the visit
    // leaves the tutorial as it was.
    if (user->getJiaoxueJindu() == kHangarStep) user->setJiaoxueJindu(kInHangarStep);
    scenes->runScene(SCENE_INTENSIFY, -1);
}

void PlaneSelectLayer::levelBtnTouchEvent(engine::Ref*) {
    if (leaving) return;
    leaving = true;
    UserInfo* user = UserInfo::getInstance();
    // The step moves from -50 to -49 along with the event, so a later tap no longer matches and
    // does not report the guide again.
    if (user->getJiaoxueJindu() == kWelcomeStep) {
        user->setJiaoxueJindu(kAfterWelcomeStep);
        AttributionKit::trackEvent(kGuideEvent, kEventValue);
    }
    playEffect(kGotoSound);
    SceneManager::shareSceneManager()->runScene(SCENE_STAGE_SELECT, -1);
}

void PlaneSelectLayer::challengeBtnTouchEvent(engine::Ref*) {
    // The flag is tested but not set: the tip keeps the player on the hub, so the other buttons
    // have to stay alive.
    if (leaving) return;
    actions.showTipBox(kChallengeTip, [] {});
}

void PlaneSelectLayer::kefuBtnTouchEvent(engine::Ref*) {
    // The lock is tested and then started before the pop-up is made, so a quick second tap does
    // not stack a second one.
    if (!checkBtnEnable()) return;
    actions.doOperationDelay();
    // Z-orders count among siblings only: at 1 on the hub the pop-up covers root at 0 with
    // everything inside it, even children at 11 or 30.
    if (KefuLayer* box = KefuLayer::create()) addChild(box, kPopupZOrder);
}

void PlaneSelectLayer::duanwuClickEvent(engine::Ref*) {
    if (!checkBtnEnable()) return;
    actions.doOperationDelay();
    if (DuanwuLayer* panel = DuanwuLayer::create()) addChild(panel, kPopupZOrder);
}

void PlaneSelectLayer::doQiandaoClick(engine::Ref*) {
    // The button is hidden on the hub, but the pop-up opens for any caller.
    if (LayerDengLuJiangLi* signIn = LayerDengLuJiangLi::create()) addChild(signIn, kPopupZOrder);
}

void PlaneSelectLayer::hiClickEvent(engine::Ref*) { enterHi(); }

void PlaneSelectLayer::closeNode(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // For the update notice the sender is its cover button and the parent is the notice, so both
    // disappear together. They are hidden, not removed.
    if (node != nullptr && node->getParent() != nullptr) node->getParent()->setVisible(false);
}

void PlaneSelectLayer::doPushGanenClick(engine::Ref*) {
    PushManager::getInstance()->showGanenGift(this, kOfferZOrder, kOfferUnusedFlag, kShowTipOfOffers);
}

void PlaneSelectLayer::doPushShouchongClick(engine::Ref*) {
    PushManager::getInstance()->showFirstPayGift(this, kOfferZOrder, kOfferUnusedFlag, kShowTipOfOffers);
}
