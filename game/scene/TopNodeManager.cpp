/*
 * Keeps a menu bar in step with the player data and lends it to the current screen. The stored
 * values in UserInfo are the source: init settles the stamina for the time away, a repeating timer
 * adds to it, and the setters copy values into labels that setCurTopNodeListen found in the
 * screen's header. Labels that were not found stay null and are skipped. The bottom bar is built
 * once in init, held by a counted pointer, and hung into the screen by addBottomNode. Clicks reach
 * the handlers through bindToBar, which checks a shared flag that the destructor clears.
 */
#include "scene/TopNodeManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "common/TextEncoding.h"
#include "common/TimeHelpers.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Fade.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "scene/LayerMall.h"
#include "scene/LayerTask.h"
#include "scene/PlaneSelectLayer.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"

namespace {

using engine::ui::Button;
using engine::ui::seek;

constexpr const char* kRecoverTimerKey = "TopNodeManager.tiliRecoverTimer";

// The bottom bar.
constexpr const char* kSettingButton = "Button_1";
constexpr const char* kBagButton = "Button_3";
constexpr const char* kFriendButton = "Button_4";
constexpr const char* kHiddenPanel = "ProjectNode_4";
constexpr const char* kClosePanel = "ProjectNode_3";
// The same name as kSettingButton. The close button is looked for among the direct children of
// kClosePanel, the settings button from the root of the bottom bar.
constexpr const char* kCloseButton = "Button_1";
constexpr const char* kBackground = "xiatankuang_0005_1";
constexpr const char* kSpaceButton = "spaceButton";
constexpr float kBottomBarDx = -10.f;
constexpr float kBottomBarDy = 30.f;

// The toggle button and the marks.
constexpr const char* kToggleNormal = "NewUI/downbutton1.png";
constexpr const char* kTogglePressed = "NewUI/downbutton2.png";
constexpr float kToggleExtraDy = 5.f;
constexpr int kBottomZOrder = 11;
constexpr const char* kEmptyFrame = "tongyonganjian_kong.png";
constexpr float kCloseButtonSide = 40.f;
constexpr float kCloseButtonDx = 5.f;
constexpr const char* kFriendMarkFrame = "tanhao.png";
constexpr float kFriendMarkX = 15.f;

// The header.
constexpr float kCurrencyScale = 1.2f;
constexpr const char* kStaminaBarText = "Text_23";
// The stamina label is drawn in the plain system font, a little smaller than the digits.
constexpr const char* kStaminaFont = "Arial";
constexpr float kStaminaFontSize = 18.f;
constexpr float kStaminaLabelY = 3.f;
constexpr engine::Color3B kStaminaBarTint{255, 255, 0};
constexpr const char* kProfilePanel = "tiaozhanpaihangjiemian_13";
constexpr const char* kHiddenProfileText = "Text_22";
constexpr const char* kNicknameText = "Text_21";
constexpr const char* kUserIdText = "Text_24";
constexpr const char* kShopButton = "Button_8_Copy";
constexpr const char* kUpgradeButton = "Button_8";
constexpr const char* kUpgradeButton2 = "Button_8_Copy_Copy";
constexpr const char* kOffersButton = "Button_2";
constexpr const char* kStaminaButton = "LoadingBar_1/Button_9";
constexpr uint8_t kFullOpacity = 255;
constexpr int kTipZOrder = 1;

// The offers mark on the hidden offers button.
constexpr const char* kOffersMarkFile = "tanhao.csb";
constexpr float kOffersMarkInsetX = 20.f;
constexpr float kOffersMarkInsetY = 10.f;

// The scene types that show the bar.
constexpr SceneType kBarScenes[] = {SCENE_PLANE_SELECT, SCENE_INTENSIFY, SCENE_STAGE_SELECT,
                                    SCENE_CHALLENGE_MAIN, SCENE_CHALLENGE};
constexpr const char* kHubName = "zhanshi";

std::string decimal(int value) { return std::to_string(value); }

int storedStamina() { return UserInfo::getInstance()->getIntegerKeyInfo(userkey::kStaminaNum); }

// True at the first row with a bonus other than 0; a table that cannot be had, or one without
// rows, gives false.
bool anyOfferWithBonus() {
    // The table is registered as the payment table, so its rows are payment records.
    JsonReader::RowList* rows = JsonReader::GetInstance()->getJsonByFileName(LayerMall::kPaymentTable);
    if (rows == nullptr) return false;
    return std::any_of(rows->begin(), rows->end(), [](JsonReader::baseData* row) {
        // The cast is not checked at run time, so it holds only while the table's rows are
        // mallData. A null row stays null through it and is caught by the test below.
        const auto* record = static_cast<const JsonReader::mallData*>(row);
        return record != nullptr && record->bonus != 0;
    });
}

// A button of the empty frame, for invisible touch areas.
Button* emptyButton() {
    return Button::create(kEmptyFrame, kEmptyFrame, kEmptyFrame, engine::ui::TextureResType::PLIST);
}

}  // namespace

TopNodeManager* TopNodeManager::s_curInstance = nullptr;

// Bound buttons hold their own share of the alive flag, so they can still read it after the bar is
// gone; clearing it turns their later clicks into nothing.
TopNodeManager::~TopNodeManager() {
    *alive = false;
    // A newer bar may already be current when an old one is finally destroyed; the test keeps that
    // newer pointer.
    if (s_curInstance == this) s_curInstance = nullptr;
    // A bottom bar never fitted into a screen has only this bar: its timeline goes with it.
    if (bottomBar && bottomBar->getParent() == nullptr) bottomBar->cleanup();
}

bool TopNodeManager::init() {
    if (!engine::Node::init()) return false;
    txtGold = txtEnergy = txtDiamond = txtTotalFight = nullptr;
    txtTili = nullptr;
    barTili = nullptr;
    header = nullptr;

    engine::LayoutNode* bar = engine::LayoutReader::createNode(kBottomBarFile);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kBottomBarFile);
    bar->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    bar->setAnchorPoint(engine::Vec2{0.f, 0.f});
    if (engine::Node* hidden = seek<engine::Node>(bar, kHiddenPanel)) hidden->setVisible(false);
    bar->setPosition(bar->getPosition() + engine::Vec2{kBottomBarDx, kBottomBarDy});
    // The bar has no parent until addBottomNode, so this counted pointer is what keeps it alive in
    // between.
    bottomBar = bar;

    bindToBar(seek<Button>(bar, kSettingButton), &TopNodeManager::settingClickEvent);
    bindToBar(seek<Button>(bar, kBagButton), &TopNodeManager::bagClickEvent);
    bindToBar(seek<Button>(bar, kFriendButton), &TopNodeManager::friendClickEvent);

    // Settles the time away before the timer starts, so the timer has only the time from now on to
    // account for.
    catchUpStamina();
    schedule([this](float elapsed) { tiliRecoverTimer(elapsed); },
             static_cast<float>(kStaminaSecondsPerPoint), kRecoverTimerKey);
    scheduleUpdate();
    return true;
}

void TopNodeManager::update(float) {}

// Accepts null, so the result of a seek can be passed in directly. The lambda copies the shared
// pointer, not the flag's value, and therefore sees the change the destructor makes.
void TopNodeManager::bindToBar(Button* button, void (TopNodeManager::*handler)(engine::Ref*)) {
    if (button == nullptr) return;
    // Header and bottom-bar buttons can outlive the bar (the next screen deletes it first).
    button->addClickEventListener([this, token = alive, handler](engine::Ref* sender) {
        if (*token) (this->*handler)(sender);
    });
}

// Grants one point for each full 300 s since the saved time. Saved at 1000 and now 1950 gives 950
// / 300 = 3 points, so 40 becomes 43, while 98 would reach 101 and is held at 100.
void TopNodeManager::catchUpStamina() {
    UserInfo* user = UserInfo::getInstance();
    // Held as long long so that the subtraction below cannot overflow an int.
    const long long saved = user->getIntegerKeyInfo(userkey::kStaminaSaveTime);
    const int now = static_cast<int>(_GetSystemTimeLong());
    const long long intervals = (now - saved) / kStaminaSecondsPerPoint;
    // Covers less than one full interval and also a clock set back. The saved time stays as it is,
    // so the seconds already passed still count next time.
    if (intervals <= 0) return;
    const int stamina = storedStamina();
    // Stamina of 100 or more is left alone: a stored 120 stays 120 instead of being cut to the
    // cap.
    if (stamina <= kCatchUpBelowOrAt) {
        // The sum is taken as long long because a very old saved time, such as 0, yields millions
        // of intervals; the minimum brings it back into int range.
        const long long recovered = std::min<long long>(stamina + intervals, kStaminaCap);
        user->setIntegerUserInfo(userkey::kStaminaNum, static_cast<int>(recovered));
    }
    user->setIntegerUserInfo(userkey::kStaminaSaveTime, now);
}

// Moves the saved time along with each tick, so that a later catch-up does not grant again the
// points given here.
void TopNodeManager::tiliRecoverTimer(float elapsed) {
    UserInfo* user = UserInfo::getInstance();
    // The timer's elapsed time carries float error; rounded, the saved time does not drift.
    const long long saved = user->getIntegerKeyInfo(userkey::kStaminaSaveTime);
    // An elapsed time of 300.02 adds exactly 300. The clamp below keeps the sum within int before
    // it is narrowed.
    const long long advanced = saved + std::llround(elapsed);
    user->setIntegerUserInfo(userkey::kStaminaSaveTime,
                             static_cast<int>(std::clamp<long long>(advanced, INT_MIN, INT_MAX)));
    const int stamina = storedStamina();
    // Tested after the saved time has moved, so time spent at full stamina does not turn into
    // points later.
    if (stamina >= kStaminaCap) return;
    setTiliBar(stamina + 1);
    user->setIntegerUserInfo(userkey::kStaminaNum, stamina + 1);
    // Needed although setTiliBar also refreshes the blink: that call came before the new value was
    // stored. Going from 10 to 11, it still read 10 and left the blink on; this one reads 11 and
    // stops it.
    refreshTiliFlashBlinkState();
}

void TopNodeManager::doDelete() {
    if (s_curInstance == nullptr) return;
    TopNodeManager* bar = s_curInstance;
    // Cleared before the removal, so code that runs during the clean-up already finds no current
    // bar.
    s_curInstance = nullptr;
    bar->removeFromParentAndCleanup(true);
}

// Decides by the scene type alone; it does not tell whether a bar exists.
bool TopNodeManager::isTopNodeVisible() {
    const SceneType current = SceneManager::shareSceneManager()->getCurScene();
    return std::find(std::begin(kBarScenes), std::end(kBarScenes), current) != std::end(kBarScenes);
}

// Only reads the player data, so a caller must store its change first for the new value to show.
void TopNodeManager::refreshAllNumbers() {
    TopNodeManager* bar = getCurInstance();
    if (bar == nullptr) return;
    UserInfo* user = UserInfo::getInstance();
    bar->setGoldText(decimal(user->getUserGold()).c_str());
    bar->setEnergyText(decimal(user->getUserEnergy()).c_str());
    bar->setDiamondText(decimal(user->getUserDiamond()).c_str());
    bar->setTiliBar(storedStamina());
}

// Null text is shown as an empty string. The energy and diamond setters follow the same two rules:
// skip a missing label, replace null text.
void TopNodeManager::setGoldText(const char* text) {
    if (txtGold != nullptr) txtGold->setString(text != nullptr ? text : "");
}

void TopNodeManager::setEnergyText(const char* text) {
    if (txtEnergy != nullptr) txtEnergy->setString(text != nullptr ? text : "");
}

void TopNodeManager::setDiamondText(const char* text) {
    if (txtDiamond != nullptr) txtDiamond->setString(text != nullptr ? text : "");
}

void TopNodeManager::setTiliBar(int stamina) {
    if (txtTili != nullptr) txtTili->setString(decimal(stamina));
    // The stamina serves directly as the percentage because kStaminaCap is 100: 57 points fill 57
    // %. With another cap this would need scaling.
    if (barTili != nullptr) barTili->setPercent(static_cast<float>(stamina));
    // The blink follows the stored stamina, not the number passed in here.
    refreshTiliFlashBlinkState();
}

void TopNodeManager::refreshTiliFlashBlinkState() {
    if (blinkNode == nullptr) return;
    // The tagged action is itself the record of the state; there is no separate flag to keep in
    // step.
    const bool blinking = blinkNode->getActionByTag(kBlinkActionTag) != nullptr;
    // The limit belongs to the blinking side: 10 blinks, 11 does not.
    if (storedStamina() > kLowStamina) {
        if (blinking) {
            blinkNode->stopActionByTag(kBlinkActionTag);
            // The fade can be stopped halfway, which would leave the node partly transparent.
            blinkNode->setOpacity(kFullOpacity);
        }
        return;
    }
    // Starting again would put a second fade on the same node, and repeated refreshes would pile
    // them up.
    if (blinking) return;
    blinkNode->setOpacity(kFullOpacity);
    // One cycle lasts 1 s, half out and half in. The null marks the end of the argument list of
    // Sequence::create.
    engine::Action* blink = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(kBlinkFadeSeconds),
                                 engine::FadeIn::create(kBlinkFadeSeconds), nullptr));
    // Without the tag the next refresh could neither find this action nor stop it.
    blink->setTag(kBlinkActionTag);
    blinkNode->runAction(blink);
}

// Can be called again with another header: the label, bar and blink pointers are then looked up
// afresh.
void TopNodeManager::setCurTopNodeListen(engine::Node* headerNode) {
    if (headerNode == nullptr) return;
    header = headerNode;
    UserInfo* user = UserInfo::getInstance();

    struct Currency {
        const char* name;
        int value;
        // Points at the member pointer itself, so the loop can fill txtGold, txtEnergy and
        // txtDiamond with the same code.
        engine::ui::TextAtlas** field;
    };
    const Currency currencies[] = {{kGoldLabel, user->getUserGold(), &txtGold},
                                   {kEnergyLabel, user->getUserEnergy(), &txtEnergy},
                                   {kDiamondLabel, user->getUserDiamond(), &txtDiamond}};
    for (const Currency& currency : currencies) {
        *currency.field = seek<engine::ui::TextAtlas>(header, currency.name);
        // The member has already been overwritten with null here, so no pointer into an earlier
        // header remains and the setter skips this currency.
        if (*currency.field == nullptr) continue;
        (*currency.field)->setString(decimal(currency.value));
        (*currency.field)->setScale(kCurrencyScale);
    }

    const int stamina = storedStamina();
    txtTili = engine::Label::createWithSystemFont(decimal(stamina) + "/" + decimal(kStaminaCap),
                                                  kStaminaFont, kStaminaFontSize);
    barTili = seek<engine::ui::LoadingBar>(header, kStaminaBar);
    if (barTili != nullptr) {
        barTili->setPercent(static_cast<float>(stamina));
        // The layout's own text gives way to the label created above, which is placed on the same
        // bar.
        if (engine::Node* text = seek<engine::Node>(barTili, kStaminaBarText)) text->setVisible(false);
        txtTili->setPosition(barTili->getContentSize().width / 2.f, kStaminaLabelY);
        barTili->addChild(txtTili);
        barTili->setColor(kStaminaBarTint);
    } else {
        // The new label found no parent to keep it alive, so the pointer is dropped before the
        // label is released.
        txtTili = nullptr;
    }

    blinkNode = seek<engine::Node>(header, kBlinkNode);
    // Starts the blink at once if the stored stamina is already low, without waiting for the next
    // change.
    refreshTiliFlashBlinkState();
    updateCurTotalFighting(false);

    if (engine::Node* profile = seek<engine::Node>(header, kProfilePanel)) {
        if (engine::Node* hidden = seek<engine::Node>(profile, kHiddenProfileText))
            hidden->setVisible(false);
        nicknameText = seek<engine::ui::Text>(profile, kNicknameText);
        if (nicknameText != nullptr) {
            nicknameText->setString(user->getStringKeyInfo(userkey::kUserName));
            nicknameText->setVisible(false);
        }
        userIdText = seek<engine::ui::Text>(profile, kUserIdText);
        if (userIdText != nullptr) {
            userIdText->setString(decimal(user->getIntegerKeyInfo(userkey::kUserId)));
            userIdText->setVisible(false);
        }
    }

    bindToBar(seek<Button>(header, kShopButton), &TopNodeManager::shopClickEvent);
    bindToBar(seek<Button>(header, kUpgradeButton), &TopNodeManager::shopShowPropClickEvent);
    // Both upgrade buttons lead to the same handler and so to the same tip.
    bindToBar(seek<Button>(header, kUpgradeButton2), &TopNodeManager::shopShowPropClickEvent);
    Button* offers = seek<Button>(header, kOffersButton);
    bindToBar(offers, &TopNodeManager::shopClickEvent);
    if (offers != nullptr) {
        offers->setVisible(false);
        offers->setEnabled(false);
    }
    bindToBar(seek<Button>(header, kStaminaButton), &TopNodeManager::tiliClickEvent);

    bottomHiddenPanel = seek<engine::Node>(bottomBar.get(), kHiddenPanel);
    if (bottomHiddenPanel != nullptr) bottomHiddenPanel->setVisible(false);

    if (offers != nullptr && anyOfferWithBonus()) {
        engine::LayoutNode* mark = engine::LayoutReader::createNode(kOffersMarkFile);
        engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kOffersMarkFile);
        mark->runAction(timeline);
        // Loops, unlike the bottom bar's timeline, which plays once.
        timeline->gotoFrameAndPlay(0, true);
        const engine::Size size = offers->getContentSize();
        // Set in from the button's top-right corner: a button of 80 x 60 puts the mark at 60, 50.
        mark->setPosition(size.width - kOffersMarkInsetX, size.height - kOffersMarkInsetY);
        offers->addChild(mark);
    }
}

// Needs a host and an anchor that already has a parent, since the toggle button goes into that
// parent. Otherwise it asserts and returns with nothing changed.
void TopNodeManager::addBottomNode(engine::Node* host, engine::Node* anchor, float dx, float dy) {
    if (host == nullptr || anchor == nullptr || anchor->getParent() == nullptr) {
        ENGINE_ASSERT(false, "TopNodeManager::addBottomNode: no host or no anchor in a layout");
        return;
    }
    engine::Node* area = anchor->getParent();
    // Runs before the toggle button is added, so the toggle is not hidden along with the others.
    for (engine::Node* child : area->getChildren()) child->setVisible(false);
    // A node can have just one parent, so the bar leaves its old host first. Without clean-up its
    // running actions are kept, and the counted pointer keeps the bar itself.
    if (bottomBar->getParent() != nullptr) bottomBar->removeFromParentAndCleanup(false);

    toggleButton = Button::create(kToggleNormal, kTogglePressed, kTogglePressed);
    toggleButton->setName(kToggleButton);
    // The offsets add to the button's starting position, within the coordinates of the anchor's
    // parent.
    toggleButton->setPosition(toggleButton->getPosition() + engine::Vec2{dx, dy + kToggleExtraDy});
    area->addChild(toggleButton, kBottomZOrder);
    bindToBar(toggleButton, &TopNodeManager::bottomClickEvent);

    if (!UserInfo::getInstance()->getAllFriendRequest().empty()) {
        if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kFriendMarkFrame)) {
            mark->setPositionX(kFriendMarkX);
            anchor->addChild(mark);
        }
    }

    engine::Node* closePanel = seek<engine::Node>(bottomBar.get(), kClosePanel);
    // The name check keeps a second call on the same bar from adding another close button; the
    // space button below is guarded in the same way.
    if (closePanel != nullptr && closePanel->getChildByName(kCloseButton) == nullptr) {
        Button* close = emptyButton();
        close->setName(kCloseButton);
        const engine::Size size = close->getContentSize();
        // An empty picture would make the divisions below divide by zero, so the scale is then
        // left as it is.
        if (size.width > 0.f && size.height > 0.f) {
            // Stretches the picture to 40 units a side, whatever its size: a width of 20 gets
            // scale 2.
            close->setScaleX(kCloseButtonSide / size.width);
            close->setScaleY(kCloseButtonSide / size.height);
        }
        close->setPosition(close->getPosition() + engine::Vec2{kCloseButtonDx, 0.f});
        closePanel->addChild(close, kBottomZOrder);
        bindToBar(close, &TopNodeManager::bottomClickEvent);
    }

    engine::Node* background = seek<engine::Node>(bottomBar.get(), kBackground);
    if (background != nullptr && background->getChildByName(kSpaceButton) == nullptr) {
        Button* space = emptyButton();
        space->setName(kSpaceButton);
        // With its origin at the bottom-left corner the button grows over the background from
        // there; a centred anchor would leave its middle on that corner.
        space->setAnchorPoint(engine::Vec2{0.f, 0.f});
        const engine::Size size = space->getContentSize();
        const engine::Size target = background->getContentSize();
        if (size.width > 0.f && size.height > 0.f) {
            // A background 600 wide and a picture 20 wide give scale 30. The button gets no click
            // listener; it only covers the background.
            space->setScaleX(target.width / size.width);
            space->setScaleY(target.height / size.height);
        }
        background->addChild(space, kBottomZOrder);
    }

    refreshTaskTanhaoState();
    host->addChild(bottomBar.get());
    // The host starts hidden and the toggle visible. bottomClickEvent relies on this opposite
    // state.
    host->setVisible(false);
}

// Serves both the toggle and the close button. Opening the host hides the toggle, and closing it
// brings the toggle back, so one of the two is on view at a time.
void TopNodeManager::bottomClickEvent(engine::Ref*) {
    engine::Node* host = bottomBar->getParent();
    // The bar has no parent before addBottomNode, and then there is nothing to fold.
    if (host == nullptr) return;
    host->setVisible(!host->isVisible());
    if (toggleButton != nullptr) toggleButton->setVisible(!host->isVisible());
}

void TopNodeManager::refreshTaskTanhaoState() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr) return;
    // Null both when the scene has no child of this name and when that child is of another type.
    auto* hub = dynamic_cast<PlaneSelectLayer*>(running->getChildByName(kHubName));
    if (hub == nullptr) return;
    // Event tasks never show the mark.
    TaskData* tasks = TaskData::getInstance();
    // Passes false as well as true, so the mark also goes away once no task of these three types
    // needs it.
    hub->showTaskTag(tasks->isShowTanhao(TASK_DAILY) || tasks->isShowTanhao(TASK_NORMAL) ||
                     tasks->isShowTanhao(TASK_ACHIEVEMENT));
}

void TopNodeManager::updateCurTotalFighting(bool) {}

void TopNodeManager::settingClickEvent(engine::Ref* sender) {
    // Calling an empty std::function throws, so a click without a callback set is ignored. The
    // task, bag and friends handlers do the same.
    if (settingCallback) settingCallback(sender);
}

void TopNodeManager::taskClickEvent(engine::Ref* sender) {
    if (taskCallback) taskCallback(sender);
}

void TopNodeManager::bagClickEvent(engine::Ref* sender) {
    if (bagCallback) bagCallback(sender);
}

void TopNodeManager::friendClickEvent(engine::Ref* sender) {
    if (friendCallback) friendCallback(sender);
}

// Reached from the shop button and the offers button, which setCurTopNodeListen binds to the same
// handler.
void TopNodeManager::shopClickEvent(engine::Ref*) { showTip(kShopTip); }

void TopNodeManager::shopShowPropClickEvent(engine::Ref*) { showTip(kUpgradeTip); }

void TopNodeManager::tiliClickEvent(engine::Ref*) {}

void TopNodeManager::showTip(const char* text) {
    // The box becomes a child of this bar, so it goes when the bar goes. Plain ASCII has the same
    // bytes in GBK and UTF-8, so the English tips need no special form. A null box is skipped.
    if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(text), nullptr)) addChild(box, kTipZOrder);
}
