/*
 * Supplies the values of a boss whose phases the base class tests in table order, with the wander
 * starting together with the fight.
 */
#include "boss/MachineBlade.h"

#include "bullet/Barrage.h"

namespace {

// The two attacks differ only in threshold and mode, so the attack mode alone identifies the
// running row; a hit from 60% to 10% starts all three phases in one frame.
constexpr BossPhase kPhases[] = {
    {.threshold = 0.5f, .kind = BossPhase::kForm, .mode = 1, .start = "Deformation_1", .loop = "fly_1",
     .program = &Barrage::initBossBarrageWhenHalfLifeLeft},
    {.threshold = 0.35f, .kind = BossPhase::kAttack, .mode = 2, .start = "attack_qian", .loop = "attack_zhong",
     .closing = "attack_hou", .after = "fly_1", .program = &Barrage::initBossBarrageWhenLessLifeLeft},
    {.threshold = 0.15f, .kind = BossPhase::kAttack, .mode = 3, .start = "attack_qian", .loop = "attack_zhong",
     .closing = "attack_hou", .after = "fly_1", .program = &Barrage::initBossBarrageWhenLessLifeLeft},
};

constexpr BossProfile kProfile{
    .armature = "boss_8",
    .enemyType = MachineBlade::kEnemyType,
    .fireBones = 9,
    .homeHeight = 612.f,
    .challengeColumn = 45,
    .wanderSpan = 117.f,
    .fixedLegSeconds = 5.f,
    .phases = kPhases,
    .wanderFromFight = true,
    .marksBossShown = true,
};

}  // namespace

MachineBlade::MachineBlade() : BossBase(kProfile) {}
