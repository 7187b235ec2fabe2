// The golden boss, placed at its home point: "Deformation", the story when due, then
// "Deformation_1" starts the fight. Attacks at 60%, 40% and 20% each with a barrage of its own,
// a form change at half its hit points, phase tests in an order of their own, and escorts from
// half life on: formation 143 at step 8 of every pass of the main program, 137 and 138 once at
// step 12 with the main barrage held for 2 s.
#pragma once

#include "boss/BossBase.h"

class BossJinSeShanGuang : public BossBase {
public:
    static constexpr int kEnemyType = 33;
    // Rows of its phase table.
    static constexpr size_t kSixPerPhase = 0;
    static constexpr size_t kHalfLifePhase = 1;
    static constexpr size_t kFourPerPhase = 2;
    static constexpr size_t kLessLifePhase = 3;
    static constexpr int kPassEscort = 143;
    static constexpr int kPassEscortStep = 8;
    static constexpr int kFirstOnceEscort = 137;
    static constexpr int kSecondOnceEscort = 138;
    static constexpr int kOnceEscortStep = 12;
    static constexpr float kOnceEscortHold = 2.f;

    ENGINE_CREATE_FUNC(BossJinSeShanGuang)
    BossJinSeShanGuang();

protected:
    // The lowest crossed of 20%, 40% and half first, then 60%, the escorts and half, 40%, 20%.
    void runPhaseTests() override;
};
