/*
 * Plays the stage map through its handlers and reads the result from its nodes: which page it
 * opens on, the dots between stages, the look of each stage, the pop-ups, and the ways out. A map
 * shows four pages of eight stages, and stage indices run from 0 to 31. A short lock closes after
 * a tap and is shared with the bar at the top, so a test either waits it out, as tapStage does, or
 * calls the handler directly to meet it closed. Boss pop-ups need a file to load first and appear
 * some frames after the tap. Tests that open the map again go to another scene in between, so that
 * a new map is built.
 */
#include "scene/StageSelectLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "game/scene/StageMapFixture.h"
#include "scene/LayerJiaoXue.h"
#include "scene/TopNodeManager.h"

namespace {

using engine::Node;
using engine::Vec2;
using stagetest::StageMapTest;

// Takes the sprites directly under a stage node to be its path dots. The result is a separate
// list, so a caller can remove the dots while walking through it.
std::vector<engine::Sprite*> dots(Node* stage) {
    std::vector<engine::Sprite*> found;
    for (Node* child : stage->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found.push_back(sprite);
    return found;
}

// Reads the node's own flag and not that of its ancestors. A path that leads nowhere counts as not
// shown.
bool shown(Node* root, const char* path) {
    Node* node = engine::ui::seek<Node>(root, path);
    return node != nullptr && node->isVisible();
}

TEST_F(StageMapTest, OpensOnThePageOfTheCurrentStageAndPutsTheLaterPagesBack) {
    struct Case {
        int current;
        int page;
        size_t pagesAtFirst;
    };
    // The page is the stage index divided by 8: 7 is still on page 0, and 8 is on page 1. Opened
    // on page 1 or 2, the view holds just the pages up to that one at first, 2 or 3; opened on
    // page 0 or 3, it has four from the start.
    const Case cases[] = {{0, 0, 4}, {7, 0, 4}, {8, 1, 2}, {15, 1, 2}, {16, 2, 3}, {24, 3, 4}, {31, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // With the highest index at 31 each of these stages is open to the player.
        setHighest(31);
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        StageSelectLayer* screen = open(c.current);
        ASSERT_NE(screen, nullptr);
        engine::ui::PageView* view = screen->getPageView();
        EXPECT_EQ(view->getPageCount(), c.pagesAtFirst);
        EXPECT_EQ(screen->getShownPageIndex(), c.page);
        // The background moves left by one step for each page, so page 3 lies three steps from the
        // start.
        EXPECT_FLOAT_EQ(screen->getBackground()->getPosition().x,
                        screen->getBackgroundStart().x - StageSelectLayer::kBackgroundStep * c.page);
        // By now the pages held back on opening must be in the view again.
        stepSeconds(0.25f);
        ASSERT_EQ(view->getPageCount(), 4u);
        // Pages run 0 to 3 again, with stage numbers rising page by page.
        for (int p = 0; p < StageSelectLayer::kPageCount; ++p)
            EXPECT_EQ(screen->getStageButton(p * 8)->getParent(), view->getPage(p)) << p;
        EXPECT_EQ(view->getCurrentPageIndex(), c.page);
        // Page buttons: no left one on the first page, no right one on the last.
        EXPECT_EQ(screen->getRoot()->getChildByName("Button_215")->isVisible(), c.page > 0);
        EXPECT_EQ(screen->getRoot()->getChildByName("Button_215_Copy")->isVisible(), c.page < 3);
    }
    EXPECT_EQ(engine::assertFailureCount(), 0);
}

TEST_F(StageMapTest, TurningAPageMovesTheBackgroundThere) {
    StageSelectLayer* screen = open(0);
    ASSERT_NE(screen, nullptr);
    // The page index changes by the next frame, while the background slides and needs up to a
    // quarter of a second to arrive.
    screen->rightPageTouchEvent(nullptr);
    step();
    EXPECT_EQ(screen->getShownPageIndex(), 1);
    stepSeconds(0.25f);
    EXPECT_NEAR(screen->getBackground()->getPosition().x,
                screen->getBackgroundStart().x - StageSelectLayer::kBackgroundStep, 0.01f);
}

TEST_F(StageMapTest, PathDotsJoinStagesOfAPageEvery35Points) {
    StageSelectLayer* screen = open(0);
    ASSERT_NE(screen, nullptr);
    // Seven paths of five dots a page (the sample's stages stand 215 points apart): the first
    // stage of a page has no path to the stage before it.
    for (int page = 0; page < StageSelectLayer::kPageCount; ++page) {
        // Seven paths with five dots make 35. On a path of 215 points the dots lie at 35, 70, 105,
        // 140 and 175; one at 210 would be just 5 points from the next stage and is left out.
        size_t onPage = 0;
        for (int s = 0; s < 8; ++s) onPage += dots(screen->getStageNode(page * 8 + s)).size();
        EXPECT_EQ(onPage, 35u) << page;
    }
    struct Case {
        float distance;
        std::vector<float> at;
    };
    // The limits of the spacing: a dot needs at least 25 points left to the next stage. At
    // distance 60 the dot at 35 leaves exactly 25 and stays; at 59 it leaves 24 and is dropped. At
    // 100 the second dot, at 70, leaves 30.
    const Case cases[] = {{100.f, {35.f, 70.f}}, {60.f, {35.f}}, {59.f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Stage 2 lies to the left and below stage 1: stage 2 is the left end and holds the dots.
        Node* left = screen->getStageNode(2);
        // The dots of the last placement go first, so the count below holds only those that
        // initLevelState adds.
        for (engine::Sprite* dot : dots(left)) dot->removeFromParent();
        screen->getStageButton(1)->setPosition(Vec2{200.f, 300.f});
        // 0.6 and 0.8 are the sides of a right triangle with a long side of 1, so the buttons
        // stand exactly the given distance apart: for 100 the offset is 60 and 80.
        screen->getStageButton(2)->setPosition(Vec2{200.f - c.distance * 0.6f, 300.f - c.distance * 0.8f});
        screen->initLevelState(2);
        std::vector<engine::Sprite*> placed = dots(left);
        ASSERT_EQ(placed.size(), c.at.size());
        for (size_t k = 0; k < placed.size(); ++k) {
            // Dot positions are relative to the stage node that holds them, so their length is the
            // distance along the path from the left end.
            const Vec2 offset = placed[k]->getPosition();
            EXPECT_NEAR(std::sqrt(offset.x * offset.x + offset.y * offset.y), c.at[k], 0.01f);
            // 0.6 / 0.8 = 0.75: the dot lies on the line between the two stages.
            EXPECT_NEAR(offset.x / offset.y, 0.75f, 0.001f);
        }
    }
}

TEST_F(StageMapTest, StageLooksFollowTheNewestAndTheCurrentStage) {
    // With 5 as both the newest and the current stage, 3 and 4 are cleared, and 6 and 7 are
    // locked; 4 and 7 are boss stages.
    setHighest(5);
    StageSelectLayer* screen = open(5);
    ASSERT_NE(screen, nullptr);
    Node* newest = screen->getStageNode(5);
    EXPECT_TRUE(shown(newest, "Node_1/ProjectNode_2/ProjectNode_1"));
    EXPECT_FALSE(shown(newest, "Node_2"));
    EXPECT_TRUE(shown(screen->getStageNode(3), "Node_3"));      // cleared
    EXPECT_TRUE(shown(screen->getStageNode(6), "Node_2"));      // locked
    EXPECT_TRUE(shown(screen->getStageNode(7), "Node_5"));      // locked boss
    EXPECT_FALSE(shown(screen->getStageNode(4), "Node_1"));     // cleared boss
    // Numbers on normal stages only.
    EXPECT_NE(engine::ui::find<Node>(newest, "Node_1/ProjectNode_2/AtlasLabel_1"), nullptr);
    // Here find returns null because a boss stage has no number label at that path.
    EXPECT_EQ(engine::ui::find<Node>(screen->getStageNode(4), "Node_1/ProjectNode_1/AtlasLabel_1"), nullptr);

    // A boss stage made current: the newest stage keeps "Node_1" without its highlights.
    tapStage(screen, 4);
    EXPECT_EQ(user()->curLevel, 4);
    EXPECT_TRUE(shown(screen->getStageNode(4), "Node_1"));
    EXPECT_TRUE(shown(newest, "Node_1"));
    // The highlights belong to the current stage, and that is now stage 4.
    EXPECT_FALSE(shown(newest, "Node_1/ProjectNode_2/ProjectNode_1"));
}

TEST_F(StageMapTest, TheSharedBarBindsTheHeaderFitsTheBottomBarAndSharesTheLock) {
    setHighest(5);
    StageSelectLayer* screen = open(5);
    ASSERT_NE(screen, nullptr);
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), screen);
    EXPECT_EQ(bar->getHeader(), engine::ui::seek<Node>(screen->getRoot(), "ProjectNode_1"));
    ASSERT_NE(bar->getToggleButton(), nullptr);
    EXPECT_EQ(bar->getToggleButton()->getParent(), engine::ui::seek<Node>(screen->getRoot(), "ProjectNode_24"));
    ASSERT_NE(bar->getBottomBar()->getParent(), nullptr);
    // The bottom bar sits one level below the root, inside a node made to hold it.
    EXPECT_EQ(bar->getBottomBar()->getParent()->getParent(), screen->getRoot()) << "the host node";

    // A stage tap closes the lock for the bar's buttons too.
    tapStage(screen, 3);
    bar->friendClickEvent(nullptr);
    EXPECT_EQ(dialog(screen), nullptr);

    // A bar button opens its tip on the map and closes the lock for the stage buttons.
    stepSeconds(StageSelectLayer::kLockSeconds + 0.05f);
    bar->friendClickEvent(nullptr);
    ASSERT_NE(dialog(screen), nullptr);
    // With the tip gone, the closed lock is what stops the next tap.
    dialog(screen)->removeFromParent();
    // Calls the handler directly, since tapStage would first wait until the lock is open. The same
    // stage opens its pop-up as soon as tapStage has waited.
    screen->LevelBtnTouchEvent(screen->getStageButton(5));
    step();
    EXPECT_FALSE(screen->getPopupContainer()->isVisible());
    tapStage(screen, 5);
    EXPECT_TRUE(screen->getPopupContainer()->isVisible());
}

TEST_F(StageMapTest, TapsOnLockedClearedNewestAndBossStages) {
    setHighest(5);
    StageSelectLayer* screen = open(5);
    ASSERT_NE(screen, nullptr);

    // A locked stage answers with a tip and does not become the current one.
    tapStage(screen, 6);
    TipsLayer* tip = dialog(screen);
    ASSERT_NE(tip, nullptr);
    // The tip must carry a text node.
    EXPECT_EQ(tip->getTextBuf() != nullptr, true);
    EXPECT_EQ(user()->curLevel, 5);
    EXPECT_FALSE(screen->getPopupContainer()->isVisible());
    tip->removeFromParent();

    tapStage(screen, 3);  // cleared normal stage
    EXPECT_FALSE(screen->getPopupContainer()->isVisible());
    EXPECT_FALSE(screen->checkBtnEnable());  // the lock still closed

    tapStage(screen, 5);  // newest normal stage
    EXPECT_TRUE(screen->getPopupContainer()->isVisible());
    EXPECT_TRUE(screen->getNormalPanel()->isVisible());
    // The recommended power shown with the pop-up of stage index 5 in the sample tables.
    EXPECT_EQ(screen->getRecommendedPower(), 225);
    screen->popupBoxCloseTouchEvent(nullptr);  // within the lock: ignored
    EXPECT_TRUE(screen->getPopupContainer()->isVisible());
    // A quarter of a second outlasts the lock, so the same close call now works.
    stepSeconds(0.25f);
    screen->popupBoxCloseTouchEvent(nullptr);
    EXPECT_FALSE(screen->getPopupContainer()->isVisible());

    // A cleared boss stage: current at once, its pop-up once the boss file has loaded.
    tapStage(screen, 1);
    EXPECT_EQ(user()->curLevel, 1);
    // The boss file is loaded over the next frames, and the panel opens when it is there.
    step(2);
    EXPECT_TRUE(screen->getBossPanel()->isVisible());
    EXPECT_NE(screen->getBossPanel()->getChildByName(StageSelectLayer::kBossArmatureName), nullptr);
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isLoaded("boss/boss_2.ExportJson"));
    stepSeconds(0.25f);
    screen->popupBoxCloseTouchEvent(nullptr);
    // Closing takes the boss figure off the panel and unloads its file, so the next boss does not
    // add to what is held in memory.
    EXPECT_EQ(screen->getBossPanel()->getChildByName(StageSelectLayer::kBossArmatureName), nullptr);
    EXPECT_FALSE(engine::ArmatureDataManager::getInstance()->isLoaded("boss/boss_2.ExportJson"));
}

TEST_F(StageMapTest, ABossFileLoadedAfterTheMapIsGoneOpensNothing) {
    setHighest(5);
    StageSelectLayer* screen = open(5);
    ASSERT_NE(screen, nullptr);
    // The lock must be open here, or the tap would be refused and no load would start.
    stepSeconds(0.25f);
    // No frame may pass between this tap and the back press: the file has to be still loading when
    // the map goes.
    screen->LevelBtnTouchEvent(screen->getStageButton(4));
    screen->backTouchEvent(nullptr);
    step(3);  // the map is replaced and destroyed, then the file completes
    EXPECT_EQ(manager()->getCurScene(), SCENE_PLANE_SELECT);
    // The load does complete, which shows that its callback ran its course with the map already
    // gone.
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isLoaded("boss/boss_8.ExportJson"));
}

TEST_F(StageMapTest, DragsDisarmStageTapsUntilThePageSettles) {
    setHighest(5);
    StageSelectLayer* screen = open(5);
    ASSERT_NE(screen, nullptr);
    // tapStage waits for the lock, so the drag alone is the reason that this tap opens nothing.
    // The turning event of the page view arms the taps again.
    screen->levelViewTouchEventListener(screen->getPageView(), engine::ui::TouchEventType::MOVED);
    tapStage(screen, 5);
    EXPECT_FALSE(screen->getPopupContainer()->isVisible());
    screen->pageTurningEventCallback(screen->getPageView(), engine::ui::PageView::EventType::TURNING);
    tapStage(screen, 5);
    EXPECT_TRUE(screen->getPopupContainer()->isVisible());
}

TEST_F(StageMapTest, AStageAskedForOnEntryIsTurnedToAndOpened) {
    setHighest(31);
    // open sets the current stage to 0, and the requested index 9 replaces it: 9 / 8 is page 1,
    // and 9 % 8 = 1 is a boss place.
    StageSelectLayer* screen = open(0, 9);  // a boss stage on page 1
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(user()->curLevel, 9);
    EXPECT_EQ(screen->getShownPageIndex(), 1);
    // Two frames for the boss file, as after a tap.
    step(2);
    EXPECT_TRUE(screen->getBossPanel()->isVisible());
    EXPECT_EQ(engine::assertFailureCount(), 0);

    // Outside 0-31 nothing opens; it is reported.
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    step();
    // The first index past the end, one far past it, and a negative one. The map itself still
    // opens, on the current stage.
    for (int outside : {32, 40, -2}) {
        SCOPED_TRACE(outside);
        // Reset in each pass, so the count of 1 below belongs to this index alone.
        engine::resetAssertFailureCount();
        screen = open(0, outside);
        ASSERT_NE(screen, nullptr);
        step(2);
        EXPECT_FALSE(screen->getPopupContainer()->isVisible());
        EXPECT_EQ(user()->curLevel, 0);
        EXPECT_EQ(engine::assertFailureCount(), 1);
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
    }
}

TEST_F(StageMapTest, BottomButtonsLeaveOnceAndTheBackKeyClosesThePopUpFirst) {
    setHighest(0);
    StageSelectLayer* screen = open(0);
    ASSERT_NE(screen, nullptr);
    tapStage(screen, 0);
    ASSERT_TRUE(screen->getNormalPanel()->isVisible());
    // Waits for the lock that the stage tap closed, so that the back key is heard.
    stepSeconds(0.25f);
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_FALSE(screen->getPopupContainer()->isVisible());
    EXPECT_EQ(manager()->getCurScene(), SCENE_STAGE_SELECT);
    // With the pop-up closed, the second press leaves the map.
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(manager()->getCurScene(), SCENE_PLANE_SELECT);

    screen = open(0);
    // The three presses fall in a single frame, before the switch takes effect. The first one
    // wins, so the scene afterwards is the strengthening screen and not the reward or the plane
    // screen.
    inFrame([screen] {
        screen->qianghuaTouchEvent(nullptr);
        EXPECT_TRUE(screen->isLeaving());
        screen->jiangliBtnTouchEvent(nullptr);  // already leaving: nothing
        screen->backTouchEvent(nullptr);
    });
    EXPECT_EQ(manager()->getCurScene(), SCENE_INTENSIFY);
    // The manager remembers the map as the scene that was left.
    EXPECT_EQ(manager()->getProSceneType(), SCENE_STAGE_SELECT);
}

TEST_F(StageMapTest, TheBackKeyWaitsForTheTutorialAndForPopUpsAbove) {
    // A tutorial still under way at this progress value; the back key must not lead out of it.
    user()->setJiaoxueJindu(-28);
    open(0);
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(manager()->getCurScene(), SCENE_STAGE_SELECT);

    user()->setJiaoxueJindu(kTutorialDone);
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    step();
    open(0);
    // The two counters differ by one, which means that something above the map has used a key. The
    // next back press is spent on bringing them level again, and the one after it leaves the map.
    user()->setKeyEventCount(user()->getKeyEventLastNum() + 1);  // a pop-up took a key
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(manager()->getCurScene(), SCENE_STAGE_SELECT);
    EXPECT_EQ(user()->getKeyEventLastNum(), user()->getKeyEventCount());
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(manager()->getCurScene(), SCENE_PLANE_SELECT);
}

TEST_F(StageMapTest, TheFirstTutorialStepLeavesOnlyTheFirstPage) {
    user()->setJiaoxueJindu(-49);
    StageSelectLayer* screen = open(0);
    ASSERT_NE(screen, nullptr);
    // Long enough for the other pages to return in a normal opening. At this step they must stay
    // away, which leaves a single page to turn to.
    stepSeconds(0.5f);
    EXPECT_EQ(screen->getPageView()->getPageCount(), 1u);
    EXPECT_EQ(screen->getStageButton(0)->getLocalZOrder(), 30);
}

TEST_F(StageMapTest, TheTutorialOverlayPointsAtTheStageOfItsStep) {
    // The progress value, the stage that the overlay must point at, and the place of its arrow.
    struct Case {
        int step, stage;
        engine::Vec2 arrow;
    } cases[] = {{-49, 0, {110.f, 260.f}}, {-37, 1, {270.f, 300.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Set again in each pass, so the second case does not depend on what the overlay of the
        // first one left behind.
        user()->setJiaoxueMode(JIAOXUE_MODE_GUIDED);  // as every launch sets it
        user()->setJiaoxueJindu(c.step);
        setHighest(c.stage);
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        StageSelectLayer* screen = open(c.stage);
        ASSERT_NE(screen, nullptr);
        LayerJiaoXue* overlay = nullptr;
        // The overlay is a child of the first page, not of the map, so it is searched for there.
        for (engine::Node* child : screen->getPageView()->getPage(0)->getChildren())
            if (auto* found = dynamic_cast<LayerJiaoXue*>(child)) overlay = found;
        ASSERT_NE(overlay, nullptr);
        // Exactly one button and one node are lifted out: those of the stage to be tapped.
        ASSERT_EQ(overlay->getNeedShowBtns().size(), 1u);
        EXPECT_EQ(overlay->getNeedShowBtns()[0].get(), screen->getStageButton(c.stage));
        ASSERT_EQ(overlay->getNeedShowNodes().size(), 1u);
        EXPECT_EQ(overlay->getNeedShowNodes()[0].get(), screen->getStageNode(c.stage));
        // The stage has the higher order, so that it stands out above the overlay's mask.
        EXPECT_GT(screen->getStageNode(c.stage)->getLocalZOrder(), overlay->getLocalZOrder());
        EXPECT_TRUE(overlay->getMask()->isVisible());
        EXPECT_TRUE(overlay->getArrow()->isVisible());
        EXPECT_EQ(overlay->getArrow()->getPosition(), c.arrow);
    }
}

TEST(StageSelectLayerBoss, BossStagesArePlacesOneFourAndSevenOfAPage) {
    // Starts one below the first index and ends one past the last, where the answer must be no.
    // Inside the range the pattern repeats every eight stages: 1, 4 and 7, then 9, 12 and 15.
    for (int i = -1; i <= 32; ++i) {
        const bool boss = i >= 0 && i < 32 && (i % 8 == 1 || i % 8 == 4 || i % 8 == 7);
        EXPECT_EQ(StageSelectLayer::checkIsBossLevel(i), boss) << i;
    }
}

}  // namespace
