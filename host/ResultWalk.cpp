/*
 * Plays a small state machine, one step at most per frame: it waits for the battle, lets it run,
 * reports the result screen, then reports the map. The singletons UserInfo and LevelData carry the
 * data between the steps: recordRun writes the run there before the switch to the result screen,
 * and printResult reads it back once that screen is up. A battle that ends by itself skips
 * recordRun, so its own figures are the ones printed.
 */
#include "ResultWalk.h"

#include <cstdio>
#include <string>

#include "common/File/JsonReader.h"
#include "common/File/JsonSave.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/LevelData.h"
#include "common/quantitative/RewardRoll.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/UserDefault.h"
#include "scene/SceneManager.h"
#include "scene/WinLayer.h"

namespace host {

namespace {

constexpr const char* kStageTable = "configs/template/stage_stage.json";
constexpr int kCampaignTables = 0;

// The recorded run: a clean, fast stage.
struct RecordedRun {
    int enemyScore = 9000;
    int gemScore = 2500;
    int comboScore = 1200;
    int enemies = 40;
    int kills = 34;
    int gems = 20;
    int gemsTaken = 15;
    int comboHighest = 45;
    int seconds = 95;
};
// The parts stay within their totals: 34 of 40 enemies is 85 %, 15 of 20 gems is 75 %.
constexpr RecordedRun kRun;

int runningType(const engine::Director* director) {
    const engine::Scene* scene = director->getRunningScene();
    return scene ? scene->getTag() : -1;
}

// What the battle leaves in the run record; the start's rewards and cost where it left none.
void recordRun(bool won) {
    // The scores and counts overwrite whatever the battle had counted so far. The battle time is
    // written only for a win; a loss leaves the earlier value standing.
    UserInfo* user = UserInfo::getInstance();
    LevelData* run = LevelData::getInstance();
    run->setScoreEnemy(kRun.enemyScore);
    run->setScoreGem(kRun.gemScore);
    run->setScoreCombo(kRun.comboScore);
    run->setEnemyCount(kRun.enemies);
    run->setEnemyKillCount(kRun.kills);
    run->setGemCount(kRun.gems);
    run->setGemGetCount(kRun.gemsTaken);
    run->setComboHighest(kRun.comboHighest);
    if (won) user->battleSeconds = kRun.seconds;

    const int stage = user->curLevel;
    // Rewards already present are kept, so nothing is rolled twice. Otherwise each row of the
    // stage gives one entry, its amount drawn between the row's minimum and maximum.
    if (run->currencyOutputs.empty()) {
        for (const _LevelOutputToGoldInfo& row : getLevelOutputToGoldJsonInfo(kCampaignTables, stage))
            run->currencyOutputs.push_back({row.item, rollAmount(engine::random01(), row.minimum, row.maximum)});
    }
    // A cost of 0 counts as not recorded. Stages are counted from 0 here and table ids from 1, so
    // stage 4 reads id 5; an id without a row leaves the cost at 0. The cast is unchecked and
    // relies on this table's rows being stageAllData.
    if (user->levelTiliCost == 0) {
        if (const auto* row = static_cast<const JsonReader::stageAllData*>(
                JsonReader::GetInstance()->getDataByFileNameAndId(kStageTable, stage + 1)))
            user->levelTiliCost = row->staminaCost;
    }
}

// Takes only the outcome and the boss flag from the screen; the figures come from the stored
// records. `stage` counts from 0, as the per-stage keys do, and is printed one higher.
void printResult(const WinLayer* screen, int stage) {
    UserInfo* user = UserInfo::getInstance();
    LevelData* run = LevelData::getInstance();
    const bool won = screen->getResultType() == WinLayer::kWon;
    // The flags of the three star missions as judged now; a boss win stores them as its stars.
    std::string missions;
    // Always three flags, the absent ones filled with 0: a list holding just "1" prints as 1|0|0.
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) missions += "|";
        missions += i < run->missionDone.size() ? run->missionDone[i] : "0";
    }
    std::string stars = user->getStringKeyInfo(userKeyFor(userkey::kLevelStar, stage).c_str());
    std::string rewards;
    // A loss prints no rewards even when some were rolled. A win with 50 of item 3 and 2 of item 5
    // gives 3:50,5:2.
    for (const _LevelOutput& r : run->currencyOutputs) {
        if (!won) break;
        if (!rewards.empty()) rewards += ",";
        rewards += std::to_string(r.itemId) + ":" + std::to_string(r.amount);
    }
    const int best = user->getIntegerKeyInfo(userKeyFor(userkey::kLevelHighest, stage).c_str());
    // Summed in a wider type, so six int parts cannot overflow it. A recorded run brings 9000 +
    // 2500 + 1200 = 12700; the other three parts are whatever the run already held.
    long long score = 0;
    for (int part : {run->getScoreEnemy(), run->getScoreGem(), run->getScoreCombo(), run->getScoreComboExtra(),
                     run->getScorePTDrive(), run->getScoreHuanjing()})
        score += part;
    // A read-only store shows what it held before: the line says that none of this was kept.
    std::printf("result=%s stage=%d boss=%d score=%lld best=%d missions=%s stars=%s rewards=%s stamina=%d highest=%d%s\n",
                won ? "won" : "lost", stage + 1, screen->isBossStage() ? 1 : 0, score, best, missions.c_str(),
                stars.empty() ? "none" : stars.c_str(), rewards.empty() ? "none" : rewards.c_str(),
                user->getIntegerKeyInfo(userkey::kStaminaNum), user->getIntegerKeyInfo(userkey::kHighestLevel),
                engine::UserDefault::getInstance()->isReadOnly() ? " saved=no" : "");
}

}  // namespace

void ResultWalk::afterFrame(engine::Director* director) {
    // Without a wished outcome the walk never leaves its first step.
    if (!_won) return;
    const int type = runningType(director);
    switch (_step) {
        case Step::WaitForBattle:
            if (type == SCENE_MAIN_GAME) {
                _battleStart = director->getTotalTime();
                // Taken at the battle's start, so that the report names the stage played even if
                // curLevel moves on.
                _stage = UserInfo::getInstance()->curLevel;
                _step = Step::InBattle;
            }
            return;
        case Step::InBattle:
            if (type == SCENE_WIN) {
                _step = Step::OnResult;
            } else if (director->getTotalTime() - _battleStart + 1e-9 >= kBattleSeconds) {
                recordRun(*_won);
                SceneManager::shareSceneManager()->runScene(SCENE_WIN, *_won ? WinLayer::kWon : WinLayer::kLost);
                _step = Step::OnResult;
            }
            return;
        case Step::OnResult: {
            const engine::Scene* scene = director->getRunningScene();
            // The result layer is child 1 of its scene. Until it is there the step stays as it is
            // and the next frame looks again.
            auto* screen = scene ? dynamic_cast<WinLayer*>(scene->getChildAt(1)) : nullptr;
            if (screen == nullptr) return;
            // Printed before the button is pressed, while the result screen is still the one
            // running.
            printResult(screen, _stage);
            screen->toStageMapClick(nullptr);
            _step = Step::OnMap;
            return;
        }
        case Step::OnMap:
            if (type != SCENE_STAGE_SELECT) return;
            std::printf("map stage=%d highest=%d\n", UserInfo::getInstance()->curLevel + 1,
                        UserInfo::getInstance()->getIntegerKeyInfo(userkey::kHighestLevel));
            _step = Step::Done;
            return;
        case Step::Done:
            return;
    }
}

}  // namespace host
