// Makes the bosses by class: one row per boss class, each the class's create() followed by its
// initBoss().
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

// The boss of the class; null for None or a class without a creator.
Enemy* createBoss(BossClass bossClass);
BossCreator getCreator(BossClass bossClass);
// Puts another creator in the class's row (a test's stand-in boss); returns the row's old one.
BossCreator setCreator(BossClass bossClass, BossCreator creator);

}  // namespace BossFactory
