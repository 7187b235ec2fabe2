/*
 * Supplies the values for a boss that runs wholly on the base class, with a single form change at
 * half its hit points.
 */
#include "boss/BossHuiMieShiZhe.h"

#include "bullet/Barrage.h"

namespace {

constexpr BossPhase kPhases[] = {
    {.threshold = 0.5f, .kind = BossPhase::kForm, .mode = 1, .start = "Deformation_2", .loop = "fly_2",
     .program = &Barrage::initBossBarrageWhenHalfLifeLeft},
};

// The base keeps a reference to this row, and its span points at kPhases, so both must outlive
// every boss.
constexpr BossProfile kProfile{
    .armature = "boss1",
    .enemyType = BossHuiMieShiZhe::kEnemyType,
    .fireBones = 5,
    .homeHeight = 752.f,
    .challengeColumn = 50,
    .wanderSpan = 247.f,
    .phases = kPhases,
    .entry = BossProfile::kAtHome,
    .openingForm = "Deformation_1",
    .fightLoop = "fly_1",
};

}  // namespace

BossHuiMieShiZhe::BossHuiMieShiZhe() : BossBase(kProfile) {}
