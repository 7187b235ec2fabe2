/*
 * Tests how a Barrage schedules its steps, reads its step lists and launches bullets. The
 * scheduling tests replace pattern bodies with finishAfter<N> stubs, which write their ticks to a
 * shared log, so start times and tick counts can be read without firing real figures. The usual
 * order is to get a barrage from the manager, initialise it with an enemy and a type, switch its
 * fire state on, and then advance time. The step-table tests need no fixture and work on the list
 * text directly. Tick log and assertion counter are shared state, cleared or reset before the
 * checks that count on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bullet/BarrageStepTables.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "game/bullet/EnemyFireFixture.h"

namespace {

using enemyfire::EnemyFireTest;
using enemyfire::finishAfter;
using enemyfire::tickLog;

using BarrageTest = EnemyFireTest;

struct FrameCase {
    float dt;
    int frames;
    // A tick needs a tenth of a second, and the time beyond it is not carried over. At 1/16 s two
    // frames reach 0.125 s, so 12 frames give 6 ticks, though 0.75 s would hold 7. At 1/32 s it
    // takes four frames, giving 3. At 0.35 s each frame gives one tick, not three.
    int ticks;
};

TEST_F(BarrageTest, OneTickPerBarrageTickWhateverTheFrameLength) {
    // Type 16 not aiming opens with a flagged step of pattern 88: its player starts at once.
    setPatternBody(88, &finishAfter<0>);
    for (const FrameCase& c : {FrameCase{1.f / 32.f, 12, 3}, FrameCase{1.f / 16.f, 12, 6}, FrameCase{0.35f, 3, 3}}) {
        // The log is shared by the three cases, and the count at the end is compared with this
        // case's ticks alone.
        tickLog().clear();
        Barrage* barrage = manager->getNewBarrage();
        barrage->barrageInit(makeEnemy({200.f, 600.f}), 16);
        // The player exists before the fire state is switched on, so the empty log below comes
        // from the fire state and not from a step that has yet to start.
        ASSERT_EQ(barrage->getActivePlayers().size(), 1u);
        for (int i = 0; i < 4; ++i) barrage->updateBarrage(c.dt);
        EXPECT_TRUE(tickLog().empty()) << "fire state off";
        barrage->setFireState(true);
        // Updates the barrage directly instead of through run(), so that the frame length is
        // exactly the one under test.
        for (int i = 0; i < c.frames; ++i) barrage->updateBarrage(c.dt);
        EXPECT_EQ(static_cast<int>(tickLog().size()), c.ticks) << "dt " << c.dt;
    }
}

TEST_F(BarrageTest, AStepDelayRunsWhileTheFireStateIsOff) {
    setPatternBody(47, &finishAfter<0>);
    Barrage* barrage = manager->getNewBarrage();
    barrage->barrageInit(makeEnemy({200.f, 600.f}), 0);  // 47/2
    run(1.9f);
    // The delay of 2 s has not passed at 1.9 s; at 2.1 s, after the next run(), the player must be
    // there.
    EXPECT_TRUE(barrage->getActivePlayers().empty());
    run(0.2f);
    ASSERT_EQ(barrage->getActivePlayers().size(), 1u);
    EXPECT_EQ(barrage->getActivePlayers()[0]->getPositionAndType().type, 47);
    EXPECT_TRUE(tickLog().empty());
    // The index already points at the step after the one that was started, here 1 in a list of one
    // step.
    EXPECT_EQ(barrage->getBarrayIndex(), 1);
    barrage->setFireState(true);
    run(0.2f);
    EXPECT_FALSE(tickLog().empty());
}

TEST_F(BarrageTest, UnflaggedStepWaitsAfterThePreviousFinishedAndTheLoopWraps) {
    // Type 16 aiming: 89 flagged, then 108 after 2 s.
    setPatternBody(89, &finishAfter<3>);
    // Bodies with a known length make the end of each step computable from its first tick: N ticks
    // end (N - 1) * 0.1 s after it.
    setPatternBody(108, &finishAfter<2>);
    Barrage* barrage = manager->getNewBarrage();
    std::vector<float> loops;
    // Set before barrageInit(), so the callback has to survive the initialisation. It holds a
    // reference to loops, which must live as long as the barrage is updated.
    barrage->setOneLoopBarrageFinishCallback([&](engine::Node*) { loops.push_back(enemyfire::testClock()); });
    barrage->barrageInit(makeEnemy({200.f, 600.f}, true), 16);
    barrage->setFireState(true);
    // One round takes about 2.5 s: 0.2 s for 89, 2 to 2.1 s of waiting, 0.1 s for 108 and a tick
    // until 89 plays again. Six seconds therefore hold the two starts of each pattern required
    // below.
    run(6.f);

    const std::vector<float> s89 = starts(89);
    const std::vector<float> s108 = starts(108);
    ASSERT_GE(s89.size(), 2u);
    ASSERT_GE(s108.size(), 2u);
    // 89 ends on its third tick (0.2 s after its first); 108 starts 2 s later, on the next tick.
    const float end89 = s89[0] + 0.2f;
    EXPECT_GE(s108[0] - end89, 2.f);
    // The wait may overshoot by one tick of 0.1 s, because a step starts firing only on a tick,
    // plus 0.02 s of slack for the clock.
    EXPECT_LE(s108[0] - end89, 2.1f + 0.02f);
    // 108 ends on its second tick; the wrap calls the loop callback and 89 plays on the next tick.
    const float end108 = s108[0] + 0.1f;
    ASSERT_FALSE(loops.empty());
    EXPECT_NEAR(loops[0], end108, 0.02f);
    EXPECT_NEAR(s89[1] - end108, 0.1f, 0.02f);
    // The first play of 89 has no wrap before it, so three starts, for example, go with two
    // callbacks.
    EXPECT_EQ(loops.size(), s89.size() - 1) << "one wrap before every repetition";
}

TEST_F(BarrageTest, AFlaggedRunStartsBesideTheRunningStepAfterTheDelay) {
    // Boss 48 at six tenths of its life: 30/0.5, 30*/0.5[1], 30*/0.5[2], 30*/0.5[3]. Each play lasts
    // ten ticks.
    setPatternBody(30, &finishAfter<10>);
    Barrage* barrage = manager->getNewBarrage();
    // Type -1 leaves the step list empty, so that only the boss phase built below supplies steps.
    barrage->barrageInit(makeEnemy({240.f, 700.f}), -1);
    EXPECT_TRUE(barrage->getSteps().empty());
    // Has to come after barrageInit(), which switches the fire state off.
    barrage->setFireState(true);
    barrage->initBossBarrageWhenSixPerLifeLeft(48);
    run(4.f);
    const std::vector<float> s = starts(30);
    // The fourth play starts at about 0.6 + 1.0 + 0.5 + 1.0 = 3.1 s and ends around 4 s. The
    // repetition has to wait its half second again, so no fifth start falls into the run.
    ASSERT_EQ(s.size(), 4u);
    // Step 0 after its delay; steps 1 and 2 start at once after it, 2 half a second after 1
    // (the scheduled look) while 1 still plays; step 3 once both have finished.
    EXPECT_NEAR(s[0], 0.6f, 0.12f);
    EXPECT_NEAR(s[1] - s[0], 1.0f, 0.12f);
    // Step 1 needs ten ticks and is only half done when step 2 starts, so the two overlap. Waiting
    // for step 1 to end would make this gap about 1 s.
    EXPECT_NEAR(s[2] - s[1], 0.5f, 0.12f);
    // Measured from step 2, which finishes last: its tenth tick comes 0.9 s after its first, and
    // step 3 plays on the following tick.
    EXPECT_NEAR(s[3] - s[2], 1.0f, 0.12f);
}

// The two builders differ in what happens to a step that is still playing. The stub for 12 does
// not end by itself here, so whether it goes on ticking shows whether it was kept.
TEST_F(BarrageTest, PhaseBuildersKeepOrDropTheRunningStep) {
    setPatternBody(12, &finishAfter<0>);
    setPatternBody(22, &finishAfter<0>);
    setPatternBody(39, &finishAfter<0>);
    for (bool dropping : {false, true}) {
        tickLog().clear();
        Barrage* barrage = manager->getNewBarrage();
        barrage->barrageInit(makeEnemy({240.f, 700.f}), 28);  // 12/1[1], ...
        barrage->setFireState(true);
        // Long enough to pass the one-second delay of 12 and let it tick, so a running step exists
        // when the phase changes.
        run(1.3f);
        ASSERT_FALSE(starts(12).empty());
        if (dropping) {
            barrage->initBossBarrageWhenLessLifeLeft(28);  // 39/0[5] at once
        } else {
            barrage->initBossBarrageWhenHalfLifeLeft(28);  // waits for 12 to finish
        }
        // Counts the plays of 12, not its single ticks, which the lambda below counts in the raw
        // log.
        const size_t ticksOf12 = starts(12).size();
        auto ticks12 = [] {
            int n = 0;
            for (const auto& r : tickLog()) n += r.pattern == 12;
            return n;
        };
        const int before = ticks12();
        run(1.f);
        if (dropping) {
            EXPECT_EQ(starts(39).size(), 1u);
            // The count taken right after the phase change must not grow, while 39, which has no
            // delay, has started once.
            EXPECT_EQ(ticks12(), before) << "the dropped step is ticked no more";
        } else {
            EXPECT_TRUE(starts(22).empty());
            // One second holds ten ticks; asking for nine allows for where the run falls between
            // two ticks. Pattern 22 cannot start meanwhile, because 12 has not finished.
            EXPECT_GE(ticks12(), before + 9);
        }
        EXPECT_EQ(ticksOf12, 1u);
        // The barrage outlives this pass, and its running player would otherwise go on writing to
        // the log during the next one.
        barrage->setFireState(false);
    }
}

// Follows a barrage whose owner is gone: it must stay while its bullets are in flight and ask the
// manager for removal only once the list is empty.
TEST_F(BarrageTest, ClearedOwnerAsksForRemovalOnceItsBulletsAreBack) {
    Barrage* barrage = manager->getNewBarrage();
    barrage->barrageInit(makeEnemy({240.f, 700.f}), 15);
    barrage->addSingleBulletWithType(0, 57, {240.f, 700.f}, {0.f, -100.f});
    ASSERT_EQ(barrage->getLiveBullets().size(), 1u);
    barrage->clearFireObject();
    // The bullets in flight must give up their owner too, since they go on after the enemy is
    // cleared.
    EXPECT_EQ(barrage->getLiveBullets()[0]->getOwner(), nullptr);
    barrage->updateBarrage(0.f);
    // One bullet is still out, so this update must not ask for removal.
    EXPECT_EQ(manager->getRemovalCount(), 0u);
    // Does not take the bullet off the list at once; that happens in the next update. This is why
    // the first of the three updates below makes no request and the other two make one each.
    barrage->deleteBullet(barrage->getLiveBullets()[0].get());
    barrage->updateBarrage(0.f);  // hands it back: the list empties after the removal test
    barrage->updateBarrage(0.f);
    barrage->updateBarrage(0.f);
    EXPECT_EQ(manager->getRemovalCount(), 2u) << "asks on every frame until removed";
}

// --- step tables -------------------------------------------------------------------------------

struct ListCase {
    StepTable table;
    int type;
    // Matters for lists bound to a stage: type 30 at stage 25 has 33 half-life steps in mode 0 and
    // 26 in mode 1.
    int mode;
    int stage;
    size_t count;
};

// Reads each list found for types 0 to 49 in mode 0 at a few chosen stages, with both aim
// settings. Then it compares the lengths of single lists, which catches a step lost or added
// without a parse error.
TEST(BarrageStepTables, EveryListReadsCleanlyAndTheCountedListsHaveTheirLength) {
    // The counter is global, and the check after the loops expects exactly 0.
    engine::resetAssertFailureCount();
    const StepTable tables[] = {StepTable::Main,     StepTable::ChapterThree, StepTable::HalfLife,
                                StepTable::LessLife, StepTable::SevenFive,    StepTable::SixPer,
                                StepTable::FourPer,  StepTable::ThreePer};
    int lists = 0;
    for (StepTable table : tables)
        for (int type = 0; type < 50; ++type)
            for (int stage : {0, 24, 25, 28, 29, 31})
                for (bool aim : {false, true}) {
                    std::vector<barrragePositionAndType> steps;
                    const char* list = findStepList(table, type, 0, stage);
                    // Called before the null test, so a combination without a list must add no
                    // assertion failure, or the count below would not be 0.
                    appendSteps(list, aim, steps);
                    if (list != nullptr) {
                        ++lists;
                        EXPECT_FALSE(steps.empty());
                    }
                }
    // Without this the loops would pass even if no list were found at all.
    EXPECT_GT(lists, 0);
    EXPECT_EQ(engine::assertFailureCount(), 0);

    for (const ListCase& c : {ListCase{StepTable::ChapterThree, 30, 0, 26, 44},
                              ListCase{StepTable::HalfLife, 30, 0, 25, 33}, ListCase{StepTable::Main, 0, 0, 0, 1},
                              ListCase{StepTable::Main, 35, 1, 0, 14}, ListCase{StepTable::ThreePer, 30, 0, 0, 3}}) {
        std::vector<barrragePositionAndType> steps;
        appendSteps(findStepList(c.table, c.type, c.mode, c.stage), false, steps);
        EXPECT_EQ(steps.size(), c.count) << "type " << c.type;
    }
    // The fifth step of type 35 waits fifty seconds.
    std::vector<barrragePositionAndType> steps35;
    appendSteps(findStepList(StepTable::Main, 35, 0, 0), false, steps35);
    EXPECT_EQ(steps35[4].type, 102);
    EXPECT_FLOAT_EQ(steps35[4].delayTime, 50.f);
    // Stage-bound boss phases hold only in the campaign.
    std::vector<barrragePositionAndType> other;
    // Mode 1 at stage 25 must not get the 33 steps that mode 0 gets there.
    appendSteps(findStepList(StepTable::HalfLife, 30, 1, 25), false, other);
    EXPECT_EQ(other.size(), 26u);
}

// Covers the step notation: pattern number, an optional * for the flag, the delay after the slash
// and optional bone numbers in brackets. In a pair in braces the first alternative is for aiming
// enemies, the second for the others, so one text gives two lists of equal length.
TEST(BarrageStepTables, AStepReadsItsFlagDelayBonesAndAimedChoice) {
    std::vector<barrragePositionAndType> aimed;
    std::vector<barrragePositionAndType> plain;
    appendSteps("{27*/1.5[1,2] or 26/0.8}, 58/1[3]", true, aimed);
    appendSteps("{27*/1.5[1,2] or 26/0.8}, 58/1[3]", false, plain);
    ASSERT_EQ(aimed.size(), 2u);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(aimed[0].type, 27);
    EXPECT_TRUE(aimed[0].isWithNext);
    EXPECT_FLOAT_EQ(aimed[0].delayTime, 1.5f);
    EXPECT_EQ(aimed[0].firePositionA, 1);
    EXPECT_EQ(aimed[0].firePositionB, 2);
    EXPECT_EQ(plain[0].type, 26);
    EXPECT_FALSE(plain[0].isWithNext);
    // Without brackets both bone indices stay 0; with a single number, as in 58/1[3], only A is
    // set.
    EXPECT_EQ(plain[0].firePositionA, 0);
    EXPECT_EQ(plain[1].firePositionA, 3);
    EXPECT_EQ(plain[1].firePositionB, 0);

    engine::resetAssertFailureCount();
    std::vector<barrragePositionAndType> broken;
    appendSteps("12/1, x/2, 13*/0", false, broken);
    // The unreadable middle entry is skipped with one assertion, and the steps on either side of
    // it are kept.
    EXPECT_EQ(broken.size(), 2u);
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

struct InitCase {
    int mode;
    int stage;
    int type;
    bool aim;
    size_t count;
    // Is -1 where the list is expected to be empty; it is not compared then.
    int firstPattern;
};

TEST_F(BarrageTest, BarrageInitPicksTheListByModeStageTypeAndAim) {
    // Type 0 has its list at stage 23 but none at stage 24 in mode 0, while mode 1 still finds it
    // there. Type 11 gets another list by stage as well as by aim. The types -1 and 50 lie outside
    // the range and must give an empty list.
    for (const InitCase& c : {InitCase{0, 23, 0, false, 1, 47}, InitCase{0, 24, 0, false, 0, -1},
                              InitCase{1, 24, 0, false, 1, 47}, InitCase{0, 24, 11, false, 5, 176},
                              InitCase{0, 25, 11, true, 5, 180}, InitCase{0, 3, 11, true, 2, 5},
                              InitCase{0, 3, 11, false, 2, 4}, InitCase{0, 3, -1, false, 0, -1},
                              InitCase{0, 3, 50, false, 0, -1}, InitCase{0, 29, 13, false, 3, 190}}) {
        // Mode and stage are read during barrageInit(), so they have to be set before it.
        UserInfo::getInstance()->setGameMode(c.mode);
        UserInfo::getInstance()->curLevel = c.stage;
        Barrage* barrage = manager->getNewBarrage();
        // Speed scale and fire state get values other than the defaults first, so the checks below
        // show that barrageInit() resets them.
        barrage->setBulletSpeedScale(0.5f);
        barrage->setFireState(true);
        barrage->barrageInit(makeEnemy({100.f, 700.f}, c.aim), c.type);
        EXPECT_FALSE(barrage->getFireState());
        EXPECT_FLOAT_EQ(barrage->getBulletSpeedScale(), 1.f);
        ASSERT_EQ(barrage->getSteps().size(), c.count) << "mode " << c.mode << " stage " << c.stage << " type " << c.type;
        if (c.count > 0) {
            EXPECT_EQ(barrage->getSteps()[0].type, c.firstPattern);
        }
    }
}

// --- launch settings ---------------------------------------------------------------------------

struct LaunchCase {
    int pattern;
    engine::Vec2 pos;
    engine::Vec2 vel;
    engine::Vec2 accel;
    float frames;
    float delay;
    // The speed the bullet is adjusted to, before the barrage's speed scale. It equals the launch
    // velocity except for pattern 97, where (0, -200) becomes (0, -130).
    engine::Vec2 speed;
};

TEST_F(BarrageTest, EachPatternGivesItsBulletsTheirLaunchSetting) {
    Barrage* barrage = manager->getNewBarrage();
    // Must reach the bullet as its buff percentage only; the expected accelerations and speeds are
    // not halved.
    barrage->setBulletSpeedScale(0.5f);
    const engine::Vec2 at{100.f, 400.f};
    // Pattern 1001 accelerates with 0.15 of the launch speed, here 15. The sine and cosine of 3.14
    // turn that into about (0.02, -15), nearly at right angles to the velocity (100, 0).
    const float turn = 100.f * 0.15f;
    // Pattern 97 appears a second time with zero velocity, which has no direction to scale and
    // must give zeros, not NaN. The last row, pattern 31 at (1, 1), is a position where the ring
    // rule sets nothing.
    const LaunchCase cases[] = {
        {97, at, {0.f, -200.f}, {0.f, -6.f}, 100.f, 0.f, {0.f, -130.f}},
        {97, at, {0.f, 0.f}, {0.f, 0.f}, 100.f, 0.f, {0.f, 0.f}},
        {12, at, {10.f, 0.f}, {30.f, 0.f}, 40.f, 0.f, {10.f, 0.f}},
        {40, at, {0.f, -100.f}, {0.f, -11.f}, 0.f, 0.f, {0.f, -100.f}},
        {44, at, {0.f, -100.f}, {0.f, -20.f}, 35.f, 1.5f, {0.f, -100.f}},
        {28, at, {10.f, 20.f}, {8.f, 10.f}, 40.f, 0.f, {10.f, 20.f}},
        {20, at, {5.f, 5.f}, {0.f, -13.f}, 10.f, 0.f, {5.f, 5.f}},
        {219, at, {10.f, 10.f}, {-0.2f, 0.f}, 50.f, 0.f, {10.f, 10.f}},
        {1000, at, {0.f, -100.f}, {0.f, 0.f}, 0.f, 0.f, {0.f, -100.f}},
        {50, at, {0.f, -100.f}, {0.f, 0.f}, 0.f, 0.f, {0.f, -100.f}},
        {1001, at, {100.f, 0.f}, {std::sin(3.14f) * turn, std::cos(3.14f) * turn}, 30.f, 0.f, {100.f, 0.f}},
        // The ring rule without an owner compares the absolute position.
        {31, {-2.f, -1.f}, {0.f, -50.f}, {-3.4f, 3.4f}, 10.f, 0.f, {0.f, -50.f}},
        {33, {0.f, -6.f}, {0.f, -50.f}, {0.f, -5.1f}, 10.f, 0.f, {0.f, -50.f}},
        {31, {1.f, 1.f}, {0.f, -50.f}, {0.f, 0.f}, 0.f, 0.f, {0.f, -50.f}},
    };
    for (const LaunchCase& c : cases) {
        const size_t before = barrage->getLiveBullets().size();
        barrage->addSingleBulletWithType(c.pattern, 57, c.pos, c.vel);
        // Guards the back() below, which is the new bullet only if the launch added one.
        ASSERT_EQ(barrage->getLiveBullets().size(), before + 1);
        SingleBullet* bullet = barrage->getLiveBullets().back().get();
        EXPECT_NEAR(bullet->getAcceleration().x, c.accel.x, 1e-3f) << "pattern " << c.pattern;
        EXPECT_NEAR(bullet->getAcceleration().y, c.accel.y, 1e-3f) << "pattern " << c.pattern;
        EXPECT_FLOAT_EQ(bullet->getAccelerateFrames(), c.frames) << "pattern " << c.pattern;
        EXPECT_FLOAT_EQ(bullet->getStartDelay(), c.delay) << "pattern " << c.pattern;
        EXPECT_NEAR(bullet->getAdjustSpeed().x, c.speed.x, 1e-3f) << "pattern " << c.pattern;
        EXPECT_NEAR(bullet->getAdjustSpeed().y, c.speed.y, 1e-3f) << "pattern " << c.pattern;
        EXPECT_FLOAT_EQ(bullet->getSpeedBuffPercent(), 0.5f);
        EXPECT_EQ(bullet->getParent(), barrage);
        // No enemy was given to this barrage, so there is none to pass on; the next test has the
        // opposite case.
        EXPECT_EQ(bullet->getOwner(), nullptr);
    }
    // A type without a pool launches nothing.
    engine::resetAssertFailureCount();
    const size_t before = barrage->getLiveBullets().size();
    barrage->addSingleBulletWithType(0, 61, at, {0.f, -100.f});
    // A missing pool must be reported by one assertion without leaving an empty entry in the list.
    EXPECT_EQ(barrage->getLiveBullets().size(), before);
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

TEST_F(BarrageTest, RingRuleMeasuresFromTheNextStepsFireBone) {
    Enemy* enemy = makeEnemy({200.f, 500.f});
    engine::Armature* skeleton = engine::Armature::create("plane2");
    enemy->setArmature(skeleton);
    ASSERT_GE(skeleton->getBoneDic().size(), 2u);
    std::vector<engine::Bone*> bones = {skeleton->getBoneDic()[0].second, skeleton->getBoneDic()[1].second};
    // The bone positions are set by hand, so the expected centres do not depend on the skeleton's
    // data: (210, 520) for an enemy at (200, 500) with bone 0, and (170, 500) with bone 1.
    bones[0]->getWorldInfo()->x = 10.f;
    bones[0]->getWorldInfo()->y = 20.f;
    bones[1]->getWorldInfo()->x = -30.f;
    bones[1]->getWorldInfo()->y = 0.f;

    Barrage* barrage = manager->getNewBarrage();
    barrage->setFirePositionOffset(bones);
    barrage->barrageInit(enemy, 28);  // 12/1[1], 12/1[2], ...: the next step fires from bone 1
    // Lies at (168, 499), which is (-2, -1) from bone 1, and the x part gives -2 * 1.7 = -3.4.
    // Measured from bone 0 the offset would be (-42, -21).
    barrage->addSingleBulletWithType(31, 57, {200.f - 30.f - 2.f, 500.f - 1.f}, {0.f, -50.f});
    EXPECT_NEAR(barrage->getLiveBullets().back()->getAcceleration().x, -3.4f, 1e-4f);
    EXPECT_EQ(barrage->getLiveBullets().back()->getOwner(), enemy);

    // Past the end of the list the first step's bone is used, with a report.
    barrage->barrageInit(enemy, 0);  // 47/2
    // Starts the only step of the list, which moves the index to 1, one past the end.
    barrage->addNewBranchBarrage();
    ASSERT_EQ(barrage->getBarrayIndex(), 1);
    engine::resetAssertFailureCount();
    // Lies at (214, 518), which is (4, -2) from bone 0, so the x acceleration is 4 * 1.7 = 6.8.
    barrage->addSingleBulletWithType(31, 57, {200.f + 10.f + 4.f, 500.f + 20.f - 2.f}, {0.f, -50.f});
    EXPECT_NEAR(barrage->getLiveBullets().back()->getAcceleration().x, 6.8f, 1e-4f);
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

}  // namespace
