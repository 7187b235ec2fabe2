// The wave director. So far it holds only its live enemy list, in the order the enemies were
// added, which the homing missiles walk to choose their target, the switch of its row launching,
// whether the battle runs its per-frame update, and the boss of the running stage.
#pragma once

#include <vector>

class Enemy;

class EnemyManager {
public:
    // The one director, created on first use.
    static EnemyManager* getInstance();
    // Tests only: forgets the director.
    static void destroyInstance();

    // The list holds no references; an enemy is taken out before it goes.
    const std::vector<Enemy*>& getEnemyList() const { return enemyList; }
    void addEnemy(Enemy* enemy) { enemyList.push_back(enemy); }
    void removeEnemy(Enemy* enemy);

    // Launching of wave rows on or off.
    void setUpdateSwitch(bool on) { updateSwitch = on; }
    bool getUpdateSwitch() const { return updateSwitch; }
    // The battle starts and stops the director's per-frame update.
    void startUpdate() { updating = true; }
    void stopUpdate() { updating = false; }
    bool isUpdating() const { return updating; }
    // The stage's boss once it has entered (no reference held: removeEnemy forgets it); null before.
    void setCurBoss(Enemy* boss) { curBoss = boss; }
    Enemy* getCurBoss() const { return curBoss; }

private:
    EnemyManager() = default;
    std::vector<Enemy*> enemyList;
    bool updateSwitch = false;
    bool updating = false;
    Enemy* curBoss = nullptr;
};
