/*
 * Supplies a boss's values and phase tests that pair each side of half life with its own escort
 * formation.
 */
#include "boss/BossLiemojuxie.h"

#include "bullet/Barrage.h"

namespace {

constexpr size_t kHalfLifePhase = 0;
constexpr size_t kLessLifePhase = 1;

constexpr BossPhase kPhases[] = {
    {.threshold = 0.5f, .kind = BossPhase::kForm, .mode = 1, .start = "Deformation_1", .loop = "fly_1",
     .program = &Barrage::initBossBarrageWhenHalfLifeLeft},
    {.threshold = 0.2f, .kind = BossPhase::kAttack, .mode = 2, .start = "attack_qian_1", .loop = "attack_zhong_1",
     .closing = "attack_hou_1", .after = "fly_1", .program = &Barrage::initBossBarrageWhenLessLifeLeft},
};

constexpr BossProfile kProfile{
    .armature = "boss_2",
    .enemyType = BossLiemojuxie::kEnemyType,
    .fireBones = 6,
    .homeHeight = 752.f,
    .challengeColumn = 44,
    .wanderSpan = 247.f,
    .fixedLegSeconds = 5.f,
    .phases = kPhases,
};

}  // namespace

BossLiemojuxie::BossLiemojuxie() : BossBase(kProfile) {}

// Exactly half counts as crossed: with a maximum of 1000, 500 hit points start the form change and
// call for formation 18 at step 7, while 501 still call for formation 17 at step 3. The attack is
// tested last, so one hit below a fifth changes form first.
void BossLiemojuxie::runPhaseTests() {
    if (static_cast<float>(getHp()) <= getMaxHp() * kPhases[kHalfLifePhase].threshold) {
        runPhase(kHalfLifePhase);
        summonAtCounter(kHalfLifeEscortStep, kHalfLifeEscort);
    } else {
        summonAtCounter(kOpeningEscortStep, kOpeningEscort);
    }
    runPhase(kLessLifePhase);
}
