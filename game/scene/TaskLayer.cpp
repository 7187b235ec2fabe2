/*
 * Builds a list of tasks from what TaskData holds and acts on the presses made in it.
 * loadFinishCallBack wires the fixed buttons once and ends in resetTaskView, which fetches the
 * lists again, empties the scroll view and schedules update to make the cells. Claim and go
 * buttons carry their cell index as a tag; the handlers turn it back into a record with recordAt
 * and into a table row with GetTheTaskJsonData. A paid claim sorts the list and calls
 * resetTaskView again, so an index or a cell pointer holds only until the next rebuild. Two flags
 * gate input: claimLock stops claims alone, buttonsEnabled stops claim, go and close.
 */
#include "scene/TaskLayer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "bridge/AttributionKit.h"
#include "common/ClickSound.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/TextHelpers.h"
#include "common/TimeHelpers.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "scene/FriendList.h"
#include "scene/LayerJiaoXue.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace {

using engine::ui::Button;
using engine::ui::Text;

constexpr uint8_t kDimOpacity = 180;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 1;
constexpr int kCellZOrder = 0;
// Cells and their buttons are siblings on the scroll view, so this must stay above kCellZOrder or
// a cell could cover its own buttons.
constexpr int kCellButtonZOrder = 1;
constexpr const char* kTutorialTimerKey = "TaskLayer.tutorialPause";
constexpr const char* kClaimTimerKey = "TaskLayer.theOrderCD";
constexpr const char* kBuiltLog = "-----over------------------------";

// The tutorial steps this screen takes part in, and the keyboard's lowest step.
constexpr int kStepClaimFirst = -35;
constexpr int kStepClaimSecond = -34;
constexpr int kStepShowGo = -33;
constexpr int kStepPressGo = -32;
// Sits just above the four steps, -35 to -32, so the back key cannot close the screen during them.
constexpr int kLowestStepWithBackKey = -31;
// Where the tutorial lifts the first cell's buttons and the cell itself, on the root.
const engine::Vec2 kTutorialButtonPos{142.78f, 223.f};
const engine::Vec2 kTutorialCellPos{-7.26f, 230.94f};

// Cell texts: nudges and sizes by tab.
constexpr float kNormalTitleRaise = 5.f;
const engine::Size kNoteSize{300.f, 50.f};
const engine::Color4B kNoteColor{255, 0, 0, 255};
constexpr float kNoteRaise = 3.f;
constexpr float kNormalLower = 3.f;
constexpr float kRewardShift = 30.f;
const engine::Size kNormalRewardSize{200.f, 40.f};
const engine::Size kTitleSize{300.f, 40.f};
constexpr float kTitleLower = 10.f;
const engine::Size kRewardSize{200.f, 45.f};
constexpr float kRewardFontSize = 20.f;
// An open task with a go button and a target above 1 makes room for both.
constexpr float kGoRaise = 10.f;
constexpr float kProgressLower = 25.f;
constexpr float kProgressScale = 0.9f;

// Go codes: the numbers of a row's go code and the screen they open. A number of kAny matches
// anything; an argument of kThirdNumber takes the code's third number.
constexpr int kAny = -1000;
// Shares its value with kAny without a clash: kAny is compared only with a route's second number,
// this one only with its argument.
constexpr int kThirdNumber = -1000;
// Kept out of the table because it adds a layer to this screen instead of switching the scene.
constexpr int kFriendListCode = 13;
// A route fits only a code with exactly `count` numbers. `second` is ignored for one-number codes,
// and `arg` is what runScene receives.
struct GoRoute {
    int count;
    int first;
    int second;
    SceneType scene;
    int arg;
};
// The first match wins, so a route with a fixed second number must stand before a kAny route of
// the same count and first number. Examples: "8" opens SCENE_JIANGLI_GUAN with -1, "8|10" opens it
// with 0, and "2|4|7" opens SCENE_STAGE_SELECT with 7.
constexpr GoRoute kGoRoutes[] = {
    {1, 1, kAny, SCENE_INTENSIFY, -1},
    {1, 2, kAny, SCENE_STAGE_SELECT, -1},
    {1, 3, kAny, SCENE_STAGE_SELECT, -1},
    {1, 8, kAny, SCENE_JIANGLI_GUAN, -1},
    {1, 11, kAny, SCENE_CHALLENGE_MAIN, -1},
    {1, 12, kAny, SCENE_DIAL_PANEL, -1},
    {2, 8, 9, SCENE_JIANGLI_GUAN, 1},
    {2, 8, 10, SCENE_JIANGLI_GUAN, 0},
    {3, 2, kAny, SCENE_STAGE_SELECT, kThirdNumber},
};

// The numbers of a go code; a piece that is not a number reads as kAny - 1, which no route
// names.
std::vector<int> goNumbers(const std::string& code) {
    std::vector<int> numbers;
    for (const std::string& piece : split(code, "|")) {
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it cannot use, so the end is checked as well:
        // "8a" is refused rather than read as 8. The bad piece still takes a place in the list, so
        // "2|x|7" gives 2, -1001, 7 and keeps its count of three.
        const bool whole = error == std::errc{} && end == piece.data() + piece.size();
        numbers.push_back(whole ? value : kAny - 1);
    }
    return numbers;
}

const GoRoute* findRoute(const std::vector<int>& numbers) {
    for (const GoRoute& route : kGoRoutes) {
        // The count is checked before any number is read. As no route has a count of 0, an empty
        // list never reaches numbers[0].
        if (static_cast<int>(numbers.size()) != route.count) continue;
        if (numbers[0] != route.first) continue;
        if (route.count > 1 && route.second != kAny && numbers[1] != route.second) continue;
        return &route;
    }
    return nullptr;
}

// Today's stamp of a daily claim: years since 1900, month (0-11) and day of the year, joined.
std::string dailyStamp() {
    const struct tm* now = _GetSystemTimeTM();
    // The parts are joined without padding: 15 March 2024 gives 124, 2 and 74, so "124274". Stamps
    // are stored and compared as whole strings, so a change of format would make tasks already
    // claimed today look unclaimed.
    return std::to_string(now->tm_year) + std::to_string(now->tm_mon) +
           std::to_string(now->tm_yday);
}

void moveBy(engine::Node* node, float dx, float dy) {
    // Null is accepted so that callers can pass the result of a layout lookup unchecked.
    if (node) node->setPosition(node->getPosition() + engine::Vec2{dx, dy});
}

// The tutorial overlay is a child of the layout root, so its position counts from there and not
// from the layer. A visible size of 960 by 640 gives (-480, -320).
engine::Vec2 minusHalfVisible() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2{-visible.width / 2.f, -visible.height / 2.f};
}

}  // namespace

// init does not set this; it changes through setCurInstance and is cleared on close or
// destruction.
TaskLayer* TaskLayer::s_instance = nullptr;

TaskLayer::~TaskLayer() {
    // The comparison keeps a screen that is destroyed late from clearing the pointer to a newer
    // one.
    if (s_instance == this) s_instance = nullptr;
}

TaskLayer* TaskLayer::getCurInstance() {
    ENGINE_ASSERT(s_instance != nullptr, "The s_instance is nullptr!!");
    return s_instance;
}

bool TaskLayer::init() {
    if (!LayerBase::init()) return false;
    // Runs before the build, because the build already reads TaskData for the badges and the first
    // list.
    TaskData::getInstance()->resetShareTask();
    loadFinishCallBack();
    return true;
}

void TaskLayer::loadFinishCallBack() {
    layout::swallowTouches(this);
    if (UserInfo::getInstance()->getJiaoxueJindu() >= kLowestStepWithBackKey)
        addBackKeyListener([this] { closeClickEvent(nullptr); });
    layout::addDimLayer(this, kDimOpacity, kDimZOrder);
    root = layout::addCentredLayout(this, kLayoutFile, kLayoutZOrder);

    if (auto* close = layout::find<Button>(root, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeClickEvent(sender); });
    // The loop number serves as the LayerTaskType value and as the index into tabButtons,
    // kTabButtons and badges, so those arrays must keep the order of the enum.
    for (int tab = 0; tab < TaskData::kListTypes; ++tab) {
        tabButtons[tab] = layout::find<Button>(root, kTabButtons[tab]);
        if (tabButtons[tab] == nullptr) continue;
        tabButtons[tab]->addTouchEventListener(
            [this, tab](engine::Ref*, engine::ui::TouchEventType type) {
                tabTouched(static_cast<LayerTaskType>(tab), type);
            });
    }

    TaskData* tasks = TaskData::getInstance();
    for (int tab = 0; tab < TaskData::kListTypes; ++tab) {
        badges[tab] = layout::find<engine::Node>(root, kBadges[tab]);
        if (badges[tab] == nullptr) continue;
        // The event list is never shown, so its badge never is either.
        badges[tab]->setVisible(tab != TASK_EVENT &&
                                tasks->isShowTanhao(static_cast<LayerTaskType>(tab)));
    }

    currentTab = TASK_NORMAL;
    if (tabButtons[TASK_NORMAL]) tabButtons[TASK_NORMAL]->setHighlighted(true);
    resetTaskView(TASK_NORMAL);
}

// The four title handlers pass a fixed tab to tabTouched, the same path the button listeners take.
void TaskLayer::dailyTitleTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    tabTouched(TASK_DAILY, type);
}
void TaskLayer::normalTitleTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    tabTouched(TASK_NORMAL, type);
}
void TaskLayer::achievementTitleTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    tabTouched(TASK_ACHIEVEMENT, type);
}
void TaskLayer::eventTitleTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    tabTouched(TASK_EVENT, type);
}

// Called for every phase of a touch, but only a finished one acts. The event tab leaves currentTab
// as it was, and a press on the tab already shown rebuilds nothing.
void TaskLayer::tabTouched(LayerTaskType tab, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::ENDED) {
        playClickSound();
        if (tab == TASK_EVENT) {
            showTipBox(kNotOpenText);
        } else if (tab != currentTab) {
            // Set before the highlights are redrawn, since the last line of this method highlights
            // whatever currentTab names.
            currentTab = tab;
            for (int t = 0; t < TaskData::kListTypes; ++t)
                if (tabButtons[t]) tabButtons[t]->setHighlighted(t == tab);
            resetTaskView(tab);
        }
    }
    // A press on any tab takes the look of its own; the current tab keeps the highlighted one.
    if (tabButtons[currentTab]) tabButtons[currentTab]->setHighlighted(true);
}

// Can be called while an earlier build is still running: the cells made so far are dropped and the
// count starts again from 0.
void TaskLayer::resetTaskView(LayerTaskType tab) {
    TaskData* tasks = TaskData::getInstance();
    // Must come before the two pointers are taken, so that they refer to the lists as they stand
    // after the reset.
    tasks->resetData();
    currentTab = tab;
    shownRows = &tasks->displayRowsOf(tab);
    shownRecords = &tasks->recordsOf(tab);

    scrollView = layout::find<engine::ui::ScrollView>(root, kScrollView);
    if (scrollView == nullptr) return;
    scrollView->setBounceEnabled(true);
    scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    cellCount = static_cast<int>(shownRecords->size());
    // Ten cells need (95 + 2) * 10 + 5 = 975. A short list takes the height of the view instead,
    // so that its first cell still starts at the top edge and not lower down.
    const float listHeight = (kCellHeight + kCellGap) * static_cast<float>(cellCount) + kTopMargin;
    const engine::Size inner{scrollView->getInnerContainerSize().width,
                             std::max(listHeight, scrollView->getContentSize().height)};
    // Also removes the claim and go buttons, because update moved them from their cells onto the
    // scroll view.
    scrollView->removeAllChildren();
    scrollView->setInnerContainerSize(inner);
    scrollView->jumpToTop();
    nextCell = 0;
    scheduleUpdate();
}

void TaskLayer::update(float) {
    // The second size check covers a list that became shorter after cellCount was taken. An empty
    // list ends here on its first frame.
    if (scrollView == nullptr || shownRecords == nullptr || nextCell >= cellCount ||
        nextCell >= static_cast<int>(shownRecords->size())) {
        unscheduleUpdate();
        engine::log("%s", kBuiltLog);
        return;
    }
    const int index = nextCell;
    const _Task_data_config record = (*shownRecords)[static_cast<size_t>(index)];
    // Matched by kind and not by index, since the order of the records need not be that of the
    // table rows.
    const _DailyTaskInfo row = GetTheTaskJsonData(shownRows, record.kind);

    const engine::Size inner = scrollView->getInnerContainerSize();
    engine::Node* cell = engine::LayoutReader::createNode(kCellFile);
    // Positions count up from the bottom while cells run down from the top. With an inner height
    // of 975, cell 0 is centred at 975 - 5 - 47.5 = 922.5, cell 1 at 825.5 and cell 9 at 49.5.
    const engine::Vec2 cellPos{inner.width / 2.f,
                               inner.height - kTopMargin - (kCellHeight + kCellGap) * index -
                                   kCellHeight / 2.f};
    cell->setPosition(cellPos);
    scrollView->addChild(cell, kCellZOrder);

    Button* go = layout::find<Button>(cell, kGoButton);
    if (go) {
        // The button leaves its cell for the scroll view, so its position inside the cell is added
        // to the cell's own to keep it in the same place.
        resetBtnPosForTaskCell(go, scrollView, cellPos + go->getPosition());
        go->setTag(index);
        // The visibility set here is read again below as goShown, which decides whether the
        // progress text has to make room.
        if (row.goCode.empty())
            go->setVisible(false);
        else
            go->addClickEventListener([this](engine::Ref* sender) { qianWangClickEvent(sender); });
    }

    if (auto* holder = layout::find<engine::Node>(cell, kIconHolder)) {
        engine::Sprite* icon = layout::frameSprite(row.icon);
        const engine::Size size = holder->getContentSize();
        icon->setPosition(size.width / 2.f, size.height / 2.f);
        holder->addChild(icon);
    }
    if (auto* hidden = layout::find<engine::Node>(cell, kHiddenSprite)) hidden->setVisible(false);
    // Writes the progress text for every cell; the state branches below then hide, move or keep
    // it.
    buildCellTexts(cell, row, record);

    // The close button has the same node name, so this search has to start at the cell and not at
    // the root.
    Button* claim = layout::find<Button>(cell, kClaimButton);
    if (claim) {
        resetBtnPosForTaskCell(claim, scrollView, cellPos + claim->getPosition());
        claim->addClickEventListener([this](engine::Ref* sender) { lingquClickEvent(sender); });
        claim->setTag(index);
    }

    // Runs after both buttons have been moved and tagged, as the hook may move them a second time,
    // onto the root.
    if (currentTab == TASK_NORMAL && index == 0) runTutorialHook(cell, go, claim);

    auto* progress = layout::find<Text>(cell, kProgressText);
    const bool goShown = go != nullptr && go->isVisible();
    // Claimed is tested first because the branches below read progress as a count. At 2/5 with a
    // go button, that button rises by 10, the text drops by 25 at 0.9 scale and claim is hidden.
    // At 0/1 nothing moves. At 5/5 go and the text are hidden, which leaves claim.
    if (record.progress == TaskData::kClaimed) {
        if (progress) progress->setVisible(false);
        if (claim) {
            claim->setEnabled(false);
            claim->setBright(false);
        }
        if (go) go->setVisible(false);
    } else if (record.progress < record.target) {
        if (goShown && record.target > 1) {
            moveBy(go, 0.f, kGoRaise);
            moveBy(progress, 0.f, -kProgressLower);
            if (progress) progress->setScale(kProgressScale);
        }
        if (claim) claim->setVisible(false);
    } else {
        if (progress) progress->setVisible(false);
        if (go) go->setVisible(false);
    }
    // Advanced only when the cell is complete, so getBuiltCells counts finished cells.
    ++nextCell;
}

// Works on the nodes of a freshly made cell: the shifts are relative, so a second call on the same
// cell would move its texts again.
void TaskLayer::buildCellTexts(engine::Node* cell, const _DailyTaskInfo& row,
                               const _Task_data_config& record) {
    auto* title = layout::find<Text>(cell, kTitleText);
    auto* note = layout::find<Text>(cell, kNoteText);
    auto* caption = layout::find<Text>(cell, kRewardLabel);
    auto* reward = layout::find<Text>(cell, kRewardText);
    const bool normal = currentTab == TASK_NORMAL;
    if (title) {
        if (normal) {
            moveBy(title, 0.f, kNormalTitleRaise);
        } else {
            // Sizing to the content is switched off first so that the fixed box set next is kept.
            title->ignoreContentAdaptWithSize(false);
            title->setContentSize(kTitleSize);
            title->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
            moveBy(title, 0.f, -kTitleLower);
        }
        title->setString(row.title);
    }
    if (note) {
        if (normal) {
            note->ignoreContentAdaptWithSize(false);
            note->setContentSize(kNoteSize);
            note->setTextColor(kNoteColor);
            note->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
            note->setString(row.note);
            moveBy(note, 0.f, kNoteRaise);
        } else {
            note->setVisible(false);
        }
    }
    if (caption) {
        caption->setString(GBKToUTF8(kRewardCaption));
        // Lowered by the same amount as the reward text below, so that the two stay level with
        // each other.
        if (normal) moveBy(caption, 0.f, -kNormalLower);
    }
    if (reward) {
        moveBy(reward, kRewardShift, 0.f);
        reward->ignoreContentAdaptWithSize(false);
        reward->setContentSize(normal ? kNormalRewardSize : kRewardSize);
        reward->setString(row.rewardText);
        if (normal)
            moveBy(reward, 0.f, -kNormalLower);
        else
            reward->setFontSize(kRewardFontSize);
    }
    // Large enough for any two ints: 11 characters each, the slash and the terminator make 24.
    char progress[32];
    std::snprintf(progress, sizeof progress, "%d/%d", record.progress, record.target);
    layout::setText(cell, kProgressText, progress);
}

// Lifts the parts a tutorial step points at out of the scroll view and onto the root, then hands
// them to the overlay. At any other step it does nothing.
void TaskLayer::runTutorialHook(engine::Node* cell, Button* go, Button* claim) {
    const int step = UserInfo::getInstance()->getJiaoxueJindu();
    if (step == kStepClaimFirst) {
        LayerJiaoXue* overlay = ensureTutorialOverlay();
        if (overlay == nullptr) return;
        resetBtnPosForTaskCell(claim, root, kTutorialButtonPos);
        overlay->addNeedShowBtn(claim);
        overlay->showNeedShowBtn();
        overlay->setPosition(minusHalfVisible());
    } else if (step == kStepClaimSecond) {
        LayerJiaoXue* overlay = ensureTutorialOverlay();
        if (overlay == nullptr) return;
        resetBtnPosForTaskCell(claim, root, kTutorialButtonPos);
        overlay->addNeedShowBtn(claim);
        overlay->setPosition(minusHalfVisible());
        overlay->resumeDuihua();
    } else if (step == kStepShowGo) {
        LayerJiaoXue* overlay = ensureTutorialOverlay();
        if (overlay == nullptr) return;
        // Removal drops the parent's reference; without this one the cell could be destroyed
        // before the root takes it. Skipping the cleanup leaves the cell usable for the rest of
        // update.
        engine::RefPtr<engine::Node> keep(cell);
        cell->removeFromParentAndCleanup(false);
        cell->setPosition(kTutorialCellPos);
        root->addChild(cell);
        overlay->addNeedShowNode(cell);
        overlay->setPosition(minusHalfVisible());
        resetBtnPosForTaskCell(go, root, kTutorialButtonPos);
        overlay->addNeedShowBtn(go);
        overlay->resumeDuihua();
    }
}

// Made on first need and then reused for later steps. Callers must check for null, since creation
// can fail.
LayerJiaoXue* TaskLayer::ensureTutorialOverlay() {
    if (tutorial == nullptr) {
        tutorial = LayerJiaoXue::create();
        if (tutorial) root->addChild(tutorial);
    }
    return tutorial;
}

void TaskLayer::resetBtnPosForTaskCell(Button* button, engine::Node* list,
                                       const engine::Vec2& position) {
    if (button == nullptr || list == nullptr) return;
    // Holds the button between its two parents, when nothing else may own it.
    engine::RefPtr<Button> keep(button);
    // Without cleanup, so that the button keeps its click handler.
    button->removeFromParentAndCleanup(false);
    button->setPosition(position);
    list->addChild(button, kCellButtonZOrder);
}

_DailyTaskInfo TaskLayer::GetTheTaskJsonData(std::vector<_DailyTaskInfo>* rows, int kind) {
    if (rows != nullptr) {
        for (size_t i = 0; i < rows->size(); ++i) {
            // The index is written into the shared row before the copy is made, so both carry it.
            // If two rows had the same id, the first would be used.
            if ((*rows)[i].id != kind) continue;
            (*rows)[i].index = static_cast<int>(i);
            return (*rows)[i];
        }
    }
    ENGINE_ASSERT(false, "TaskLayer: the task table has no row for a task");
    // Reached when the assertion does not stop the program. The empty go code makes update hide
    // the go button of such a cell.
    _DailyTaskInfo none;
    none.id = -1;
    std::fill(std::begin(none.goodsIds), std::end(none.goodsIds), -1);
    return none;
}

bool TaskLayer::recordAt(int index, _Task_data_config& record) const {
    if (shownRecords == nullptr || index < 0 || index >= static_cast<int>(shownRecords->size()))
        return false;
    // A copy, so the caller's record stays the same when a claim changes or reorders the list. On
    // failure the output is left untouched.
    record = (*shownRecords)[static_cast<size_t>(index)];
    return true;
}

void TaskLayer::lingquClickEvent(engine::Ref* sender) {
    if (!buttonsEnabled) return;
    playClickSound();
    auto* button = dynamic_cast<Button*>(sender);
    if (button == nullptr || !button->isVisible()) return;

    const int step = UserInfo::getInstance()->getJiaoxueJindu();
    // In these two steps the press still claims, as buttonsEnabled was tested above; for the next
    // second further claim, go and close presses are ignored. The button is hidden by hand because
    // it now sits on the root, where a rebuild of the list does not remove it.
    if (step == kStepClaimFirst || step == kStepClaimSecond) {
        buttonsEnabled = false;
        scheduleOnce([this](float) { buttonsEnabled = true; }, kTutorialPauseSeconds,
                     kTutorialTimerKey);
        if (tutorial) tutorial->hideTheJiaoxue();
        button->setVisible(false);
    }
    if (claimLock) return;
    _Task_data_config record;
    // A tag that names no cell (a button left over from an earlier list) claims nothing.
    if (!recordAt(button->getTag(), record)) return;
    selectedIndex = button->getTag();
    // Every path from here on has to reach releaseClaimLockLater, or later claims stay blocked.
    claimLock = true;

    if (currentTab != TASK_DAILY) {
        const LayerTaskType tab = currentTab;
        TaskData* tasks = TaskData::getInstance();
        // The result is not used here: the list is sorted and rebuilt whether or not the reward
        // was paid.
        tasks->getTaskReward(tab, selectedIndex, GetTheTaskJsonData(shownRows, record.kind));
        tasks->sortTask(tab);
        // Removes the pressed button from the scroll view, so neither sender nor button may be
        // used after this call.
        resetTaskView(tab);
        if (badges[tab]) badges[tab]->setVisible(tasks->isShowTanhao(tab));
        releaseClaimLockLater();
        return;
    }

    // The kind is part of the key, so each daily task has a stamp of its own.
    const std::string stampKey = userKeyFor(userkey::kTaskDailyDate, record.kind);
    const std::string stamp = dailyStamp();
    UserInfo* user = UserInfo::getInstance();
    if (user->getStringKeyInfo(stampKey.c_str()) == stamp) {
        releaseClaimLockLater();
        showTipBox(kDoneTodayText);
        return;
    }
    // The day's stamp is stored only for a claim that was paid: a full bag leaves the task to
    // be claimed again today.
    if (taskRewardCallbackForNet(record.kind)) user->setStringUserInfo(stampKey.c_str(), stamp);
}

// Needs the daily tab to be the current one, because the row is looked up in shownRows. The record
// is found by kind in the daily list, and all three exits schedule the release of the lock.
bool TaskLayer::taskRewardCallbackForNet(int kind) {
    TaskData* tasks = TaskData::getInstance();
    std::vector<_Task_data_config>& daily = tasks->getDailyTaskVec();
    const auto task = std::find_if(daily.begin(), daily.end(),
                                   [kind](const _Task_data_config& r) { return r.kind == kind; });
    if (task == daily.end()) {
        releaseClaimLockLater();
        return false;
    }
    // Read before the payout, so that nothing after it depends on the iterator into a list that is
    // about to change.
    const int keyNumber = task->keyNumber;
    const int index = static_cast<int>(task - daily.begin());
    // Paid first: a claim refused for want of bag room marks nothing and sends nothing.
    if (!tasks->getTaskReward(TASK_DAILY, index, GetTheTaskJsonData(shownRows, kind))) {
        releaseClaimLockLater();
        return false;
    }
    AttributionKit::trackEvent(TaskData::progressKey(TASK_DAILY, keyNumber),
                               TaskData::kClaimedEventValue);
    TopNodeManager::refreshAllNumbers();

    tasks->sortTask(currentTab);
    resetTaskView(currentTab);
    // Asked after the payout and the rebuild, so the badge reflects the tasks still left to claim.
    if (badges[TASK_DAILY]) badges[TASK_DAILY]->setVisible(tasks->isShowTanhao(TASK_DAILY));
    releaseClaimLockLater();
    return true;
}

// Pays nothing and leaves the list alone; it only lets the player claim again.
void TaskLayer::taskRewardFailCallbackForNet() { releaseClaimLockLater(); }

void TaskLayer::releaseClaimLockLater() {
    // The delay starts once the claim has been handled, so a quick second tap on the rebuilt list
    // is still ignored.
    scheduleOnce([this](float dt) { theOrderCD(dt); }, kClaimLockSeconds, kClaimTimerKey);
}

void TaskLayer::theOrderCD(float) { claimLock = false; }

void TaskLayer::qianWangClickEvent(engine::Ref* sender) {
    if (!buttonsEnabled) return;
    auto* button = dynamic_cast<Button*>(sender);
    _Task_data_config record;
    if (button == nullptr || !recordAt(button->getTag(), record)) return;
    const std::vector<int> numbers = goNumbers(GetTheTaskJsonData(shownRows, record.kind).goCode);

    if (UserInfo::getInstance()->getJiaoxueJindu() == kStepPressGo && tutorial)
        tutorial->hideTheJiaoxue();
    SceneManager* scenes = SceneManager::shareSceneManager();
    // Set before the code is looked up, so it also applies when the friend list opens.
    scenes->setProSceneType(SCENE_PLANE_SELECT);

    if (numbers.size() == 1 && numbers[0] == kFriendListCode) {
        playClickSound();
        if (FriendList* friends = FriendList::create()) addChild(friends, kFriendListZOrder);
        return;
    }
    const GoRoute* route = findRoute(numbers);
    if (route == nullptr) return;
    // numbers[2] exists whenever it is read: kThirdNumber appears only in the route with a count
    // of 3, and findRoute has matched that count.
    scenes->runScene(route->scene, route->arg == kThirdNumber ? numbers[2] : route->arg);
}

// The back key passes null here, so the sender must stay unused. The callback runs first, while
// the screen is still attached to its parent.
void TaskLayer::closeClickEvent(engine::Ref*) {
    if (!buttonsEnabled) return;
    if (closeCallback) closeCallback();
    playClickSound();
    if (s_instance == this) s_instance = nullptr;
    // Keeps the screen alive until this method returns, since removal may drop the last other
    // reference to it.
    engine::RefPtr<TaskLayer> keep(this);
    removeFromParentAndCleanup(true);
}

void TaskLayer::showTipBox(const char* text) {
    // The text is converted from GBK, so callers pass it unconverted. If the box cannot be
    // created, no message appears.
    if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(text), nullptr)) addChild(box, kPopupZOrder);
}
