#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/Move.h"
#include "game/bullet/PatternHarness.h"

namespace {

using patterntest::BarragePatternTest;
using patterntest::Shot;
using patterntest::StepRun;

constexpr int kWanderTag = 198;

float turnDiff(float a, float b) { return std::fmod(a - b + 720.f + 180.f, 360.f) - 180.f; }

// An owner that counts how often its wandering is started.
class WanderingEnemy : public Enemy {
public:
    ENGINE_CREATE_FUNC(WanderingEnemy)
    void moveInLimitedRect() override { ++wanderStarts; }
    int wanderStarts = 0;
};

TEST_F(BarragePatternTest, HoldStillPatternsStopTheWanderAndStartItAgainAtTheEnd) {
    // id, the tick of the first volley, the tick the step ends on.
    for (const auto& [id, firstVolley, endTick] :
         {std::tuple{196, 3, 151}, std::tuple{198, 5, 251}, std::tuple{199, 4, 201}, std::tuple{200, 4, 201},
          std::tuple{215, 10, 31}, std::tuple{216, 10, 31}}) {
        auto* wanderer = WanderingEnemy::create();
        wanderer->setPosition(patterntest::kOwnerAt);
        battle->addChild(wanderer);
        engine::Action* wander = engine::MoveBy::create(100.f, {10.f, 0.f});
        wander->setTag(kWanderTag);
        wanderer->runAction(wander);
        BarrageFire* player = startStep(id, wanderer);
        int tick = 0;
        while (!player->getIsFinished() && tick < 1000) {
            player->fireBarrage();
            ++tick;
            if (tick == firstVolley - 1) {
                EXPECT_TRUE(wanderer->getIsCanMove()) << "pattern " << id;
                EXPECT_NE(wanderer->getActionByTag(kWanderTag), nullptr) << "pattern " << id;
            }
            if (tick == firstVolley) {
                EXPECT_FALSE(wanderer->getIsCanMove()) << "pattern " << id;
                EXPECT_EQ(wanderer->getActionByTag(kWanderTag), nullptr) << "pattern " << id;
            }
            if (tick == endTick - 1) {
                EXPECT_EQ(wanderer->wanderStarts, 0) << "pattern " << id;
            }
        }
        EXPECT_EQ(tick, endTick) << "pattern " << id;
        EXPECT_TRUE(wanderer->getIsCanMove()) << "pattern " << id;
        EXPECT_EQ(wanderer->wanderStarts, 1) << "pattern " << id;
    }
    // The other patterns leave the owner's movement alone.
    for (int id : {197, 201, 207, 222}) {
        drive(id);
        EXPECT_TRUE(owner->getIsCanMove()) << "pattern " << id;
    }
}

TEST_F(BarragePatternTest, Patterns196To227FireTheirFigures) {
    // 196 fills in its rings: four directions a side, then eight, then twelve.
    const StepRun rings = drive(196);
    auto volleySize = [](const StepRun& run, int tick) {
        int count = 0;
        for (const Shot& s : run.shots) count += s.tick == tick ? 1 : 0;
        return count;
    };
    EXPECT_EQ(volleySize(rings, 33), 8);
    EXPECT_EQ(volleySize(rings, 36), 16);
    EXPECT_EQ(volleySize(rings, 90), 24);
    EXPECT_NEAR(turnDiff(rings.shots[0].degrees(), 5.04f), 0.f, 0.03f);
    EXPECT_NEAR(turnDiff(rings.shots[1].degrees(), 355.05f), 0.f, 0.03f);
    // 197's ring closes in on the kept point, its bullets flying inward at 65.
    const StepRun inward = drive(197);
    EXPECT_NEAR((inward.shots[0].position - firePointA()).length(), 48.f, 1e-3f);
    EXPECT_NEAR((inward.shots.back().position - firePointA()).length(), 20.f, 1e-3f);
    EXPECT_NEAR(inward.shots[0].speed(), 65.f, 1e-3f);
    EXPECT_NEAR(turnDiff(inward.shots[0].degrees(), 70.01f + 180.f), 0.f, 0.03f);
    // 209 adds its middle pair from n = 20; 207 fires nothing from B.
    EXPECT_EQ(volleySize(drive(209), 10), 4);
    EXPECT_EQ(volleySize(drive(209), 20), 6);
    for (const Shot& s : drive(207).shots) EXPECT_NEAR(s.position.x, firePointA().x, 1e-3f);
    // 212 fires each volley's last bullet twice.
    const StepRun twice = drive(212);
    ASSERT_EQ(twice.shots.size(), 8u);
    EXPECT_EQ(twice.shots[6].velocity, twice.shots[7].velocity);
    EXPECT_NEAR(twice.shots[7].speed(), 520.f, 0.01f);
    // 213 ends on its first tick without raising the shot counter.
    BarrageFire* player = startStep(213);
    player->fireBarrage();
    EXPECT_TRUE(player->getIsFinished());
    EXPECT_EQ(player->shotCount, 0);
    // 217 fires away from the plane, 5 degrees either side of the line from the plane through A.
    const StepRun away = drive(217);
    const engine::Vec2 fromPlane = firePointA() - patterntest::kPlaneAt;
    const float awayDegrees = std::atan2(fromPlane.y, fromPlane.x) * 57.29578f + 0.0456f;
    EXPECT_NEAR(turnDiff(away.shots[0].degrees(), awayDegrees - 4.9975f), 0.f, 0.01f);
    EXPECT_NEAR(turnDiff(away.shots[1].degrees(), awayDegrees + 4.9975f), 0.f, 0.01f);
    EXPECT_NEAR(away.shots[0].speed(), 715.f, 0.01f);
    // 221 is silent on ticks 46 to 56; its second stream starts at 700.
    const StepRun sweeps = drive(221);
    for (const Shot& s : sweeps.shots) EXPECT_FALSE(s.tick >= 46 && s.tick <= 56);
    EXPECT_NEAR(sweeps.shots[15].speed(), 700.f, 0.01f);
    EXPECT_EQ(sweeps.shots[15].tick, 57);
    // 222: four arrows in the first volley, five in the second; the arrows close at their tail.
    const StepRun arrows = drive(222);
    EXPECT_EQ(volleySize(arrows, 1), 4);
    EXPECT_EQ(volleySize(arrows, 26), 5);
    EXPECT_EQ(volleySize(arrows, 4), 8);
    EXPECT_NEAR(turnDiff(arrows.shots[0].degrees(), 295.08f), 0.f, 0.03f);
    // 223 and 224 sweep in opposite senses.
    EXPECT_NEAR(turnDiff(drive(223).shots.front().degrees(), 240.11f), 0.f, 0.03f);
    EXPECT_NEAR(turnDiff(drive(224).shots.front().degrees(), 300.08f), 0.f, 0.03f);
}

}  // namespace
