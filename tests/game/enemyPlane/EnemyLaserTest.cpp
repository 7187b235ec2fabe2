// The laser fence: posts and beams from the table, blink clocks, and its single end notice.
#include <gtest/gtest.h>

#include <cmath>

#include "enemyPlane/EnemyLaser.h"
#include "engine/physics/PhysicsBody.h"
#include "game/enemyPlane/EnemyFixture.h"

using enemytest::EnemyTest;

namespace {

class EnemyLaserTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        JsonReader::GetInstance()->regisiterFile("configs/EnemyLaser_Data.json", 13);
        UserInfo::getInstance()->setGameMode(2);  // speed row 4: factor 1
    }
    EnemyLaser* makeFence(int groupId) {
        EnemyLaser* fence = waves->addnewLaserEnemy(groupId, 0.f);
        step(2);
        return fence;
    }
    static engine::Node* beamOf(engine::Node* post) { return post->getChildByTag(EnemyLaser::kBeamTag); }
};

}  // namespace

TEST_F(EnemyLaserTest, PostsAndBeamsComeFromTheGroupRows) {
    EnemyLaser* fence = makeFence(2001);  // group 0: (40, 950) linked to (300, 950)
    ASSERT_EQ(fence->getPosts().size(), 2u);
    engine::Node* beam = beamOf(fence->getPosts()[0]);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beamOf(fence->getPosts()[1]), nullptr);
    EXPECT_NEAR(beam->getPosition().x, 130.f, 1e-3f);
    EXPECT_NEAR(beam->getPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(beam->getRotation(), 0.f, 1e-4f);
    EXPECT_GT(beam->getScaleX(), 0.f);  // no picture: the scale stays above zero
    ASSERT_NE(beam->getPhysicsBody(), nullptr);
    EXPECT_EQ(beam->getPhysicsBody()->getContactTestBitmask(), 20997);

    // Group 5 links post 2 to post 3 by its index within the group.
    EnemyLaser* four = makeFence(2006);
    ASSERT_EQ(four->getPosts().size(), 4u);
    EXPECT_NE(beamOf(four->getPosts()[2]), nullptr);
    EXPECT_NEAR(beamOf(four->getPosts()[2])->getPosition().x, 70.f, 1e-3f);
    EXPECT_EQ(four->getBlinkClocks().size(), 4u);
}

TEST_F(EnemyLaserTest, BeamsBlinkOnTheirClocks) {
    // Group 2: post 0 off 1.5 / on 2.5 starting hidden, post 1 the same starting shown.
    EnemyLaser* fence = makeFence(2003);
    engine::Node* hidden = beamOf(fence->getPosts()[0]);
    engine::Node* shown = beamOf(fence->getPosts()[1]);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->getPhysicsBody()->isEnabled());
    EXPECT_TRUE(shown->isVisible());
    stepSeconds(1.5f + 0.2f);  // past the off time and its 0.1 s blink
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(hidden->getPhysicsBody()->isEnabled());
    EXPECT_TRUE(shown->isVisible());
    stepSeconds(1.f);  // the shown beam passes its on time of 2.5
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(shown->getPhysicsBody()->isEnabled());
    // A beam with off time 0 never blinks.
    EnemyLaser* steady = makeFence(2001);
    stepSeconds(3.f);
    EXPECT_TRUE(beamOf(steady->getPosts()[0])->isVisible());
    EXPECT_FLOAT_EQ(steady->getBlinkClocks()[0], 0.f);
}

TEST_F(EnemyLaserTest, TheFenceEndsOnceWhenEveryPostIsBelowTheScreen) {
    EnemyLaser* fence = makeFence(2005);  // group 4: 1050 points at 100 per second, both posts
    fence->retain();
    EXPECT_EQ(waves->getLiveCount(), 1);
    EXPECT_TRUE(waves->getEnemyList().empty());
    stepSeconds(10.f);
    EXPECT_EQ(waves->getLiveCount(), 1);
    EXPECT_NE(fence->getParent(), nullptr);
    stepSeconds(1.f);
    EXPECT_EQ(waves->getLiveCount(), 0);
    EXPECT_EQ(fence->getParent(), nullptr);
    stepSeconds(1.f);
    EXPECT_EQ(waves->getLiveCount(), 0);
    fence->release();

    // A group without rows ends at once, telling the director.
    makeFence(2100);
    EXPECT_EQ(waves->getLiveCount(), 0);
    EXPECT_TRUE(waves->getChildren().empty());
}

TEST_F(EnemyLaserTest, SwingingPostsDriftAndReturn) {
    EnemyLaser* fence = makeFence(2004);  // group 3: v = (60, 0), T = 2
    const float x0 = fence->getPosts()[0]->getPosition().x;
    stepSeconds(2.f);
    EXPECT_NEAR(fence->getPosts()[0]->getPosition().x - x0, 60.f, 3.f);
    stepSeconds(2.f);
    EXPECT_NEAR(fence->getPosts()[0]->getPosition().x - x0, 0.f, 3.f);
}
