/*
 * Builds armatures from small JSON descriptions in a temporary folder and checks the bones,
 * displays, collider contours, sizes and movement events that come out. The usual path is load(),
 * then make(), then reading the armature; step() is called only where time matters, to run
 * movements or queued loads. Names and files with no usable description are expected to give a
 * default armature instead of a null one. The data manager is a singleton, so the fixture destroys
 * it before and after each test to keep descriptions from leaking across.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmatureFixture.h"
#include "engine/base/Log.h"

using namespace engine;
using armaturetest::EventRecorder;
using armaturetest::Record;

namespace {

class ArmatureStructureTest : public armaturetest::ArmatureTest {};

// Each bone covers a different case: wing has only a display, body only colliders, and gun
// neither, but it hangs from body, which must be listed first. Contour points are armature
// coordinates, not offsets from the bone: body rests at (10, 20), yet its triangle starts at the
// origin.
constexpr const char* kShip = R"({
  "name": "ship",
  "contentSize": [100, 80],
  "anchorPoint": [0.5, 0.5],
  "bones": [
    {"name": "wing", "position": [-30, 0], "display": "wing.png"},
    {"name": "body", "position": [10, 20],
     "colliders": [[[0, 0], [10, 0], [0, 10]], [[-5, -5], [5, -5], [5, 5], [-5, 5]]]},
    {"name": "gun", "parent": "body", "position": [0, 40]}
  ],
  "movements": [{"name": "fly", "frames": 20, "loop": true}]
})";

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(ArmatureStructureTest, BonesComeInDescriptionOrderWithTheirPlacesDisplaysAndColliders) {
    load("ship", kShip);
    Armature* ship = make("ship");
    EXPECT_FALSE(ship->isDefaultArmature());
    EXPECT_EQ(ship->getName(), "ship");

    const Armature::BoneDic& dic = ship->getBoneDic();
    ASSERT_EQ(dic.size(), 3u);
    EXPECT_EQ(dic[0].first, "wing");
    EXPECT_EQ(dic[1].first, "body");
    EXPECT_EQ(dic[2].first, "gun");
    EXPECT_EQ(ship->getBone("gun")->getParentBone(), ship->getBone("body"));
    EXPECT_EQ(ship->getBone("nose"), nullptr) << "a described armature makes no bones on demand";

    Bone* wing = ship->getBone("wing");
    ASSERT_NE(wing->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(wing->getDisplayRenderNode()->getParent(), ship);
    EXPECT_EQ(wing->getDisplayManager()->getDecorativeDisplayList().size(), 1u);
    EXPECT_EQ(wing->getColliderDetector(), nullptr);
    EXPECT_EQ(ship->getBone("body")->getDisplayRenderNode(), nullptr);

    ColliderDetector* detector = ship->getBone("body")->getColliderDetector();
    ASSERT_NE(detector, nullptr);
    ASSERT_EQ(detector->getColliderBodyList().size(), 2u);
    EXPECT_EQ(detector->getColliderBodyList()[1]->getCalculatedVertexList().size(), 4u);
}

TEST_F(ArmatureStructureTest, ColliderVerticesFollowTheArmatureIntoItsParentsSpace) {
    load("ship", kShip);
    Node* holder = Node::create();
    holder->setPosition(1000.f, 1000.f);  // not part of the parent's space
    scene->addChild(holder);
    Armature* ship = Armature::create("ship");
    holder->addChild(ship);

    const ColliderBody* triangle = ship->getBone("body")->getColliderDetector()->getColliderBodyList()[0];
    // Untouched, the armature's origin (its anchor) sits at its position (0, 0).
    std::vector<Vec2> at0 = triangle->getCalculatedVertexList();
    expectNear(at0[0], {0.f, 0.f});
    expectNear(at0[1], {10.f, 0.f});
    expectNear(at0[2], {0.f, 10.f});

    // Moved, doubled and turned 90 degrees clockwise: (x, y) -> (200, 300) + 2 (y, -x).
    ship->setPosition(200.f, 300.f);
    ship->setScale(2.f);
    ship->setRotation(90.f);
    // No frame runs between the setters and this read, so the vertices have to follow the current
    // transform when asked. The second point, (10, 0), turns to (0, -10), doubles to (0, -20) and
    // lands at (200, 280); the third, (0, 10), turns to (10, 0) and lands at (220, 300).
    const std::vector<Vec2>& moved = triangle->getCalculatedVertexList();
    expectNear(moved[0], {200.f, 300.f});
    expectNear(moved[1], {200.f, 280.f});
    expectNear(moved[2], {220.f, 300.f});

    // The bone's world info stays in armature coordinates.
    EXPECT_FLOAT_EQ(ship->getBone("body")->getWorldInfo()->x, 10.f);
    EXPECT_FLOAT_EQ(ship->getBone("body")->getWorldInfo()->y, 20.f);
    // The display sits at the bone's place in the node: anchor (50, 40) + (-30, 0).
    expectNear(ship->getBone("wing")->getDisplayRenderNode()->getPosition(), {20.f, 40.f});
}

TEST_F(ArmatureStructureTest, BoundingBoxOpacityColourAndBlendReachTheArmatureAndItsDisplays) {
    load("ship", kShip);
    Armature* ship = make("ship");
    ship->setPosition(240.f, 400.f);
    ship->setScale(0.5f);
    // The 100 by 80 content halves to 50 by 40, and the centred anchor spreads it evenly round
    // (240, 400): 25 to each side, 20 up and down.
    Rect box = ship->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 215.f);
    EXPECT_FLOAT_EQ(box.getMaxX(), 265.f);
    EXPECT_FLOAT_EQ(box.getMinY(), 380.f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 420.f);

    Node* wing = ship->getBone("wing")->getDisplayRenderNode();
    ship->setOpacity(128);
    ship->setColor(Color3B::RED);
    EXPECT_EQ(ship->getOpacity(), 128);
    // No step comes before these reads, so opacity and colour must reach the display as soon as
    // the armature is given them.
    EXPECT_EQ(wing->getDisplayedOpacity(), 128);
    EXPECT_EQ(wing->getDisplayedColor(), Color3B::RED);

    ship->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(ship->getBlendFunc(), BlendFunc::ADDITIVE);
}

TEST_F(ArmatureStructureTest, AMissingDescriptionGivesTheDefaultArmature) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // No such file is written, yet the path counts as loaded afterwards: isLoaded() tells that a
    // load was done, not that a description was found.
    manager->addArmatureFileInfo("anim/ghost.ExportJson");
    EXPECT_TRUE(manager->isLoaded("anim/ghost.ExportJson"));

    Armature* ghost = make("ghost");
    EXPECT_TRUE(ghost->isDefaultArmature());
    EXPECT_EQ(ghost->getContentSize(), ArmatureData::kDefaultContentSize);
    // Read before the first getBone(), since on a default armature that call adds the bone it is
    // asked for.
    EXPECT_TRUE(ghost->getBoneDic().empty());

    Bone* shoot = ghost->getBone("shoot_1");
    ASSERT_NE(shoot, nullptr);
    EXPECT_EQ(ghost->getBone("shoot_1"), shoot) << "made once, then found";
    ghost->getBone("shoot_2");
    ASSERT_EQ(ghost->getBoneDic().size(), 2u);
    EXPECT_EQ(ghost->getBoneDic()[0].first, "shoot_1");
    EXPECT_EQ(ghost->getBoneDic()[1].first, "shoot_2");
    EXPECT_FLOAT_EQ(shoot->getWorldInfo()->x, 0.f);
    EXPECT_FLOAT_EQ(shoot->getWorldInfo()->y, 0.f);
    EXPECT_EQ(shoot->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(shoot->getColliderDetector(), nullptr);

    // Any movement lasts 30 frames at 60 fps and does not loop.
    EventRecorder recorder;
    // The callback holds a pointer to the recorder, so the recorder has to live through every step
    // that can fire an event.
    recorder.attach(ghost);
    ghost->getAnimation()->play("whatever", -1, -1);
    recorder.start();
    // Twice the movement's length, so a loop or a second completion would show up as extra
    // records.
    step(60);
    std::vector<Record> expected{{1, MovementEventType::START, "whatever"},
                                 {MovementData::kDefaultFrames, MovementEventType::COMPLETE, "whatever"}};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(ArmatureStructureTest, AnArmatureNoFileDescribesIsTheDefaultOne) {
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("never_loaded"), nullptr)
        << "the data manager tells whether a description exists";
    Armature* never = make("never_loaded");
    ASSERT_NE(never, nullptr);
    EXPECT_TRUE(never->isDefaultArmature());
    EXPECT_NE(never->getBone("any"), nullptr);
    EXPECT_EQ(assertFailureCount(), 0);
}

// A faulty entry costs only itself. The nameless bone and the nameless movement are left out,
// leaving one of each, and ok loses its unknown parent. Its contours both fall away, one for
// having two points and the other for a coordinate that is text, so no detector is made.
TEST_F(ArmatureStructureTest, MalformedFieldsAreReportedAndTakeTheirDefaults) {
    load("broken", R"({
      "contentSize": "big",
      "bones": [{"position": [1, 2]},
                {"name": "ok", "parent": "nobody", "colliders": [[[0, 0], [1, 1]], [[0, 0], [1, 0], ["x", 1]]]}],
      "movements": [{"name": "m", "frames": "ten", "fps": -5, "events": [{"frame": 99, "name": "late"}]},
                    {"frames": 4}]
    })");
    EXPECT_GT(assertFailureCount(), 0);
    Armature* broken = make("broken");
    EXPECT_FALSE(broken->isDefaultArmature());
    EXPECT_EQ(broken->getContentSize(), ArmatureData::kDefaultContentSize);
    ASSERT_EQ(broken->getBoneDic().size(), 1u);
    EXPECT_EQ(broken->getBone("ok")->getParentBone(), nullptr);
    EXPECT_EQ(broken->getBone("ok")->getColliderDetector(), nullptr);
    ASSERT_EQ(broken->getAnimation()->getMovementCount(), 1);

    EventRecorder recorder;
    recorder.attach(broken);
    broken->getAnimation()->play("m");
    recorder.start();
    // Forty updates run past the default 30 frames. Completion on update 30 means one frame per
    // update, so the negative fps was replaced as well as the frame count.
    step(40);
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1], (Record{MovementData::kDefaultFrames, MovementEventType::COMPLETE, "m"}));
}

TEST_F(ArmatureStructureTest, TextThatIsNotJsonLeavesTheDefaultArmature) {
    load("garbage", "not json at all");
    EXPECT_GT(assertFailureCount(), 0);
    EXPECT_TRUE(ArmatureDataManager::getInstance()->isLoaded("anim/garbage.ExportJson"));
    EXPECT_TRUE(make("garbage")->isDefaultArmature());
}

TEST_F(ArmatureStructureTest, RemovingAFileKeepsLiveArmaturesWhole) {
    load("ship", kShip);
    Armature* before = make("ship");
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("anim/ship.ExportJson");
    EXPECT_FALSE(ArmatureDataManager::getInstance()->isLoaded("anim/ship.ExportJson"));
    EXPECT_EQ(before->getBoneDic().size(), 3u);
    before->getAnimation()->play("fly");
    // These 25 updates pass the movement's 20 frames, so still playing means the live armature
    // kept the loop flag after the removal.
    step(25);
    EXPECT_TRUE(before->getAnimation()->isPlaying());
    EXPECT_TRUE(make("ship")->isDefaultArmature());
}

TEST_F(ArmatureStructureTest, AsynchronousLoadsCompleteOnALaterFrameInOrder) {
    // Written directly because load() would also load it at once. The file is called a, but the
    // armature is later found by the name inside it, ship.
    tempDir().write("anim/a.armature.json", kShip);
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    std::vector<float> percents;
    manager->addArmatureFileInfoAsync("anim/a.ExportJson", [&](float p) { percents.push_back(p); });
    manager->addArmatureFileInfoAsync("anim/b.ExportJson", [&](float p) { percents.push_back(p); });
    EXPECT_FALSE(manager->isLoaded("anim/a.ExportJson"));
    EXPECT_TRUE(percents.empty());
    step(1);
    // Each callback gets the finished loads over the requested ones: 1 / 2, then 2 / 2. The second
    // path has no file and still counts.
    EXPECT_EQ(percents, (std::vector<float>{0.5f, 1.f}));
    EXPECT_TRUE(manager->isLoaded("anim/a.ExportJson"));
    EXPECT_TRUE(manager->isLoaded("anim/b.ExportJson"));
    EXPECT_FALSE(make("ship")->isDefaultArmature());

    // Asked during a frame: not within that frame, on the next.
    bool done = false;
    scene->scheduleOnce(
        [&](float) { manager->addArmatureFileInfoAsync("anim/a.ExportJson", [&](float) { done = true; }); },
        0.f, "ask");
    step(1);
    EXPECT_FALSE(done);
    step(1);
    EXPECT_TRUE(done);
}

TEST_F(ArmatureStructureTest, ReinitialisingTheArmatureReplacesItsBonesAndStopsSilently) {
    load("ship", kShip);
    Armature* armature = make("ship");
    EventRecorder recorder;
    recorder.attach(armature);
    armature->getAnimation()->play("fly");
    step(1);
    const size_t displays = armature->getChildrenCount();
    // Only wing has a display and the bones are not children themselves, so three bones give one
    // child.
    EXPECT_EQ(displays, 1u);
    armature->init("unknown_one");
    EXPECT_TRUE(armature->isDefaultArmature());
    EXPECT_EQ(armature->getChildrenCount(), 0u);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    // Thirty more updates would take the old 20-frame movement past its end. The count staying at
    // 1, the START event, shows that init() dropped it without a completion event.
    step(30);
    EXPECT_EQ(recorder.events.size(), 1u);
}

}  // namespace
