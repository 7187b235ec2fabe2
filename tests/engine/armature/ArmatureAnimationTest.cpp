/*
 * Plays small movements described in JSON on an armature and checks on which update their start,
 * end, loop and frame events arrive. A test typically loads the JSON under a name, creates an
 * armature from it, attaches an EventRecorder, calls play and then advances the updates with step.
 * Calling start on the recorder makes the next update number 1, and the expected records count
 * from there. A table covers the timing arithmetic of frames, rates and time scales; the single
 * tests cover replacing, pausing, stopping, overriding and removing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmatureFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

using namespace engine;
using armaturetest::EventRecorder;
using armaturetest::Record;

namespace {

// The name is pasted in as it is, so it must not contain quotes or backslashes. std::to_string
// writes the rate with six decimals, such as 60.000000, which is still a valid JSON number.
std::string oneMovement(const std::string& name, int frames, float fps, bool loop) {
    return R"({"movements": [{"name": ")" + name + R"(", "frames": )" + std::to_string(frames) +
           R"(, "fps": )" + std::to_string(fps) + R"(, "loop": )" + (loop ? "true" : "false") + "}]}";
}

// Update numbers of the end events (COMPLETE or LOOP_COMPLETE) a movement reports.
struct TimingCase {
    // Used as the test name suffix, so only letters, digits and underscores are allowed.
    const char* label;
    int frames;
    float fps;
    bool loop;
    float speedScale;
    float schedulerTimeScale;
    // Runs beyond the last entry of ends, so that an end event too many would be noticed.
    int steps;
    std::vector<int> ends;
};

class ArmatureTimingTest : public armaturetest::ArmatureTest,
                           public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ArmatureTimingTest, StartOnTheFirstUpdateAndEndsOnTheFrameTheMovementRunsOut) {
    const TimingCase& c = GetParam();
    load("timed", oneMovement("m", c.frames, c.fps, c.loop));
    Armature* armature = Armature::create("timed");
    if (c.schedulerTimeScale != 1.f) {
        Scheduler* own = Scheduler::create();
        own->setTimeScale(c.schedulerTimeScale);
        // A scheduler of one's own gets no time by itself. Hanging it under the director's
        // scheduler drives it, and its time scale then applies on top.
        Director::getInstance()->getScheduler()->scheduleUpdateForScheduler(own);
        // Set before the armature enters the scene, so that it runs on the scaled clock from its
        // first update.
        armature->setScheduler(own);
    }
    scene->addChild(armature);
    EventRecorder recorder;
    recorder.attach(armature);
    armature->getAnimation()->setSpeedScale(c.speedScale);
    armature->getAnimation()->play("m");
    recorder.start();
    step(c.steps);

    const MovementEventType endType = c.loop ? MovementEventType::LOOP_COMPLETE : MovementEventType::COMPLETE;
    // START belongs to the first update after play, not to the play call itself.
    std::vector<Record> expected{{1, MovementEventType::START, "m"}};
    for (int u : c.ends) expected.push_back({u, endType, "m"});
    // Fatal on a mismatch, since the loop below reads recorder.events up to the expected size.
    ASSERT_EQ(recorder.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(recorder.events[i].update, expected[i].update) << "event " << i;
        EXPECT_EQ(recorder.events[i].type, expected[i].type) << "event " << i;
        EXPECT_EQ(recorder.events[i].movement, "m");
    }
    EXPECT_EQ(armature->getAnimation()->isPlaying(), c.loop);
}

// An end falls on the first update at or after frames * 60 / (fps * speed * scheduler scale).
// Seven frames at speed 2 need 3.5 updates, so they end on update 4; 15 frames at 30 fps need 30.
// When looping, the part beyond the end counts towards the next round: the ends lie at 3.5, 7,
// 10.5 and 14, so they show on 4, 7, 11 and 14, where dropping the remainder would give 4, 8 and
// 12.
INSTANTIATE_TEST_SUITE_P(
    Movements, ArmatureTimingTest,
    ::testing::Values(TimingCase{"n30_speed1", 30, 60.f, false, 1.f, 1.f, 90, {30}},
                      TimingCase{"n30_speed2", 30, 60.f, false, 2.f, 1.f, 90, {15}},
                      TimingCase{"n7_speed2_rounds_up", 7, 60.f, false, 2.f, 1.f, 30, {4}},
                      TimingCase{"n30_scheduler_half", 30, 60.f, false, 1.f, 0.5f, 120, {60}},
                      TimingCase{"n30_speed2_scheduler_half", 30, 60.f, false, 2.f, 0.5f, 90, {30}},
                      TimingCase{"n15_at_30fps", 15, 30.f, false, 1.f, 1.f, 60, {30}},
                      TimingCase{"loop10", 10, 60.f, true, 1.f, 1.f, 35, {10, 20, 30}},
                      TimingCase{
                          "loop7_speed2_carries_remainder", 7, 60.f, true, 2.f, 1.f, 15, {4, 7, 11, 14}},
                      TimingCase{"loop10_scheduler_half", 10, 60.f, true, 1.f, 0.5f, 45, {20, 40}}),
    [](const ::testing::TestParamInfo<TimingCase>& p) { return std::string(p.param.label); });

class ArmatureAnimationTest : public armaturetest::ArmatureTest {};

TEST_F(ArmatureAnimationTest, AReplacedMovementReportsNoEnd) {
    load("two", R"({"movements": [{"name": "a", "frames": 10}, {"name": "b", "frames": 10}]})");
    Armature* armature = make("two");
    EventRecorder recorder;
    recorder.attach(armature);
    armature->getAnimation()->play("a");
    recorder.start();
    step(5);
    // Replaces "a" after 5 of its 10 frames. "b" starts on update 6, which already counts as its
    // first, and so completes on 15. The 20 updates also run past the point where "a" would have
    // ended.
    armature->getAnimation()->play("b");
    step(20);
    std::vector<Record> expected{{1, MovementEventType::START, "a"},
                                 {6, MovementEventType::START, "b"},
                                 {15, MovementEventType::COMPLETE, "b"}};
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "b");
}

TEST_F(ArmatureAnimationTest, PlayingFromAnEventCallbackChainsWithoutEndingTheNewMovement) {
    load("chain", R"({"movements": [{"name": "a", "frames": 5, "loop": true}, {"name": "b", "frames": 5}]})");
    Armature* armature = make("chain");
    EventRecorder recorder;
    recorder.attach(armature);
    // Replacing the looping movement from its own loop end: "a" loops no more.
    recorder.onEvent = [armature](const Record& e) {
        // This runs inside the update that ends the loop, number 5. The new movement must not be
        // advanced or ended by the rest of that update: it starts on 6 and completes on 10.
        if (e.type == MovementEventType::LOOP_COMPLETE) armature->getAnimation()->play("b");
    };
    armature->getAnimation()->play("a");
    recorder.start();
    step(20);
    std::vector<Record> expected{{1, MovementEventType::START, "a"},
                                 {5, MovementEventType::LOOP_COMPLETE, "a"},
                                 {6, MovementEventType::START, "b"},
                                 {10, MovementEventType::COMPLETE, "b"}};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(ArmatureAnimationTest, StopEndsSilentlyAndPauseHoldsThePlayhead) {
    load("held", oneMovement("m", 10, 60.f, false));
    Armature* armature = make("held");
    ArmatureAnimation* animation = armature->getAnimation();
    EventRecorder recorder;
    recorder.attach(armature);

    animation->play("m");
    recorder.start();
    step(4);
    animation->pause();
    EXPECT_FALSE(animation->isPlaying());
    // The recorder goes on counting while the playhead stands still, so the end comes on update 4
    // + 30 + 6 = 40.
    step(30);
    animation->resume();
    step(6);  // frames 5..10 of the movement
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1], (Record{40, MovementEventType::COMPLETE, "m"}));

    recorder.events.clear();
    animation->play("m");
    step(3);
    animation->stop();
    // Far more updates than the 10 frames need, so a COMPLETE sent in spite of the stop would be
    // recorded. The movement's name stays readable afterwards.
    step(30);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].type, MovementEventType::START);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->getCurrentMovementID(), "m");
}

TEST_F(ArmatureAnimationTest, PlayArgumentsOverrideTheMovementsOwnLoopAndBlend) {
    load("own", R"({"movements": [{"name": "once", "frames": 4, "durationTo": 6},
                                  {"name": "looped", "frames": 4, "loop": true}]})");
    Armature* armature = make("own");
    ArmatureAnimation* animation = armature->getAnimation();
    EventRecorder recorder;
    recorder.attach(armature);

    // The second argument, -1, keeps the movement's own durationTo of 6, while the third, 1, turns
    // looping on although the data does not ask for it. Four frames then loop on updates 4 and 8.
    animation->play("once", -1, 1);
    EXPECT_EQ(animation->getDurationTo(), 6);
    EXPECT_TRUE(animation->isLooping());
    recorder.start();
    step(8);
    EXPECT_EQ(recorder.events.back(), (Record{8, MovementEventType::LOOP_COMPLETE, "once"}));

    recorder.events.clear();
    // Index 1 is the second movement in the data. Here both values are overridden: the blend
    // becomes 2, and 0 switches its own loop off, so it reports one COMPLETE on update 4 and
    // nothing in the 4 updates after it.
    animation->playWithIndex(1, 2, 0);
    EXPECT_EQ(animation->getDurationTo(), 2);
    EXPECT_EQ(animation->getCurrentMovementID(), "looped");
    // Starts the count again, otherwise the updates of the first movement would be included in the
    // expected numbers.
    recorder.start();
    step(8);
    std::vector<Record> expected{{1, MovementEventType::START, "looped"},
                                 {4, MovementEventType::COMPLETE, "looped"}};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(ArmatureAnimationTest, FrameEventsComeWhenThePlayheadReachesTheirFrameInEveryLoop) {
    load("events", R"({"bones": [{"name": "gun", "position": [0, 0]}],
        "movements": [{"name": "fire", "frames": 10, "loop": true,
                       "events": [{"frame": 0, "name": "begin"}, {"frame": 5, "name": "shot", "bone": "gun"}]}]})");
    Armature* armature = make("events");
    EventRecorder recorder;
    std::vector<std::pair<int, std::string>> frameEvents;
    Bone* shotBone = nullptr;
    armature->getAnimation()->setFrameEventCallFunc(
        [&](Bone* bone, const std::string& name, int origin, int) {
            frameEvents.emplace_back(recorder.currentUpdate(), name);
            // origin carries the frame the event was defined on, so 5 picks out "shot", the event
            // tied to a bone.
            if (origin == 5) shotBone = bone;
        });
    armature->getAnimation()->play("fire");
    recorder.start();
    step(16);
    // Frame 0 is reported on the first update and again on update 10, where the playhead wraps;
    // frame 5 follows on 5 and 15. The sixteenth update would show an event reported twice.
    std::vector<std::pair<int, std::string>> expected{{1, "begin"}, {5, "shot"}, {10, "begin"}, {15, "shot"}};
    EXPECT_EQ(frameEvents, expected);
    EXPECT_EQ(shotBone, armature->getBone("gun"));
}

TEST_F(ArmatureAnimationTest, AnArmatureRemovedFromItsOwnEventIsSafe) {
    load("gone", oneMovement("m", 3, 60.f, false));
    Armature* armature = make("gone");
    EXPECT_EQ(armature->getParent(), scene);
    armature->getAnimation()->setMovementEventCallFunc(
        [](Armature* a, MovementEventType type, const std::string&) {
            // The removal happens while the armature is still in its own update. The scene may
            // hold the last reference, so the test does not use the pointer after this point and
            // looks only at the scene.
            if (type == MovementEventType::COMPLETE) a->removeFromParent();
        });
    armature->getAnimation()->play("m");
    const size_t before = scene->getChildrenCount();
    step(3);
    EXPECT_EQ(scene->getChildrenCount(), before - 1);
    // Two more updates with the armature gone, so that anything still scheduled for it would be
    // called here.
    step(2);
}

TEST_F(ArmatureAnimationTest, AnArmatureOutsideTheRunningSceneDoesNotAdvance) {
    load("idle", oneMovement("m", 3, 60.f, false));
    // With no parent to own it, the armature needs this reference to live through the updates
    // before it is added.
    RefPtr<Armature> armature(Armature::create("idle"));
    EventRecorder recorder;
    recorder.attach(armature.get());
    armature->getAnimation()->play("m");
    step(10);
    EXPECT_TRUE(recorder.events.empty());
    scene->addChild(armature.get());
    // COMPLETE on update 3 of this new count shows that the 10 earlier updates did not move the
    // playhead, and that the play call made outside the scene still took effect.
    recorder.start();
    step(3);
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1], (Record{3, MovementEventType::COMPLETE, "m"}));
}

}  // namespace
