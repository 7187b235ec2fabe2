/*
 * Supplies a boss's values and its own order of phase tests, in which the half-life form change
 * comes before the two recentring phases and one campaign stage skips those two.
 */
#include "boss/BossJianCiLiuXing.h"

#include "bullet/Barrage.h"
#include "common/UserInfo.h"

namespace {

// The rows stand in test order and the header's row constants index them, so both must change
// together; the modes still count down from the highest threshold.
constexpr BossPhase kPhases[] = {
    {.threshold = 0.5f, .kind = BossPhase::kForm, .mode = 2, .start = "Deformation2_1", .loop = "fly2_2",
     .program = &Barrage::initBossBarrageWhenHalfLifeLeft},
    {.threshold = 0.6f, .kind = BossPhase::kRecentre, .mode = 1, .loop = "fly1_2",
     .program = &Barrage::initBossBarrageWhenSixPerLifeLeft},
    {.threshold = 0.4f, .kind = BossPhase::kRecentre, .mode = 3, .loop = "fly2_2",
     .program = &Barrage::initBossBarrageWhenFourPerLifeLeft},
};

constexpr BossProfile kProfile{
    .armature = "boss_9",
    .enemyType = BossJianCiLiuXing::kEnemyType,
    .fireBones = 6,
    .homeHeight = 612.f,
    .challengeColumn = 51,
    .wanderSpan = 117.f,
    .phases = kPhases,
    .entry = BossProfile::kPath,
    .openingForm = "Deformation1_1",
    .fightLoop = "fly1_2",
    .wanderNeedsCanMove = true,
};

}  // namespace

BossJianCiLiuXing::BossJianCiLiuXing() : BossBase(kProfile) {}

// A single hit from 70% to 45% runs the half-life phase first and then the 60% one, both in this
// frame.
void BossJianCiLiuXing::runPhaseTests() {
    runPhase(kHalfLifePhase);
    const UserInfo* user = UserInfo::getInstance();
    if (user->getGameMode() == kCampaignMode && user->curLevel == kPlainStage) return;
    runPhase(kSixPerPhase);
    runPhase(kFourPerPhase);
}
