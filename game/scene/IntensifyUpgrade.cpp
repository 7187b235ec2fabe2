// The hangar's upgrade button: one accepted touch is one step up the shown plane's ladder (or
// the purchase of a plane not owned); holding the finger repeats level-up steps every 300 ms.
#include <algorithm>
#include <array>
#include <string>

#include "common/AudioManager.h"
#include "common/TimeHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "offers/PushManager.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/IntensifyCosts.h"
#include "scene/IntensifyEffectLayer.h"
#include "scene/IntensifyLayer.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerTask.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/TopNodeManager.h"

namespace {

using engine::ui::TouchEventType;

// Scheduling, the check for a running timer and both places that stop it must use this same name.
constexpr const char* kLongPressTimer = "IntensifyLayer.levelUpCallBack";
constexpr const char* kClickSound = "audio/eft_click.ogg";
constexpr const char* kUpgradeSound = "audio/eft_qianghua.ogg";
constexpr int kFighterTags = 4;
constexpr int kEffectZOrder = 5;
constexpr int kZuanshiOfferZOrder = 3;
constexpr float kResetRageSeconds = 5.f;

// Tutorial steps whose tap ends the guide's step and starts no long press.
constexpr std::array<int, 3> kGuidedUpgradeSteps = {-42, -39, -28};

constexpr const char* kShortGold = "Insufficient Gold！";
constexpr const char* kShortEnergy = "Insufficient Energy！";
constexpr const char* kShortDiamonds = "Insufficient gems！";
constexpr const char* kShortMaterials = "Insufficient materials！";

struct Task {
    LayerTaskType type;
    int kind;
};
constexpr Task kLevelUpTasks[] = {{TASK_DAILY, 9},       {TASK_ACHIEVEMENT, 0}, {TASK_ACHIEVEMENT, 1},
                                  {TASK_ACHIEVEMENT, 2}, {TASK_ACHIEVEMENT, 3}, {TASK_ACHIEVEMENT, 4},
                                  {TASK_ACHIEVEMENT, 5}, {TASK_ACHIEVEMENT, 6}, {TASK_ACHIEVEMENT, 7}};
constexpr Task kEvolveTasks[] = {{TASK_ACHIEVEMENT, 8},  {TASK_ACHIEVEMENT, 9},  {TASK_ACHIEVEMENT, 10},
                                 {TASK_ACHIEVEMENT, 11}, {TASK_ACHIEVEMENT, 12}, {TASK_ACHIEVEMENT, 13},
                                 {TASK_ACHIEVEMENT, 14}, {TASK_ACHIEVEMENT, 15}};
constexpr Task kWingTopTasks[] = {{TASK_ACHIEVEMENT, 33}, {TASK_ACHIEVEMENT, 34}, {TASK_ACHIEVEMENT, 35},
                                  {TASK_ACHIEVEMENT, 36}};
// Normal tasks of an evolution, by the tag and the stage the evolution opens.
struct EvolveTask {
    int tag;
    int stage;
    int kind;
};
// The stage compared is that of the row being paid for: tag 4 evolving from a row of stage 2
// counts normal task 10. Tags without an entry count no normal task.
constexpr EvolveTask kEvolveStageTasks[] = {{0, 1, 2}, {0, 2, 9}, {1, 1, 13}, {4, 1, 3}, {4, 2, 10}};

template <size_t N>
void trigger(const Task (&tasks)[N]) {
    for (const Task& task : tasks) TaskData::getInstance()->triggerTask(task.type, task.kind, 1, true);
}

const char* shortageText(int itemId) {
    switch (itemId) {
    case intensify::kGoldItem: return kShortGold;
    case intensify::kEnergyItem: return kShortEnergy;
    case intensify::kDiamondItem: return kShortDiamonds;
    default: return kShortMaterials;
    }
}

void playEffect(const char* file) { AudioManager::getInstance()->playEffect(file, false, 1.f, 0.f, 1.f); }

}  // namespace

// Clears the flag as well as the timer. Lifting the finger stops only the timer and leaves the
// flag set.
void IntensifyLayer::endLongPress() {
    _isLongPress = false;
    unschedule(kLongPressTimer);
}

void IntensifyLayer::levelUpCallBack(float) {
    if (_isLongPress) qianghuaClickEvent(nullptr, TouchEventType::BEGAN);
}

// Both a finger and the long-press timer come in here as BEGAN; a null sender tells the timer's
// calls apart. An accepted touch runs one step or one purchase, and on success starts the timer
// that repeats it while the finger stays down.
void IntensifyLayer::qianghuaClickEvent(engine::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) {
        unschedule(kLongPressTimer);
        // A level-up touch sets the flag even when it was a short tap. The panel is only marked as
        // due here; it opens when the running effect finishes.
        if (_isLongPress) _isLevelUpPending = true;
        return;
    }
    if (type != TouchEventType::BEGAN) return;
    const int64_t now = getCurrentTime();
    // The timer fires every frame, and this check thins its calls to one per 300 ms: after a step
    // at 1000 ms, a call at 1290 is dropped and one at 1300 accepted. The time is taken even if
    // the step then fails.
    if (now - _lastTouchTime < kTouchGapMs) return;
    _lastTouchTime = now;
    // A new step withdraws the panel that was due, so the levels keep adding up towards a later
    // one.
    _isLevelUpPending = false;

    UserInfo* user = UserInfo::getInstance();
    const int step = user->getJiaoxueJindu();
    // At these steps the tap ends the tutorial's guide step and starts no long press.
    _isLianXuAble = std::find(kGuidedUpgradeSteps.begin(), kGuidedUpgradeSteps.end(), step) == kGuidedUpgradeSteps.end();
    if (!_isLianXuAble) {
        if (LayerJiaoXue* overlay = tutorialOverlay()) overlay->hideTheJiaoxue();
    }
    playEffect(kClickSound);

    const bool wing = _viewMode == 1;
    // The tag comes from the current plane but ownership is read by the shown page, so the two
    // agree only while the shown page's plane is the current one.
    const int tag = wing ? user->curWingType + kFighterTags : user->curPlaneType;
    const bool owned = user->getboolKeyInfo(userKeyFor(wing ? userkey::kWingState : userkey::kPlaneState, _curPageIndex).c_str());
    bool evolved = false;
    const bool wentThrough = owned ? runStep(tag, sender == nullptr, evolved) : runPurchase(tag);
    if (!wentThrough) return;
    refreshBarNumbers();
    // An evolution has just ended the long press, so going on would start it again. A purchase
    // does go on, so a finger kept down starts levelling the new plane.
    if (evolved || !_isLianXuAble) return;
    // The timer's own calls reach this line too, so the check keeps a single timer. The interval
    // of 0 means every frame.
    if (!isScheduled(kLongPressTimer)) schedule([this](float dt) { levelUpCallBack(dt); }, 0.f, kLongPressTimer);
    _isLongPress = true;
}

// The order matters: the stops for evolution and top level come first, then the cost check, the
// payment and the new key, and only then effects and tasks, which read the new state. False means
// that nothing was paid.
bool IntensifyLayer::runStep(int tag, bool fromTimer, bool& evolved) {
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    const JsonReader::planeLevelUpData* row = levels->getCurPlaneObj(tag);
    if (row == nullptr) return false;
    // A held finger never pays for an evolution; that takes a fresh touch. Clearing the flag makes
    // the timer's further calls do nothing, and the levels gained so far are shown at once.
    if (row->isEvolution && _isLongPress && fromTimer) {
        _isLongPress = false;
        if (_levelUpCount != 0) showLevelUp(0);
        return false;
    }
    // At the top there is no next row to move to. The panel opens only if this run gained levels,
    // since a count of 0 returns at once.
    if (row->level == levels->getMaxLevelByPlaneType(tag)) {
        endLongPress();
        showLevelUp(0);
        return false;
    }
    const intensify::CostCheck check = intensify::checkCosts(*row);
    if (!check.payable) {
        showTipBox(shortageText(check.shortItem), nullptr);
        return false;
    }
    // Payments start only after the whole price was found payable, so a step is not left half
    // paid.
    for (const auto& [item, amount] : check.payments) saveData(item, amount);

    const bool evolution = row->isEvolution;
    const int stage = row->evolutionStage;
    UserInfo* user = UserInfo::getInstance();
    // The next row is the next id, and the level-up panel relies on this when it subtracts the
    // count. A table whose ids skip breaks both.
    user->setIntegerUserInfo(levels->getDefineByTag(tag), row->id + 1);
    if (evolution) {
        showEvolveEffect();
        evolved = true;
        trigger(kEvolveTasks);
        for (const EvolveTask& task : kEvolveStageTasks)
            if (task.tag == tag && task.stage == stage) TaskData::getInstance()->triggerTask(TASK_NORMAL, task.kind, 1, true);
    } else {
        showInfySucceedEffect();
        trigger(kLevelUpTasks);
    }
    // The key has moved on, so the row is fetched again to see whether this step reached the top
    // level. Only wing planes count these tasks.
    if (tag >= kFighterTags) {
        const JsonReader::planeLevelUpData* now = levels->getCurPlaneObj(tag);
        if (now != nullptr && now->level == levels->getMaxLevelByPlaneType(tag)) trigger(kWingTopTasks);
    }

    // The preview stands still while the effect plays; the effect's finish callback starts the
    // fire again.
    _previewBullet->StopFireBullet();
    _isPreviewRunning = false;
    if (Plane* plane = Plane::getCurInstance()) {
        plane->setIntensifyCount(0, kResetRageSeconds, true, true);
        if (tag < kFighterTags) plane->doInfyOnblur();
    }
    if (tag >= kFighterTags)
        if (WingPlane* wings = WingPlane::getCurInstance()) wings->playWingAnimation("normal");
    return true;
}

// Buys the current plane with diamonds, marks it owned, puts it on the first row of its ladder and
// rebuilds the shown view.
bool IntensifyLayer::runPurchase(int tag) {
    UserInfo* user = UserInfo::getInstance();
    const bool wing = tag >= kFighterTags;
    const int index = wing ? user->curWingType : user->curPlaneType;
    if (index < 0 || index > UserInfo::kPricedPlanes) return false;
    const auto& prices = wing ? user->wingPrice : user->planePrice;
    // The price list starts with plane 1, so plane 3 is priced at position 2. That is why the
    // check above lets the index be equal to kPricedPlanes.
    const int price = index == 0 ? kUnbuyablePrice : prices[static_cast<size_t>(index - 1)];
    if (user->getUserDiamond() < price) {
        // The offer opens only after the tip box calls back, so the price is captured by value. It
        // is the full price, not the missing part.
        showTipBox(kShortDiamonds, [this, price] {
            PushManager::getInstance()->showPushZuanshi(static_cast<float>(price), this, kZuanshiOfferZOrder, false, true);
        });
        return false;
    }
    const int before = user->getUserDiamond();
    user->addUserDiamond(-price);
    if (TopNodeManager* bar = TopNodeManager::getCurInstance()) bar->setDiamondText(std::to_string(before - price).c_str());
    // Ownership and the first ladder key are saved before the pages are rebuilt, because the
    // rebuilt view and the info panel have to show the plane as owned.
    user->setBoolUserInfo(userKeyFor(wing ? userkey::kWingState : userkey::kPlaneState, index).c_str(), true);
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    user->setIntegerUserInfo(levels->getDefineByTag(tag), levels->getFirstKeyByPlaneType(tag));
    if (wing)
        initWingPlanePage();
    else
        initPlanePage();
    showIntensifyInfo();
    return true;
}

// The amount is passed on unchanged, so each payment must already carry the sign that addItem
// expects.
void IntensifyLayer::saveData(int itemId, int amount) { intensify::addItem(itemId, amount); }

void IntensifyLayer::showInfySucceedEffect() {
    _isBtnReady = false;
    ++_levelUpCount;
    addEffect(false);
}

// The evolution counts as a gained level too, so its panel compares the new row with the one
// before it. Ending the long press keeps a held finger from running on into the next level.
void IntensifyLayer::showEvolveEffect() {
    ++_levelUpCount;
    _isBtnReady = false;
    endLongPress();
    addEffect(true);
}

void IntensifyLayer::addEffect(bool evolution) {
    playEffect(kUpgradeSound);
    if (IntensifyEffectLayer* effect = IntensifyEffectLayer::create()) {
        addChild(effect, kEffectZOrder);
        if (evolution)
            effect->doJinjieAct();
        else
            effect->doQianghuaAct();
        effect->setFinishCallback([this, evolution] { onEffectFinished(evolution); });
    }
    // The costs were paid before the effect was added, so the bar shows the reduced amounts while
    // the effect still plays.
    refreshBarNumbers();
    if (TopNodeManager* bar = TopNodeManager::getCurInstance())
        bar->setTiliBar(UserInfo::getInstance()->getIntegerKeyInfo(userkey::kStaminaNum));
}

// Opens the buttons again, shows a panel if one is due and brings the preview back. During a hold
// no panel is due, so four steps and a release give one panel that spans all four.
void IntensifyLayer::onEffectFinished(bool evolution) {
    if (TopNodeManager* bar = TopNodeManager::getCurInstance()) bar->updateCurTotalFighting(false);
    _isBtnReady = true;
    if (evolution)
        showLevelUp(1);
    else if (_isLevelUpPending)
        showLevelUp(0);
    if (_viewMode == 0)
        refreshPlaneByPage(_curPageIndex);
    else
        refreshWingByPage(_curPageIndex);
    // The page is refreshed before the fire starts, so the preview fires with the plane's new row.
    // The two flags choose fighter or wing fire by the view.
    _previewBullet->StartFireBullet(_viewMode == 0, _viewMode == 1, false);
    _isPreviewRunning = true;
    showIntensifyInfo();
}
