#include "Autopilot.h"

#include <cstdio>
#include <iterator>

#include "NodeKind.h"
#include "Screens.h"
#include "ShownWalk.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "offers/PushManager.h"
#include "scene/LayerJiaoXue.h"
#include "scene/SceneManager.h"
#include "scene/StageSelectLayer.h"
#include "scene/TipsLayer.h"
#include "scene/TopNodeManager.h"

namespace host {

namespace {

// How long a screen may hold the autopilot before the run ends, in game seconds. A battle
// lasts a few minutes; a stamina wait gets the recovery time on top (see onHub).
struct ScreenWait {
    int type;
    const char* what;
    double seconds;
};
constexpr double kMenuSeconds = 60.0;
constexpr double kOverlaySeconds = 60.0;
const ScreenWait kScreenWaits[] = {
    {SCENE_LOGO, "the title screen's preloading and the hub", kMenuSeconds},
    {SCENE_VIDEO_INTRO, "the end of the intro video", kMenuSeconds},
    {SCENE_MAIN_GAME, "the end of the battle", 900.0},
    {SCENE_PLANE_SELECT, "the hub to lead on", kMenuSeconds},
    {SCENE_INTENSIFY, "the hangar to lead back", kMenuSeconds},
    {SCENE_DUOBAO, "the end of the treasure stage", 600.0},
    {SCENE_WIN, "the stage result to lead on", kMenuSeconds},
    {SCENE_CHALLENGE_WIN, "the challenge result to lead on", kMenuSeconds},
    {SCENE_STAGE_SELECT, "the stage map to start the stage", kMenuSeconds},
    {SCENE_CHALLENGE_MAIN, "the tier select to open the lobby", kMenuSeconds},
    {SCENE_CHALLENGE, "the lobby to start the run", kMenuSeconds},
    {SCENE_LOADING, "the loading screen to lead into the battle", kMenuSeconds},
    {SCENE_DIAL_PANEL, "the lottery dial to close", kMenuSeconds},
    {SCENE_JIANGLI_GUAN, "the bonus-stage select to start a bonus stage", kMenuSeconds},
    {SCENE_JIANGLI_WIN, "the bonus-stage result to lead on", kMenuSeconds},
};

const ScreenWait& waitFor(int type) {
    static const ScreenWait overlay{-1, "the overlay over the battle to close", kOverlaySeconds};
    for (const ScreenWait& w : kScreenWaits)
        if (w.type == type) return w;
    return overlay;
}

// What waits for a tap over a menu screen: a message box, and a tutorial overlay.
constexpr ShownWalk::Match kWaiting[] = {&isExactly<TipsLayer>, &isExactly<LayerJiaoXue>};
constexpr size_t kBox = 0;
constexpr size_t kGuide = 1;

}  // namespace

Autopilot::Autopilot(const HostOptions& options, BattleLog& log)
    : _options(options), _log(log), _shown(kWaiting) {
    switch (options.job) {
        case Job::FirstStages:
            _lastStageIndex = kDefaultStages - 1;
            break;
        case Job::Campaign:
            _lastStageIndex = kLastStage - 1;
            break;
        case Job::Stage:
            _stage = _lastStageIndex = options.stage - kFirstStage;
            break;
        case Job::Bonus:
        case Job::Challenge:
            _stage = _lastStageIndex = -1;
            break;
    }
    expect(waitFor(SCENE_LOGO).what, waitFor(SCENE_LOGO).seconds, 0.0);
}

void Autopilot::finish(int code, const std::string& message) {
    if (_finished) return;
    _finished = true;
    _failure = code;
    if (!message.empty()) std::fprintf(code == 0 ? stdout : stderr, "%s\n", message.c_str());
    std::fflush(stdout);
}

void Autopilot::expect(const char* what, double seconds, double now) {
    _waitingFor = what;
    _waitSeconds = seconds;
    _deadline = now + seconds;
}

void Autopilot::printUnfinished(const engine::Director* director) const {
    if (!_inBattle) return;
    std::printf("battle mode=%s stage=%d try=%d outcome=unfinished game_s=%.1f\n", _battle.mode.c_str(),
                _battle.stage, _battle.attempt, director->getTotalTime() - _battleStart);
}

// ---------------------------------------------------------------------------------------------
// The frame step.

void Autopilot::afterFrame(engine::Director* director) {
    if (_finished) return;
    const double now = director->getTotalTime();
    engine::Scene* scene = director->getRunningScene();
    const int type = runningType(director);
    if (type != _lastType) {
        const ScreenWait& wait = waitFor(type);
        expect(wait.what, wait.seconds, now);
        _lastType = type;
        _nextAct = now + kActSeconds;
        _stagePresses = 0;
        _acts = 0;
    }
    if (now > _deadline) {
        char line[256];
        std::snprintf(line, sizeof line, "host: timed out after %.0f s of game time waiting for %s (scene %s)",
                      _waitSeconds, _waitingFor.c_str(), sceneName(scene));
        finish(3, line);
        return;
    }
    if (scene == nullptr) return;
    if (type == SCENE_MAIN_GAME) {
        onBattle(director);
        return;
    }
    if (type == SCENE_DUOBAO) {
        onTreasure(director);
        return;
    }
    if (now < _nextAct) return;
    _nextAct = now + kActSeconds;
    if (type < 0) {
        _pilot.lift(director);
        if (!handleOffer(director)) handleOverlay(scene);
        return;
    }
    // A tutorial overlay gets every kTutorialTurn-th act: the screen's own press comes first
    // (a lifted widget takes it above the overlay's dim), the overlay's pointer and prompts
    // when the screen's press has not led on.
    if (handleOffer(director)) return;
    // One walk finds the message box, and the tutorial overlay too when this act is its turn.
    const bool tutorialTurn = (_acts + 1) % kTutorialTurn == 0;
    engine::Node* waiting[std::size(kWaiting)];
    _shown.find(scene, waiting, tutorialTurn ? kGuide + 1 : kBox + 1);
    if (handleMessageBox(static_cast<TipsLayer*>(waiting[kBox]))) return;
    ++_acts;
    if (tutorialTurn && handleTutorial(static_cast<LayerJiaoXue*>(waiting[kGuide]))) return;
    // Each menu screen's step; loading and the intro video lead on by themselves.
    struct ScreenStep {
        int type;
        void (Autopilot::*step)(engine::Director*);
    };
    static constexpr ScreenStep kSteps[] = {
        {SCENE_LOGO, &Autopilot::onTitle},
        {SCENE_PLANE_SELECT, &Autopilot::onHub},
        {SCENE_STAGE_SELECT, &Autopilot::onMap},
        {SCENE_INTENSIFY, &Autopilot::onHangar},
        {SCENE_WIN, &Autopilot::onStageResult},
        {SCENE_JIANGLI_GUAN, &Autopilot::onBonusSelect},
        {SCENE_JIANGLI_WIN, &Autopilot::onBonusResult},
        {SCENE_CHALLENGE_MAIN, &Autopilot::onTierSelect},
        {SCENE_CHALLENGE, &Autopilot::onLobby},
        {SCENE_CHALLENGE_WIN, &Autopilot::onChallengeResult},
    };
    for (const ScreenStep& screen : kSteps)
        if (screen.type == type) (this->*screen.step)(director);
}

// ---------------------------------------------------------------------------------------------
// What waits for a tap over a menu screen.

bool Autopilot::handleTutorial(LayerJiaoXue* guide) {
    if (guide == nullptr) return false;
    // The widget the tutorial points at, an introduction's own buttons, or a prompt that waits
    // for a touch anywhere.
    for (const auto& button : guide->getNeedShowBtns()) {
        if (button && button->getParent() != nullptr && pressShown(button->getParent(), button->getName()))
            return true;
    }
    for (int n = 1; n <= 3; ++n) {
        engine::Node* button = guide->getButton(n);
        if (button != nullptr && pressShown(button->getParent(), button->getName())) return true;
    }
    if (guide->isWaitTouch()) {
        tapCentre();
        return true;
    }
    return false;
}

bool Autopilot::handleOffer(engine::Director* director) {
    // An offer pop-up is closed with the back key, as a player would: its own listener takes the
    // key before the screen below.
    PushManager* offers = PushManager::getInstance();
    engine::Node* popup = offers->hasOpenPopup() ? offers->getOpenPopup() : nullptr;
    if (popup == nullptr || !popup->isRunning() || !popup->isVisibleInTree()) return false;
    engine::EventDispatcher* input = director->getEventDispatcher();
    input->queueKeyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    input->queueKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    return true;
}

bool Autopilot::handleMessageBox(TipsLayer* box) {
    if (box == nullptr) return false;
    // OK: a message read, or the map's power warning answered with "attack anyway".
    for (const char* name : {TipsLayer::kOkButton, TipsLayer::kCloseButton, TipsLayer::kCancelButton})
        if (pressShown(box, name)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// The plan.

int Autopilot::stageCost(int index) const {
    const auto* row = static_cast<const JsonReader::stageAllData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(StageSelectLayer::kStageTable, index + 1));
    return row != nullptr ? row->staminaCost : 0;
}

bool Autopilot::bonusOpen(int kind) const {
    const char* key = kind == 0 ? userkey::kLaserBonusCount : userkey::kMeteorBonusCount;
    return UserInfo::getInstance()->getIntegerKeyInfo(key) > 0;
}

Autopilot::Next Autopilot::next() const {
    switch (_options.job) {
        case Job::Bonus:
            if (_bonusDone) return Next::Nothing;
            return Next::BonusStage;
        case Job::Challenge:
            return _challengeDone ? Next::Nothing : Next::Challenge;
        case Job::Campaign:
            // Once a stage is won, each bonus stage once while the day's chances last.
            for (int kind = 0; kind < 2; ++kind)
                if (_stage > 0 && _attempt == 1 && _bonusPlayed[kind] == 0 && bonusOpen(kind))
                    return Next::BonusStage;
            [[fallthrough]];
        default:
            return _stage <= _lastStageIndex ? Next::CampaignStage : Next::Nothing;
    }
}

void Autopilot::afterCampaignBattle(bool won) {
    _hangarDue = true;
    _hangarPresses = 0;
    _goldBeforePress = -1;
    if (_options.job == Job::Stage) {
        _stage = _lastStageIndex + 1;
        _hangarDue = false;
        return;
    }
    if (won) {
        ++_stage;
        _attempt = 1;
        return;
    }
    if (++_attempt > kTries) {
        char line[160];
        std::snprintf(line, sizeof line, "host: stage %d lost %d times; the stages after it stay locked",
                      _stage + 1, kTries);
        finish(1, line);
    }
}

}  // namespace host
