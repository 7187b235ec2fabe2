#include "boss/BossFactory.h"

#include "boss/BossLiemojuxie.h"

namespace {

struct BossRow {
    int enemyType;
    BossBase* (*create)();
};

constexpr BossRow kBosses[] = {
    {BossLiemojuxie::kEnemyType, [] { return static_cast<BossBase*>(BossLiemojuxie::create()); }},
};

}  // namespace

namespace BossFactory {

Enemy* create(int enemyType) {
    for (const BossRow& row : kBosses)
        if (row.enemyType == enemyType) return row.create();
    return nullptr;
}

void initBoss(Enemy* boss) {
    if (auto* machine = dynamic_cast<BossBase*>(boss)) machine->initBoss();
}

bool isBossType(int enemyType) {
    for (const BossRow& row : kBosses)
        if (row.enemyType == enemyType) return true;
    return false;
}

}  // namespace BossFactory
