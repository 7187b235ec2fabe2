// The wave director. So far it holds what the enemies and the battle's story hooks need of it:
// the live enemy list in the order the enemies were added (the homing missiles walk it to choose
// their target), the three stat tables, the update switch (the wave clock acts and the enemies'
// per-frame steps run only while it is on), whether the battle runs its per-frame update, the
// boss of the running stage, the enemy time scale, the explosion requests and the hand-back of an
// ended enemy. The enemies' parent node is its layer.
#pragma once

#include <array>
#include <vector>

#include "common/File/JsonSaveRecords.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

class Enemy;
class SingleBullet;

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

class EnemyManager {
public:
    // The one director, created on first use.
    static EnemyManager* getInstance();
    // Tests only: forgets the director.
    static void destroyInstance();
    // The director when it exists, else null (never creates it).
    static EnemyManager* peekInstance();

    // The list holds no references; an enemy is taken out before it goes.
    const std::vector<Enemy*>& getEnemyList() const { return enemyList; }
    void addEnemy(Enemy* enemy) { enemyList.push_back(enemy); }
    void removeEnemy(Enemy* enemy);

    // The battle starts and stops the director's per-frame update.
    void startUpdate() { updating = true; }
    void stopUpdate() { updating = false; }
    bool isUpdating() const { return updating; }
    // The stage's boss once it has entered (no reference held: removeEnemy forgets it); null before.
    void setCurBoss(Enemy* boss) { curBoss = boss; }
    Enemy* getCurBoss() const { return curBoss; }
    // The node that holds the enemies (null while no battle runs); not retained.
    engine::Node* getLayer() const { return layer; }
    void setLayer(engine::Node* node) { layer = node; }

    // The stat tables: "configs/config_enemy.json", "configs/enemyHp_juqingAngjiangli.json" and
    // the rows of "configs/challenge_level_hp_%d.json" for the running challenge level.
    std::vector<EnemyQuant> enemyQuant;
    std::vector<EnemyStoryHpRow> storyHp;
    std::vector<ChallengeHpRow> challengeHp;

    // Launching of wave rows on or off; while off, the enemies' per-frame steps do nothing too.
    bool getUpdateSwitch() const { return updateSwitch; }
    void setUpdateSwitch(bool on) { updateSwitch = on; }
    // Applied to every enemy at creation and on every change.
    float getEnemyTimeScale() const { return enemyTimeScale; }
    void setEnemyTimeScale(float scale);
    // The battle's slow motion and freezes: the enemy time scale (1 normal, 0.3 slow).
    void setEnemySpeedScaleBuff(float scale) { setEnemyTimeScale(scale); }
    // The node scale of every live enemy (not kept for later ones).
    void setEnemyScaleBuff(float scale);
    // The ultimate strike: every set-up enemy takes its remaining hit points, a boss at most a
    // quarter of its maximum.
    void slayHurtToAllEnemy();

    // A hit spark for the bullet at the point; so far none is shown.
    void showHitEffect(SingleBullet*, const engine::Vec2&) {}
    // The index of the next wave row.
    int getCurGroupIndex() const { return curGroupIndex; }
    void setCurGroupIndex(int index) { curGroupIndex = index; }
    // Tears the director down at the end of a battle: no rows, no enemies, no boss.
    void idle();

    bool getAddBossShow() const { return addBossShow; }
    void setAddBossShow(bool show) { addBossShow = show; }

    // A one-shot explosion of the given kind at a position in the layer, after a delay; returns
    // its node (null without a layer).
    engine::Node* showBomb(int kind, const engine::Vec2& position, float delay);

    // An ended enemy: its barrage stops and goes, and it leaves on the next frame (update).
    void loseEnemy(Enemy* enemy);
    // Drops the ended enemies: off the live list, their actions stopped, out of the scene.
    void update(float dt);
    size_t getLostCount() const { return lostEnemies.size(); }

    // A laser fence has ended.
    void enemyLaserDead() { ++laserEnds; }
    int getLaserEndCount() const { return laserEnds; }

    // Every live enemy whose hover loop has not yet started is marked as started.
    void setEnemyTransformFinish();

    // Spawns the formation of a wave row. So far the rows are only kept, in order, until the
    // formations are launched from here.
    void addEnemyGroup(_LevelInfo row) { groupRows.push_back(row); }
    const std::vector<_LevelInfo>& getGroupRows() const { return groupRows; }

private:
    EnemyManager() = default;
    std::vector<Enemy*> enemyList;
    bool updating = false;
    Enemy* curBoss = nullptr;
    std::vector<Enemy*> lostEnemies;
    engine::Node* layer = nullptr;
    bool updateSwitch = false;
    bool addBossShow = false;
    float enemyTimeScale = 1.f;
    int laserEnds = 0;
    int curGroupIndex = 0;
    std::vector<_LevelInfo> groupRows;
};
