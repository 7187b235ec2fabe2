// The tutorial overlay on the menu screens: the hub, stage map, hangar, result and task screens
// create it and feed it as they do, through its public calls; and the one-time introductions.
#include "scene/LayerJiaoXue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/UserInfoKeys.h"
#include "engine/2d/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scene/StoryFixture.h"
#include "scene/SceneManager.h"

namespace {

using engine::Vec2;
using storytest::expectAt;
using engine::ui::Button;

// The dialogs that close on a touch take it wherever it lands, so one fixed point serves those
// tests; a step that wants a certain button is driven with clickWidget() instead.
const Vec2 kAnywhere{240.f, 600.f};
// The extra tenth of a second carries the stepping past the end of the slide, so positions are
// compared at rest and whatever follows the slide has run.
constexpr float kSlide = LayerJiaoXue::kSlideSeconds + 0.1f;

class LayerJiaoXueTest : public storytest::StoryTest {
protected:
    // SceneManager is a singleton that outlives a test. Dropping it here makes getCurScene()
    // report what this test itself switched to.
    void SetUp() override {
        StoryTest::SetUp();
        SceneManager::destroyInstance();
    }
    void TearDown() override {
        StoryTest::TearDown();
        SceneManager::destroyInstance();
    }

    // Fetched anew on each call because some tests destroy the UserInfo instance midway; a pointer
    // kept from before would dangle.
    static UserInfo* user() { return UserInfo::getInstance(); }
    static int step() { return user()->getJiaoxueJindu(); }
    // The saved step, which can lag behind the one in memory: some steps save at once, others
    // after the dialog has left. The tests compare both to pin down when the saving happens.
    static int storedStep() { return user()->getIntegerKeyInfo(userkey::kTutorialStep); }

    // A screen at `step` creates the overlay (guided mode) and adds it.
    LayerJiaoXue* open(int at, bool resume = false) {
        // Step and mode must be set before create(), which builds the dialog from them.
        user()->setJiaoxueJindu(at);
        user()->setJiaoxueMode(JIAOXUE_MODE_GUIDED);
        user()->setJiaoxueResume(resume);
        LayerJiaoXue* overlay = LayerJiaoXue::create();
        // The screen keeps the overlay alive and the caller gets a plain pointer, so a test that
        // reads the overlay after it removed itself must hold a RefPtr.
        screen()->addChild(overlay);
        return overlay;
    }
    // A button of the screen, beside the overlay.
    Button* widget() {
        Button* button = Button::create();
        // Local z-orders compare between siblings, so the button has to share the overlay's parent
        // for the lift to mean anything.
        screen()->addChild(button);
        return button;
    }
    void touch() {
        // No frame runs between press and release, so a slide started by the touch has not moved
        // yet; callers step the time before they check positions.
        touchBegan(kAnywhere);
        touchEnded(kAnywhere);
    }
    using testkit::EngineTest::step;
};

TEST_F(LayerJiaoXueTest, ANewPlayerIsWelcomedOnTheHubAndPointedAtTheStageMapButton) {
    // The next user() call builds a fresh instance, which shows the step a player without a saved
    // one starts at.
    UserInfo::destroyInstance();
    EXPECT_EQ(step(), JIAOXUE_WELCOME) << "a first run starts the tutorial";
    LayerJiaoXue* overlay = open(JIAOXUE_WELCOME);
    Button* stageMap = widget();
    overlay->addNeedShowBtn(stageMap);
    EXPECT_EQ(overlay->getLocalZOrder(), LayerJiaoXue::kZOrder);
    // The dialog starts 480 left of its resting x of 240. Each slide adds 480, which gives -240,
    // 240, 720 and then 1200 in the checks below.
    expectAt(overlay->getDialog(), {-240.f, 500.f});
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(overlay->getButton(n)->isVisible()) << n;
    EXPECT_TRUE(overlay->isWaitTouch());
    stepSeconds(kSlide);
    expectAt(overlay->getDialog(), {240.f, 500.f});
    EXPECT_NE(overlay->getText()->getString().find("first test flight"), std::string::npos);
    EXPECT_FALSE(overlay->getArrow()->isVisible());

    // Any touch slides the dialog out and points at the lifted button; the screen gets none.
    touch();
    stepSeconds(kSlide);
    expectAt(overlay->getDialog(), {720.f, 500.f});
    EXPECT_TRUE(overlay->getArrow()->isVisible());
    expectAt(overlay->getArrow(), {420.f, 130.f});
    EXPECT_EQ(stageMap->getLocalZOrder(), LayerJiaoXue::kLiftedZOrder);
    EXPECT_EQ(screenTouches(), 0);
    // Further touches only slide the hidden dialog further.
    touch();
    stepSeconds(kSlide);
    expectAt(overlay->getDialog(), {1200.f, 500.f});
    // Touches do not move this step on. The hub does that when its button is tapped, which the
    // test imitates by setting the step itself.
    EXPECT_EQ(step(), JIAOXUE_WELCOME);

    // The player taps the button, the hub moves on and the stage map points at the first stage.
    user()->setJiaoxueJindu(JIAOXUE_FIRST_STAGE);
    LayerJiaoXue* onMap = open(JIAOXUE_FIRST_STAGE);
    Button* firstStage = widget();
    onMap->addNeedShowBtn(firstStage);
    // This step has no dialog to wait for, so the screen asks for the arrow directly and the
    // overlay does not wait for a touch.
    onMap->showNeedShowBtn();
    expectAt(onMap->getArrow(), {110.f, 260.f});
    EXPECT_EQ(firstStage->getLocalZOrder(), LayerJiaoXue::kLiftedZOrder);
    EXPECT_FALSE(onMap->isWaitTouch());
}

TEST_F(LayerJiaoXueTest, TheArrowAndTheLiftedWidgetsByStep) {
    struct Case {
        int step;
        // Picks between two targets for the same step: JIAOXUE_HANGAR_BUTTON points at (240, 150)
        // with the flag and at (420, 130) without it.
        bool resume;
        Vec2 arrow;
        // A 0 for first or node means it was left alone, while a 0 for second means the call
        // lowered it from 30. For example, JIAOXUE_WING_UPGRADE raises the first button and drops
        // the second.
        int first, second, node;  // z-orders after the lift (all start at 0, the second at 30)
    };
    const Case cases[] = {
        {JIAOXUE_FIRST_STAGE, false, {110.f, 260.f}, 30, 30, 30},
        {JIAOXUE_HANGAR_BUTTON, true, {240.f, 150.f}, 30, 30, 30},
        {JIAOXUE_HANGAR_BUTTON, false, {420.f, 130.f}, 30, 30, 30},
        {JIAOXUE_UPGRADE, false, {240.f, 150.f}, 30, 30, 0},
        {JIAOXUE_VIEW_CHANGE, false, {420.f, 130.f}, 0, 30, 0},
        {JIAOXUE_WING_UPGRADE, false, {240.f, 150.f}, 30, 0, 0},
        {JIAOXUE_SECOND_STAGE, true, {420.f, 130.f}, 30, 30, 30},
        {JIAOXUE_SECOND_STAGE, false, {270.f, 300.f}, 30, 30, 30},
        {JIAOXUE_CLAIM_FIRST, false, {382.78f, 750.f}, 30, 30, 0},
        {JIAOXUE_UNFINISHED_QUEST, false, {420.f, 200.f}, 30, 30, 30},
        {JIAOXUE_GO_BUTTON, false, {382.78f, 750.f}, 31, 31, 30},
        {JIAOXUE_EVOLUTION, false, {240.f, 150.f}, 30, 30, 30},
        {JIAOXUE_CLOSED, false, {0.f, 0.f}, 30, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + (c.resume ? " on the hub" : ""));
        user()->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);  // builds no dialog
        user()->setJiaoxueJindu(c.step);
        user()->setJiaoxueResume(c.resume);
        LayerJiaoXue* overlay = LayerJiaoXue::create();
        screen()->addChild(overlay);
        // The introduction mode was needed for create() alone; the lift below runs in the mode the
        // tutorial screens use.
        user()->setJiaoxueMode(JIAOXUE_MODE_GUIDED);
        Button* first = widget();
        Button* second = widget();
        // Starting raised makes lowering visible: had it begun at 0, the rows that expect 0 would
        // pass even if the call never touched it.
        second->setLocalZOrder(30);
        engine::Node* node = engine::Node::create();
        screen()->addChild(node);
        overlay->addNeedShowBtn(first);
        overlay->addNeedShowBtn(second);
        overlay->addNeedShowNode(node);
        EXPECT_EQ(first->getLocalZOrder(), 0) << "registering lifts nothing";
        overlay->showNeedShowBtn();
        expectAt(overlay->getArrow(), c.arrow);
        EXPECT_TRUE(overlay->getArrow()->isVisible());
        EXPECT_EQ(first->getLocalZOrder(), c.first);
        EXPECT_EQ(second->getLocalZOrder(), c.second);
        EXPECT_EQ(node->getLocalZOrder(), c.node);
        // The flag is used up by one call, also in the rows that set it, so the next overlay goes
        // back to the usual target.
        EXPECT_FALSE(user()->getJiaoxueResume());
        // Each row builds its own overlay; without this the earlier ones would pile up on the same
        // screen.
        overlay->removeFromParent();
    }
}

TEST_F(LayerJiaoXueTest, HangarStepsFromItsDialogToTheStageMap) {
    LayerJiaoXue* overlay = open(JIAOXUE_HANGAR);
    Button* upgrade = widget();
    Button* viewChange = widget();
    // The order of registration matters: the overlay tells the buttons apart by position, lifting
    // the first for JIAOXUE_UPGRADE and the second for JIAOXUE_VIEW_CHANGE.
    overlay->addNeedShowBtn(upgrade);
    overlay->addNeedShowBtn(viewChange);
    EXPECT_TRUE(overlay->getMask()->isVisible());
    touch();  // before the dialog is in: nothing
    EXPECT_EQ(step(), JIAOXUE_HANGAR);
    stepSeconds(kSlide);
    touch();
    EXPECT_EQ(step(), JIAOXUE_UPGRADE);
    // The touch changes the step at once, but the arrow and the lift are checked after the dialog
    // has had time to slide out.
    stepSeconds(kSlide);
    EXPECT_FALSE(overlay->getDialog()->isVisible());
    expectAt(overlay->getArrow(), {240.f, 150.f});
    EXPECT_EQ(upgrade->getLocalZOrder(), 30);

    // The screen calls this when the player has done what the arrow asked for. It moves the step
    // on, hides the arrow, puts the lifted button back to 0 and brings in the next dialog. The
    // registered buttons stay known here: viewChange is lifted later without being added again.
    overlay->hideTheJiaoxue();  // the hangar's upgrade
    EXPECT_EQ(step(), JIAOXUE_WING_UPGRADE_INFO);
    EXPECT_FALSE(overlay->getArrow()->isVisible());
    EXPECT_EQ(upgrade->getLocalZOrder(), 0);
    EXPECT_TRUE(overlay->getDialog()->isVisible());
    stepSeconds(kSlide);
    expectAt(overlay->getDialog(), {240.f, 500.f});
    EXPECT_EQ(overlay->getText()->getString(), "Upgrading wingman will increase your power.");
    EXPECT_TRUE(overlay->getNextHint()->isVisible());
    touch();
    EXPECT_EQ(step(), JIAOXUE_VIEW_CHANGE);
    stepSeconds(kSlide);
    expectAt(overlay->getArrow(), {420.f, 130.f});
    EXPECT_EQ(viewChange->getLocalZOrder(), 30);

    // The hangar switches to the wing planes, then the player upgrades one.
    user()->setJiaoxueJindu(JIAOXUE_WING_UPGRADE);
    overlay->showNeedShowBtn();
    // The button raised by the step before is lowered in the same call, so just the current target
    // stands out.
    EXPECT_EQ(viewChange->getLocalZOrder(), 0);
    EXPECT_EQ(upgrade->getLocalZOrder(), 30);
    overlay->hideTheJiaoxue();
    EXPECT_EQ(step(), JIAOXUE_TO_STAGES);
    stepSeconds(kSlide);
    touch();
    EXPECT_EQ(step(), JIAOXUE_SECOND_STAGE);
    EXPECT_EQ(storedStep(), JIAOXUE_WELCOME) << "stored only once the dialog has left";
    stepSeconds(kSlide);
    EXPECT_EQ(storedStep(), JIAOXUE_SECOND_STAGE);
    EXPECT_EQ(SceneManager::shareSceneManager()->getCurScene(), SCENE_STAGE_SELECT);
    // The whole list is compared, so an extra or reordered event fails the test as well as an
    // absent one.
    EXPECT_EQ(events(), (std::vector<std::string>{"guide_4", "guide_5", "guide_6"}));
}

TEST_F(LayerJiaoXueTest, TheQuestDialogsNextButtonOpensTheHub) {
    // The result screen after the second stage.
    LayerJiaoXue* result = open(JIAOXUE_QUEST);
    Button* next = result->getButton(2);
    EXPECT_TRUE(next->isVisible());
    // The button can be seen during the slide but not pressed until the dialog is at rest.
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->getChildrenCount(), 1u) << "caption picture";
    stepSeconds(kSlide);
    EXPECT_TRUE(next->isEnabled());
    // An assertion, because the step and scene checks below mean nothing if the click reached no
    // button.
    ASSERT_TRUE(clickWidget("Button_2", result->getDialog()));
    step();
    EXPECT_EQ(step(), JIAOXUE_CLAIM_FIRST);
    EXPECT_EQ(SceneManager::shareSceneManager()->getCurScene(), SCENE_PLANE_SELECT);
}

TEST_F(LayerJiaoXueTest, TaskStepsLeadToTheHangar) {
    // The task screen, twice a claim button.
    LayerJiaoXue* tasks = open(JIAOXUE_CLAIM_FIRST);
    Button* claim = widget();
    tasks->addNeedShowBtn(claim);
    tasks->showNeedShowBtn();
    expectAt(tasks->getArrow(), {382.78f, 750.f});
    // Claiming saves the new step immediately, unlike the hangar's last dialog, which saves after
    // it has left.
    tasks->hideTheJiaoxue();
    EXPECT_EQ(step(), JIAOXUE_CLAIM_SECOND);
    EXPECT_EQ(storedStep(), JIAOXUE_CLAIM_SECOND);
    EXPECT_FALSE(tasks->getArrow()->isVisible());
    Button* claimAgain = widget();
    tasks->addNeedShowBtn(claimAgain);
    // The same overlay serves several steps in a row: the screen registers the new target and then
    // resumes. This step needs no touch, so the lift is there without a frame being stepped.
    tasks->resumeDuihua();
    EXPECT_EQ(claimAgain->getLocalZOrder(), 30) << "the list was emptied: the new button is the first";
    tasks->hideTheJiaoxue();
    EXPECT_EQ(storedStep(), JIAOXUE_UNFINISHED_QUEST);

    // The unfinished quest: the dialog slides in from where it stands, then the go button.
    engine::Node* task = engine::Node::create();
    screen()->addChild(task);
    Button* go = widget();
    // Nodes and buttons are registered separately because this step lifts them differently: the
    // task goes to 30 and its go button to 31, which keeps the button in front of the task it
    // belongs to.
    tasks->addNeedShowNode(task);
    tasks->addNeedShowBtn(go);
    tasks->resumeDuihua();
    stepSeconds(kSlide);
    EXPECT_NE(tasks->getText()->getString().find("haven't completed"), std::string::npos);
    touch();
    EXPECT_EQ(step(), JIAOXUE_GO_BUTTON);
    stepSeconds(kSlide);
    EXPECT_EQ(go->getLocalZOrder(), 31);
    EXPECT_EQ(task->getLocalZOrder(), 30);
    tasks->hideTheJiaoxue();
    // The step is saved before the scene changes, so the hangar can pick it up from there.
    EXPECT_EQ(storedStep(), JIAOXUE_LONG_PRESS);
    stepSeconds(kSlide);
    EXPECT_EQ(SceneManager::shareSceneManager()->getCurScene(), SCENE_INTENSIFY);
    EXPECT_EQ(events(), (std::vector<std::string>{"guide_8", "guide_9"}));
}

TEST_F(LayerJiaoXueTest, EvolutionStepsEndTheTutorialAndTheOverlayRemovesItself) {
    LayerJiaoXue* overlay = open(JIAOXUE_LONG_PRESS);
    const engine::RefPtr<LayerJiaoXue> held(overlay);  // looked at after it removed itself
    Button* upgrade = widget();
    overlay->addNeedShowBtn(upgrade);
    // No touch is made here: this step shows its arrow by itself.
    stepSeconds(kSlide);
    expectAt(overlay->getArrow(), {240.f, 150.f});
    overlay->hideTheJiaoxue();  // the upgrade info panel opened
    EXPECT_EQ(storedStep(), JIAOXUE_EVOLUTION);
    EXPECT_EQ(upgrade->getLocalZOrder(), 0);
    // Two slide lengths leave time for one dialog to go out and the next to come in before the
    // text is read.
    stepSeconds(2.f * kSlide);
    EXPECT_NE(overlay->getText()->getString().find("Advancing"), std::string::npos);
    touch();
    EXPECT_EQ(step(), JIAOXUE_MATERIAL);
    stepSeconds(2.f * kSlide);
    touch();
    EXPECT_EQ(step(), JIAOXUE_ADVANCE);
    stepSeconds(2.f * kSlide);
    EXPECT_EQ(overlay->getText()->getString(), "Let's advance the fighter now.");
    // At this step the dialog and the arrow are up together, whereas in the earlier hangar steps
    // the arrow came after the dialog had gone.
    EXPECT_TRUE(overlay->getArrow()->isVisible());
    touch();  // only the advance itself ends this step
    EXPECT_EQ(step(), JIAOXUE_ADVANCE);
    overlay->hideTheJiaoxue();
    EXPECT_EQ(storedStep(), JIAOXUE_WELL_DONE);
    stepSeconds(2.f * kSlide);
    EXPECT_EQ(overlay->getText()->getString(), "Well done! You advanced the fighter.");
    touch();
    EXPECT_EQ(step(), JIAOXUE_CLOSED);
    // Here the two values part: memory holds JIAOXUE_CLOSED for the running session, while the
    // saved step is JIAOXUE_DONE, which the next launch starts from.
    EXPECT_EQ(storedStep(), JIAOXUE_DONE);
    stepSeconds(kSlide);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(events(), (std::vector<std::string>{"guide_10", "guide_11"}));

    // A rebuilt hangar at -26: a touch once armed removes it, the stored step stays -25.
    LayerJiaoXue* again = open(JIAOXUE_CLOSED);
    const engine::RefPtr<LayerJiaoXue> heldAgain(again);
    touch();
    // The touch before resumeDuihua() is ignored; resuming is what arms the overlay to close.
    EXPECT_NE(again->getParent(), nullptr);
    again->resumeDuihua();
    touch();
    EXPECT_EQ(step(), JIAOXUE_CLOSED);
    stepSeconds(kSlide);
    EXPECT_EQ(again->getParent(), nullptr);
    // The next launch starts from the stored step.
    engine::UserDefault::destroyInstance();
    // With both singletons gone, readUserData() fills a new UserInfo from what was saved, so the
    // closed step held in memory cannot leak into the check.
    UserInfo::destroyInstance();
    user()->readUserData();
    EXPECT_EQ(step(), JIAOXUE_DONE);
}

TEST_F(LayerJiaoXueTest, ARebuiltHangarBringsTheRepeatedDialogInFromTheLeft) {
    for (int at : {JIAOXUE_EVOLUTION, JIAOXUE_WELL_DONE}) {
        LayerJiaoXue* overlay = open(at);
        // A new overlay at these steps has its dialog on the right, one slide past the resting
        // place. resumeDuihua() puts it on the left at once, before a frame runs, so that it
        // enters from there.
        expectAt(overlay->getDialog(), {720.f, 500.f});
        overlay->resumeDuihua();
        expectAt(overlay->getDialog(), {-240.f, 500.f});
        stepSeconds(kSlide);
        expectAt(overlay->getDialog(), {240.f, 500.f});
        EXPECT_TRUE(overlay->isWaitTouch());
        overlay->removeFromParent();
    }
}

TEST_F(LayerJiaoXueTest, FeatureIntroductionsCloseOnTheirTouchAndAreRemembered) {
    struct Case {
        Chufa_kind kind;
        const char* key;
        // True where a touch anywhere closes the introduction and no close button is shown; false
        // where Button_2 has to be clicked.
        bool anyTouchCloses;
    };
    // While an introduction is up (mode 0) a new overlay builds no tutorial dialog.
    user()->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);
    LayerJiaoXue* quiet = LayerJiaoXue::create();
    // No running action means no slide was started: create() left the dialog idle because of the
    // mode.
    EXPECT_EQ(quiet->getDialog()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(quiet->getText()->getString().empty());

    const Case cases[] = {
        {CHUFA_JIANGLI, userkey::kChufaJiangli, true},
        {CHUFA_WUJIN, userkey::kChufaWujin, false},
        {CHUFA_HUANJING, userkey::kChufaHuanjing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(user()->getboolKeyInfo(c.key));
        user()->setJiaoxueJindu(JIAOXUE_DONE);
        // Set again in each round, because closing an introduction switches the mode back to
        // guided.
        user()->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);
        LayerJiaoXue* overlay = LayerJiaoXue::create();
        screen()->addChild(overlay);
        const engine::RefPtr<LayerJiaoXue> held(overlay);
        overlay->pushChufa(c.kind);
        Button* close = overlay->getButton(2);
        EXPECT_EQ(close->isVisible(), !c.anyTouchCloses);
        EXPECT_FALSE(overlay->getText()->getString().empty());
        stepSeconds(kSlide);
        EXPECT_TRUE(close->isEnabled());
        touch();
        if (!c.anyTouchCloses) {
            // Waiting a full slide makes the next check count: had the touch closed the
            // introduction, the overlay would have removed itself by now.
            stepSeconds(kSlide);
            EXPECT_NE(overlay->getParent(), nullptr) << "only its button closes it";
            ASSERT_TRUE(clickWidget("Button_2", overlay->getDialog()));
        }
        stepSeconds(kSlide);
        EXPECT_EQ(overlay->getParent(), nullptr);
        // The key is false before the round and true after it, so closing the introduction is what
        // records it as seen.
        EXPECT_TRUE(user()->getboolKeyInfo(c.key));
        EXPECT_EQ(user()->getJiaoxueMode(), JIAOXUE_MODE_GUIDED);
    }
    // Counted over the three rounds: the overlay kept each touch to itself, including those that
    // closed nothing.
    EXPECT_EQ(screenTouches(), 0);
}

}  // namespace
