// Bones posed by a movement's keyframes: at the keys, between them, held outside them, on the
// armature's own clock; displays and collider contours follow; other bones keep their rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmatureFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

using namespace engine;

namespace {

// "gun" rests at (10, 0) with a display and a triangle contour; "tail" is never keyed.
// Movement "fire": gun at (10, 0) on frame 0, at (30, 20) turned 90 and scaled (2, 1) on frame 10,
// back at its rest place turned 180 on frame 20 (its position left to the default).
constexpr const char* kFighter = R"({
  "contentSize": [100, 100],
  "bones": [
    {"name": "gun", "position": [10, 0], "display": "gun.png",
     "colliders": [[[10, 0], [14, 0], [10, 4]]]},
    {"name": "tail", "position": [0, -30]}
  ],
  "movements": [
    {"name": "fire", "frames": 30,
     "boneFrames": {"gun": [
       {"frame": 0, "position": [10, 0]},
       {"frame": 10, "position": [30, 20], "rotation": 90, "scale": [2, 1]},
       {"frame": 20, "rotation": 180}]}},
    {"name": "idle", "frames": 30}
  ]
})";

constexpr float kNear = 1e-3f;

void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
}

struct PoseCase {
    int updates;  // after play(), at 1/60 s and 60 fps: the playhead is on this frame
    Vec2 position;
    float rotation;
    Vec2 scale;
};

class BonePoseTest : public armaturetest::ArmatureTest {
protected:
    void SetUp() override {
        ArmatureTest::SetUp();
        load("fighter", kFighter);
    }
};

TEST_F(BonePoseTest, AKeyedBoneIsPosedAtItsKeysAndLinearlyBetweenThem) {
    Armature* fighter = make("fighter");
    fighter->setPosition(100.f, 200.f);
    Bone* gun = fighter->getBone("gun");
    Bone* tail = fighter->getBone("tail");
    fighter->getAnimation()->play("fire");

    const PoseCase cases[] = {
        {5, {20.f, 10.f}, 45.f, {1.5f, 1.f}},    // half way to the second key
        {5, {30.f, 20.f}, 90.f, {2.f, 1.f}},     // on it (frame 10)
        {5, {20.f, 10.f}, 135.f, {1.5f, 1.f}},   // half way back
        {10, {10.f, 0.f}, 180.f, {1.f, 1.f}},    // held at the last key past it (frame 25)
    };
    for (const PoseCase& c : cases) {
        step(c.updates);
        const std::string at = "frame " + std::to_string(fighter->getAnimation()->getFramePosition());
        const BaseData* info = gun->getWorldInfo();
        expectNear({info->x, info->y}, c.position, at);
        EXPECT_NEAR(info->skewX, c.rotation, kNear) << at;
        EXPECT_NEAR(info->scaleX, c.scale.x, kNear) << at;
        EXPECT_NEAR(info->scaleY, c.scale.y, kNear) << at;
        // The display sits at the pose, from the armature's anchor (50, 50), turned and scaled.
        Node* display = gun->getDisplayRenderNode();
        expectNear(display->getPosition(), c.position + Vec2{50.f, 50.f}, at);
        EXPECT_NEAR(display->getRotation(), c.rotation, kNear) << at;
        EXPECT_NEAR(display->getScaleX(), c.scale.x, kNear) << at;
        // The unkeyed bone stays at rest.
        EXPECT_EQ(tail->getWorldInfo()->x, 0.f);
        EXPECT_EQ(tail->getWorldInfo()->y, -30.f);
    }
}

TEST_F(BonePoseTest, ContoursTurnAndScaleWithTheirBone) {
    Armature* fighter = make("fighter");
    fighter->setPosition(100.f, 200.f);
    const ColliderBody* contour = fighter->getBone("gun")->getColliderDetector()->getColliderBodyList()[0];
    // At rest, armature coordinates (x, y) land at (100, 200) + (x, y).
    expectNear(contour->getCalculatedVertexList()[1], {114.f, 200.f}, "rest");

    fighter->getAnimation()->play("fire");
    step(10);
    // Frame 10: the offsets from the bone, (4, 0) and (0, 4), scaled by (2, 1) to (8, 0) and
    // (0, 4), turned 90 clockwise to (0, -8) and (4, 0), from the bone at (30, 20).
    const std::vector<Vec2>& posed = contour->getCalculatedVertexList();
    expectNear(posed[0], {130.f, 220.f}, "bone point");
    expectNear(posed[1], {130.f, 212.f}, "x point");
    expectNear(posed[2], {134.f, 220.f}, "y point");

    // A movement that keys nothing puts the bone back at rest.
    fighter->getAnimation()->play("idle");
    step(1);
    expectNear(contour->getCalculatedVertexList()[1], {114.f, 200.f}, "idle");
    EXPECT_EQ(fighter->getBone("gun")->getWorldInfo()->skewX, 0.f);
    step(5);
    expectNear(contour->getCalculatedVertexList()[1], {114.f, 200.f}, "idle, later");

    // Keyed again after resting a while, the bone follows its keys again.
    fighter->getAnimation()->play("fire");
    step(10);
    expectNear(contour->getCalculatedVertexList()[0], {130.f, 220.f}, "fire again");
    expectNear(fighter->getBone("gun")->getDisplayRenderNode()->getPosition(), {80.f, 70.f}, "display");
}

TEST_F(BonePoseTest, AFireBoneFollowsTheArmaturesOwnClock) {
    Armature* fighter = Armature::create("fighter");
    Scheduler* own = Scheduler::create();
    own->setTimeScale(0.5f);
    Director::getInstance()->getScheduler()->scheduleUpdateForScheduler(own);
    fighter->setScheduler(own);
    scene->addChild(fighter);
    fighter->getAnimation()->play("fire");

    // At half speed the playhead reaches frame 10 after 20 frames of the main clock.
    step(10);
    expectNear({fighter->getBone("gun")->getWorldInfo()->x, fighter->getBone("gun")->getWorldInfo()->y},
               {20.f, 10.f}, "frame 5");
    step(10);
    expectNear({fighter->getBone("gun")->getWorldInfo()->x, fighter->getBone("gun")->getWorldInfo()->y},
               {30.f, 20.f}, "frame 10");
    Director::getInstance()->getScheduler()->unscheduleUpdateForScheduler(own);
}

TEST_F(BonePoseTest, MalformedKeysAreLeftOutAndTheRestSorted) {
    load("odd", R"({
      "bones": [{"name": "a", "position": [1, 2]}, {"name": "b"}],
      "movements": [{"name": "m", "boneFrames": {
        "a": [{"frame": 8, "rotation": 30}, {"frame": "x"}, {"frame": 2, "scale": [3]}, {"frame": 4}],
        "nobody": [{"frame": 0}],
        "b": "not a list"}}]
    })");
    EXPECT_GT(assertFailureCount(), 0);
    Armature* odd = make("odd");
    const MovementData* m = odd->getArmatureData().findMovement("m");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->boneFrames.size(), 1u);
    const BoneFrames& a = m->boneFrames[0];
    EXPECT_EQ(a.bone, "a");
    ASSERT_EQ(a.keys.size(), 2u);
    EXPECT_EQ(a.keys[0].frame, 4);
    EXPECT_EQ(a.keys[0].pose.position, (Vec2{1.f, 2.f})) << "position defaults to the rest place";
    EXPECT_EQ(a.keys[1].frame, 8);
    EXPECT_EQ(a.keys[1].pose.rotation, 30.f);

    // Held at the first key before it.
    odd->getAnimation()->play("m");
    step(2);
    EXPECT_EQ(odd->getBone("a")->getWorldInfo()->skewX, 0.f);
    step(4);
    EXPECT_NEAR(odd->getBone("a")->getWorldInfo()->skewX, 15.f, kNear);
}

TEST_F(BonePoseTest, AnArmatureBuiltAnewRestsItsNewBonesWhateverTheOldMovementKeyed) {
    // As many bones as the fighter, none keyed: the fighter's keys must not reach them.
    load("plain", R"({"bones": [{"name": "a", "position": [5, 6]}, {"name": "b", "position": [0, 7]}]})");
    Armature* armature = make("fighter");
    armature->getAnimation()->play("fire");
    step(5);
    ASSERT_TRUE(armature->init("plain"));
    step(2);
    const BaseData* a = armature->getBone("a")->getWorldInfo();
    EXPECT_EQ((Vec2{a->x, a->y}), (Vec2{5.f, 6.f}));
    EXPECT_EQ(a->skewX, 0.f);
    EXPECT_EQ(a->scaleX, 1.f);
}

}  // namespace
