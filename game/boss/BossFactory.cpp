/*
 * Turns a boss class into a boss that is ready to play. createBoss looks up the class's creator in
 * a table and calls it; the default creators run create() and then initBoss(), so the entry has
 * been started by the time the caller gets the boss. setCreator writes to that same table, so a
 * swapped creator serves later createBoss calls until the old one is put back.
 */
#include "boss/BossFactory.h"

#include <array>
#include <cstddef>

#include "boss/BossAnYeShiZhe.h"
#include "boss/BossBYJinSeShanGuang.h"
#include "boss/BossHuiMieShiZhe.h"
#include "boss/BossJiSuMeiYing.h"
#include "boss/BossJianCiLiuXing.h"
#include "boss/BossJinSeShanGuang.h"
#include "boss/BossJucuitufu.h"
#include "boss/BossLiemojuxie.h"
#include "boss/MachineBlade.h"

namespace {

template <class Boss>
Enemy* makeBoss() {
    Boss* boss = Boss::create();
    if (boss != nullptr) boss->initBoss();
    return boss;
}

// Rows are picked by enum value, so the table must keep the enum's order; a class left without a
// row would hold null, and createBoss would return null for it.
constexpr std::size_t kClasses = static_cast<std::size_t>(BossClass::Count);

// By boss class.
std::array<BossCreator, kClasses> s_creators = {
    /* HuiMieShiZhe */ &makeBoss<BossHuiMieShiZhe>,
    /* Liemojuxie */ &makeBoss<BossLiemojuxie>,
    /* MachineBlade */ &makeBoss<MachineBlade>,
    /* Jucuitufu */ &makeBoss<BossJucuitufu>,
    /* AnYeShiZhe */ &makeBoss<BossAnYeShiZhe>,
    /* JiSuMeiYing */ &makeBoss<BossJiSuMeiYing>,
    /* JinSeShanGuang */ &makeBoss<BossJinSeShanGuang>,
    /* JianCiLiuXing */ &makeBoss<BossJianCiLiuXing>,
    /* BYJinSeShanGuang */ &makeBoss<BossBYJinSeShanGuang>,
};

// None equals Count, here 9, one past the last row, so it fails this test and never indexes the
// table.
bool known(BossClass bossClass) {
    return static_cast<int>(bossClass) >= 0 && static_cast<std::size_t>(bossClass) < kClasses;
}

}  // namespace

namespace BossFactory {

BossCreator getCreator(BossClass bossClass) {
    return known(bossClass) ? s_creators[static_cast<std::size_t>(bossClass)] : nullptr;
}

BossCreator setCreator(BossClass bossClass, BossCreator creator) {
    if (!known(bossClass)) return nullptr;
    BossCreator old = s_creators[static_cast<std::size_t>(bossClass)];
    s_creators[static_cast<std::size_t>(bossClass)] = creator;
    return old;
}

Enemy* createBoss(BossClass bossClass) {
    BossCreator creator = getCreator(bossClass);
    return creator != nullptr ? creator() : nullptr;
}

}  // namespace BossFactory
