// Fixture of the boss tests: the enemy fixture's battle layer and wave director, an enemy-bullet
// manager published in the battle, the 0.1 s barrage tick, and a boss armature written for the
// test (movement lengths fixed, every fire bone unless one is left out, and contours of a
// rectangle and a round one).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boss/BossBase.h"
#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "engine/action/Action.h"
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
    // Every movement name of the boss family: flight and middle loops, forms, attacks, closings.
    for (const char* m : {"fly", "fiy", "fly_1", "fly_2", "fly1_2", "fly2_2", "attack_zhong", "attack_zhong_1",
                          "attack_zhong_2", "attack_zhong_3", "attack_zhong_4", "attack_kong_1"})
        text += move(m, 60, true);
    for (const char* m : {"Deformation_1", "Deformation_2", "Deformation1_1", "Deformation2_1"})
        text += move(m, kFormFrames, false);
    for (const char* m : {"attack_qian", "attack_qian_1", "attack_qian_2", "attack_qian_3", "attack_qian_4"})
        text += move(m, kAttackFrames, false);
    for (const char* m : {"attack_hou", "attack_qian_hou", "attack_hou_1", "attack_hou_2", "attack_hou_3", "attack_hou_4"})
        text += move(m, kCloseFrames, false);
    text += move("die", 60, false);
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

// A boss that records the escorts it summons (formation, delay), then summons them.
template <class Boss>
class Recording : public Boss {
public:
    ENGINE_CREATE_FUNC(Recording)
    std::vector<int> formations;
    std::vector<float> delays;

protected:
    void summonEscort(int formation, float delay, int aim) override {
        formations.push_back(formation);
        delays.push_back(delay);
        EXPECT_EQ(aim, 1) << "escorts aim at the plane";
        Boss::summonEscort(formation, delay, aim);
    }
};

// One hit from full hit points and what it starts.
struct PhaseCase {
    float damage;               // of kFamilyHp
    std::vector<size_t> ran;    // rows of the phase table that ran in the hit's frame
    int mode;                   // the attack mode then
    float wait;                 // seconds stepped before the checks below
    std::string movement;       // playing after the wait
    std::vector<size_t> fired;  // rows whose phase barrage exists after the wait
    bool mainFiring;            // the main barrage's fire state after the wait
};

constexpr float kFamilyHp = 1000.f;

// Every boss of the family on a won campaign stage 1 with 1000 hit points, under the battle.
class BossFamilyTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        EnemyManager* manager = EnemyManager::getInstance();
        for (int type : {28, 29, 30, 31, 32, 33, 47, 48, 49}) setClass(type, Enemy::kClassBoss);
        // Story rows for every stage: stage 1 has 100 x 10 = 1000 hit points.
        while (manager->storyHp.size() < 32) manager->storyHp.push_back(manager->storyHp.back());
        manager->storyHp[1].baseHp = 100;
        manager->storyHp[1].factors[7] = 10.f;
        UserInfo* user = UserInfo::getInstance();
        user->curLevel = 1;
        user->isJinruLevel[1] = true;  // won before: no story unless a test says so
    }

    template <class T>
    T* bossAfter(float seconds) {
        T* boss = addBoss<T>();
        stepSeconds(seconds);
        return boss;
    }
    // Steps until the main barrage's counter shows `counter` (at most `seconds`); false if never.
    bool stepToCounter(BossBase* boss, int counter, float seconds = 120.f) {
        for (int f = 0; f < static_cast<int>(seconds * 60.f); ++f) {
            if (boss->getBarrage() != nullptr && boss->getBarrage()->getBarrayIndex() == counter) return true;
            step();
        }
        return false;
    }

    // Each case on a fresh boss that fights from `fightAfter` seconds after set-up.
    template <class T>
    void expectPhases(const std::vector<PhaseCase>& cases, float fightAfter, size_t formRow) {
        for (const PhaseCase& c : cases) {
            SCOPED_TRACE("damage " + std::to_string(c.damage));
            T* boss = bossAfter<T>(fightAfter);
            battle->props.clear();
            boss->hurt(c.damage);
            step();
            for (size_t row = 0; row < boss->getProfile().phases.size(); ++row) {
                const bool ran = std::find(c.ran.begin(), c.ran.end(), row) != c.ran.end();
                EXPECT_EQ(boss->getPhaseDone(row), ran) << "row " << row;
            }
            EXPECT_EQ(boss->getAttackMode(), c.mode);
            const bool formRan = std::find(c.ran.begin(), c.ran.end(), formRow) != c.ran.end();
            EXPECT_EQ(battle->props.size(), formRan ? 2u : 0u) << "armor and weapon upgrade at the form";
            if (c.damage >= kFamilyHp) {
                EXPECT_TRUE(boss->getDieTag());
                EXPECT_EQ(movement(boss), "die");
                EXPECT_EQ(boss->getBarrage(), nullptr) << "barrages removed";
                step();
                continue;
            }
            EXPECT_NEAR(boss->getEnemyPer(), (kFamilyHp - c.damage) / kFamilyHp, 1e-6f);
            if (!c.ran.empty()) {
                EXPECT_TRUE(boss->getDoDeformationAction()) << "out of reach from the phase start";
            }
            stepSeconds(c.wait);
            EXPECT_EQ(movement(boss), c.movement);
            for (size_t row = 0; row < boss->getProfile().phases.size(); ++row) {
                const bool fired = std::find(c.fired.begin(), c.fired.end(), row) != c.fired.end();
                EXPECT_EQ(boss->getPhaseBarrage(row) != nullptr, fired) << "barrage of row " << row;
            }
            ASSERT_NE(boss->getBarrage(), nullptr);
            EXPECT_EQ(boss->getBarrage()->getFireState(), c.mainFiring);
            boss->hurt(5000.f);
            step(2);
            for (size_t row = 0; row < boss->getProfile().phases.size(); ++row)
                EXPECT_EQ(boss->getPhaseBarrage(row), nullptr) << "death removes every barrage";
        }
    }
    // Follows `legs` legs of the wander (tagged 198): each ends on an integral point of
    // x 164-309, y 555-(555 + span), after `fixedSeconds` or, when 0, its distance / 30.
    void followWander(BossBase* boss, float span, float fixedSeconds, int legs = 3) {
        for (int k = 0; k < legs; ++k) {
            SCOPED_TRACE("leg " + std::to_string(k));
            engine::Action* leg = boss->getActionByTag(BossBase::kWanderTag);
            ASSERT_NE(leg, nullptr) << "wandering";
            const engine::Vec2 from = boss->getPosition();
            int frames = 0;
            while (boss->getActionByTag(BossBase::kWanderTag) == leg && frames < 60 * 60) {
                step();
                ++frames;
            }
            const engine::Vec2 to = boss->getPosition();
            EXPECT_TRUE(inWanderRect(to, span)) << to.x << "," << to.y;
            EXPECT_NEAR(to.x, std::round(to.x), 0.05f);
            EXPECT_NEAR(to.y, std::round(to.y), 0.05f);
            const float seconds = fixedSeconds > 0.f ? fixedSeconds : std::hypot(to.x - from.x, to.y - from.y) / 30.f;
            EXPECT_NEAR(static_cast<float>(frames) / 60.f, seconds, 0.04f);
        }
    }
    // Steps until `closing` plays (at most `seconds`; some programs run for over a minute), then
    // through it: `after` plays and the main barrage fires again, while the phase barrage of
    // `row` stays, silent.
    void expectClosing(BossBase* boss, const std::string& closing, const std::string& after, size_t row,
                       float seconds = 200.f) {
        int frames = 0;
        while (movement(boss) != closing && frames < static_cast<int>(seconds * 60.f)) {
            step();
            ++frames;
        }
        ASSERT_EQ(movement(boss), closing) << "the attack program ran once";
        ASSERT_NE(boss->getPhaseBarrage(row), nullptr);
        EXPECT_FALSE(boss->getPhaseBarrage(row)->getFireState());
        stepSeconds(0.6f);
        EXPECT_EQ(movement(boss), after);
        EXPECT_TRUE(boss->getBarrage()->getFireState());
        EXPECT_FALSE(boss->getDoDeformationAction());
        stepSeconds(10.f);
        EXPECT_FALSE(boss->getPhaseBarrage(row)->getFireState()) << "never restarted";
    }
    // The pattern ids of a barrage's loaded program.
    static std::vector<int> patterns(const Barrage* fire) {
        std::vector<int> ids;
        for (const auto& stepRow : fire->getSteps()) ids.push_back(stepRow.type);
        return ids;
    }
    // The pattern ids of the program for the boss type, loaded on a spare barrage.
    std::vector<int> programPatterns(BossProgram program, int type) {
        Barrage* spare = bullets->getNewBarrage();
        spare->barrageInit(nullptr, -1);
        (spare->*program)(type);
        std::vector<int> ids = patterns(spare);
        bullets->removeBarrage(spare);
        return ids;
    }
    static bool inWanderRect(const engine::Vec2& p, float span) {
        return p.x >= 164.f && p.x <= 309.f && p.y >= 555.f && p.y <= 555.f + span;
    }
};

}  // namespace bosstest
