/*
 * Drives the waves of a battle: each frame update() adds to a clock, and a tick that finds
 * liveCount at 0 launches the next row of waveList, raises a boss warning or signals the win.
 * Whatever a row launches raises liveCount, and the next row waits until drain() and
 * enemyLaserDead() have brought it back to 0. enemyList and lostEnemies each hold their own
 * reference to an enemy. Ended enemies are first queued in lostEnemies and leave the scene in
 * drain(), at the end of an update. getInstance() builds and initialises the director; idle() must
 * end it before another battle can get a fresh one.
 */
#include "enemyPlane/EnemyManager.h"

#include <algorithm>

#include "bullet/SpriteFrameNoLoop.h"
#include "common/AudioManager.h"
#include "common/SaturatingMath.h"
#include "common/TableCount.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/File/JsonSave.h"
#include "common/quantitative/LevelData.h"
#include "common/quantitative/QuantTables.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyPath.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "scene/LayerJiaoXue.h"
#include "scene/MainGameLayer.h"

namespace {

constexpr const char* kChallengeMusic = "audio/bg_guanqia.mp3";
constexpr float kStageMarkDelay = 1.f;
constexpr float kChallengeWarningDelay = 1.f;
constexpr float kWinDelay = 3.f;
constexpr int kComboAppearPerEnemy = 100;
// A multi row takes along at most this many of the rows after it; real rows take a handful.
constexpr int kMaxRowsTakenAlong = 1000;

// Filled by position, so the order must stay that of the EnemyQuant fields; value3 lands in extra.
EnemyQuant toQuant(const _EnemyQuant& row) { return {row.id, row.enemyClass, row.hp, row.value3, row.scoreId}; }

// std::copy does not check the target, so a row may carry no more factors than the eight that
// EnemyStoryHpRow has room for.
EnemyStoryHpRow toStoryHp(const _EnemyJuingAndJiangliQuant& row) {
    EnemyStoryHpRow out{row.id, row.baseHp, {}};
    std::copy(std::begin(row.factors), std::end(row.factors), out.factors.begin());
    return out;
}

// Cells the row does not fill stay 0, and the row may not hold more values than ChallengeHpRow has
// cells.
ChallengeHpRow toChallengeHp(const _challengeLevelConfig& row) {
    ChallengeHpRow out{};
    std::copy(std::begin(row.values), std::end(row.values), out.begin());
    return out;
}

// The list is emptied before the first release, so an enemy that is destroyed here and calls
// removeEnemy() finds itself in no list and is not released twice.
void releaseAll(std::vector<Enemy*>& list) {
    std::vector<Enemy*> held;
    held.swap(list);
    for (Enemy* enemy : held) enemy->release();
}

}  // namespace

EnemyManager* EnemyManager::m_manager = nullptr;

EnemyManager* EnemyManager::getInstance() {
    if (m_manager != nullptr) return m_manager;
    auto* manager = new EnemyManager();
    // Stored first, so that the director is found while it initialises.
    m_manager = manager;
    // A failed init leaves no director behind: the caller gets null and the next call tries again
    // from the start.
    if (!manager->init()) {
        m_manager = nullptr;
        delete manager;
        return nullptr;
    }
    // The creating reference goes with the autorelease pool, so the caller has to give the
    // director a parent or retain it before then.
    manager->autorelease();
    return manager;
}

EnemyManager* EnemyManager::peekInstance() { return m_manager; }

// The static empty list lets callers keep a valid reference and loop over it even when there is no
// director.
const std::vector<Enemy*>& EnemyManager::liveEnemies() {
    static const std::vector<Enemy*> kNone;
    return m_manager != nullptr ? m_manager->enemyList : kNone;
}

EnemyManager::~EnemyManager() {
    // First, so that enemies going with the lists find no director to hand themselves to.
    if (m_manager == this) m_manager = nullptr;
    releaseAll(lostEnemies);
    releaseAll(enemyList);
}

bool EnemyManager::init() {
    if (!Node::init()) return false;
    UserInfo* user = UserInfo::getInstance();
    challengeHp.clear();
    // Only challenge mode fills challengeHp; in the other modes it stays empty.
    if (user->getGameMode() == kModeChallenge) {
        for (const _challengeLevelConfig& row : getChallengeEnemyHpInfo()) challengeHp.push_back(toChallengeHp(row));
        stageMarkHandled = false;
    }
    enemyQuant.clear();
    for (const _EnemyQuant& row : getEnemyQuant()) enemyQuant.push_back(toQuant(row));
    storyHp.clear();
    for (const _EnemyJuingAndJiangliQuant& row : getJuqingAndYunshiEnemyQuant()) storyHp.push_back(toStoryHp(row));
    liveCount = 0;
    curGroupIndex = 0;
    enemyTimeScale = 1.f;
    waveClock = 0.f;
    // The flight paths are made before the battle runs, not by its first enemy.
    EnemyPathCatalogue::prepare();
    initEnemyGroupWithLevelNum();
    releaseAll(enemyList);
    releaseAll(lostEnemies);
    clearEffects();
    // The clock runs from startUpdate() on, but no row is launched until setUpdateSwitch(true).
    // Time spent waiting still counts, so the first row can come on the first frame after that.
    updateSwitch = false;
    startUpdate();
    addBossShow = false;
    return true;
}

void EnemyManager::idle() {
    EnemyManager* manager = m_manager;
    if (manager == nullptr) return;
    // Leaving the parent may drop the last other reference; this one keeps the director alive
    // until the function ends.
    engine::RefPtr<EnemyManager> keep(manager);
    manager->clearEffects();
    // An enemy in both lists survives this, because enemyList still holds its own reference for
    // the loop below.
    releaseAll(manager->lostEnemies);
    std::vector<Enemy*> live;
    // Taken out first, so that an enemy calling removeEnemy() on its way out neither disturbs the
    // loop nor gives back the reference released here.
    live.swap(manager->enemyList);
    for (Enemy* enemy : live) {
        enemy->stopAndRemoveBarrage();
        enemy->stopAllActions();
        enemy->removeFromParentAndCleanup(true);
        enemy->release();
    }
    manager->curBoss = nullptr;
    manager->removeFromParentAndCleanup(true);
    m_manager = nullptr;
}

void EnemyManager::startUpdate() {
    scheduleUpdate();
    updating = true;
}

void EnemyManager::stopUpdate() {
    unscheduleUpdate();
    updating = false;
}

// Null when the director has no parent or the parent is not a MainGameLayer; callers check for it.
MainGameLayer* EnemyManager::battleLayer() const { return dynamic_cast<MainGameLayer*>(getParent()); }

// --- wave clock ---------------------------------------------------------------------------

void EnemyManager::update(float dt) {
    waveClock += dt;
    if (updateSwitch && waveClock > kTickSeconds) {
        // Set to 0 rather than reduced by the tick length, so time beyond the tick is not carried
        // over to the next one.
        waveClock = 0.f;
        MainGameLayer* battle = battleLayer();
        if (UserInfo::getInstance()->getGameMode() == kModeChallenge) {
            tickChallenge(battle);
        } else if (!tickOtherModes(battle)) {
            // The tutorial overlay has taken over: drain() is skipped for this frame and ended
            // enemies stay queued until the next.
            return;
        }
    }
    drain();
}

void EnemyManager::tickChallenge(MainGameLayer* battle) {
    const int rows = static_cast<int>(waveList.size());
    if (liveCount != 0) return;
    if (curGroupIndex >= rows) {
        signalWin(battle);
        return;
    }
    // Looks at the row launched last, now cleared: with curGroupIndex 5 that is waveList[4]. The
    // test for index 0 comes first because there is no row before it.
    if (curGroupIndex > 0 && waveList[static_cast<size_t>(curGroupIndex - 1)].stageMark && !stageMarkHandled) {
        AudioManager::getInstance()->playBackgroundMusic(kChallengeMusic, true);
        // Set at once, so that a tick during the delay does not raise the stage counter again for
        // the same mark; addMultiGroup() clears it.
        stageMarkHandled = true;
        UserInfo* user = UserInfo::getInstance();
        ++user->challengeStage;
        if (battle != nullptr) battle->showMissonChlg(user->challengeStage);
        runAction(engine::Sequence::create(engine::DelayTime::create(kStageMarkDelay),
                                           engine::CallFunc::create([this] { addMultiGroup(); })));
    } else if (waveList[static_cast<size_t>(curGroupIndex)].formationId < kFirstChallengeBossRow) {
        AudioManager::getInstance()->playBackgroundMusic(kChallengeMusic, true);
        addMultiGroup();
    } else {
        // raiseBossWarning() raises liveCount and curGroupIndex itself. The boss takes over that
        // count, so the next row waits until it is gone.
        raiseBossWarning(kChallengeWarningDelay);
    }
}

// Returns false only when the tutorial overlay takes over; every other outcome, even a tick with
// nothing to launch, lets update() go on to drain().
bool EnemyManager::tickOtherModes(MainGameLayer* battle) {
    const int rows = static_cast<int>(waveList.size());
    if (liveCount != 0) return true;
    if (curGroupIndex >= rows) {
        signalWin(battle);
        return true;
    }
    UserInfo* user = UserInfo::getInstance();
    if (user->getJiaoxueJindu() == kTutorialWaveStep) {
        if (curGroupIndex == kTutorialResumeIndex) {
            // Without the overlay the waves go on rather than wait for a dialogue that never comes.
            auto* overlay = battle != nullptr ? battle->getChildByTag<LayerJiaoXue*>(kTutorialOverlayTag) : nullptr;
            if (overlay != nullptr) {
                setUpdateSwitch(false);
                overlay->resumeDuihua();
                return false;
            }
        } else if (curGroupIndex == 0 && !user->getboolKeyInfo(userkey::kChufaDaoju)) {
            // The row of this tick is still launched below; the switch holds back the rows after
            // it until it is turned on again.
            setUpdateSwitch(false);
        }
    }
    if (waveList[static_cast<size_t>(curGroupIndex)].formationId == kBossRow)
        raiseBossWarning(0.f);
    else
        addMultiGroup();
    return true;
}

void EnemyManager::signalWin(MainGameLayer* battle) {
    // Nothing is changed without a battle layer, so the next tick tries again. With one, the
    // switch goes off and the win is asked for once.
    if (battle == nullptr) return;
    battle->showWinAfterDelay(kWinDelay);
    updateSwitch = false;
}

void EnemyManager::addMultiGroup() {
    stageMarkHandled = false;
    const int rows = static_cast<int>(waveList.size());
    // Checked again here because the call can also come from a delayed action, after the tick that
    // tested the index.
    if (curGroupIndex < 0 || curGroupIndex >= rows) return;
    const _LevelInfo& first = waveList[static_cast<size_t>(curGroupIndex)];
    // A multi row takes along as many of the rows after it as the list still holds.
    int count = 1;
    if (first.repeat)
        count += cappedCount(first.repeatCount, kMaxRowsTakenAlong, "Wave row repeat count above its cap");
    // With 7 rows, index 5 and a repeat count of 2, count is 3 and is cut to the 2 rows left.
    count = std::min(count, rows - curGroupIndex);
    for (int i = 0; i < count; ++i) {
        // The row is copied and the index moved on before the launch, so code run by the formation
        // already sees the index of the following row.
        _LevelInfo row = waveList[static_cast<size_t>(curGroupIndex)];
        ++curGroupIndex;
        addEnemyGroup(row);
    }
}

// --- live enemies -------------------------------------------------------------------------

void EnemyManager::listEnemy(Enemy* enemy) {
    // This reference is given back by drain(), removeEnemy(), idle() or the destructor. liveCount
    // is not touched, so the caller must count the enemy if it is to hold back the next row.
    enemy->retain();
    enemyList.push_back(enemy);
}

Enemy* EnemyManager::addEnemy(int kind, int path, float delay, bool aim, float hue) {
    Enemy* enemy = Enemy::create();
    if (enemy == nullptr) return nullptr;
    enemy->initEnemy(kind, path, delay, aim);
    enemy->setYue(hue);
    enemy->setSchedulerTimeScale(enemyTimeScale);
    addChild(enemy);
    listEnemy(enemy);
    // drain() takes this one off again when the enemy leaves the live list.
    ++liveCount;
    LevelData* record = LevelData::getInstance();
    record->setEnemyCount(record->getEnemyCount() + 1);
    // Worked out anew from the total, not added up: the seventh enemy sets it to 700.
    record->setScoreComboAppear(record->getEnemyCount() * kComboAppearPerEnemy);
    addEnemyAppearScore(enemy->getScoreId());
    return enemy;
}

void EnemyManager::addEnemyAppearScore(int scoreIndex) {
    LevelData* record = LevelData::getInstance();
    if (scoreIndex < 0 || static_cast<size_t>(scoreIndex) >= record->scoreTable.size()) {
        ENGINE_ASSERT(false, "Enemy appear score index out of range");
        return;
    }
    record->setScoreEnemyAppear(
        saturatingSum(record->getScoreEnemyAppear(), record->scoreTable[static_cast<size_t>(scoreIndex)].score));
}

// Lists an enemy made elsewhere without counting or scoring it. Null and already listed enemies
// are ignored, so enemyList holds one reference per enemy.
void EnemyManager::addEnemy(Enemy* enemy) {
    if (enemy == nullptr || std::find(enemyList.begin(), enemyList.end(), enemy) != enemyList.end()) return;
    listEnemy(enemy);
}

// Takes the enemy out of both lists and gives back one reference for each, two if it was also
// queued as lost. Unlike drain(), it leaves liveCount, the actions and the scene alone.
void EnemyManager::removeEnemy(Enemy* enemy) {
    if (curBoss == enemy) curBoss = nullptr;
    // The lists' references go last (a dying enemy is in neither and is not touched).
    int held = 0;
    auto live = std::find(enemyList.begin(), enemyList.end(), enemy);
    if (live != enemyList.end()) {
        enemyList.erase(live);
        ++held;
    }
    auto lost = std::find(lostEnemies.begin(), lostEnemies.end(), enemy);
    if (lost != lostEnemies.end()) {
        lostEnemies.erase(lost);
        ++held;
    }
    for (int i = 0; i < held; ++i) enemy->release();
}

void EnemyManager::loseEnemy(Enemy* enemy) {
    if (enemy == nullptr) return;
    enemy->stopAndRemoveBarrage();
    // A second call stops the barrage again but does not queue the enemy twice, which would make
    // drain() handle it twice.
    if (std::find(lostEnemies.begin(), lostEnemies.end(), enemy) != lostEnemies.end()) return;
    enemy->retain();
    lostEnemies.push_back(enemy);
}

// Only queues the enemies. enemyList stays unchanged, which keeps this loop valid, and drain()
// does the removal.
void EnemyManager::killallEnemy() {
    for (Enemy* enemy : enemyList) {
        if (std::find(lostEnemies.begin(), lostEnemies.end(), enemy) != lostEnemies.end()) continue;
        enemy->retain();
        lostEnemies.push_back(enemy);
    }
}

// A laser fence is counted by addnewLaserEnemy() but is in neither list, so drain() cannot count
// it down; this does.
void EnemyManager::enemyLaserDead() {
    if (liveCount > 0) --liveCount;
}

void EnemyManager::drain() {
    if (lostEnemies.empty()) return;
    std::vector<Enemy*> lost;
    // Enemies lost while this loop runs go into the emptied member list and wait for the next
    // drain().
    lost.swap(lostEnemies);
    for (Enemy* enemy : lost) {
        enemy->stopAllActions();
        auto live = std::find(enemyList.begin(), enemyList.end(), enemy);
        if (live != enemyList.end()) {
            enemyList.erase(live);
            // Gives back the live list's reference; the queue's own keeps the enemy valid until
            // the last line of the loop.
            enemy->release();
            // Never below 0: a listed enemy that was not counted here (the treasure stage's boss)
            // must not hold the next row back.
            if (liveCount > 0) --liveCount;
        }
        if (curBoss == enemy) curBoss = nullptr;
        if (enemy->getParent() == this) removeChild(enemy, true);
        enemy->release();
    }
    // Keep the queue's storage for the next frame.
    lost.clear();
    // The old storage goes back only if nothing was queued meanwhile; otherwise the swap would
    // throw the new entries away with the local list.
    if (lostEnemies.empty()) lostEnemies.swap(lost);
}
