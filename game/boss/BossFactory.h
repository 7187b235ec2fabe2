// The bosses the wave director can create, by enemy type: one row a boss class.
#pragma once

class Enemy;

namespace BossFactory {

// A new boss of the enemy type (not yet set up: the caller runs initBoss), or null when no
// boss class has that type.
Enemy* create(int enemyType);
// Sets the boss up (initBoss); nothing for an enemy that is not a boss.
void initBoss(Enemy* boss);
bool isBossType(int enemyType);

}  // namespace BossFactory
