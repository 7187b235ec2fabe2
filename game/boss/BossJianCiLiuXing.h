// A boss that comes in along two curves from the upper left and decides on its story at the end
// of that path; "Deformation1_1" starts the fight. It changes form at half its hit points and
// goes back home at 60% and 40% to start a further barrage each, which fires beside the main one
// to the end; those two phases are left out on the campaign's last stage. No wander leg while
// the enemy may not move.
#pragma once

#include "boss/BossBase.h"

class BossJianCiLiuXing : public BossBase {
public:
    static constexpr int kEnemyType = 48;
    static constexpr size_t kHalfLifePhase = 0;
    static constexpr size_t kSixPerPhase = 1;
    static constexpr size_t kFourPerPhase = 2;
    // The campaign stage without the two recentring phases.
    static constexpr int kPlainStage = 31;
    static constexpr int kCampaignMode = 0;

    ENGINE_CREATE_FUNC(BossJianCiLiuXing)
    BossJianCiLiuXing();

protected:
    void runPhaseTests() override;
};
