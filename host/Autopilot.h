// The player's stand-in: it plays the job the options ask for (campaign stages, bonus stages,
// one stage or a challenge run) through the screens' own controls, the way a player would.
//
// Every frame, after the engine's step (afterFrame):
//   1. the watchdog: a screen or a wait that lasts longer than its time-out ends the run with
//      a message naming what did not come;
//   2. whatever waits for a tap over the running screen first (story, tutorial prompts, help
//      boxes, introductions, message boxes, the revive panel and the other battle overlays);
//   3. otherwise the running screen's own step: pressing its buttons by name (title, hub, stage
//      map and start pop-up, hangar, results, bonus-stage select, tier select, lobby) or, in a
//      battle, steering the fighter (Pilot).
// Menus are acted on at most every kActSeconds of game time, so that a press is delivered and
// its screen has answered before the next one. Between campaign stages it upgrades in the
// hangar while it can pay, and waits on the hub for the stamina a stage costs, the clock running.
// Nothing here switches a scene: only what the screens do when pressed.
#pragma once

#include <chrono>
#include <string>

#include "BattleLog.h"
#include "HostOptions.h"
#include "Pilot.h"
#include "ShownWalk.h"

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

class BraidGate;
class EnemyLaser;
class LayerJiaoXue;
class MainGameLayer;
class QTE;
class TipsLayer;

namespace host {

class Autopilot {
public:
    static constexpr double kActSeconds = 0.25;
    // Tries of one campaign stage.
    static constexpr int kTries = 3;
    // A tutorial overlay over a menu screen gets every this-many-th act (see afterFrame).
    static constexpr int kTutorialTurn = 3;

    Autopilot(const HostOptions& options, BattleLog& log);

    void afterFrame(engine::Director* director);
    // The job is over (done, or failed: see failure()).
    bool finished() const { return _finished; }
    // The exit code of a failed run; 0 while none failed.
    int failure() const { return _failure; }
    // Prints the battle running at the end of the run as unfinished, when one is.
    void printUnfinished(const engine::Director* director) const;

private:
    // What the next battle is to be.
    enum class Next { CampaignStage, BonusStage, Challenge, Nothing };

    // Ends the run: done (code 0) or failed with a message.
    void finish(int code, const std::string& message);
    // Restarts the watchdog with what the autopilot now waits for and how long it may take.
    void expect(const char* what, double seconds, double now);
    bool handleOverlay(engine::Scene* scene);
    // The first tutorial overlay shown over a menu screen (null: none): its pointer or prompt.
    bool handleTutorial(LayerJiaoXue* guide);
    bool handleOffer(engine::Director* director);
    // The first message box shown over a menu screen (null: none): its OK, close or cancel.
    bool handleMessageBox(TipsLayer* box);

    void onTitle(engine::Director* director);
    void onHub(engine::Director* director);
    void onMap(engine::Director* director);
    void onHangar(engine::Director* director);
    void onBattle(engine::Director* director);
    void onTreasure(engine::Director* director);
    // Taps a shown quick-time event's next button; false when none waits for a tap.
    bool answerQte(engine::Director* director, QTE* qte);
    void onStageResult(engine::Director* director);
    void onBonusSelect(engine::Director* director);
    void onBonusResult(engine::Director* director);
    void onTierSelect(engine::Director* director);
    void onLobby(engine::Director* director);
    void onChallengeResult(engine::Director* director);
    // The task list over the hub, when open: its task that leads to the challenge tier select.
    bool onTaskList(engine::Director* director, engine::Node* hub);

    // Battle records: a battle begins on its first frame and ends on its result screen.
    void beginBattle(engine::Director* director, const char* mode, int stage);
    void endBattle(engine::Director* director, bool won, const std::string& stars);
    void endRecordedBattle(MainGameLayer* battle);
    // The laser fences of the battle as hazards for the pilot.
    void addFenceHazards();

    // The plan after a battle and what comes next.
    void afterCampaignBattle(bool won);
    Next next() const;
    bool bonusOpen(int kind) const;
    int stageCost(int index) const;

    HostOptions _options;
    BattleLog& _log;
    Pilot _pilot;
    ChildrenOfKind<EnemyLaser> _fences;
    // The battle layer's portals and quick-time events.
    ChildrenOfKinds<BraidGate, QTE> _battleChildren;
    ShownWalk _shown;

    bool _finished = false;
    int _failure = 0;
    int _lastType = -2;
    double _nextAct = 0.0;
    // Acts on the running screen since it came.
    int _acts = 0;
    // The watchdog.
    std::string _waitingFor = "the title screen";
    double _deadline = 0.0;
    double _waitSeconds = 0.0;

    // Campaign progress: the next stage (0-based), its try, the last stage of the job.
    int _stage = 0;
    int _attempt = 1;
    int _lastStageIndex = 0;
    // The campaign's start was taken from the saved progress.
    bool _resumed = false;
    // Presses of the stage's button on the map that opened nothing yet.
    int _stagePresses = 0;
    // Upgrades: the hangar is due (after a battle), the presses made there.
    bool _hangarDue = false;
    int _hangarPresses = 0;
    int _idlePresses = 0;
    int _upgradesPaid = 0;
    long long _goldBeforePress = -1;
    // Bonus stages: played so far (laser trap, meteor shower), and the one being started.
    int _bonusPlayed[2] = {0, 0};
    int _bonusKind = -1;
    bool _bonusDone = false;
    // Challenge: the run was played.
    bool _challengeDone = false;
    bool _taskTabPressed = false;
    int _taskDrags = 0;

    // The battle being played.
    bool _inBattle = false;
    bool _recordedEnd = false;
    // The battle was given up (the revive panel's give-up, or a recorded loss).
    bool _battleGivenUp = false;
    double _battleStart = 0.0;
    std::chrono::steady_clock::time_point _battleWall;
    BattleRecord _battle;
    long long _goldBefore = 0;
    long long _diamondsBefore = 0;
    bool _inTreasure = false;
    BattleRecord _treasure;
    double _treasureStart = 0.0;
    std::chrono::steady_clock::time_point _treasureWall;
    // Time spent in the treasure stages of the battle under way.
    double _treasureGameSeconds = 0.0;
    double _treasureWallSeconds = 0.0;
};

}  // namespace host
