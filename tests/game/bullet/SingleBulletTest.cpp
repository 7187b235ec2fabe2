/*
 * Follows single bullets through their life: launch, set-up on a later step, flight, hits, removal
 * and reuse. A launch only fills in settings, so each test makes its setter calls before the step
 * that runs the set-up and checks the result after it. Bullets that are done go into the queue of
 * their owner, the fire controller or a barrage, and the controller files its own for reuse on the
 * next step. The parameterised suites check tables of masks, headings and looks by type, while the
 * other tests trace timing and reuse with pointers to the same bullet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bullet/Barrage.h"
#include "bullet/SingleBullet.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/DelayTime.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/plane/PlayerSideFixture.h"

namespace {

using playertest::PlayerSideTest;

// A barrage that records the fragments bursting bullets fire through it.
class RecordingBarrage : public Barrage {
public:
    ENGINE_CREATE_FUNC(RecordingBarrage)
    struct Launch {
        int patternId;
        int type;
        engine::Vec2 velocity;
    };
    // Overrides the call that would put a fragment into the scene, so a burst can be counted
    // without further bullets flying about. The start position is dropped because the burst test
    // does not look at it.
    void addSingleBulletWithType(int patternId, int type, const engine::Vec2&, const engine::Vec2& velocity) override {
        launches.push_back({patternId, type, velocity});
    }
    std::vector<Launch> launches;
};

class BulletTest : public PlayerSideTest {
protected:
    // A bullet of `type` launched under the fire controller at `at`, not taken from the shooter.
    SingleBullet* launch(int type, const engine::Vec2& at, const engine::Vec2& velocity = {0.f, 0.f},
                         float delay = 0.f) {
        // The controller is made on first use, so tests that build their own bullets do without
        // one. The bullet is still not set up when it is returned; that happens on a later step,
        // which leaves the caller time for more setters.
        if (controller == nullptr) controller = makeController();
        SingleBullet* bullet = controller->getCanUsedBulletByType(type, delay);
        bullet->setBulletPosition(at);
        bullet->setAdjustSpeed(velocity);
        bullet->setIsAdjustPos(false);
        controller->addChild(bullet);
        return bullet;
    }
    PlaneBullet* controller = nullptr;
};

TEST_F(BulletTest, SetUpRunsOnTheNextStepAndTheBulletMovesOnlyAfterIt) {
    // A negative delay must act like no delay and not hold the bullet back or skip its set-up.
    for (float delay : {0.f, -1.f}) {
        SingleBullet* bullet = launch(1, {100.f, 100.f}, {0.f, 600.f}, delay);
        EXPECT_EQ(bullet->getBulletType(), 1);
        EXPECT_FALSE(bullet->getIsMoving());
        EXPECT_FALSE(bullet->getSprite()->isVisible());
        step(1);
        EXPECT_TRUE(bullet->getSprite()->isVisible());
        // The step that sets the bullet up shows it at its start without moving it. Movement thus
        // begins one step later, and the rise after n further steps is n times 600 *
        // kFrameSeconds.
        EXPECT_EQ(bullet->getBulletPosition(), engine::Vec2(100.f, 100.f));
        // From the next step on, every step moves it by its velocity over the step, the first too.
        for (int frame = 1; frame <= 2; ++frame) {
            step(1);
            EXPECT_TRUE(bullet->getIsMoving());
            EXPECT_NEAR(bullet->getBulletPosition().y, 100.f + 600.f * kFrameSeconds * static_cast<float>(frame), 1e-3f)
                << "frame " << frame;
        }
    }
}

TEST_F(BulletTest, QueuedActionsHoldTheBulletUntilTheyHaveRun) {
    SingleBullet* bullet = launch(1, {100.f, 100.f}, {0.f, 600.f});
    // The queued wait lasts 0.3 s. At 0.25 s the bullet must still stand at its start, and at 0.40
    // s it must have left.
    bullet->addPerAction(engine::DelayTime::create(0.3f));
    stepSeconds(0.25f);
    EXPECT_EQ(bullet->getBulletPosition(), engine::Vec2(100.f, 100.f));
    stepSeconds(0.15f);
    EXPECT_GT(bullet->getBulletPosition().y, 100.f);
}

// A false flag means that the play sort is refused for that side: the body keeps its default masks
// and one assertion failure is counted.
struct MaskRow {
    PlaySort sort;
    bool userSet;
    int userContact;
    bool enemySet;
    int enemyContact;
};

class BulletMaskTest : public PlayerSideTest, public ::testing::WithParamInterface<MaskRow> {};

TEST_P(BulletMaskTest, MasksFollowThePlaySortAndRefusalsAreLogged) {
    const MaskRow row = GetParam();
    SceneManager::shareSceneManager()->setPlaySort(row.sort);
    engine::PhysicsBody* user = engine::PhysicsBody::createCircle(4.f);
    engine::PhysicsBody* enemy = engine::PhysicsBody::createCircle(4.f);
    // Read before the calls, because a refused body must still carry this value afterwards.
    const int defaultCategory = user->getCategoryBitmask();
    engine::resetAssertFailureCount();
    std::string logged;
    // The sink writes into a local string by reference, so the previous sink is put back before
    // the checks and before that string goes out of scope.
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { logged += line + "\n"; });
    SingleBullet::setUserBitmask(user);
    SingleBullet::setEnemyBitmask(enemy);
    engine::setLogSink(previous);
    // Each refusal adds exactly one failure: 0 for the campaign, 1 for the laser trap, where just
    // the enemy side is refused, and 2 for the unlisted sort 7.
    EXPECT_EQ(engine::assertFailureCount(), (row.userSet ? 0 : 1) + (row.enemySet ? 0 : 1));
    // The search text has to match the logged line letter for letter. The two sides must agree:
    // logged when refused, silent when set.
    EXPECT_EQ(logged.find("SingleBullet::setUserBitmask  ---  set fals!") != std::string::npos, !row.userSet);
    EXPECT_EQ(logged.find("SingleBullet::setEnemyBitmask") != std::string::npos, !row.enemySet);
    EXPECT_EQ(user->getCategoryBitmask(), row.userSet ? 4 : defaultCategory);
    EXPECT_EQ(user->getContactTestBitmask(), row.userSet ? row.userContact : 0);
    EXPECT_EQ(enemy->getCategoryBitmask(), row.enemySet ? 8 : defaultCategory);
    EXPECT_EQ(enemy->getContactTestBitmask(), row.enemySet ? row.enemyContact : 0);
    if (row.userSet) {
        EXPECT_EQ(user->getCollisionBitmask(), 0);
    }
}

// The last row casts a number outside the sorts listed above it, to show that an unknown sort is
// refused for both sides and not given some default mask.
INSTANTIATE_TEST_SUITE_P(PlaySorts, BulletMaskTest,
                         ::testing::Values(MaskRow{PLAY_SORT_CAMPAIGN, true, 1026, true, 24833},
                                           MaskRow{PLAY_SORT_CHALLENGE, true, 1026, true, 24833},
                                           MaskRow{PLAY_SORT_LASER_TRAP, true, 1026, false, 0},
                                           MaskRow{PLAY_SORT_METEOR_SHOWER, true, 1026, true, 24833},
                                           MaskRow{PLAY_SORT_TREASURE, true, 130, true, 16417},
                                           MaskRow{static_cast<PlaySort>(7), false, 0, false, 0}));

TEST_F(BulletTest, SetBitmaskWithoutABodyIsReported) {
    engine::resetAssertFailureCount();
    // A null body must be reported as an assertion failure and must not be dereferenced.
    SingleBullet::setBitmask(nullptr, 4, 0, 2);
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

TEST_F(BulletTest, OffScreenIsJudgedByTheMarginsWidenedByThePicture) {
    SingleBullet* bullet = launch(1, {240.f, 400.f});
    step(1);
    const engine::Size size = bullet->getSpriteSize();
    ASSERT_EQ(size.width, 14.f);  // "bullet_plane0_0.png"
    struct Case {
        engine::Vec2 at;
        // The edges themselves still count as inside. With a width of 14 the right edge lies at
        // 480 + 200 + 14 = 694, so 694 stays and 695 is handed back; on the left the pair is -214
        // and -215. Above and below the margin is 100 plus the picture's height.
        bool handedBack;
    } cases[] = {
        {{480.f + 200.f + size.width, 400.f}, false}, {{480.f + 200.f + size.width + 1.f, 400.f}, true},
        {{-200.f - size.width - 1.f, 400.f}, true},   {{240.f, 854.f + 100.f + size.height + 1.f}, true},
        {{240.f, -100.f - size.height}, false},       {{240.f, -100.f - size.height - 1.f}, true},
        {{-200.f - size.width, 400.f}, false},        {{240.f, 854.f + 100.f + size.height}, false},
        // A coordinate that is not a number is beyond no edge.
        {{std::nanf(""), 400.f}, false},              {{240.f, std::nanf("")}, false},
    };
    for (const Case& c : cases) {
        // No step runs inside the loop, so the queue is never emptied and the same bullet can be
        // queued again. Each case therefore compares the count with the one taken just before it.
        const size_t before = controller->getQueuedCount();
        bullet->setBulletPosition(c.at);
        EXPECT_EQ(controller->getQueuedCount() - before, c.handedBack ? 1u : 0u) << c.at.x << "," << c.at.y;
    }
    // A picture that grows widens the margins from then on.
    bullet->getSprite()->setContentSize({size.width + 50.f, size.height});
    const size_t before = controller->getQueuedCount();
    bullet->setBulletPosition({480.f + 200.f + size.width + 40.f, 400.f});
    bullet->setBulletPosition({-200.f - size.width - 40.f, 400.f});
    EXPECT_EQ(controller->getQueuedCount(), before);
    bullet->setBulletPosition({-200.f - size.width - 51.f, 400.f});
    EXPECT_EQ(controller->getQueuedCount(), before + 1);
}

TEST_F(BulletTest, OffScreenBulletsGoToTheirOwnOwnerOnly) {
    Barrage* barrage = Barrage::create();
    layer->addChild(barrage);
    // Type 31 is under a barrage here, so leaving the screen must put it into that barrage's
    // removal queue.
    SingleBullet* enemy = SingleBullet::create(31, 0.f, false, SingleBullet::TEXTURE_SPRITE);
    barrage->addChild(enemy);
    enemy->setBulletPosition({2000.f, 0.f});
    EXPECT_EQ(barrage->getRemovalQueue().size(), 1u);

    // A player bullet under anything but the fire controller is not handed back.
    SingleBullet* stray = SingleBullet::create(1, 0.f, false, SingleBullet::TEXTURE_SPRITE);
    layer->addChild(stray);
    // Neither the controller nor the barrage is the parent, so the bullet has nowhere to go: the
    // barrage's queue must not grow, and the bullet stays in the layer.
    stray->setBulletPosition({2000.f, 0.f});
    EXPECT_EQ(barrage->getRemovalQueue().size(), 1u);
    step(1);
    EXPECT_EQ(stray->getParent(), layer);
}

struct HeadingRow {
    int type;
    engine::Vec2 velocity;
    float rotation;
};

class BulletHeadingTest : public PlayerSideTest, public ::testing::WithParamInterface<HeadingRow> {};

TEST_P(BulletHeadingTest, SpriteFacesTheVelocity) {
    const HeadingRow row = GetParam();
    SingleBullet* bullet = SingleBullet::create(row.type, 0.f, false, SingleBullet::TEXTURE_SPRITE);
    layer->addChild(bullet);
    // The rotation of -1 is a marker that none of the turned headings yields. A row that expects
    // -1 thus proves that setting the speed left the sprite's rotation alone.
    bullet->getSprite()->setRotation(-1.f);
    bullet->setBulletSpeed(row.velocity);
    EXPECT_FLOAT_EQ(bullet->getSprite()->getRotation(), row.rotation);
    EXPECT_EQ(bullet->getBulletSpeed(), row.velocity);
}

// Angles run clockwise from straight up, so a velocity of (100, 0) gives 90. Types 47 and 54 are
// turned by a further 180: straight up becomes 180, and to the right becomes 90 + 180 = 270. Types
// 40 and 63 do not turn with their velocity.
INSTANTIATE_TEST_SUITE_P(Velocities, BulletHeadingTest,
                         ::testing::Values(HeadingRow{31, {0.f, 100.f}, 0.f}, HeadingRow{31, {100.f, 0.f}, 90.f},
                                           HeadingRow{31, {0.f, -100.f}, 180.f}, HeadingRow{1, {-100.f, 0.f}, -90.f},
                                           HeadingRow{47, {0.f, 100.f}, 180.f}, HeadingRow{54, {100.f, 0.f}, 270.f},
                                           HeadingRow{40, {100.f, 0.f}, -1.f}, HeadingRow{63, {0.f, 100.f}, -1.f}));

TEST_F(BulletTest, PenetratingHitsCountOncePerEnemyPerLaunch) {
    SingleBullet* bullet = launch(10, {100.f, 100.f});
    // The node just serves as an identity to remember. It is not in the scene and needs no body.
    engine::Node* enemy = engine::Node::create();
    EXPECT_TRUE(bullet->hitTargitByPenetrateBullet(enemy));
    EXPECT_FALSE(bullet->hitTargitByPenetrateBullet(enemy));
    // A new init starts a new launch and must forget the enemies hit so far. Otherwise a reused
    // bullet would pass through an enemy it had struck in an earlier flight.
    bullet->init(10, 0.f, true, SingleBullet::TEXTURE_SPRITE);
    EXPECT_TRUE(bullet->hitTargitByPenetrateBullet(enemy));
}

// --- look and body of the player types ----------------------------------------------------------------

struct PlayerTypeRow {
    int type;
    const char* picture;
    engine::BlendFunc blend;
    bool penetrate;
    SingleBulletPart part;
    bool dynamic;
    float bodyOffsetY;
    size_t points;
};

const engine::BlendFunc kAdd = engine::BlendFunc::ADDITIVE;
const engine::BlendFunc kPre = engine::BlendFunc::ALPHA_PREMULTIPLIED;
const engine::BlendFunc kOne{engine::blend::ONE, engine::blend::ONE};

class PlayerTypeTest : public PlayerSideTest, public ::testing::WithParamInterface<PlayerTypeRow> {};

TEST_P(PlayerTypeTest, FreshBulletTakesTheLookFlagsAndBodyOfItsType) {
    const PlayerTypeRow row = GetParam();
    // Plane and wings come before the controller and the launch, because the set-up takes launch
    // points and some looks from them.
    makePlane(2);
    makeWings(0);
    PlaneBullet* controller = makeController();
    SingleBullet* bullet = controller->AddSingleBullet(row.type, {100.f, 100.f}, 0.f, 100.f, 1.f, 0.f, false, 1, 1, 1);
    step(1);
    engine::Sprite* sprite = bullet->getSprite();
    // Frames are compared by pointer: the sprite must show the very frame that the cache holds
    // under this name.
    EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(row.picture));
    EXPECT_EQ(sprite->getBlendFunc(), row.blend);
    EXPECT_EQ(bullet->getIsPenetrate(), row.penetrate);
    EXPECT_EQ(bullet->getBulletPart(), row.part);
    engine::PhysicsBody* body = bullet->getSpriteBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->isDynamic(), row.dynamic);
    EXPECT_EQ(body->getPositionOffset(), engine::Vec2(0.f, row.bodyOffsetY));
    EXPECT_EQ(body->getCategoryBitmask(), 4);
    EXPECT_EQ(body->getContactTestBitmask(), 1026);
    // The cast yields null for any other kind of shape, so a circle would fail here before its
    // outline is read.
    auto* polygon = dynamic_cast<engine::PhysicsShapePolygon*>(body->getFirstShape());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->getOutline().size(), row.points);
    EXPECT_TRUE(sprite->isVisible());
}

// The flame types 15 to 17 and the still type 14 have bodies that are not dynamic. The flames also
// have outlines of five or six corners where the others have four.
INSTANTIATE_TEST_SUITE_P(
    Types, PlayerTypeTest,
    ::testing::Values(
        PlayerTypeRow{1, "bullet_plane0_0.png", kAdd, false, BULLET_PART_NONE, true, 11, 4},
        PlayerTypeRow{4, "bullet_plane0_3.png", kAdd, false, BULLET_PART_NONE, true, 15, 4},
        PlayerTypeRow{7, "bullet_plane0_6.png", kAdd, false, BULLET_PART_NONE, true, 6, 4},
        PlayerTypeRow{8, "bullet_plane1_0.png", kPre, false, BULLET_PART_NONE, true, 14, 4},
        PlayerTypeRow{12, "bullet_plane1_4.png", kPre, true, BULLET_PART_NONE, true, 12, 4},
        PlayerTypeRow{14, "bullet_plane2_11.png", kPre, false, BULLET_PART_NONE, false, 0, 4},
        PlayerTypeRow{15, "huoyanjiguang6.png", kPre, false, BULLET_PART_3, false, 12, 5},
        PlayerTypeRow{16, "huoyanjiguang5.png", kAdd, false, BULLET_PART_3, false, 12, 6},
        PlayerTypeRow{17, "huoyanjiguang9.png", kAdd, false, BULLET_PART_3, false, 12, 6},
        PlayerTypeRow{18, "bullet_liaoji0_0.png", kPre, false, BULLET_PART_NONE, true, 3, 4},
        PlayerTypeRow{22, "bullet_liaoji0_4.png", kPre, false, BULLET_PART_NONE, true, 19, 4},
        PlayerTypeRow{24, "bullet_liaoji1_1.png", kOne, false, BULLET_PART_NONE, true, 18, 4},
        PlayerTypeRow{27, "liaoji3_1_1.png", kPre, true, BULLET_PART_7, true, 12, 4}));

TEST_F(PlayerSideTest, FlamePicturesFollowTheEvolveStage) {
    struct Case {
        // Type 15 has a picture for each stage and turns additive from stage 1 on. Type 17 changes
        // its picture once, between stages 0 and 1, and keeps it at stage 2.
        int stage;
        const char* type15;
        engine::BlendFunc blend15;
        const char* type17;
    } cases[] = {{0, "huoyanjiguang6.png", kPre, "huoyanjiguang9.png"},
                 {1, "huoyanjiguang7.png", kAdd, "huoyanjiguang10.png"},
                 {2, "huoyanjiguang9.png", kAdd, "huoyanjiguang10.png"}};
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        // The plane is made anew for each stage, before the controller and the launches, so that
        // the set-up in this round sees this stage.
        makePlane(0, c.stage);
        PlaneBullet* controller = makeController();
        SingleBullet* flame = controller->AddSingleBullet(15, {0.f, 0.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
        SingleBullet* hot = controller->AddSingleBullet(17, {0.f, 0.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
        step(1);
        EXPECT_EQ(flame->getSprite()->getSpriteFrame(), frames->getSpriteFrameByName(c.type15)) << c.stage;
        EXPECT_EQ(flame->getSprite()->getBlendFunc(), c.blend15) << c.stage;
        EXPECT_EQ(hot->getSprite()->getSpriteFrame(), frames->getSpriteFrameByName(c.type17)) << c.stage;
    }
}

TEST_F(PlayerSideTest, ReusedBulletsKeepTheirLookAndTakeTheirScaleAnew) {
    makePlane(2);
    makeWings(3);
    PlaneBullet* controller = makeController();
    SingleBullet* first = controller->AddSingleBullet(5, {100.f, 100.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    // The scale belongs to one launch. The first is 0.4 and the second 0.7; the check below would
    // find 0.4, or 0.28 if the scales were multiplied, should the old one linger.
    first->setAdjustScale(0.4f);
    SingleBullet* glowing = controller->AddSingleBullet(26, {100.f, 100.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    step(1);
    // Both removals wait in the queue until the step files the bullets. A launch made before that
    // step would not find them free.
    controller->RemoveBullet(first);
    controller->RemoveBullet(glowing);
    step(1);
    EXPECT_EQ(controller->getFreeCount(5), 1u);
    SingleBullet* again = controller->AddSingleBullet(5, {100.f, 100.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    EXPECT_EQ(again, first);
    again->setAdjustScale(0.7f);
    SingleBullet* glowAgain = controller->AddSingleBullet(26, {100.f, 100.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    EXPECT_EQ(glowAgain, glowing);
    step(1);
    EXPECT_FLOAT_EQ(again->getSprite()->getScale(), 0.7f);
    EXPECT_EQ(again->getSprite()->getChildrenCount(), 0u);
    // The glow is a child sprite of type 26. A set-up that added it on every launch would leave
    // two after reuse, while one that trusted the clean-up to keep it might leave none running.
    EXPECT_EQ(glowAgain->getSprite()->getChildrenCount(), 1u);
    // The glow keeps cycling after the pool's clean-up.
    auto* glow = static_cast<engine::Sprite*>(glowAgain->getSprite()->getChildByName("wing3"));
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(glow->getSpriteFrame(), frames->getSpriteFrameByName("liaoji3_0_2.png"));
    // The frame must advance on its own, which shows that the glow's animation runs and is not
    // just a picture left over from the first flight.
    stepSeconds(0.15f);
    EXPECT_EQ(glow->getSpriteFrame(), frames->getSpriteFrameByName("liaoji3_0_3.png"));
}

TEST_F(PlayerSideTest, AReusedBulletTakesPartInNothingUntilItsLaunchSetsItUpAsANewOne) {
    PlaneBullet* controller = makeBattleController();
    engine::PhysicsWorld* world = engine::Director::getInstance()->getRunningScene()->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    // A bullet without a body counts as outside the world, since a parked bullet's sprite has none
    // and a plain dereference would fail.
    auto inWorld = [world](SingleBullet* bullet) {
        engine::PhysicsBody* body = bullet->getSpriteBody();
        return body != nullptr && body->getWorld() == world;
    };
    SingleBullet* first = controller->AddSingleBullet(5, {100.f, 100.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    step(1);
    ASSERT_TRUE(inWorld(first));
    // Kept for comparison later: the body leaves the sprite while the bullet is parked, yet the
    // same one must come back.
    engine::PhysicsBody* firstBody = first->getSpriteBody();
    controller->RemoveBullet(first);
    step(1);
    EXPECT_EQ(first->getSpriteBody(), nullptr) << "a parked bullet's sprite carries no body";

    // Handed out again with a launch delay, beside a new bullet with the same delay: neither
    // takes part in anything until its set-up, then both do, the reused one with its old body.
    SingleBullet* again = controller->AddSingleBullet(5, {100.f, 100.f}, 0.f, 0.f, 1.f, 0.5f, false, 1, 1, 1);
    ASSERT_EQ(again, first);
    SingleBullet* fresh = controller->AddSingleBullet(5, {100.f, 100.f}, 0.f, 0.f, 1.f, 0.5f, false, 1, 1, 1);
    ASSERT_NE(fresh, first);
    // The delay is 0.5 s. At 0.4 s both bullets must still be out of the physics world, and at 0.6
    // s both must be in it, so reuse changes nothing in the timing.
    stepSeconds(0.4f);
    EXPECT_FALSE(inWorld(again));
    EXPECT_FALSE(inWorld(fresh));
    stepSeconds(0.2f);
    EXPECT_TRUE(inWorld(again));
    EXPECT_TRUE(inWorld(fresh));
    EXPECT_EQ(again->getSpriteBody(), firstBody);
    // The reused body went through a clean-up while the fresh one did not, so equal masks show
    // that the set-up restores them in full.
    EXPECT_EQ(again->getSpriteBody()->getCategoryBitmask(), fresh->getSpriteBody()->getCategoryBitmask());
    EXPECT_EQ(again->getSpriteBody()->getContactTestBitmask(), fresh->getSpriteBody()->getContactTestBitmask());
}

// After the step that sets a launch up, the body stands where the launch put the sprite: at its
// place beside the shooter, turned along the velocity and scaled, for a new bullet and for one
// handed out again with another heading and scale (its body was parked where its last flight ended).
TEST_F(PlayerSideTest, ALaunchedBulletsBodyStandsWhereItsSpriteWasPlaced) {
    PlaneBullet* controller = makeBattleController();
    auto expectBodyOnSprite = [](SingleBullet* bullet, const char* what) {
        SCOPED_TRACE(what);
        engine::Sprite* sprite = bullet->getSprite();
        engine::PhysicsBody* body = bullet->getSpriteBody();
        ASSERT_NE(body, nullptr);
        // The expected place is the anchor point plus the body's offset, taken in the sprite's own
        // space and then carried to the world by its transform. Rotation and scale thus act on the
        // offset too: at scale 0.6 an offset of 10 would reach 6 points, along the turned axis.
        // With an offset of 0 the body must sit right on the anchor.
        const engine::Vec2 origin = sprite->getNodeToWorldTransform().apply(sprite->getAnchorPointInPoints() +
                                                                            body->getPositionOffset());
        EXPECT_NEAR(body->getPosition().x, origin.x, 1e-3f);
        EXPECT_NEAR(body->getPosition().y, origin.y, 1e-3f);
    };
    struct Launch {
        int type;
        float angle;  // clockwise from straight up
        float scale;
        engine::Vec2 offset;
    };
    // Types 14 (still, the sprite's own box), 5 (fighter) and 20 (wing pair) join after the
    // launch's closing steps; 26 (a velocity of its own) before them.
    for (int type : {5, 14, 20, 26}) {
        SCOPED_TRACE(type);
        // The first launch is neutral and the second changes heading, scale and offset all at
        // once, so that any value left from the first shows up as a displaced body.
        const Launch launches[] = {{type, 0.f, 1.f, {0.f, 0.f}}, {type, 40.f, 0.6f, {-12.f, 30.f}}};
        SingleBullet* first = nullptr;
        for (const Launch& l : launches) {
            SingleBullet* bullet = controller->AddSingleBullet(l.type, {0.f, 0.f}, l.angle, 50.f, 1.f, 0.f, false, 1, 1, 1);
            if (first == nullptr) first = bullet;
            EXPECT_EQ(bullet, first) << "the second launch reuses the first bullet";
            bullet->setAdjustScale(l.scale);
            bullet->setOffsetPos(l.offset);
            step(1);
            EXPECT_FLOAT_EQ(bullet->getSprite()->getScale(), l.scale);
            expectBodyOnSprite(bullet, l.angle == 0.f ? "new" : "reused");
            // A few steps of flight leave a moving bullet's body away from its start before it is
            // parked. The removal then needs its own step, so that the next round finds the bullet
            // free and reuses it.
            step(3);
            controller->RemoveBullet(bullet);
            step(1);
        }
    }
}

TEST_F(PlayerSideTest, BulletsTakeTheirLaunchPointFromTheShooter) {
    Plane* plane = makePlane(2);
    WingPlane* wings = makeWings(0);
    PlaneBullet* controller = makeController();
    // Four rules are launched side by side. Type 1 starts at the plane plus its offset. With
    // adjusting off, it keeps the launch position (7, 8) and ignores the offset (3, 4). Type 18
    // starts from the wing position plus its offset, and type 19 from a muzzle.
    SingleBullet* fighter = controller->AddSingleBullet(1, {0.f, 0.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    fighter->setOffsetPos({3.f, 4.f});
    SingleBullet* fixed = controller->AddSingleBullet(1, {7.f, 8.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    fixed->setOffsetPos({3.f, 4.f});
    fixed->setIsAdjustPos(false);
    SingleBullet* pair = controller->AddSingleBullet(18, {0.f, 0.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    pair->setOffsetPos({-5.f, 0.f});
    // For type 19 the sign of the x offset picks the muzzle: -1 gives the left one and 0 the right
    // one. The offset is not added to the place, and the left bullet reaches its muzzle although
    // adjusting is off.
    SingleBullet* left = controller->AddSingleBullet(19, {0.f, 0.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    left->setOffsetPos({-1.f, 0.f});
    left->setIsAdjustPos(false);
    SingleBullet* right = controller->AddSingleBullet(19, {0.f, 0.f}, 0.f, 0.f, 1.f, 0.f, false, 1, 1, 1);
    right->setOffsetPos({0.f, 0.f});
    // The set-up runs on the next action step, before the wings' follow step of that frame.
    const engine::Vec2 leftMuzzle = wings->getLeftShootPos(true);
    const engine::Vec2 rightMuzzle = wings->getRightShootPos(true);
    const engine::Vec2 wingPos = wings->getWingPosition(true);
    step(1);
    EXPECT_EQ(fighter->getBulletPosition(), plane->getPlanePosition(true) + engine::Vec2(3.f, 4.f));
    EXPECT_EQ(fixed->getBulletPosition(), engine::Vec2(7.f, 8.f));
    EXPECT_EQ(pair->getBulletPosition(), wingPos + engine::Vec2(-5.f, 0.f));
    EXPECT_EQ(left->getBulletPosition(), leftMuzzle);
    EXPECT_EQ(right->getBulletPosition(), rightMuzzle);
}

// --- movement -----------------------------------------------------------------------------------------

TEST_F(BulletTest, AccelerationSpeedBuffAndStartDelayShapeTheFlight) {
    SingleBullet* braking = launch(1, {100.f, 100.f}, {0.f, 300.f});
    // The arguments are the gain per frame, the number of frames and a start delay in seconds.
    // Five frames of -10 bring 300 down to 250, where the speed stays for the rest of the ten
    // steps.
    braking->setAccelerate({0.f, -10.f}, 5.f, 0.f);
    SingleBullet* slow = launch(1, {200.f, 100.f}, {0.f, 300.f});
    SingleBullet* late = launch(1, {300.f, 100.f}, {0.f, 300.f}, 0.2f);
    late->setAccelerate({0.f, 0.f}, 0.f, 1.f);
    step(1);
    // The buff scales the distance covered and leaves the stored velocity at 300. It is set after
    // the set-up step, before the first movement.
    slow->setSpeedBuffPercent(0.5f);
    step(10);
    EXPECT_FLOAT_EQ(braking->getBulletSpeed().y, 250.f);
    EXPECT_FLOAT_EQ(slow->getBulletSpeed().y, 300.f);
    const float slowRise = slow->getBulletPosition().y - 100.f;
    const float fullRise = braking->getBulletPosition().y - 100.f;
    // Over ten steps the braking bullet still averages about 260 against the slowed one's 300 *
    // 0.5 = 150, a ratio near 1.7. The bound of 1.6 leaves room for whether a frame moves or
    // brakes first.
    EXPECT_GT(fullRise, slowRise * 1.6f);
    EXPECT_EQ(late->getBulletPosition().y, 100.f);
    stepSeconds(0.85f);
    EXPECT_GT(late->getBulletPosition().y, 100.f);
}

// Both at once: the bullet holds still and keeps its speed while it waits, then gains the
// acceleration on each of its frames, and no more after them.
TEST_F(BulletTest, AccelerationFramesBeginOnlyOnceTheStartDelayHasPassed) {
    SingleBullet* bullet = launch(1, {240.f, 100.f}, {0.f, 60.f});
    // Three frames of 6 take the speed from 60 to 78, but not before 0.5 s have passed. At 0.4 s
    // nothing has changed; at 0.7 s all three frames are used up, and the last check shows that no
    // further gain follows.
    bullet->setAccelerate({0.f, 6.f}, 3.f, 0.5f);
    stepSeconds(0.4f);
    EXPECT_EQ(bullet->getBulletPosition(), engine::Vec2(240.f, 100.f));
    EXPECT_FLOAT_EQ(bullet->getBulletSpeed().y, 60.f);
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bullet->getBulletSpeed().y, 78.f);
    EXPECT_FLOAT_EQ(bullet->getAccelerateFrames(), 0.f);
    EXPECT_GT(bullet->getBulletPosition().y, 100.f);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(bullet->getBulletSpeed().y, 78.f);
}

TEST_F(BulletTest, HomingBulletSteersTowardThePlaneOnlyWhileAboveIt) {
    Plane* plane = makePlane(2);
    plane->setPlanePosition({100.f, 100.f});
    SingleBullet* homing = SingleBullet::create(31, 0.f, false, SingleBullet::TEXTURE_SPRITE);
    homing->setBulletPosition({300.f, 600.f});
    homing->setAdjustSpeed({0.f, 0.f});
    homing->setIsAdjustPos(false);
    layer->addChild(homing);
    // Tracking starts from a velocity of zero, so any motion comes from the steering alone. From
    // (300, 600) the plane at (100, 100) lies to the left and below, hence both components must
    // turn negative.
    homing->setIsTrack(true);
    homing->setAccelerate({0.f, 10.f}, 0.f, 0.f);
    step(3);
    EXPECT_LT(homing->getBulletSpeed().x, 0.f);
    EXPECT_LT(homing->getBulletSpeed().y, 0.f);
    // At y = 50 the bullet is below the plane's 100. It keeps its last velocity from there on and
    // does not turn back up.
    homing->setBulletPosition({300.f, 50.f});
    const engine::Vec2 frozen = homing->getBulletSpeed();
    step(3);
    EXPECT_EQ(homing->getBulletSpeed(), frozen);
}

TEST_F(BulletTest, BurstingBulletRingsOutWhenItSlowsAndIsHandedBackOnce) {
    RecordingBarrage* barrage = RecordingBarrage::create();
    layer->addChild(barrage);
    SingleBullet* bullet = SingleBullet::create(58, 0.f, false, SingleBullet::TEXTURE_SPRITE);
    bullet->setBulletPosition({240.f, 400.f});
    bullet->setAdjustSpeed({0.f, 100.f});
    bullet->setIsAdjustPos(false);
    barrage->addChild(bullet);
    // The speed falls by 10 a frame from 100, to 40 after six frames. The allowance of 100 frames
    // is far more than needed, so it is the slowing that starts the burst and not the end of the
    // acceleration.
    bullet->setAccelerate({0.f, -10.f}, 100.f, 0.f);
    stepSeconds(0.2f);
    EXPECT_TRUE(barrage->launches.empty());
    stepSeconds(1.2f);  // slow after 6 frames, then five 0.2 s pulses
    ASSERT_EQ(barrage->launches.size(), 20u);
    EXPECT_EQ(barrage->launches[0].type, 60);
    EXPECT_EQ(barrage->launches[0].patternId, 1000);
    EXPECT_NEAR(barrage->launches[0].velocity.y, 500.f, 1e-3f);
    stepSeconds(0.3f);
    // The parked bullet has type 0, while the launch type keeps 58, so its owner can still tell
    // which kind of bullet came back.
    EXPECT_EQ(bullet->getBulletType(), 0);
    EXPECT_EQ(bullet->getLaunchType(), 58);
    EXPECT_EQ(barrage->getRemovalQueue().size(), 1u);
    // A further second must not queue it again or fire more: a second entry would hand the same
    // bullet back twice.
    stepSeconds(1.f);
    EXPECT_EQ(barrage->getRemovalQueue().size(), 1u);
}

TEST_F(BulletTest, LaserWithoutItsEnemyParksItselfAndIsHandedBack) {
    Barrage* barrage = Barrage::create();
    layer->addChild(barrage);
    // No enemy is assigned to this laser, so its first step must end it. It hides itself and drops
    // to type 0, but keeps 41 as its launch type.
    SingleBullet* laser = SingleBullet::create(41, 0.f, false, SingleBullet::TEXTURE_SPRITE);
    barrage->addChild(laser);
    step(1);
    EXPECT_EQ(laser->getBulletType(), 0);
    EXPECT_EQ(laser->getLaunchType(), 41);
    EXPECT_FALSE(laser->getSprite()->isVisible());
    // Further steps check that the laser is queued once and not once per frame.
    step(5);
    EXPECT_EQ(barrage->getRemovalQueue().size(), 1u);
}

TEST_F(BulletTest, ParkingTwiceIsParkingOnceAndAQueuedTwiceBulletIsFiledOnce) {
    SingleBullet* bullet = launch(3, {100.f, 100.f});
    step(1);
    controller->RemoveBullet(bullet);
    // Had the bullet been filed twice, two later launches could receive the same object. One entry
    // in the free list is therefore the condition for reuse.
    controller->RemoveBullet(bullet);  // it left the screen and hit in the same frame
    step(1);
    EXPECT_EQ(controller->getFreeCount(3), 1u);
    EXPECT_TRUE(bullet->getIsPooled());
    EXPECT_EQ(bullet->getParent(), nullptr);
    // Parking a bullet that is already parked must change nothing: its type stays 0 and its sprite
    // hidden.
    bullet->idleTheBullet();
    EXPECT_EQ(bullet->getBulletType(), 0);
    EXPECT_FALSE(bullet->getSprite()->isVisible());
}

// Counts its set-ups.
class CountingBullet : public SingleBullet {
public:
    // Follows the usual create pattern: the new object is given to the autorelease pool, so the
    // caller must add it to a parent or retain it before that pool is drained.
    static CountingBullet* make(int type) {
        auto* bullet = new CountingBullet();
        bullet->init(type, 0.f, false, TEXTURE_SPRITE);
        bullet->autorelease();
        return bullet;
    }
    // Counts first and then runs the real set-up, so the bullet behaves like any other of its
    // type.
    void doInit() override {
        ++setUps;
        SingleBullet::doInit();
    }
    int setUps = 0;
};

TEST_F(BulletTest, PrebuiltStockRunsItsFirstSetUpOnlyOnce) {
    // Built outside the scene, set up at once and parked, as stock is; then launched.
    CountingBullet* stock = CountingBullet::make(14);
    // The init inside make has already arranged a set-up for a later step. This direct call does
    // it early, so parking has to cancel the waiting one, or it would run as well once the bullet
    // joins the scene.
    stock->doInit();
    stock->idleTheBullet();
    stock->init(14, 0.f, true, SingleBullet::TEXTURE_SPRITE);
    PlaneBullet* controller = makeController();
    controller->addChild(stock);
    step(3);
    EXPECT_EQ(stock->setUps, 2);  // the direct one and the launch's, not a left-over third
    // The sprite runs no action of its own, yet the picture changes from 11 to 12 within the next
    // 0.13 s. The frames of type 14 are thus advanced by other means, and these must still work
    // after parking.
    EXPECT_EQ(stock->getSprite()->getNumberOfRunningActions(), 0u);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(stock->getSprite()->getSpriteFrame(), frames->getSpriteFrameByName("bullet_plane2_11.png"));
    stepSeconds(0.13f);
    EXPECT_EQ(stock->getSprite()->getSpriteFrame(), frames->getSpriteFrameByName("bullet_plane2_12.png"));
}

}  // namespace
