/*
 * Drives the task screen through its own handlers and checks the list, the claims, the go codes,
 * closing and the tutorial step. The fixture puts small reward tables into the shared JsonSave
 * singleton; a test that needs stored progress or go codes sets them first, and then open()
 * creates the layer and steps frames until its cells exist. Claims are followed through the
 * TaskData records, the stored keys, the user's gold and the tracked events. A claim or a tab
 * switch rebuilds the list one cell a frame, so tests look buttons up again before the next press.
 */
#include "scene/TaskLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ClickSound.h"
#include "common/TextBuf.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/scene/BagFixture.h"
#include "scene/FriendList.h"
#include "scene/LayerJiaoXue.h"
#include "scene/SceneJiangliGuan.h"
#include "scene/SceneManager.h"
#include "scene/StageSelectLayer.h"
#include "scene/TipsLayer.h"

namespace {

using bag::Slot;
using engine::ui::Button;
using engine::ui::Text;
using Events = std::vector<std::pair<std::string, std::string>>;

// Indexed by task type, in the same order as the row counts in SetUp.
constexpr const char* kTables[TaskData::kListTypes] = {
    "configs/task_daily.json", "configs/task_normal.json", "configs/task_achievement.json",
    "configs/task_event.json"};

// A display row paying `gold` gold (and nothing else) with a go code.
_DailyTaskInfo taskRow(int kind, int gold, const std::string& go = "") {
    _DailyTaskInfo row;
    row.id = kind;
    row.title = "task " + std::to_string(kind);
    row.note = "note " + std::to_string(kind);
    row.rewardText = "reward " + std::to_string(kind);
    row.icon = "icon_" + std::to_string(kind) + ".png";
    row.gold = gold;
    // No goods by default. A test that wants a goods reward sets both the id and the amount, as
    // the full bag test does.
    for (int g = 0; g < _DailyTaskInfo::kGoodsRewards; ++g) row.goodsIds[g] = -1;
    row.goCode = go;
    return row;
}

// The task screen over the fixture's screen, with small task tables in place of the shipped
// ones: every task of every list pays 100 gold times (kind + 1) and has no go code unless a
// test gives it one.
class TaskLayerTest : public bagtest::BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        // A value at which the back key closes the screen. The tests that need other behaviour set
        // their own before open(): -40 leaves out the keyboard listener and -35 brings up the
        // tutorial overlay.
        UserInfo::getInstance()->setJiaoxueJindu(-25);
        // Rows per table, with the row index equal to the kind, so row 9 of the daily table is
        // kind 9. A tab can list fewer tasks than its table has rows: the normal tab shows 14 of
        // 17.
        const int kinds[TaskData::kListTypes] = {10, 17, 37, 4};
        for (int type = 0; type < TaskData::kListTypes; ++type) {
            std::vector<_DailyTaskInfo> rows;
            for (int kind = 0; kind < kinds[type]; ++kind) rows.push_back(taskRow(kind, 100 * (kind + 1)));
            tables()[kTables[type]] = rows;
        }
        // Daily kind 1 (target 5) can be done on the stage map.
        tables()[kTables[TASK_DAILY]][1].goCode = "2";
    }
    void TearDown() override {
        // The tables live in a singleton that outlasts the fixture, so rows left here would carry
        // over into later tests.
        for (const char* table : kTables) tables().erase(table);
        SceneManager::destroyInstance();
        BagTest::TearDown();
    }

    static std::map<std::string, std::vector<_DailyTaskInfo>>& tables() {
        return Singleton<JsonSave>::Ptr()->taskInfo;
    }

    // Opens the screen as the menu bar does and builds all of its cells.
    TaskLayer* open() {
        TaskLayer* layer = TaskLayer::create();
        TaskLayer::setCurInstance(layer);
        screen()->addChild(layer, TaskLayer::kPopupZOrder);
        buildCells(layer);
        return layer;
    }
    // Finishes a list that is being built. It is a separate void function because ASSERT_EQ cannot
    // be used in open(), which returns a value.
    void buildCells(TaskLayer* layer) {
        // One cell is built per frame, and the extra frame is a spare.
        step(layer->getCellCount() + 1);
        ASSERT_EQ(layer->getBuiltCells(), layer->getCellCount());
    }

    // The cell nodes of the shown list, in list order.
    static std::vector<engine::Node*> cells(TaskLayer* layer) {
        // The claim and go buttons are children of the scroll view too, next to the cells, so the
        // cells are picked out by type.
        std::vector<engine::Node*> found;
        for (engine::Node* child : layer->getScrollView()->getChildren())
            if (dynamic_cast<engine::LayoutNode*>(child)) found.push_back(child);
        return found;
    }
    // The cell button of that name and index, on the scroll view.
    static Button* cellButton(TaskLayer* layer, const char* name, int index) {
        // The tag of a cell button is its index in the list. The result is null while that cell is
        // not built yet, so run buildCells or enough steps first.
        for (engine::Node* child : layer->getScrollView()->getChildren())
            if (child->getName() == name && child->getTag() == index) return dynamic_cast<Button*>(child);
        return nullptr;
    }
    static Button* claimButton(TaskLayer* layer, int index) {
        return cellButton(layer, TaskLayer::kClaimButton, index);
    }
    static Button* goButton(TaskLayer* layer, int index) {
        return cellButton(layer, TaskLayer::kGoButton, index);
    }
    static Text* progressText(engine::Node* cell) {
        return engine::ui::find<Text>(cell, TaskLayer::kProgressText);
    }

    // The live records that the screen works on, not a copy; their order changes when a task is
    // claimed.
    static std::vector<_Task_data_config>& list(LayerTaskType type) {
        return TaskData::getInstance()->recordsOf(type);
    }
    // Position of a kind in the list, or -1 if the list does not hold it. Look it up again after
    // each claim, since claimed tasks move. Callers use the result as an index without a check, so
    // the kind has to be listed.
    static int indexOf(LayerTaskType type, int kind) {
        const auto& l = list(type);
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i].kind == kind) return static_cast<int>(i);
        return -1;
    }

    // One text for each tip box directly under the parent, so the length also tells how many boxes
    // were opened.
    std::vector<std::string> tipTexts(engine::Node* parent) const {
        std::vector<std::string> texts;
        for (engine::Node* child : parent->getChildren())
            if (auto* box = dynamic_cast<TipsLayer*>(child)) texts.push_back(box->getTextBuf()->getLabel()->getString());
        return texts;
    }
};

TEST_F(TaskLayerTest, ItOpensOnTheNormalTabAndBuildsOneCellAFrame) {
    // Created directly rather than with open(), which would build all the cells before the count
    // of 0 could be seen.
    TaskLayer* layer = TaskLayer::create();
    screen()->addChild(layer);
    EXPECT_EQ(layer->getCurrentTab(), TASK_NORMAL);
    EXPECT_TRUE(layer->getTabButton(TASK_NORMAL)->isHighlighted());
    EXPECT_FALSE(layer->getTabButton(TASK_DAILY)->isHighlighted());
    EXPECT_EQ(layer->getCellCount(), 14);
    EXPECT_EQ(layer->getBuiltCells(), 0);
    step();
    EXPECT_EQ(layer->getBuiltCells(), 1);
    step(3);
    EXPECT_EQ(layer->getBuiltCells(), 4);
    buildCells(layer);
    EXPECT_EQ(cells(layer).size(), 14u);

    // Cells stack down from the top of the list, 97 points apart.
    const float innerHeight = layer->getScrollView()->getInnerContainerSize().height;
    // The 5 is the margin above the first cell and 47.5 leads on to the cell's position. With an
    // inner height of 97 * 14 + 5 = 1363, cell 0 is at 1310.5 and cell 3 at 1019.5.
    EXPECT_FLOAT_EQ(cells(layer)[0]->getPositionY(), innerHeight - 5.f - 47.5f);
    EXPECT_FLOAT_EQ(cells(layer)[3]->getPositionY(), innerHeight - 5.f - 97.f * 3 - 47.5f);
}

TEST_F(TaskLayerTest, TheListIsNeverShorterThanItsView) {
    struct Case {
        LayerTaskType tab;
        float viewHeight;
        float innerHeight;
    };
    // The expected height is the larger of the view height and 97 per task plus 5.
    const Case cases[] = {
        {TASK_DAILY, 400.f, 97.f * 5 + 5},        // 490: five tasks outgrow the view
        {TASK_DAILY, 600.f, 600.f},               // the view is taller
        {TASK_EVENT, 400.f, 400.f},               // 97 * 4 + 5 = 393
        {TASK_ACHIEVEMENT, 400.f, 97.f * 34 + 5}, // 3303
    };
    TaskLayer* layer = open();
    for (const Case& c : cases) {
        // The view has to be resized first, because resetTaskView works out the inner height from
        // it.
        layer->getScrollView()->setContentSize(engine::Size{400.f, c.viewHeight});
        layer->resetTaskView(c.tab);
        EXPECT_FLOAT_EQ(layer->getScrollView()->getInnerContainerSize().height, c.innerHeight)
            << "tab " << c.tab << ", view " << c.viewHeight;
        buildCells(layer);
    }
}

// A task cell whose go button sits at (150, 10) and progress text at (150, -20) in the cell.
constexpr const char* kCellLayout = R"({"children": [
    {"type": "Button", "name": "Button_9", "position": [150, 10]},
    {"type": "Button", "name": "Button_1", "position": [150, -10]},
    {"type": "Sprite", "name": "renwu_0015_6", "position": [-150, 0]},
    {"type": "Sprite", "name": "gonggao_0001"},
    {"type": "Text", "name": "Text_1", "position": [-50, 20]},
    {"type": "Text", "name": "Text_9", "position": [-50, 0]},
    {"type": "Text", "name": "Text_2", "position": [-50, -20]},
    {"type": "Text", "name": "Text_3", "position": [0, -20]},
    {"type": "Text", "name": "Text_8", "position": [150, -20]}]})";

TEST_F(TaskLayerTest, ACellShowsItsTaskByState) {
    // The layout has to be in place before open(), which builds the cells from it. Its round
    // positions make the shifts checked below easy to read.
    tempDir().write("layouts/renwu_jiedian1.csb.json", kCellLayout);
    engine::FileUtils::getInstance()->addSearchPath(writablePath() + "layouts", true);
    // Daily keys are numbered one below the kind: kind 1 is stored in task_daily_0 and kind 6 in
    // task_daily_5.
    setIntKey("task_daily_0", 2);   // kind 1: open, target 5, go code "2"
    setIntKey("task_daily_2", -1);  // kind 3: claimed
    setIntKey("task_daily_5", 3);   // kind 6: reached
    // Gives the claimed task a go code, so that its hidden go button further down is due to its
    // state and not to a missing code.
    tables()[kTables[TASK_DAILY]][3].goCode = "8|9";
    tables()[kTables[TASK_NORMAL]][2].goCode = "1";  // normal kind 2: open, target 1
    TaskLayer* layer = open();

    // Normal kind 2, open with target 1: its progress stays where the cell has it.
    const int normalIndex = indexOf(TASK_NORMAL, 2);
    engine::Node* normalCell = cells(layer)[static_cast<size_t>(normalIndex)];
    Button* normalGo = goButton(layer, normalIndex);
    ASSERT_NE(normalGo, nullptr);
    // The go button hangs on the scroll view, so its place in the cell is the difference of the
    // two positions. The progress text is inside the cell and is compared directly.
    EXPECT_EQ(normalGo->getPosition() - normalCell->getPosition(), (engine::Vec2{150.f, 10.f}));
    EXPECT_TRUE(normalGo->isVisible());
    EXPECT_EQ(progressText(normalCell)->getString(), "0/1");
    EXPECT_EQ(progressText(normalCell)->getPosition(), (engine::Vec2{150.f, -20.f}));
    EXPECT_FLOAT_EQ(progressText(normalCell)->getScale(), 1.f);
    EXPECT_FALSE(claimButton(layer, normalIndex)->isVisible());
    EXPECT_EQ(engine::ui::find<Text>(normalCell, TaskLayer::kNoteText)->getString(), "note 2");
    EXPECT_FALSE(goButton(layer, indexOf(TASK_NORMAL, 3))->isVisible()) << "no go code, no go button";

    layer->dailyTitleTouchEvent(nullptr, engine::ui::TouchEventType::ENDED);
    // The switch starts a new list, so the normal tab's cells and buttons must not be used from
    // here on.
    buildCells(layer);
    ASSERT_EQ(layer->getCurrentTab(), TASK_DAILY);

    // Open with target 5 and a go code: the go button rises by 10, the progress text goes down
    // by 25 at scale 0.9.
    const int open = indexOf(TASK_DAILY, 1);
    engine::Node* openCell = cells(layer)[static_cast<size_t>(open)];
    Button* go = goButton(layer, open);
    EXPECT_TRUE(go->isVisible());
    EXPECT_EQ(go->getPosition() - openCell->getPosition(), (engine::Vec2{150.f, 20.f}));
    EXPECT_EQ(progressText(openCell)->getString(), "2/5");
    EXPECT_EQ(progressText(openCell)->getPosition(), (engine::Vec2{150.f, -45.f}));
    EXPECT_FLOAT_EQ(progressText(openCell)->getScale(), 0.9f);
    EXPECT_FALSE(claimButton(layer, open)->isVisible());
    EXPECT_FALSE(engine::ui::find<Text>(openCell, TaskLayer::kNoteText)->isVisible())
        << "notes show on the normal tab only";

    // Claimed: no progress, a grey disabled claim button, no go button.
    const int claimed = indexOf(TASK_DAILY, 3);
    EXPECT_FALSE(progressText(cells(layer)[static_cast<size_t>(claimed)])->isVisible());
    EXPECT_FALSE(claimButton(layer, claimed)->isEnabled());
    EXPECT_FALSE(claimButton(layer, claimed)->isBright());
    EXPECT_FALSE(goButton(layer, claimed)->isVisible());

    // Reached: only the claim button.
    const int reached = indexOf(TASK_DAILY, 6);
    EXPECT_FALSE(progressText(cells(layer)[static_cast<size_t>(reached)])->isVisible());
    EXPECT_TRUE(claimButton(layer, reached)->isVisible());
    EXPECT_TRUE(claimButton(layer, reached)->isEnabled());
}

TEST_F(TaskLayerTest, TabsSwitchTheListAndTheEventTabOnlySaysItIsNotOpen) {
    TaskLayer* layer = open();
    // Only the end of a touch counts, so this call must neither switch the tab nor play a click.
    layer->achievementTitleTouchEvent(nullptr, engine::ui::TouchEventType::BEGAN);
    EXPECT_EQ(layer->getCurrentTab(), TASK_NORMAL) << "a tab acts when the touch ends";
    layer->achievementTitleTouchEvent(nullptr, engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(layer->getCurrentTab(), TASK_ACHIEVEMENT);
    EXPECT_EQ(layer->getCellCount(), 34);
    EXPECT_TRUE(layer->getTabButton(TASK_ACHIEVEMENT)->isHighlighted());
    EXPECT_FALSE(layer->getTabButton(TASK_NORMAL)->isHighlighted());

    // Two taps give two boxes: the second neither replaces the first nor is swallowed by it.
    for (int tap = 0; tap < 2; ++tap)
        layer->eventTitleTouchEvent(nullptr, engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(layer->getCurrentTab(), TASK_ACHIEVEMENT);
    EXPECT_EQ(tipTexts(layer), (std::vector<std::string>(2, TaskLayer::kNotOpenText)));
    EXPECT_FALSE(layer->getTabButton(TASK_EVENT)->isHighlighted());
    EXPECT_FALSE(layer->getBadge(TASK_EVENT)->isVisible());
    // One click for the achievement tab and one for each of the two event taps; the touch that
    // only began is silent.
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 3);
}

TEST_F(TaskLayerTest, TwoClaimPressesWithinTheLockPayOnce) {
    // Normal keys start at 50 for kind 0. Both tasks are reached, so one is left to press while
    // the lock of the other still runs.
    setIntKey("task_normal_50", 1);  // kind 0, 100 gold
    setIntKey("task_normal_51", 1);  // kind 1, 200 gold
    // The bar has to be up before the claim, since its gold label is checked afterwards.
    showBar();
    TaskLayer* layer = open();
    EXPECT_TRUE(layer->getBadge(TASK_NORMAL)->isVisible());
    UserInfo* user = UserInfo::getInstance();
    const int gold = user->getUserGold();

    layer->lingquClickEvent(claimButton(layer, indexOf(TASK_NORMAL, 0)));
    EXPECT_EQ(user->getUserGold(), gold + 100);
    EXPECT_EQ(barLabel(TopNodeManager::kGoldLabel), std::to_string(gold + 100));
    EXPECT_EQ(intKey("task_normal_50"), TaskData::kClaimed);
    EXPECT_EQ(AttributionKit::trackedEvents(), (Events{{"task_normal_50", "2"}}));
    EXPECT_TRUE(layer->getBadge(TASK_NORMAL)->isVisible()) << "kind 1 still waits";

    // The rebuilt list puts kind 1 first; its press inside the 0.2 s is ignored.
    ASSERT_EQ(indexOf(TASK_NORMAL, 1), 0);
    // Enough frames to build the new first cell while the lock still holds.
    step(2);
    ASSERT_NE(claimButton(layer, 0), nullptr);
    layer->lingquClickEvent(claimButton(layer, 0));
    EXPECT_EQ(user->getUserGold(), gold + 100);
    // The ignored press leaves the record as it was, so the task can still be claimed.
    EXPECT_EQ(list(TASK_NORMAL)[0].progress, 1);

    // Waits the full lock time again on top of the two frames above, so the lock is over by now.
    stepSeconds(0.2f);
    layer->lingquClickEvent(claimButton(layer, 0));
    // 100 for kind 0 and 200 for kind 1.
    EXPECT_EQ(user->getUserGold(), gold + 300);
    EXPECT_FALSE(layer->getBadge(TASK_NORMAL)->isVisible());
    buildCells(layer);
    // Kind 0 was claimed earlier and is at the bottom too, but the latest claim comes last.
    EXPECT_EQ(list(TASK_NORMAL).back().kind, 1) << "claimed tasks sink to the bottom";

    // A press on a hidden button or a stray tag claims nothing.
    stepSeconds(0.25f);
    Button* hidden = claimButton(layer, 2);
    ASSERT_FALSE(hidden->isVisible());
    layer->lingquClickEvent(hidden);
    Button* stray = Button::create();
    // Well past the 14 cells of the list, so the tag matches no task.
    stray->setTag(99);
    layer->lingquClickEvent(stray);
    // A refused press of this kind does not even start the lock.
    EXPECT_FALSE(layer->isClaimLocked());
    EXPECT_EQ(user->getUserGold(), gold + 300);
}

TEST_F(TaskLayerTest, ADailyTaskIsClaimedOncePerDay) {
    setIntKey("task_daily_5", 3);  // kind 6 reached, 700 gold
    TaskLayer* layer = open();
    layer->dailyTitleTouchEvent(nullptr, engine::ui::TouchEventType::ENDED);
    buildCells(layer);
    UserInfo* user = UserInfo::getInstance();
    const int gold = user->getUserGold();

    layer->lingquClickEvent(claimButton(layer, indexOf(TASK_DAILY, 6)));
    EXPECT_EQ(user->getUserGold(), gold + 700);
    EXPECT_EQ(intKey("task_daily_5"), TaskData::kClaimed);
    EXPECT_EQ(AttributionKit::trackedEvents(), (Events{{"task_daily_5", "2"}}));
    // The stamp joins the raw tm fields without separators, so the year counts from 1900 and the
    // month and day of the year from 0. For 1 March 2024 that is 124, 2 and 60, giving "124260".
    const struct tm* now = _GetSystemTimeTM();
    const std::string stamp =
        std::to_string(now->tm_year) + std::to_string(now->tm_mon) + std::to_string(now->tm_yday);
    EXPECT_EQ(user->getStringKeyInfo("task_daily_date_6"), stamp);

    // Reached again the same day (a store edited by hand): the box says so and nothing is paid.
    setIntKey("task_daily_5", 3);
    stepSeconds(0.25f);
    // Writing the key changes only the store. The list is loaded again so that kind 6 counts as
    // reached and has a live claim button.
    layer->resetTaskView(TASK_DAILY);
    buildCells(layer);
    layer->lingquClickEvent(claimButton(layer, indexOf(TASK_DAILY, 6)));
    EXPECT_EQ(tipTexts(layer), (std::vector<std::string>{TaskLayer::kDoneTodayText}));
    EXPECT_EQ(user->getUserGold(), gold + 700);
    // The day's stamp alone refuses the claim: the stored progress stays at 3 and is not set to
    // claimed. The press still takes the lock, unlike one on a hidden button.
    EXPECT_EQ(intKey("task_daily_5"), 3);
    EXPECT_TRUE(layer->isClaimLocked());
    stepSeconds(0.25f);
    EXPECT_FALSE(layer->isClaimLocked());
}

TEST_F(TaskLayerTest, ADailyClaimIntoAFullBagKeepsTheTaskToClaim) {
    setIntKey("task_daily_8", 3);  // kind 9 reached
    // Row 9 is kind 9, so this reward is 1000 gold plus four chips.
    _DailyTaskInfo& row = tables()[kTables[TASK_DAILY]][9];
    row.goodsIds[0] = bagtest::kChip;
    row.goodsAmounts[0] = 4;
    // Fills all 45 slots with another item, so the chips find neither a free slot nor a stack to
    // join.
    setSlots(std::vector<Slot>(45, Slot{bagtest::kMedal, 1}));
    TaskLayer* layer = open();
    layer->dailyTitleTouchEvent(nullptr, engine::ui::TouchEventType::ENDED);
    buildCells(layer);
    UserInfo* user = UserInfo::getInstance();
    const int gold = user->getUserGold();

    layer->lingquClickEvent(claimButton(layer, indexOf(TASK_DAILY, 9)));
    EXPECT_EQ(JavaRequestLog::toasts(), (std::vector<std::string>{bag::kFullToast}));
    // The reward is all or nothing: the gold would fit, but it is held back with the goods. No
    // stamp is written either, or the retry below would be refused as already done today.
    EXPECT_EQ(user->getUserGold(), gold);
    EXPECT_EQ(intKey("task_daily_8"), 3) << "still reached";
    EXPECT_EQ(user->getStringKeyInfo("task_daily_date_9"), "") << "no day's stamp";
    EXPECT_TRUE(AttributionKit::trackedEvents().empty());

    // With a slot free the same day, the claim goes through.
    setSlots(std::vector<Slot>(44, Slot{bagtest::kMedal, 1}));
    // The failed claim took the lock as well, so the retry waits it out.
    stepSeconds(0.25f);
    buildCells(layer);
    layer->lingquClickEvent(claimButton(layer, indexOf(TASK_DAILY, 9)));
    EXPECT_EQ(user->getUserGold(), gold + 1000);
    // Slots 0 to 43 hold medals, so the chips go into slot 44, the only free one.
    EXPECT_EQ(bag::readSlot(44), (Slot{bagtest::kChip, 4}));
    EXPECT_EQ(intKey("task_daily_8"), TaskData::kClaimed);
    EXPECT_EQ(AttributionKit::trackedEvents(), (Events{{"task_daily_8", "2"}}));
}

// Each case is a go code, the scene type expected after the press, and the value the opened screen
// should report from getShowTouchEvent. The code "2|7|5" expects the stage map with 5, while "8|9"
// expects the bonus screen with 1.
class TaskGoTest : public TaskLayerTest,
                   public ::testing::WithParamInterface<std::tuple<const char*, SceneType, int>> {};

TEST_P(TaskGoTest, AGoCodeOpensItsScreen) {
    const auto [code, scene, arg] = GetParam();
    // Set before open(), so that the cell is built with a go button for this code.
    tables()[kTables[TASK_NORMAL]][0].goCode = code;
    TaskLayer* layer = open();
    SceneManager* manager = SceneManager::shareSceneManager();
    // Starts from a different value, so the check after the press shows that the handler itself
    // set SCENE_PLANE_SELECT. It does so even for a code that opens nothing.
    manager->setProSceneType(SCENE_WIN);
    const SceneType before = manager->getCurScene();

    layer->qianWangClickEvent(goButton(layer, indexOf(TASK_NORMAL, 0)));
    EXPECT_EQ(manager->getProSceneType(), SCENE_PLANE_SELECT);
    // A case that names the starting scene type means that the code opens nothing, so there is no
    // new screen to look at.
    if (scene == before) {
        EXPECT_EQ(manager->getCurScene(), before) << "nothing opens";
        return;
    }
    ASSERT_EQ(manager->getCurScene(), scene);
    // The new scene becomes the running one only after a frame.
    step();
    engine::Node* opened = engine::Director::getInstance()->getRunningScene()->getChildAt(1);
    // The value is checked only on the two screens that have it; for the others the -1 in the case
    // is just a filler.
    if (auto* map = dynamic_cast<StageSelectLayer*>(opened)) {
        EXPECT_EQ(map->getShowTouchEvent(), arg);
    }
    if (auto* bonus = dynamic_cast<SceneJiangliGuan*>(opened)) {
        EXPECT_EQ(bonus->getShowTouchEvent(), arg);
    }
}

// The scene manager starts on the lottery dial's type; a code that opens nothing leaves it.
INSTANTIATE_TEST_SUITE_P(
    Codes, TaskGoTest,
    ::testing::Values(std::make_tuple("1", SCENE_INTENSIFY, -1),
                      std::make_tuple("2", SCENE_STAGE_SELECT, -1),
                      std::make_tuple("3", SCENE_STAGE_SELECT, -1),
                      std::make_tuple("8", SCENE_JIANGLI_GUAN, -1),
                      std::make_tuple("11", SCENE_CHALLENGE_MAIN, -1),
                      std::make_tuple("8|9", SCENE_JIANGLI_GUAN, 1),
                      std::make_tuple("8|10", SCENE_JIANGLI_GUAN, 0),
                      std::make_tuple("2|7|5", SCENE_STAGE_SELECT, 5),
                      std::make_tuple("5", SCENE_DIAL_PANEL, -1),
                      std::make_tuple("8|11", SCENE_DIAL_PANEL, -1),
                      std::make_tuple("3|0|1", SCENE_DIAL_PANEL, -1),
                      std::make_tuple("x", SCENE_DIAL_PANEL, -1)));

TEST_F(TaskLayerTest, TheFriendCodeOpensTheFriendListOverTheTaskScreen) {
    tables()[kTables[TASK_NORMAL]][0].goCode = "13";
    // Moves the manager off its starting type, so the last check shows that this code leaves the
    // scene alone and only adds a layer.
    SceneManager::shareSceneManager()->setCurScene(SCENE_PLANE_SELECT);
    TaskLayer* layer = open();
    layer->qianWangClickEvent(goButton(layer, indexOf(TASK_NORMAL, 0)));
    FriendList* friends = FriendList::getCurInstance();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->getParent(), layer);
    EXPECT_EQ(friends->getLocalZOrder(), TaskLayer::kFriendListZOrder);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 1);
    EXPECT_EQ(SceneManager::shareSceneManager()->getCurScene(), SCENE_PLANE_SELECT);
    // The open friend list is held in a static instance, so it is closed here instead of being
    // left for the next test.
    friends->cancleBtnCallBack(nullptr);
}

TEST_F(TaskLayerTest, CloseAndBackKeyRunTheCallbackAndClearTheInstance) {
    int closed = 0;
    TaskLayer* layer = open();
    // The counter runs on through both halves of the test, so the second close brings it to 2.
    layer->setCloseCallback([&closed] { ++closed; });
    ASSERT_EQ(TaskLayer::getCurInstance(), layer);
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(TaskLayer::getCurInstance(), nullptr);
    EXPECT_EQ(UserInfo::getInstance()->getKeyEventCount(), 1) << "a pop-up takes the press";

    // Early in the tutorial the screen has no keyboard listener.
    UserInfo::getInstance()->setJiaoxueJindu(-40);
    layer = open();
    layer->setCloseCallback([&closed] { ++closed; });
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    // The key press did nothing, so the screen is still current; the close button works all the
    // same.
    EXPECT_EQ(TaskLayer::getCurInstance(), layer);
    layer->closeClickEvent(nullptr);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(TaskLayer::getCurInstance(), nullptr);
}

TEST_F(TaskLayerTest, TheTutorialLiftsTheFirstClaimAndPausesTheButtons) {
    UserInfo* user = UserInfo::getInstance();
    user->setJiaoxueJindu(-35);
    // The tutorial needs a reached task, whose claim button it can lift out of the list.
    setIntKey("task_normal_50", 1);
    TaskLayer* layer = open();
    LayerJiaoXue* overlay = layer->getTutorialOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), layer->getLayout());
    ASSERT_EQ(overlay->getNeedShowBtns().size(), 1u);
    // The lifted button now belongs to the layout and not to the scroll view, so claimButton()
    // would not find it and the overlay has to supply it.
    Button* claim = overlay->getNeedShowBtns()[0].get();
    EXPECT_EQ(claim->getParent(), layer->getLayout());
    EXPECT_EQ(claim->getPosition(), (engine::Vec2{142.78f, 223.f}));
    const int gold = user->getUserGold();

    layer->lingquClickEvent(claim);
    EXPECT_FALSE(claim->isVisible());
    EXPECT_EQ(user->getUserGold(), gold + 100);
    // The claim moves the tutorial on by one step, from -35 to -34.
    EXPECT_EQ(user->getJiaoxueJindu(), -34);
    EXPECT_FALSE(layer->areButtonsEnabled());
    // This press has to be ignored, or the screen would close in the middle of the tutorial step.
    layer->closeClickEvent(nullptr);
    EXPECT_EQ(TaskLayer::getCurInstance(), layer) << "buttons are off for a second";
    // Slightly more than the one second for which the buttons are off.
    stepSeconds(1.05f);
    EXPECT_TRUE(layer->areButtonsEnabled());
}

}  // namespace
