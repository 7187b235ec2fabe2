/*
 * Keeps the running score of one stage and decides which of its missions are met. Points enter
 * through the add methods, which raise one source and the total together, while a plain setter
 * touches a single field. levelGoldCheck() takes one result at a time, brings the per-slot lists
 * to full length and hands the slots of that kind to judgeSlot(), which writes verdict and value.
 * resetData() leaves those lists alone, so they carry over from one evaluation to the next.
 */
#include "common/quantitative/LevelData.h"

#include <iterator>

#include "common/SaturatingMath.h"
#include "engine/base/Log.h"

namespace {

LevelData* s_instance = nullptr;

constexpr const char* kScoreTableFile = "configs/score.json";
// Positions in the score table (counted from 0 after the header) of the small, middle and large
// gem scores.
constexpr size_t kFirstGemScoreRow = 7;
constexpr int kGemTypes = 3;

// Mission kinds of the stage table.
constexpr int kMissionPassA = 1;
constexpr int kMissionPassB = 2;
constexpr int kMissionScore = 3;
constexpr int kMissionGems = 4;
constexpr int kMissionKills = 5;
constexpr int kMissionTimeLimit = 6;
constexpr int kMissionCombo = 7;

constexpr const char* kDone = "1";
constexpr const char* kNotDone = "0";

}  // namespace

LevelData* LevelData::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new LevelData();
        s_instance->init();
    }
    return s_instance;
}

void LevelData::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool LevelData::init() {
    scoreTable = getScoreJsonInfo(kScoreTableFile);
    // Chosen: a score table too short for the gem rows scores those gems 0.
    ENGINE_ASSERT(scoreTable.size() >= kFirstGemScoreRow + kGemTypes,
                  "configs/score.json has no gem score rows; gems score 0");
    resetData();
    return true;
}

bool LevelData::resetData() {
    setScoreTotal(0);
    setScoreEnemy(0);
    setScoreGem(0);
    setScoreCombo(0);
    setScoreComboExtra(0);
    setScorePTDrive(0);
    setScoreHuanjing(0);
    setScoreEnemyAppear(0);
    setScoreGemAppear(0);
    setScoreComboAppear(0);
    setEnemyCount(0);
    setEnemyKillCount(0);
    setGemCount(0);
    setGemGetCount(0);
    setCurCombo(0);
    setComboHighest(0);
    setUseBishaCount(0);
    setUseCibaoCount(0);
    currencyOutputs.clear();
    propOutputs.clear();
    missionMet = false;
    return true;
}

void LevelData::addScoreEnemy(int amount) {
    // Source and total move by the same amount here; calling setScoreEnemy() instead would leave
    // the total behind.
    scoreEnemy = saturatingSum(scoreEnemy, amount);
    scoreTotal = saturatingSum(scoreTotal, amount);
}

void LevelData::addScoreGem(int amount) {
    scoreGem = saturatingSum(scoreGem, amount);
    scoreTotal = saturatingSum(scoreTotal, amount);
}

void LevelData::addScoreCombo(int amount) {
    scoreCombo = saturatingSum(scoreCombo, amount);
    scoreTotal = saturatingSum(scoreTotal, amount);
}

void LevelData::addScoreComboExtra(int amount) {
    scoreComboExtra = saturatingSum(scoreComboExtra, amount);
    scoreTotal = saturatingSum(scoreTotal, amount);
}

void LevelData::addScorePTDrive(int amount) {
    scorePTDrive = saturatingSum(scorePTDrive, amount);
    scoreTotal = saturatingSum(scoreTotal, amount);
}

void LevelData::addScoreGemAppearByType(int type) {
    ++gemCount;
    if (type < 0 || type >= kGemTypes) return;
    // Type 2 gives row 7 + 2 = 9; in a table of only 9 rows that position does not exist, and the
    // gem adds nothing to scoreGemAppear.
    size_t row = kFirstGemScoreRow + static_cast<size_t>(type);
    if (row < scoreTable.size()) scoreGemAppear = saturatingSum(scoreGemAppear, scoreTable[row].score);
}

void LevelData::levelGoldCheck(const JsonReader::stageAllData* row, int kind, float value, bool flag) {
    if (row == nullptr) {
        ENGINE_ASSERT(false, "LevelData::levelGoldCheck without a stage row");
        return;
    }
    // The end condition is treated as a fourth mission: slot 3 takes endKind as its kind and
    // endValue as its goal.
    const int kinds[kMissionSlots] = {row->missionKinds[0], row->missionKinds[1], row->missionKinds[2], row->endKind};
    const int goals[kMissionSlots] = {row->missionTargets[0], row->missionTargets[1], row->missionTargets[2],
                                      row->endValue};

    // An empty list takes all four kinds from the row, and a list of just the three missions gets
    // the end kind appended. A list of four is kept as it is, while the goals are read from the
    // given row on each call.
    if (missionKinds.empty()) {
        missionKinds.assign(std::begin(kinds), std::end(kinds));
    } else if (missionKinds.size() == kMissionSlots - 1) {
        missionKinds.push_back(kinds[kMissionSlots - 1]);
    }
    while (missionValues.size() < kMissionSlots) missionValues.push_back(0);
    while (missionDone.size() < kMissionSlots) missionDone.emplace_back(kNotDone);

    // A kinds list of another length (one or two entries) judges only the slots it has.
    size_t slots = missionKinds.size() < kMissionSlots ? missionKinds.size() : kMissionSlots;
    for (size_t i = 0; i < slots; ++i) {
        // Slots of the same kind are judged separately: with kill goals 50 and 100, a value of 60
        // marks the first done and leaves the second verdict as it was.
        if (missionKinds[i] == kind) judgeSlot(i, kind, goals[i], value, flag);
    }
}

void LevelData::judgeSlot(size_t slot, int kind, int goal, float value, bool flag) {
    switch (kind) {
        case kMissionPassA:
        case kMissionPassB:
            // Written on each call, so a later call with flag false takes this verdict back,
            // though missionMet stays true.
            missionDone[slot] = flag ? kDone : kNotDone;
            if (flag) missionMet = true;
            missionValues[slot] = 0;
            return;
        case kMissionScore:
        case kMissionGems:
        case kMissionKills:
        case kMissionCombo:
        case kMissionTimeLimit: {
            const float target = static_cast<float>(goal);
            // A time limit is met at or below the goal, the other kinds at or above it: goal 90
            // with value 75 passes for time but not for score.
            const bool met = kind == kMissionTimeLimit ? target >= value : target <= value;
            // A miss writes no verdict, so a slot met earlier stays met while its value still
            // changes to the latest one.
            if (met) {
                missionDone[slot] = kDone;
                missionMet = true;
            }
            missionValues[slot] = saturatingInt(value);
            return;
        }
        default:
            return;
    }
}
