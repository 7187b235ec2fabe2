#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bullet/ParticleNoLoop.h"
#include "bullet/SpriteFrameNoLoop.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "Braid/DuoBaoLayer.h"
#include "engine/base/Log.h"
#include "game/bullet/EnemyFireFixture.h"

namespace {

using enemyfire::EnemyFireTest;

class BarrageManagerTest : public EnemyFireTest {
protected:
    int disapearEffects() const {
        int n = 0;
        for (engine::Node* child : manager->getChildren()) n += dynamic_cast<SpriteFrameNoLoop*>(child) != nullptr;
        return n;
    }
};

TEST_F(BarrageManagerTest, PoolsArePreFilledAndServeTheirTypesOnly) {
    for (int type = 31; type <= 67; ++type) {
        const bool stock = !(type >= 39 && type <= 46) && type != 61;
        EXPECT_EQ(manager->getFreeCount(type), stock ? 40u : 0u) << "type " << type;
    }
    engine::resetAssertFailureCount();
    for (int type : {61, 30, 68, 0}) EXPECT_EQ(manager->getCanUsedBulletByType(type, 0.f), nullptr);
    EXPECT_EQ(engine::assertFailureCount(), 4);
}

TEST_F(BarrageManagerTest, BulletsAreReusedAndABulletHandedBackTwiceIsPooledOnce) {
    // A laser is made on first request and reused after its return.
    SingleBullet* laser = manager->getCanUsedBulletByType(39, 0.f);
    ASSERT_NE(laser, nullptr);
    Barrage* barrage = manager->getNewBarrage();
    barrage->addChild(laser);
    manager->idleBullet(laser);
    EXPECT_EQ(manager->getFreeCount(39), 1u);
    EXPECT_EQ(laser->getParent(), nullptr);
    EXPECT_EQ(manager->getCanUsedBulletByType(39, 0.f), laser);

    // Through the barrage: two deletions of one bullet before its update.
    barrage->addSingleBulletWithType(0, 57, {200.f, 400.f}, {0.f, -100.f});
    SingleBullet* bullet = barrage->getLiveBullets().back().get();
    EXPECT_EQ(manager->getFreeCount(57), 39u);
    barrage->deleteBullet(bullet);
    barrage->deleteBullet(bullet);
    barrage->updateBarrage(0.f);
    EXPECT_EQ(manager->getFreeCount(57), 40u);
    EXPECT_TRUE(barrage->getLiveBullets().empty());
    EXPECT_EQ(bullet->getBulletType(), 0);
    manager->idleBullet(bullet);
    EXPECT_EQ(manager->getFreeCount(57), 40u);

    // First in, first out: the bullet returned last comes out last.
    SingleBullet* first = manager->getCanUsedBulletByType(57, 0.f);
    EXPECT_NE(first, bullet);

    // A bullet that parked itself goes back to the list of the type it was launched as.
    barrage->addSingleBulletWithType(0, 58, {200.f, 400.f}, {0.f, -100.f});
    SingleBullet* parked = barrage->getLiveBullets().back().get();
    parked->idleTheBullet();
    barrage->deleteBullet(parked);
    const size_t before = manager->getFreeCount(58);
    barrage->updateBarrage(0.f);
    EXPECT_EQ(manager->getFreeCount(58), before + 1);
}

TEST_F(BarrageManagerTest, ADisappearEffectMarksOnlyBulletsHandedBackInsideTheMargin) {
    Barrage* barrage = manager->getNewBarrage();
    struct Case {
        engine::Vec2 at;
        int effects;
    };
    for (const Case& c : {Case{{10.f, 400.f}, 0}, Case{{11.f, 400.f}, 1}, Case{{240.f, 844.f}, 0}, Case{{240.f, 843.f}, 1}}) {
        const int before = disapearEffects();
        barrage->addSingleBulletWithType(0, 57, c.at, {0.f, 0.f});
        barrage->clearBarrageBullet();
        EXPECT_EQ(disapearEffects() - before, c.effects) << c.at.x << "," << c.at.y;
    }
    // The effect removes itself once its eight frames have played.
    run(0.5f);
    EXPECT_EQ(disapearEffects(), 0);
    EXPECT_EQ(manager->getDisapearFreeCount(), 0u);
    EXPECT_EQ(manager->getCanUsedDisapear(SPRITE_FRAME_SPARK_1), nullptr);
}

TEST_F(BarrageManagerTest, SpeedBuffReachesOnlyBarragesAliveWhenSet) {
    Barrage* old = manager->getNewBarrage();
    old->addSingleBulletWithType(0, 57, {200.f, 400.f}, {0.f, -100.f});
    manager->setBulletSpeedScaleBuff(0.3f);
    Barrage* fresh = manager->getNewBarrage();
    fresh->addSingleBulletWithType(0, 57, {200.f, 400.f}, {0.f, -100.f});
    EXPECT_FLOAT_EQ(old->getLiveBullets()[0]->getSpeedBuffPercent(), 0.3f);
    EXPECT_FLOAT_EQ(fresh->getLiveBullets()[0]->getSpeedBuffPercent(), 1.f);
    EXPECT_EQ(manager->getAllEnemyBullet().size(), 2u);
    manager->clearAllBullet();
    EXPECT_TRUE(manager->getAllEnemyBullet().empty());
}

TEST_F(BarrageManagerTest, RemovalWaitsForAFrameWithALivingPlane) {
    engine::RefPtr<Barrage> barrage(manager->getNewBarrage());
    barrage->barrageInit(makeEnemy({240.f, 700.f}), 15);
    barrage->clearFireObject();
    run(0.1f);  // no plane: the pass says wait
    ASSERT_EQ(manager->getBarrages().size(), 1u);
    EXPECT_GT(manager->getRemovalCount(), 0u);
    makePlane(0);
    run(1.f / 60.f);
    EXPECT_TRUE(manager->getBarrages().empty());
    EXPECT_EQ(manager->getRemovalCount(), 0u);
    EXPECT_EQ(barrage->getParent(), nullptr);
}

TEST_F(BarrageManagerTest, CurrentInstanceIsClearedOnlyByItsOwnManager) {
    BarrageManager* other = BarrageManager::create();
    {
        engine::RefPtr<BarrageManager> keep(other);
    }
    EXPECT_EQ(BarrageManager::getCurInstance(), manager) << "another manager going away leaves it";
    layer->removeAllChildren();
    step(1);  // the frame's end releases what it made
    EXPECT_FALSE(BarrageManager::hasCurInstance());
}

// --- hit and graze -----------------------------------------------------------------------------

class HitTest : public EnemyFireTest {
protected:
    void SetUp() override {
        EnemyFireTest::SetUp();
        UserInfo* user = UserInfo::getInstance();
        user->curPlaneType = 0;
        user->curPlaneEvolve = 0;
        user->curPlaneOwned = true;
        plane = Plane::create();
        plane->setDefaultPlaneScale(true);
        battle->addChild(plane);
        Plane::setCurInstance(plane);
        p = plane->getHurtSprite()->getPosition();
        barrage = manager->getNewBarrage();
        user->setGameMode(1);
        setStormCharges(0);
        LevelData::getInstance()->setScorePTDrive(0);
    }

    // The stored count and the player-data store's copy of it, as a loaded game has them.
    void setStormCharges(int n) {
        UserInfo::getInstance()->setIntegerUserInfo(userkey::kCibaoNum, n);
        UserInfo::getInstance()->cibaoNum = n;
    }

    // A type-57 bullet (28 x 28 around its centre) with its centre at P + offset.
    SingleBullet* bulletAt(const engine::Vec2& offset, int type = 57, const engine::Vec2& vel = {0.f, -100.f}) {
        barrage->addSingleBulletWithType(0, type, p + offset, vel);
        return barrage->getLiveBullets().back().get();
    }
    bool queued(SingleBullet* bullet) const {
        for (const auto& b : barrage->getRemovalQueue())
            if (b.get() == bullet) return true;
        return false;
    }

    Plane* plane = nullptr;
    Barrage* barrage = nullptr;
    engine::Vec2 p;
};

TEST_F(HitTest, AGrazePaysOncePerBullet) {
    // The bullet's left edge lies 2 points right of the hit square, inside the graze square,
    // which reaches 5 further right.
    SingleBullet* bullet = bulletAt({5.f + 2.f + 14.f, 0.f});
    EXPECT_FALSE(manager->collisionDetection());
    EXPECT_TRUE(bullet->getIsPTDirve());
    EXPECT_FALSE(manager->collisionDetection());
    EXPECT_EQ(LevelData::getInstance()->getScorePTDrive(), 100);
    EXPECT_FALSE(plane->getIsDead());
    // A new launch of the same object grazes again.
    barrage->clearBarrageBullet();
    SingleBullet* again = bulletAt({5.f + 2.f + 14.f, 0.f});
    EXPECT_FALSE(again->getIsPTDirve());
    manager->collisionDetection();
    EXPECT_EQ(LevelData::getInstance()->getScorePTDrive(), 200);
}

TEST_F(HitTest, AGrazeLeavesASparkThatIsBuiltOnceAndPlaysAgainForLaterGrazes) {
    auto sparks = [&] {
        std::vector<ParticleNoLoop*> out;
        for (engine::Node* child : manager->getChildren())
            if (auto* spark = dynamic_cast<ParticleNoLoop*>(child)) out.push_back(spark);
        return out;
    };
    // All but standing beside the hit square (heading down): it grazes once and keeps its
    // barrage alive.
    SingleBullet* bullet = bulletAt({5.f + 2.f + 14.f, 0.f}, 57, {0.f, -0.001f});
    manager->collisionDetection();
    ASSERT_EQ(sparks().size(), 1u);
    ParticleNoLoop* first = sparks().front();
    EXPECT_EQ(first->getLocalZOrder(), 11);
    EXPECT_FLOAT_EQ(first->getScale(), 0.3f);
    // At the unturned rectangle's lower-left corner (type 57: 14 left of and below the centre).
    EXPECT_FLOAT_EQ(first->getPosition().x, bullet->getSpritePos().x - 14.f);
    EXPECT_FLOAT_EQ(first->getPosition().y, bullet->getSpritePos().y - 14.f);
    stepSeconds(5.f);  // the spark plays out and leaves the screen
    EXPECT_TRUE(sparks().empty());
    EXPECT_EQ(manager->getGrazeSparkFreeCount(), 1u);
    barrage->clearBarrageBullet();
    bulletAt({5.f + 2.f + 14.f, 0.f}, 57, {0.f, -0.001f});
    manager->collisionDetection();
    ASSERT_EQ(sparks().size(), 1u);
    EXPECT_EQ(sparks().front(), first);
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(manager->getGrazeSparkFreeCount(), 0u);
}

struct HitCase {
    const char* what;
    int mode;
    int stage;
    bool learned;
    int charges;
    bool stormRunning;
    bool god;
    bool result;
    bool storm;
    bool dead;
};

TEST_F(HitTest, AHitFiresTheStormOrKillsThePlaneAsTheStateSays) {
    const HitCase cases[] = {
        {"charge fires the storm", 1, 3, false, 1, false, false, true, true, false},
        {"no charge kills", 1, 3, false, 0, false, false, true, false, true},
        {"storm already running kills", 1, 3, false, 2, true, false, true, true, true},
        {"tutorial stage unlearned kills", 0, 0, false, 1, false, false, true, false, true},
        {"tutorial stage learned fires", 0, 0, true, 1, false, false, true, true, false},
        {"campaign stage 1 fires", 0, 1, false, 1, false, false, true, true, false},
        {"invulnerable absorbs", 1, 3, false, 0, false, true, true, false, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        UserInfo* user = UserInfo::getInstance();
        user->setGameMode(c.mode);
        user->curLevel = c.stage;
        user->setBoolUserInfo(userkey::kChufaLearn, c.learned);
        setStormCharges(c.charges);
        battle->setIsCiBaoRunning(c.stormRunning);
        plane->setIsGOD(c.god);
        // Left edges on P's vertical line cross the hit square.
        SingleBullet* grazer = bulletAt({14.f, 0.f});
        grazer->setIsPTDirve(true);
        SingleBullet* second = bulletAt({15.f, 0.f});
        EXPECT_EQ(manager->collisionDetection(), c.result);
        EXPECT_EQ(battle->getIsCiBaoRunning(), c.storm);
        EXPECT_EQ(plane->getIsDead(), c.dead);
        // The storm turns every enemy bullet into a gem, the one that hit among them.
        if (!c.storm) {
            EXPECT_TRUE(queued(grazer));
        }
        EXPECT_FALSE(grazer->getIsPTDirve()) << "a hit clears the graze mark";
        EXPECT_FALSE(queued(second)) << "one hit a frame";
        EXPECT_EQ(battle->getPlaneMoveState(), !c.dead);
    }
}

TEST_F(HitTest, TheShieldDestroysNearBulletsAndTakesAHit) {
    plane->addFanghuzhao(5.f);
    ASSERT_TRUE(plane->haveFanghuzhao());
    // A corner within 35 of P: destroyed, no hit, no graze.
    SingleBullet* near = bulletAt({40.f, 0.f});
    // A long type-64 beam (10 x 240 after 0.5 s) crossing the square with every corner far away.
    SingleBullet* far = bulletAt({0.f, 200.f}, 64);
    setStormCharges(1);
    EXPECT_FALSE(manager->collisionDetection());
    EXPECT_TRUE(queued(near));
    EXPECT_FALSE(near->getIsPTDirve());
    EXPECT_FALSE(queued(far)) << "not grown yet";
    // Grown: its corners are 120 away, yet it crosses the hit square.
    barrage->clearBarrageBullet();
    SingleBullet* beam = bulletAt({0.f, 0.f}, 64, {0.f, 0.f});
    for (int i = 0; i < 40; ++i) beam->update(1.f / 60.f);
    ASSERT_GE(beam->getUsedTime(), 0.5f);
    EXPECT_FALSE(manager->collisionDetection());
    EXPECT_TRUE(queued(beam));
    EXPECT_FALSE(battle->getIsCiBaoRunning());
    EXPECT_FALSE(plane->getIsDead());
}

TEST_F(HitTest, NothingIsTestedWithoutALivingPlane) {
    SingleBullet* bullet = bulletAt({0.f, 0.f});
    Plane::setCurInstance(nullptr);
    EXPECT_TRUE(manager->collisionDetection());
    Plane::setCurInstance(plane);
    plane->DieAnimation(1.f, [] {});
    EXPECT_TRUE(manager->collisionDetection());
    EXPECT_FALSE(queued(bullet));
}

TEST_F(HitTest, InTheTreasureStageAGrazeEndsThePassAndAHitKillsAtOnce) {
    // The fighter moves to a treasure-stage layer of the running treasure stage.
    DuoBaoLayer* stage = DuoBaoLayer::create();
    layer->addChild(stage);
    // The stage publishes a fighter and an enemy-bullet manager of its own; this test hits its.
    Plane::setCurInstance(plane);
    BarrageManager::setCurInstance(manager);
    engine::RefPtr<Plane> keep(plane);
    plane->removeFromParentAndCleanup(false);
    stage->addChild(plane);
    SceneManager::shareSceneManager()->setCurScene(SCENE_DUOBAO);

    SingleBullet* first = bulletAt({5.f + 2.f + 14.f, 0.f});
    SingleBullet* second = bulletAt({5.f + 2.f + 14.f, 1.f});
    EXPECT_FALSE(manager->collisionDetection());
    EXPECT_TRUE(first->getIsPTDirve());
    EXPECT_FALSE(second->getIsPTDirve()) << "the graze ended the pass";
    EXPECT_EQ(stage->getDuobaoScore(), 100);

    barrage->clearBarrageBullet();
    SingleBullet* hit = bulletAt({14.f, 0.f});
    EXPECT_TRUE(manager->collisionDetection());
    EXPECT_TRUE(stage->getPlaneDead());
    EXPECT_FALSE(queued(hit)) << "the treasure stage keeps the bullet";

    // Outside both battle scenes a hit only ends the pass.
    SceneManager::shareSceneManager()->setCurScene(SCENE_MAIN_GAME);
    EXPECT_FALSE(manager->collisionDetection());
}

struct RectCase {
    int type;
    float t;
    engine::Rect rect;
};

TEST(BulletRectangles, GrowingAndBlinkingTypes) {
    const engine::Vec2 at{100.f, 200.f};
    const RectCase cases[] = {
        {64, 0.25f, {95.f, 170.f, 10.f, 60.f}}, {64, 0.7f, {95.f, 140.f, 10.f, 120.f}},
        {65, 0.5f, {55.f, 195.f, 90.f, 10.f}},  {65, 2.f, {10.f, 195.f, 180.f, 10.f}},
        {67, 2.0f, {0.f, 0.f, 0.f, 0.f}},       {67, 2.1f, {85.f, -50.f, 30.f, 600.f}},
        {67, 2.4f, {85.f, -50.f, 30.f, 600.f}}, {67, 2.45f, {0.f, 0.f, 0.f, 0.f}},
        {67, 9.6f, {85.f, -50.f, 30.f, 600.f}}, {67, 9.7f, {0.f, 0.f, 0.f, 0.f}},
        {57, 0.f, {86.f, 186.f, 28.f, 28.f}},   {48, 0.f, {100.f - 15.f + 10.f, 200.f - 30.f + 4.f, 10.f, 40.f}},
    };
    for (const RectCase& c : cases) {
        engine::Rect r;
        ASSERT_TRUE(BarrageManager::bulletRect(c.type, at, {20.f, 20.f}, c.t, r)) << c.type;
        EXPECT_NEAR(r.origin.x, c.rect.origin.x, 1e-3f) << c.type << " at " << c.t;
        EXPECT_NEAR(r.origin.y, c.rect.origin.y, 1e-3f) << c.type << " at " << c.t;
        EXPECT_NEAR(r.size.width, c.rect.size.width, 1e-3f) << c.type << " at " << c.t;
        EXPECT_NEAR(r.size.height, c.rect.size.height, 1e-3f) << c.type << " at " << c.t;
    }
    engine::Rect none;
    for (int type : {39, 43, 46, 61, 30, 68}) EXPECT_FALSE(BarrageManager::bulletRect(type, at, {20.f, 20.f}, 1.f, none));
}

TEST(BulletRectangles, TurnedEdgesAndCircles) {
    const engine::Rect square(95.f, 95.f, 10.f, 10.f);
    const float down = std::atan2(0.f, -1.f);
    // A tall bullet flying down whose bottom edge crosses the square's right edge: a hit.
    EXPECT_TRUE(BarrageManager::isCollide({100.f, 60.f, 10.f, 40.f}, square, down, 57));
    // The square wholly inside a large bullet: no crossing, no hit.
    EXPECT_FALSE(BarrageManager::isCollide({50.f, 50.f, 100.f, 100.f}, square, down, 57));
    EXPECT_FALSE(BarrageManager::isCollide({50.f, 50.f, 100.f, 100.f}, square, 0.f, 57));
    // A zero rectangle never hits.
    EXPECT_FALSE(BarrageManager::isCollide({100.f, 100.f, 0.f, 0.f}, square, 0.f, 67));
    // Circles: centres exactly width/2 + 5 apart are no hit, a hair closer is one.
    EXPECT_FALSE(BarrageManager::isCollide({100.f + 10.f - 5.f, 95.f, 10.f, 10.f}, square, 0.f, 50));
    EXPECT_TRUE(BarrageManager::isCollide({100.f + 9.9f - 5.f, 95.f, 10.f, 10.f}, square, 0.f, 50));
    // The graze test (type 0) uses the edges also for a circle-sized bullet far away.
    EXPECT_FALSE(BarrageManager::isCollide({200.f, 200.f, 10.f, 10.f}, square, 0.f, 0));
}

}  // namespace
