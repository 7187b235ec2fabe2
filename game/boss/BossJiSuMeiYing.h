// A fly-in boss with a short attack chain: at 40% it plays "attack_qian" at home and then flies
// on while its attack barrage runs a borrowed low-life program (of type 30) once; the end of that
// program brings the main barrage back. No wander leg while the enemy may not move.
#pragma once

#include "boss/BossBase.h"

class BossJiSuMeiYing : public BossBase {
public:
    static constexpr int kEnemyType = 32;
    static constexpr int kAttackProgramType = 30;

    ENGINE_CREATE_FUNC(BossJiSuMeiYing)
    BossJiSuMeiYing();
};
