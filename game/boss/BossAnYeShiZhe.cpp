/*
 * Describes one boss purely as data, a two-row phase table and a profile, which BossBase turns
 * into the entry, the phase changes and the animation chain.
 */
#include "boss/BossAnYeShiZhe.h"

#include "bullet/Barrage.h"

namespace {

// With 1000 hit points the form change starts at 500 or less, the attack at 400 or less.
constexpr BossPhase kPhases[] = {
    {.threshold = 0.5f, .kind = BossPhase::kForm, .mode = 1, .start = "Deformation_1", .loop = "fly_1",
     .program = &Barrage::initBossBarrageWhenHalfLifeLeft},
    {.threshold = 0.4f, .kind = BossPhase::kAttack, .mode = 2, .start = "attack_qian", .loop = "attack_zhong",
     .closing = "attack_qian_hou", .after = "fly_1", .program = &Barrage::initBossBarrageWhenLessLifeLeft},
};

constexpr BossProfile kProfile{
    .armature = "boss_3",
    .enemyType = BossAnYeShiZhe::kEnemyType,
    .fireBones = 8,
    .homeHeight = 612.f,
    .challengeColumn = 47,
    .wanderSpan = 117.f,
    .phases = kPhases,
};

}  // namespace

BossAnYeShiZhe::BossAnYeShiZhe() : BossBase(kProfile) {}
