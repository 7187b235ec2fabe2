#include "enemyPlane/EnemyManager.h"

#include <algorithm>

namespace {
EnemyManager* s_instance = nullptr;
}

EnemyManager* EnemyManager::getInstance() {
    if (s_instance == nullptr) s_instance = new EnemyManager();
    return s_instance;
}

void EnemyManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void EnemyManager::removeEnemy(Enemy* enemy) {
    enemyList.erase(std::remove(enemyList.begin(), enemyList.end(), enemy), enemyList.end());
    if (curBoss == enemy) curBoss = nullptr;
}
