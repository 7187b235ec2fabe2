// The wave director: the one node that runs the enemies of a battle. It launches the stage's
// wave rows, keeps the live enemies, raises the boss warning and makes the boss, shows the hit
// sparks and explosions and applies the whole-screen effects of the player's weapons.
//
// Frame and ownership:
//   1. The battle layer creates it (create) and adds it as its child; enemies, bosses, laser
//      fences, the boss warning, sparks and explosions are its children and go with it.
//   2. Every frame the wave clock gathers time; while the update switch is on and more than
//      0.5 s have gathered, a tick restarts the clock and, with nothing alive, launches the next
//      row (or raises the boss warning, or signals the win once every row is used).
//   3. The live count is what the tick waits on: +1 for every enemy made here, every laser
//      fence and every boss warning; -1 for every enemy that leaves the live list in the drain
//      and every laser fence that has left the screen.
//   4. An ended enemy is queued once (loseEnemy) and leaves the live list only in the drain at
//      the end of update, never inside a walk over the list.
//   5. The live list and the dead queue retain their enemies; idle() tears everything down.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "common/File/JsonSaveRecords.h"
#include "enemyPlane/EnemyFormations.h"
#include "engine/2d/Node.h"
#include "engine/base/Ref.h"

enum class BossClass : int;
class Enemy;
class EnemyLaser;
class MainGameLayer;
class SingleBullet;
class SpriteFrameNoLoop;

// One row of the enemy stats table: id, enemy class, hit points, one further cell, score id.
struct EnemyQuant {
    int id = 0;
    int enemyClass = 0;
    int hp = 1;
    int extra = 0;
    int scoreId = 0;
};

// One row of the story and bonus hit-point table: id, base hit points, eight class factors
// (cells 2 to 9).
struct EnemyStoryHpRow {
    int id = 0;
    int baseHp = 0;
    std::array<float, 8> factors{};
    // Cell 2 to 9 of the row; 1.0 for any other cell.
    float factorCell(int cell) const {
        return (cell >= 2 && cell <= 9) ? factors[static_cast<size_t>(cell - 2)] : 1.f;
    }
};

// One row of the challenge hit-point tables: cells 0 to 52.
using ChallengeHpRow = std::array<int, 53>;

class EnemyManager : public engine::Node, public FormationSink {
public:
    // The director's z-order in the battle layer.
    static constexpr int kZOrder = 3;
    // Seconds the wave clock gathers before a tick.
    static constexpr float kTickSeconds = 0.5f;
    // Group ids: coded formations up to 370, table formations up to 2000, laser fences above;
    // -1 (campaign and bonus stages) and 1000 on (challenge) are boss rows.
    static constexpr int kLastCodedFormation = 370;
    static constexpr int kFirstTableFormation = 371;
    static constexpr int kLastTableFormation = 2000;
    static constexpr int kBossRow = -1;
    static constexpr int kFirstChallengeBossRow = 1000;
    // Game modes.
    static constexpr int kModeCampaign = 0;
    static constexpr int kModeChallenge = 1;
    static constexpr int kModeLaser = 2;
    static constexpr int kModeMeteor = 3;
    // Tag of the tutorial overlay in the battle layer, and the tutorial step whose waves pause.
    static constexpr int kTutorialOverlayTag = 300;
    static constexpr int kTutorialWaveStep = -46;
    static constexpr int kTutorialResumeIndex = 2;

    // The director, created (and initialised) when there is none; null when it cannot be
    // initialised. A director that nobody adds to a parent goes at the end of the frame.
    static EnemyManager* getInstance();
    static EnemyManager* create() { return getInstance(); }
    // The director when it exists, else null (never creates it).
    static EnemyManager* peekInstance();
    // Tears the director down: enemies, effects, pools; it leaves its parent. Nothing without one.
    static void idle();
    // Tests: the same as idle().
    static void destroyInstance() { idle(); }
    ~EnemyManager() override;
    bool init() override;

    // --- waves --------------------------------------------------------------------------------
    // Fills the wave list from the wave file of the current game mode.
    void initEnemyGroupWithLevelNum();
    const std::vector<_LevelInfo>& getWaveList() const { return waveList; }
    void setWaveList(std::vector<_LevelInfo> rows) { waveList = std::move(rows); }
    // The wave clock and, at the end of every frame, the drain of the dead queue.
    void update(float dt) override;
    // Launches the row at the group index, or a multi row and the rows it takes along.
    void addMultiGroup();
    // Turns one wave row into enemies: a coded formation, a table formation or a laser fence.
    void addEnemyGroup(_LevelInfo row);
    // One member of a formation: made, added under the director, listed and counted.
    Enemy* addEnemy(int kind, int path, float delay, bool aim, float hue) override;
    // A laser fence of the group id after `delay` seconds: counted, not listed.
    EnemyLaser* addnewLaserEnemy(int groupId, float delay);
    // Adds the score of the score-table row to the run's enemy appear score.
    void addEnemyAppearScore(int scoreIndex);
    int getLiveCount() const { return liveCount; }
    float getWaveClock() const { return waveClock; }

    int getCurGroupIndex() const { return curGroupIndex; }
    void setCurGroupIndex(int index) { curGroupIndex = index; }
    // Launching of wave rows on or off; while off, the enemies' per-frame steps do nothing too.
    bool getUpdateSwitch() const { return updateSwitch; }
    void setUpdateSwitch(bool on) { updateSwitch = on; }
    // The battle shows the boss hit-point bar while set; the boss's death show clears it.
    bool getAddBossShow() const { return addBossShow; }
    void setAddBossShow(bool show) { addBossShow = show; }
    // The battle starts and stops the director's per-frame update (story dialogues).
    void startUpdate();
    void stopUpdate();
    bool isUpdating() const { return updating; }

    // --- live enemies -------------------------------------------------------------------------
    // In creation order; every entry is retained while listed.
    const std::vector<Enemy*>& getEnemyList() const { return enemyList; }
    // The current director's live list; empty when there is no director (none is made).
    static const std::vector<Enemy*>& liveEnemies();
    // Lists an enemy made elsewhere (the treasure stage's boss); the live count is not changed.
    void addEnemy(Enemy* enemy);
    // Takes an enemy out of the live list and the dead queue; the live count is not changed.
    void removeEnemy(Enemy* enemy);
    // An ended enemy: its barrage stops and goes; it is queued (once) for the next drain.
    void loseEnemy(Enemy* enemy);
    // Queues every live enemy, without stopping their barrages.
    void killallEnemy();
    size_t getLostCount() const { return lostEnemies.size(); }
    // A laser fence has left the screen.
    void enemyLaserDead();
    // The node that holds the enemies: the director itself.
    engine::Node* getLayer() { return this; }

    // The boss made by the last boss row (not owned); cleared when it is drained.
    void setCurBoss(Enemy* boss) { curBoss = boss; }
    Enemy* getCurBoss() const { return curBoss; }

    // The stat tables: "configs/config_enemy.json", "configs/enemyHp_juqingAngjiangli.json" and,
    // in the challenge only, the rows of the running challenge tier.
    std::vector<EnemyQuant> enemyQuant;
    std::vector<EnemyStoryHpRow> storyHp;
    std::vector<ChallengeHpRow> challengeHp;

    // --- boss (EnemyManagerBoss.cpp) ------------------------------------------------------------
    // The warning for the boss row at the group index: counted as the boss, the row used up.
    void raiseBossWarning(float startDelay);
    // Makes the boss of the current game mode and stage; the warning's end calls it.
    void addBoss();
    // The boss of a boss row: by the row's group id in the challenge, by the stage index in the
    // campaign, by the difficulty in the meteor stage; None where no boss is named.
    static BossClass chooseBossClass(int gameMode, int groupId, int stageIndex, int meteorDifficulty);
    // Where the warning plays.
    static engine::Vec2 bossWarningPosition();

    // --- effects (EnemyManagerEffects.cpp) ----------------------------------------------------
    // A spark of type 0-6 (pooled or new); null for any other type.
    SpriteFrameNoLoop* getCanUsedHurtParticle(int type);
    void idleHurtParticle(SpriteFrameNoLoop* effect);
    // An explosion of type 7-10 starting after `delay` seconds (pooled or new); null otherwise.
    SpriteFrameNoLoop* getCanUsedBombParticle(int type, float delay);
    void idleBombParticle(SpriteFrameNoLoop* effect);
    // The spark of a bullet's hit, unless another spark plays close by.
    void showHitEffect(SingleBullet* bullet, const engine::Vec2& point);
    void removeHitPos(engine::Node* node);
    // An explosion of type 7-10 at a point after `delay` seconds; null for other types.
    SpriteFrameNoLoop* showBomb(int type, const engine::Vec2& point, float delay);
    void removeBomb(engine::Node* node);
    size_t getLiveSparkCount() const { return liveSparks.size(); }
    size_t getSparkPoolSize(int type) const;

    // --- whole-screen effects -----------------------------------------------------------------
    // The ultimate strike: every set-up enemy takes its hit points, a boss a quarter of its
    // maximum at most.
    void slayHurtToAllEnemy();
    void setEnemyScaleBuff(float scale);
    // Stored for enemies made later by addEnemy, and given to every live enemy.
    void setEnemySpeedScaleBuff(float scale);
    float getEnemyTimeScale() const { return enemyTimeScale; }
    void setAllEnemyFireState(bool on);
    // The first enemy of a group to end its transformation sends on every live enemy not yet sent.
    static void setEnemyTransformFinish();

private:
    EnemyManager() = default;
    // The parent as the battle layer, or null.
    MainGameLayer* battleLayer() const;
    void tick();
    void tickChallenge(MainGameLayer* battle);
    // False when the tick ends the frame's update at once (the tutorial pause).
    bool tickOtherModes(MainGameLayer* battle);
    void signalWin(MainGameLayer* battle);
    void drain();
    void clearEffects();
    void launchTableFormation(const _LevelInfo& row);
    void listEnemy(Enemy* enemy);

    static EnemyManager* m_manager;

    int curGroupIndex = 0;
    bool updateSwitch = false;
    bool addBossShow = false;
    bool updating = false;
    std::vector<Enemy*> enemyList;    // retained
    std::vector<Enemy*> lostEnemies;  // retained
    std::array<engine::RefVector<SpriteFrameNoLoop>, 7> sparkPools;
    // Sparks playing and where; a flat list, walked whole by every hit.
    std::vector<std::pair<engine::Node*, engine::Vec2>> liveSparks;
    std::array<engine::RefVector<SpriteFrameNoLoop>, 4> bombPools;
    Enemy* curBoss = nullptr;
    int liveCount = 0;
    float waveClock = 0.f;
    float enemyTimeScale = 1.f;
    std::vector<_LevelInfo> waveList;
    bool stageMarkHandled = false;
    // The group id of the boss row whose warning plays.
    int warningGroupId = 0;
};
