// The autopilot on the menu screens: which of a screen's buttons it presses for the next
// battle of its plan.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Autopilot.h"
#include "Screens.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Layer.h"
#include "engine/base/Director.h"
#include "engine/ui/PageView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "common/LayoutLookup.h"
#include "engine/ui/Widget.h"
#include "scene/ChallengeLayer.h"
#include "scene/ChallengeMainLayer.h"
#include "scene/ChallengeWinLayer.h"
#include "scene/IntensifyLayer.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerNickNameEdit.h"
#include "scene/LogoLayer.h"
#include "scene/PlaneSelectLayer.h"
#include "scene/SceneJiangliGuan.h"
#include "scene/StageSelectLayer.h"
#include "scene/TaskLayer.h"
#include "scene/TopNodeManager.h"
#include "scene/ZhuZhanFriendInfo.h"
#include "scene/ZhuZhanLayer.h"

namespace host {

namespace {

// Stage map: bottom bar and page buttons.
constexpr const char* kMapHangar = "ProjectNode_13/Button_1";
constexpr const char* kMapBack = "ProjectNode_13/Button_15";
constexpr const char* kMapBonus = "ProjectNode_13/Button_2";
constexpr const char* kMapLeft = "Button_215";
constexpr const char* kMapRight = "Button_215_Copy";
constexpr const char* kStageButtonPrefix = "xuanguan_Button_";
constexpr const char* kPopupStart = "Button_1";
// A stage button pressed this many times without a pop-up opens none.
constexpr int kStagePressTries = 20;
// Hangar: the back and level-up buttons in the button box; presses while they pay.
constexpr const char* kHangarBack = "ProjectNode_4/Button_1";
constexpr const char* kHangarLevelUp = "ProjectNode_4/Button_3";
constexpr int kHangarPressLimit = 60;
constexpr double kHangarPressSeconds = 0.5;
constexpr int kIdlePressesToStop = 4;
// Bonus-stage select: the two stage buttons, the pop-up's attack button, the back button.
constexpr const char* kBonusButtons[2] = {"ProjectNode_32/Button_1", "ProjectNode_34/Button_1"};
constexpr const char* kBonusAttack = "Button_38";
constexpr const char* kBonusBack = "ProjectNode_6/Button_2";
// Challenge: tier buttons of the tier select, the lobby's sortie button, the result's return.
constexpr const char* kTierButtons[4] = {ChallengeMainLayer::kNewcomerButton, ChallengeMainLayer::kElementaryButton,
                                         ChallengeMainLayer::kMiddleButton, ChallengeMainLayer::kExpertButton};
constexpr const char* kTierBack = ChallengeMainLayer::kBackButton;
constexpr const char* kLobbySortie = "Button_3";
// The task list whose task leads to the tier select, that task's title, and how the list is
// dragged to bring it into sight.
constexpr int kChallengeTaskList = 2;
constexpr const char* kChallengeTaskTitle = "Challenge";
constexpr int kTaskDragLimit = 40;
constexpr float kTaskDragLength = 300.f;
constexpr int kListFinger = 1;
constexpr const char* kNickname = "HostPilot";
// What the hub waits for, and the slack on top of the time that wait needs.
constexpr const char* kStaminaWait = "stamina";
constexpr double kStaminaWaitSlack = 120.0;

long long wealth() {
    UserInfo* user = UserInfo::getInstance();
    return static_cast<long long>(user->getUserGold()) + user->getUserEnergy() + user->getUserDiamond();
}

}  // namespace

void Autopilot::onTitle(engine::Director*) {
    const LogoLayer* title = LogoLayer::getCurInstance();
    if (title == nullptr || !title->isLoadingDone()) return;
    // --stage N opens a stage still locked in the saved progress before the hub is built. A
    // player who has come past the first stage has also left the new player's tutorial, which
    // would otherwise let only its own arrows take a touch on the hub and the map.
    UserInfo* user = UserInfo::getInstance();
    bool leaveTutorial = false;
    if (_options.job == Job::Stage && user->getIntegerKeyInfo(userkey::kHighestLevel) < _stage) {
        std::printf("stage %d opened in the saved progress\n", _stage + 1);
        user->setIntegerUserInfo(userkey::kHighestLevel, _stage);
        leaveTutorial = _stage > 0;
    }
    // --bonus goes to the map's bonus button, which the tutorial's arrows would not let through.
    if (_options.job == Job::Bonus) leaveTutorial = true;
    if (leaveTutorial && user->getJiaoxueJindu() < JIAOXUE_DONE) {
        std::printf("the new player's tutorial left in the saved progress\n");
        user->setJiaoxueJindu(JIAOXUE_DONE);
        user->setIntegerUserInfo(userkey::kTutorialStep, JIAOXUE_DONE);
    }
    tapCentre();
}

void Autopilot::onHub(engine::Director* director) {
    auto* hub = PlaneSelectLayer::getCurInstance();
    if (hub == nullptr || hub->getRoot() == nullptr) return;
    engine::Node* root = hub->getRoot();
    const double now = director->getTotalTime();
    // A campaign goes on from the newest open stage of the saved progress.
    if (!_resumed && (_options.job == Job::Campaign || _options.job == Job::FirstStages)) {
        _resumed = true;
        const int highest = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kHighestLevel);
        if (highest > _stage) {
            _stage = std::min(highest, kLastStage - 1);
            if (_options.job == Job::FirstStages) _lastStageIndex = std::min(_stage + kDefaultStages - 1, kLastStage - 1);
        }
    }
    const Next plan = next();
    if (plan == Next::Nothing) {
        finish(0, "");
        return;
    }
    if (_hangarDue) {
        pressShown(root, PlaneSelectLayer::kHangarButton);
        return;
    }
    if (plan == Next::Challenge) {
        // The tier select's locks, as its tier buttons would tell them.
        if (const char* locked = ChallengeMainLayer::closedTierText(_options.challengeTier)) {
            finish(1, std::string("host: challenge tier ") + std::to_string(_options.challengeTier) +
                          " is locked: " + locked);
            return;
        }
    }
    // A stage or a challenge run costs stamina: the player waits here until it has come back.
    const int cost = plan == Next::Challenge    ? ChallengeLayer::kStaminaCost
                     : plan == Next::BonusStage ? 1
                                                : stageCost(_stage);
    const int stamina = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kStaminaNum);
    if (stamina < cost) {
        if (_waitingFor != kStaminaWait) {
            std::printf("hub: waiting for stamina %d of %d\n", stamina, cost);
            expect(kStaminaWait, (cost - stamina) * TopNodeManager::kStaminaSecondsPerPoint + kStaminaWaitSlack, now);
        }
        return;
    }
    // The tier select opens only from a task's go button, on the task list.
    if (plan == Next::Challenge) {
        if (!onTaskList(director, root)) pressShown(root, PlaneSelectLayer::kTaskButton);
        return;
    }
    pressShown(root, PlaneSelectLayer::kStageMapButton);
}

bool Autopilot::onTaskList(engine::Director* director, engine::Node* hub) {
    TaskLayer* tasks = nullptr;
    for (engine::Node* child : hub->getParent() != nullptr ? hub->getParent()->getChildren() : hub->getChildren())
        if (auto* found = dynamic_cast<TaskLayer*>(child)) tasks = found;
    if (tasks == nullptr) return false;
    if (!_taskTabPressed) {
        _taskTabPressed = pressShown(tasks, TaskLayer::kTabButtons[kChallengeTaskList]);
        return true;
    }
    engine::ui::ScrollView* list = tasks->getScrollView();
    if (list == nullptr) return true;
    // The task whose title names the challenge: its go button (which the list holds beside the
    // cells, tagged with the cell's place), once the list shows it.
    int place = 0;
    for (engine::Node* cell : list->getChildren()) {
        auto* title = layout::find<engine::ui::Text>(cell, TaskLayer::kTitleText);
        if (title == nullptr || dynamic_cast<engine::ui::Widget*>(cell) != nullptr) continue;
        const int index = place++;
        if (title->getString().find(kChallengeTaskTitle) == std::string::npos) continue;
        for (engine::Node* go : list->getChildren())
            if (go->getName() == TaskLayer::kGoButton && go->getTag() == index &&
                pressWidget(dynamic_cast<engine::ui::Widget*>(go)))
                return true;
        // Out of sight: the list is dragged up by a finger.
        if (++_taskDrags > kTaskDragLimit) break;
        const engine::Size size = list->getContentSize();
        const engine::Vec2 from = list->convertToWorldSpace({size.width / 2.f, size.height / 3.f});
        engine::EventDispatcher* input = director->getEventDispatcher();
        input->queueTouchBegan(kListFinger, from);
        input->queueTouchMoved(kListFinger, from + engine::Vec2{0.f, kTaskDragLength});
        input->queueTouchEnded(kListFinger, from + engine::Vec2{0.f, kTaskDragLength});
        return true;
    }
    if (list->getChildrenCount() == 0 || ++_taskDrags <= kTaskDragLimit) return true;  // still being built
    finish(1, "host: the task list has no task whose go button leads to the challenge tier select");
    return true;
}

void Autopilot::onMap(engine::Director* director) {
    auto* map = screenOf<StageSelectLayer>(director);
    if (map == nullptr || map->getRoot() == nullptr) return;
    engine::Node* root = map->getRoot();
    const Next plan = next();
    if (_hangarDue) {
        pressShown(root, kMapHangar);
        return;
    }
    if (plan == Next::BonusStage) {
        pressShown(root, kMapBonus);
        return;
    }
    if (plan != Next::CampaignStage) {
        pressShown(root, kMapBack);
        return;
    }
    const int stamina = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kStaminaNum);
    if (stamina < stageCost(_stage)) {
        pressShown(root, kMapBack);  // the hub is where the player waits
        return;
    }
    if (map->getPopupContainer() != nullptr && map->getPopupContainer()->isVisible()) {
        engine::Node* panel = UserInfo::getInstance()->curLevel == _stage
                                  ? (StageSelectLayer::checkIsBossLevel(_stage) ? map->getBossPanel() : map->getNormalPanel())
                                  : nullptr;
        if (panel != nullptr) pressShown(panel, kPopupStart);
        return;
    }
    const std::string button = kStageButtonPrefix + std::to_string(_stage + 1);
    if (pressShown(root, button)) {
        if (++_stagePresses > kStagePressTries) {
            char line[200];
            std::snprintf(line, sizeof line,
                          "host: stage %d: its button on the map opens no pop-up (a cleared normal stage "
                          "cannot be started again)",
                          _stage + 1);
            finish(1, line);
        }
        return;
    }
    // Turn to the stage's page.
    engine::ui::PageView* pages = map->getPageView();
    const int page = _stage / StageSelectLayer::kStagesPerPage;
    if (pages != nullptr && pages->getCurrentPageIndex() != page)
        pressShown(root, pages->getCurrentPageIndex() < page ? kMapRight : kMapLeft);
}

void Autopilot::onHangar(engine::Director* director) {
    auto* hangar = screenOf<IntensifyLayer>(director);
    if (hangar == nullptr || hangar->getRootNode() == nullptr) return;
    engine::Node* root = hangar->getRootNode();
    if (_hangarDue && _hangarPresses < kHangarPressLimit) {
        // A press pays, or does nothing while the last upgrade's effect holds the buttons, or
        // when the money is short or the plane at its top level: a few presses in a row that
        // paid nothing end the upgrading.
        const long long now = wealth();
        if (_goldBeforePress >= 0 && now < _goldBeforePress) ++_upgradesPaid;
        _idlePresses = _goldBeforePress >= 0 && now == _goldBeforePress ? _idlePresses + 1 : 0;
        _goldBeforePress = now;
        if (_idlePresses < kIdlePressesToStop && pressShown(root, kHangarLevelUp)) {
            ++_hangarPresses;
            _nextAct = director->getTotalTime() + kHangarPressSeconds;
            return;
        }
    }
    if (_hangarDue) std::printf("hangar: %d upgrades\n", _upgradesPaid);
    _hangarDue = false;
    _hangarPresses = 0;
    _idlePresses = 0;
    _upgradesPaid = 0;
    _goldBeforePress = -1;
    pressShown(root, kHangarBack);
}

void Autopilot::onBonusSelect(engine::Director* director) {
    engine::Scene* scene = director->getRunningScene();
    if (next() != Next::BonusStage) {
        pressShown(scene, kBonusBack);
        return;
    }
    if (pressShown(scene, kBonusAttack)) return;
    int kind = -1;
    for (int k = 0; k < 2 && kind < 0; ++k)
        if (_bonusPlayed[k] == 0 && bonusOpen(k)) kind = k;
    if (kind < 0) {
        _bonusDone = true;
        pressShown(scene, kBonusBack);
        return;
    }
    _bonusKind = kind;
    pressShown(scene, kBonusButtons[kind]);
}

void Autopilot::onTierSelect(engine::Director* director) {
    engine::Scene* scene = director->getRunningScene();
    if (next() != Next::Challenge) {
        pressShown(scene, kTierBack);
        return;
    }
    pressShown(scene, kTierButtons[_options.challengeTier]);
}

void Autopilot::onLobby(engine::Director* director) {
    auto* lobby = screenOf<ChallengeLayer>(director);
    if (lobby == nullptr || lobby->getRoot() == nullptr) return;
    if (next() != Next::Challenge) {
        finish(0, "");
        return;
    }
    // The assist picker: the top candidate, confirmed.
    if (ZhuZhanLayer* picker = ZhuZhanLayer::getOpen()) {
        if (!picker->getShownRows().empty()) picker->selectRow(picker->getShownRows().front());
        pressShown(picker, ZhuZhanLayer::kOkButton);
        return;
    }
    pressShown(lobby->getRoot(), kLobbySortie);
}

void Autopilot::onChallengeResult(engine::Director* director) {
    auto* screen = screenOf<ChallengeWinLayer>(director);
    if (screen == nullptr) return;
    // The nickname pop-up: a typed name that the Java side accepts, as the server would.
    if (LayerNickNameEdit* edit = LayerNickNameEdit::getCurInstance()) {
        if (edit->getTextField()) edit->getTextField()->setString(kNickname);
        pressShown(edit, LayerNickNameEdit::kOkButton);
        edit->updateNickNameCallBack(kNickname, false);
        std::printf("challenge nickname=%s\n",
                    UserInfo::getInstance()->getStringKeyInfo(userkey::kUserName).c_str());
        return;
    }
    if (_inBattle) {
        // An endless run is won when it was not given up (the recorded win of --result won).
        endBattle(director, !_battleGivenUp, "0|0|0");
        _challengeDone = true;
        tapCentre();  // settles the run
        return;
    }
    if (pressShown(screen->getRoot(), ChallengeWinLayer::kReturnButton)) return;
    tapCentre();
}

}  // namespace host
