/*
 * Drives one challenge run through the game's own screens, one step at a time. afterFrame is
 * called after each frame and does at most one step: it checks that the expected scene or layer is
 * there, acts on it, and sets the next step, or returns unchanged to try again on the next frame.
 * The run's numbers are not earned in the battle but written by recordRun into the shared
 * LevelData and UserInfo, from which the closing report is partly read back.
 */
#include "ChallengeWalk.h"

#include <cstdio>

#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "scene/ChallengeLayer.h"
#include "scene/ChallengeWinLayer.h"
#include "engine/ui/TextField.h"
#include "scene/LayerNickNameEdit.h"
#include "scene/SceneManager.h"
#include "scene/ZhuZhanFriendInfo.h"
#include "scene/ZhuZhanLayer.h"

namespace host {

namespace {

// The recorded run.
constexpr int kEnemyScore = 12000;
constexpr int kGemScore = 3000;
constexpr int kComboHighest = 60;
constexpr int kGems = 25;
constexpr int kKills = 80;
constexpr int kSeconds = 125;
constexpr const char* kHostName = "HostPilot";

int runningType(const engine::Director* director) {
    const engine::Scene* scene = director->getRunningScene();
    return scene ? scene->getTag() : -1;
}

// The scene's child at index 1 as a T, or null when there is no scene or that child is of another
// type. The steps use null as the sign that their screen is not up yet.
template <class T>
T* screenOf(const engine::Director* director) {
    const engine::Scene* scene = director->getRunningScene();
    return scene ? dynamic_cast<T*>(scene->getChildAt(1)) : nullptr;
}

// Overwrites the shared run data with the constants above, whatever the battle itself had counted.
void recordRun() {
    LevelData* run = LevelData::getInstance();
    run->setScoreEnemy(kEnemyScore);
    run->setScoreGem(kGemScore);
    run->setComboHighest(kComboHighest);
    run->setGemGetCount(kGems);
    run->setEnemyKillCount(kKills);
    UserInfo::getInstance()->battleSeconds = kSeconds;
}

// The player types a name into an open nickname pop-up and presses OK; the Java side's
// stand-in accepts it at once, as the server would.
void answerNickname() {
    LayerNickNameEdit* edit = LayerNickNameEdit::getCurInstance();
    if (edit == nullptr) return;
    if (edit->getTextField()) edit->getTextField()->setString(kHostName);
    edit->okBtnCallBack(nullptr, engine::ui::TouchEventType::ENDED);
    // OK may already have closed the pop-up. Comparing it with the current instance first keeps
    // the call off an object that is gone.
    if (LayerNickNameEdit::getCurInstance() == edit) edit->updateNickNameCallBack(kHostName, false);
    std::printf("challenge nickname=%s\n", UserInfo::getInstance()->getStringKeyInfo(userkey::kUserName).c_str());
}

}  // namespace

void ChallengeWalk::afterFrame(engine::Director* director) {
    // This tests whether a tier was given, not its value, so tier 0 still plays.
    if (!_tier) return;
    // Read once, before any step changes the scene; the new scene is looked at in the next call.
    const int type = runningType(director);
    SceneManager* scenes = SceneManager::shareSceneManager();
    UserInfo* user = UserInfo::getInstance();
    switch (_step) {
        case Step::WaitForHub:
            if (type != SCENE_PLANE_SELECT) return;
            scenes->runScene(SCENE_CHALLENGE_MAIN, -1);
            _step = Step::OnTierSelect;
            return;
        case Step::OnTierSelect:
            if (type != SCENE_CHALLENGE_MAIN) return;
            // The tier select's tier button: the tier, then the lobby.
            user->challengeTier = *_tier;
            // The tier is stored before this call, so that a lobby built by it can already read
            // the choice.
            scenes->runScene(SCENE_CHALLENGE, -1);
            _step = Step::InLobby;
            return;
        case Step::InLobby: {
            auto* lobby = screenOf<ChallengeLayer>(director);
            if (lobby == nullptr) return;
            lobby->sortieTouchEvent(nullptr);
            ZhuZhanLayer* picker = ZhuZhanLayer::getOpen();
            // Without a picker, or with an empty list, nothing is selected and the run still goes
            // on; the assist flag printed below shows what came of it.
            if (picker && !picker->getShownRows().empty()) picker->selectRow(picker->getShownRows().front());
            if (picker) picker->okBtnCallBack(nullptr);
            std::printf("challenge tier=%d stamina=%d assist=%d\n", *_tier,
                        user->getIntegerKeyInfo(userkey::kStaminaNum), user->zhuzhanSelected ? 1 : 0);
            _step = Step::InBattle;
            return;
        }
        case Step::InBattle:
            if (type != SCENE_MAIN_GAME) return;
            // A negative start means the battle has not been seen yet. The second is counted from
            // its first frame here, so a battle first seen at 7.5 s ends at 8.5 s.
            if (_battleStart < 0.0) _battleStart = director->getTotalTime();
            // Added-up frame times can fall just short of a whole number (ten times 0.1 gives
            // slightly less than 1), and the tiny allowance saves waiting one more frame.
            if (director->getTotalTime() - _battleStart + 1e-9 < kBattleSeconds) return;
            // Must come before the scene change, so that a result screen built by it finds the
            // recorded numbers.
            recordRun();
            scenes->runScene(SCENE_CHALLENGE_WIN, -1);
            _step = Step::OnResult;
            return;
        case Step::OnResult: {
            auto* screen = screenOf<ChallengeWinLayer>(director);
            if (screen == nullptr) return;
            answerNickname();
            // The touch settles the run, so the rewards and records are read only after it.
            screen->onTouchBegan(nullptr, nullptr);
            const int tier = *_tier;
            std::string rewards;
            // Builds item:amount pairs joined by commas, such as 1:500,2:3 for two rewards; with
            // no rewards the text stays empty.
            for (const _LevelOutput& r : LevelData::getInstance()->currencyOutputs) {
                if (!rewards.empty()) rewards += ",";
                rewards += std::to_string(r.itemId) + ":" + std::to_string(r.amount);
            }
            std::printf("challenge result score=%d best=%d time=%s combo=%d rewards=%s gold=%d\n",
                        screen->getTotalScore(),
                        user->getIntegerKeyInfo(userKeyFor(userkey::kChallengeHighest, tier).c_str()),
                        ChallengeWinLayer::clockText(user->getIntegerKeyInfo(
                                                         userKeyFor(userkey::kChallengeGameTime, tier).c_str()))
                            .c_str(),
                        user->getIntegerKeyInfo(userKeyFor(userkey::kChallengeCombo, tier).c_str()),
                        rewards.c_str(), user->getUserGold());
            // Leaves the result screen, so everything needed from the screen pointer is read above
            // and it is not used again.
            screen->fanhuiTouchEvent(nullptr);
            _step = Step::BackInLobby;
            return;
        }
        case Step::BackInLobby:
            if (type != SCENE_CHALLENGE) return;
            std::printf("challenge back in lobby\n");
            _step = Step::Done;
            return;
        case Step::Done:
            return;
    }
}

}  // namespace host
