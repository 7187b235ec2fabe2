#include "boss/BossFactory.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::size_t kClasses = static_cast<std::size_t>(BossClass::Count);

// By boss class; each boss adds its row as it is built.
std::array<BossCreator, kClasses> s_creators = {
    /* HuiMieShiZhe */ nullptr,
    /* Liemojuxie */ nullptr,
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
