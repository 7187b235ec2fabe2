/*
 * Carries an enemy from its stats row to its death: picks class, hit points and speed factor for
 * the game mode, waits out the spawn delay, then takes hits until one kills it. Damage enters
 * through hurt, which on the killing hit stops the path and hands over to showPong; that picks
 * bombs, drops and scoring by enemy class, and the wave director is told last. The actions run on
 * a private scheduler and action manager, which initEnemy sets up before it queues the delayed
 * type set-up. Drops, scoring and sounds first look up the battle layer through battleInChain and
 * do nothing outside it. The stats copy in quant is the shared state: its class steers the death
 * show, gems, HP bar and heading, and its hp is the live counter.
 */
#include "enemyPlane/Enemy.h"

#include "common/GameSpeedRow.h"

#include <algorithm>
#include <cmath>

#include "bullet/ArmatureNoLoop.h"
#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "bullet/Shader.h"
#include "bullet/ShaderManager.h"
#include "bullet/SingleBulletStreak.h"
#include "Braid/LogicManager.h"
#include "common/FrameLoop.h"
#include "common/AudioManager.h"
#include "common/SaturatingMath.h"
#include "common/TableCount.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "common/TimeHelpers.h"
#include "common/UserInfo.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyTypes.h"
#include "engine/2d/Sprite.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Animate.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/LoadingBar.h"
#include "scene/MainGameLayer.h"

namespace {

// An obstacle's hit points are not worn down by hurt, which returns before the subtraction for
// that class.
constexpr int kObstacleHp = 100;
constexpr int kObstacleScoreId = 1;
// Story and bonus HP row positions of the meteor shower by difficulty 0, 1 and above.
constexpr std::array<int, 3> kMeteorHpRows = {4, 7, 15};
// Kind 36 in the challenge: a fixed HP by challenge level.
constexpr int kChallengeFixedKind = 36;
// Tier 0 of the challenge gets the first value, any other tier the second.
constexpr int kChallengeFixedHpFirst = 2000;
constexpr int kChallengeFixedHpLater = 5000;

// One flash cycle lasts 0.05 + 0.07 = 0.12 s, so an enemy under steady fire blinks instead of
// staying white.
constexpr float kWhiteOnSeconds = 0.05f;
constexpr float kWhiteOffSeconds = 0.07f;
constexpr float kRadToDeg = 57.29578f;
// Applied once per update step, without regard to dt: 90 degrees goes to 72, then 57.6.
constexpr float kStillRotationDecay = 0.8f;

// The time of the last sound is kept on the battle layer, so the gap holds across all enemies, not
// for each one.
constexpr int64_t kExplosionSoundGapMs = 100;
constexpr const char* kExplosionSound = "audio/eft_enemy_baozha.ogg";
constexpr float kSmallBombChance = 0.7f;
constexpr int kBombSmallA = 7;
constexpr int kBombSmallB = 8;
constexpr int kBombMediumA = 9;
constexpr int kBombMediumB = 10;
constexpr float kDebrisScale = 0.5f;
constexpr float kDebrisStep = 0.2f;
constexpr float kLargeDyingSeconds = 1.f;
constexpr float kBossDyingSeconds = 2.f;
constexpr float kShakeStep = 0.05f;
// Compared with "greater than": kills one to four while the boss is shown give nothing extra, the
// fifth and later ones do.
constexpr int kBossKillsBeforeBonus = 4;
// The blast of a dying boss: a one-shot armature in the wave director, its movement and sound
// after a wait.
constexpr const char* kBossBlastArmature = "bomb1";
constexpr const char* kBossBlastFile = "particle/bomb1.ExportJson";
constexpr const char* kBossBlastMovement = "Animation1";
constexpr const char* kBossBlastSound = "audio/eft_boss_baozha.ogg";
constexpr float kBossBlastDelay = 1.5f;
constexpr int kBossBlastZ = 2;
// As a setting this number asks for a roll from 1 to 11; see doPropDrop.
constexpr int kPropRandomAny = 11;
// Gems one kill drops at most; the drop rows give a boss about twenty.
constexpr int kMaxGemsPerKill = 100;

constexpr int kTreasureKillCounterA = 1;
constexpr int kTreasureKillCounterB = 2;

constexpr const char* kHurtFlashFirstFrame = "bzjg_sj_0.jpg";
constexpr const char* kHurtFlashPattern = "bzjg_sj_%d.jpg";
constexpr int kHurtFlashLastFrame = 7;
constexpr float kHurtFlashFrameSeconds = 1.f / 60.f;
// Matches eight frames, 0 to 7, at 1/60 s each: 8 / 60 = 0.1333 s.
constexpr float kHurtFlashSeconds = 0.13333334f;
constexpr int kHurtFlashZ = 2;
constexpr int kHurtShakeTag = 10;
// Ten rounds of 0.06 s make 0.6 s, longer than the flash, so a new flash can begin while the shake
// still runs.
constexpr int kHurtShakeTimes = 10;

constexpr int kHpBarFrameZ = 3;
constexpr int kHpBarZ = 4;
constexpr float kHpBarGap = 10.f;

// The challenge HP cell of a stats id, or -1 when the stats HP stays.
int challengeHpCell(int id) {
    // The cells do not follow the ids one to one, so each range has its own shift. Ids with no
    // branch here, such as 15 and 34, fall through to -1.
    if ((id >= 0 && id <= 14) || (id >= 16 && id <= 26)) return id;
    if (id == 27) return 28;
    if (id == 35) return 27;
    // Ids 37 to 46 land on cells 29 to 38, and ids 50 to 54 below on cells 39 to 43.
    if (id >= 37 && id <= 46) return id - 8;
    if (id >= 50 && id <= 54) return id - 11;
    // Three ids share each of the last three cells: 28, 31 and 47 all read cell 44.
    if (id == 28 || id == 31 || id == 47) return 44;
    if (id == 29 || id == 32 || id == 48) return 45;
    if (id == 30 || id == 33 || id == 49) return 46;
    return -1;
}

// The story and bonus factor cell by enemy class and type, or -1 when the stats HP stays.
int storyFactorCell(int enemyClass, int type) {
    switch (enemyClass) {
        case Enemy::kClassSmall: return 2;
        case Enemy::kClassMedium: return 3;
        case Enemy::kClassLarge: return 4;
        case Enemy::kClassLarger: return 5;
        case Enemy::kClassBoss: return 9;
        case Enemy::kClassMeteor:
            // Meteors share one class, so the type decides the factor; a meteor type not listed
            // keeps its stats HP.
            if (type == 53 || type == 54) return 6;
            if (type == 51 || type == 52) return 7;
            if (type == 27 || type == 50) return 8;
            return -1;
        default: return -1;
    }
}

// Asked both when the bar is built and when it is refreshed, so the two agree on which classes
// have one.
bool hasHpBarClass(int enemyClass) {
    return enemyClass == Enemy::kClassMedium || enemyClass == Enemy::kClassLarge ||
           enemyClass == Enemy::kClassLarger || enemyClass == Enemy::kClassMeteor;
}

}  // namespace

// Missiles are told first, while the object is still whole, since the track list holds plain
// pointers. The director is peeked, not created, so an enemy that outlives it does not bring a new
// one to life.
Enemy::~Enemy() {
    clearTargetToBeTrack();
    if (barrage != nullptr) barrage->release();
    setSealQte(nullptr);
    if (EnemyManager* manager = EnemyManager::peekInstance()) manager->removeEnemy(this);
}

// Sets the drop, flash and swing state to rest. initDone starts true here; initEnemy turns it
// false for the time the type set-up is pending. A failed base init leaves the fields untouched
// and returns false.
bool Enemy::init() {
    if (!Node::init()) return false;
    dropPropLimited = false;
    limitedDropPropType = 0;
    dropRandom = false;
    randomPropType = 0;
    randomProb = 0.f;
    fireStopped = false;
    initDone = true;
    speedFactor = 1.f;
    isCanMove = true;
    hitFlag = false;
    flashReady = true;
    yue = 0.f;
    bodyOffset = {};
    swinging = false;
    swingTimer = 0.f;
    return true;
}

// The private clocks go before the base cleanup, so the base class finds the node back on the
// director's action manager.
void Enemy::cleanup() {
    releaseOwnClocks();
    setSealQte(nullptr);
    Node::cleanup();
}

// Fills quant in two steps: the row for the kind, then the hit points for the game mode on top.
// The caller must read quant.hp afterwards, since that is the final value the maximum is taken
// from.
void Enemy::chooseStatsAndHp(int kind) {
    // The stats rows are the wave director's copy; an enemy never makes a director for them.
    EnemyManager* manager = EnemyManager::peekInstance();
    // Remembered so that the one-hit fallback is not overwritten by mode HP or given a mode speed
    // further down.
    bool rowMissing = false;
    if (kind > kLastStatsKind) {
        quant = {kind, kClassObstacle, kObstacleHp, 0, kObstacleScoreId};
    } else if (manager != nullptr && kind >= 0 && static_cast<size_t>(kind) < manager->enemyQuant.size()) {
        // A copy: later damage lowers this enemy's hp and leaves the director's table as it was.
        quant = manager->enemyQuant[static_cast<size_t>(kind)];
    } else {
        // A missing row still gives an enemy that one hit kills, so no wave stalls on it.
        ENGINE_ASSERT(false, "Enemy stats row missing");
        quant = {kind, kClassSmall, 1, 0, 0};
        rowMissing = true;
    }
    if (quant.id == -1) ENGINE_ASSERT(false, "Get enemy quantitative fail!");

    UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    if (rowMissing || manager == nullptr) {
        // No game-mode HP either: the fallback keeps its single hit point, an obstacle its own.
    } else if (mode == kModeChallenge) {
        const int cell = challengeHpCell(quant.id);
        // Stages count from 1 and rows from 0, so stage 1 reads row 0; a stage of 0 gives -1 and
        // is caught by the range check.
        const int row = user->challengeStage - 1;
        // Tested ahead of the cell, because challengeHpCell has no cell for this id and would
        // leave the stats HP in place.
        if (quant.id == kChallengeFixedKind) {
            quant.hp = user->challengeTier == 0 ? kChallengeFixedHpFirst : kChallengeFixedHpLater;
        } else if (cell >= 0) {
            if (row >= 0 && static_cast<size_t>(row) < manager->challengeHp.size())
                quant.hp = manager->challengeHp[static_cast<size_t>(row)][static_cast<size_t>(cell)];
            else
                ENGINE_ASSERT(false, "Challenge HP row missing");
        }
    } else if (mode == kModeLaserTrap) {
        // Laser-trap enemies keep their stats hit points.
    } else {
        int row = 0;
        if (mode == 0) {
            row = user->curLevel;
        } else {
            // The clamp keeps the index inside the three entries: level 1 reads row 7, level 5 is
            // treated as 2 and reads row 15.
            row = kMeteorHpRows[static_cast<size_t>(std::clamp(user->meteorShowerLevel, 0, 2))];
        }
        const int cell = storyFactorCell(quant.enemyClass, quant.id);
        if (cell >= 0) {
            if (row >= 0 && static_cast<size_t>(row) < manager->storyHp.size()) {
                const EnemyStoryHpRow& hpRow = manager->storyHp[static_cast<size_t>(row)];
                // A base of 200 with a factor of 1.25 gives 250 hit points.
                quant.hp = saturatingInt(static_cast<float>(hpRow.baseHp) * hpRow.factorCell(cell));
            } else {
                ENGINE_ASSERT(false, "Story HP row missing");
            }
        }
    }

    // Reset before the lookup, so a missing speed row leaves normal speed instead of the factor of
    // an earlier set-up. Otherwise the two cells multiply: 1.2 and 1.5 give 1.8.
    speedFactor = 1.f;
    if (rowMissing) return;
    if (const JsonReader::GameSpeedData* speed = gamespeed::rowForMode(user))
        speedFactor = speed->base * speed->enemy;
    else
        ENGINE_ASSERT(false, "Speed row missing");
}

// Resets the per-flight state and queues the type set-up instead of running it, so look, body and
// barrage do not exist until the delay is over. The order matters: hit points before maxHp, and
// the clocks before runAction.
void Enemy::initEnemy(int kind, int path, float delay, bool aim) {
    chooseStatsAndHp(kind);
    enemyType = quant.id;
    pathType = path;
    aimPlane = aim;
    setBarrage(nullptr);
    molotovShakeReady = true;
    isDead = false;
    transformFinish = false;
    isShow = false;
    doDeformationAction = false;
    fireBones.clear();
    // Must come before runAction: the delay has to be queued on the private manager, or the
    // enemy's time scale would not reach it.
    makeOwnClocks();
    maxHp = static_cast<float>(quant.hp);
    initDone = false;
    // The callback captures this; releaseOwnClocks removes the enemy's actions, so a pending
    // set-up is dropped when the enemy is cleaned up early.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([this] { initEnemyWithType(); })));
}

// Builds a chain in which the director's scheduler ticks the private scheduler, and that one ticks
// the private action manager. Scaling the middle link stretches the enemy's actions without
// touching other enemies. Old clocks are let go first, so a second initEnemy does not leave a pair
// behind.
void Enemy::makeOwnClocks() {
    releaseOwnClocks();
    auto* scheduler = new engine::Scheduler();
    scheduler->autorelease();
    auto* manager = new engine::ActionManager();
    manager->autorelease();
    // Both objects are autoreleased, so being registered here and handed to the node below is what
    // keeps them alive past this frame.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(scheduler, false);
    scheduler->scheduleUpdate(manager, false);
    // The node holds the manager, the manager's ticking holds the scheduler: when the node lets
    // the manager go, both are unregistered and released.
    setActionManager(manager);
    ownScheduler = scheduler;
    ownActionManager = manager;
}

// Undoes makeOwnClocks and puts the node back on the director's action manager. Without clocks it
// returns at once, so it may be called again or before initEnemy.
void Enemy::releaseOwnClocks() {
    if (ownActionManager == nullptr) return;
    ownActionManager->removeAllActionsFromTarget(this);
    engine::Scheduler* scheduler = ownScheduler;
    ownScheduler = nullptr;
    ownActionManager = nullptr;
    // Held across the switch: letting the manager go unregisters it, and the scheduler with it.
    scheduler->retain();
    // The members are already null at this point, so nothing called during the switch can reach
    // clocks that are on their way out.
    setActionManager(engine::Director::getInstance()->getActionManager());
    // Once no user is left to tick, the scheduler itself has to leave the director's scheduler,
    // which would otherwise go on ticking it.
    if (scheduler->getUserCount() == 0)
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(scheduler);
    scheduler->release();
}

// The armature's speed is set on the animation present now; one attached later does not take over
// this scale here.
void Enemy::setSchedulerTimeScale(float scale) {
    if (ownScheduler != nullptr) ownScheduler->setTimeScale(scale);
    if (armature != nullptr && armature->getAnimation() != nullptr)
        armature->getAnimation()->setSpeedScale(scale);
}

// The fire bones point into the old armature, so they are emptied with it and must be collected
// again for the new one. Null just removes the current look.
void Enemy::setArmature(engine::Armature* node, int zOrder) {
    if (armature != nullptr) removeChild(armature);
    armature = node;
    fireBones.clear();
    if (node != nullptr) addChild(node, zOrder);
}

void Enemy::setBodySprite(engine::Sprite* sprite, int zOrder) {
    if (bodySprite != nullptr) removeChild(bodySprite);
    bodySprite = sprite;
    if (sprite != nullptr) addChild(sprite, zOrder);
}

// The new barrage is retained before the old one is released, so an object that lives only through
// the old one survives the swap. Setting the same barrage again changes nothing.
void Enemy::setBarrage(Barrage* next) {
    if (next == barrage) return;
    if (next != nullptr) next->retain();
    if (barrage != nullptr) barrage->release();
    barrage = next;
}

// The deformation flag and the permission to move are set even when a stopped type 35 enemy keeps
// its fire off; a dead enemy or a null barrage changes nothing.
void Enemy::doBarrageFire(Barrage* fire) {
    if (isDead || fire == nullptr) return;
    if (!(enemyType == kFireStopType && fireStopped)) fire->setFireState(true);
    doDeformationAction = false;
    isCanMove = true;
}

// The mark is set even when there is no barrage yet, so one built later for this type stays silent
// too. initEnemy does not clear it; init does.
void Enemy::stopEnemyBulletFire() {
    if (barrage != nullptr) barrage->setFireState(false);
    if (enemyType == kFireStopType) fireStopped = true;
}

// Works through the barrage while this enemy still holds its reference, and drops that reference
// last, as it may be the final one.
void Enemy::stopAndRemoveBarrage() {
    if (barrage != nullptr) {
        if (quant.enemyClass == kClassBoss)
            if (BarrageManager* manager = BarrageManager::getCurInstance())
                manager->removeBarrage(barrage);
        barrage->setFireState(false);
        barrage->clearFireObject();
        setBarrage(nullptr);
    }
    for (Shader* shader : shaders) Singleton<ShaderManager>::Ptr()->releaseObj(shader);
    // Emptied right after the return to the pool; otherwise a later hit flash would whiten shaders
    // that may belong to another look.
    shaders.clear();
}

void Enemy::setShadersWhite(int white) {
    for (Shader* shader : shaders) shader->setWhite(white);
}

// With the director's switch off, flash start, heading and swing all stand still. The heading is
// worked out for the small class alone, while the swing serves any class that had setSwing called.
void Enemy::update(float dt) {
    EnemyManager* manager = EnemyManager::peekInstance();
    if (manager == nullptr || !manager->getUpdateSwitch()) return;
    stepHitFlash(kWhiteOnSeconds);
    if (quant.enemyClass == kClassSmall) enemyupdate(dt);
    if (swinging) stepSwing(dt);
}

// White at 0 s, back to normal at 0.05 s, ready again at 0.12 s. Hits in between raise hitFlag,
// but it is cleared at the end of the cycle, so a hit at 0.03 s does not queue a second flash.
void Enemy::startHitFlash(float onSeconds) {
    setShadersWhite(1);
    flashReady = false;
    scheduleOnce(
        [this](float) {
            setShadersWhite(0);
            scheduleOnce(
                [this](float) {
                    hitFlag = false;
                    flashReady = true;
                },
                kWhiteOffSeconds, "whiteDelayFinish");
        },
        onSeconds, "whiteDelay");
}

// Restarts the timer, so a new swing begins from rest even if another was under way. The per-frame
// update is requested here because stepSwing is driven from it.
void Enemy::setSwing(const engine::Vec2& vector, float period) {
    swingVector = vector;
    swingPeriod = period;
    swingTimer = 0.f;
    swinging = true;
    scheduleUpdate();
}

// Moves the sprite inside the node, so the swing adds to the path instead of fighting it.
void Enemy::stepSwing(float dt) {
    swingTimer += dt;
    if (swingTimer >= swingPeriod) {
        swingTimer = 0.f;
        // The turned vector brings the sprite back over the next period. The turning frame itself
        // moves nothing, and time beyond the period is dropped.
        swingVector = -swingVector;
        return;
    }
    if (bodySprite == nullptr) return;  // a drift without a sprite look swings nothing
    // A triangle in time: with a period of 2 the factor is 0.5 at 0.5 s, peaks at 1 after 1 s and
    // is 0.5 again at 1.5 s. One period therefore covers about period squared / 4 = 1 times the
    // vector.
    const float speed = swingTimer < swingPeriod / 2 ? swingTimer : swingPeriod - swingTimer;
    bodySprite->setPosition(bodySprite->getPosition() + swingVector * (speed * dt));
}

// Derives the heading from the movement since the last call. Rotation 0 means flying straight
// down: dx 0 and dy -5 give 180 + 180 = 360, and straight up gives 180.
void Enemy::enemyupdate(float) {
    // Called from update, which has checked the wave director's switch.
    const engine::Vec2 now = getPosition();
    const float dx = now.x - previousPosition.x;
    const float dy = now.y - previousPosition.y;
    if (dy != 0.f) {
        float a = std::atan(dx / dy) * kRadToDeg;
        // The arctangent covers half a circle, so downward travel is mapped to the other half. For
        // dx 1, dy -1 it gives -45, becomes 180 - 45 = 135, and the rotation ends at 315, the same
        // as -45.
        if (dy < 0.f) a = dx < 0.f ? 180.f + std::fabs(a) : 180.f - std::fabs(a);
        setRotation(a + 180.f);
    } else if (dx > 0.f) {
        setRotation(-90.f);
    } else if (dx < 0.f) {
        setRotation(90.f);
    } else {
        // Standing still, the enemy eases its rotation toward 0 instead of snapping there.
        setRotation(getRotation() * kStillRotationDecay);
    }
    previousPosition = now;
}

// The flash is asked for before the obstacle check, so invulnerable enemies still show the hit. A
// hit on an enemy already dead lowers hp further but returns false, so callers see one kill per
// enemy.
bool Enemy::hurt(float damage) {
    hitFlag = true;
    if (quant.enemyClass == kClassObstacle) return false;
    // Fractions are lost on each hit: 10 hit points less 2.5 damage leave 7. Overkill goes below
    // zero, so 5 less 20 leaves -15.
    quant.hp = saturatingInt(static_cast<float>(quant.hp) - damage);
    updateEnemyHpShow();
    if (quant.hp > 0 || isDead) return false;
    isDead = true;
    // Ends the flight path, and has to run before showPong, whose timed death actions sit on the
    // same node and would be stopped with it.
    stopAllActions();
    if (barrage != nullptr) barrage->setFireState(false);
    // Every kill feeds the treasure stage's first two counters.
    LogicManager::getInstance()->trigger(kTreasureKillCounterA, 1);
    LogicManager::getInstance()->trigger(kTreasureKillCounterB, 1);
    showPong();
    return true;
}

// A non-null result also proves that the wave director exists, which showPong and finishDeath rely
// on when they use it without a further check.
MainGameLayer* Enemy::battleInChain() const {
    EnemyManager* manager = EnemyManager::peekInstance();
    engine::Node* layer = manager != nullptr ? manager->getLayer() : nullptr;
    if (layer == nullptr || getParent() != layer) return nullptr;
    return dynamic_cast<MainGameLayer*>(layer->getParent());
}

bool Enemy::inBattleChain() const { return battleInChain() != nullptr; }

// The difference of two rolls per axis stays within half the size either way and gathers near the
// middle. With a width of 200, rolls of 0.9 and 0.4 give 90 - 40 = 50. Without an armature the
// offset is zero.
engine::Vec2 Enemy::randomOffset() const {
    if (armature == nullptr) return {};
    const engine::Size size = armature->getContentSize();
    const float r1 = engine::random01(), r2 = engine::random01();
    const float r3 = engine::random01(), r4 = engine::random01();
    return {r1 * size.width / 2 - r2 * size.width / 2, r3 * size.height / 2 - r4 * size.height / 2};
}

void Enemy::playExplosionSound() {
    MainGameLayer* battle = battleInChain();
    if (battle == nullptr) return;
    const int64_t now = getCurrentTime();
    // After a sound at 1000 ms, one at 1100 ms is still skipped and one at 1101 ms plays. The
    // skipped one does not move the stored time.
    if (battle->hasEnemyBombSound() && now - battle->getEnemyBombSoundTime() <= kExplosionSoundGapMs)
        return;
    engine::SimpleAudioEngine::getInstance()->playEffect(kExplosionSound, false, 1.f, 0.f, 1.f);
    battle->setEnemyBombSoundTime(now);
}

// Telling the director comes last, because computeScore checks the battle chain again and would
// count nothing for an enemy already taken out of it.
void Enemy::finishDeath() {
    MainGameLayer* battle = battleInChain();
    if (battle == nullptr) return;
    battle->addHitCombo();
    computeScore();
    EnemyManager::peekInstance()->loseEnemy(this);
}

void Enemy::shakeForever(const engine::Vec2& by) {
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kShakeStep, by), engine::MoveBy::create(kShakeStep, -by))));
}

// The sound normally travels with the armature. In the fallback it waits on the enemy's own
// actions, which works because 1.5 s is shorter than the 2 s the boss takes to leave.
void Enemy::showBossBlast(EnemyManager* manager, const engine::Vec2& at) {
    ArmatureNoLoop* blast =
        ArmatureNoLoop::createFromFile(kBossBlastFile, kBossBlastArmature, kBossBlastMovement, kBossBlastDelay);
    if (blast == nullptr) {
        // Without its animation the blast is only heard, at its time.
        ENGINE_ASSERT(false, "Boss blast armature missing");
        runAction(engine::Sequence::create(engine::DelayTime::create(kBossBlastDelay), engine::CallFunc::create([] {
            AudioManager::getInstance()->playEffect(kBossBlastSound, false, 1.f, 0.f, 1.f);
        })));
        return;
    }
    blast->setPosition(at);
    blast->setAudioEffectName(kBossBlastSound);
    manager->addChild(blast, kBossBlastZ);
}

// Small, medium, meteor and treasure enemies finish within this call; large ones and bosses stay
// on screen as dead nodes and finish in a delayed callback. Outside the battle chain nothing
// happens, not even the removal.
void Enemy::showPong() {
    MainGameLayer* battle = battleInChain();
    if (battle == nullptr) return;
    EnemyManager* manager = EnemyManager::peekInstance();
    const engine::Vec2 at = getPosition();
    // Rolled anew on each call, so the five bombs of a large enemy can be a mix.
    auto smallBomb = [] { return engine::random01() < kSmallBombChance ? kBombSmallA : kBombSmallB; };
    switch (quant.enemyClass) {
        case kClassSmall: {
            manager->showBomb(smallBomb(), at, 0.f);
            playExplosionSound();
            dropPorps();
            dropGem();
            finishDeath();
            UserInfo* user = UserInfo::getInstance();
            // Counts escorts killed while a boss is shown; addAssistEnemyGrounp sets the count
            // back to 0 with each new group.
            if (user->getIsBossShowed()) {
                user->setBossEnemyDead(user->getBossEnemyDead() + 1);
                if (user->getBossEnemyDead() > kBossKillsBeforeBonus) dropWhenBossShow();
            }
            break;
        }
        case kClassMedium:
            manager->showBomb(kBombSmallB, at, 0.f);
            playExplosionSound();
            dropPorps();
            dropGem();
            finishDeath();
            break;
        case kClassLarge:
        case kClassLarger:
            // The third argument steps through 0, 0.2, 0.4, 0.6 and 0.8, and the larger bomb takes
            // 1, the same second after which the callback pays out. showBomb may return null,
            // hence the check before scaling.
            for (int j = 0; j < 5; ++j)
                if (engine::Node* bomb = manager->showBomb(smallBomb(), at + randomOffset(),
                                                           kDebrisStep * static_cast<float>(j)))
                    bomb->setScale(kDebrisScale);
            manager->showBomb(kBombMediumA, at, kLargeDyingSeconds);
            shakeForever({10.f, 10.f});
            // Drops wait for the end of the show and read the position at that time. isDead is
            // already set, so further hits meanwhile cannot kill the enemy twice.
            runAction(engine::Sequence::create(engine::DelayTime::create(kLargeDyingSeconds),
                                               engine::CallFunc::create([this] {
                                                   playExplosionSound();
                                                   dropPorps();
                                                   dropGem();
                                                   finishDeath();
                                               })));
            break;
        case kClassMeteor:
            manager->showBomb(kBombMediumB, at, 0.f);
            dropPorps();
            playExplosionSound();
            finishDeath();
            break;
        case kClassBoss:
            // Cleared at the start of the death show, so small enemies shot during the two seconds
            // no longer count toward the boss bonus.
            UserInfo::getInstance()->setIsBossShowed(false);
            for (int i = 0; i < 10; ++i)
                if (engine::Node* bomb = manager->showBomb(kBombSmallA, at + randomOffset(),
                                                           kDebrisStep * static_cast<float>(i)))
                    bomb->setScale(kDebrisScale);
            // The exploding boss touches nothing more: its bodies leave contacts at once (switched
            // off rather than taken out of the world, which a pause's return would undo).
            switchOffBodies();
            showBossBlast(manager, at);
            shakeForever({3.f, 5.f});
            // The pay-out and the plane's fire come back after 2 s, once the ten small bombs
            // (steps 0 to 1.8) and the blast have had their turn. The director is looked up again,
            // as it may be gone by then.
            runAction(engine::Sequence::create(engine::DelayTime::create(kBossDyingSeconds),
                                               engine::CallFunc::create([this, battle] {
                                                   dropPorps();
                                                   dropGem();
                                                   battle->addHitCombo();
                                                   computeScore();
                                                   battle->startPlaneFire();
                                                   if (EnemyManager* waves = EnemyManager::peekInstance())
                                                       waves->loseEnemy(this);
                                               })));
            manager->setAddBossShow(false);
            break;
        case kClassTreasure:
            // The gate at the point of death takes the place of a reward: no pickup, gem, combo or
            // score is given here.
            manager->showBomb(kBombMediumA, at, 0.f);
            battle->showDuobaoGate(at);
            manager->loseEnemy(this);
            break;
        default:
            // A class without a show of its own still counts for combo and score and leaves the
            // battle, but drops nothing.
            finishDeath();
            break;
    }
}

// The shake moves the look inside the enemy, so the flight path is not disturbed. Three rounds of
// 0.06 s last 0.18 s, after which the callback allows the next one.
void Enemy::showHurtWithMolotov() {
    if (!molotovShakeReady || isDead) return;
    engine::Node* look = armature != nullptr ? static_cast<engine::Node*>(armature) : bodySprite;
    if (look == nullptr) return;
    molotovShakeReady = false;
    const engine::Vec2 by{6.f, 5.f};
    look->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(0.03f, by),
                                                        engine::MoveBy::create(0.03f, -by), nullptr),
                               3),
        engine::CallFunc::create([this] { molotovShakeReady = true; }), nullptr));
}

void Enemy::switchOffBodies() {
    for (engine::Node* look : {static_cast<engine::Node*>(bodySprite), static_cast<engine::Node*>(armature)})
        if (look != nullptr && look->getPhysicsBody() != nullptr) look->getPhysicsBody()->setEnabled(false);
}

// The random-drop setting is left as it was, and the node stays attached: parking hides the enemy
// but does not remove it.
void Enemy::idleTheEnemy() {
    clearTargetToBeTrack();
    dropPropLimited = false;
    enemyType = -1;
    switchOffBodies();
    if (bodySprite != nullptr) bodySprite->setVisible(false);
    if (armature != nullptr) {
        armature->getAnimation()->stop();
        armature->setVisible(false);
    }
}

void Enemy::setDropMustInfo(bool must, int propType) {
    dropPropLimited = must;
    limitedDropPropType = propType;
}

// The chance is a percentage from 0 to 100, as dropPorps compares it with a roll times 100.
void Enemy::setDropRandomInfo(bool random, int propType, float chance) {
    dropRandom = random;
    randomPropType = propType;
    randomProb = chance;
}

// The two settings are independent, so one kill can give both the fixed pickup and the random one.
void Enemy::dropPorps() {
    if (!inBattleChain()) return;
    if (dropPropLimited) doPropDrop(limitedDropPropType);
    // With a chance of 25, a roll of 0.2 counts as 20 and drops, 0.3 counts as 30 and does not; a
    // chance of 0 drops nothing.
    if (dropRandom && engine::random01() * 100.f < randomProb) doPropDrop(randomPropType);
}

void Enemy::doPropDrop(int propType) {
    MainGameLayer* battle = battleInChain();
    if (battle == nullptr) return;
    // The remainder plus one gives 1 to 11: a random 25 leaves 3 and becomes type 4. The result
    // may be a type without a pickup, in which case the next check ends the drop.
    if (propType == kPropRandomAny) propType = engine::randomInt() % kPropRandomAny + 1;
    if (!MainGameLayer::propTypeHasPickup(propType)) return;
    battle->addProp(propType, getPosition());
}

// Translates the enemy class into a pair of cells in the battle's drop row; meteors, treasure and
// obstacles have no pair and leave at once.
void Enemy::dropGem() {
    MainGameLayer* battle = battleInChain();
    if (battle == nullptr) return;
    int pairIndex = -1;
    switch (quant.enemyClass) {
        case kClassSmall: pairIndex = 0; break;
        case kClassMedium: pairIndex = 1; break;
        case kClassLarge: pairIndex = 2; break;
        case kClassLarger: pairIndex = 3; break;
        case 5: pairIndex = 5; break;
        case kClassBoss: pairIndex = 6; break;
        default: return;
    }
    const auto& row = battle->getDropRow();
    // Each pair holds the gem type, then the count: a large enemy has pair 2 and reads cells 4 and
    // 5, a boss has pair 6 and reads 12 and 13.
    const int gemType = row[static_cast<size_t>(pairIndex * 2)];
    const int count = cappedCount(row[static_cast<size_t>(pairIndex * 2 + 1)], kMaxGemsPerKill,
                                  "Gem drop count above its cap");
    for (int i = 0; i < count; ++i) {
        engine::Vec2 at = getPosition();
        if (quant.enemyClass == kClassBoss) {
            const float r1 = engine::random01(), r2 = engine::random01();
            // Spreads a boss's gems up to 90 to each side and 100 up and down, since they would
            // otherwise all lie on one point. Rolls of 0.75 and 0.5 give an offset of 45 and 0.
            at = at + engine::Vec2{(r1 - 0.5f) * 180.f, (r2 - 0.5f) * 200.f};
        }
        // A gem type that makes no gem is skipped and not counted.
        if (!battle->addGem(gemType, count, at)) continue;
        LevelData::getInstance()->addScoreGemAppearByType(gemType);
    }
}

void Enemy::dropWhenBossShow() {
    if (!inBattleChain()) return;
    static constexpr std::array<int, 4> kBonus = {MainGameLayer::kPropWeaponUpgrades,
                                                  MainGameLayer::kPropWeaponUpgradeMax,
                                                  MainGameLayer::kPropSpaceBreak,
                                                  MainGameLayer::kPropBlastBoob};
    // Gives 1 to 4: a roll of 0.6 becomes 3.4, cut to 3, and takes the third entry. The clamp
    // below covers a roll of exactly 1, which would give 5.
    const int k = static_cast<int>(engine::random01() * 4.f + 1.f);
    const int type = kBonus[static_cast<size_t>(std::clamp(k, 1, 4) - 1)];
    battleInChain()->addProp(type, getPosition());
}

// The kill is counted before the score is looked up, so an enemy whose score id has no row still
// adds to the kill count.
void Enemy::computeScore() {
    if (!inBattleChain()) return;
    LevelData* record = LevelData::getInstance();
    record->setEnemyKillCount(record->getEnemyKillCount() + 1);
    // A score id outside the table scores nothing.
    const int id = quant.scoreId;
    if (id >= 0 && static_cast<size_t>(id) < record->scoreTable.size())
        record->addScoreEnemy(record->scoreTable[static_cast<size_t>(id)].score);
    else
        ENGINE_ASSERT(false, "Enemy score id out of range");
    battleInChain()->updateCurScore();
}

// Needs the look to be in place already, since the bar's position is taken from its size and
// scale; without a look it sits at the enemy's centre.
void Enemy::showEnemyHp() {
    if (!hasHpBarClass(quant.enemyClass)) return;
    const bool medium = quant.enemyClass == kClassMedium;
    engine::Sprite* frame = engine::Sprite::create(medium ? "enemyPlane/xuetiao_diji_3.png"
                                                          : "enemyPlane/xuetiao_diji_1.png");
    auto* bar = engine::ui::LoadingBar::create(
        medium ? "enemyPlane/xuetiao_diji_4.png" : "enemyPlane/xuetiao_diji_2.png", 0.f);
    engine::Vec2 at;
    engine::Node* look = bodySprite != nullptr ? static_cast<engine::Node*>(bodySprite) : armature;
    // Uses half the width, not the height, as the distance below the centre. A look 100 wide at
    // scale 0.5 puts the bar at -(50 + 10) * 0.5 = -30.
    if (look != nullptr)
        at = {0.f, -(look->getContentSize().width / 2 + kHpBarGap) * look->getScale()};
    if (frame != nullptr) {
        frame->setPosition(at);
        addChild(frame, kHpBarFrameZ);
    }
    if (bar != nullptr) {
        bar->setPosition(at);
        bar->setTag(kHpBarZ);
        addChild(bar, kHpBarZ);
        hpBar = bar;
        // Must be set before the refresh on the next line: getHpPercent returns 0 while it is
        // false, and a fresh bar would show empty.
        hasHpBar = true;
        updateEnemyHpShow();
    }
}

// 50 of 200 hit points give 25. The result is not clamped, so overkill makes it negative.
float Enemy::getHpPercent() const {
    if (!hasHpBar || maxHp <= 0.f) return 0.f;
    return static_cast<float>(quant.hp) / maxHp * 100.f;
}

// hurt calls this on each counted hit, also for enemies that have no bar or whose set-up is still
// pending, hence the null check.
void Enemy::updateEnemyHpShow() {
    if (!hasHpBarClass(quant.enemyClass) || hpBar == nullptr) return;
    hpBar->setPercent(getHpPercent());
}

// Restarting the count means that five more small enemies must fall before bonus pickups drop
// again. Any non-zero aim counts as true.
void Enemy::addAssistEnemyGrounp(int groupId, float delay, int aim) {
    UserInfo::getInstance()->setBossEnemyDead(0);
    _LevelInfo row;
    row.formationId = groupId;
    row.delay = delay;
    row.memberFlag = aim != 0;
    if (EnemyManager* manager = EnemyManager::peekInstance()) manager->addEnemyGroup(row);
}

// Builds the flash sprite on first use and reuses it afterwards, hidden between flashes. Flash and
// shake are guarded apart, because the shake lasts longer. Without an armature or the first frame
// image, neither starts.
void Enemy::startHurtSprite() {
    if (armature == nullptr) return;
    if (hurtFlash == nullptr) {
        hurtFlash = EnemyTypes::makeSprite(kHurtFlashFirstFrame);
        if (hurtFlash == nullptr) return;
        hurtFlash->setBlendFunc(engine::BlendFunc::ADDITIVE);
        hurtFlash->setPosition(armature->getPosition());
        addChild(hurtFlash, kHurtFlashZ);
        hurtFlashPlaying = false;
    }
    if (hurtFlashPlaying) return;
    hurtFlash->setVisible(true);
    engine::Animate* flash = engine::Animate::create(
        makeFrameAnimation(kHurtFlashPattern, 0, kHurtFlashLastFrame, kHurtFlashFrameSeconds, true));
    flash->setDuration(kHurtFlashSeconds);
    hurtFlash->runAction(
        engine::Sequence::create(flash, engine::CallFunc::create([this] { endHurtSprite(); }), nullptr));
    hurtFlashPlaying = true;
    // A second shake on top of a running one would add its moves to the first, so the tag is
    // looked up first.
    if (armature->getActionByTag(kHurtShakeTag) != nullptr) return;
    const engine::Vec2 by{6.f, 5.f};
    engine::Action* shake = engine::Repeat::create(
        engine::Sequence::create(engine::MoveBy::create(0.03f, by), engine::MoveBy::create(0.03f, -by), nullptr),
        kHurtShakeTimes);
    shake->setTag(kHurtShakeTag);
    armature->runAction(shake);
}

// Hides the sprite but keeps it as a child, ready for the next flash.
void Enemy::endHurtSprite() {
    hurtFlashPlaying = false;
    if (hurtFlash != nullptr) hurtFlash->setVisible(false);
}

// Lets one attack that touches the enemy over many frames count once: the first call with key 7
// returns true and stores it, the next returns false.
bool Enemy::setHurt(int64_t key) {
    if (std::find(hitOnce.begin(), hitOnce.end(), key) != hitOnce.end()) return false;
    hitOnce.push_back(key);
    return true;
}

bool Enemy::getHurt(int64_t key) const {
    return std::find(hitOnce.begin(), hitOnce.end(), key) != hitOnce.end();
}

// Adds without looking for duplicates, which is why removal below erases all matches and not just
// the first.
void Enemy::addTargetToTrackList(engine::Node* node) { trackList.push_back(node); }

void Enemy::removeTargetFromTrackList(engine::Node* node) {
    trackList.erase(std::remove(trackList.begin(), trackList.end(), node), trackList.end());
}

void Enemy::clearTargetToBeTrack() {
    // Taken out first: a missile told to forget its target may ask to be removed from the list.
    std::vector<engine::Node*> tracked;
    tracked.swap(trackList);
    // Nodes of another class are dropped from the list without a call. Since the member list is
    // already empty, a removal request made inside the loop does not disturb the iteration.
    for (engine::Node* node : tracked)
        if (auto* missile = dynamic_cast<SingleBulletStreak*>(node)) missile->setIsGotTarget(false);
}
