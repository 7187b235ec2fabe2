/*
 * Runs patterns with ids from 151 to 195 through the harness and checks the recorded shots.
 * Patterns that share a shape are compared with each other, by equal fans, mirrored turns or a
 * fixed speed ratio, so a change to one of a pair shows up against its partner. Endless patterns
 * need a tick limit on the run, and the callbacks move plane or owner midway to show which values
 * are read again at each firing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/bullet/PatternHarness.h"

namespace {

using patterntest::BarragePatternTest;
using patterntest::Shot;
using patterntest::StepRun;

// Wraps the difference into -180 to 180, so 0.05 against 359.99 gives 0.06 and not -359.94.
float turnDiff(float a, float b) { return std::fmod(a - b + 720.f + 180.f, 360.f) - 180.f; }

TEST_F(BarragePatternTest, SharedBodiesOf151To195KeepTheirGeometry) {
    // 166 and 167 fire the same enemy bullets along the same fans.
    const StepRun a = drive(166), b = drive(167);
    ASSERT_EQ(a.shots.size(), b.shots.size());
    for (size_t i = 0; i < a.shots.size(); ++i) {
        EXPECT_EQ(b.shots[i].type, 56);
        EXPECT_EQ(a.shots[i].position, b.shots[i].position);
        EXPECT_EQ(a.shots[i].velocity, b.shots[i].velocity);
    }
    EXPECT_NEAR(turnDiff(a.shots[0].degrees(), 328.06f), 0.f, 0.03f);
    EXPECT_NEAR(a.shots[8].speed(), 286.f, 0.01f);
    // 172/173 turn counter-clockwise from the aim, 174/175 clockwise, 20.99 degrees in all.
    for (const auto& [id, sense, speed] : {std::tuple{172, 1.f, 162.5f}, std::tuple{173, 1.f, 227.5f},
                                            std::tuple{174, -1.f, 162.5f}, std::tuple{175, -1.f, 227.5f}}) {
        const StepRun run = drive(id);
        ASSERT_EQ(run.shots.size(), 5u);
        // Recovers the aim from the first bullet, which already lies 1 degree along the turn. For
        // 172 the last bullet is then 19.99 degrees counter-clockwise of the first, for 174 the
        // same amount clockwise.
        const float aim = run.shots[0].degrees() - sense * 1.f;
        EXPECT_NEAR(turnDiff(run.shots[4].degrees(), aim + sense * 20.99f), 0.f, 0.05f) << "pattern " << id;
        EXPECT_NEAR(run.shots[4].speed(), speed, 0.01f) << "pattern " << id;
    }
    // 186: the V of two at 255.10 and 285.08 degrees, 325 px/s.
    const std::vector<Shot> vee = drive(186).firstVolley();
    EXPECT_NEAR(turnDiff(vee[0].degrees(), 255.10f), 0.f, 0.03f);
    EXPECT_NEAR(turnDiff(vee[1].degrees(), 285.08f), 0.f, 0.03f);
    EXPECT_NEAR(vee[0].speed(), 325.f, 0.01f);
    // 193 is 194 at 1.5 times the speed.
    const StepRun fast = drive(193), slow = drive(194);
    for (size_t i = 0; i < fast.shots.size(); ++i) EXPECT_NEAR(fast.shots[i].speed(), 1.5f * slow.shots[i].speed(), 0.01f);
    EXPECT_NEAR(turnDiff(slow.shots[0].degrees(), 99.99f), 0.f, 0.03f);
}

TEST_F(BarragePatternTest, EndlessShotsLeaveEvery24Ticks) {
    for (int id : {168, 169, 170, 171}) {
        // The limit of 100 ticks cuts the endless pattern off after firings at 1, 25, 49, 73 and
        // 97; the next would come at 121.
        const StepRun run = drive(id, 100);
        ASSERT_EQ(run.shots.size(), 5u) << "pattern " << id;
        for (size_t i = 0; i < run.shots.size(); ++i) EXPECT_EQ(run.shots[i].tick, 1 + 24 * static_cast<int>(i));
        EXPECT_NEAR(run.shots[0].speed(), id % 2 == 0 ? 97.5f : 195.f, 0.01f);
    }
    // The aimed ones follow the plane at every firing.
    const StepRun aimed = drive(170, 30, [this](int t) {
        if (t == 1) setPlanePosition(firePointA() + engine::Vec2(100.f, 0.f));
    });
    ASSERT_EQ(aimed.shots.size(), 2u);
    EXPECT_NEAR(turnDiff(aimed.shots[1].degrees(), 0.05f), 0.f, 0.03f);
}

TEST_F(BarragePatternTest, EdgeStreamsSlideInOnTheFirePoint) {
    // Taken before the run, because the callback lowers the owner by 40 at tick 6 and firePointA
    // gives the lower height afterwards.
    const float startY = firePointA().y;
    const StepRun run = drive(158, 1000, [this](int t) {
        if (t == 6) owner->setPosition(owner->getPosition() + engine::Vec2(0.f, -40.f));
    });
    ASSERT_EQ(run.shots.size(), 252u);
    // First phase: at the height A had at n = 6, just outside both edges.
    const Shot& early = run.shots[6 * 5];
    EXPECT_EQ(early.position, engine::Vec2(-10.f, startY));
    EXPECT_EQ(run.shots[6 * 5 + 3].position, engine::Vec2(490.f, startY));
    // Second phase: from the edges at n = 90 in on A by n = 210, staying there.
    auto volleyAt = [&run](int tick) {
        // Finds the first shot of a tick. A tick without shots yields the size, which is no valid
        // index, so ask only for ticks that fire.
        for (size_t i = 0; i < run.shots.size(); ++i)
            if (run.shots[i].tick == tick) return i;
        return run.shots.size();
    };
    EXPECT_EQ(run.shots[volleyAt(90)].position, engine::Vec2(-10.f, firePointA().y));
    // Tick 150 is halfway through the slide, (150 - 90) / (210 - 90) = 0.5, so the right-hand
    // stream stands midway between 490 and A.
    EXPECT_NEAR(run.shots[volleyAt(150) + 3].position.x, (490.f + firePointA().x) / 2.f, 1e-3f);
    EXPECT_EQ(run.shots[volleyAt(210)].position, firePointA());
    EXPECT_EQ(run.shots.back().position, firePointA());
}

TEST_F(BarragePatternTest, RandomPatternsOf151To195StayInTheirRanges) {
    scriptRandom(0);
    for (const Shot& s : drive(159).shots) EXPECT_GE(s.speed(), 50.f - 1e-3f);
    for (int id : {161, 164}) {
        const StepRun run = drive(id);
        EXPECT_EQ(run.endTick, 730) << "pattern " << id;
        // Up to tick 730 there are at most 82 multiples of 9, so more than 100 shots means several
        // bullets in some ticks.
        EXPECT_GT(run.shots.size(), 100u) << "pattern " << id;
        for (const Shot& s : run.shots) {
            EXPECT_EQ(s.tick % 9, 0);
            EXPECT_EQ(s.position.y, 950.f);
            EXPECT_GE(s.position.x, -10.f);
            EXPECT_LE(s.position.x, 490.f);
            EXPECT_EQ(s.velocity, engine::Vec2(0.f, id == 161 ? 0.f : -200.f));
        }
    }
    for (const Shot& s : drive(163).shots) {
        // The bound holds for each component, not for the speed, which can reach about 184 on a
        // diagonal.
        EXPECT_LE(std::abs(s.velocity.x), 130.f);
        EXPECT_LE(std::abs(s.velocity.y), 130.f);
    }
}

}  // namespace
