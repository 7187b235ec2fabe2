// A boss placed at its home point: its story comes 0.5 s after set-up when due, its first form
// "Deformation_1" starts the fight, and it changes form once more at half its hit points. No
// attack phase, no escorts.
#pragma once

#include "boss/BossBase.h"

class BossHuiMieShiZhe : public BossBase {
public:
    static constexpr int kEnemyType = 47;

    ENGINE_CREATE_FUNC(BossHuiMieShiZhe)
    BossHuiMieShiZhe();
};
