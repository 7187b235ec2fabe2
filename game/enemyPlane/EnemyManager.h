// The wave director. So far it holds only its live enemy list, in the order the enemies were
// added, which the homing missiles walk to choose their target.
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

private:
    EnemyManager() = default;
    std::vector<Enemy*> enemyList;
};
