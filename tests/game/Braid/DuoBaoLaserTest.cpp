// The electric walls: their parts and masks by type, the break and its reset, and their own clock.
#include <gtest/gtest.h>

#include "Braid/DuoBaoLaser.h"
#include "common/LayoutLookup.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/action/Move.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/physics/PhysicsBody.h"
#include "support/EngineFixture.h"

namespace {

// Time passes for a wall only inside the stepSeconds calls, so each check describes the wall at
// the sum of the seconds stepped since the effect began.
class DuoBaoLaserTest : public testkit::SceneTest {
protected:
    // The wall has to hang in the running scene before frames are stepped, or its actions and
    // break would not advance.
    DuoBaoLaser* makeWall(DuoBaoLaser::TYPE type) {
        DuoBaoLaser* wall = DuoBaoLaser::create(type);
        scene->addChild(wall);
        return wall;
    }
    // ASSERT_NE leaves only this helper, so the caller goes on to its next part. Collision mask 0
    // means nothing bounces off the wall, while contact mask 1 still reports a touch by a body of
    // category 1.
    static void expectWallMasks(engine::Node* part) {
        ASSERT_NE(part->getPhysicsBody(), nullptr);
        EXPECT_EQ(part->getPhysicsBody()->getCategoryBitmask(), 64);
        EXPECT_EQ(part->getPhysicsBody()->getCollisionBitmask(), 0);
        EXPECT_EQ(part->getPhysicsBody()->getContactTestBitmask(), 1);
    }
};

TEST_F(DuoBaoLaserTest, PartsLieAcrossTheScreenByType) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The emitters lie along the wall, so their height is measured along it, and half of it puts
    // the outer end flush with the screen edge. With a width of 480 and a height of 60, the first
    // emitter sits at -240 + 30 = -210 and its glow 20 further in, at -190.
    const float e = layout::frameSize("huanjing_dianqiang_fasheqi.png").height;

    DuoBaoLaser* across = makeWall(DuoBaoLaser::HORIZONTAL);
    EXPECT_FLOAT_EQ(across->getLineSprite()->getRotation(), 90.f);
    EXPECT_FLOAT_EQ(across->getEmitter1()->getPosition().x, -visible.width / 2 + e / 2);
    EXPECT_FLOAT_EQ(across->getEmitter1()->getRotation(), 90.f);
    EXPECT_FLOAT_EQ(across->getEmitter2()->getPosition().x, visible.width / 2 - e / 2);
    EXPECT_FLOAT_EQ(across->getEmitter2()->getRotation(), -90.f);
    EXPECT_FLOAT_EQ(across->getGlow1()->getPosition().x, across->getEmitter1()->getPosition().x + e / 3);
    EXPECT_FLOAT_EQ(across->getGlow2()->getPosition().x, across->getEmitter2()->getPosition().x - e / 3);
    EXPECT_FLOAT_EQ(across->getContentSize().height, visible.height);

    DuoBaoLaser* down = makeWall(DuoBaoLaser::VERTICAL);
    EXPECT_FLOAT_EQ(down->getLineSprite()->getScaleY(), 2.f);
    EXPECT_FLOAT_EQ(down->getEmitter1()->getPosition().y, visible.height / 2 - e / 2);
    EXPECT_FLOAT_EQ(down->getEmitter1()->getRotation(), 180.f);
    EXPECT_FLOAT_EQ(down->getEmitter2()->getPosition().y, -visible.height / 2 + e / 2);
    EXPECT_FLOAT_EQ(down->getGlow1()->getPosition().y, down->getEmitter1()->getPosition().y - e / 3);

    for (DuoBaoLaser* wall : {across, down}) {
        expectWallMasks(wall->getLineSprite());
        expectWallMasks(wall->getEmitter1());
        expectWallMasks(wall->getEmitter2());
        EXPECT_EQ(wall->getGlow1()->getPhysicsBody(), nullptr);
    }
}

TEST_F(DuoBaoLaserTest, BreaksEndByEndAndResetsWhole) {
    DuoBaoLaser* wall = makeWall(DuoBaoLaser::HORIZONTAL);
    // Counted before the break, so that an added explosion shows up as one extra child.
    const size_t parts = wall->getChildrenCount();
    // Both delays run from the start of the break: at 0.15 s only the first end is gone, and at
    // 0.45 s the second is too, which a delay of 0.4 s after the first would not allow.
    wall->showBrokenEffect(0.1f, 0.4f);
    stepSeconds(0.05f);
    EXPECT_EQ(wall->getEmitter1()->getOpacity(), 255);
    stepSeconds(0.1f);
    EXPECT_EQ(wall->getEmitter1()->getOpacity(), 0);
    EXPECT_EQ(wall->getGlow1()->getOpacity(), 0);
    EXPECT_EQ(wall->getEmitter2()->getOpacity(), 255);
    EXPECT_EQ(wall->getChildrenCount(), parts + 1);  // the explosion at the first end
    stepSeconds(0.3f);
    EXPECT_EQ(wall->getEmitter2()->getOpacity(), 0);
    stepSeconds(0.2f);
    EXPECT_EQ(wall->getLineSprite()->getOpacity(), 0);  // faded in 0.5 s
    // Broken, the parts keep their bodies: the wall still kills.
    EXPECT_NE(wall->getEmitter1()->getPhysicsBody(), nullptr);

    // No frame is stepped before the checks, so the reset must restore full opacity at once and
    // not by a fade.
    wall->resetBroken();
    for (engine::Sprite* part : {wall->getLineSprite(), wall->getEmitter1(), wall->getEmitter2(),
                                 wall->getGlow1(), wall->getGlow2()})
        EXPECT_EQ(part->getOpacity(), 255);

    // A reset during a break stops it where it stands.
    wall->showBrokenEffect(0.1f, 0.4f);
    stepSeconds(0.2f);
    wall->resetBroken();
    // The break stood at 0.2 s, with the second end still due at 0.4 s. Stepping to 0.7 s shows
    // that the reset cancelled it.
    stepSeconds(0.5f);
    EXPECT_EQ(wall->getEmitter2()->getOpacity(), 255);
    EXPECT_EQ(wall->getEmitter1()->getOpacity(), 255);
}

TEST_F(DuoBaoLaserTest, OwnClockFreezesMovesAndBreakTimesTheDirectorScale) {
    DuoBaoLaser* wall = makeWall(DuoBaoLaser::VERTICAL);
    wall->setPosition(0.f, 0.f);
    engine::Action* move = engine::MoveBy::create(1.f, {100.f, 0.f});
    move->setTag(DuoBaoLaser::kScriptMoveTag);
    wall->runAction(move);
    wall->showBrokenEffect(0.5f, 0.5f);
    stepSeconds(0.25f);
    const float x = wall->getPosition().x;
    EXPECT_NEAR(x, 25.f, 2.f);

    // A quarter of the move and half of the 0.5 s break delay are used up. The frozen second would
    // otherwise finish both.
    wall->setNodeSchedulerTimeScale(0.f);
    stepSeconds(1.f);
    EXPECT_FLOAT_EQ(wall->getPosition().x, x);
    EXPECT_EQ(wall->getEmitter1()->getOpacity(), 255);

    wall->setNodeSchedulerTimeScale(1.f);
    engine::Director::getInstance()->getScheduler()->setTimeScale(0.5f);  // slow motion on top
    // The two scales multiply: 0.6 s at half speed adds 0.3 s to the 0.25 s already run. At 0.55 s
    // the move stands at 55 and the break delay of 0.5 s has passed.
    stepSeconds(0.6f);
    EXPECT_NEAR(wall->getPosition().x, 55.f, 2.f);
    EXPECT_EQ(wall->getEmitter1()->getOpacity(), 0);  // both ends at once
    EXPECT_EQ(wall->getEmitter2()->getOpacity(), 0);
    // The scheduler belongs to the shared director, so a scale left at 0.5 would slow whatever
    // runs on it next.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.f);
}

}  // namespace
