/*
 * Supplies the phase table and profile of a boss that leaves its entry, phase tests and wander to
 * the base class.
 */
#include "boss/BossJiSuMeiYing.h"

#include "bullet/Barrage.h"

namespace {

// The 40% row has no closing, so the main barrage returns when the attack program ends;
// programType 30 replaces the boss's own type 32 for that program.
constexpr BossPhase kPhases[] = {
    {.threshold = 0.5f, .kind = BossPhase::kForm, .mode = 1, .start = "Deformation_1", .loop = "fly_1",
     .program = &Barrage::initBossBarrageWhenHalfLifeLeft},
    {.threshold = 0.4f, .kind = BossPhase::kAttack, .mode = 2, .start = "attack_qian", .loop = "fly_1",
     .after = "fly_1", .program = &Barrage::initBossBarrageWhenLessLifeLeft,
     .programType = BossJiSuMeiYing::kAttackProgramType},
};

constexpr BossProfile kProfile{
    .armature = "boss_5",
    .enemyType = BossJiSuMeiYing::kEnemyType,
    .fireBones = 10,
    .homeHeight = 612.f,
    .challengeColumn = 48,
    .wanderSpan = 117.f,
    .phases = kPhases,
    .wanderNeedsCanMove = true,
};

}  // namespace

BossJiSuMeiYing::BossJiSuMeiYing() : BossBase(kProfile) {}
