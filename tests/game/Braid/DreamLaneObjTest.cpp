// The dream-land objects built from scene-object rows, and what the challenge battle's counter
// triggers make of them: the door, the kill-count bar, the chests and their reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Braid/DreamLandTriggers.h"
#include "Braid/DreamLaneObj.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Action.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"
#include "scene/MainGameLayer.h"
#include "support/EngineFixture.h"

namespace {

// Writes small scene-object tables to a temporary directory and builds objects from their rows,
// directly by id or through the dreamland trigger functions. The row decides what an object gets:
// frames or an armature, a physics body, particles, a name and a repeat count. The table has to be
// written and registered before the first object is created, and a battle layer has to be in the
// scene before a trigger is expected to put something on it. Reader and user data are singletons,
// so the fixture destroys them around each test.
constexpr int kSceneObjTable = 7;

// A battle layer that records the door closing behind the plane.
class RecordingBattle : public MainGameLayer {
public:
    ENGINE_CREATE_FUNC(RecordingBattle)
    void braidDuobaoGateOpenCallback() override { ++gateOpened; }
    // The override only counts and does not go on to the base class, so a closing door has no
    // further effect in these tests.
    int gateOpened = 0;
};

class DreamLaneObjTest : public testkit::SceneTest {
protected:
    // The singletons are dropped here as well as in TearDown, so a test does not start with rows
    // or counters that code outside this fixture left behind.
    void SetUp() override {
        testkit::SceneTest::SetUp();
        UserInfo::destroyInstance();
        JsonReader::destroyInstance();
    }
    // The reader and the user data go first, while the base fixture's environment is still
    // standing.
    void TearDown() override {
        JsonReader::destroyInstance();
        UserInfo::destroyInstance();
        testkit::SceneTest::TearDown();
    }

    // Replaces the scene-object table with these rows (after the header).
    void useRows(const std::vector<std::string>& rows) {
        // The header is the first element and each row brings its own leading comma, so one row,
        // or none at all, still gives valid JSON.
        std::string text = "[\n[\"id\"]";
        for (const std::string& row : rows) text += ",\n" + row;
        tempDir().write("Dreamland/Door/SceneObj.json", text + "\n]");
        // The file is written and its directory is on the search path before the table is
        // registered, so the reader can find these rows from then on.
        engine::FileUtils::getInstance()->addSearchPath(writablePath(), true);
        JsonReader::GetInstance()->regisiterFile(DreamLaneObj::kTable, kSceneObjTable);
    }

    // The triggers are not handed a layer, so it is added under the battle layer's tag; the door
    // test then expects the door among this layer's children.
    RecordingBattle* addBattle() {
        auto* battle = RecordingBattle::create();
        scene->addChild(battle, 0, MainGameLayer::kLayerTag);
        return battle;
    }
};

TEST_F(DreamLaneObjTest, FrameLooksPlayTheirFramesInHalfASecondAndRepeatAsAsked) {
    // Counting columns from 0: 1 holds the frames, 5 the position, 6 to 8 the category, collision
    // and contact masks, 9 the outline, 10 whether there is a body, 11 the name, 12 whether the
    // look is an armature, 13 and 14 the scales, 15 the particle file and 16 the repeats.
    useRows({R"([9, "a.png|b.png|c.png", 0, 0, "0|0", "10|20", 0, 0, 0, "0,0|10,0|10,10", 0, "three", 0, 2.0, 3.0, "null", 2])",
             R"([10, "a.png", 0, 0, "5|-6", "0|0", 8, 4, 2, "0,0|10,0|10,10", 1, "poly", 0, 1.0, 1.0, "null", -1])"});
    DreamLaneObj* three = DreamLaneObj::create(9);
    scene->addChild(three);
    ASSERT_TRUE(three->isBuilt());
    EXPECT_EQ(three->getName(), "three");
    EXPECT_EQ(three->getPosition(), engine::Vec2(10.f, 20.f));
    ASSERT_NE(three->getSprite(), nullptr);
    EXPECT_FLOAT_EQ(three->getSprite()->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(three->getSprite()->getScaleY(), 3.f);
    EXPECT_EQ(three->getPhysicsBody(), nullptr);  // column 10 is 0: no body despite the points
    // Two passes of 0.5 s each, then the animation is done.
    EXPECT_EQ(three->getSprite()->getNumberOfRunningActions(), 1u);
    // Two passes take 1.0 s, and the remaining 0.1 s leaves room for frame rounding.
    stepSeconds(1.1f);
    EXPECT_EQ(three->getSprite()->getNumberOfRunningActions(), 0u);

    DreamLaneObj* poly = DreamLaneObj::create(10);
    scene->addChild(poly);
    engine::PhysicsBody* body = poly->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getCategoryBitmask(), 8);
    EXPECT_EQ(body->getCollisionBitmask(), 4);
    EXPECT_EQ(body->getContactTestBitmask(), 2);
    ASSERT_NE(body->getFirstShape(), nullptr);
    EXPECT_FLOAT_EQ(body->getFirstShape()->getRestitution(), 1.f);
    EXPECT_FLOAT_EQ(body->getFirstShape()->getFriction(), 0.f);
    // The outline is stored last point first: "0,0|10,0|10,10" becomes 10,10, then 10,0, then 0,0.
    // The order matters because it sets the winding of the polygon.
    const std::vector<engine::Vec2> reversed = {{10.f, 10.f}, {10.f, 0.f}, {0.f, 0.f}};
    auto* polygon = dynamic_cast<engine::PhysicsShapePolygon*>(body->getFirstShape());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->getOutline(), reversed);
    EXPECT_EQ(poly->getSprite()->getNumberOfRunningActions(), 1u);  // for ever
}

TEST_F(DreamLaneObjTest, ReplaceableRowsCannotReachOutsideTheAssetsOrOverflowTheOutline) {
    std::string longOutline;
    // Makes 65 points, from 0,0 to 64,0, with a bar between points but none in front of the first.
    for (int i = 0; i < 65; ++i) longOutline += (i ? "|" : "") + std::to_string(i) + ",0";
    useRows({R"([20, "a.png", 0, 0, "0|0", "0|0", 1, 0, 0, ")" + longOutline + R"(", 1, "long", 0, 1, 1, "null", 1])",
             R"([21, "a.png", 0, 0, "0|0", "0|0", 1, 0, 0, "0,0|x,1|2,2", 1, "bad", 0, 1, 1, "null", 1])",
             R"([22, "a.png", 0, 0, "0|0", "0|0", 0, 0, 0, "null", 0, "far", 0, 1, 1, "../../etc/x.plist", 1])",
             R"([23, "/abs/armature", 0, 0, "0|0", "0|0", 0, 0, 0, "null", 0, "abs", 1, 1, 1, "null", 1])"});
    // The counter may already hold failures from earlier tests, so only the increase is compared:
    // one report for each of the four bad rows.
    const int reported = engine::assertFailureCount();
    DreamLaneObj* tooLong = DreamLaneObj::create(20);
    DreamLaneObj* malformed = DreamLaneObj::create(21);
    DreamLaneObj* escaping = DreamLaneObj::create(22);
    DreamLaneObj* absolute = DreamLaneObj::create(23);
    for (DreamLaneObj* object : {tooLong, malformed, escaping, absolute}) scene->addChild(object);
    // How much is lost depends on the column. A bad outline costs only the body and a bad particle
    // path only the particles, while a bad armature path leaves the object without a look and so
    // not built.
    EXPECT_TRUE(tooLong->isBuilt());
    EXPECT_EQ(tooLong->getPhysicsBody(), nullptr);
    EXPECT_EQ(malformed->getPhysicsBody(), nullptr);
    EXPECT_TRUE(escaping->isBuilt());
    EXPECT_EQ(escaping->getParticles(), nullptr);
    EXPECT_FALSE(absolute->isBuilt());
    EXPECT_EQ(absolute->getArmature(), nullptr);
    EXPECT_EQ(engine::assertFailureCount(), reported + 4);

    // An unknown id still yields an object, not null, so callers have to ask isBuilt before they
    // use it.
    DreamLaneObj* missing = DreamLaneObj::create(99);
    EXPECT_FALSE(missing->isBuilt());
    EXPECT_EQ(missing->getChildrenCount(), 0u);
}

TEST_F(DreamLaneObjTest, DoorOpensIdlesAndEntersTheTreasureStageWhenClosed) {
    useRows({R"([1, "huanjing_men", 1, 30, "0|0", "240|600", 2048, 0, 1, "null", 1, "door", 1, 1.0, 1.0, "null", -1])",
             R"([2, "jindu_2.png", 2, 30, "0|0", "240|800", 0, 0, 0, "null", 0, "process", 0, 1.0, 1.0, "null", -1])"});
    RecordingBattle* battle = addBattle();
    dreamland::showDoor();
    auto* door = battle->getChildByName<DreamLaneObj*>("door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->getArmature(), nullptr);
    EXPECT_EQ(door->getPhysicsBody(), nullptr);  // the body is on the armature
    ASSERT_NE(door->getArmature()->getPhysicsBody(), nullptr);
    EXPECT_EQ(door->getArmature()->getPhysicsBody()->getCategoryBitmask(), 2048);
    EXPECT_EQ(door->getArmature()->getAnimation()->getCurrentMovementID(), "qian");

    engine::Armature* look = door->getArmature();
    // The events are handed in directly, so the chain is checked without waiting for the animation
    // to reach each point.
    door->animationEvent(look, engine::MovementEventType::COMPLETE, "qian");
    EXPECT_EQ(look->getAnimation()->getCurrentMovementID(), "zhong");
    door->animationEvent(look, engine::MovementEventType::START, "hou");
    EXPECT_EQ(door->getLocalZOrder(), 999);
    EXPECT_EQ(battle->gateOpened, 0);
    // The end of a loop counts as the end of the closing movement, and this is what tells the
    // battle; the START event before it only raised the door.
    door->animationEvent(look, engine::MovementEventType::LOOP_COMPLETE, "hou");
    EXPECT_EQ(battle->gateOpened, 1);
    door->animationEvent(look, engine::MovementEventType::COMPLETE, "other");
    EXPECT_EQ(battle->gateOpened, 1);
}

TEST_F(DreamLaneObjTest, ProgressBarGrowsUpFromAFixedEdge) {
    useRows({R"([2, "fill.png", 2, 20, "0|0", "240|800", 0, 0, 0, "null", 0, "process", 0, 1.0, 1.0, "null", -1])"});
    RecordingBattle* battle = addBattle();
    DreamLandObjProcess* bar = DreamLandObjProcess::create(2);
    battle->addChild(bar);
    ASSERT_TRUE(bar->isBuilt());
    EXPECT_FLOAT_EQ(bar->getSprite()->getScaleY(), 0.f);
    const float h = bar->getSprite()->getContentSize().height;

    dreamland::showProgress(7, 20);  // 35 %
    EXPECT_FLOAT_EQ(bar->getSprite()->getScaleY(), 0.35f);
    // The sprite is placed by its centre, so the centre rises by half of what is filled. With h =
    // 100, 35 % gives -50 + 17.5 + 10 = -22.5, and the lower edge is 17.5 below that, at -40. At
    // 50 % the centre is at -15 and the edge is again at -40.
    EXPECT_FLOAT_EQ(bar->getSprite()->getPositionY(), -h / 2 + 0.35f * h / 2 + 10.f);
    bar->setPercent(50.f);
    EXPECT_FLOAT_EQ(bar->getSprite()->getPositionY(), -h / 2 + h / 4 + 10.f);
    // A total of 0 must give an empty bar and not a division by zero.
    dreamland::showProgress(7, 0);
    EXPECT_FLOAT_EQ(bar->getSprite()->getScaleY(), 0.f);
}

TEST_F(DreamLaneObjTest, ChestsOpenWithinTheDailyCountAndPayTheirRewardWhenItShows) {
    // The 10 in column 3 of the diamond row is the amount that is later paid and shown on the
    // label.
    useRows({R"([7, "tongyong_zuanshi.png", 0, 10, "0|0", "233|473", 0, 0, 0, "null", 0, "diamond", 0, 1.0, 1.0, "null", 1])",
             R"([5, "tongyong_jinbi.png", 0, 2000, "0|0", "233|473", 0, 0, 0, "null", 0, "gold", 0, 1.0, 1.0, "null", 1])"});
    UserInfo* user = UserInfo::getInstance();
    const int diamonds = user->getUserDiamond();
    // With 3 chests already counted the fourth is still allowed and raises the count to 4, at
    // which the last part of the test is refused.
    user->setIntegerUserInfo(userkey::kDreamGiftNum, 3);
    ASSERT_TRUE(dreamland::showTreasureChest());
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kDreamGiftNum), 4);
    DreamLandObjAware* chest = nullptr;
    // The trigger only reports whether it made a chest, so the chest itself is looked up by type
    // among the scene's children.
    for (engine::Node* child : scene->getChildren())
        if (auto* c = dynamic_cast<DreamLandObjAware*>(child)) chest = c;
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->getLocalZOrder(), 13);

    step(5);
    EXPECT_FLOAT_EQ(chest->getChestNode()->getScale(), 0.5f);
    // 5 + 12 = 17 frames have run here, one short of the frame that pays.
    step(12);
    EXPECT_EQ(user->getUserDiamond(), diamonds);  // no reward before frame 18
    step(1);
    EXPECT_EQ(user->getUserDiamond(), diamonds + 10);  // paid as it appears
    DreamObjHaveText* reward = nullptr;
    for (engine::Node* child : chest->getChildren())
        if (auto* r = dynamic_cast<DreamObjHaveText*>(child)) reward = r;
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getLabel()->getString(), "");
    // The amount is not written on the label at once: it is empty when the reward appears and
    // filled 12 frames later, by which time the reward has risen 11 * 5 = 55 points.
    step(12);
    EXPECT_EQ(reward->getLabel()->getString(), "10");
    EXPECT_FLOAT_EQ(reward->getPositionY(), 473.f + 11 * 5.f);

    // A tap anywhere removes chest and reward, and the first gold reward of the scene.
    DreamObjHaveText* gold = DreamObjHaveText::create(5);
    scene->addChild(gold);
    chest->propClickEvent();
    EXPECT_EQ(chest->getParent(), nullptr);
    EXPECT_EQ(gold->getParent(), nullptr);

    // Over the day's count no chest is made at all.
    const size_t children = scene->getChildrenCount();
    // A refusal must leave no trace: no child is added, and the day's count stays at 4.
    EXPECT_FALSE(dreamland::showTreasureChest());
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kDreamGiftNum), 4);
}

}  // namespace
