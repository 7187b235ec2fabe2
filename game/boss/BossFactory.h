// The bosses the wave director can create: one row a boss class, each the class's create()
// followed by its initBoss(); and the same rows looked up by enemy type.
#pragma once

class Enemy;

enum class BossClass : int {
    HuiMieShiZhe,
    Liemojuxie,
    MachineBlade,
    Jucuitufu,
    AnYeShiZhe,
    JiSuMeiYing,
    JinSeShanGuang,
    JianCiLiuXing,
    BYJinSeShanGuang,
    Count,
    None = Count,  // no boss named
};

// A boss made and set up, handed to reference counting; null when it cannot be made.
using BossCreator = Enemy* (*)();

namespace BossFactory {

// The boss of the class, set up; null for None or a class without a creator.
Enemy* createBoss(BossClass bossClass);
BossCreator getCreator(BossClass bossClass);
// Puts another creator in the class's row (a test's stand-in boss); returns the row's old one.
BossCreator setCreator(BossClass bossClass, BossCreator creator);

// A new boss of the enemy type (not yet set up: the caller runs initBoss), or null when no
// boss class has that type.
Enemy* create(int enemyType);
// Sets the boss up (initBoss); nothing for an enemy that is not a boss.
void initBoss(Enemy* boss);
bool isBossType(int enemyType);
// The class of the boss of the enemy type; None for any other type.
BossClass classOfType(int enemyType);

}  // namespace BossFactory
