// The treasure stage as the player meets it: the fly-in under the title, the scripted fight
// through its four quick-time events with taps at chosen moments, the exit with the score carried
// back into the battle, the death path, and the contact rules row by row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "Braid/BraidData.h"
#include "Braid/DuoBaoBigBall.h"
#include "Braid/DuoBaoBoss.h"
#include "Braid/DuoBaoBossMissile.h"
#include "Braid/DuoBaoEvaluate.h"
#include "Braid/DuoBaoLaser.h"
#include "Braid/DuoBaoLaserBall.h"
#include "Braid/DuoBaoLayer.h"
#include "Braid/QTE.h"
#include "bullet/SingleBullet.h"
#include "bullet/SingleBullet_Aspect.h"
#include "engine/armature/Armature.h"
#include "engine/ui/Text.h"
#include "common/AudioManager.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/MenuItem.h"
#include "game/plane/PlayerSideFixture.h"
#include "game/prop/PickupFrames.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "prop/Gem.h"
#include "prop/GemSpares.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kStageArmatures[] = {"Braid/boss_4.ExportJson", "Braid/huanjing_bossbaohuzhao.ExportJson",
                                           "Braid/shandiandan.ExportJson"};

class DuoBaoLayerTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        UserInfo::getInstance()->setJiaoxueJindu(0);
        JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile,
                                                 playertest::kLevelUpTableId);
        playertest::preloadAsTheTitleDoes();
        proptest::cachePickupFrames();
        for (const char* file : kStageArmatures) engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
        // The boss reads stats row 34 of the wave director's table.
        EnemyManager::getInstance()->enemyQuant.assign(35, EnemyQuant{});
        EnemyManager::getInstance()->enemyQuant[34] = EnemyQuant{34, 7, 5000, 0, 0};
        BraidData::getInstance()->setIntensifyCount(1);
        engine::Scene* treasure = DuoBaoLayer::scene();
        treasure->setTag(SCENE_DUOBAO);
        runScene(treasure);
        step();
        stage = DuoBaoLayer::getRunningLayer();
        ASSERT_NE(stage, nullptr);
        // Enemy bullets leave the fighter alone here; the stage's own rules still kill it.
        stage->getPlane()->setIsGOD(true);
    }
    void TearDown() override {
        engine::Director::getInstance()->getScheduler()->setTimeScale(1.f);
        Plane::setCurInstance(nullptr);
        WingPlane::setCurInstance(nullptr);
        testkit::EngineTest::TearDown();
    }

    // Steps frames until the condition holds; false after `seconds` of frames without it.
    bool runUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
            if (condition()) return true;
            step();
        }
        return condition();
    }
    bool reachState(int state, float seconds) {
        return runUntil([&] { return stage->getCurState() == state; }, seconds);
    }

    // Waits `wait` real seconds of the event (its buttons come up 0.2 s apart), then taps its
    // buttons in order; returns the rating.
    DuoBaoEvaluate::Evaluate_type passQte(float wait) {
        QTE* qte = stage->getQte();
        EXPECT_TRUE(qte->isVisible());
        stepSeconds(wait);
        for (int tag = 0; tag < qte->getBtnCount(); ++tag) tap(qte->getButton(tag)->convertToWorldSpaceAR({0.f, 0.f}));
        EXPECT_FALSE(qte->isVisible()) << "passed";
        return DuoBaoEvaluate::rate(qte->getQteElapse(), qte->getQteTimeScale());
    }

    DuoBaoLayer* stage = nullptr;
};

TEST_F(DuoBaoLayerTest, ScriptedRunFromTheFlyInToTheExitCarriesTheScoreBack) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    Plane* plane = stage->getPlane();
    EXPECT_LT(plane->getPlanePosition(false).y, 0.f);
    EXPECT_FALSE(stage->getPlaneMoveEnable());
    ASSERT_TRUE(runUntil([&] { return stage->getPlaneMoveEnable(); }, 3.f));
    EXPECT_FLOAT_EQ(plane->getPlanePosition(false).y, visible.height / 3.f);

    // The title ends: the boss comes down to 700, changes shape, and the fight begins.
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateBossIn, 3.f));
    DuoBaoBoss* boss = stage->getBossPtr();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(EnemyManager::getInstance()->getEnemyList().back(), boss);
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateArrived, 3.f));
    EXPECT_FLOAT_EQ(boss->getPositionY(), DuoBaoBoss::kHomeY);
    ASSERT_NE(stage->getWall(0), nullptr);
    EXPECT_FLOAT_EQ(stage->getWall(0)->getPositionX(), -50.f);

    // Phase 1: the first trick, the closing walls, QTE 1 passed at once.
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateQte1, 8.f));
    EXPECT_GT(stage->getWall(0)->getPositionX(), 150.f);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), DuoBaoLayer::kQteTimeScale);
    EXPECT_EQ(stage->getQte()->getBtnCount(), 3);
    EXPECT_EQ(passQte(0.45f), DuoBaoEvaluate::kPerfect);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1.f);
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateBossShooting1, 2.f));
    EXPECT_EQ(boss->getStage(), DuoBaoBoss::kStageCounterMissiles);
    // The ten counter missiles take the shield away.
    EXPECT_TRUE(runUntil([&] { return !boss->haveFanghuzhao(); }, 3.f));
    stage->addDuobaoScore(700, 1);  // a gem picked up meanwhile

    // Phase 2: laser balls; QTE 2 when the first comes close, passed after a second and a half.
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateLaserBalls, 23.f));
    ASSERT_TRUE(runUntil([&] { return stage->getQte()->isVisible(); }, 10.f));
    EXPECT_EQ(stage->getLaserBalls().size(), 5u);
    EXPECT_EQ(passQte(1.5f), DuoBaoEvaluate::kGreat);
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateBossShooting2, 2.f));
    EXPECT_TRUE(stage->getLaserBalls().empty());
    EXPECT_EQ(boss->getStage(), DuoBaoBoss::kStageBallsGone);

    // Phase 3: the lightning ball; QTE 3 passed late; the board sends the ball into the shield.
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateQte3, 30.f));
    ASSERT_NE(stage->getBigBall(), nullptr);
    EXPECT_EQ(stage->getQte()->getBtnCount(), 5);
    EXPECT_EQ(passQte(3.f), DuoBaoEvaluate::kCool);
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateBossShooting3, 5.f));
    EXPECT_EQ(boss->getStage(), DuoBaoBoss::kStageBallBrokeShield);

    // Phase 4: the missiles; QTE 4 passed; turned on the boss, one breaks the shield and one
    // kills the boss, which opens the exit.
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateQte4, 35.f));
    EXPECT_TRUE(boss->haveFanghuzhao());
    EXPECT_EQ(passQte(0.9f), DuoBaoEvaluate::kGreat);
    ASSERT_TRUE(runUntil([&] { return boss->getStage() == DuoBaoBoss::kStageDead; }, 20.f));
    EXPECT_EQ(LevelData::getInstance()->getEnemyKillCount(), 1);
    ASSERT_TRUE(runUntil([&] { return stage->getBraidGate() != nullptr; }, 3.f));

    const int gemScoreBefore = LevelData::getInstance()->getScoreGem();
    const int gemsBefore = LevelData::getInstance()->getGemGetCount();
    engine::RefPtr<DuoBaoLayer> keep(stage);
    ASSERT_TRUE(runUntil([&] { return stage->hasLeft(); }, 5.f));
    // The gem given above, the gems shaken out of the boss and the grazes make the score.
    const int won = stage->getDuobaoScore();
    EXPECT_GE(won, 700);
    EXPECT_EQ(BraidData::getInstance()->getScore(), won);
    EXPECT_EQ(BraidData::getInstance()->getBraidIdentify(), BraidData::kBraidBack);
    EXPECT_EQ(LevelData::getInstance()->getScoreGem(), gemScoreBefore + won);
    EXPECT_EQ(LevelData::getInstance()->getGemGetCount(), gemsBefore + stage->getGemGetCount());
    // The stage's wave director went to sleep; the battle being rebuilt has a director of its own.
    for (Enemy* live : EnemyManager::liveEnemies()) EXPECT_NE(live, boss);
    // The gate's own callback after the time-out cannot credit the run a second time.
    stage->braidDuobaoGateOpenCallback();
    EXPECT_EQ(LevelData::getInstance()->getScoreGem(), gemScoreBefore + won);
}

TEST_F(DuoBaoLayerTest, AFailedSecondQteKillsThePlaneInSlowMotionAndReturnsTwoSecondsLater) {
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateQte1, 15.f));
    passQte(0.45f);
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateLaserBalls, 25.f));
    ASSERT_TRUE(runUntil([&] { return stage->getQte()->isVisible(); }, 10.f));
    stage->addDuobaoScore(300, 1);

    // A wrong tap shows "miss" at once; the event ends after the button's flash, and a failed
    // QTE 2 kills the plane.
    QTE* qte = stage->getQte();
    stepSeconds(0.3f);
    tap(qte->getButton(1)->convertToWorldSpaceAR({0.f, 0.f}));
    EXPECT_EQ(qte->getFailSection(), 1);
    EXPECT_TRUE(qte->isVisible());
    ASSERT_TRUE(reachState(DuoBaoLayer::kStatePlaneDead, 3.f));
    EXPECT_FALSE(qte->isVisible());
    EXPECT_FLOAT_EQ(stage->getQTETimeScale(), DuoBaoLayer::kDeathTimeScale);

    // State 20 is final.
    stage->setCurState(DuoBaoLayer::kStateBossShooting2);
    EXPECT_EQ(stage->getCurState(), DuoBaoLayer::kStatePlaneDead);

    const int gemScoreBefore = LevelData::getInstance()->getScoreGem();
    engine::RefPtr<DuoBaoLayer> keep(stage);
    ASSERT_TRUE(runUntil([&] { return stage->hasLeft(); }, 15.f));
    EXPECT_GE(stage->getDuobaoScore(), 300);
    EXPECT_EQ(BraidData::getInstance()->getScore(), stage->getDuobaoScore());
    EXPECT_EQ(LevelData::getInstance()->getScoreGem(), gemScoreBefore) << "a death credits no gems";
}

TEST_F(DuoBaoLayerTest, SteeringMovesOnlyFromTheSecondMoveAfterItIsAllowed) {
    Plane* plane = stage->getPlane();
    touchBegan({100.f, 100.f});
    touchMoved({140.f, 100.f});
    const engine::Vec2 rising = plane->getPlanePosition(false);
    ASSERT_TRUE(runUntil([&] { return stage->getPlaneMoveEnable(); }, 3.f));
    const engine::Vec2 start = plane->getPlanePosition(false);
    EXPECT_FLOAT_EQ(start.x, rising.x) << "a drag while steering was refused moved nothing";
    touchMoved({150.f, 100.f});  // the first move since steering came only records
    EXPECT_FLOAT_EQ(plane->getPlanePosition(false).x, start.x);
    touchMoved({160.f, 100.f});
    EXPECT_NEAR(plane->getPlanePosition(false).x, start.x + 10.f, 1e-3f);
    touchEnded({160.f, 100.f});
    touchBegan({200.f, 100.f});
    touchMoved({215.f, 100.f});
    EXPECT_NEAR(plane->getPlanePosition(false).x, start.x + 25.f, 1e-3f);
}

TEST_F(DuoBaoLayerTest, GemRollsByRangeAndTheScoreLabelShowsTheTotal) {
    EXPECT_EQ(stage->getScoreLabel()->getString(), "Score\xEF\xBC\x9A" "0");
    stage->addDuobaoScore(100, 1);
    stage->addDuobaoScore(250, 1);
    EXPECT_EQ(stage->getDuobaoScore(), 350);
    EXPECT_EQ(stage->getScoreLabel()->getString(), "Score\xEF\xBC\x9A" "350");
    EXPECT_EQ(stage->getGemGetCount(), 2);
    int dropped = 0;
    for (int i = 0; i < 400; ++i) stage->dropGem({240.f, 600.f}, 20.f);
    for (int type = 0; type < 3; ++type) dropped += stage->getDroppedGemCount(type);
    // Half the rolls of range 20 drop something; large ones are the rarest.
    EXPECT_GT(dropped, 150);
    EXPECT_LT(dropped, 250);
    EXPECT_LT(stage->getDroppedGemCount(2), stage->getDroppedGemCount(0));
}

// The gems the stage is done with (collected or fallen off) are kept and made again by the next
// drops instead of new ones.
TEST_F(DuoBaoLayerTest, FinishedGemsAreMadeAgainByTheNextDrops) {
    auto gemsShown = [&] {
        std::set<const Gem*> gems;
        for (engine::Node* child : stage->getChildren())
            if (const auto* gem = dynamic_cast<const Gem*>(child)) gems.insert(gem);
        return gems;
    };
    auto spares = [&] {
        size_t kept = 0;
        for (int kind = 0; kind < GemSpares::kKinds; ++kind) kept += stage->getGemSpares().count(kind);
        return kept;
    };
    // A range of 10 drops a gem on every roll.
    for (int i = 0; i < 40; ++i) stage->dropGem({240.f, 600.f}, 10.f);
    const std::set<const Gem*> first = gemsShown();
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(spares(), 0u);
    ASSERT_TRUE(runUntil([&] { return gemsShown().empty(); }, 5.f));
    EXPECT_EQ(spares(), 40u);
    for (int i = 0; i < 10; ++i) stage->dropGem({240.f, 600.f}, 10.f);
    const std::set<const Gem*> second = gemsShown();
    ASSERT_EQ(second.size(), 10u);
    for (const Gem* gem : second) EXPECT_TRUE(first.count(gem) == 1) << "a spare made again";
    EXPECT_EQ(spares(), 30u);
    EXPECT_EQ(stage->getDroppedGemCount(), 50);
}

// A body of the category on a plain node, kept by the test's list.
struct Contacts {
    engine::RefVector<engine::Node> holders;
    engine::PhysicsBody* body(int category, engine::Node* holder = nullptr) {
        engine::Node* node = holder != nullptr ? holder : engine::Node::create();
        holders.push_back(node);
        engine::PhysicsBody* made = engine::PhysicsBody::createCircle(5.f);
        made->setCategoryBitmask(category);
        node->setPhysicsBody(made);
        return made;
    }
};

TEST_F(DuoBaoLayerTest, DeadlyTouchesKillThePlaneWhicheverBodyComesFirst) {
    // Each pair on a fresh stage: the death is final.
    const std::pair<int, int> deadly[] = {{1, 2}, {2, 1}, {1, 64}, {64, 1}, {1, 128}, {128, 1},
                                          {1, 1024}, {1024, 1}, {1, 4096}, {4096, 1}, {1, 512}, {512, 1}};
    for (const auto& [a, b] : deadly) {
        DuoBaoLayer* fresh = DuoBaoLayer::create();
        engine::Director::getInstance()->getRunningScene()->addChild(fresh);
        Contacts contacts;
        EXPECT_FALSE(fresh->onBodiesContact(contacts.body(a), contacts.body(b), {})) << a << "/" << b;
        EXPECT_TRUE(fresh->getPlaneDead()) << a << "/" << b;
        engine::Director::getInstance()->getScheduler()->setTimeScale(1.f);
        fresh->removeFromParentAndCleanup(true);
    }
}

TEST_F(DuoBaoLayerTest, ContactRulesSpareTheShieldedPlaneAndLetUnlistedPairsCollide) {
    Contacts contacts;
    stage->getPlane()->addFanghuzhao(5.f);
    EXPECT_FALSE(stage->onBodiesContact(contacts.body(1), contacts.body(512), {}));
    EXPECT_FALSE(stage->getPlaneDead()) << "a laser ball spares the plane's shield";

    // The laser ball and the screen edge: no rule, the ball bounces.
    EXPECT_TRUE(stage->onBodiesContact(contacts.body(512), contacts.body(16), {}));

    // A body whose node is gone leaves the world; the contact is let through.
    engine::PhysicsBody* orphan = engine::PhysicsBody::createCircle(5.f);
    orphan->retain();
    EXPECT_TRUE(stage->onBodiesContact(orphan, contacts.body(1), {}));
    EXPECT_FALSE(stage->getPlaneDead());
    orphan->release();

    // The exit gate: the plane fades, becomes untouchable, and the stage is leaving.
    EXPECT_FALSE(stage->onBodiesContact(contacts.body(8192), contacts.body(1), {}));
    EXPECT_TRUE(stage->getPlane()->getIsGOD());
    EXPECT_FALSE(stage->getPlaneMoveEnable());
    EXPECT_EQ(stage->getCurState(), DuoBaoLayer::kStateLeaving);
}

TEST_F(DuoBaoLayerTest, ShieldAndBossRulesByWhatTouchesThem) {
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateBossIn, 3.f));
    DuoBaoBoss* boss = stage->getBossPtr();
    ASSERT_NE(boss, nullptr);
    Contacts contacts;
    engine::Node* bossLook = engine::Node::create();
    boss->addChild(bossLook);

    // A counter missile takes one charge, on the shield or on the body.
    boss->addFanghuzhao();
    const int charges = boss->getFanghuzhaoCount();
    for (int side : {128, 2}) {
        auto* counter = SingleBullet_Aspect::create(68, 0.f);
        ASSERT_NE(counter, nullptr);
        stage->addChild(counter);
        engine::Node* sprite = engine::Node::create();
        counter->addChild(sprite);
        EXPECT_FALSE(stage->onBodiesContact(contacts.body(256, sprite), contacts.body(side, bossLook), {}));
        EXPECT_EQ(counter->getParent(), nullptr);
    }
    EXPECT_EQ(boss->getFanghuzhaoCount(), charges - 2);

    // A turned missile on the shield takes it away whole.
    DuoBaoBossMissile* first = DuoBaoBossMissile::create();
    stage->addChild(first);
    EXPECT_FALSE(stage->onBodiesContact(contacts.body(128, bossLook), first->getPhysicsBody(), {}));
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_NE(boss->getFanghuzhaoArmature(), nullptr);
    EXPECT_EQ(boss->getFanghuzhaoArmature()->getPhysicsBody()->getWorld(), nullptr) << "closing: out of the world";

    // One on the body kills the boss and counts the kill.
    const int kills = LevelData::getInstance()->getEnemyKillCount();
    DuoBaoBossMissile* second = DuoBaoBossMissile::create();
    stage->addChild(second);
    EXPECT_FALSE(stage->onBodiesContact(second->getPhysicsBody(), contacts.body(2, bossLook), {}));
    EXPECT_EQ(boss->getStage(), DuoBaoBoss::kStageDead);
    EXPECT_EQ(LevelData::getInstance()->getEnemyKillCount(), kills + 1);
    const auto& live = EnemyManager::getInstance()->getEnemyList();
    EXPECT_EQ(std::find(live.begin(), live.end(), boss), live.end());
}

// A player bullet meets the boss's body or its shield, in either body order: gems come out of the
// body only while the boss has no shield; the shield stops normal bullets and lets piercing
// ones through, and the body stops normal bullets too.
TEST_F(DuoBaoLayerTest, PlayerBulletsShakeGemsOnlyOutOfTheUnshieldedBossWhicheverBodyComesFirst) {
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateBossIn, 3.f));
    DuoBaoBoss* boss = stage->getBossPtr();
    ASSERT_NE(boss, nullptr);
    PlaneBullet* fire = stage->getPlaneBullet();
    ASSERT_NE(fire, nullptr);
    Contacts contacts;
    engine::Node* bossLook = engine::Node::create();
    boss->addChild(bossLook);
    constexpr int kBody = 2, kShield = 128, kBullet = 4;
    // Half the gem rolls drop something: this many hits drop some for certain with the seed.
    constexpr int kHits = 24;

    struct Case {
        const char* what;
        int target;
        bool shielded;
        bool piercing;
        bool gems;
        bool stopped;
    } cases[] = {
        {"normal bullet on the open body", kBody, false, false, true, true},
        {"piercing bullet on the open body", kBody, false, true, true, false},
        {"normal bullet on the shielded body", kBody, true, false, false, true},
        {"piercing bullet on the shielded body", kBody, true, true, false, false},
        {"normal bullet on the shield", kShield, true, false, false, true},
        {"piercing bullet on the shield", kShield, true, true, false, false},
    };
    for (const Case& c : cases) {
        for (bool bulletFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (bulletFirst ? ", bullet first" : ", target first"));
            if (c.shielded)
                boss->addFanghuzhao();
            else
                boss->removeFanghuzhaoRightNow();
            ASSERT_EQ(boss->haveFanghuzhao(), c.shielded);
            const int gemsBefore = stage->getDroppedGemCount();
            const size_t queuedBefore = fire->getQueuedCount();
            for (int hit = 0; hit < kHits; ++hit) {
                SingleBullet* bullet = SingleBullet::create(1, 0.f, false, SingleBullet::TEXTURE_SPRITE);
                ASSERT_NE(bullet, nullptr);
                bullet->setIsPenetrate(c.piercing);
                fire->addChild(bullet);
                engine::Node* look = engine::Node::create();
                bullet->addChild(look);
                engine::PhysicsBody* shot = contacts.body(kBullet, look);
                engine::PhysicsBody* target = contacts.body(c.target, bossLook);
                EXPECT_FALSE(bulletFirst ? stage->onBodiesContact(shot, target, {})
                                         : stage->onBodiesContact(target, shot, {}));
            }
            EXPECT_EQ(stage->getDroppedGemCount() > gemsBefore, c.gems);
            EXPECT_EQ(fire->getQueuedCount() - queuedBefore, c.stopped ? size_t{kHits} : size_t{0});
        }
    }
    EXPECT_FALSE(stage->getPlaneDead());
}

TEST_F(DuoBaoLayerTest, BoardTurnsTheLightningBallWithoutABounce) {
    ASSERT_TRUE(reachState(DuoBaoLayer::kStateBossIn, 3.f));
    stage->bigBallGather(2.f);
    DuoBaoBigBall* ball = stage->getBigBall();
    ASSERT_NE(ball, nullptr);
    Contacts contacts;
    EXPECT_FALSE(stage->onBodiesContact(contacts.body(2048), ball->getBigBallPhysicsBody(), {}));
    EXPECT_EQ(ball->getBigBallPhysicsBody()->getContactTestBitmask(), 128);
    EXPECT_EQ(ball->getBigBallPhysicsBody()->getCollisionBitmask(), 2048);
}

}  // namespace
