// The task lists: four hard-coded lists (daily, normal, achievement, event) whose progress
// lives in the settings store, one key per task, plus the display rows of the four task
// tables. Every subsystem reports game events with triggerTask; the task screen shows the
// lists and pays reached tasks with getTaskReward.
//
// A task is open while 0 <= progress < target, reached while progress >= target (progress is
// not clamped) and claimed while progress is -1. The store is the truth: resetData discards
// what memory holds and reads every progress again.
//
// TaskData is an engine node that is never added to a scene; it holds no timers and does all
// its work inside its calls. Everything runs on the main thread.
#pragma once

#include <string>
#include <vector>

#include "common/File/JsonSaveRecords.h"
#include "engine/2d/Node.h"

// Task list types; each has its progress-key format ("task_daily_%d" and so on).
enum LayerTaskType : int {
    TASK_DAILY = 0,
    TASK_NORMAL = 1,
    TASK_ACHIEVEMENT = 2,
    TASK_EVENT = 3,
};

// One task's progress record, copied by value.
struct _Task_data_config {
    int kind = 0;       // trigger kind, unique in its list; also the id of its display row
    int keyNumber = 0;  // the number in its progress key and analytics event name
    int progress = 0;   // -1 once claimed
    int target = 0;
};

// True when a goes before b: reached tasks, then open ones, then claimed ones, each group by
// kind ascending.
bool TaskSortFunc(_Task_data_config a, _Task_data_config b);

class TaskData : public engine::Node {
public:
    static constexpr int kListTypes = 4;
    static constexpr int kClaimed = -1;
    // Analytics values: a task reached, a task claimed.
    static constexpr const char* kReachedEventValue = "1";
    static constexpr const char* kClaimedEventValue = "2";

    // The one instance; the first call creates it and runs resetData.
    static TaskData* getInstance();
    // Tests only: forgets the instance, so that the next getInstance() starts afresh.
    static void destroyInstance();

    // Reports an event: the first task of that kind in the list of that type gains the amount
    // and stores it at once. Types other than 0-3, kinds without a task and tasks already
    // reached or claimed change nothing. A task that reaches its target sends its analytics
    // event (the progress key as name, value "1").
    void triggerTask(LayerTaskType type, int kind, int amount, bool showTip);
    // Pays and claims the task at `index` of that list with the rewards of `row`; refused with
    // a toast, changing nothing, when the bag lacks a free slot for each goods of the row.
    // Does not test whether the task is reached. True when it paid and claimed.
    bool getTaskReward(LayerTaskType type, int index, _DailyTaskInfo row);
    // True when some task of the list is reached; false for a type other than 0-3.
    bool isShowTanhao(LayerTaskType type) const;
    void sortTask(LayerTaskType type);

    // Rebuilds the four lists from the store, sorts them, reloads the display rows, then runs
    // the daily check.
    void resetData();
    // Daily check: on a new day of the year every daily task starts again from 0.
    void taskUpdateTimer();
    // Weekly step, by the server's day number (see the definition).
    void resetShareTask();
    // Derives progress from saved state (campaign progress, evolutions, wing planes at their
    // top level); run once per launch by the title screen. Reached tasks ignore it.
    void checkReachTask();

    // The display rows of the four tables. A missing or unreadable table leaves its list empty.
    std::vector<_DailyTaskInfo>& getDailyTaskInfo() { return displayRows[TASK_DAILY]; }
    std::vector<_DailyTaskInfo>& getNormalTaskInfo() { return displayRows[TASK_NORMAL]; }
    std::vector<_DailyTaskInfo>& getAchievementTaskInfo() { return displayRows[TASK_ACHIEVEMENT]; }
    std::vector<_DailyTaskInfo>& getEventTaskInfo() { return displayRows[TASK_EVENT]; }
    // The progress records, in their sorted order.
    std::vector<_Task_data_config>& getDailyTaskVec() { return records[TASK_DAILY]; }
    std::vector<_Task_data_config>& getNormalTaskVec() { return records[TASK_NORMAL]; }
    std::vector<_Task_data_config>& getAchievementTaskVec() { return records[TASK_ACHIEVEMENT]; }
    std::vector<_Task_data_config>& getEventTaskVec() { return records[TASK_EVENT]; }

    // The same lists by type (0-3).
    std::vector<_DailyTaskInfo>& displayRowsOf(LayerTaskType type) { return displayRows[type]; }
    std::vector<_Task_data_config>& recordsOf(LayerTaskType type) { return records[type]; }

    // The progress key of a record of that list ("task_event_7").
    static std::string progressKey(LayerTaskType type, int keyNumber);

private:
    TaskData() = default;
    static bool isListType(int type) { return type >= 0 && type < kListTypes; }

    std::vector<_DailyTaskInfo> displayRows[kListTypes];
    std::vector<_Task_data_config> records[kListTypes];
};
