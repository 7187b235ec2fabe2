/*
 * Launches enemy bullets by type number through one barrage and checks the picture, scale, motion
 * and pooling that the types get. A launch only adds the bullet; its set-up runs in the next
 * frame, so the tests step once before they read the sprite. After that they advance time with
 * run, or feed the main loop frame lengths of their own, and compare the bullet with expected
 * values or with a reference sprite.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/base/Director.h"
#include "game/bullet/EnemyFireFixture.h"

namespace {

class EnemyBulletTypeTest : public enemyfire::EnemyFireTest {
protected:
    // Adds one bullet and returns it, taking the last live bullet as the one just added. The
    // pointer is borrowed from the barrage's list. The default velocity sends it straight down at
    // 100 units per second.
    SingleBullet* launch(int type, const engine::Vec2& vel = {0.f, -100.f}) {
        // Lasers and the beam hang from an enemy: without one they park at once.
        if (barrage == nullptr) {
            barrage = manager->getNewBarrage();
            barrage->barrageInit(makeEnemy({240.f, 700.f}), 15);
        }
        barrage->addSingleBulletWithType(0, type, {240.f, 400.f}, vel);
        return barrage->getLiveBullets().back().get();
    }
    // Null until the first launch builds it, then shared by later launches of the same test.
    // googletest makes a new fixture object for each test, so it starts null again.
    Barrage* barrage = nullptr;
};

TEST_F(EnemyBulletTypeTest, PlainTypesTakeTheirPictureAndKeepTheirOwnScale) {
    struct Case {
        int type;
        const char* picture;
        float sx;
        float sy;
    };
    for (const Case& c : {Case{32, "bullet_enemy_1.png", 1.f, 1.f}, Case{48, "bullet_enemy_1.png", 1.5f, 3.f},
                          Case{53, "bullet_enemy_6_0.png", 1.5f, 3.f}, Case{60, "bullet_enemy_15.png", 0.2f, 1.f}}) {
        // A pooled bullet (pre-built stock) keeps its picture and type 48 its fresh-only scale.
        SingleBullet* bullet = launch(c.type);
        // Confirms that the bullet came from the pre-built stock, on which the picture and scale
        // expected below depend.
        EXPECT_TRUE(bullet->getIsReused());
        step(1);
        engine::Sprite* sprite = bullet->getSprite();
        EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.picture))
            << c.type;
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.sx) << c.type;
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.sy) << c.type;
        EXPECT_TRUE(sprite->isVisible());
    }
    SingleBullet* homing = launch(51);
    step(1);
    EXPECT_TRUE(homing->getIsTrack());
}

TEST_F(EnemyBulletTypeTest, OpeningTypesGrowFromZero) {
    // The two types open along different axes: 65 widens to 25 times its width, 49 stretches to
    // its full height. Both are read after 1.1 s, when the growth is over.
    SingleBullet* wide = launch(65);
    SingleBullet* stretched = launch(49);
    step(1);
    EXPECT_FLOAT_EQ(wide->getSprite()->getScaleX(), 0.f);
    run(1.1f);
    EXPECT_NEAR(wide->getSprite()->getScaleX(), 25.f, 1e-3f);
    EXPECT_NEAR(stretched->getSprite()->getScaleY(), 1.f, 1e-3f);
}

TEST_F(EnemyBulletTypeTest, TheBeamShowsOnlyItsBallForTwoSecondsThenBlinks) {
    // The second round repeats the checks after the first beam has been cleared, so scale or
    // visibility left over from an earlier launch would show.
    for (int launchNo = 0; launchNo < 2; ++launchNo) {
        SingleBullet* beam = launch(67, {0.f, 0.f});
        step(1);
        ASSERT_NE(beam->getSecondSprite(), nullptr);
        EXPECT_TRUE(beam->getSecondSprite()->isVisible());
        EXPECT_FLOAT_EQ(beam->getSprite()->getScaleY(), 0.f);
        EXPECT_FLOAT_EQ(beam->getThirdSprite()->getScaleY(), 0.f);
        // With the step before it this makes 115 frames, about 1.92 s, just short of the two
        // seconds. The next 15 frames reach about 2.17 s, when the beam has opened.
        run(1.9f);
        EXPECT_FLOAT_EQ(beam->getSprite()->getScaleY(), 0.f);
        run(0.25f);
        EXPECT_GT(beam->getSprite()->getScaleY(), 0.5f);
        EXPECT_FLOAT_EQ(beam->getSprite()->getScaleX(), 3.f);
        run(0.1f);
        // About 2.27 s after launch the ball is in the hidden part of its blink.
        EXPECT_FALSE(beam->getSecondSprite()->isVisible());
        barrage->clearBarrageBullet();
    }
}

TEST_F(EnemyBulletTypeTest, LasersParkThemselvesAndGoBackToTheirPool) {
    SingleBullet* charge = launch(39);
    SingleBullet* tilted = launch(42);
    step(1);
    EXPECT_FALSE(charge->getSprite()->isVisible()) << "hidden until its charge animation reports";
    EXPECT_FLOAT_EQ(tilted->getSprite()->getRotation(), 30.f);
    EXPECT_NEAR(tilted->getLaserTimer(), -0.75f, 0.05f) << "warm-up from -0.75 s";
    ASSERT_NE(tilted->getSprite()->getPhysicsBody(), nullptr);
    // The two lasers live for different times: type 39 is back in its pool after 3.6 s, while type
    // 42 is checked only after 1.5 s more.
    run(3.6f);
    EXPECT_EQ(manager->getFreeCount(39), 1u);
    EXPECT_EQ(charge->getParent(), nullptr);
    run(1.5f);
    EXPECT_EQ(manager->getFreeCount(42), 1u);
    // A second launch of the tilted laser carries one overlay.
    SingleBullet* again = launch(42);
    // The pool held one free bullet of this type, so the launch must return the same object, which
    // already carries its overlay.
    EXPECT_EQ(again, tilted);
    step(1);
    EXPECT_EQ(again->getSprite()->getChildrenCount(), 1u);
}

TEST_F(EnemyBulletTypeTest, SpinningTypesTurnFrameByFrameAsAnEndlessTurnActionWould) {
    // Frames of every length, long ones crossing several pass ends.
    std::vector<float> frames(90, 1.f / 60.f);
    // The 2.05 s frame spans at least four ends of type 52's 0.5 s pass and at least one of the 2
    // s passes, so the time left over at a pass end must carry into the next pass.
    for (float dt : {0.35f, 0.7f, 1.3f, 2.05f, 0.01f}) frames.push_back(dt);
    frames.insert(frames.end(), 40, 1.f / 30.f);
    struct Case {
        int type;
        float period;
        float degrees;
    };
    for (const Case& c : {Case{34, 2.f, 360.f}, Case{36, 2.f, 360.f}, Case{52, 0.5f, 180.f}}) {
        // Slow enough never to leave the screen: the turn and the flight share every frame.
        SingleBullet* bullet = launch(c.type, {20.f, -30.f});
        engine::Sprite* sprite = bullet->getSprite();
        // The turn starts from the angle the sprite has when the set-up runs, in the next frame;
        // an action started now takes its first step one frame later, as the bullet's turn does.
        engine::Sprite* reference = engine::Sprite::create();
        reference->setRotation(sprite->getRotation());
        battle->addChild(reference);
        step(1);
        reference->runAction(engine::RepeatForever::create(engine::RotateBy::create(c.period, c.degrees)));
        engine::Vec2 at = sprite->getPosition();
        for (size_t i = 0; i < frames.size(); ++i) {
            // Calls the main loop directly, because run and step use a fixed frame length.
            engine::Director::getInstance()->mainLoop(frames[i]);
            ASSERT_FLOAT_EQ(sprite->getRotation(), reference->getRotation()) << c.type << " frame " << i;
            // The expected place is summed up from speed and frame time and not read back from the
            // sprite, so an error in one frame stays visible in the later ones.
            at += bullet->getBulletSpeed() * (bullet->getSpeedBuffPercent() * frames[i]);
            ASSERT_FLOAT_EQ(sprite->getPosition().x, at.x) << c.type << " frame " << i;
            ASSERT_FLOAT_EQ(sprite->getPosition().y, at.y) << c.type << " frame " << i;
        }
        // Removed so that the next case starts without an old reference turning in the battle.
        reference->removeFromParent();
    }
}

TEST_F(EnemyBulletTypeTest, TheBulletKnowsWhereItsSpriteStandsAndHowBigItIsHoweverTheyChange) {
    // The move and the hit pass read the sprite's position and size from the bullet.
    SingleBullet* bullet = launch(32);
    step(1);
    engine::Sprite* sprite = bullet->getSprite();
    // Compares the bullet's own position and size with the sprite's. The direct changes below are
    // compared with no frame in between, so the bullet must follow them at once.
    auto same = [&](const char* what) {
        EXPECT_FLOAT_EQ(bullet->getSpritePos().x, sprite->getPosition().x) << what;
        EXPECT_FLOAT_EQ(bullet->getSpritePos().y, sprite->getPosition().y) << what;
        EXPECT_FLOAT_EQ(bullet->getBulletPosition().y, sprite->getPosition().y) << what;
        EXPECT_FLOAT_EQ(bullet->getSpriteSize().width, sprite->getContentSize().width) << what;
        EXPECT_FLOAT_EQ(bullet->getSpriteSize().height, sprite->getContentSize().height) << what;
    };
    same("flying");
    sprite->runAction(engine::MoveBy::create(0.2f, {30.f, 40.f}));
    // Stops half-way through the 0.2 s move, so the comparison falls while the action is still
    // changing the position.
    run(0.1f);
    same("moved by an action");
    sprite->setPositionX(17.f);
    same("moved directly");
    sprite->setSpriteFrame("bullet_enemy_15.png");
    same("another picture");
    sprite->setTextureRect(engine::Rect(0.f, 0.f, 7.f, 9.f));
    same("another rectangle");
}

}  // namespace
