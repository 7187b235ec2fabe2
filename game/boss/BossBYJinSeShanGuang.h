// A variant of the golden boss placed at its home point: the story 0.5 s after set-up when due,
// "Deformation_1" starts the fight, four attacks (75%, 60%, 40%, 20%) each with its own
// animations and program, a form change at half its hit points, middle attack loops that play
// themselves again, and a wander that no attack restarts. No escorts.
#pragma once

#include "boss/BossBase.h"

class BossBYJinSeShanGuang : public BossBase {
public:
    static constexpr int kEnemyType = 49;

    ENGINE_CREATE_FUNC(BossBYJinSeShanGuang)
    BossBYJinSeShanGuang();
};
