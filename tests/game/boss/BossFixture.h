// Fixture of the boss tests: the enemy fixture's battle layer and wave director, an enemy-bullet
// manager published in the battle, the 0.1 s barrage tick, and a boss armature written for the
// test (movement lengths fixed, every fire bone unless one is left out, and contours of a
// rectangle and a round one).
#pragma once

#include <cmath>
#include <string>

#include "boss/BossBase.h"
#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "game/enemyPlane/EnemyFixture.h"

namespace bosstest {

// Movement lengths of the written armature, in frames at 60 a second.
constexpr int kDeformationFrames = 60;
constexpr int kFormFrames = 60;
constexpr int kAttackFrames = 30;
constexpr int kCloseFrames = 30;
// A round contour of this many points (up to 64 the physics layer takes a contour as it is).
constexpr int kRoundPoints = 40;

// The description of `name` with bones "shoot_1" ... "shoot_<bones>" (none at `missing`).
inline std::string bossDescription(const std::string& name, int bones, int missing = 0, int roundPoints = kRoundPoints) {
    std::string round;
    for (int i = 0; i < roundPoints; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / roundPoints;
        round += (i ? "," : "") + std::string("[") + std::to_string(80 * std::cos(a)) + "," +
                 std::to_string(80 * std::sin(a)) + "]";
    }
    std::string text = R"({"name": ")" + name + R"(", "contentSize": [300, 260], "anchorPoint": [0.5, 0.5], "bones": [
      {"name": "body", "position": [0, 0], "display": "boss_body.png",
       "colliders": [[[-100, -80], [100, -80], [100, 80], [-100, 80]], [)" + round + R"(]]})";
    for (int i = 1; i <= bones; ++i) {
        if (i == missing) continue;
        text += R"(, {"name": "shoot_)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 10 - 35) +
                R"(, -60]})";
    }
    auto move = [](const char* m, int frames, bool loop) {
        return std::string(R"(, {"name": ")") + m + R"(", "frames": )" + std::to_string(frames) +
               R"(, "fps": 60, "loop": )" + (loop ? "true" : "false") + "}";
    };
    text += R"(], "movements": [{"name": "Deformation", "frames": )" + std::to_string(kDeformationFrames) +
            R"(, "fps": 60, "loop": false})";
    text += move("fly", 60, true) + move("Deformation_1", kFormFrames, false) + move("fly_1", 60, true) +
            move("attack_qian_1", kAttackFrames, false) + move("attack_zhong_1", 60, true) +
            move("attack_hou_1", kCloseFrames, false) + move("die", 60, false);
    return text + "]}";
}

class BossTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
        UserInfo::getInstance()->barrageInterval = 0.1f;
        bullets = BarrageManager::create();
        battle->addChild(bullets);
        BarrageManager::setCurInstance(bullets);
    }
    void TearDown() override {
        BarrageManager::setCurInstance(nullptr);
        engine::ArmatureDataManager::destroyInstance();
        EnemyTest::TearDown();
    }

    void writeArmature(const std::string& name, int bones, int missing = 0, int roundPoints = kRoundPoints) {
        tempDir().write("anim/" + name + ".armature.json", bossDescription(name, bones, missing, roundPoints));
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/" + name + ".ExportJson");
    }
    // The boss under the wave director, set up as the wave director does it.
    template <class T>
    T* addBoss() {
        T* boss = T::create();
        boss->initBoss();
        waves->addChild(boss);
        EnemyManager::getInstance()->addEnemy(boss);
        EnemyManager::getInstance()->setCurBoss(boss);
        return boss;
    }
    static const std::string& movement(BossBase* boss) {
        return boss->getArmature()->getAnimation()->getCurrentMovementID();
    }

    BarrageManager* bullets = nullptr;
};

}  // namespace bosstest
