// The record of the stage being played: its score by source, the counts behind the result
// screens' percentages, the rewards rolled for the stage and the judging of its missions.
#pragma once

#include <string>
#include <vector>

#include "common/File/JsonReader.h"
#include "common/File/JsonSave.h"

// One rolled reward: item id (0 gold, 1 energy, 2 diamonds, above 2 goods) and amount.
struct _LevelOutput {
    int itemId = 0;
    int amount = 0;
};

class LevelData {
public:
    // Slots judged per stage: three missions and the end condition.
    static constexpr size_t kMissionSlots = 4;

    // The one record; the first call creates it and runs init().
    static LevelData* getInstance();
    // Tests only: forgets the record, so that the next getInstance() reads the score table again.
    static void destroyInstance();

    // Reads "configs/score.json" into scoreTable, then resetData(). Returns true.
    bool init();
    // All 18 values 0, both output lists empty, missionMet false; the mission lists and
    // stageEndId stay. Returns true.
    bool resetData();

    // Add to one score source and to the total.
    void addScoreEnemy(int amount);
    void addScoreGem(int amount);
    void addScoreCombo(int amount);
    void addScoreComboExtra(int amount);
    void addScorePTDrive(int amount);
    // A gem of type 0 small, 1 middle or 2 large appeared (score rows 7-9); other types only count.
    void addScoreGemAppearByType(int type);

    // Judges every mission slot of the given kind (1-7) with the result screen's value and pass flag.
    void levelGoldCheck(const JsonReader::stageAllData* row, int kind, float value, bool flag);

    int getScoreTotal() const { return scoreTotal; }
    void setScoreTotal(int v) { scoreTotal = v; }
    int getScoreEnemy() const { return scoreEnemy; }
    void setScoreEnemy(int v) { scoreEnemy = v; }
    int getScoreGem() const { return scoreGem; }
    void setScoreGem(int v) { scoreGem = v; }
    int getScoreCombo() const { return scoreCombo; }
    void setScoreCombo(int v) { scoreCombo = v; }
    int getScoreComboExtra() const { return scoreComboExtra; }
    void setScoreComboExtra(int v) { scoreComboExtra = v; }
    int getScorePTDrive() const { return scorePTDrive; }
    void setScorePTDrive(int v) { scorePTDrive = v; }
    int getScoreHuanjing() const { return scoreHuanjing; }
    void setScoreHuanjing(int v) { scoreHuanjing = v; }
    int getScoreEnemyAppear() const { return scoreEnemyAppear; }
    void setScoreEnemyAppear(int v) { scoreEnemyAppear = v; }
    int getScoreGemAppear() const { return scoreGemAppear; }
    void setScoreGemAppear(int v) { scoreGemAppear = v; }
    int getScoreComboAppear() const { return scoreComboAppear; }
    void setScoreComboAppear(int v) { scoreComboAppear = v; }
    int getEnemyCount() const { return enemyCount; }
    void setEnemyCount(int v) { enemyCount = v; }
    int getEnemyKillCount() const { return enemyKillCount; }
    void setEnemyKillCount(int v) { enemyKillCount = v; }
    int getGemCount() const { return gemCount; }
    void setGemCount(int v) { gemCount = v; }
    int getGemGetCount() const { return gemGetCount; }
    void setGemGetCount(int v) { gemGetCount = v; }
    int getCurCombo() const { return curCombo; }
    void setCurCombo(int v) { curCombo = v; }
    int getComboHighest() const { return comboHighest; }
    void setComboHighest(int v) { comboHighest = v; }
    int getUseBishaCount() const { return useBishaCount; }
    void setUseBishaCount(int v) { useBishaCount = v; }
    int getUseCibaoCount() const { return useCibaoCount; }
    void setUseCibaoCount(int v) { useCibaoCount = v; }

    // Rewards rolled for the stage by the stage map, bonus-stage select and challenge screens.
    std::vector<_LevelOutput> currencyOutputs;
    std::vector<_LevelOutput> propOutputs;
    // Rows of "configs/score.json" (id, score), read once.
    std::vector<_ScoreInfo> scoreTable;
    // Per slot: mission kind, "1"/"0" met, value reached.
    std::vector<int> missionKinds;
    std::vector<std::string> missionDone;
    std::vector<int> missionValues;
    // Some mission test succeeded in the current evaluation.
    bool missionMet = false;
    // Id of the stage's end condition (a row of "configs/template/stage_end.json").
    int stageEndId = 0;

private:
    LevelData() = default;
    void judgeSlot(size_t slot, int kind, int goal, float value, bool flag);

    int scoreTotal = 0;
    int scoreEnemy = 0;
    int scoreGem = 0;
    int scoreCombo = 0;
    int scoreComboExtra = 0;
    int scorePTDrive = 0;
    int scoreHuanjing = 0;
    int scoreEnemyAppear = 0;
    int scoreGemAppear = 0;
    int scoreComboAppear = 0;
    int enemyCount = 0;
    int enemyKillCount = 0;
    int gemCount = 0;
    int gemGetCount = 0;
    int curCombo = 0;
    int comboHighest = 0;
    int useBishaCount = 0;
    int useCibaoCount = 0;
};
