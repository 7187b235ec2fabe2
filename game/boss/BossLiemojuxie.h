// The first boss of the campaign: flies in to a high home point, wanders a tall rectangle in
// legs of 5 s, changes form at half its hit points and attacks from home at a fifth. Escorts
// come at a fixed step of its main program: formation 17 above half, 18 at or below.
#pragma once

#include "boss/BossBase.h"

class BossLiemojuxie : public BossBase {
public:
    static constexpr int kEnemyType = 28;
    static constexpr int kOpeningEscort = 17;
    static constexpr int kOpeningEscortStep = 3;
    static constexpr int kHalfLifeEscort = 18;
    static constexpr int kHalfLifeEscortStep = 7;

    ENGINE_CREATE_FUNC(BossLiemojuxie)
    BossLiemojuxie();

protected:
    // The half-life phase, then the escort of the hit points' side of half, then the attack.
    void runPhaseTests() override;
};
