// The challenge's fly-in boss whose per-frame update starts when its transformation ends. It
// changes form at half its hit points and attacks from home at 40%, 30% and 10%, each attack
// with a barrage of its own. In its half-life program formation 83 comes at steps 5 and 12 of
// every pass, and formation 84 once, with the main barrage held for 1 s (step 5) or 2 s (12).
// No wander leg while the enemy may not move.
#pragma once

#include "boss/BossBase.h"

class BossJucuitufu : public BossBase {
public:
    static constexpr int kEnemyType = 30;
    static constexpr size_t kHalfLifePhase = 0;
    static constexpr int kPassEscort = 83;
    static constexpr int kOnceEscort = 84;
    static constexpr int kEarlyStep = 5;
    static constexpr int kLateStep = 12;

    ENGINE_CREATE_FUNC(BossJucuitufu)
    BossJucuitufu();

protected:
    // Half life and its escorts, then the three attacks.
    void runPhaseTests() override;

private:
    void summonEscorts();
};
