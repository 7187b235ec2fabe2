/*
 * Reports, claims, day and week resets and the start-up check are run against TaskData, which
 * keeps a list of records per task type in memory and the progress in the settings store. The
 * tests write keys, let TaskData read them on its first use or in resetData(), act, and compare
 * both sides, which differ after an event claim or a new week. A key's number is not the task's
 * kind: task_daily_5 belongs to kind 6. Reaching a task sends an event with its key and 1,
 * claiming an achievement one with 2. The second fixture adds saved planes, from which
 * checkReachTask() raises progress.
 */
#include "scene/LayerTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "game/scene/BagFixture.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "common/UserInfoKeys.h"
#include "scene/PlaneSelectLayer.h"
#include "scene/SceneManager.h"

namespace {

using bag::Slot;
using Events = std::vector<std::pair<std::string, std::string>>;

class TaskDataTest : public bagtest::BagTest {
protected:
    // The first call of a test reads the store, so keys that a test writes afterwards reach the
    // records only through resetData().
    static TaskData* tasks() { return TaskData::getInstance(); }
    // Returns the live list, so its contents change with the next report, claim or reset. A type
    // outside the three named ones gets the event list.
    static std::vector<_Task_data_config>& list(LayerTaskType type) {
        switch (type) {
            case TASK_DAILY: return tasks()->getDailyTaskVec();
            case TASK_NORMAL: return tasks()->getNormalTaskVec();
            case TASK_ACHIEVEMENT: return tasks()->getAchievementTaskVec();
            default: return tasks()->getEventTaskVec();
        }
    }
    // A copy of the record, found by kind because positions depend on the sort order. It does not
    // follow later reports, so tests fetch it again. A missing kind fails the test without
    // stopping it and gives a default record.
    static _Task_data_config record(LayerTaskType type, int kind) {
        for (const _Task_data_config& r : list(type))
            if (r.kind == kind) return r;
        ADD_FAILURE() << "no task of kind " << kind;
        return {};
    }
    // getTaskReward() takes a position in the list, which depends on the sorting by progress, so
    // it is looked up right before a claim. -1 means the kind is absent.
    static int indexOf(LayerTaskType type, int kind) {
        const auto& l = list(type);
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i].kind == kind) return static_cast<int>(i);
        return -1;
    }
    // True when some progress key of any list is in the settings store.
    static bool anyProgressKeyStored() {
        for (int type = 0; type < TaskData::kListTypes; ++type)
            for (int key = 0; key <= 70; ++key)
                if (engine::UserDefault::getInstance()->hasKey(
                        TaskData::progressKey(static_cast<LayerTaskType>(type), key).c_str()))
                    return true;
        return false;
    }
    // A reward row built by hand. Goods slots without a pair get id -1 and amount 0, which stand
    // for no goods; pairs past kGoodsRewards are dropped.
    static _DailyTaskInfo row(int gold, int energy, int diamonds, std::vector<std::pair<int, int>> goods) {
        _DailyTaskInfo r;
        r.gold = gold;
        r.energy = energy;
        r.diamonds = diamonds;
        for (int g = 0; g < _DailyTaskInfo::kGoodsRewards; ++g) {
            r.goodsIds[g] = g < static_cast<int>(goods.size()) ? goods[g].first : -1;
            r.goodsAmounts[g] = g < static_cast<int>(goods.size()) ? goods[g].second : 0;
        }
        return r;
    }
    // The hub in the running scene and a current top bar, while the given scene type is the
    // current one.
    void showHubAndBar(SceneType sceneType) {
        // A player who has seen the hub before (its first build sends an event of its own).
        UserInfo::getInstance()->setBoolUserInfo(userkey::kFirstStart, true);
        hub = PlaneSelectLayer::create();
        scene()->addChild(hub);
        hub->refreshTaskTag();
        showBar();
        // Set last and only as a type: the hub stays in the running scene, so a test can act as if
        // it were in a scene without the bar.
        SceneManager::shareSceneManager()->setCurScene(sceneType);
    }

    PlaneSelectLayer* hub = nullptr;
};

TEST_F(TaskDataTest, AReportStoresProgressAtOnceAndSendsTheReachedEventOnlyOnce) {
    setIntKey("task_daily_5", 2);
    setIntKey("task_event_6", 6);
    showHubAndBar(SCENE_PLANE_SELECT);
    ASSERT_FALSE(hub->isTaskTagShown());

    // One report goes through the whole chain at once: 2 + 1 = 3 is stored, the record follows,
    // the event is sent, and the refresh of the bar lights the hub's mark.
    tasks()->triggerTask(TASK_DAILY, 6, 1, true);
    EXPECT_EQ(intKey("task_daily_5"), 3);
    EXPECT_EQ(record(TASK_DAILY, 6).progress, 3);
    EXPECT_EQ(AttributionKit::trackedEvents(), (Events{{"task_daily_5", "1"}}));
    EXPECT_TRUE(hub->isTaskTagShown()) << "the bar's refresh shows the hub's mark";
    EXPECT_TRUE(tasks()->isShowTanhao(TASK_DAILY));

    // A reached task takes no further reports (and so no refresh puts the mark back).
    hub->showTaskTag(false);
    tasks()->triggerTask(TASK_DAILY, 6, 1, true);
    EXPECT_EQ(intKey("task_daily_5"), 3);
    EXPECT_EQ(AttributionKit::trackedEvents().size(), 1u);
    EXPECT_FALSE(hub->isTaskTagShown());

    // Progress is not clamped at the target; an open task sends nothing.
    tasks()->triggerTask(TASK_EVENT, 1, 5, false);
    EXPECT_EQ(intKey("task_event_7"), 5);
    EXPECT_EQ(AttributionKit::trackedEvents().size(), 1u);
    // 6 + 30 = 36 is stored whole; passing the target, without having to hit it exactly, is enough
    // to send the event.
    tasks()->triggerTask(TASK_EVENT, 0, 30, false);
    EXPECT_EQ(intKey("task_event_6"), 36);
    EXPECT_EQ(AttributionKit::trackedEvents().back(), (std::pair<std::string, std::string>{"task_event_6", "1"}));
    EXPECT_FALSE(tasks()->isShowTanhao(TASK_NORMAL));
    EXPECT_FALSE(tasks()->isShowTanhao(static_cast<LayerTaskType>(4)));
}

TEST_F(TaskDataTest, TheTaskMarkFollowsOnlyWhileTheBarShows) {
    showHubAndBar(SCENE_MAIN_GAME);
    tasks()->triggerTask(TASK_DAILY, 1, 5, false);
    EXPECT_TRUE(tasks()->isShowTanhao(TASK_DAILY));
    EXPECT_FALSE(hub->isTaskTagShown()) << "a scene without the bar: no refresh";
    TopNodeManager::doDelete();
    SceneManager::shareSceneManager()->setCurScene(SCENE_INTENSIFY);
    tasks()->triggerTask(TASK_DAILY, 3, 2, false);  // no bar: nothing to refresh, no crash
    EXPECT_EQ(AttributionKit::trackedEvents().size(), 2u);
    EXPECT_FALSE(hub->isTaskTagShown());
}

TEST_F(TaskDataTest, PairsWithoutATaskAndClaimedTasksChangeNothing) {
    // Building the lists may not store a progress key by itself, or the check after the reports
    // would prove nothing.
    tasks();
    ASSERT_FALSE(anyProgressKeyStored());
    struct Report {
        int type;
        int kind;
    };
    // The daily list holds kinds 1, 3, 4, 6 and 9, so 0, 2, 5 and 7 find no task there; the last
    // two pairs have types outside the lists.
    const Report ignored[] = {{0, 0}, {0, 2}, {0, 5}, {0, 7}, {1, 11}, {1, 12}, {1, 13}, {1, 17},
                              {2, 25}, {2, 26}, {2, 27}, {3, 4}, {4, 0}, {-1, 1}};
    for (const Report& r : ignored) tasks()->triggerTask(static_cast<LayerTaskType>(r.type), r.kind, 1, true);
    EXPECT_FALSE(anyProgressKeyStored());
    EXPECT_TRUE(AttributionKit::trackedEvents().empty());

    setIntKey("task_normal_50", TaskData::kClaimed);
    tasks()->resetData();
    // A plain addition would overwrite the claimed mark and make the task earnable a second time.
    tasks()->triggerTask(TASK_NORMAL, 0, 1, false);
    EXPECT_EQ(intKey("task_normal_50"), TaskData::kClaimed);
    EXPECT_TRUE(AttributionKit::trackedEvents().empty());
}

TEST_F(TaskDataTest, ListsReadReachedThenOpenThenClaimedEachByKind) {
    // Two records and whether the first sorts ahead. Their third and fourth numbers are progress
    // and target: 5 of 5 is reached, 4 of 5 open, and -1 claimed whatever the target.
    struct Order {
        _Task_data_config a, b;
        bool aFirst;
    };
    const Order cases[] = {
        {{1, 0, 5, 5}, {0, 0, 0, 5}, true},    // reached before open, whatever the kinds
        {{0, 0, 4, 5}, {1, 0, 9, 5}, false},   // open after reached
        {{2, 0, 0, 5}, {3, 0, 1, 5}, true},    // both open: by kind
        {{3, 0, 6, 5}, {2, 0, 7, 5}, false},   // both reached: by kind
        {{0, 0, -1, 5}, {9, 0, 0, 5}, false},  // claimed after open
        {{9, 0, 2, 5}, {0, 0, -1, 5}, true},
        {{1, 0, -1, 5}, {4, 0, -1, 5}, true},  // both claimed: by kind
        {{4, 0, -1, 5}, {1, 0, -1, 5}, false},
    };
    for (const Order& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.kind) + " vs " + std::to_string(c.b.kind));
        EXPECT_EQ(TaskSortFunc(c.a, c.b), c.aFirst);
    }

    setIntKey("task_daily_8", 3);                     // kind 9 reached
    setIntKey("task_daily_0", TaskData::kClaimed);    // kind 1 claimed
    setIntKey("task_daily_3", 1);                     // kind 4 open
    tasks()->resetData();
    std::vector<int> kinds;
    for (const auto& r : list(TASK_DAILY)) kinds.push_back(r.kind);
    // Kind 4 has progress 1 but remains between 3 and 6, because how far an open task has come
    // plays no part in the order.
    EXPECT_EQ(kinds, (std::vector<int>{9, 3, 4, 6, 1}));
}

TEST_F(TaskDataTest, DailyTasksStartAgainOnANewDayOfTheYear) {
    setIntKey("task_daily_0", TaskData::kClaimed);
    setIntKey("task_daily_5", 2);
    setIntKey("task_normal_50", 1);
    // A stored day ahead of today counts as well as one behind, because days of the year start
    // over: what matters is a different day, not a later one.
    UserInfo::getInstance()->dailyTaskDay = today() + 1;  // the last reset was on another day
    tasks();
    for (const auto& r : list(TASK_DAILY)) EXPECT_EQ(r.progress, 0) << r.kind;
    EXPECT_EQ(intKey("task_daily_0"), 0);
    EXPECT_EQ(intKey("task_daily_5"), 0);
    EXPECT_EQ(record(TASK_NORMAL, 0).progress, 1);
    EXPECT_EQ(UserInfo::getInstance()->dailyTaskDay, today());

    // The same day: a claimed daily task stays claimed; the reset day is not stored.
    setIntKey("task_daily_0", TaskData::kClaimed);
    tasks()->resetData();
    EXPECT_EQ(record(TASK_DAILY, 1).progress, TaskData::kClaimed);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(userkey::kPreJinruDay));

    // And on the next day it can be reached and claimed again.
    UserInfo::getInstance()->dailyTaskDay = today() - 1;
    tasks()->resetData();
    tasks()->triggerTask(TASK_DAILY, 1, 5, false);
    EXPECT_EQ(record(TASK_DAILY, 1).progress, 5);
}

TEST_F(TaskDataTest, TheWeeklyStepMovesTheStartByWholeWeeks) {
    // A start day, a server day and the start expected afterwards. Only whole weeks are added:
    // 20515 - 20500 = 15 days hold two weeks, so the start becomes 20514 and one day of the new
    // week has gone by. Without a stored start, the server day becomes the start and no week has
    // passed.
    struct Week {
        const char* name;
        const char* storedStart;  // null: absent
        const char* serverDay;
        const char* startAfter;   // null: absent
        bool weekPassed;
    };
    const Week cases[] = {
        {"no server day yet", "20500", "", "20500", false},
        {"six days in", "20500", "20506", "20500", false},
        {"first week", nullptr, "20500", "20500", false},
        {"fifteen days in", "20500", "20515", "20514", true},
        {"seven days in", "20500", "20507", "20507", true},
    };
    for (const Week& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->deleteValueForKey(userkey::kTaskWeekStart);
        if (c.storedStart) UserInfo::getInstance()->setStringUserInfo(userkey::kTaskWeekStart, c.storedStart);
        setIntKey("task_daily_9", 7);
        UserInfo::getInstance()->setServerDay(c.serverDay);
        tasks()->triggerTask(TASK_DAILY, 1, 2, false);
        const int firstKind = list(TASK_DAILY).front().kind;
        const int firstBefore = list(TASK_DAILY).front().progress;

        tasks()->resetShareTask();

        if (c.startAfter) EXPECT_EQ(UserInfo::getInstance()->getStringKeyInfo(userkey::kTaskWeekStart), c.startAfter);
        else EXPECT_FALSE(store->hasKey(userkey::kTaskWeekStart));
        EXPECT_EQ(intKey("task_daily_9"), c.weekPassed ? 0 : 7);
        // A new week zeroes the first daily record in memory only.
        EXPECT_EQ(list(TASK_DAILY).front().progress, c.weekPassed ? 0 : firstBefore);
        // The stored value survives even in a new week, so the next resetData() would bring the
        // old progress back into the record.
        EXPECT_EQ(intKey(TaskData::progressKey(TASK_DAILY, record(TASK_DAILY, firstKind).keyNumber)),
                  firstBefore);
        store->deleteValueForKey("task_daily_0");
        tasks()->resetData();
    }
}

TEST_F(TaskDataTest, AClaimThatDoesNotFitTheBagChangesNothing) {
    setSlots(std::vector<Slot>(44, Slot{bagtest::kMedal, 1}));  // one of 45 slots free
    setIntKey("task_normal_51", 1);
    tasks()->resetData();
    UserInfo* user = UserInfo::getInstance();
    const int gold = user->getUserGold(), energy = user->getUserEnergy(), diamonds = user->getUserDiamond();
    const std::vector<Slot> bagBefore = slotsUpTo(45);

    // Chips and plates cannot join the medals, so they need two slots where one is free. The claim
    // is refused as a whole: it pays no gold and does not put in the one kind that would fit.
    tasks()->getTaskReward(TASK_NORMAL, indexOf(TASK_NORMAL, 1),
                           row(500, 20, 10, {{bagtest::kChip, 1}, {bagtest::kPlate, 2}}));

    EXPECT_EQ(JavaRequestLog::toasts(), (std::vector<std::string>{bag::kFullToast}));
    EXPECT_EQ(user->getUserGold(), gold);
    EXPECT_EQ(user->getUserEnergy(), energy);
    EXPECT_EQ(user->getUserDiamond(), diamonds);
    EXPECT_EQ(slotsUpTo(45), bagBefore);
    EXPECT_EQ(bag::count(), 44);
    EXPECT_EQ(record(TASK_NORMAL, 1).progress, 1);
    EXPECT_EQ(intKey("task_normal_51"), 1);
    EXPECT_TRUE(AttributionKit::trackedEvents().empty());
    EXPECT_EQ(TaskFinishTip::getTipNode(), nullptr);

    // A row without goods is paid even into a full bag.
    setSlots(std::vector<Slot>(45, Slot{bagtest::kMedal, 1}));
    tasks()->getTaskReward(TASK_NORMAL, indexOf(TASK_NORMAL, 1), row(500, 0, 0, {}));
    EXPECT_EQ(user->getUserGold(), gold + 500);
    EXPECT_EQ(record(TASK_NORMAL, 1).progress, TaskData::kClaimed);
}

TEST_F(TaskDataTest, AClaimPaysMergesTheGoodsAndMarksTheTaskByItsList) {
    showBar();
    setSlots({{bagtest::kChip, 90}});
    bag::writeSlot(50, Slot{bagtest::kPlate, 9});  // above the count: not part of the list
    UserInfo* user = UserInfo::getInstance();
    const int gold = user->getUserGold(), energy = user->getUserEnergy(), diamonds = user->getUserDiamond();
    setIntKey("task_achievement_40", 14);
    setIntKey("task_event_9", 200);
    setIntKey("task_daily_2", 2);
    tasks()->resetData();

    tasks()->getTaskReward(TASK_ACHIEVEMENT, indexOf(TASK_ACHIEVEMENT, 14),
                           row(500, 20, 10, {{bagtest::kChip, 20}, {bagtest::kPlate, 2}}));
    // 90 + 20 = 110 chips: the first slot fills to 99 and the other 11 open a new one. The plates
    // are 2 and not 11, since the 9 in slot 50 lie above the count and are not merged with.
    EXPECT_EQ(slots(), (std::vector<Slot>{{bagtest::kChip, 99}, {bagtest::kChip, 11}, {bagtest::kPlate, 2}}));
    EXPECT_EQ(user->getUserGold(), gold + 500);
    EXPECT_EQ(user->getUserEnergy(), energy + 20);
    EXPECT_EQ(user->getUserDiamond(), diamonds + 10);
    EXPECT_EQ(barLabel(TopNodeManager::kGoldLabel), std::to_string(gold + 500));
    EXPECT_EQ(barLabel(TopNodeManager::kEnergyLabel), std::to_string(energy + 20));
    EXPECT_EQ(barLabel(TopNodeManager::kDiamondLabel), std::to_string(diamonds + 10));
    EXPECT_EQ(record(TASK_ACHIEVEMENT, 14).progress, TaskData::kClaimed);
    EXPECT_EQ(intKey("task_achievement_40"), TaskData::kClaimed);
    ASSERT_NE(TaskFinishTip::getTipNode(), nullptr);
    EXPECT_TRUE(TaskFinishTip::getTipNode()->isVisible());

    // An event task starts over from 0 and sends nothing; a daily one stays claimed.
    tasks()->getTaskReward(TASK_EVENT, indexOf(TASK_EVENT, 3), row(0, 0, 300, {}));
    EXPECT_EQ(record(TASK_EVENT, 3).progress, TaskData::kClaimed);
    // The record in memory reads claimed while the store already holds 0, so the task opens again
    // only at the next reload, which is checked at the end.
    EXPECT_EQ(intKey("task_event_9"), 0);
    tasks()->getTaskReward(TASK_DAILY, indexOf(TASK_DAILY, 3), row(0, 500, 0, {}));
    EXPECT_EQ(intKey("task_daily_2"), TaskData::kClaimed);
    EXPECT_EQ(AttributionKit::trackedEvents(), (Events{{"task_achievement_40", "2"}}));

    tasks()->resetData();
    EXPECT_EQ(record(TASK_EVENT, 3).progress, 0);
    EXPECT_EQ(record(TASK_DAILY, 3).progress, TaskData::kClaimed);
    EXPECT_EQ(record(TASK_ACHIEVEMENT, 14).progress, TaskData::kClaimed);
}

TEST_F(TaskDataTest, AClaimForATaskThatIsNotThereIsRefused) {
    const int gold = UserInfo::getInstance()->getUserGold();
    const int failures = engine::assertFailureCount();
    // The daily list has five records, so position 5 is one past the end; the next claim names a
    // list that does not exist.
    tasks()->getTaskReward(TASK_DAILY, 5, row(500, 0, 0, {}));
    tasks()->getTaskReward(static_cast<LayerTaskType>(7), 0, row(500, 0, 0, {}));
    EXPECT_EQ(engine::assertFailureCount(), failures + 2);
    EXPECT_EQ(UserInfo::getInstance()->getUserGold(), gold);
}

class TaskStartUpTest : public TaskDataTest {
protected:
    using Row = PlaneLevelUpLogicManager::Row;
    static PlaneLevelUpLogicManager* levels() { return Singleton<PlaneLevelUpLogicManager>::Ptr(); }
    // Collects the plane's rows of the level-up table in table order. A table that cannot be read
    // gives no rows, so standOn() then returns false and the test stops at its ASSERT.
    static std::vector<Row*> rowsOf(int tag) {
        std::vector<Row*> rows;
        const JsonReader::RowList* all =
            JsonReader::GetInstance()->getJsonByFileName(PlaneLevelUpLogicManager::kLevelUpTableFile);
        if (all == nullptr) return rows;
        for (JsonReader::baseData* base : *all) {
            auto* r = static_cast<Row*>(base);
            if (r->planeTag == tag) rows.push_back(r);
        }
        return rows;
    }
    // Puts the plane on its first row that matches.
    template <class Pred>
    static bool standOn(int tag, Pred pred) {
        for (Row* r : rowsOf(tag)) {
            // The row is stored before it is tested, because a predicate may ask levels() about
            // the plane's current row, as the search for the top level does. When nothing matches,
            // the plane is left on its last row.
            setIntKey(levels()->getDefineByTag(tag), r->id);
            if (pred(*r)) return true;
        }
        return false;
    }
};

TEST_F(TaskStartUpTest, AFreshInstallReachesNothing) {
    tasks()->checkReachTask();
    for (int type = 0; type < TaskData::kListTypes; ++type)
        for (const auto& r : list(static_cast<LayerTaskType>(type))) EXPECT_EQ(r.progress, 0) << type << "/" << r.kind;
    EXPECT_TRUE(AttributionKit::trackedEvents().empty());
}

TEST_F(TaskStartUpTest, SavedProgressReachesItsTasksOnce) {
    setIntKey(userkey::kHighestLevel, 16);
    ASSERT_TRUE(standOn(0, [](const Row& r) { return r.evolutionStage == 2 && !r.isEvolution; }));
    ASSERT_TRUE(standOn(4, [](const Row& r) { return r.evolutionStage == 1 && !r.isEvolution; }));
    int atTop = 0;
    // Two of the planes 5 to 7 are brought to the highest level their current row allows; the loop
    // stops at two so that the count is known.
    for (int tag = 5; tag <= 7 && atTop < 2; ++tag) {
        if (standOn(tag, [tag](const Row& r) { return r.level == levels()->getNextMaxLevelByPlaneType(tag); }))
            ++atTop;
    }
    ASSERT_EQ(atTop, 2);
    // Plane 4 was placed by its evolution, and whether its row is also at the level limit depends
    // on the table, so it is read and not assumed.
    bool wing0AtTop = levels()->getCurPlaneObj(4)->level == levels()->getNextMaxLevelByPlaneType(4);

    tasks()->checkReachTask();
    for (int kind : {0, 1, 2, 4, 5, 6, 9, 14}) EXPECT_EQ(record(TASK_NORMAL, kind).progress, 1) << kind;
    EXPECT_EQ(record(TASK_NORMAL, 3).progress, 1);   // wing plane 0 past its first evolution
    EXPECT_EQ(record(TASK_NORMAL, 10).progress, 0);  // but not its second
    for (int kind : {28, 29}) EXPECT_EQ(record(TASK_ACHIEVEMENT, kind).progress, 1) << kind;
    for (int kind : {30, 31, 32}) EXPECT_EQ(record(TASK_ACHIEVEMENT, kind).progress, 0) << kind;
    const int top = wing0AtTop ? 3 : 2;
    // Kinds 33 to 36 ask for 1, 2, 3 and 4 planes at the limit. With two there, 33 reads 1, 34
    // reads 2, and the others read 0, not a partial 2.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(record(TASK_ACHIEVEMENT, 33 + k).progress, k < top ? k + 1 : 0) << 33 + k;

    // The check runs again over the same save: no event is sent twice, and kind 34 stays at 2
    // instead of adding up to 4.
    const size_t events = AttributionKit::trackedEvents().size();
    tasks()->checkReachTask();
    EXPECT_EQ(AttributionKit::trackedEvents().size(), events);
    EXPECT_EQ(record(TASK_ACHIEVEMENT, 34).progress, 2);
}

}  // namespace
