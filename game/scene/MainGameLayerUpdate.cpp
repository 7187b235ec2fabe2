// The battle's states and per-frame work: the launch animation, the entry into the state
// machine, the entry glide and the per-frame state switch.
#include <string>

#include "Braid/BraidData.h"
#include "common/File/JsonSave.h"
#include "common/OnceEvent.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "plane/Plane.h"
#include "plane/WingPlane.h"
#include "scene/LayerMaps.h"
#include "scene/MainGameLayer.h"
#include "scene/MissonChallenge.h"
#include "scene/MissonTitle.h"

namespace {

// Values of getGameMode() told apart here. The banner number treats whatever is none of the three
// as the meteor shower, so a new mode needs a branch of its own in layerUpdate.
constexpr int kCampaignMode = 0;
constexpr int kChallengeMode = 1;
constexpr int kLaserTrapMode = 2;
constexpr int kBackFromBraid = 2;
// Compared with >=, so tutorial steps are ordered numbers: at -46 the wings stay hidden, from -45
// on they show.
constexpr int kWingsTutorialStep = -45;
constexpr int kRagePlaneType = 3;

// Both waits are measured with stateTime. titleFinished sets it back to 0, so kWavesAfter counts
// from the end of the title, not from the fly-in.
constexpr float kSteeringAfter = 0.6f;
constexpr float kWavesAfter = 1.f;
constexpr float kChallengeBannerSeconds = 1.f;
constexpr float kGlideSeconds = 0.4f;
// Used twice, as the height where the launch settles and as the start of the entry glide. The two
// must agree, or the plane would jump when gameContentInit places it.
constexpr float kGlideDrop = 145.f;
const engine::Vec2 kTitleAt{240.f, 500.f};
const engine::Vec2 kChallengeTitleAt{240.f, 580.f};

// The launch: the plane rises from y 40 to 700 and settles 145 above its fighting height, while
// the launcher leaves downwards.
constexpr float kLaunchStartY = 40.f;
constexpr float kLaunchRiseY = 700.f;
constexpr float kLaunchRiseSeconds = 1.f;
constexpr float kLaunchGrowSeconds = 0.1f;
constexpr float kLaunchGrow = 1.2f;
constexpr float kLaunchSettleSeconds = 1.f;
constexpr float kLaunchShrinkSeconds = 0.5f;
// The two scale factors multiply: 1.2 x 0.8 leaves the plane at 0.96 of the scale it had before
// the launch.
constexpr float kLaunchShrink = 0.8f;
// Equals the rise plus the settling, 1 s + 1 s. If it were shorter, gameContentInit would place
// the plane while the launch still moves it.
constexpr float kLaunchToContent = 2.f;
constexpr float kLauncherExitY = -700.f;
constexpr float kLauncherExitSeconds = 2.f;

bool wingsShown() { return UserInfo::getInstance()->getJiaoxueJindu() >= kWingsTutorialStep; }

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

// Starts the launch once the launcher's movement for the current plane type ends; other movements
// and other event types are ignored. From here timed actions take over, and gameContentInit
// follows after kLaunchToContent.
void MainGameLayer::launchAnimationEvent(engine::Armature* armature, engine::MovementEventType type,
                                         const std::string& movement) {
    if (movement != "plane" + std::to_string(UserInfo::getInstance()->curPlaneType)) return;
    if (type != engine::MovementEventType::COMPLETE && type != engine::MovementEventType::LOOP_COMPLETE) return;
    // Stops a looping movement from completing again, which would start the launch a second time.
    if (armature != nullptr) armature->getAnimation()->pause();
    const engine::Size visible = visibleSize();
    plane->setVisible(true);
    plane->setPlanePosition({visible.width / 2.f, kLaunchStartY});
    // Each spawn lasts as long as its longest part, so the descent begins after the full 1 s rise,
    // not after the 0.1 s growth. On a view 800 high the plane goes from 40 to 700 and then down
    // to 800 / 3 + 145, about 411.7.
    plane->doAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseSineOut::create(engine::MoveTo::create(kLaunchRiseSeconds, {visible.width / 2.f, kLaunchRiseY})),
            engine::ScaleBy::create(kLaunchGrowSeconds, kLaunchGrow), nullptr),
        engine::Spawn::create(
            engine::MoveTo::create(kLaunchSettleSeconds, {visible.width / 2.f, visible.height / 3.f + kGlideDrop}),
            engine::ScaleBy::create(kLaunchShrinkSeconds, kLaunchShrink), nullptr),
        nullptr));
    runAction(engine::Sequence::create(engine::DelayTime::create(kLaunchToContent),
                                       engine::CallFunc::create([this] { gameContentInit(); }), nullptr));
    curState = STATE_LAUNCH_OUT;
    layerMaps->setSpeedTimes(LayerMaps::kFlyInSpeedTimes);
    layerMaps->setCanBgMove(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(kLaunchToContent),
                                       engine::CallFunc::create([this] { layerMaps->returnNormalSpeedScale(); }),
                                       nullptr));
    if (launchArmature != nullptr)
        launchArmature->runAction(engine::Sequence::create(
            engine::MoveTo::create(kLauncherExitSeconds, {visible.width / 2.f, kLauncherExitY}),
            engine::CallFunc::create([this] {
                // The pointer is cleared together with the node so that nothing here uses a
                // removed armature, and the animation data goes last, after the armature built
                // from it.
                launchArmature->removeFromParent();
                launchArmature = nullptr;
                engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kLaunchAnimationFile);
            }),
            nullptr));
}

// Enters the state machine by one of two ways. A return from the braid stands at the fighting
// height with fire, waves and steering on at once; otherwise the plane starts away from that
// height, glides to it, and STATE_FLY_IN leaves the rest to later states.
void MainGameLayer::gameContentInit() {
    UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    if (mode == kCampaignMode) {
        if (openingStoryPending()) showJuqing();
        // curLevel counts from 0 while the key takes the number the banner shows: curLevel 4 is
        // reported as 5.
        trackEventOnce(userKeyFor(userkey::kMessionEnter, user->curLevel + 1));
    }
    WingPlane* wings = WingPlane::getCurInstance();
    plane->setVisible(true);
    if (wingsShown() && wings != nullptr) wings->setVisible(true);

    const engine::Size visible = visibleSize();
    BraidData* braid = BraidData::getInstance();
    if (braid->getBraidIdentify() == kBackFromBraid) {
        plane->setPlanePosition({visible.width / 2.f, visible.height / 3.f});
        plane->setIntensifyCount(braid->getIntensifyCount(), 5.f, true, true);
        if (wingsShown() && wings != nullptr) wings->initPosWithMode(true);
        startPlaneFire();
        enemyManager->setUpdateSwitch(true);
        curState = STATE_BACK_FROM_BRAID;
        canMovePlane = true;
    } else {
        if (mode == kChallengeMode) {
            // Starts below the screen by half the plane's height, so a plane 100 high starts at y
            // -50 and glides up, while the other modes glide down.
            plane->setPlanePosition({visible.width / 2.f, -(plane->getPlaneSize().height / 2.f)});
        } else {
            plane->setPlanePosition({plane->getPlanePosition(false).x, visible.height / 3.f + kGlideDrop});
            if (user->curPlaneType == kRagePlaneType) plane->playPlaneAnimation("baozou_hou");
        }
        // Must follow the placement above, since the speed is taken from the remaining distance.
        // Its sign gives the direction: 145 above the target yields -145 / 0.4 = -362.5 per
        // second.
        planeMoveSpeed = (visible.height / 3.f - plane->getPlanePosition(false).y) / kGlideSeconds;
        schedule([this](float dt) { planeMoveTimer(dt); }, kPlaneMoveKey);
        if (wingsShown() && wings != nullptr) wings->initPosWithMode(false);
        curState = STATE_FLY_IN;
    }
    layerMaps->setCanBgMove(true);
    layerMaps->doPartsFlutter();
}

// Moves the plane one frame along the glide, leaving x as it is, and unschedules itself on
// arrival.
void MainGameLayer::planeMoveTimer(float dt) {
    const float target = visibleSize().height / 3.f;
    const float step = planeMoveSpeed * dt;
    const engine::Vec2 at = plane->getPlanePosition(false);
    const float y = at.y;
    // Tests for crossing the target from either side, because a step seldom lands on it exactly.
    // With the target at 266.7, the plane at 270 and a step of -6, the next y would be 264, so the
    // plane is set to 266.7 instead. The equality covers a plane already there, whose speed is 0.
    const bool arrives = (y < target && y + step >= target) || (y > target && y + step <= target) || y == target;
    if (arrives) {
        plane->setPlanePosition({at.x, target});
        unschedule(kPlaneMoveKey);
        return;
    }
    plane->setPlanePosition({at.x, y + step});
}

// Ends the title for both kinds of banner. The plane fires from now on, while the waves wait until
// stateTime, restarted here, reaches kWavesAfter.
void MainGameLayer::titleFinished() {
    curState = STATE_READY;
    stateTime = 0.f;
    startPlaneFire();
}

MissonTitle* MainGameLayer::createLevelBanner(int number) { return MissonTitle::create(number); }

void MainGameLayer::showMissonChlg(int stage) {
    if (MissonChallenge* banner = MissonChallenge::create(stage)) {
        banner->setPosition(kChallengeTitleAt);
        addChild(banner, kBannerZOrder);
    }
    // Set even when the banner could not be built.
    setGuanQiaText(stage);
}

void MainGameLayer::moveBackground(float dt) {
    if (layerMaps != nullptr) layerMaps->moveBackgroundShow(dt);
}

// Advances the battle by at most one state per update: fly-in, title, ready, fighting. STATE_TITLE
// has no case, because only titleFinished, called by a banner or a delay, leads out of it.
void MainGameLayer::layerUpdate(float dt) {
    if (!isBgStopped) moveBackground(dt);
    UserInfo* user = UserInfo::getInstance();
    switch (curState) {
        case STATE_FLY_IN: {
            stateTime += dt;
            if (stateTime < kSteeringAfter) break;
            // Steering opens even if the opening story holds back the banner. The state then stays
            // STATE_FLY_IN and this part runs again at each update until the story is no longer
            // pending.
            canMovePlane = true;
            if (wingsShown())
                if (WingPlane* wings = WingPlane::getCurInstance()) wings->startFollowPlane();
            const int mode = user->getGameMode();
            if (mode == kChallengeMode) {
                showMissonChlg(user->challengeStage);
                curState = STATE_TITLE;
                // The challenge banner reports no end, so a fixed delay of 1 s closes the title
                // instead.
                runAction(engine::Sequence::create(engine::DelayTime::create(kChallengeBannerSeconds),
                                                   engine::CallFunc::create([this] { titleFinished(); }), nullptr));
            } else if (mode != kCampaignMode || !openingStoryPending()) {
                // The stored levels count from 0 and the + 1 outside the brackets serves both
                // bonus modes: laserTrapLevel 2 shows 3.
                const int number =
                    mode == kCampaignMode ? user->curLevel + 1
                                          : (mode == kLaserTrapMode ? user->laserTrapLevel : user->meteorShowerLevel) + 1;
                // Set before the banner is built, so that titleFinished in the fallback below has
                // the last word. Set after it, this would overwrite STATE_READY and the battle
                // would stay in the title.
                curState = STATE_TITLE;
                if (MissonTitle* banner = createLevelBanner(number)) {
                    banner->setPosition(kTitleAt);
                    banner->setFinishCallback([this] { titleFinished(); });
                    addChild(banner, kBannerZOrder);
                } else {
                    // Nothing would end the title: the battle goes on at once.
                    ENGINE_ASSERT(false, "MainGameLayer: the level banner cannot be built");
                    titleFinished();
                }
            }
            break;
        }
        case STATE_READY:
            stateTime += dt;
            if (stateTime >= kWavesAfter) {
                enemyManager->setUpdateSwitch(true);
                curState = STATE_FIGHTING;
            }
            break;
        // Lasts a single update, as gameContentInit has already switched on all that the other
        // path waits for.
        case STATE_BACK_FROM_BRAID:
            curState = STATE_FIGHTING;
            break;
        default:
            break;
    }
    showReviveUI();
    showPauseUI();
    showBishaPushUI();
    showCibaoPushUI();
    bossHpShow();
    showPauseMask();
}
