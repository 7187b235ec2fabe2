/*
 * Supplies a boss's values and a phase order that favours the lowest threshold crossed. The tests
 * run on every living frame, and since each phase runs only once, the repeated runPhase calls
 * merely pick up phases that have not run yet. Escort summons sit between those calls and depend
 * on the main barrage's step counter.
 */
#include "boss/BossJinSeShanGuang.h"

#include "bullet/Barrage.h"

namespace {

// The 40% and 20% rows share their animation names, so only the attack mode tells them apart when
// an animation ends.
constexpr BossPhase kPhases[] = {
    {.threshold = 0.6f, .kind = BossPhase::kAttack, .mode = 1, .start = "attack_qian_1", .loop = "attack_zhong_1",
     .closing = "attack_hou_1", .after = "fly_1", .program = &Barrage::initBossBarrageWhenSixPerLifeLeft,
     .testsMode = false, .rewander = false, .loopNext = "attack_kong_1"},
    {.threshold = 0.5f, .kind = BossPhase::kForm, .mode = 2, .start = "Deformation_2", .loop = "fly_2",
     .program = &Barrage::initBossBarrageWhenHalfLifeLeft},
    {.threshold = 0.4f, .kind = BossPhase::kAttack, .mode = 3, .start = "attack_qian_2", .loop = "attack_zhong_2",
     .closing = "attack_hou_2", .after = "fly_2", .program = &Barrage::initBossBarrageWhenFourPerLifeLeft},
    {.threshold = 0.2f, .kind = BossPhase::kAttack, .mode = 4, .start = "attack_qian_2", .loop = "attack_zhong_2",
     .closing = "attack_hou_2", .after = "fly_2", .program = &Barrage::initBossBarrageWhenLessLifeLeft},
};

constexpr BossProfile kProfile{
    .armature = "boss_7",
    .enemyType = BossJinSeShanGuang::kEnemyType,
    .fireBones = 10,
    .homeHeight = 612.f,
    .challengeColumn = 49,
    .wanderSpan = 117.f,
    .phases = kPhases,
    .entry = BossProfile::kAtHomeDeformation,
    .openingForm = "Deformation_1",
    .fightLoop = "fly_1",
};

}  // namespace

BossJinSeShanGuang::BossJinSeShanGuang() : BossBase(kProfile) {}

void BossJinSeShanGuang::runPhaseTests() {
    // A drop from full to 15% runs the 20% phase here, then 60%, half and 40% below, all in one
    // frame; at 45% only the half-life phase runs here.
    if (crossed(kLessLifePhase)) {
        runPhase(kLessLifePhase);
    } else if (crossed(kFourPerPhase)) {
        runPhase(kFourPerPhase);
    } else {
        runPhase(kHalfLifePhase);
    }
    runPhase(kSixPerPhase);
    if (crossed(kHalfLifePhase)) {
        summonAtCounter(kPassEscortStep, kPassEscort);
        if (takeSecondTagAtCounter(kOnceEscortStep)) {
            summonEscort(kFirstOnceEscort, 1.f, 1);
            summonEscort(kSecondOnceEscort, 2.f, 1);
            holdMainBarrage(kOnceEscortHold);
        }
        // Catches up the half-life phase when a deeper threshold took its place in the chain
        // above.
        runPhase(kHalfLifePhase);
    }
    runPhase(kFourPerPhase);
    runPhase(kLessLifePhase);
}
