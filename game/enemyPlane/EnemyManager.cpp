#include "enemyPlane/EnemyManager.h"

#include <algorithm>

#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "enemyPlane/Enemy.h"

namespace {
EnemyManager* s_instance = nullptr;
}

EnemyManager* EnemyManager::getInstance() {
    if (s_instance == nullptr) s_instance = new EnemyManager();
    return s_instance;
}

EnemyManager* EnemyManager::peekInstance() { return s_instance; }

void EnemyManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void EnemyManager::removeEnemy(Enemy* enemy) {
    enemyList.erase(std::remove(enemyList.begin(), enemyList.end(), enemy), enemyList.end());
    if (curBoss == enemy) curBoss = nullptr;
    lostEnemies.erase(std::remove(lostEnemies.begin(), lostEnemies.end(), enemy),
                      lostEnemies.end());
}

void EnemyManager::setEnemyTimeScale(float scale) {
    enemyTimeScale = scale;
    for (Enemy* enemy : enemyList) enemy->setSchedulerTimeScale(scale);
}

void EnemyManager::setEnemyScaleBuff(float scale) {
    for (Enemy* enemy : enemyList) enemy->setScale(scale);
}

void EnemyManager::slayHurtToAllEnemy() {
    // Enemies that die here only queue themselves; a copy keeps the walk safe from anything a
    // death adds.
    const std::vector<Enemy*> live = enemyList;
    for (Enemy* enemy : live) {
        if (!enemy->getInit()) continue;
        float damage = static_cast<float>(enemy->getHp());
        if (enemy->getEnemyClass() == Enemy::kClassBoss) {
            const double quarter = static_cast<double>(enemy->getMaxHp()) * 0.25;
            if (static_cast<double>(enemy->getHp()) > quarter) damage = static_cast<float>(static_cast<int>(quarter));
        }
        enemy->hurt(damage);
    }
}

engine::Node* EnemyManager::showBomb(int kind, const engine::Vec2& position, float delay) {
    if (layer == nullptr) return nullptr;
    // Stand-in for the pooled explosion: a node that removes itself after its delay.
    engine::Node* bomb = engine::Node::create();
    bomb->setTag(kind);
    bomb->setPosition(position);
    layer->addChild(bomb, 2);
    bomb->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::RemoveSelf::create()));
    return bomb;
}

void EnemyManager::loseEnemy(Enemy* enemy) {
    if (enemy == nullptr) return;
    enemy->stopAndRemoveBarrage();
    if (std::find(lostEnemies.begin(), lostEnemies.end(), enemy) == lostEnemies.end())
        lostEnemies.push_back(enemy);
}

void EnemyManager::update(float) {
    std::vector<Enemy*> lost;
    lost.swap(lostEnemies);
    for (Enemy* enemy : lost) {
        enemyList.erase(std::remove(enemyList.begin(), enemyList.end(), enemy), enemyList.end());
        enemy->stopAllActions();
        enemy->removeFromParent();
    }
}

void EnemyManager::setEnemyTransformFinish() {
    for (Enemy* enemy : enemyList)
        if (!enemy->getTransformFinish()) enemy->setTransformFinish(true);
}

void EnemyManager::idle() {
    updateSwitch = false;
    updating = false;
    curBoss = nullptr;
    addBossShow = false;
}
