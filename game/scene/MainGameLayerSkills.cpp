// The two battle skills and the friend assist: the ultimate strike and the magnetic storm spend
// a stored charge and cool down for 3 s (then a 0.2 s pop of the button group); the assist
// swaps in a borrowed fighter for 15 s, once per battle.
#include <string>

#include "common/PhysicsCategory.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Sprite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Progress.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "plane/Plane.h"
#include "plane/WingPlane.h"
#include "prop/HaoYouZhuZhanShow.h"
#include "scene/LayerTask.h"
#include "scene/MainGameLayer.h"

namespace {

// The button stays locked for 3.2 s in all when it has a group: 3 s of timer, then two scale steps
// of 0.1 s each.
constexpr float kCooldownSeconds = 3.f;
constexpr float kPopSeconds = 0.1f;
constexpr float kPopScale = 1.2f;
constexpr float kFullPercent = 100.f;

constexpr int kTaskTriggerStrike = 6;

// Also the starting value of the countdown, which drops by one per tick, so the tick has to stay
// at one second for this to mean seconds.
constexpr int kAssistSeconds = 15;
constexpr float kAssistTick = 1.f;
constexpr int kAssistPlaneType = 1;
constexpr int kAssistWingType = 1;
constexpr int kAssistLevel = 50;
constexpr float kArrivalShieldSeconds = 3.f;
constexpr float kArrivalRageSeconds = 3.f;

void showCount(engine::ui::Text* text, int count) {
    if (text != nullptr) text->setString(std::to_string(count));
}

// Keeps a node that runs the current callback alive until the frame ends, then removes it.
void removeSafely(engine::Node* node) {
    if (node == nullptr) return;
    // The parent may hold the last reference, so an extra one is taken before the removal;
    // autorelease() gives it back later.
    node->retain();
    node->autorelease();
    node->removeFromParent();
}

}  // namespace

// The strike's group is also what the cooldown timer attaches to and what the introduction guide
// copies its button from, so it has to be set before either is used.
void MainGameLayer::setSkillWidgets(engine::Node* bisha, engine::Node* cibao, engine::ui::Text* bishaNum,
                                    engine::ui::Text* cibaoNum) {
    bishaNode = bisha;
    cibaoNode = cibao;
    bishaNumText = bishaNum;
    cibaoNumText = cibaoNum;
}

// The three belong together: when the assist ends, the node is removed and all three fields are
// cleared.
void MainGameLayer::setZhuzhanWidgets(engine::Node* node, engine::ui::Button* button, engine::ui::TextAtlas* countdown) {
    zhuzhanNode = node;
    zhuzhanBtn = button;
    zhuzhanCDText = countdown;
}

// The radial timer runs full to empty over 3 s on the button group; the group then pops and the
// skill is ready. A timer outside any group ends the cooldown at once when the time is up.
void MainGameLayer::startSkillCooldown(engine::ProgressTimer*& timer, engine::Node* group, bool& flag) {
    // Locks the skill before anything else. The lambdas below hold this flag by reference, so it
    // must be a variable that outlives them, such as the layer's own members passed in here.
    flag = true;
    // The timer is created on first use and stored through the reference, so later cooldowns reuse
    // the same one.
    if (timer == nullptr && group != nullptr) {
        timer = engine::ProgressTimer::create(engine::Sprite::create());
        if (timer != nullptr) group->addChild(timer);
    }
    if (timer != nullptr && timer->getParent() != nullptr) {
        // Drops a leftover run, then a step of zero length fills the timer before it drains.
        timer->stopAllActions();
        timer->runAction(engine::Sequence::create(engine::ProgressTo::create(0.f, kFullPercent),
                                                  engine::ProgressFromTo::create(kCooldownSeconds, kFullPercent, 0.f),
                                                  nullptr));
    }
    engine::ProgressTimer* t = timer;
    // The wait runs on the layer and not on the timer, so the lock is lifted even when there is no
    // timer to show.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kCooldownSeconds), engine::CallFunc::create([t, &flag] {
            engine::Node* owner = t != nullptr ? t->getParent() : nullptr;
            // With no group to pop, the skill is ready after exactly 3 s.
            if (owner == nullptr) {
                flag = false;
                return;
            }
            owner->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopSeconds, kPopScale),
                                                      engine::ScaleTo::create(kPopSeconds, 1.f),
                                                      engine::CallFunc::create([&flag] { flag = false; }), nullptr));
        }),
        nullptr));
}

// Works only in a running fight and outside the cooldown. With no charge left it spends nothing
// and raises the purchase request instead.
void MainGameLayer::bishaBtnCallBack(engine::Ref*) {
    if (curState != STATE_FIGHTING || isBishaCD) return;
    UserInfo* user = UserInfo::getInstance();
    if (user->bishaNum < 1) {
        needShowBishaPush = true;
        return;
    }
    // The count in memory is lowered first, since both the saved value and the number on the
    // button are taken from it.
    --user->bishaNum;
    user->setIntegerUserInfo(userkey::kBishaNum, user->bishaNum);
    showCount(bishaNumText, user->bishaNum);
    LevelData* record = LevelData::getInstance();
    record->setUseBishaCount(record->getUseBishaCount() + 1);
    TaskData::getInstance()->triggerTask(TASK_DAILY, kTaskTriggerStrike, 1, false);
    showSeckill();
    startSkillCooldown(bishaCDTimer, bishaNode, isBishaCD);
}

// Only the button path checks the fight state; userCiBao() itself checks just the cooldown and the
// charges.
void MainGameLayer::cibaoBtnCallBack(engine::Ref*) {
    if (curState == STATE_FIGHTING) userCiBao();
}

void MainGameLayer::userCiBao() {
    if (isCibaoCD) return;
    UserInfo* user = UserInfo::getInstance();
    if (user->cibaoNum <= 0) {
        needShowCibaoPush = true;
        return;
    }
    // Reached only with at least one charge, so the stored count cannot drop below zero here.
    --user->cibaoNum;
    user->setIntegerUserInfo(userkey::kCibaoNum, user->cibaoNum);
    showCount(cibaoNumText, user->cibaoNum);
    LevelData* record = LevelData::getInstance();
    record->setUseCibaoCount(record->getUseCibaoCount() + 1);
    showStorm();
    startSkillCooldown(cibaoCDTimer, cibaoNode, isCibaoCD);
}

// Starts the assist: shows the arrival, starts the countdown, and sends the player's fighter out.
// The swap itself waits for the move-out to finish.
void MainGameLayer::zhuzhanBtnCallBack(engine::Ref*) {
    if (HaoYouZhuZhanShow* arrival = HaoYouZhuZhanShow::create()) addChild(arrival, HaoYouZhuZhanShow::kZOrder);
    if (zhuzhanCDText != nullptr) {
        // The text's tag holds the seconds left, and zhuzhanCDTimer() reads it back from there.
        zhuzhanCDText->setTag(kAssistSeconds);
        zhuzhanCDText->setString(std::to_string(kAssistSeconds));
        zhuzhanCDText->setVisible(true);
    }
    schedule([this](float dt) { zhuzhanCDTimer(dt); }, kAssistTick, kZhuzhanTimerKey);
    // A second press would restart the countdown, so the button is disabled for the rest of its
    // life.
    if (zhuzhanBtn != nullptr) zhuzhanBtn->setEnabled(false);
    setPlaneMoveState(false);
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    // The leaving fighter is set to GOD and stops firing; resetUserPlane() later replaces it and
    // starts the fire again.
    plane->setIsGOD(true);
    stopPlaneFire();
    plane->doMoveOutAction([this] { resetUserPlane(true); });
}

void MainGameLayer::zhuzhanCDTimer(float) {
    // Fourteen ticks take the tag from 15 to 1 and the fifteenth ends the assist. Without a
    // countdown text the first tick ends it.
    const int left = zhuzhanCDText != nullptr ? zhuzhanCDText->getTag() : 1;
    if (left > 1) {
        zhuzhanCDText->setTag(left - 1);
        zhuzhanCDText->setString(std::to_string(left - 1));
        return;
    }
    unschedule(kZhuzhanTimerKey);
    if (zhuzhanNode != nullptr) {
        zhuzhanNode->removeFromParent();
        // The button and the countdown go with the node, so their pointers are cleared along with
        // it.
        zhuzhanNode = nullptr;
        zhuzhanBtn = nullptr;
        zhuzhanCDText = nullptr;
    }
    setPlaneMoveState(false);
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    plane->setIsGOD(true);
    stopPlaneFire();
    plane->doMoveOutAction([this] { resetUserPlane(false); });
}

// Replaces fighter and wings, with the borrowed set or the player's own. It runs as the old
// fighter's move-out callback.
void MainGameLayer::resetUserPlane(bool assist) {
    UserInfo* user = UserInfo::getInstance();
    if (assist) {
        // Only the current fighter and wing are overwritten. The player's choice stays under its
        // saved keys, which is where the return trip reads it.
        user->setCurPlaneInfo(kAssistPlaneType);
        user->setCurWingInfo(kAssistWingType);
        user->curPlaneLevel = kAssistLevel;
        user->curWingLevel = kAssistLevel;
    } else {
        user->setCurPlaneInfo(user->getIntegerKeyInfo(userkey::kSelectPlane));
        user->setCurWingInfo(user->getIntegerKeyInfo(userkey::kSelectWing));
    }
    // The old fighter's own action is still calling this, so it must not be destroyed on the spot.
    removeSafely(Plane::getCurInstance());
    plane = Plane::create();
    if (plane == nullptr) return;
    Plane::setCurInstance(plane);
    plane->setDefaultPlaneScale(true);
    if (engine::PhysicsBody* body = plane->getPlanePhysicsBody()) Plane::setBitmask(body, CATEGORY_PLANE, 0, kPlaneContactMask);
    plane->setPlaneCategory(CATEGORY_PLANE);
    addChild(plane, kPlaneZOrder);

    // The wings are swapped after the fighter; if new ones cannot be created, the fighter plays on
    // without them.
    removeSafely(WingPlane::getCurInstance());
    WingPlane* wings = WingPlane::create();
    if (wings != nullptr) {
        WingPlane::setCurInstance(wings);
        wings->setDefaultWingScale(true);
        addChild(wings, kPlaneZOrder);
    }

    plane->setRevivePlane();
    if (wings != nullptr) wings->WingRevive();
    // Ends the hold set when the old fighter was sent out: fire first, then steering.
    startPlaneFire();
    setPlaneMoveState(true);
    plane->addFanghuzhao(kArrivalShieldSeconds);
    plane->setIntensifyCount(Plane::kRageLevel, kArrivalRageSeconds, true, true);
    plane->addFanghuzhao(kArrivalShieldSeconds);
}
