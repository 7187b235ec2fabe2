// The battle layer: its physics scene and build, the states from fly-in to fighting in every
// entry (launch, campaign, challenge, back from the treasure stage), steering by finger delta
// with the tutorial steps, the back key and the overlay requests, lives and the HUD rules, and
// what its destruction cleans up.
#include <gtest/gtest.h>

#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/armature/Armature.h"
#include "bullet/BarrageManager.h"
#include "engine/2d/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/scene/BattleFixture.h"
#include "scene/LayerJiaoXue.h"
#include "scene/MissonChallenge.h"
#include "scene/MissonTitle.h"
#include "scene/Pause.h"

namespace {

using battletest::BattleTest;
using engine::Vec2;

// build() finds the layer by its tag and a dynamic_cast, so null means the scene holds no
// MainGameLayer there. The assertion stops the test before the checks below dereference battle.
TEST_F(BattleTest, TheSceneHoldsTheEdgeBoxAndTheLayerWithTheActorsBuilt) {
    ASSERT_NE(build(), nullptr);
    engine::Scene* scene = battle->getScene();
    EXPECT_EQ(scene->getPhysicsWorld()->getGravity(), Vec2::ZERO);
    EXPECT_EQ(battle->getLocalZOrder(), 0);
    EXPECT_EQ(battle->getphysicsWorld(), scene->getPhysicsWorld());
    EXPECT_EQ(Plane::getCurInstance(), battle->getPlane());
    EXPECT_EQ(BarrageManager::getCurInstance(), battle->getBarrageManager());
    EXPECT_EQ(battle->getPlane()->getLocalZOrder(), MainGameLayer::kPlaneZOrder);
    EXPECT_EQ(battle->getPlane()->getPlanePhysicsBody()->getContactTestBitmask(), MainGameLayer::kPlaneContactMask);
    EXPECT_EQ(battle->getLayerMaps()->getLocalZOrder(), MainGameLayer::kBackgroundZOrder);
    EXPECT_EQ(battle->getHud()->getLocalZOrder(), MainGameLayer::kHudZOrder);
    EXPECT_FALSE(battle->getStormMask()->isVisible());
    // The waves run on a layer of their own that hangs under the battle layer, so it moves and
    // goes away with the battle.
    EXPECT_EQ(waves()->getLayer()->getParent(), battle);
}

// The timeline is checked just before and just after each change: at 0.5 s the glide is over but
// steering is off, at 0.7 s steering is on and the banner stands, and after the banner one second
// of STATE_READY passes before the waves are switched on.
TEST_F(BattleTest, ACampaignBattleFliesInShowsTheBannerAndStartsTheWavesOneSecondAfterIt) {
    build();
    EXPECT_EQ(battle->getCurState(), STATE_FLY_IN);
    // The plane starts 145 points above its fighting height and glides down to a third of the
    // visible height.
    EXPECT_FLOAT_EQ(planeAt().y, visible().height / 3.f + 145.f);
    EXPECT_TRUE(battle->getLayerMaps()->getCanBgMove());

    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(planeAt().y, visible().height / 3.f) << "the glide takes 0.4 s and stops there";
    EXPECT_FALSE(battle->getPlaneMoveState()) << "no steering in the first 0.6 s";
    EXPECT_EQ(childOf<MissonTitle>(), nullptr);

    stepSeconds(0.2f);
    EXPECT_TRUE(battle->getPlaneMoveState());
    EXPECT_EQ(battle->getCurState(), STATE_TITLE);
    MissonTitle* banner = childOf<MissonTitle>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getPosition(), Vec2(240.f, 500.f));
    EXPECT_EQ(banner->getLocalZOrder(), MainGameLayer::kBannerZOrder);
    EXPECT_FALSE(waves()->getUpdateSwitch());

    // The banner's timeline (180 frames without its layout file) ends the title.
    for (int i = 0; i < 400 && battle->getCurState() == STATE_TITLE; ++i) step();
    // The loop above gives up after 400 frames, well past the banner's 180, so a title that never
    // ends fails here instead of hanging the run.
    EXPECT_EQ(battle->getCurState(), STATE_READY);
    EXPECT_EQ(childOf<MissonTitle>(), nullptr) << "the banner removed itself";
    // 0.9 s and then 0.15 s put the two checks at 0.9 s and 1.05 s, on either side of the
    // one-second wait.
    stepSeconds(0.9f);
    EXPECT_EQ(battle->getCurState(), STATE_READY);
    EXPECT_FALSE(waves()->getUpdateSwitch());
    stepSeconds(0.15f);
    EXPECT_EQ(battle->getCurState(), STATE_FIGHTING);
    EXPECT_TRUE(waves()->getUpdateSwitch());
}

// A battle whose level banner cannot be built.
class NoBannerBattle : public MainGameLayer {
public:
    // Gives the subclass its own create(); the inherited one would build a plain MainGameLayer
    // whose banner is not overridden.
    ENGINE_CREATE_FUNC(NoBannerBattle)
    MissonTitle* createLevelBanner(int) override { return nullptr; }
};

// The title normally ends with the banner's timeline. With no banner nothing would end it, so the
// battle has to go on to STATE_READY by itself, or the waves would never start.
TEST_F(BattleTest, WithoutItsBannerABattleStillLeavesTheTitleAndStartsTheWaves) {
    // The scene is put together by hand because build() goes through MainGameLayer::scene(), which
    // takes no subclass. The layer gets the physics world before it is added and run, and the same
    // tag as in a normal battle.
    engine::Scene* scene = engine::Scene::createWithPhysics();
    auto* layer = NoBannerBattle::create();
    ASSERT_NE(layer, nullptr);
    layer->setphysicsWorld(scene->getPhysicsWorld());
    scene->addChild(layer, 0, MainGameLayer::kLayerTag);
    runScene(scene);
    // build() was not called, so the fixture's pointer is set here; planeAt() and childOf() read
    // it.
    battle = layer;
    // The counter may already stand above zero from earlier work in this process, so only its
    // growth is compared: the missing banner must be reported as an assertion failure without
    // stopping the battle.
    const int reported = engine::assertFailureCount();
    stepSeconds(0.7f);
    EXPECT_EQ(battle->getCurState(), STATE_READY) << "the title does not wait for a banner that never comes";
    EXPECT_GT(engine::assertFailureCount(), reported);
    stepSeconds(1.05f);
    EXPECT_EQ(battle->getCurState(), STATE_FIGHTING);
    EXPECT_TRUE(waves()->getUpdateSwitch());
}

// SetUp marks the launch as already shown, so the other tests skip it; this one clears the mark
// before build(), which reads it and sets it again.
TEST_F(BattleTest, TheFirstBattleOfTheProcessPlaysTheLaunchAndSpeedsTheBackgroundUp) {
    user()->setShowLanchingAnim(false);
    build();
    EXPECT_EQ(battle->getCurState(), STATE_LAUNCHING);
    ASSERT_NE(battle->getLaunchArmature(), nullptr);
    EXPECT_TRUE(user()->getShowLanchingAnim()) << "once per process";

    // Each movement of an armature without its description lasts 0.5 s.
    stepSeconds(0.55f);
    // 0.55 s is just past the single 0.5 s movement, so the armature has ended and the plane
    // itself takes over, with the background at triple speed.
    EXPECT_EQ(battle->getCurState(), STATE_LAUNCH_OUT);
    EXPECT_TRUE(battle->getPlane()->isVisible());
    EXPECT_FLOAT_EQ(battle->getLayerMaps()->getSpeedTimes(), 3.f);
    stepSeconds(1.f);
    EXPECT_NEAR(planeAt().y, 700.f, 30.f);
    stepSeconds(1.f);
    // By now 2.55 s have run: 0.5 s of launch, 2 s of flying out and about 0.05 s of the fly-in.
    EXPECT_EQ(battle->getCurState(), STATE_FLY_IN) << "2 s after the launch ended";
    EXPECT_EQ(battle->getLaunchArmature(), nullptr);
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(battle->getLayerMaps()->getSpeedTimes(), 1.f);
    stepSeconds(0.3f);
    // About 0.65 s into the fly-in, the glide has reached its end height, the same one a battle
    // without a launch uses.
    EXPECT_FLOAT_EQ(planeAt().y, visible().height / 3.f);
}

// Unlike the campaign's glide down from above, the challenge moves the plane upwards by a speed,
// so a long frame could overshoot; the target height has to act as a limit.
TEST_F(BattleTest, AChallengeBattleRisesFromBelowAndWaitsOneSecondAfterItsBanner) {
    user()->setGameMode(1);
    build();
    // The position is the plane's centre, so half its height below zero places it just under the
    // lower screen edge.
    EXPECT_FLOAT_EQ(planeAt().y, -battle->getPlane()->getPlaneSize().height / 2.f);
    EXPECT_GT(battle->getPlaneMoveSpeed(), 0.f);
    // A frame of a quarter second never carries the plane past its height.
    engine::Director::getInstance()->mainLoop(0.25f);
    // Two frames of 0.25 s make 0.5 s, enough to arrive; the exact height afterwards shows that
    // the last step was cut short.
    engine::Director::getInstance()->mainLoop(0.25f);
    EXPECT_FLOAT_EQ(planeAt().y, visible().height / 3.f);
    stepSeconds(0.2f);
    EXPECT_EQ(battle->getCurState(), STATE_TITLE);
    EXPECT_NE(childOf<MissonChallenge>(), nullptr);
    EXPECT_EQ(user()->challengeStage, 1);
    stepSeconds(1.05f);
    // After its banner's second the challenge stands in STATE_READY, not yet in STATE_FIGHTING.
    EXPECT_EQ(battle->getCurState(), STATE_READY);
}

TEST_F(BattleTest, ABattleRebuiltAfterTheTreasureStageFightsAtOnce) {
    // Has to be set before build(), because the entry state, steering and the wave switch are
    // already decided when build() returns.
    BraidData::getInstance()->setBraidIdentify(BraidData::kBraidBack);
    build();
    EXPECT_EQ(battle->getCurState(), STATE_BACK_FROM_BRAID);
    EXPECT_TRUE(battle->getPlaneMoveState());
    EXPECT_TRUE(waves()->getUpdateSwitch());
    EXPECT_EQ(planeAt(), Vec2(visible().width / 2.f, visible().height / 3.f));
    step();
    // One frame is enough: neither the fly-in nor the banner nor the one-second wait is played
    // again.
    EXPECT_EQ(battle->getCurState(), STATE_FIGHTING);
}

// The plane follows the difference between two finger positions, never the finger itself, so it
// does not jump under the finger. This needs a recorded position first, which a touch begun while
// steering was off does not leave.
TEST_F(BattleTest, SteeringMovesThePlaneByTheFingersDeltaFromTheFirstMoveAfterItIsEnabled) {
    build();
    touchBegan({100.f, 100.f});  // steering still off: ignored
    stepSeconds(0.7f);
    ASSERT_TRUE(battle->getPlaneMoveState());
    const Vec2 start = planeAt();
    touchMoved({120.f, 110.f});
    EXPECT_EQ(planeAt(), start) << "the first move only records the finger";
    // From the recorded (120, 110) to (150, 90) the finger moves by (30, -20), and so does the
    // plane.
    touchMoved({150.f, 90.f});
    EXPECT_EQ(planeAt(), start + Vec2(30.f, -20.f));
    touchEnded({150.f, 90.f});
    EXPECT_FALSE(battle->getIsTouching());
    // With steering on, the touch's start is recorded at once, so the very next move counts: 10
    // points to the left turn the offset of 30 into 20.
    touchBegan({300.f, 300.f});
    touchMoved({290.f, 300.f});
    EXPECT_EQ(planeAt(), start + Vec2(20.f, -20.f));
    // Kept 20 points inside the screen.
    touchMoved({-2000.f, 300.f});
    // The finger went 2290 points to the left, but the plane stops at x = 20.
    EXPECT_FLOAT_EQ(planeAt().x, 20.f);
}

// Step -47 holds the plane still under a drag; step -48 lets the drag through and also ends the
// title, so the player's first move starts the countdown to the waves.
TEST_F(BattleTest, TutorialStepsFreezeDraggingOrLetTheFirstDragStartTheWaves) {
    build();
    stepSeconds(0.7f);
    const Vec2 start = planeAt();
    // The frozen move to x = 140 does not replace the recorded x = 100. That is why the next move,
    // to 150, shifts the plane by 50 and not by 10.
    user()->setJiaoxueJindu(-47);
    touchBegan({100.f, 100.f});
    touchMoved({140.f, 100.f});
    EXPECT_EQ(planeAt(), start);

    user()->setJiaoxueJindu(-48);
    // Taken before the drag, because the change to STATE_READY must carry this time over instead
    // of starting again from zero.
    const float spent = battle->getStateTime();
    ASSERT_GT(spent, 0.6f);
    touchMoved({150.f, 100.f});
    EXPECT_EQ(planeAt(), start + Vec2(50.f, 0.f)) << "measured from the last recorded position";
    EXPECT_EQ(battle->getCurState(), STATE_READY);
    EXPECT_NEAR(battle->getStateTime(), spent + kFrameSeconds, 1e-4f) << "the time already spent counts";
    // With 0.7 s spent, for example, this steps 0.25 s and ends at 0.95 s plus the one frame of
    // the move, still below 1 s; the 0.1 s after it crosses the limit.
    stepSeconds(0.95f - spent);
    EXPECT_EQ(battle->getCurState(), STATE_READY);
    stepSeconds(0.1f);
    EXPECT_EQ(battle->getCurState(), STATE_FIGHTING) << "1 s of fly-in and wait together";
}

// The first two campaign stages get no back key listener. The stage limit belongs to mode 0 alone:
// mode 2 listens on stage 0 too.
TEST_F(BattleTest, TheBackKeyAsksForOnePauseOverlayFromTheThirdCampaignStageOn) {
    struct Case {
        int mode;
        int stage;
        bool listened;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, false}, Case{0, 2, true}, Case{2, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " stage " << c.stage);
        user()->setGameMode(c.mode);
        user()->curLevel = c.stage;
        build();
        EXPECT_EQ(battle->hasBackKeyListener(), c.listened);
    }
    user()->setGameMode(0);
    user()->curLevel = battletest::kStageWithoutStory;
    build();
    // Kept to tell the battle's own scene from the overlay's, which runs in its place while the
    // pause is shown.
    engine::Scene* battleScene = battle->getScene();
    // The pause button and the back key in one frame: one overlay.
    battle->pauseGame();
    // Both requests arrive before the battle's next update. If each opened an overlay, the single
    // doResume() below would not bring the battle scene back.
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    step();
    EXPECT_TRUE(Pause::getInstance()->isPaused());
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), battleScene);
    Pause::getInstance()->doResume();
    step();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), battleScene);
    EXPECT_FALSE(battle->getNeedShowPause());

    // A pop-up took the key first: only the counters are brought level.
    user()->setKeyEventCount(user()->getKeyEventLastNum() + 1);
    // The count is now one ahead of the last number handled, which marks this key press as already
    // used by something else.
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(user()->getKeyEventLastNum(), user()->getKeyEventCount());
    EXPECT_FALSE(Pause::getInstance()->isPaused());
}

TEST_F(BattleTest, TheHudsPauseButtonOpensThePauseOverlay) {
    build();
    stepSeconds(0.7f);
    ASSERT_TRUE(clickWidget("ProjectNode_1/Button_1", battle->getHud()));
    // As after pauseGame(), the overlay is looked for one frame later, not inside the click.
    step();
    EXPECT_TRUE(Pause::getInstance()->isPaused());
}

// A request is used up by the update that meets it, even if that update cannot open the overlay.
// Otherwise the pause would pop up by itself once the director resumes.
TEST_F(BattleTest, ARequestMetWhileTheDirectorIsPausedIsDropped) {
    build();
    battle->pauseGame();
    engine::Director::getInstance()->pause();
    // Called by hand, so that an update certainly meets the request while the director is paused.
    battle->layerUpdate(0.f);
    engine::Director::getInstance()->resume();
    step();
    EXPECT_FALSE(Pause::getInstance()->isPaused());
}

// With identify 0 the stored count is raised to at least 2: 0 and 1 become 2, 3 stays. With
// identify 2 it is kept even when it is 1 or 0, so returning to a battle gives no free lives.
TEST_F(BattleTest, AFreshBattleStartsWithAtLeastTwoLivesAndARebuiltOneKeepsItsCount) {
    struct Case {
        int stored;
        int identify;
        int lives;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{1, 0, 2}, Case{3, 0, 3}, Case{1, 2, 1}, Case{0, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.stored << " stored, identify " << c.identify);
        user()->setIntegerUserInfo(userkey::kLifeNum, c.stored);
        BraidData::getInstance()->setBraidIdentify(static_cast<BraidData::BRAID_STATE>(c.identify));
        build();
        EXPECT_EQ(user()->lifeNum, c.lives);
        // The raised count is written back to the stored value too, not only to the field in
        // memory.
        EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kLifeNum), c.lives);
        // One sprite per life, 50 points apart from x = 21, so three lives stand at 21, 71 and
        // 121; zero lives leave the list empty.
        ASSERT_EQ(battle->getLifeSprites().size(), static_cast<size_t>(c.lives));
        for (int i = 0; i < c.lives; ++i)
            EXPECT_EQ(battle->getLifeSprites()[static_cast<size_t>(i)]->getPosition(), Vec2(21.f + 50.f * i, 783.f));
    }
}

// Visibility and content are separate: the hidden skill nodes still get their stored numbers, so
// these are right as soon as the nodes are shown.
TEST_F(BattleTest, TheHudHidesTheSkillsBeforeTheirLessonAndTheClockOutsideClockStages) {
    user()->setIntegerUserInfo(userkey::kBishaNum, 4);
    user()->setIntegerUserInfo(userkey::kCibaoNum, 7);
    user()->setBoolUserInfo(userkey::kChufaBomb, false);
    build();
    EXPECT_FALSE(battle->getBishaNode()->isVisible());
    EXPECT_FALSE(battle->getCibaoNode()->isVisible());
    EXPECT_EQ(user()->bishaNum, 4);
    EXPECT_EQ(battle->getBishaNumText()->getString(), "4");
    EXPECT_EQ(battle->getCibaoNumText()->getString(), "7");
    // curLevel counts from zero, so index 2 reads as stage 3.
    EXPECT_EQ(battle->getGuanqiaText()->getString(), "3");
    // Anchored at its right edge, the number grows to the left when it gets more digits.
    EXPECT_EQ(battle->getGuanqiaText()->getAnchorPoint(), Vec2(1.f, 0.5f));
    EXPECT_FALSE(battle->getChallengeTimeText()->isVisible());

    user()->setBoolUserInfo(userkey::kChufaBomb, true);
    user()->setGameMode(1);
    build();
    EXPECT_TRUE(battle->getBishaNode()->isVisible());
    EXPECT_TRUE(battle->getChallengeTimeText()->isVisible()) << "the challenge shows its clock";
    EXPECT_EQ(battle->getChallengeTimeText()->getString(), "00:00");

    // Modes 2 and 3 show neither the stage number nor the clock.
    for (int mode : {2, 3}) {
        user()->setGameMode(mode);
        build();
        EXPECT_FALSE(battle->getChallengeTimeText()->isVisible());
        EXPECT_FALSE(battle->getGuanqiaText()->isVisible());
    }
}

// Triggers that act on the battle would be left with a destroyed layer if they stayed registered,
// so the layer has to take them out of the shared LogicManager itself.
TEST_F(BattleTest, DestroyingTheLayerErasesItsOwnTriggersAndEndsTheAssist) {
    user()->setGameMode(1);
    user()->zhuzhanSelected = true;
    build();
    EXPECT_NE(battle->getZhuzhanNode(), nullptr);
    LogicManager* triggers = LogicManager::getInstance();
    for (int id : {1, 2, 3}) EXPECT_TRUE(triggers->hasLogic(id)) << id;
    int fed = 0;
    triggers->addLogic(MainGameLayer::kTriggerAware, [&fed](logicParam*) { ++fed; });

    // Replacing the running scene drops the battle, and battle is a dangling pointer from here on;
    // the checks below ask only the shared managers.
    runScene(engine::Scene::create());
    step();
    // The door and the bar act on the battle; the gift triggers outlive it (the treasure
    // stage and the challenge result feed them) and act on the running scene only.
    for (int id : {1, 2}) EXPECT_FALSE(triggers->hasLogic(id)) << id;
    for (int id : {3, 4}) EXPECT_TRUE(triggers->hasLogic(id)) << id;
    EXPECT_FALSE(user()->zhuzhanSelected);
    EXPECT_EQ(EnemyManager::peekInstance(), nullptr) << "the wave director went with the layer";
    // These triggers outlive the battle by design, so the test removes them itself and leaves none
    // behind in the shared manager.
    for (int id : {3, 4}) triggers->eraseLogic(id);
}

}  // namespace
