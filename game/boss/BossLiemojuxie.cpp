#include "boss/BossLiemojuxie.h"

#include "bullet/Barrage.h"

namespace {

constexpr size_t kHalfLifePhase = 0;
constexpr size_t kLessLifePhase = 1;

constexpr BossPhase kPhases[] = {
    {0.5f, BossPhase::kForm, 1, "Deformation_1", "fly_1", nullptr, nullptr, &Barrage::initBossBarrageWhenHalfLifeLeft},
    {0.2f, BossPhase::kAttack, 2, "attack_qian_1", "attack_zhong_1", "attack_hou_1", "fly_1",
     &Barrage::initBossBarrageWhenLessLifeLeft},
};

constexpr BossProfile kProfile{
    "boss_2", BossLiemojuxie::kEnemyType, 6, 752.f, 44, 247.f, 5.f, kPhases,
};

}  // namespace

BossLiemojuxie::BossLiemojuxie() : BossBase(kProfile) {}

void BossLiemojuxie::runPhaseTests() {
    if (static_cast<float>(getHp()) <= getMaxHp() * kPhases[kHalfLifePhase].threshold) {
        runPhase(kHalfLifePhase);
        summonAtCounter(kHalfLifeEscortStep, kHalfLifeEscort);
    } else {
        summonAtCounter(kOpeningEscortStep, kOpeningEscort);
    }
    runPhase(kLessLifePhase);
}
