// Overlay requests opened on the next frame or dropped while the director is paused; the
// dream-land counter triggers, whose hooks act on the running scene and the player's data even
// after the battle that registered them is gone; the treasure portal, the carried record and
// the score brought back.
#include <gtest/gtest.h>

#include <string>

#include "Braid/BraidGate.h"
#include "Braid/DreamLaneObj.h"
#include "common/PhysicsCategory.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/scene/BattleRulesFixture.h"
#include "scene/Pause.h"
#include "scene/SceneManager.h"

namespace battletest {
namespace {

class BattleRequestsTest : public BattleRulesTest {
protected:
    // Pause and the director are shared by the whole test program. A check that stops a test
    // half-way would leave them paused, and the frames of the next test would stand still.
    void TearDown() override {
        if (Pause::getInstance()->isPaused()) Pause::getInstance()->doResume();
        engine::Director::getInstance()->resume();
        BattleRulesTest::TearDown();
    }
    template <typename T>
    static int countIn(engine::Node* parent) {
        int n = 0;
        for (engine::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
};

// pauseGame notes a request; showPauseUI, called here by hand in place of the next frame, opens
// the overlay and clears the note. Two presses before that call still leave one note.
TEST_F(BattleRequestsTest, ARequestOpensOneOverlayOnTheNextFrameOrIsDropped) {
    battle->pauseGame();
    battle->pauseGame();
    EXPECT_FALSE(Pause::getInstance()->isPaused());
    battle->showPauseUI();
    EXPECT_TRUE(Pause::getInstance()->isPaused());
    EXPECT_FALSE(battle->getNeedShowPause());
    Pause::getInstance()->doResume();
    battle->showPauseUI();
    EXPECT_FALSE(Pause::getInstance()->isPaused()) << "one press, one overlay";

    // With the director paused, showPauseUI clears the note without opening anything. The last
    // call, made after the resume, shows that the request was dropped and not put off.
    engine::Director::getInstance()->pause();
    battle->pauseGame();
    battle->showPauseUI();
    EXPECT_FALSE(battle->getNeedShowPause());
    engine::Director::getInstance()->resume();
    battle->showPauseUI();
    EXPECT_FALSE(Pause::getInstance()->isPaused()) << "dropped while the director was paused";
}

TEST_F(BattleRequestsTest, TheProgressBarShowsTheCountOverTheThreshold) {
    battle->createPercent();
    auto* bar = dynamic_cast<DreamLandObjProcess*>(battle->getChildByName("process"));
    ASSERT_NE(bar, nullptr);
    struct Case {
        int threshold;
        int count;
        float percent;
    };
    // The percentage is cut to a whole number: 7 of 9 is 77.8 and shows as 77. A threshold of 0
    // gives 0 and is not divided by.
    for (const Case& c : {Case{10, 3, 30.f}, Case{9, 7, 77.f}, Case{0, 5, 0.f}}) {
        MainGameLayer::updatePercent(logicParam{c.threshold, 2, c.count});
        EXPECT_FLOAT_EQ(bar->getPercent(), c.percent) << c.count << " of " << c.threshold;
    }
}

TEST_F(BattleRequestsTest, TheDoorOpensAtItsThresholdAndStopsTheBar) {
    battle->registerDreamLandTriggers();
    battle->createPercent();
    LogicManager* triggers = LogicManager::getInstance();
    auto* bar = dynamic_cast<DreamLandObjProcess*>(battle->getChildByName("process"));
    ASSERT_NE(bar, nullptr);
    // A kill feeds both counters: trigger 1 counts towards the door and trigger 2 moves the bar.
    // After 29 of 30 the bar stands at 96, cut down from 96.7.
    for (int kill = 0; kill < 29; ++kill) {
        triggers->trigger(1, 1);
        triggers->trigger(2, 1);
    }
    EXPECT_EQ(countIn<DreamLaneObj>(battle) - countIn<DreamLandObjProcess>(battle), 0);
    EXPECT_NEAR(bar->getPercent(), 96.f, 1e-3);
    triggers->trigger(1, 1);  // the 30th kill: the table's threshold
    EXPECT_NE(battle->getChildByName("door"), nullptr);
    // Opening the door erases both kill counters, so later kills neither open a second door nor
    // move the bar. The gift counter 3 is separate and stays.
    EXPECT_FALSE(triggers->hasLogic(1));
    EXPECT_FALSE(triggers->hasLogic(2));
    EXPECT_TRUE(triggers->hasLogic(3));
}

TEST_F(BattleRequestsTest, GiftChestsFollowTheDailyCountAndOutliveTheBattle) {
    UserInfo* user = user_();
    LogicManager* triggers = LogicManager::getInstance();
    // With 4 gifts stored, the next one is the fifth. It uses up trigger 3, but no object appears
    // and trigger 4, which a shown gift registers, is not set up.
    user->setIntegerUserInfo(userkey::kDreamGiftNum, 4);
    battle->registerDreamLandTriggers();
    triggers->trigger(3, 1);
    EXPECT_FALSE(triggers->hasLogic(3));
    EXPECT_FALSE(triggers->hasLogic(4)) << "the fifth gift of the day shows nothing";
    EXPECT_EQ(countIn<DreamLandObjAware>(running()), 0);

    // The battle goes (as into the treasure stage): its triggers 1 and 2 go with it, the gift
    // triggers act on whatever scene runs.
    user->setIntegerUserInfo(userkey::kDreamGiftNum, 1);
    battle->registerDreamLandTriggers();
    step();  // the battle leaves the frame's autorelease pool
    // The parent, the fixture's reference and the scheduler hold the battle, and all have to let
    // go before it can die. From then until a new one is made below, the member battle must not be
    // used.
    battle->removeFromParent();
    kept.reset();
    step();  // the scheduler lets go of a removed target at the end of the frame
    EXPECT_FALSE(triggers->hasLogic(1));
    EXPECT_FALSE(triggers->hasLogic(2));
    triggers->trigger(2, 1);  // nothing to act on, nothing happens
    triggers->trigger(3, 1);
    EXPECT_EQ(user->getIntegerKeyInfo(userkey::kDreamGiftNum), 2);
    EXPECT_EQ(countIn<DreamLandObjAware>(running()), 1);
    EXPECT_TRUE(triggers->hasLogic(4));
    triggers->trigger(4, 1);
    EXPECT_EQ(countIn<DreamLandObjAware>(running()), 2);
    EXPECT_FALSE(triggers->hasLogic(4));
    for (engine::Node* child : running()->getChildren())
        if (dynamic_cast<DreamLandObjAware*>(child)) {
            EXPECT_EQ(child->getLocalZOrder(), 13);
        }
    // The fixture's tear-down expects its battle.
    battle = RulesBattle::create();
    kept.reset(battle);
    // The old waves pointer was the wave director's node under the battle that went. A plain node
    // under the new battle takes its place and is given to the director as its layer.
    waves = engine::Node::create();
    battle->addChild(waves);
    EnemyManager::getInstance()->setLayer(waves);
}

TEST_F(BattleRequestsTest, ATreasurePlaneLeavesAPortalThatScrollsAway) {
    battle->showDuobaoGate({200.f, 30.f});
    BraidGate* gate = nullptr;
    for (engine::Node* child : battle->getChildren())
        if ((gate = dynamic_cast<BraidGate*>(child)) != nullptr) break;
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getLocalZOrder(), 1);
    ASSERT_NE(gate->getPhysicsBody(), nullptr);
    EXPECT_EQ(gate->getPhysicsBody()->getCategoryBitmask(), CATEGORY_GATE);
    EXPECT_EQ(gate->getPhysicsBody()->getContactTestBitmask(), CATEGORY_PLANE);
    // The portal takes itself off the battle when it is out of sight. Without this reference
    // getParent below could read a freed object.
    engine::RefPtr<BraidGate> held(gate);
    step(5);
    EXPECT_FLOAT_EQ(gate->getPositionY(), 15.f);
    // The portal sinks 3 units a frame, so five frames took it from 30 to 15. With a height of 60,
    // say, it has 45 units left, or 15 frames; the two extra frames make up for the cut to a whole
    // number.
    step(static_cast<int>((15.f + gate->getGateSize().height / 2.f) / 3.f) + 2);
    EXPECT_EQ(gate->getParent(), nullptr) << "gone half its height below the bottom edge";
}

TEST_F(BattleRequestsTest, ThePortalIsEnteredOnceAndCarriesTheBattlesPlace) {
    struct Case {
        int mode;
        int level;      // carried in the campaign
        int chlgLevel;  // carried in the challenge, with the clock
        int seconds;
    };
    bool first = true;
    // Both places are set in both rounds, so a value of the wrong mode would show. The campaign
    // carries level 7 and leaves the challenge at 1 and 0; the challenge carries stage 4 and 75
    // seconds.
    for (const Case& c : {Case{0, 7, 1, 0}, Case{1, 0, 4, 75}}) {
        SCOPED_TRACE(c.mode);
        // A battle enters the treasure stage once, so the second mode needs a new one; the new
        // set-up also resets the carried record.
        if (!first) restart();
        first = false;
        UserInfo* user = user_();
        user->setGameMode(c.mode);
        user->curLevel = 7;
        user->challengeStage = 4;
        battle->setChallengeSeconds(75);
        EnemyManager::getInstance()->setCurGroupIndex(6);
        plane->setIntensifyCount(2, 0.f, false, false);
        // A left-over score, so that the 0 below proves the entry clears it.
        BraidData::getInstance()->setScore(99);
        battle->braidDuobaoGateOpenCallback();
        BraidData* carried = BraidData::getInstance();
        EXPECT_EQ(carried->getScore(), 0);
        EXPECT_EQ(carried->getLevel(), c.level);
        EXPECT_EQ(carried->getChlgeLevel(), c.chlgLevel);
        EXPECT_EQ(carried->getChlgeSecond(), c.seconds);
        EXPECT_EQ(carried->getEnemyIndex(), 6);
        EXPECT_EQ(carried->getIntensifyCount(), 2);
        EXPECT_EQ(SceneManager::shareSceneManager()->getCurScene(), SCENE_DUOBAO);
        EXPECT_FALSE(EnemyManager::getInstance()->getUpdateSwitch());

        // 5 marks the record: a second entry that ran through would set the score back to 0.
        carried->setScore(5);
        battle->enterBraid(0);  // a second portal while the first closes
        EXPECT_EQ(carried->getScore(), 5);
    }
}

TEST_F(BattleRequestsTest, TheTreasureScoreBlinksBesideTheScoreAndIsThenAdded) {
    engine::ui::TextAtlas* score = engine::ui::TextAtlas::create();
    engine::Node* hud = engine::Node::create();
    battle->addChild(hud);
    hud->addChild(score, 4);
    score->setPosition(100.f, 800.f);
    battle->setScoreText(score);
    LevelData* record = LevelData::getInstance();
    record->setScoreTotal(1000);

    BraidData::getInstance()->setScore(0);
    battle->showScoreFromBraid();
    EXPECT_EQ(hud->getChildrenCount(), 1u);
    EXPECT_EQ(record->getScoreTotal(), 1000);

    BraidData::getInstance()->setScore(250);
    battle->showScoreFromBraid();
    ASSERT_EQ(hud->getChildrenCount(), 2u);
    auto* label = dynamic_cast<engine::ui::Text*>(hud->getChildren().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+250");
    EXPECT_EQ(label->getLocalZOrder(), 4);
    EXPECT_GT(label->getPositionX(), 130.f);
    EXPECT_EQ(label->getColor(), (engine::Color3B{0, 255, 0}));
    // The total changes when the blinking ends, between 2.4 and 2.6 seconds: 1000 and 250 make
    // 1250, the text follows, and the label is gone.
    stepSeconds(2.4f);
    EXPECT_EQ(record->getScoreTotal(), 1000);
    stepSeconds(0.2f);
    EXPECT_EQ(record->getScoreTotal(), 1250);
    EXPECT_EQ(record->getScoreHuanjing(), 250);
    EXPECT_EQ(score->getString(), "1250");
    EXPECT_EQ(hud->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace battletest
