// The laser seal: its phases on the seal's own clock, the pull, beams and marks, and its
// quick-time event's success, wrong tap and time-out.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "Braid/QTE.h"
#include "enemyPlane/EnemyPath.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/MenuItem.h"
#include "engine/base/Director.h"
#include "game/enemyPlane/EnemyFixture.h"
#include "plane/Plane.h"

using enemytest::EnemyTest;

namespace {

// A frame of about 0.004 s is finer than the 0.01 s and 0.05 s margins the tests leave around each
// phase change.
constexpr float kDt = 1.f / 240.f;
constexpr int kSealPath = 341;

class EnemySealTest : public EnemyTest {
protected:
    // The base set-up comes first because `battle` is used below. The sprite frames carry a null
    // texture and a small rectangle, so they can be found by name without image files.
    void SetUp() override {
        EnemyTest::SetUp();
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const char* name : {"jiguang_jiguangpeishe%d.png", "jiguang_fengyinshouji%d.png"})
            for (int i = 1; i <= 4; ++i) {
                char frame[48];
                // `name` is itself the format, so each of the two patterns yields four frame
                // names, numbered 1 to 4.
                std::snprintf(frame, sizeof frame, name, i);
                frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(nullptr, {0.f, 0.f, 8.f, 8.f}), frame);
            }
        for (const char* frame : {"tiaozhanjiguang_6.png", "tiaozhanjiguang_7.png"})
            frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(nullptr, {0.f, 0.f, 8.f, 8.f}), frame);
        plane = Plane::create();
        battle->addChild(plane);
        Plane::setCurInstance(plane);
        plane->setPlanePosition({240.f, 150.f});
    }

    void TearDown() override {
        // Cleared before the base tear-down so that the static pointer does not outlive the
        // battle's plane.
        Plane::setCurInstance(nullptr);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        EnemyTest::TearDown();
    }

    Enemy* seal(float factor = 1.f) {
        Enemy* enemy = Enemy::create();
        waves->addChild(enemy);
        EnemyManager::getInstance()->addEnemy(enemy);
        // The huge delay keeps the path from starting by itself, so the speed factor can be set
        // after `initEnemy` and before `initPathAndRun` starts it by hand.
        enemy->initEnemy(61, kSealPath, 1e5f, false);
        enemy->setSpeedFactor(factor);
        enemy->initPathAndRun();
        return enemy;
    }

    void run(float seconds) {
        // Rounds to whole frames: 0.1 s is 24 frames, and 0.01 s is 2.4, run as 2.
        const long frames = std::lround(seconds / kDt);
        for (long i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kDt);
    }

    // Runs on to `at` seconds after placement.
    void runTo(float at) {
        // Times must rise within one seal's life; an earlier `at` runs no frames but still moves
        // `clock` back.
        run(at - clock);
        clock = at;
    }

    QTE* qteOf(Enemy* enemy) const { return enemy->getSealQte(); }

    // Tapping from button 0 upward is the order that succeeds; starting with the last button is
    // the wrong tap used below.
    void tapInOrder(QTE* qte) {
        for (int k = 0; k < qte->getBtnCount(); ++k) qte->btnCallback(qte->getButton(k));
    }

    Plane* plane = nullptr;
    // Seconds since the current seal was placed. A test that places another seal must set it back
    // to 0 first.
    float clock = 0.f;
};

}  // namespace

TEST_F(EnemySealTest, PhasesKeepTheirTimesAtAnySpeedFactor) {
    for (float factor : {1.f, 2.f}) {
        SCOPED_TRACE(testing::Message() << "speed factor " << factor);
        clock = 0.f;
        // The previous round's pull took the steering away, so it is given back before the next
        // seal.
        battle->setPlaneMoveState(true);
        Enemy* enemy = seal(factor);
        EXPECT_EQ(enemy->getPosition(), (engine::Vec2{240.f, 1200.f}));
        EXPECT_EQ(enemy->getLocalZOrder(), 2);
        runTo(7.45f);
        // The sink covers 1200 - 450 = 750 in 7.5 s, or 100 a second if even, leaving about 5 at
        // 7.45 s, just over the 4 asked for.
        EXPECT_GT(enemy->getPosition().y, 450.f + 4.f);
        EXPECT_TRUE(battle->getPlaneMoveState());
        runTo(7.55f);
        EXPECT_EQ(enemy->getPosition(), (engine::Vec2{240.f, 450.f}));
        EXPECT_FALSE(battle->getPlaneMoveState()) << "the pull takes the steering";
        EXPECT_GT(plane->getPlanePosition(false).y, 150.f) << "the plane is pulled toward the seal";
        EXPECT_TRUE(enemy->getChildren().empty());
        runTo(8.55f);
        EXPECT_EQ(enemy->getChildren().size(), 8u) << "four emitters and four beams";
        EXPECT_EQ(qteOf(enemy), nullptr);
        runTo(9.05f);
        ASSERT_EQ(enemy->getChildren().size(), 12u) << "and four marks";
        // The marks sit on the diagonals, their angle turned with 3.14.
        const engine::Vec2 mark = enemy->getChildren()[8]->getPosition();
        // At radius 100 and angle 3.14 / 4 = 0.785, the sine gives 70.68 and the cosine 70.74.
        // Exact pi would give 70.71 for both, outside the tolerance.
        EXPECT_NEAR(mark.x, 70.68f, 0.01f);
        EXPECT_NEAR(mark.y, 70.74f, 0.01f);
        ASSERT_NE(qteOf(enemy), nullptr);
        EXPECT_EQ(qteOf(enemy)->getParent(), battle);
        EXPECT_EQ(qteOf(enemy)->getTag(), 500);
        runTo(13.95f);
        EXPECT_EQ(battle->getNumberOfRunningActions(), 0u);
        runTo(14.05f);
        EXPECT_GT(battle->getNumberOfRunningActions(), 0u) << "the closing shakes the battle";
        runTo(16.95f);
        EXPECT_FALSE(enemy->getIsDeath());
        runTo(17.05f);
        EXPECT_TRUE(enemy->getIsDeath());
        EXPECT_EQ(battle->qteDeaths, 1) << "the time-out kills one second after the closing";
        // The counter belongs to the battle, which both rounds share, so it must return to 0 for
        // the next check.
        battle->qteDeaths = 0;
        EnemyManager::getInstance()->update(0.f);
        // The widget is the battle's child, not the seal's, so it is removed separately before the
        // next round adds its own.
        battle->removeChild(battle->getChildByTag(500));
    }
}

TEST_F(EnemySealTest, TheQuickTimeEventHasFiveButtonsAndTheSealsTimeScale) {
    struct Case {
        int mode, level;
        float limit;
    };
    // Only mode 2 at level 1 shortens the limit to 3 s; the mode 1, level 1 case shows that the
    // level alone does not.
    for (const Case c : {Case{0, 0, 5.f}, Case{2, 0, 5.f}, Case{2, 1, 3.f}, Case{2, 2, 5.f}, Case{1, 1, 5.f}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", level " << c.level);
        UserInfo::getInstance()->setGameMode(c.mode);
        UserInfo::getInstance()->laserTrapLevel = c.level;
        clock = 0.f;
        Enemy* enemy = seal();
        runTo(9.01f);
        QTE* qte = qteOf(enemy);
        ASSERT_NE(qte, nullptr);
        EXPECT_FLOAT_EQ(qte->getQteTimeScale(), c.limit / 6.f);
        EXPECT_FLOAT_EQ(qte->getQteTimeLimit(), c.limit);
        EXPECT_EQ(qte->getPosition(), (engine::Vec2{240.f, 427.f}));
        ASSERT_EQ(qte->getBtnCount(), 5);
        // Button k shows t / 30 x k after the start, each on its own place.
        std::set<std::pair<int, int>> places;
        for (int k = 0; k < 5; ++k) {
            const engine::Vec2 at = qte->getButton(k)->getPosition();
            // Rounding to whole points makes the positions comparable as set keys, so a shared
            // place would leave fewer than five entries.
            places.insert({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))});
        }
        EXPECT_EQ(places.size(), 5u);
        // Button 0 is due at the start itself, so only the later ones can be seen hidden first.
        // With a 3 s limit they come 0.1 s apart: button 2 is hidden at 9.11 s and visible at 9.21
        // s.
        for (int k = 1; k < 5; ++k) {
            EXPECT_FALSE(qte->getButton(k)->isVisible()) << k;
            runTo(9.f + static_cast<float>(k) * c.limit / 30.f + 0.01f);
            EXPECT_TRUE(qte->getButton(k)->isVisible()) << k;
        }
        // Closing at 9 + t, release 3 later.
        runTo(9.f + c.limit + 3.f - 0.05f);
        EXPECT_FALSE(enemy->getIsDeath());
        runTo(9.f + c.limit + 3.f + 0.05f);
        EXPECT_TRUE(enemy->getIsDeath());
        EnemyManager::getInstance()->update(0.f);
        battle->removeChild(qte);
    }
}

TEST_F(EnemySealTest, SuccessShieldsThePlaneAndGivesTheSteeringBack) {
    engine::Node* stranger = engine::Node::create();
    // Shares tag 500 with the seal's widget, so hiding by tag alone could reach the wrong node.
    battle->addChild(stranger, 0, 500);
    Enemy* enemy = seal();
    // With a 5 s limit the last button appears at 9 + 4 x 5 / 30 = 9.67 s, so all five are showing
    // before the taps.
    runTo(9.9f);
    QTE* qte = qteOf(enemy);
    ASSERT_NE(qte, nullptr);
    tapInOrder(qte);
    EXPECT_TRUE(plane->haveFanghuzhao());
    EXPECT_FALSE(qte->isVisible());
    EXPECT_TRUE(stranger->isVisible()) << "only the seal's own widget is hidden";
    EXPECT_TRUE(battle->getPlaneMoveState());
    // Runs past both the time-out death at 15 s and the release at 17 s, to show that success
    // cancels the first but not the second.
    runTo(20.f);
    EXPECT_TRUE(enemy->getIsDeath());
    EXPECT_EQ(battle->qteDeaths, 0);
}

TEST_F(EnemySealTest, AWrongTapKillsOnceOneSecondAfterTheClosing) {
    Enemy* enemy = seal();
    runTo(10.f);  // one second into the event
    QTE* qte = qteOf(enemy);
    ASSERT_NE(qte, nullptr);
    qte->btnCallback(qte->getButton(qte->getBtnCount() - 1));
    EXPECT_EQ(qte->getFailSection(), 1);
    EXPECT_FALSE(qte->isVisible());
    EXPECT_FALSE(battle->getPlaneMoveState());
    runTo(11.5f);
    EXPECT_EQ(qte->getFailSection(), 2) << "the second notice came";
    // The wrong tap came at 10 s, yet the death waits for the closing at 14 s plus one second.
    runTo(14.95f);
    EXPECT_EQ(battle->qteDeaths, 0) << "the plane lives until one second after the closing";
    runTo(15.05f);
    EXPECT_EQ(battle->qteDeaths, 1);
    // Goes well beyond the release, so a second death from the later notice would be counted.
    runTo(25.f);
    EXPECT_EQ(battle->qteDeaths, 1) << "one death for both notices";
    EXPECT_FALSE(plane->haveFanghuzhao());
}

TEST_F(EnemySealTest, WithoutTheBattleLayerTheSealOnlySinksAndGoes) {
    engine::Node* elsewhere = engine::Node::create();
    battle->addChild(elsewhere);
    // Holds a reference while the plane changes parents; leaving the battle drops the parent's
    // own, which could otherwise destroy it before `elsewhere` takes it.
    plane->retain();
    plane->removeFromParent();
    elsewhere->addChild(plane);
    plane->release();
    // Starts from a known true, so the check at 9.5 s, after the pull would have begun at 7.5 s,
    // shows the steering was left alone.
    battle->setPlaneMoveState(true);
    Enemy* enemy = seal();
    runTo(9.5f);
    EXPECT_TRUE(battle->getPlaneMoveState()) << "steering is left as it was";
    EXPECT_EQ(qteOf(enemy), nullptr);
    EXPECT_EQ(battle->getChildByTag(500), nullptr);
    // The release still comes at 17 s, as in a full run, though no event or death takes place.
    runTo(17.05f);
    EXPECT_TRUE(enemy->getIsDeath());
    EXPECT_EQ(battle->qteDeaths, 0);
}
