#include "scene/LayerTask.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "bridge/AttributionKit.h"
#include "bridge/JavaRequests.h"
#include "common/File/JsonSave.h"
#include "common/TextEncoding.h"
#include "common/TimeHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"
#include "scene/BagLayer.h"
#include "scene/BagStorage.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/TaskFinishTip.h"
#include "scene/TopNodeManager.h"

namespace {

// A task of a hard-coded list: its kind, key number and target.
struct TaskDef {
    int kind;
    int keyNumber;
    int target;
};

// Daily: key number = kind - 1.
constexpr TaskDef kDailyTasks[] = {
    {1, 0, 5},  // every campaign stage result
    {3, 2, 2},  // a won laser-trap bonus stage
    {4, 3, 2},  // a won meteor-shower bonus stage
    {6, 5, 3},  // an ultimate-strike charge used
    {9, 8, 3},  // an ordinary level-up in the hangar
};

// Normal: every target is 1.
constexpr TaskDef kNormalTasks[] = {
    {0, 50, 1},  {1, 51, 1},  {2, 52, 1},  {3, 53, 1},  {4, 66, 1},  {5, 67, 1},  {6, 58, 1},
    {7, 54, 1},  {8, 55, 1},  {9, 56, 1},  {10, 57, 1}, {14, 62, 1}, {15, 63, 1}, {16, 64, 1},
};

// Achievement: key number = kind + 26.
constexpr TaskDef kAchievementTasks[] = {
    // ordinary level-ups
    {0, 26, 10}, {1, 27, 30}, {2, 28, 60}, {3, 29, 90}, {4, 30, 120}, {5, 31, 150}, {6, 32, 180},
    {7, 33, 210},
    // evolutions
    {8, 34, 2}, {9, 35, 4}, {10, 36, 6}, {11, 37, 8}, {12, 38, 10}, {13, 39, 12}, {14, 40, 14},
    {15, 41, 16},
    // campaign stage results
    {16, 42, 8}, {17, 43, 16}, {18, 44, 32}, {19, 45, 64}, {20, 46, 100},
    // advanced by nothing
    {21, 47, 10}, {22, 48, 20}, {23, 49, 50}, {24, 50, 100},
    // campaign stages won (32 cannot be reached: the campaign's highest index is 31)
    {28, 54, 1}, {29, 55, 1}, {30, 56, 1}, {31, 57, 1}, {32, 58, 1},
    // wing planes at their top level
    {33, 59, 1}, {34, 60, 2}, {35, 61, 3}, {36, 62, 4},
};

// Event: key number = kind + 6; advanced by purchases, by their price.
constexpr TaskDef kEventTasks[] = {{0, 6, 10}, {1, 7, 30}, {2, 8, 88}, {3, 9, 168}};

struct ListDef {
    const TaskDef* tasks;
    size_t count;
    const char* keyFormat;
    const char* table;
};

constexpr ListDef kLists[TaskData::kListTypes] = {
    {kDailyTasks, std::size(kDailyTasks), userkey::kTaskDaily, "configs/task_daily.json"},
    {kNormalTasks, std::size(kNormalTasks), userkey::kTaskNormal, "configs/task_normal.json"},
    {kAchievementTasks, std::size(kAchievementTasks), userkey::kTaskAchievement,
     "configs/task_achievement.json"},
    {kEventTasks, std::size(kEventTasks), userkey::kTaskEvent, "configs/task_event.json"},
};

// The weekly step stores 0 under this daily key number, which no daily task uses.
constexpr int kWeeklyKeyNumber = 9;
constexpr int kDaysPerWeek = 7;

// Start-up derivation: stage tasks reached once "highestLevle" is above the threshold.
struct StageTask {
    LayerTaskType type;
    int kind;
    int aboveHighest;
};
constexpr StageTask kStageTasks[] = {
    {TASK_NORMAL, 0, 0},       {TASK_NORMAL, 1, 1},       {TASK_NORMAL, 4, 2},
    {TASK_NORMAL, 5, 3},       {TASK_NORMAL, 6, 4},       {TASK_NORMAL, 14, 7},
    {TASK_ACHIEVEMENT, 28, 7}, {TASK_ACHIEVEMENT, 29, 15}, {TASK_ACHIEVEMENT, 30, 23},
    {TASK_ACHIEVEMENT, 31, 31}, {TASK_ACHIEVEMENT, 32, 39},
};

// Start-up derivation: evolution tasks, by plane tag and the evolutions it must be past.
struct EvolutionTask {
    int planeTag;
    int pastEvolutions;
    int normalKind;
};
constexpr EvolutionTask kEvolutionTasks[] = {
    {0, 0, 2}, {0, 1, 9},  // fighter 0
    {1, 0, 13},            // fighter 1 (no task has this kind)
    {4, 0, 3}, {4, 1, 10}, // wing plane 0
};
constexpr int kFirstWingTag = 4;
constexpr int kLastWingTag = 7;
// Achievement kinds 33 + k get k + 1 once at least k + 1 wing planes stand at their top level.
constexpr int kTopWingFirstKind = 33;

// The integer value of a text of digits; 0 for anything else.
long long dayNumber(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TaskData* s_instance = nullptr;

}  // namespace

bool TaskSortFunc(_Task_data_config a, _Task_data_config b) {
    const bool aClaimed = a.progress == TaskData::kClaimed;
    const bool bClaimed = b.progress == TaskData::kClaimed;
    if (aClaimed != bClaimed) return bClaimed;
    if (!aClaimed) {
        const bool aReached = a.progress >= a.target;
        const bool bReached = b.progress >= b.target;
        if (aReached != bReached) return aReached;
    }
    return a.kind < b.kind;
}

TaskData* TaskData::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new TaskData();
        s_instance->init();
        s_instance->resetData();
    }
    return s_instance;
}

void TaskData::destroyInstance() {
    if (s_instance != nullptr) s_instance->release();
    s_instance = nullptr;
}

std::string TaskData::progressKey(LayerTaskType type, int keyNumber) {
    if (!isListType(type)) return "";
    return userKeyFor(kLists[type].keyFormat, keyNumber);
}

void TaskData::triggerTask(LayerTaskType type, int kind, int amount, bool showTip) {
    if (!isListType(type)) return;
    std::vector<_Task_data_config>& list = records[type];
    auto task = std::find_if(list.begin(), list.end(),
                             [kind](const _Task_data_config& r) { return r.kind == kind; });
    if (task == list.end()) return;
    if (task->progress == kClaimed || task->progress >= task->target) return;

    task->progress += amount;
    const std::string key = progressKey(type, task->keyNumber);
    UserInfo::getInstance()->setIntegerUserInfo(key.c_str(), task->progress);
    if (task->progress < task->target) return;

    AttributionKit::trackEvent(key, kReachedEventValue);
    if (showTip) TaskFinishTip::showTaskFinishTip(type);
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    if (bar != nullptr && TopNodeManager::isTopNodeVisible()) bar->refreshTaskTanhaoState();
}

bool TaskData::getTaskReward(LayerTaskType type, int index, _DailyTaskInfo row) {
    if (!isListType(type) || index < 0 || index >= static_cast<int>(records[type].size())) {
        ENGINE_ASSERT(false, "TaskData::getTaskReward: no such task");
        return false;
    }
    int goodsCount = 0;
    for (int id : row.goodsIds) {
        if (id >= 0) ++goodsCount;
    }
    if (goodsCount > 0 && bag::freeSlots() < goodsCount) {
        systemToast(GBKToUTF8(bag::kFullToast));
        return false;
    }
    for (int g = 0; g < _DailyTaskInfo::kGoodsRewards; ++g) {
        if (row.goodsIds[g] >= 0) bag::append(row.goodsIds[g], row.goodsAmounts[g]);
    }
    if (goodsCount > 0) BagLayer::doSort();

    UserInfo* user = UserInfo::getInstance();
    TopNodeManager* bar = TopNodeManager::getCurInstance();
    if (row.gold > 0) {
        user->addUserGold(row.gold);
        if (bar) bar->setGoldText(std::to_string(user->getUserGold()).c_str());
    }
    if (row.energy > 0) {
        user->addUserEnergy(row.energy);
        if (bar) bar->setEnergyText(std::to_string(user->getUserEnergy()).c_str());
    }
    if (row.diamonds > 0) {
        user->addUserDiamond(row.diamonds);
        if (bar) bar->setDiamondText(std::to_string(user->getUserDiamond()).c_str());
    }

    _Task_data_config& task = records[type][static_cast<size_t>(index)];
    task.progress = kClaimed;
    const std::string key = progressKey(type, task.keyNumber);
    // An event task starts over from 0; the others stay claimed (daily ones until the new day).
    user->setIntegerUserInfo(key.c_str(), type == TASK_EVENT ? 0 : kClaimed);
    // The task screen sends a daily task's claim event itself, before it claims.
    if (type == TASK_NORMAL || type == TASK_ACHIEVEMENT) AttributionKit::trackEvent(key, kClaimedEventValue);

    TaskFinishTip::showTaskRewardTip(row);
    return true;
}

bool TaskData::isShowTanhao(LayerTaskType type) const {
    if (!isListType(type)) return false;
    const std::vector<_Task_data_config>& list = records[type];
    return std::any_of(list.begin(), list.end(),
                       [](const _Task_data_config& r) { return r.progress >= r.target; });
}

void TaskData::sortTask(LayerTaskType type) {
    if (!isListType(type)) return;
    std::sort(records[type].begin(), records[type].end(), TaskSortFunc);
}

void TaskData::resetData() {
    UserInfo* user = UserInfo::getInstance();
    for (int type = 0; type < kListTypes; ++type) {
        const ListDef& def = kLists[type];
        std::vector<_Task_data_config>& list = records[type];
        list.clear();
        for (size_t i = 0; i < def.count; ++i) {
            const TaskDef& task = def.tasks[i];
            const std::string key = userKeyFor(def.keyFormat, task.keyNumber);
            list.push_back({task.kind, task.keyNumber, user->getIntegerKeyInfo(key.c_str()),
                            task.target});
        }
    }
    for (int type = 0; type < kListTypes; ++type) sortTask(static_cast<LayerTaskType>(type));
    for (int type = 0; type < kListTypes; ++type) displayRows[type] = getTaskInfo(kLists[type].table);
    taskUpdateTimer();
}

void TaskData::taskUpdateTimer() {
    // Only the day of the year is compared, not the year.
    const int today = _GetSystemTimeTM()->tm_yday;
    UserInfo* user = UserInfo::getInstance();
    if (user->dailyTaskDay == today) return;
    for (_Task_data_config& task : records[TASK_DAILY]) {
        task.progress = 0;
        user->setIntegerUserInfo(progressKey(TASK_DAILY, task.keyNumber).c_str(), 0);
    }
    // In memory only: the hub stores the day of its first entry itself.
    user->dailyTaskDay = today;
}

void TaskData::resetShareTask() {
    UserInfo* user = UserInfo::getInstance();
    const long long start = dayNumber(user->getStringKeyInfo(userkey::kTaskWeekStart));
    const std::string serverDay = user->getServerDay();
    const long long today = dayNumber(serverDay);
    if (today - start <= kDaysPerWeek - 1) return;
    if (start == 0) {
        user->setStringUserInfo(userkey::kTaskWeekStart, serverDay);
        return;
    }
    const long long weekStart = start + kDaysPerWeek * ((today - start) / kDaysPerWeek);
    user->setStringUserInfo(userkey::kTaskWeekStart, std::to_string(weekStart));
    if (!records[TASK_DAILY].empty()) records[TASK_DAILY].front().progress = 0;
    user->setIntegerUserInfo(progressKey(TASK_DAILY, kWeeklyKeyNumber).c_str(), 0);
}

void TaskData::checkReachTask() {
    const int highest = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kHighestLevel);
    for (const StageTask& task : kStageTasks) {
        if (highest > task.aboveHighest) triggerTask(task.type, task.kind, 1, false);
    }

    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    for (const EvolutionTask& task : kEvolutionTasks) {
        const PlaneLevelUpLogicManager::Row* row = levels->getCurPlaneObj(task.planeTag);
        if (row != nullptr && row->evolutionStage > task.pastEvolutions && !row->isEvolution)
            triggerTask(TASK_NORMAL, task.normalKind, 1, false);
    }

    int atTop = 0;
    for (int tag = kFirstWingTag; tag <= kLastWingTag; ++tag) {
        const PlaneLevelUpLogicManager::Row* row = levels->getCurPlaneObj(tag);
        if (row != nullptr && row->level == levels->getNextMaxLevelByPlaneType(tag)) ++atTop;
    }
    for (int k = 0; k < atTop; ++k) triggerTask(TASK_ACHIEVEMENT, kTopWingFirstKind + k, k + 1, false);
}
