// How a battle ends: what the dead plane drops, whether it comes back (the assist's first
// death, a free revive, a life, a paid revive) or the battle is lost, and how a win is staged
// (stage-end story, victory banner, fly-out, result screen).
#include <string>

#include "Braid/BraidData.h"
#include "bridge/JavaRequests.h"
#include "bullet/ArmatureNoLoop.h"
#include "common/File/JsonSave.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/ui/Text.h"
#include "plane/Plane.h"
#include "plane/WingPlane.h"
#include "scene/LayerJuqing.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"

namespace {

constexpr int kModeCampaign = 0;
constexpr int kModeChallenge = 1;
constexpr int kModeLaserTrap = 2;
constexpr int kModeMeteor = 3;
// Levels count from 0, so levels 0 to 4, five in all, give the free revive.
constexpr int kFreeReviveLastLevel = 4;
// Compared with reviveOfferCount: at 0, 1 or 2 the player is still asked, at 3 the battle is lost
// without asking.
constexpr int kPaidRevivesAllowed = 3;
constexpr float kDieAnimationSpeed = 1.f;
constexpr int kReviveLives = 2;
constexpr float kGiveUpSeconds = 1.f;
constexpr float kEndStoryDelay = 3.f;
constexpr int kPhaseEnd = 2;

constexpr int kResultWon = 0;
constexpr int kResultLost = 1;
// The challenge screen gets this value after a defeat and after a win alike, as the outcome there
// is not told by won or lost.
constexpr int kResultNone = -1;

// The death drop: gem types and group sizes.
constexpr int kGemSmall = 0;
constexpr int kGemMiddle = 1;
constexpr int kGemLarge = 2;
constexpr int kLargeGems = 2;
constexpr int kMiddleGems = 5;
constexpr int kSmallGems = 10;
constexpr int kDroppedUpgrades = 2;

constexpr const char* kWinBanner = "tongyong_shenglitishi";
constexpr const char* kWinBannerMovement = "Animation1";
constexpr int kWinBannerZOrder = 19;

constexpr int kTutorialStepDone = 2;
constexpr int kTutorialStepWinning = 1;

void storeCount(const char* key, int value) { UserInfo::getInstance()->setIntegerUserInfo(key, value); }

}  // namespace

// Must run while the plane still exists, as its position is where everything drops. Laser trap
// battles drop nothing.
void MainGameLayer::planeDieDropOut() {
    UserInfo* user = UserInfo::getInstance();
    if (user->getGameMode() == kModeLaserTrap) return;
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    const engine::Vec2 at = plane->getPlanePosition(true);
    auto upgrade = [this, &at] {
        addProp(kPropWeaponUpgrades, at);
        // Prop types count from 1 and the array from 0, hence the minus one. Every addProp here is
        // paired with such a count.
        ++propCountArray[kPropWeaponUpgrades - 1];
    };
    // The group size goes to addGem with each gem as well as setting the number of rounds. Only a
    // gem that addGem reports as made is counted as having appeared.
    auto gems = [this, &at](int type, int count) {
        for (int i = 0; i < count; ++i)
            if (addGem(type, count, at)) LevelData::getInstance()->addScoreGemAppearByType(type);
    };
    // With two or more lives left only two weapon upgrades fall. With one or none the drop is two
    // upgrades, two large gems, an armor, five middle gems and ten small ones.
    if (user->lifeNum >= 2) {
        for (int i = 0; i < kDroppedUpgrades; ++i) upgrade();
        return;
    }
    for (int i = 0; i < kLargeGems; ++i) {
        upgrade();
        if (addGem(kGemLarge, kLargeGems, at)) LevelData::getInstance()->addScoreGemAppearByType(kGemLarge);
    }
    addProp(kPropArmor, at);
    ++propCountArray[kPropArmor - 1];
    gems(kGemMiddle, kMiddleGems);
    gems(kGemSmall, kSmallGems);
}

// Plane and wings back in the battle, fire on, steering on.
void MainGameLayer::reviveInPlace() {
    if (Plane* plane = Plane::getCurInstance()) plane->setRevivePlane();
    if (wingsTakePart()) {
        if (WingPlane* wings = WingPlane::getCurInstance()) wings->WingRevive();
    }
    startPlaneFire();
    setPlaneMoveState(true);
}

// The shared way out of a battle. Updates and triggers are taken down before the scene changes, so
// neither acts on a battle that is over. Values the next screen needs, such as battleSeconds, must
// be set before this call.
void MainGameLayer::switchToResult(int sceneType, int argument) {
    BraidData::getInstance()->resetData();
    unschedule(kLayerUpdateKey);
    eraseBattleTriggers();
    SceneManager::shareSceneManager()->runScene(static_cast<SceneType>(sceneType), argument);
}

// The first rule that fits decides, so the order is the rule: zhuzhan, free revive, life,
// challenge defeat, spent offers, and last the offer itself. A campaign death on level 3 with
// chufaLearn unset therefore costs no life, while on level 5 it does.
void MainGameLayer::planeDieCallback() {
    UserInfo* user = UserInfo::getInstance();
    if (user->zhuzhanSelected) {
        // The flag is dropped first, so the next death falls through to the ordinary rules. No
        // life is taken for this one.
        user->zhuzhanSelected = false;
        resetUserPlane(false);
        unschedule(kZhuzhanTimerKey);
        if (zhuzhanNode != nullptr) {
            zhuzhanNode->removeFromParent();
            // The pointer is cleared with the removal, as the parent's hold on the node may have
            // been the last one.
            zhuzhanNode = nullptr;
        }
        return;
    }
    const int mode = user->getGameMode();
    if (mode == kModeCampaign && user->curLevel >= 0 && user->curLevel <= kFreeReviveLastLevel && !user->chufaLearn) {
        reviveInPlace();
        return;
    }
    if (user->lifeNum >= 1) {
        if (Plane* plane = Plane::getCurInstance()) plane->setRevivePlane();
        if (wingsTakePart()) {
            if (WingPlane* wings = WingPlane::getCurInstance()) wings->WingRevive();
        }
        // The life is taken, stored and then shown, so the saved count and the display agree. With
        // lifeNum at 1 this revive leaves 0, and the next death goes on to the rules below.
        --user->lifeNum;
        storeCount(userkey::kLifeNum, user->lifeNum);
        updateLifeCount();
        startPlaneFire();
        setPlaneMoveState(true);
        return;
    }
    if (mode == kModeChallenge) {
        // The time is handed over before the switch, as it is kept in this layer and the result
        // screen replaces the layer.
        user->battleSeconds = challengeSeconds;
        if (EnemyManager* waves = EnemyManager::peekInstance()) waves->idle();
        switchToResult(SCENE_CHALLENGE_WIN, kResultNone);
        return;
    }
    if (user->reviveOfferCount >= kPaidRevivesAllowed) {
        if (EnemyManager* waves = EnemyManager::peekInstance()) waves->idle();
        switchToResult(SCENE_WIN, kResultLost);
        return;
    }
    // Only the request is raised here. Fire and steering stay off, as planeDieForQTE left them,
    // until choiceFuhuo turns them on again or choiceGiveup ends the battle.
    needShowRevive = true;
}

// Starts the death; what follows it is decided in planeDieCallback, which the animation calls when
// it ends. Shield and GOD state are not tested here, so callers must have done so.
void MainGameLayer::planeDieForQTE() {
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    plane->DieAnimation(kDieAnimationSpeed, [this] { planeDieCallback(); });
    if (wingsTakePart()) {
        if (WingPlane* wings = WingPlane::getCurInstance()) wings->WingDie();
    }
    planeDieDropOut();
    stopPlaneFire();
    setPlaneMoveState(false);
    showPlaneDieShakeScreen();
}

void MainGameLayer::choiceFuhuo() {
    UserInfo* user = UserInfo::getInstance();
    // Lives are set to two, not added to; the offer is only reached with none left. Each charge,
    // by contrast, goes up by one from whatever it was.
    user->lifeNum = kReviveLives;
    storeCount(userkey::kLifeNum, user->lifeNum);
    ++user->bishaNum;
    ++user->cibaoNum;
    storeCount(userkey::kBishaNum, user->bishaNum);
    storeCount(userkey::kCibaoNum, user->cibaoNum);
    if (bishaNumText != nullptr) bishaNumText->setString(std::to_string(user->bishaNum));
    if (cibaoNumText != nullptr) cibaoNumText->setString(std::to_string(user->cibaoNum));
    if (Plane* plane = Plane::getCurInstance()) plane->setRevivePlane();
    if (wingsTakePart()) {
        if (WingPlane* wings = WingPlane::getCurInstance()) {
            wings->WingRevive();
            // Only the paid revive also places the wings anew; the other revives stop at
            // WingRevive.
            wings->initPosWithMode(true);
        }
    }
    startPlaneFire();
    setPlaneMoveState(true);
    updateLifeCount();
}

void MainGameLayer::choiceGiveup() {
    UserInfo* user = UserInfo::getInstance();
    user->lifeNum = 0;
    storeCount(userkey::kLifeNum, 0);
    if (EnemyManager* waves = EnemyManager::peekInstance()) waves->setUpdateSwitch(false);
    // Updates stop now and not only in switchToResult, so the battle stands still during the
    // second of waiting.
    unschedule(kLayerUpdateKey);
    runAction(engine::Sequence::create(engine::DelayTime::create(kGiveUpSeconds), engine::CallFunc::create([this] {
                                           SceneManager* scenes = SceneManager::shareSceneManager();
                                           scenes->setProSceneType(SCENE_WIN);
                                           const int mode = UserInfo::getInstance()->getGameMode();
                                           // Laser trap and meteor battles end on the
                                           // SCENE_JIANGLI_WIN screen, and the scene type set just
                                           // above is replaced to match it.
                                           if (mode == kModeLaserTrap || mode == kModeMeteor) {
                                               scenes->setProSceneType(SCENE_JIANGLI_WIN);
                                               switchToResult(SCENE_JIANGLI_WIN, kResultLost);
                                           } else {
                                               switchToResult(SCENE_WIN, kResultLost);
                                           }
                                       }),
                                       nullptr));
    // These calls run at once, not after the wait: runAction only queues the sequence and returns.
    postTiaozhan("1");
    postCibao();
    postBisha();
}

// The charges as the offer stored them, into the player's data and the counters.
void MainGameLayer::reloadCharges() {
    UserInfo* user = UserInfo::getInstance();
    // The stored counts replace the ones in memory, so a purchase must be in the store before this
    // runs, and a change made only in memory would be lost.
    user->bishaNum = user->getIntegerKeyInfo(userkey::kBishaNum);
    user->cibaoNum = user->getIntegerKeyInfo(userkey::kCibaoNum);
    if (bishaNumText != nullptr) bishaNumText->setString(std::to_string(user->bishaNum));
    if (cibaoNumText != nullptr) cibaoNumText->setString(std::to_string(user->cibaoNum));
}

void MainGameLayer::choiceDaojuBuyToBisha() {
    reloadCharges();
    // The counts must be reloaded first, so that the handler works with the charge just bought. It
    // is called without a sender and so cannot rely on one.
    bishaBtnCallBack(nullptr);
}

void MainGameLayer::choiceDaojuBuyToCibao() {
    reloadCharges();
    cibaoBtnCallBack(nullptr);
}

// Tested before the wings are touched in death, revive and gate alike, so below this tutorial step
// they are left out of all of these.
bool MainGameLayer::wingsTakePart() { return UserInfo::getInstance()->getJiaoxueJindu() >= kWingTutorialStep; }

// May run twice for one win. The first call can lead to the end story and return; a later call
// finds isEndJuqingShown set and goes on to the banner.
void MainGameLayer::showWinAfterDelay(float delay) {
    if (challengeTimeText != nullptr && challengeTimeText->isVisible()) {
        unschedule(kChallengeTimerKey);
        challengeTimeText->setVisible(false);
    }
    stopPlaneFire();
    UserInfo* user = UserInfo::getInstance();
    const bool campaign = user->getGameMode() == kModeCampaign;
    const int level = user->curLevel;
    const bool levelInRange = level >= 0 && level < UserInfo::kCampaignStages;
    // The range test has to come first, since the level is used as an index and && stops before an
    // invalid one is read.
    const bool firstWin = campaign && levelInRange && !user->isJinruLevel[static_cast<size_t>(level)];
    // The story lookup counts from 1, so level 0 asks for story 1. The level is not marked as won
    // on this branch, so firstWin still holds on the later call and the mark is made then.
    if (firstWin && !isEndJuqingShown && isHaveDuihua(level + 1)) {
        if (juqingLayer != nullptr) juqingLayer->setJieduan(kPhaseEnd);
        isEndJuqingShown = true;
        // The story has its own wait of three seconds; the delay passed in is used only for the
        // banner.
        runAction(engine::Sequence::create(engine::DelayTime::create(kEndStoryDelay),
                                           engine::CallFunc::create([this] { showJuqing(); }), nullptr));
        return;
    }
    if (firstWin) {
        // Set in memory and in the store together, so the level counts as won both in this session
        // and after a restart.
        user->isJinruLevel[static_cast<size_t>(level)] = true;
        user->setBoolUserInfo(userKeyFor(userkey::kIsJinruLevel, level).c_str(), true);
    }
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this] {
            // The unused node parameter lets the same lambda serve as the banner's finish callback
            // and be called directly. Without a plane there is no fly-out to wait for, so the
            // result is shown at once.
            auto flyOut = [this](engine::Node*) {
                setPlaneMoveState(false);
                if (Plane* plane = Plane::getCurInstance())
                    plane->doMoveOutAction([this] { showWinView(); });
                else
                    showWinView();
            };
            // A banner whose animation is not loaded would never finish: the plane leaves at once.
            ArmatureNoLoop* banner = engine::ArmatureDataManager::getInstance()->getArmatureData(kWinBanner) != nullptr
                                         ? ArmatureNoLoop::create(kWinBanner, kWinBannerMovement, 0.f)
                                         : nullptr;
            if (banner == nullptr) {
                flyOut(nullptr);
                return;
            }
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            // Centred, two thirds of the way up: a visible size of 640 by 960 gives (320, 640).
            banner->setPosition(visible.width / 2.f, visible.height / 3.f * 2.f);
            banner->setFinishCallback(flyOut);
            addChild(banner, kWinBannerZOrder);
        }),
        nullptr));
}

void MainGameLayer::showWinView() {
    // The flag makes the ending happen once. A second call would add the combo score and switch
    // scenes again.
    if (isBraidEntered) return;
    isBraidEntered = true;
    LevelData* record = LevelData::getInstance();
    // The combo is paid before it is reset, at 100 points a step: a combo of 12 adds 1200.
    record->addScoreCombo(record->getCurCombo() * 100);
    updateCurScore();
    record->setCurCombo(0);
    UserInfo* user = UserInfo::getInstance();
    // The tutorial moves on only from step 1 to step 2, so a later win cannot set back a player
    // who is further on.
    if (user->getIntegerKeyInfo(userkey::kTutorialStep) == kTutorialStepWinning)
        user->setIntegerUserInfo(userkey::kTutorialStep, kTutorialStepDone);
    if (EnemyManager* waves = EnemyManager::peekInstance()) waves->idle();
    // The layer lets go of the waves after idling them, so nothing after this point may use
    // enemyManager without a null test.
    enemyManager = nullptr;
    user->battleSeconds = challengeSeconds;
    const int mode = user->getGameMode();
    if (mode == kModeChallenge)
        switchToResult(SCENE_CHALLENGE_WIN, kResultNone);
    else if (mode == kModeCampaign)
        switchToResult(SCENE_WIN, kResultWon);
    else
        switchToResult(SCENE_JIANGLI_WIN, kResultWon);
}
