// The battle build: listeners, background, HUD from its layout, the actors, the state carried
// back from the treasure stage, lives and the boss bar, then the launch animation or the state
// machine.
#include <algorithm>
#include <array>

#include "Braid/BraidData.h"
#include "bullet/BarrageManager.h"
#include "common/AudioManager.h"
#include "common/File/JsonSave.h"
#include "common/LayoutLookup.h"
#include "common/TextHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/LayerMaps.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"

namespace {

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::TextAtlas;

constexpr int kCampaignMode = 0;
constexpr int kChallengeMode = 1;
constexpr int kLaserTrapMode = 2;
constexpr int kMeteorShowerMode = 3;
// Marks a build as a return from the treasure stage. restoreCarriedState tests for this value,
// while buildLives treats an identify value of 0 as a fresh battle.
constexpr int kBackFromBraid = 2;
// The first two campaign stages have no back key in battle.
constexpr int kFirstStageWithBackKey = 2;

constexpr float kStormMaskMargin = 25.f;
constexpr const char* kSkillCooldownPicture = "particle/daoju_bisha_cd.png";
constexpr const char* kAssistLayout = "aj_1_zhhy1.csb";
const engine::Vec2 kAssistAt{45.f, 190.f};
constexpr int kAssistZOrder = 2;
constexpr int kAssistSeconds = 15;
constexpr const char* kBattleMusic = "audio/bg_guanqia.mp3";
constexpr int kLaunchMovementMax = 3;

constexpr const char* kLifePicture = "plane/life.png";
constexpr int kFreshBattleLives = 2;
constexpr float kLifeX = 21.f;
constexpr float kLifeStep = 50.f;
constexpr float kLifeY = 783.f;

constexpr int kBossBarZOrder = 21;
constexpr int kBossHpZOrder = 22;
const engine::Vec2 kBossBgAt{240.f, 750.f};
const engine::Vec2 kBossBarAt{240.f, 745.f};
const engine::Color3B kBossPurple{194, 59, 224};
const engine::Color3B kBossYellow{242, 211, 0};

// Campaign stage indices whose time-limit mission shows the battle clock.
constexpr std::array<int, 12> kClockStages = {1, 4, 7, 9, 12, 15, 17, 20, 23, 25, 28, 31};
constexpr int kTimeLimitMission = 6;
constexpr int kClockStageEnd = 2;
constexpr float kClockInterval = 1.f;

// A radial, reverse-running cooldown sweep, empty at the start.
engine::ProgressTimer* cooldownSweep(bool flipped) {
    engine::Sprite* picture = engine::Sprite::create(kSkillCooldownPicture);
    picture->setFlippedX(flipped);
    engine::ProgressTimer* sweep = engine::ProgressTimer::create(picture);
    sweep->setType(engine::ProgressTimer::Type::RADIAL);
    sweep->setReverseDirection(true);
    sweep->setPercentage(0.f);
    return sweep;
}

}  // namespace

// True when the current stage has not been entered before and has a dialogue; buildActors then
// holds the enemies back. Stage indices start at 0 but isHaveDuihua is asked with numbers from 1,
// so curLevel 0 reads the flag at index 0 and asks for dialogue 1.
bool MainGameLayer::openingStoryPending() {
    const UserInfo* user = UserInfo::getInstance();
    const int stage = user->curLevel;
    // The range tests must stand before the array access. A stage outside the campaign counts as
    // not entered.
    const bool entered = stage >= 0 && stage < UserInfo::kCampaignStages && user->isJinruLevel[static_cast<size_t>(stage)];
    return !entered && isHaveDuihua(stage + 1);
}

// Decides by mode first: challenge has the clock, the laser and meteor modes do not. A campaign
// stage has it when its end id is 2, or when it is listed and carries mission kind 6. So curLevel
// 4 with that mission shows the clock, while curLevel 5 with it needs the end id as well. The
// text, its reset and the tick all rest on this one test, which keeps them in agreement.
bool MainGameLayer::showsBattleClock() {
    const UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    if (mode == kChallengeMode) return true;
    if (mode != kCampaignMode) return false;
    const LevelData* run = LevelData::getInstance();
    if (run->stageEndId == kClockStageEnd) return true;
    const bool clockStage = std::find(kClockStages.begin(), kClockStages.end(), user->curLevel) != kClockStages.end();
    const bool timeLimit =
        std::find(run->missionKinds.begin(), run->missionKinds.end(), kTimeLimitMission) != run->missionKinds.end();
    return clockStage && timeLimit;
}

// Builds the layer in an order the steps depend on: the HUD and the actors have to exist before
// carried state is written into them, and the launch step follows once that state is in place.
void MainGameLayer::loadFinishCallBack() {
    UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    SceneManager* scenes = SceneManager::shareSceneManager();
    // Modes 0 to 2 are cast unchanged and anything else becomes 3, so a mode of 7 or -1 is treated
    // as the meteor shower.
    scenes->setPlaySort(static_cast<PlaySort>(mode >= kCampaignMode && mode <= kLaserTrapMode ? mode : kMeteorShowerMode));
    // The scene manager records the new scene only after this build: the current one is the
    // scene being left.
    const bool backFromTreasure = scenes->getCurScene() == SCENE_DUOBAO;
    if (mode == kChallengeMode && !backFromTreasure) registerDreamLandTriggers();

    addListeners();
    layerMaps = LayerMaps::create();
    addChild(layerMaps, kBackgroundZOrder);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    stormMask = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, visible.width + 2 * kStormMaskMargin,
                                           visible.height + 2 * kStormMaskMargin);
    stormMask->setPosition(-kStormMaskMargin, -kStormMaskMargin);
    addChild(stormMask, kStormMaskZOrder);
    stormMask->setVisible(false);
    user->setIsBossShowed(false);

    // The key matters: enterBraid unschedules this update by the same key before it switches
    // scenes.
    schedule([this](float dt) { layerUpdate(dt); }, kLayerUpdateKey);
    buildHud();
    buildActors();
    restoreCarriedState();
    if (showsBattleClock()) schedule([this](float dt) { ChallengeTimer(dt); }, kClockInterval, kChallengeTimerKey);
    // When no launch animation is due, gameContentInit runs right here, before buildLives and
    // buildBossBar, so it must not count on the life icons or the boss bar made by this build.
    startLaunchOrContent();
    // Clears the first ten counters only; the array must hold at least ten, and entries past them
    // keep their values.
    std::fill(propCountArray.begin(), propCountArray.begin() + 10, 0);
    AudioManager::getInstance()->playBackgroundMusic(kBattleMusic, true);
    buildLives();
    buildBossBar();
    scheduleUpdate();
    isSlowing = false;
    user->reviveOfferCount = 0;
    if (mode == kChallengeMode && !backFromTreasure) createPercent();
}

void MainGameLayer::addListeners() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    addContactListeners();

    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    touches->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);

    const UserInfo* user = UserInfo::getInstance();
    // Campaign with curLevel 0 or 1 gives false; curLevel 2, or another mode at any level, gives
    // true.
    backKeyListened = !(user->getGameMode() == kCampaignMode && user->curLevel < kFirstStageWithBackKey);
    if (!backKeyListened) return;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        onBackKeyReleased(static_cast<int>(code));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

// Loads the layout and keeps pointers to its parts in members. A lookup may come back null, so
// each control is tested before use, and later code using these members has to test them too, as
// setGuanQiaText does. The stage number and the clock's starting text are filled in afterwards by
// restoreCarriedState.
void MainGameLayer::buildHud() {
    UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    hudNode = layout::addLayout(this, kHudLayout, kHudZOrder);

    engine::Node* top = layout::find<engine::Node>(hudNode, "ProjectNode_1");
    if (auto* pause = layout::find<Button>(top, "Button_1"))
        pause->addClickEventListener([this](engine::Ref*) { pauseGame(); });

    bishaNode = layout::find<engine::Node>(hudNode, "ProjectNode_2");
    bishaBtn = layout::find<Button>(bishaNode, "Button_1");
    if (bishaBtn != nullptr) bishaBtn->addClickEventListener([this](engine::Ref* s) { bishaBtnCallBack(s); });
    bishaNumText = layout::find<Text>(bishaNode, "Text_1");
    user->bishaNum = user->getIntegerKeyInfo(userkey::kBishaNum);
    if (bishaNumText != nullptr) bishaNumText->setString(_IntToString(user->bishaNum));
    bishaCDTimer = cooldownSweep(false);
    if (bishaNode != nullptr)
        bishaNode->addChild(bishaCDTimer, bishaNumText != nullptr ? bishaNumText->getLocalZOrder() + 1 : 1);

    cibaoNode = layout::find<engine::Node>(hudNode, "ProjectNode_3");
    cibaoBtn = layout::find<Button>(cibaoNode, "Button_2");
    if (cibaoBtn != nullptr) cibaoBtn->addClickEventListener([this](engine::Ref* s) { cibaoBtnCallBack(s); });
    cibaoNumText = layout::find<Text>(cibaoNode, "Text_1");
    user->cibaoNum = user->getIntegerKeyInfo(userkey::kCibaoNum);
    if (cibaoNumText != nullptr) cibaoNumText->setString(_IntToString(user->cibaoNum));
    // Without this saved flag both skills are hidden, not left out: their nodes, callbacks and
    // counts are set up all the same, so showing them later needs no rebuild.
    if (!user->getboolKeyInfo(userkey::kChufaBomb)) {
        if (cibaoNode != nullptr) cibaoNode->setVisible(false);
        if (bishaNode != nullptr) bishaNode->setVisible(false);
    }
    cibaoCDTimer = cooldownSweep(true);
    if (cibaoNode != nullptr)
        cibaoNode->addChild(cibaoCDTimer, cibaoNumText != nullptr ? cibaoNumText->getLocalZOrder() + 1 : 1);

    if (user->zhuzhanSelected) {
        zhuzhanNode = engine::LayoutReader::createNode(kAssistLayout);
        zhuzhanNode->setPosition(kAssistAt);
        addChild(zhuzhanNode, kAssistZOrder);
        zhuzhanBtn = layout::find<Button>(zhuzhanNode, "aj_1_zhhy1");
        if (zhuzhanBtn != nullptr) zhuzhanBtn->addClickEventListener([this](engine::Ref* s) { zhuzhanBtnCallBack(s); });
        zhuzhanCDText = layout::find<TextAtlas>(zhuzhanNode, "AtlasLabel_1");
        if (zhuzhanCDText != nullptr) {
            zhuzhanCDText->setString(_IntToString(kAssistSeconds));
            // The tag carries the same 15 as the text, as a number that can be read back without
            // parsing the string.
            zhuzhanCDText->setTag(kAssistSeconds);
            zhuzhanCDText->setVisible(false);
        }
    }

    scoreText = layout::find<TextAtlas>(top, "AtlasLabel_1");
    if (auto* title = layout::find<engine::Node>(top, "youxinei_guan")) title->setVisible(false);
    engine::Node* stageGroup = layout::find<engine::Node>(top, "ProjectNode_4");
    if (stageGroup != nullptr) stageGroup->setVisible(false);
    guanqiaText = layout::find<TextAtlas>(stageGroup, "Text_1");
    // The whole group is hidden above; hiding the number as well keeps it out of sight in these
    // two modes even if the group is shown later.
    if (guanqiaText != nullptr && (mode == kLaserTrapMode || mode == kMeteorShowerMode)) guanqiaText->setVisible(false);

    challengeTimeText = layout::find<Text>(hudNode, "Text_11");
    if (challengeTimeText != nullptr) challengeTimeText->setVisible(showsBattleClock());
}

// Creates the actors and registers the fighter, the wings and the barrages as current instances.
// The effects in this layer, such as showStorm and showScare, reach them through those instances
// and not through members, so the registrations are needed.
void MainGameLayer::buildActors() {
    UserInfo* user = UserInfo::getInstance();
    plane = Plane::create();
    Plane::setCurInstance(plane);
    plane->setDefaultPlaneScale(true);
    Plane::setBitmask(plane->getPlanePhysicsBody(), CATEGORY_PLANE, 0, kPlaneContactMask);
    plane->setPlaneCategory(CATEGORY_PLANE);
    addChild(plane, kPlaneZOrder);
    plane->setVisible(false);

    WingPlane* wings = WingPlane::create();
    WingPlane::setCurInstance(wings);
    wings->setDefaultWingScale(true);
    wings->setVisible(false);
    addChild(wings, kPlaneZOrder);

    planeBullet = PlaneBullet::create();
    addChild(planeBullet, kPlaneBulletZOrder);

    enemyManager = EnemyManager::create();
    if (enemyManager != nullptr) {
        // Allows for a manager that already sits in a node tree: a node can have only one parent,
        // so it is added only when it has none.
        if (enemyManager->getParent() == nullptr) addChild(enemyManager, kEnemyZOrder);
        if (user->getGameMode() == kCampaignMode && openingStoryPending()) enemyManager->stopUpdate();
    }

    barrageManager = BarrageManager::create();
    BarrageManager::setCurInstance(barrageManager);
    addChild(barrageManager, kBarrageZOrder);
}

// Takes the run up where enterBraid left it, or starts it afresh. A returning challenge run gets
// back its stage and seconds, while a campaign run keeps curLevel from UserInfo. Both get the
// saved enemy group and the treasure score, and both end by loading the drop amounts for the
// stage.
void MainGameLayer::restoreCarriedState() {
    UserInfo* user = UserInfo::getInstance();
    BraidData* braid = BraidData::getInstance();
    const bool rebuilt = braid->getBraidIdentify() == kBackFromBraid;
    const bool clock = showsBattleClock();
    auto startClock = [this, clock] {
        if (!clock) return;
        challengeSeconds = 0;
        if (challengeTimeText != nullptr) challengeTimeText->setString("00:00");
    };
    if (rebuilt && enemyManager != nullptr) enemyManager->setCurGroupIndex(braid->getEnemyIndex());
    if (user->getGameMode() == kChallengeMode) {
        if (rebuilt) {
            user->challengeStage = braid->getChlgeLevel();
            challengeSeconds = braid->getChlgeSecond();
            ChallengeTimer(0.f);
            showScoreFromBraid();
        } else {
            user->challengeStage = 1;
            startClock();
        }
        user->winSignalled = false;
        dropQuant = getEnemyPropQuantByType(user->challengeStage);
        setGuanQiaText(user->challengeStage);
    } else {
        if (rebuilt)
            showScoreFromBraid();
        else
            startClock();
        dropQuant = getEnemyPropQuantByType(user->curLevel);
        // curLevel counts from 0: level 4 looks up its drops with 4 and is shown as 5. The
        // challenge stage counts from 1 and is shown unchanged.
        setGuanQiaText(user->curLevel + 1);
    }
    // dropRow has to be at least as long as the values array, since the copy checks no bounds.
    std::copy(std::begin(dropQuant.values), std::end(dropQuant.values), dropRow.begin());
}

// A true flag means going straight to the battle. A build that finds it false sets it and plays
// the fly-in, so later builds skip the animation until something clears the flag.
void MainGameLayer::startLaunchOrContent() {
    UserInfo* user = UserInfo::getInstance();
    if (user->getShowLanchingAnim()) {
        gameContentInit();
        return;
    }
    user->setShowLanchingAnim(true);
    launchArmature = engine::Armature::create("plane_flyIn");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The y is half of the box's top edge: a top at 200 puts the armature at 100. The box is
    // measured before the move, as it follows the position afterwards.
    launchArmature->setPosition(visible.width / 2.f, launchArmature->getBoundingBox().getMaxY() / 2.f);
    addChild(launchArmature);
    launchArmature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            launchAnimationEvent(armature, type, movement);
        });
    // Keeps the movement name between plane0 and plane3: a type of 5 plays plane3 and -1 plays
    // plane0.
    const int type = std::clamp(user->curPlaneType, 0, kLaunchMovementMax);
    launchArmature->getAnimation()->play("plane" + std::to_string(type));
    curState = STATE_LAUNCHING;
}

// A fresh battle is topped up to two lives and the new number is saved: 1 becomes 2, while 5 stays
// 5. A return from the treasure stage carries identify 2 and skips this, so a saved 1 stays 1
// there.
void MainGameLayer::buildLives() {
    UserInfo* user = UserInfo::getInstance();
    user->lifeNum = user->getIntegerKeyInfo(userkey::kLifeNum);
    if (BraidData::getInstance()->getBraidIdentify() == 0 && user->lifeNum < kFreshBattleLives) {
        user->lifeNum = kFreshBattleLives;
        user->setIntegerUserInfo(userkey::kLifeNum, kFreshBattleLives);
    }
    lifeSprites.clear();
    for (int i = 0; i < user->lifeNum; ++i) {
        engine::Sprite* life = engine::Sprite::create(kLifePicture);
        life->setPosition(kLifeX + kLifeStep * static_cast<float>(i), kLifeY);
        addChild(life);
        lifeSprites.push_back(life);
    }
}

void MainGameLayer::buildBossBar() {
    bossHpBg = engine::Sprite::create("boss/bossHpBg.png");
    bossHpBg->setPosition(kBossBgAt);
    bossHpBg->setColor(kBossPurple);
    bossHpBg->setVisible(false);
    addChild(bossHpBg, kBossBarZOrder);
    bossHpLight = engine::Sprite::create("boss/bossHpLight.png");
    bossHpLight->setPosition(kBossBgAt);
    bossHpLight->setColor(kBossPurple);
    bossHpLight->setVisible(false);
    addChild(bossHpLight, kBossBarZOrder);
    bossHpBar = engine::ui::LoadingBar::create("boss/bossHp.png", 100.f);
    bossHpBar->setPosition(kBossBarAt);
    bossHpBar->setColor(kBossYellow);
    bossHpBar->setVisible(false);
    bossHpBarBack = engine::ui::LoadingBar::create("boss/bossHp.png", 100.f);
    bossHpBarBack->setPosition(kBossBarAt);
    bossHpBarBack->setColor(kBossPurple);
    bossHpBarBack->setVisible(false);
    // Both bars share one order, so the one added later is drawn on top. The purple bar goes in
    // first and shows only where the yellow one does not cover it.
    addChild(bossHpBarBack, kBossHpZOrder);
    addChild(bossHpBar, kBossHpZOrder);
}

void MainGameLayer::setGuanQiaText(int number) {
    if (guanqiaText == nullptr) return;
    guanqiaText->setString(_IntToString(number));
    // Anchored at the middle of its right edge, so going from 9 to 10 makes the number grow to the
    // left.
    guanqiaText->setAnchorPoint({1.f, 0.5f});
}

void MainGameLayer::onEnterTransitionDidFinish() {
    const UserInfo* user = UserInfo::getInstance();
    // The counts in UserInfo may have changed since buildHud wrote them, so both texts are written
    // again after the transition.
    if (bishaNumText != nullptr) bishaNumText->setString(_IntToString(user->bishaNum));
    if (cibaoNumText != nullptr) cibaoNumText->setString(_IntToString(user->cibaoNum));
    engine::log("MainGameLayer::onEnterTransitionDidFinish");
}
