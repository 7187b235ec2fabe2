/*
 * Supplies BossBase with a phase table and a profile and adds no logic of its own. The entry puts
 * the boss at its home point and plays the opening form unless a story is due; the end of that
 * form starts the main barrage and the "fly_1" loop. From then on the base tests the rows against
 * the hit points left.
 */
#include "boss/BossBYJinSeShanGuang.h"

#include "bullet/Barrage.h"

namespace {

// Attacks above the form change go back to "fly_1" and those below it to "fly_2", matching the
// form the boss then has. With 1000 hit points the rows start at 750, 600, 500, 400 and 200.
constexpr BossPhase kPhases[] = {
    {.threshold = 0.75f, .kind = BossPhase::kAttack, .mode = 1, .start = "attack_qian_1", .loop = "attack_zhong_1",
     .closing = "attack_hou_1", .after = "fly_1", .program = &Barrage::initBossBarrageWhenSevenFiveLifeLeft,
     .testsMode = false, .rewander = false, .loopNext = "attack_zhong_1"},
    {.threshold = 0.6f, .kind = BossPhase::kAttack, .mode = 2, .start = "attack_qian_2", .loop = "attack_zhong_2",
     .closing = "attack_hou_2", .after = "fly_1", .program = &Barrage::initBossBarrageWhenSixPerLifeLeft,
     .testsMode = false, .rewander = false, .loopNext = "attack_zhong_2"},
    {.threshold = 0.5f, .kind = BossPhase::kForm, .mode = 3, .start = "Deformation_2", .loop = "fly_2",
     .program = &Barrage::initBossBarrageWhenHalfLifeLeft},
    {.threshold = 0.4f, .kind = BossPhase::kAttack, .mode = 4, .start = "attack_qian_3", .loop = "attack_zhong_3",
     .closing = "attack_hou_3", .after = "fly_2", .program = &Barrage::initBossBarrageWhenFourPerLifeLeft,
     .testsMode = false, .rewander = false, .loopNext = "attack_zhong_3"},
    {.threshold = 0.2f, .kind = BossPhase::kAttack, .mode = 5, .start = "attack_qian_4", .loop = "attack_zhong_4",
     .closing = "attack_hou_4", .after = "fly_2", .program = &Barrage::initBossBarrageWhenLessLifeLeft,
     .testsMode = false, .rewander = false, .loopNext = "attack_zhong_4"},
};

constexpr BossProfile kProfile{
    .armature = "boss10",
    .enemyType = BossBYJinSeShanGuang::kEnemyType,
    .fireBones = 6,
    .homeHeight = 612.f,
    .challengeColumn = 52,
    .wanderSpan = 117.f,
    .phases = kPhases,
    .entry = BossProfile::kAtHome,
    .openingForm = "Deformation_1",
    .fightLoop = "fly_1",
};

}  // namespace

BossBYJinSeShanGuang::BossBYJinSeShanGuang() : BossBase(kProfile) {}
