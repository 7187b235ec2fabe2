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

constexpr std::size_t kClasses = static_cast<std::size_t>(BossClass::Count);

struct BossRow {
    int enemyType;
    BossBase* (*make)();  // not yet set up
};

template <class T>
BossBase* make() {
    return T::create();
}

template <class T>
Enemy* makeSetUp() {
    T* boss = T::create();
    if (boss != nullptr) boss->initBoss();
    return boss;
}

// By boss class.
constexpr std::array<BossRow, kClasses> kRows = {{
    /* HuiMieShiZhe */ {BossHuiMieShiZhe::kEnemyType, &make<BossHuiMieShiZhe>},
    /* Liemojuxie */ {BossLiemojuxie::kEnemyType, &make<BossLiemojuxie>},
    /* MachineBlade */ {MachineBlade::kEnemyType, &make<MachineBlade>},
    /* Jucuitufu */ {BossJucuitufu::kEnemyType, &make<BossJucuitufu>},
    /* AnYeShiZhe */ {BossAnYeShiZhe::kEnemyType, &make<BossAnYeShiZhe>},
    /* JiSuMeiYing */ {BossJiSuMeiYing::kEnemyType, &make<BossJiSuMeiYing>},
    /* JinSeShanGuang */ {BossJinSeShanGuang::kEnemyType, &make<BossJinSeShanGuang>},
    /* JianCiLiuXing */ {BossJianCiLiuXing::kEnemyType, &make<BossJianCiLiuXing>},
    /* BYJinSeShanGuang */ {BossBYJinSeShanGuang::kEnemyType, &make<BossBYJinSeShanGuang>},
}};

std::array<BossCreator, kClasses> s_creators = {
    &makeSetUp<BossHuiMieShiZhe>, &makeSetUp<BossLiemojuxie>,     &makeSetUp<MachineBlade>,
    &makeSetUp<BossJucuitufu>,    &makeSetUp<BossAnYeShiZhe>,     &makeSetUp<BossJiSuMeiYing>,
    &makeSetUp<BossJinSeShanGuang>, &makeSetUp<BossJianCiLiuXing>, &makeSetUp<BossBYJinSeShanGuang>,
};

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

BossClass classOfType(int enemyType) {
    for (std::size_t i = 0; i < kClasses; ++i)
        if (kRows[i].enemyType == enemyType) return static_cast<BossClass>(i);
    return BossClass::None;
}

Enemy* create(int enemyType) {
    const BossClass bossClass = classOfType(enemyType);
    return known(bossClass) ? kRows[static_cast<std::size_t>(bossClass)].make() : nullptr;
}

void initBoss(Enemy* boss) {
    if (auto* machine = dynamic_cast<BossBase*>(boss)) machine->initBoss();
}

bool isBossType(int enemyType) { return classOfType(enemyType) != BossClass::None; }

}  // namespace BossFactory
