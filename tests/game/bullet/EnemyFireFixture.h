// Fixture of the enemy-fire tests: the player-side fixture plus a battle layer holding the
// enemy-bullet manager (published), the enemy bullet frames, the speed table, the 0.1 s barrage
// tick, and stand-in pattern bodies that record their ticks (the catalogue comes back after
// each test).
#pragma once

#include <vector>

#include "bullet/Barrage.h"
#include "bullet/BarrageFire.h"
#include "bullet/BarrageManager.h"
#include "bullet/BarragePatterns.h"
#include "bullet/SingleBullet.h"
#include "common/File/JsonReader.h"
#include "enemyPlane/Enemy.h"
#include "engine/2d/SpriteFrameCache.h"
#include "game/plane/PlayerSideFixture.h"
#include "game/scene/BareBattleLayer.h"

namespace enemyfire {

constexpr int kSpeedTableId = 12;

// One tick of a stand-in body: which pattern, whether it is the player's first tick, and the
// test's clock.
struct TickRecord {
    int pattern;
    bool first;
    float time;
};

inline std::vector<TickRecord>& tickLog() {
    static std::vector<TickRecord> log;
    return log;
}
inline float& testClock() {
    static float now = 0.f;
    return now;
}

// Records the tick; ends the step on its `N`th tick (never for N = 0). The countdown counts
// the player's ticks.
template <int N>
void finishAfter(BarrageFire& player) {
    tickLog().push_back({player.getBarrageType(), player.fireCountdown == 0, testClock()});
    ++player.fireCountdown;
    if (N > 0 && player.fireCountdown >= N) player.checkBarrageVector();
}

// Fires one type-57 bullet straight down from fire point A on every tick and never ends.
inline void fireEveryTick(BarrageFire& player) {
    player.addSingleBulletWithType(57, player.getFirePointA(), {0.f, -100.f});
}

class EnemyFireTest : public playertest::PlayerSideTest {
protected:
    void SetUp() override {
        playertest::PlayerSideTest::SetUp();
        UserInfo::getInstance()->barrageInterval = 0.1f;
        JsonReader::GetInstance()->regisiterFile("configs/gameData_speed.json", kSpeedTableId);
        battle = BareBattleLayer::create();
        battle->setPlaneMoveState(true);  // as in a running fight
        layer->addChild(battle);
        manager = BarrageManager::create();
        battle->addChild(manager);
        BarrageManager::setCurInstance(manager);
        tickLog().clear();
        testClock() = 0.f;
    }

    void TearDown() override {
        restorePatternCatalogue();
        layer->removeAllChildren();
        playertest::PlayerSideTest::TearDown();
    }

    // An enemy placed in the battle, optionally aiming at the plane.
    Enemy* makeEnemy(const engine::Vec2& at, bool aim = false) {
        Enemy* enemy = Enemy::create();
        enemy->setPosition(at);
        enemy->setAimPlane(aim);
        battle->addChild(enemy);
        return enemy;
    }

    // Frames of 1/60 s with the test clock following.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            testClock() += kFrameSeconds;
            step(1);
        }
    }

    // First-tick times of each player of a pattern, in order.
    static std::vector<float> starts(int pattern) {
        std::vector<float> out;
        for (const TickRecord& r : tickLog())
            if (r.pattern == pattern && r.first) out.push_back(r.time);
        return out;
    }

    MainGameLayer* battle = nullptr;
    BarrageManager* manager = nullptr;
};

}  // namespace enemyfire
