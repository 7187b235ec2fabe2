/*
 * Supplies a boss's values and its phase tests: the half-life form change, then its escorts, then
 * the attacks in falling order of threshold. The escort check repeats on every frame at or below
 * half, because each summons waits for a certain step of the main barrage.
 */
#include "boss/BossJucuitufu.h"

#include "bullet/Barrage.h"

namespace {

constexpr float kLateEscortDelay = 1.f;
constexpr float kOnceEscortDelay = 1.f;
constexpr float kEarlyHold = 1.f;
constexpr float kLateHold = 2.f;

// The three attacks share their start, loop and closing names, so the attack mode has to pick the
// row when one of those animations ends.
constexpr BossPhase kPhases[] = {
    {.threshold = 0.5f, .kind = BossPhase::kForm, .mode = 1, .start = "Deformation_1", .loop = "fly",
     .program = &Barrage::initBossBarrageWhenHalfLifeLeft},
    {.threshold = 0.4f, .kind = BossPhase::kAttack, .mode = 2, .start = "attack_qian", .loop = "attack_zhong",
     .closing = "attack_hou", .after = "fiy", .program = &Barrage::initBossBarrageWhenSixPerLifeLeft,
     .doublePrecision = true},
    {.threshold = 0.3f, .kind = BossPhase::kAttack, .mode = 3, .start = "attack_qian", .loop = "attack_zhong",
     .closing = "attack_hou", .after = "fly", .program = &Barrage::initBossBarrageWhenFourPerLifeLeft},
    {.threshold = 0.1f, .kind = BossPhase::kAttack, .mode = 4, .start = "attack_qian", .loop = "attack_zhong",
     .closing = "attack_hou", .after = "fly", .program = &Barrage::initBossBarrageWhenLessLifeLeft},
};

constexpr BossProfile kProfile{
    .armature = "boss_6",
    .enemyType = BossJucuitufu::kEnemyType,
    .fireBones = 7,
    .homeHeight = 612.f,
    .challengeColumn = 46,
    .wanderSpan = 117.f,
    .phases = kPhases,
    .fightLoop = "fiy",
    .updateFromFight = true,
    .wanderNeedsCanMove = true,
};

}  // namespace

BossJucuitufu::BossJucuitufu() : BossBase(kProfile) {}

void BossJucuitufu::runPhaseTests() {
    if (crossed(kHalfLifePhase)) {
        runPhase(kHalfLifePhase);
        summonEscorts();
    }
    // A hit from 60% to 25% runs the form change and then the 40% and 30% attacks in this one
    // frame; the 10% row waits.
    for (size_t i = kHalfLifePhase + 1; i < std::size(kPhases); ++i) runPhase(i);
}

void BossJucuitufu::summonEscorts() {
    // Step 12 is tried only when step 5 brought nothing, and its formation comes with a 1 s delay.
    if (!summonAtCounter(kEarlyStep, kPassEscort)) summonAtCounter(kLateStep, kPassEscort, kLateEscortDelay);
    // Taking the tag clears it, so the first step that matches summons formation 84 and sets the
    // hold: 1 s at step 5, 2 s at step 12.
    for (int step : {kEarlyStep, kLateStep}) {
        if (!takeSecondTagAtCounter(step)) continue;
        summonEscort(kOnceEscort, kOnceEscortDelay, 1);
        holdMainBarrage(step == kEarlyStep ? kEarlyHold : kLateHold);
        return;
    }
}
