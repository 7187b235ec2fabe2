// The task pop-up: one task list at a time (daily, normal or achievement; the event tab only
// says it is not open) in a scrolling list of cells, with a claim button on reached tasks and a
// go button that jumps to the screen where a task is done. All task data comes from TaskData;
// the screen keeps none of its own.
//
// Life of the screen:
//   1. the opener creates it, makes it current (setCurInstance), adds it and may set a close
//      callback; init runs the weekly step and builds the normal tab;
//   2. every tab switch and every claim rebuilds the list from the store (resetTaskView); the
//      cells then appear one per frame (update);
//   3. a claim takes the claim lock, which opens 0.2 s later: a second press inside it is
//      ignored;
//   4. the close button or the back key runs the close callback and removes the screen; the
//      current instance is cleared by the screen it points to.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/File/JsonSaveRecords.h"
#include "common/LayerBase.h"
#include "engine/ui/UiTypes.h"
#include "scene/LayerTask.h"

class LayerJiaoXue;

namespace engine::ui {
class Button;
class ScrollView;
}  // namespace engine::ui

class TaskLayer : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "renwujianglijiemian.csb";
    static constexpr const char* kCellFile = "renwu_jiedian1.csb";
    static constexpr const char* kCloseButton = "Button_1";
    static constexpr const char* kTabButtons[TaskData::kListTypes] = {
        "anniu_richangjiangli", "anniu_renwujiangli", "anniu_chengjiujiangli",
        "anniu_huodongjiangli"};
    static constexpr const char* kBadges[TaskData::kListTypes] = {
        "ProjectNode_9", "ProjectNode_10", "ProjectNode_11", "ProjectNode_12"};
    static constexpr const char* kScrollView = "ScrollView_1";
    // Nodes of a cell.
    static constexpr const char* kGoButton = "Button_9";
    static constexpr const char* kIconHolder = "renwu_0015_6";
    static constexpr const char* kHiddenSprite = "gonggao_0001";
    static constexpr const char* kTitleText = "Text_1";
    static constexpr const char* kNoteText = "Text_9";
    static constexpr const char* kRewardLabel = "Text_2";
    static constexpr const char* kRewardText = "Text_3";
    static constexpr const char* kProgressText = "Text_8";
    static constexpr const char* kClaimButton = "Button_1";

    // Cell geometry: height, gap and the list's top margin.
    static constexpr float kCellHeight = 95.f;
    static constexpr float kCellGap = 2.f;
    static constexpr float kTopMargin = 5.f;
    static constexpr float kClaimLockSeconds = 0.2f;
    static constexpr float kTutorialPauseSeconds = 1.f;
    static constexpr int kPopupZOrder = 1;
    static constexpr int kFriendListZOrder = 11;

    static constexpr const char* kRewardCaption = "Reward:";
    static constexpr const char* kNotOpenText = "Not open yet!";
    static constexpr const char* kDoneTodayText = "This quest has been done today!";

    // Null when initialisation fails.
    ENGINE_CREATE_FUNC(TaskLayer)
    ~TaskLayer() override;
    // The base set-up, the weekly step, then the build.
    bool init() override;
    void loadFinishCallBack() override;
    // Builds the next cell, one a frame, until the list is complete.
    void update(float dt) override;

    // The open task screen; null, with the engine assertion, when none is.
    static TaskLayer* getCurInstance();
    static void setCurInstance(TaskLayer* layer) { s_instance = layer; }
    void setCloseCallback(const std::function<void()>& callback) { closeCallback = callback; }

    void closeClickEvent(engine::Ref* sender);
    // Claim: the sender's tag is its cell's index.
    void lingquClickEvent(engine::Ref* sender);
    // Go: the sender's tag is its cell's index; the row's go code picks the screen.
    void qianWangClickEvent(engine::Ref* sender);
    void dailyTitleTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void normalTitleTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void achievementTitleTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void eventTitleTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    // Shows the list of a tab: rebuilds TaskData from the store and starts building its cells.
    void resetTaskView(LayerTaskType tab);
    // Completes the daily claim of a kind, paying first; false (nothing claimed) when the bag
    // lacks room for the row's goods.
    bool taskRewardCallbackForNet(int kind);
    void taskRewardFailCallbackForNet();
    // Releases the claim lock.
    void theOrderCD(float dt);
    // Moves a cell's button onto `list` at `position`, above the cells.
    void resetBtnPosForTaskCell(engine::ui::Button* button, engine::Node* list,
                                const engine::Vec2& position);
    // The row of the list whose id equals the kind, with its index filled in; a row with id -1,
    // no goods and empty texts when there is none.
    static _DailyTaskInfo GetTheTaskJsonData(std::vector<_DailyTaskInfo>* rows, int kind);

    LayerTaskType getCurrentTab() const { return currentTab; }
    bool isClaimLocked() const { return claimLock; }
    bool areButtonsEnabled() const { return buttonsEnabled; }
    engine::Node* getLayout() const { return root; }
    engine::ui::ScrollView* getScrollView() const { return scrollView; }
    engine::ui::Button* getTabButton(LayerTaskType tab) const { return tabButtons[tab]; }
    engine::Node* getBadge(LayerTaskType tab) const { return badges[tab]; }
    LayerJiaoXue* getTutorialOverlay() const { return tutorial; }
    int getBuiltCells() const { return nextCell; }
    int getCellCount() const { return cellCount; }

private:
    void tabTouched(LayerTaskType tab, engine::ui::TouchEventType type);
    void buildCellTexts(engine::Node* cell, const _DailyTaskInfo& row,
                        const _Task_data_config& record);
    void runTutorialHook(engine::Node* cell, engine::ui::Button* go, engine::ui::Button* claim);
    LayerJiaoXue* ensureTutorialOverlay();
    // The record and row of a cell, by the index a button carries; false when out of range.
    bool recordAt(int index, _Task_data_config& record) const;
    void releaseClaimLockLater();
    void showTipBox(const char* text);

    static TaskLayer* s_instance;

    LayerTaskType currentTab = TASK_DAILY;
    engine::Node* root = nullptr;
    engine::ui::Button* tabButtons[TaskData::kListTypes] = {};
    std::function<void()> closeCallback;
    engine::Node* badges[TaskData::kListTypes] = {};
    engine::ui::ScrollView* scrollView = nullptr;
    int selectedIndex = 0;
    bool claimLock = false;
    LayerJiaoXue* tutorial = nullptr;
    bool buttonsEnabled = true;
    // TaskData's lists of the current tab.
    std::vector<_DailyTaskInfo>* shownRows = nullptr;
    std::vector<_Task_data_config>* shownRecords = nullptr;
    int cellCount = 0;
    int nextCell = 0;
};
