// A fly-in boss whose wander starts when its transformation ends, in legs of 5 s. It changes
// form at half its hit points and attacks from home at 35% and 15%, each attack with a barrage
// of its own on the low-life program. It tells the player data a boss is shown at set-up.
#pragma once

#include "boss/BossBase.h"

class MachineBlade : public BossBase {
public:
    static constexpr int kEnemyType = 29;

    ENGINE_CREATE_FUNC(MachineBlade)
    MachineBlade();
};
