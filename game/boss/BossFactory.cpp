#include "boss/BossFactory.h"

#include <array>
#include <cstddef>

#include "boss/BossLiemojuxie.h"

namespace {

template <class Boss>
Enemy* makeBoss() {
    Boss* boss = Boss::create();
    if (boss != nullptr) boss->initBoss();
    return boss;
}

constexpr std::size_t kClasses = static_cast<std::size_t>(BossClass::Count);

// By boss class; each boss adds its row as it is built.
std::array<BossCreator, kClasses> s_creators = {
    /* HuiMieShiZhe */ nullptr,
    /* Liemojuxie */ &makeBoss<BossLiemojuxie>,
    /* MachineBlade */ nullptr,
    /* Jucuitufu */ nullptr,
    /* AnYeShiZhe */ nullptr,
    /* JiSuMeiYing */ nullptr,
    /* JinSeShanGuang */ nullptr,
    /* JianCiLiuXing */ nullptr,
    /* BYJinSeShanGuang */ nullptr,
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

}  // namespace BossFactory
