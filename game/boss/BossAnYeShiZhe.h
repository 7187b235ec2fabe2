// The plainest boss: flies in, changes form at half its hit points and attacks from home once
// at 40%, its attack barrage running the low-life program one time.
#pragma once

#include "boss/BossBase.h"

class BossAnYeShiZhe : public BossBase {
public:
    static constexpr int kEnemyType = 31;

    ENGINE_CREATE_FUNC(BossAnYeShiZhe)
    BossAnYeShiZhe();
};
