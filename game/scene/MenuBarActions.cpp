/*
 * Builds the shared bar for a menu screen and answers its buttons by opening pop-ups on that
 * screen. The button callbacks lead to handlers that first go through takeGuardedAction, which
 * either refuses the tap or closes the lock and plays the click. The lock is reopened by a timer
 * that runs on the screen. When the task screen, the bag or the shop closes, the bar is told to
 * refresh what it shows.
 */
#include "scene/MenuBarActions.h"

#include "common/AudioManager.h"
#include "common/TextEncoding.h"
#include "common/TipBoxLayer.h"
#include "engine/2d/Node.h"
#include "scene/BagLayer.h"
#include "scene/LayerMall.h"
#include "scene/SetLayer.h"
#include "scene/TaskLayer.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

// Names the timer among those of the screen, so the screen must not use the same key for a timer
// of its own.
constexpr const char* kLockTimerKey = "MenuBarActions.intensifyOrderCDTimer";

// Click-sound settings of an ordinary effect.
constexpr bool kEffectLoop = false;
constexpr float kEffectPitch = 1.f;
constexpr float kEffectPan = 0.f;
constexpr float kEffectGain = 1.f;

}  // namespace

void MenuBarActions::installBar(engine::Node* header, engine::Node* host, engine::Node* anchor,
                                float dx, float dy) {
    TopNodeManager::doDelete();
    TopNodeManager::setCurInstance(TopNodeManager::create());
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    // By now the old bar is deleted, so a failed creation leaves the screen without one.
    if (bar == nullptr) return;
    screen->addChild(bar);
    bar->setCurTopNodeListen(header);
    bar->addBottomNode(host, anchor, dx, dy);

    bar->setTipBoxCallback(
        [this](const char* text, std::function<void()> callback) { showTipBox(text, callback); });
    // These callbacks hold a pointer to this object, so the bar must not call them after the
    // screen that owns it is gone.
    bar->setSettingClickCallback([this](engine::Ref* sender) { doSettingClick(sender); });
    bar->setTaskClickCallback([this](engine::Ref* sender) { doTaskClick(sender); });
    bar->setBagClickCallback([this](engine::Ref* sender) { doBagClick(sender); });
    bar->setFriendClickCallback([this](engine::Ref* sender) { doFriendClick(sender); });
    bar->setShopClickCallback([this](engine::Ref* sender) { doShopClick(sender); });
    bar->setShopShowPropClickCallback([this](engine::Ref* sender) { doShopShowPropClick(sender); });
    bar->setTiliClickCallback([this](engine::Ref* sender) { doTiliClick(sender); });
}

bool MenuBarActions::checkBtnEnable() const { return !leaving && operationOpen; }

void MenuBarActions::doOperationDelay() {
    operationOpen = false;
    // Dropping the pending timer makes the wait count from the latest call: calls at 0 s and 0.15
    // s reopen the lock at 0.35 s, not at 0.2 s.
    screen->unschedule(kLockTimerKey);
    screen->scheduleOnce([this](float dt) { intensifyOrderCDTimer(dt); }, kLockSeconds,
                         kLockTimerKey);
}

void MenuBarActions::intensifyOrderCDTimer(float) { operationOpen = true; }

// Converts the text from GBK to UTF-8 before it is shown. If no box can be created, nothing
// appears and the callback is not run here.
void MenuBarActions::showTipBox(const char* text, std::function<void()> callback) {
    if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(text), std::move(callback)))
        screen->addChild(box, kPopupZOrder);
}

bool MenuBarActions::takeGuardedAction() {
    if (!checkBtnEnable()) return false;
    // The lock closes before the handler creates its layer, so an attempt that fails to open
    // anything still costs the wait.
    doOperationDelay();
    AudioManager::getInstance()->playEffect(kClickSound, kEffectLoop, kEffectPitch, kEffectPan,
                                            kEffectGain);
    return true;
}

void MenuBarActions::doSettingClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    if (SetLayer* settings = SetLayer::create()) screen->addChild(settings, kPopupZOrder);
}

void MenuBarActions::doTaskClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    TaskLayer* tasks = TaskLayer::create();
    // Leaves before the current instance is replaced, so a failed creation does not overwrite it
    // with null.
    if (tasks == nullptr) return;
    TaskLayer::setCurInstance(tasks);
    if (taskScreenName != nullptr) tasks->setName(taskScreenName);
    screen->addChild(tasks, kPopupZOrder);
    // Captures nothing of the screen: the bar is reached through its current instance.
    tasks->setCloseCallback([] {
        if (TopNodeManager* bar = TopNodeManager::getCurInstance()) bar->refreshTaskTanhaoState();
    });
}

void MenuBarActions::doBagClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    BagLayer* bag = BagLayer::create();
    if (bag == nullptr) return;
    screen->addChild(bag, kPopupZOrder);
    // Captures nothing of the screen: the bar is reached through its current instance.
    bag->setCloseCallback([](engine::Node*) { TopNodeManager::refreshAllNumbers(); });
}

void MenuBarActions::doFriendClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    showTipBox(kFriendTip, nullptr);
}

void MenuBarActions::doShopClick(engine::Ref*) {
    if (takeGuardedAction()) openShop(false);
}

void MenuBarActions::doShopShowPropClick(engine::Ref*) {
    if (takeGuardedAction()) openShop(true);
}

void MenuBarActions::doTiliClick(engine::Ref*) {
    if (!takeGuardedAction()) return;
    showTipBox(kStaminaTip, nullptr);
}

// Shared by both shop buttons. It does not check the lock itself; the callers have already taken
// it.
void MenuBarActions::openShop(bool propsPage) {
    LayerMall* shop = LayerMall::create();
    if (shop == nullptr) return;
    LayerMall::setCurInstance(shop);
    // Captures nothing of the screen: the bar is reached through its current instance.
    shop->setCloseCallBack([] { TopNodeManager::refreshAllNumbers(); });
    screen->addChild(shop, shopZOrder);
    // The props page is reached by passing the shop a finished touch on that title, without a
    // sender, once the shop is on the screen.
    if (propsPage) shop->propsTitleTouchEvent(nullptr, engine::ui::TouchEventType::ENDED);
}
