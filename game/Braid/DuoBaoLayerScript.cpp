// The treasure stage's fight: a fixed script over `curState`. Four phases, each ending in a
// quick-time event in slow motion: closing walls (QTE 1), laser balls (QTE 2), the lightning ball
// (QTE 3), the boss's missiles (QTE 4). The per-frame step waits out the timed beats; callbacks of
// the boss, the hazards, the contact rules and the QTE widget move the script on.
#include <cmath>

#include "Braid/DuoBaoBigBall.h"
#include "Braid/DuoBaoBoard.h"
#include "Braid/DuoBaoBoss.h"
#include "Braid/DuoBaoBossMissile.h"
#include "Braid/DuoBaoEvaluate.h"
#include "Braid/DuoBaoLaser.h"
#include "Braid/DuoBaoLaserBall.h"
#include "Braid/DuoBaoLayer.h"
#include "Braid/QTE.h"
#include "bullet/SingleBullet_Aspect.h"
#include "engine/action/Bezier.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "prop/SeckillShow.h"
#include "scene/LayerMaps.h"

namespace {

constexpr float kPark = 50.f;
constexpr float kFirstTrickAfter = 3.f;
constexpr float kWallsCrossAfter = 3.f;
// The left wall's x that starts QTE 1. On a visible width of 640 the wall goes from -50 to the
// centre at 320 in 3 s, about 123 units a second, so it passes 150 after roughly 1.6 s.
constexpr float kQte1WallX = 150.f;
constexpr float kShooting1Seconds = 22.f;
constexpr float kShooting2Seconds = 25.f;
constexpr float kSweepAfter = 1.f;
constexpr float kSweepSeconds = 10.f;
constexpr float kShooting3Seconds = 27.f;
constexpr float kMissilesLaunchAfter = 2.f;
constexpr float kQte4After = 3.f;
constexpr float kReturnAfterDeath = 2.f;
constexpr float kFrameWallsSeconds = 0.5f;
constexpr float kFrameWallsMargin = 10.f;
constexpr float kCloseWallsSeconds = 1.2f;
constexpr float kCloseWallsInset = 50.f;
constexpr float kBallsStartAfter = 1.f;
constexpr float kBallInterval = 0.5f;
constexpr float kBallsFlyAfter = 2.f;
constexpr float kBallArcStep = 30.f;
constexpr float kBallArcStart = -180.f;
constexpr float kDegreesToRadians = 3.14159265f / 180.f;
constexpr float kQteResumeAfter = 0.7f;
constexpr float kWallsRestoreAfter = 1.f;
constexpr int kCounterMissilePairs = 5;
constexpr int kCounterMissileType = 68;
// Equal to the number of counter missiles, five pairs on two sides, each of which makes one
// fanghuzhaoHurt call when it strikes. Change it together with kCounterMissilePairs.
constexpr int kShieldHitsForCounterMissiles = 10;
constexpr float kCounterMissileSeconds = 1.2f;
constexpr float kCounterMissileMaxDelay = 0.2f;
constexpr float kFailedMissileSpeed = 2000.f;
constexpr float kBadgeAbove = 150.f;
constexpr float kOffScreenMargin = 100.f;
// Button counts of the four quick-time events.
constexpr int kQteButtons[] = {3, 4, 5, 5};

}  // namespace

void DuoBaoLayer::setCurState(int state) {
    // Only the state is guarded. The other steps of a caller, such as clearing stateTimer, still
    // run after the plane's death.
    if (curState == kStatePlaneDead) return;
    curState = state;
}

void DuoBaoLayer::resetLaser(bool park) {
    // Only moves with kScriptMoveTag are stopped. The short moves that frame the arena in
    // layerUpdate carry no tag and run to their end.
    for (DuoBaoLaser* wall : {leftWall, rightWall, topWall, bottomWall})
        if (wall != nullptr) wall->stopActionByTag(DuoBaoLaser::kScriptMoveTag);
    // The four walls are made together in enterDuoBaoCallback, so testing the left one answers for
    // all. Without `park` they stay where they stopped.
    if (!park || leftWall == nullptr) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    leftWall->setPosition(-kPark, visible.height / 2.f);
    rightWall->setPosition(visible.width + kPark, visible.height / 2.f);
    topWall->setPosition(visible.width / 2.f, visible.height + kPark);
    bottomWall->setPosition(visible.width / 2.f, -kPark);
}

namespace {

// A move of the script's tag, to be cut short by resetLaser.
void scriptMove(DuoBaoLaser* wall, float seconds, const engine::Vec2& to) {
    engine::Action* move = engine::MoveTo::create(seconds, to);
    move->setTag(DuoBaoLaser::kScriptMoveTag);
    wall->runAction(move);
}

// Seconds for a wall to go from `from` to `to` at the speed that brings it to `cross` in 3 s.
float closingSeconds(float from, float to, float cross) {
    // On a visible area of 640 by 960, the left wall goes from -50 to 690 with its crossing at
    // 320: speed 370 / 3, about 123, and 740 / 123 gives 6 s. The top wall goes from 1010 to -50
    // and crosses at 320 too: speed -230, so 4.6 s. A wall that starts on its crossing point has
    // no speed and gets 0 s, which avoids a division by zero.
    const float speed = (cross - from) / kWallsCrossAfter;
    return speed == 0.f ? 0.f : std::fabs((to - from) / speed);
}

}  // namespace

void DuoBaoLayer::layerUpdate(float dt) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The background scrolls in every state, also while the fight waits for a callback. States
    // without a case below, such as kStateTrick1, kStateLaserBalls and kStateGathering, are left
    // by a callback and not by time.
    if (layerMaps != nullptr) layerMaps->moveBackgroundShow(dt);
    switch (curState) {
        case kStateArrived:
            stateTimer += dt;
            if (stateTimer > kFirstTrickAfter) {
                stateTimer = 0.f;
                // The state moves on even without a boss. With one, laserIn1Callback later takes
                // the script from kStateTrick1 to kStateWallsClose.
                if (boss != nullptr) boss->doBossTrick1();
                setCurState(kStateTrick1);
            }
            break;
        case kStateWallsClose: {
            stateTimer += dt;
            // laserIn1Callback leaves the timer at 0, so the first frame with a positive dt gets
            // through, and a frame of zero length waits.
            if (stateTimer <= 0.f || leftWall == nullptr) break;
            stateTimer = 0.f;
            // The walls are parked first because their positions are read just below as the start
            // and end of each sweep.
            resetLaser(true);
            // All four walls reach this point after 3 s: the middle of the width and a third of
            // the height. Each one heads for the parked place of the wall opposite, so an
            // uninterrupted sweep covers the whole screen.
            const engine::Vec2 cross{visible.width / 2.f, visible.height / 3.f};
            const engine::Vec2 left = leftWall->getPosition();
            const engine::Vec2 right = rightWall->getPosition();
            const engine::Vec2 top = topWall->getPosition();
            const engine::Vec2 bottom = bottomWall->getPosition();
            scriptMove(leftWall, closingSeconds(left.x, right.x, cross.x), right);
            scriptMove(rightWall, closingSeconds(right.x, left.x, cross.x), left);
            scriptMove(topWall, closingSeconds(top.y, bottom.y, cross.y), bottom);
            scriptMove(bottomWall, closingSeconds(bottom.y, top.y, cross.y), top);
            setCurState(kStateWallsClosing);
            break;
        }
        case kStateWallsClosing:
            // The event is triggered by where the wall is and not by a timer. The state changes
            // before startQte, so the next frame cannot start it again.
            if (leftWall != nullptr && leftWall->getPositionX() > kQte1WallX) {
                setCurState(kStateQte1);
                startQte(1);
            }
            break;
        case kStateBossShooting1:
            stateTimer += dt;
            if (stateTimer >= kShooting1Seconds) {
                stateTimer = 0.f;
                if (boss != nullptr) {
                    // The boss gets its new stage before the trick that belongs to it. The walls
                    // are then parked and slide in from outside to form a frame.
                    boss->setStage(DuoBaoBoss::kStageSecondTrick);
                    boss->doBossTrick2();
                }
                resetLaser(true);
                if (leftWall != nullptr) {
                    // One distance serves all four sides, taken from the thickness of the upright
                    // wall. A wall 40 wide gives d = 30.
                    const float d = leftWall->getContentSize().width / 2.f + kFrameWallsMargin;
                    leftWall->runAction(engine::MoveTo::create(kFrameWallsSeconds, {d, leftWall->getPositionY()}));
                    rightWall->runAction(
                        engine::MoveTo::create(kFrameWallsSeconds, {visible.width - d, rightWall->getPositionY()}));
                    topWall->runAction(
                        engine::MoveTo::create(kFrameWallsSeconds, {topWall->getPositionX(), visible.height - d}));
                    bottomWall->runAction(engine::MoveTo::create(kFrameWallsSeconds, {bottomWall->getPositionX(), d}));
                }
                laserBalls.clear();
                // Keeps bossPluvioseCompleteCallback from taking a part of the balls for the whole
                // set: with one ball added and ready, the counts would already agree at 1.
                allLaserBallsAdded = false;
                if (boss != nullptr) {
                    // The balls appear 1.5, 2, 2.5, 3 and 3.5 s from now, with index 2 first and
                    // -2 last. The flag is set right after the last one. The sequence runs on the
                    // boss, since each ball is placed by the boss's position at that moment.
                    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(kBallsStartAfter)};
                    for (int i = 2; i >= -2; --i) {
                        steps.push_back(engine::DelayTime::create(kBallInterval));
                        steps.push_back(engine::CallFunc::create([this, i] { addLaserBall(i); }));
                    }
                    steps.push_back(engine::CallFunc::create([this] { allLaserBallsAdded = true; }));
                    boss->runAction(engine::Sequence::create(steps));
                }
                setCurState(kStateLaserBalls);
            }
            break;
        case kStateBossShooting2:
            stateTimer += dt;
            if (stateTimer >= kShooting2Seconds) {
                stateTimer = 0.f;
                // This phase began when the last laser ball was removed. The third trick is
                // followed by a one second pause in kStateTrick3 before the walls sweep.
                if (boss != nullptr) {
                    boss->setStage(DuoBaoBoss::kStageThirdTrick);
                    boss->doBossTrick3();
                }
                setCurState(kStateTrick3);
            }
            break;
        case kStateTrick3:
            stateTimer += dt;
            if (stateTimer >= kSweepAfter) {
                stateTimer = 0.f;
                if (leftWall != nullptr) {
                    // Both positions are read before the moves are made, because each wall goes to
                    // where the other one stands. The moves are tagged, so a passed QTE 3 can cut
                    // the ten second sweep short through resetLaser.
                    const float leftX = leftWall->getPositionX();
                    const float rightX = rightWall->getPositionX();
                    scriptMove(leftWall, kSweepSeconds, {rightX, leftWall->getPositionY()});
                    scriptMove(rightWall, kSweepSeconds, {leftX, rightWall->getPositionY()});
                }
                // The ball gathers for 2 s, and the script then waits in kStateGathering until
                // bigBallFocoCallback reports.
                bigBallGather(2.f);
                setCurState(kStateGathering);
            }
            break;
        case kStateFireBall:
            // A state of a single frame: the ball is shot first and slow motion starts right after
            // it, so the player meets QTE 3 with the ball already on its way.
            stateTimer = 0.f;
            if (bigBall) bigBall->shoot();
            setCurState(kStateQte3);
            startQte(3);
            break;
        case kStateBossShooting3:
            stateTimer += dt;
            if (stateTimer >= kShooting3Seconds) {
                stateTimer = 0.f;
                if (boss != nullptr) {
                    // The boss stops shooting, goes back to the third trick's stage and gets its
                    // shield again. The last phase needs that shield up, as the first turned
                    // missile has to break it.
                    boss->stopShoot3();
                    boss->setStage(DuoBaoBoss::kStageThirdTrick);
                    boss->addFanghuzhao();
                }
                resetLaser(true);
                if (leftWall != nullptr) {
                    leftWall->runAction(
                        engine::MoveTo::create(kCloseWallsSeconds, {kCloseWallsInset, leftWall->getPositionY()}));
                    rightWall->runAction(engine::MoveTo::create(
                        kCloseWallsSeconds, {visible.width - kCloseWallsInset, rightWall->getPositionY()}));
                    topWall->runAction(engine::MoveTo::create(
                        kCloseWallsSeconds, {topWall->getPositionX(), visible.height - kCloseWallsInset}));
                    bottomWall->runAction(
                        engine::MoveTo::create(kCloseWallsSeconds, {bottomWall->getPositionX(), kCloseWallsInset}));
                }
                // The missiles start at the boss's two sides, a quarter of its height below its
                // position: for a boss of 200 by 160 the offsets are (-100, -40) and (100, -40).
                // Without a boss none are made, the states still run on to QTE 4, and
                // hazardMissingAfterQte then ends the stage.
                if (boss != nullptr) {
                    const engine::Vec2 at = boss->getBossPositon();
                    const engine::Size size = boss->getBossSize();
                    leftMissile = DuoBaoBossMissile::create();
                    leftMissile->setPosition(at + engine::Vec2{-size.width / 2.f, -size.height / 4.f});
                    addChild(leftMissile.get(), kZHazard);
                    rightMissile = DuoBaoBossMissile::create();
                    rightMissile->setPosition(at + engine::Vec2{size.width / 2.f, -size.height / 4.f});
                    addChild(rightMissile.get(), kZHazard);
                }
                setCurState(kStateMissilesOut);
            }
            break;
        case kStateMissilesOut:
            stateTimer += dt;
            if (stateTimer >= kMissilesLaunchAfter) {
                stateTimer = 0.f;
                if (leftMissile && rightMissile) {
                    // Both missiles get their target before they are shot. It is the plane at
                    // first, and a passed QTE 4 turns them on the boss.
                    leftMissile->setTrackTarget(DuoBaoBossMissile::TRACK_PLANE);
                    rightMissile->setTrackTarget(DuoBaoBossMissile::TRACK_PLANE);
                    leftMissile->shoot(0.f);
                    rightMissile->shoot(1.f);
                }
                setCurState(kStateMissilesHoming);
            }
            break;
        case kStateMissilesHoming:
            stateTimer += dt;
            if (stateTimer >= kQte4After) {
                stateTimer = 0.f;
                // Cleared before the event starts, since qte_succeed_4 acts only when the count
                // goes from 0 to 1.
                qte4SucceedCount = 0;
                setCurState(kStateQte4);
                startQte(4);
            }
            break;
        case kStateQte3:
        case kStateQte4:
            // A plane that outlived a failed event is not left waiting: once the hazard is gone
            // from the screen the stage ends as if its time were up.
            // Nor is one whose hazard never came (its boss was already down): nothing would
            // move the script on once the event is over.
            if (hazardLeftAfterFailedQte() || hazardMissingAfterQte()) passCallBack(0.f);
            break;
        case kStatePlaneDead:
            // Death has its own timer because late callbacks may still clear stateTimer. It is not
            // reset, so returnMainGame is called on every frame after the two seconds until the
            // stage is gone.
            deadTimer += dt;
            if (deadTimer >= kReturnAfterDeath) returnMainGame();
            break;
        default:
            break;
    }
}

// --- the boss's and the hazards' callbacks -------------------------------------------------

void DuoBaoLayer::enterDuoBaoCallback() {
    // The fight starts here: the plane can be steered and fires, and the walls come into being.
    // Until this call the wall pointers are null, which is why the code elsewhere tests them.
    setCurState(kStateArrived);
    stateTimer = 0.f;
    PlaneMoveEnable = true;
    startPlayerFire();
    leftWall = DuoBaoLaser::create(DuoBaoLaser::VERTICAL);
    rightWall = DuoBaoLaser::create(DuoBaoLaser::VERTICAL);
    topWall = DuoBaoLaser::create(DuoBaoLaser::HORIZONTAL);
    bottomWall = DuoBaoLaser::create(DuoBaoLaser::HORIZONTAL);
    for (DuoBaoLaser* wall : {leftWall, rightWall, topWall, bottomWall}) addChild(wall, kZWalls);
    // New walls are parked at once, so they are off screen when the first phase begins.
    resetLaser(true);
}

void DuoBaoLayer::laserIn1Callback() {
    setCurState(kStateWallsClose);
    stateTimer = 0.f;
}

void DuoBaoLayer::bigBallFocoCallback() {
    // A plane that died while the ball was gathering gets no QTE 3. Otherwise the next frame's
    // layerUpdate shoots the ball.
    if (plane->getIsDead()) return;
    setCurState(kStateFireBall);
    stateTimer = 0.f;
}

void DuoBaoLayer::addLaserBall(int index) {
    if (boss == nullptr) return;
    const float r = boss->getBossSize().height / 2.f;
    // The angle is measured from straight up, hence sine for x and cosine for y. Index 2 gives
    // -120 degrees, or (-0.87 r, -0.5 r); index 0 gives -180, straight below the boss; index -2
    // gives -240, or (0.87 r, -0.5 r). The balls therefore fill an arc under the boss from left to
    // right.
    const float a = (kBallArcStep * static_cast<float>(index) + kBallArcStart) * kDegreesToRadians;
    DuoBaoLaserBall* ball = DuoBaoLaserBall::create();
    ball->setPosition(boss->getBossPositon() + engine::Vec2{r * std::sin(a), r * std::cos(a)});
    addChild(ball, kZHazard);
    // The list keeps the ball alive after it has left the scene, until laserBalls is cleared.
    laserBalls.push_back(ball);
}

void DuoBaoLayer::bossPluvioseCompleteCallback() {
    // Called once for each ball that is ready. The set flies only when the count equals the list
    // and the last ball has been added. Two seconds later all balls start together, each watching
    // its distance in order to bring up QTE 2.
    ++laserBallReadyCount;
    if (laserBallReadyCount != static_cast<int>(laserBalls.size()) || !allLaserBallsAdded || boss == nullptr) return;
    boss->runAction(engine::Sequence::create(engine::DelayTime::create(kBallsFlyAfter), engine::CallFunc::create([this] {
        for (const auto& ball : laserBalls) {
            ball->doMove(0.f);
            ball->checkDisToShowQTE(true, [this] { bossLaserBallShowQTECallback(); });
        }
    })));
}

void DuoBaoLayer::bossLaserBallShowQTECallback() {
    // The first ball that comes near enough switches the watch off on all of them, so QTE 2 starts
    // once and not once per ball. This happens also when the plane is already dead.
    for (const auto& ball : laserBalls) ball->checkDisToShowQTE(false, nullptr);
    if (plane->getIsDead()) return;
    startQte(2);
}

void DuoBaoLayer::removeLaserBallCallback(DuoBaoLaserBall* ball) {
    // A ball that has already left this layer is not removed a second time, but the count goes
    // down in every case. The call that brings it to 0 opens the second shooting phase, unless the
    // plane is dead.
    if (ball != nullptr && ball->getParent() == this) ball->removeFromParentAndCleanup(true);
    --laserBallReadyCount;
    if (laserBallReadyCount == 0 && !plane->getIsDead()) {
        setCurState(kStateBossShooting2);
        stateTimer = 0.f;
        if (boss != nullptr) boss->setStage(DuoBaoBoss::kStageBallsGone);
    }
}

void DuoBaoLayer::bigBallGather(float time) {
    if (boss == nullptr) return;
    bigBall = DuoBaoBigBall::create();
    // The ball hangs a third of the boss's height below its position. It is held by the layer, so
    // the script can still ask about it after it has left the scene.
    bigBall->setPosition(boss->getBossPositon() - engine::Vec2{0.f, boss->getBossSize().height / 3.f});
    addChild(bigBall.get(), kZHazard);
    bigBall->showGather(time);
}

// --- quick-time events ---------------------------------------------------------------------

void DuoBaoLayer::startQte(int number) {
    // Forgets an earlier failure, so that a lost QTE 3 is not read as a lost QTE 4 by
    // hazardLeftAfterFailedQte.
    qteFailedOnce = false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    PlaneMoveEnable = false;
    // At 0.02 one second of game time lasts 50 real seconds. The same factor is handed to showQTE
    // below.
    setGlobalTimeScale(kQteTimeScale);
    qte->setVisible(true);
    // QTE 4 is about two missiles, so it is shown in the middle of the screen; the others appear
    // at the plane.
    const bool centred = number == 4;
    const engine::Vec2 centre = centred ? engine::Vec2{visible.width / 2.f, visible.height / 2.f}
                                        : plane->getPlanePosition(true);
    std::vector<engine::Vec2> clip;
    // The line between the missiles, relative to the left one: with the left at (220, 700) and the
    // right at (420, 700) it runs from (0, 0) to (200, 0). With either missile missing the list
    // stays empty and null is passed instead.
    if (centred && leftMissile && rightMissile)
        clip = {engine::Vec2::ZERO, rightMissile->getPosition() - leftMissile->getPosition()};
    auto onSuccess = [this, number](engine::Node* widget) {
        switch (number) {
            case 1: qte_succeed_1(widget); break;
            case 2: qte_succeed_2(widget); break;
            case 3: qte_succeed_3(widget); break;
            default: qte_succeed_4(widget); break;
        }
    };
    auto onFailure = [this, number](engine::Node* widget) {
        switch (number) {
            case 1: qte_fail_1(widget); break;
            case 2: qte_fail_2(widget); break;
            case 3: qte_fail_3(widget); break;
            default: qte_fail_4(widget); break;
        }
    };
    // The index needs `number` from 1 to 4. `clip` is a local, so its address holds only during
    // this call.
    qte->showQTE(kQteButtons[number - 1], kQteTimeScale, centre, onSuccess, onFailure, clip.empty() ? nullptr : &clip);
}

void DuoBaoLayer::qte_succeed_1(engine::Node*) { qteSucceeded(1); }
void DuoBaoLayer::qte_succeed_2(engine::Node*) { qteSucceeded(2); }
void DuoBaoLayer::qte_succeed_3(engine::Node*) { qteSucceeded(3); }
void DuoBaoLayer::qte_succeed_4(engine::Node*) {
    // Only the first report after the set-up counts.
    if (++qte4SucceedCount == 1) qteSucceeded(4);
}

// A widget that is not a QTE becomes null, and qteFailed then treats the report as the final
// failure.
void DuoBaoLayer::qte_fail_1(engine::Node* widget) { qteFailed(1, dynamic_cast<QTE*>(widget)); }
void DuoBaoLayer::qte_fail_2(engine::Node* widget) { qteFailed(2, dynamic_cast<QTE*>(widget)); }
void DuoBaoLayer::qte_fail_3(engine::Node* widget) { qteFailed(3, dynamic_cast<QTE*>(widget)); }
void DuoBaoLayer::qte_fail_4(engine::Node* widget) { qteFailed(4, dynamic_cast<QTE*>(widget)); }

void DuoBaoLayer::qteSucceeded(int number) {
    // Normal speed comes back first, so the pause below lasts 0.7 s of normal time. The sequence
    // runs on the layer, which is not among the nodes that freezeAfterQte stops, so the resume
    // step is reached. The player can steer during the pause.
    setGlobalTimeScale(1.f);
    qte->setVisible(false);
    PlaneMoveEnable = true;
    runAction(engine::Sequence::create(engine::CallFunc::create([this, number] { freezeAfterQte(number); }),
                                       engine::DelayTime::create(kQteResumeAfter),
                                       engine::CallFunc::create([this, number] { resumeAfterQte(number); })));
}

void DuoBaoLayer::freezeAfterQte(int number) {
    // Each thing stopped here has to be set going again in resumeAfterQte or removed there. The
    // laser balls are the ones removed: they stay at 0 and never get their speed back.
    for (DuoBaoLaser* wall : {leftWall, rightWall, topWall, bottomWall})
        if (wall != nullptr) wall->setNodeSchedulerTimeScale(0.f);
    if (boss != nullptr) boss->setSchedulerTimeScale(0.f);
    if (number == 2)
        for (const auto& ball : laserBalls) ball->setNodeSchedulerTimeScale(0.f);
    if (number == 3 && bigBall) bigBall->setNodeSchedulerTimeScale(0.f);
    if (number == 4) {
        if (leftMissile) leftMissile->setNodeSchedulerTimeScale(0.f);
        if (rightMissile) rightMissile->setNodeSchedulerTimeScale(0.f);
    }
    showQteEvaluate(qte, true);
    plane->showQteSucceedEffect();
    // Every branch of resumeAfterQte calls startPlayerFire to undo this.
    planeBullet->StopFireBullet();
}

void DuoBaoLayer::breakWalls() {
    if (leftWall == nullptr) return;
    leftWall->showBrokenEffect(0.1f, 0.4f);
    rightWall->showBrokenEffect(0.1f, 0.4f);
    topWall->showBrokenEffect(0.2f, 0.2f);
    bottomWall->showBrokenEffect(0.3f, 0.3f);
}

void DuoBaoLayer::restoreWalls() {
    // Parking comes first, so the walls turn whole again off screen and not in front of the
    // player.
    resetLaser(true);
    for (DuoBaoLaser* wall : {leftWall, rightWall, topWall, bottomWall})
        if (wall != nullptr) wall->resetBroken();
}

void DuoBaoLayer::launchCounterMissiles() {
    for (int pair = 0; pair < kCounterMissilePairs; ++pair) {
        // One delay serves both missiles of a pair, so they leave together and mirror each other,
        // while the pairs spread over up to 0.2 s. The last missile arrives at most 1.4 s after
        // the launch.
        const float delay = engine::random01() * kCounterMissileMaxDelay;
        for (int side = -1; side <= 1; side += 2) {
            SingleBullet_Aspect* missile = SingleBullet_Aspect::create(kCounterMissileType, delay);
            // Without a boss there is no place to fly to, so nothing is launched.
            if (missile == nullptr || boss == nullptr) continue;
            const engine::Vec2 p = plane->getPlanePosition(true);
            missile->setPosition(p);
            addChild(missile, kZFire);
            // The missile's own update is stopped, so that the Bezier action below decides its
            // path.
            missile->stopUpdateTimer();
            const float s = static_cast<float>(side);
            engine::BezierConfig curve;
            // The target is the boss's position at launch, and the curve does not follow a boss
            // that moves during the flight.
            curve.endPosition = boss->getBossPositon();
            // Both control points lie below the plane, the second one further out, so the missile
            // drops back, swings wide and then rises to the boss. With both random numbers at 0.5
            // the right-hand missile gets offsets (55, -205) and (255, -205), and `s` mirrors x
            // for the left one.
            curve.controlPoint_1 =
                p + engine::Vec2{s * (engine::random01() * 50.f + 30.f), -(engine::random01() * 50.f + 180.f)};
            curve.controlPoint_2 =
                p + engine::Vec2{s * (engine::random01() * 50.f + 230.f), -(engine::random01() * 50.f + 180.f)};
            missile->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                        engine::BezierTo::create(kCounterMissileSeconds, curve)));
        }
    }
}

void DuoBaoLayer::resumeAfterQte(int number) {
    for (DuoBaoLaser* wall : {leftWall, rightWall, topWall, bottomWall})
        if (wall != nullptr) wall->setNodeSchedulerTimeScale(1.f);
    if (boss != nullptr) boss->setSchedulerTimeScale(1.f);
    switch (number) {
        case 1:
            // The closing sweep stops where it is, so the walls break in sight of the player, and
            // restoreWalls parks them a second later.
            resetLaser(false);
            runAction(engine::Sequence::create(engine::CallFunc::create([this] { breakWalls(); }),
                                               engine::DelayTime::create(kWallsRestoreAfter),
                                               engine::CallFunc::create([this] { restoreWalls(); })));
            // The count is set before the missiles leave, so it is in place when the first one
            // strikes.
            if (boss != nullptr) boss->setFanghuzhaoCount(kShieldHitsForCounterMissiles);
            launchCounterMissiles();
            startPlayerFire();
            if (boss != nullptr) {
                boss->setStage(DuoBaoBoss::kStageCounterMissiles);
                boss->startShoot1();
            }
            // Sets the clock for the shooting phase that follows, whose 22 s layerUpdate counts in
            // this same timer.
            stateTimer = 0.f;
            break;
        case 2: {
            // A copy: removing a ball may end the beat, which must not change the list we walk.
            const engine::RefVector<DuoBaoLaserBall> balls = laserBalls;
            // With five balls the count falls from 5 to 0, and the last call sets
            // kStateBossShooting2. The list is cleared only afterwards.
            for (const auto& ball : balls) removeLaserBallCallback(ball.get());
            laserBalls.clear();
            startPlayerFire();
            addChild(SeckillShow::create(), kZFlash);
            // With the shield off, the player's bullets shake gems out of the boss during the
            // second shooting phase.
            if (boss != nullptr) boss->removeFanghuzhao();
            break;
        }
        case 3:
            // The ball moves on towards the plane and meets the board, which sits at the plane's
            // upper edge, half its height above its position. The state stays kStateQte3 until the
            // turned ball breaks the shield.
            if (bigBall) bigBall->setNodeSchedulerTimeScale(1.f);
            resetLaser(true);
            board = DuoBaoBoard::create();
            board->setPosition(plane->getPlanePosition(true) + engine::Vec2{0.f, plane->getPlaneSize().height / 2.f});
            addChild(board.get(), kZPlane);
            startPlayerFire();
            break;
        default:
            for (DuoBaoBossMissile* missile : {leftMissile.get(), rightMissile.get()}) {
                if (missile == nullptr) continue;
                missile->setNodeSchedulerTimeScale(1.f);
                // The new masks let the missiles report the boss, and the new target sends them
                // there. What they hit first, shield or body, is settled by the contact rules.
                missile->setBitmask(DuoBaoBossMissile::kCategory, DuoBaoBossMissile::kCollision,
                                    DuoBaoBossMissile::kBossContactTest);
                missile->setTrackTarget(DuoBaoBossMissile::TRACK_BOSS);
            }
            startPlayerFire();
            break;
    }
}

bool DuoBaoLayer::hazardMissingAfterQte() const {
    // While the widget is visible the event is still running, so a missing hazard does not count
    // yet.
    if (qte == nullptr || qte->isVisible()) return false;
    // The pointers tell whether a hazard was ever made and not whether it is on screen, because
    // they keep one that has left the scene. layerUpdate asks this only in the states of QTE 3 and
    // QTE 4, so the last line is for QTE 4, where both missiles must be missing.
    if (curState == kStateQte3) return !bigBall;
    return !leftMissile && !rightMissile;
}

bool DuoBaoLayer::hazardLeftAfterFailedQte() const {
    // After a pass the hazard is still needed against the boss, so leaving the screen matters only
    // after a failure.
    if (!qteFailedOnce) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto gone = [&](const engine::Node* node) {
        // A hazard that was never made or has left the scene counts as gone. Otherwise it must be
        // more than 100 units outside: on a width of 640, x = 741 is gone and x = 740 is not.
        if (node == nullptr || node->getParent() == nullptr) return true;
        const engine::Vec2 p = node->getPosition();
        return p.x < -kOffScreenMargin || p.x > visible.width + kOffScreenMargin || p.y < -kOffScreenMargin ||
               p.y > visible.height + kOffScreenMargin;
    };
    if (curState == kStateQte3) return gone(bigBall.get());
    return gone(leftMissile.get()) && gone(rightMissile.get());
}

void DuoBaoLayer::qteFailed(int number, QTE* widget) {
    // A failure in section 1 only shows the miss badge. The widget, the slow motion and the
    // steering lock stay as they are, and the event goes on until another report ends it.
    if (widget != nullptr && widget->getFailSection() == 1) {
        showQteEvaluate(widget, false);
        return;
    }
    qte->setVisible(false);
    PlaneMoveEnable = true;
    setGlobalTimeScale(1.f);
    // Only these two events leave a hazard that layerUpdate has to watch. A failed QTE 1 just
    // gives back control and speed while the walls keep closing, and a failed QTE 2 kills the
    // plane at once.
    if (number == 3 || number == 4) qteFailedOnce = true;
    if (number == 2) planeDie();
    if (number == 4) {
        // The missiles still have the plane as their target and now come at it faster. If the
        // plane survives, the stage ends once both are gone.
        for (DuoBaoBossMissile* missile : {leftMissile.get(), rightMissile.get()})
            if (missile != nullptr) missile->setMissileSpeed(kFailedMissileSpeed);
    }
}

void DuoBaoLayer::showQteEvaluate(QTE* widget, bool passed) {
    if (widget == nullptr) return;
    // A pass is graded from the time the player took, together with the time scale it was measured
    // under. A failure is a miss without any grading.
    const DuoBaoEvaluate::Evaluate_type type =
        passed ? DuoBaoEvaluate::rate(widget->getQteElapse(), widget->getQteTimeScale()) : DuoBaoEvaluate::kMiss;
    // A pass is shown after the global speed is back to 1, while a miss can appear during the
    // event, so it is given the layer's QTETimeScale.
    DuoBaoEvaluate* badge = DuoBaoEvaluate::create(type, passed ? 1.f : QTETimeScale);
    if (badge == nullptr) return;
    badge->setPosition(widget->getPosition() + engine::Vec2{0.f, kBadgeAbove});
    addChild(badge, kZQte);
}
