// The portal gate on a running scene: scrolling and leaving at the bottom, the opening and
// closing chain with its callbacks; and the carried battle record's reset.
#include <gtest/gtest.h>

#include "Braid/BraidData.h"
#include "Braid/BraidGate.h"
#include "engine/2d/Scene.h"
#include "engine/armature/Armature.h"
#include "engine/physics/PhysicsBody.h"
#include "support/EngineFixture.h"

namespace {

// Puts portal gates into a running scene and advances it frame by frame, checking position,
// parent, animation name and callback counts after each stretch. The base class is set up before
// the scene is created and run, and addGate relies on that scene being there. A gate is placed,
// and shown if asked, before it joins the scene, so its first step already sees its final state.
// The last test needs no scene and works on the battle record singleton alone.
class BraidGateTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
    }
    BraidGate* addGate(float y, bool shown = true) {
        BraidGate* gate = BraidGate::create();
        gate->setPosition(engine::Vec2{240.f, y});
        if (shown) gate->showGate();
        scene->addChild(gate, 1);
        return gate;
    }
    // The default armature's movements last 0.5 s.
    static constexpr float kMovementSeconds = 0.5f;

    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(BraidGateTest, ScrollsDownAndLeavesHalfItsHeightBelowTheBottom) {
    // The scene lets go of the gate when it leaves, and the test still reads its parent
    // afterwards, so a reference is held here.
    engine::RefPtr<BraidGate> gate(addGate(100.f));
    gate->setGateSize({100.f, 200.f});
    int closed = 0;
    gate->setGateCloseCallBack([&closed] { ++closed; });
    step();
    EXPECT_FLOAT_EQ(gate->getPositionY(), 97.f);
    // The gate sinks 3 points a step: 97 - 65 * 3 = -98. Half the height of 200 puts the limit at
    // -100, so it is still in the scene.
    step(65);  // down to -98
    EXPECT_FLOAT_EQ(gate->getPositionY(), -98.f);
    EXPECT_EQ(gate->getParent(), scene);
    EXPECT_EQ(closed, 0);
    step();  // -101 is not above -100
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(gate->getParent(), nullptr);
    step(3);
    EXPECT_EQ(closed, 1);

    // Never shown: no height, so it goes on the first step that reaches 0.
    engine::RefPtr<BraidGate> bare(addGate(4.f, false));
    // From 4 the gate goes to 1, which is still above 0, and the next step takes it to -2.
    step();
    EXPECT_EQ(bare->getParent(), scene);
    step();
    EXPECT_EQ(bare->getParent(), nullptr);

    // A stopped gate stays for good.
    engine::RefPtr<BraidGate> kept(addGate(10.f));
    kept->stopMove();
    EXPECT_FALSE(kept->getIsMoving());
    // A moving gate would have sunk 360 points in this time and left long before.
    step(120);
    EXPECT_FLOAT_EQ(kept->getPositionY(), 10.f);
    EXPECT_EQ(kept->getParent(), scene);
}

TEST_F(BraidGateTest, OpeningIdleAndClosingChain) {
    BraidGate* gate = addGate(600.f);
    gate->stopMove();
    gate->showGate();  // ignored
    engine::Armature* armature = gate->getArmature();
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(gate->getGateSize().width, armature->getContentSize().width);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "qian");
    // The extra 0.05 s carries the test past the end of the opening movement, after which the idle
    // one must be playing.
    stepSeconds(kMovementSeconds + 0.05f);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "zhong");

    int first = 0;
    int second = 0;
    gate->gateOpen([&first] { ++first; });
    step(5);
    EXPECT_EQ(gate->getLocalZOrder(), BraidGate::kClosingZOrder) << "raised as the closing starts";
    gate->gateOpen([&second] { ++second; });  // restarts and replaces the callback
    // Time counts from the second call: 0.4 s is short of the 0.5 s movement, and the further 0.15
    // s makes 0.55 s and completes it.
    stepSeconds(kMovementSeconds - 0.1f);
    EXPECT_EQ(second, 0);
    stepSeconds(0.15f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // endPlay restarts the closing and keeps the stored callback.
    gate->endPlay(0.f);
    stepSeconds(kMovementSeconds + 0.05f);
    EXPECT_EQ(second, 2);
    stepSeconds(1.f);
    EXPECT_EQ(second, 2) << "once per completed closing";
}

TEST_F(BraidGateTest, UnshownGateStoresButNeverRunsItsOpenCallback) {
    BraidGate* gate = addGate(600.f, false);
    gate->stopMove();
    int opened = 0;
    gate->gateOpen([&opened] { ++opened; });
    // There is no armature to play a closing, so nothing ever completes and the stored callback
    // stays unused.
    gate->endPlay(0.f);
    stepSeconds(1.f);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(gate->getArmature(), nullptr);

    gate->setGateBitmask(2048, 0, 1);
    // Calling it again must replace the earlier category, leaving 8192 alone and not 2048 combined
    // with it. The gate has a body even though it was never shown.
    gate->setGateBitmask(8192, 0, 1);
    ASSERT_NE(gate->getPhysicsBody(), nullptr);
    EXPECT_EQ(gate->getPhysicsBody()->getCategoryBitmask(), 8192);
    EXPECT_EQ(gate->getPhysicsBody()->getContactTestBitmask(), 1);
}

TEST(BraidDataTest, ResetGivesChallengeLevelOneAndZeroElsewhere) {
    BraidData* carried = BraidData::getInstance();
    // Each field first gets a value different from its reset value, since a field already at 0 or
    // 1 would pass without being reset.
    carried->setBraidIdentify(BraidData::kBraidBack);
    carried->setIntensifyCount(3);
    carried->setLevel(5);
    carried->setEnemyIndex(9);
    carried->setChlgeSecond(90);
    carried->setChlgeLevel(4);
    carried->setScore(1200);
    EXPECT_TRUE(carried->resetData());
    EXPECT_EQ(carried->getBraidIdentify(), 0);
    EXPECT_EQ(carried->getIntensifyCount(), 0);
    EXPECT_EQ(carried->getLevel(), 0);
    EXPECT_EQ(carried->getEnemyIndex(), 0);
    EXPECT_EQ(carried->getChlgeSecond(), 0);
    EXPECT_EQ(carried->getChlgeLevel(), 1);
    EXPECT_EQ(carried->getScore(), 0);
    // The reset happens in place, so pointers to the record taken earlier stay valid.
    EXPECT_EQ(BraidData::getInstance(), carried);
}
