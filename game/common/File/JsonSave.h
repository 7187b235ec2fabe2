// The typed record readers and their one cache, JsonSave. Each reader turns the rows of its
// kind of file into records, remembers them by its cache rule and hands every caller its own
// copy. Start-up pre-loads what does not depend on the player (JsonSave::init).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/File/JsonSaveRecords.h"
#include "common/Singleton.h"

class JsonSave : public Singleton<JsonSave> {
public:
    // Marks the push configuration as not read yet.
    static constexpr int kPushConfigUnread = -10;

    JsonSave();
    ~JsonSave() override = default;

    // The start-up pre-load: challenge hit points (tier 0), challenge texts, the eight old
    // fighter upgrade tables, stage texts, the campaign rewards of stages 0-31, scores, goods,
    // loading tips, the four task tables and the push configuration.
    void init();
    // Forgets every kept record, as at a new launch (tests and tools).
    void clear();

    template <class Record>
    using ListByName = std::map<std::string, std::vector<Record>>;
    template <class Record>
    using ListByModeAndStage = std::map<int, std::map<int, std::vector<Record>>>;

    // The caches, kept by the readers below (each reader's comment gives its rule).
    ListByName<_LevelInfo> levelInfo;
    std::vector<_ChallengeLevelFontInfo> challengeLevelFontInfo;
    std::vector<_challengeLevelConfig> challengeEnemyHpInfo;
    ListByName<_IntensifyInfo> intensifyInfo;
    ListByName<_ScoreInfo> scoreInfo;
    std::vector<_LevelInformationConfig> levelInformation;
    ListByModeAndStage<_LevelOutputToPropsInfo> levelOutputToProps;
    ListByModeAndStage<_LevelOutputToGoldInfo> levelOutputToGold;
    ListByModeAndStage<_LevelOutputToGoldInfo> levelOutputToGoldMeter;
    ListByModeAndStage<_LevelOutputToGoldInfo> levelOutputToGoldLaser;
    std::vector<_GoodsInfo> goodsInfo;
    ListByName<_DailyTaskInfo> taskInfo;
    std::map<int, std::vector<_LevelJuqingDuihua>> juqingDuihua;
    std::vector<_TipsLoadingInfo> tipsLoadingInfo;
    _PushConfigInfo pushConfigInfo;
};

// Wave rows of a wave file, kept by file name once read; a row that does not fit the wave format
// is skipped; a missing or unparsable file gives an empty list and is tried again next time.
std::vector<_LevelInfo> getLevelJsonInfo(std::string fileName);
// Challenge tier texts of "configs/challenge_fontInfo.json", kept once filled.
std::vector<_ChallengeLevelFontInfo> getChallengeLevelFontInfo();
// Challenge hit points of the player's challenge tier; the first table read stays.
std::vector<_challengeLevelConfig> getChallengeEnemyHpInfo();
// An old upgrade table, kept by name from the first call on (a missing file stays empty).
std::vector<_IntensifyInfo> getIntensifyJsonInfo(std::string fileName);
// Score rows of a score file, kept by file name once read.
std::vector<_ScoreInfo> getScoreJsonInfo(std::string fileName);
// Stage texts of "configs/level/Level_fontInfo.json", kept once filled.
std::vector<_LevelInformationConfig> getLevelInformationJsonInfo();
// Prop rewards of "configs/level/Output_props_<mode>_<stage>.json", kept once read.
std::vector<_LevelOutputToPropsInfo> getLevelOutputToPropsJsonInfo(int mode, int stage);
// Currency rewards of a stage; in game mode 2 and 3 answered by the laser and meteor readers.
std::vector<_LevelOutputToGoldInfo> getLevelOutputToGoldJsonInfo(int mode, int stage);
std::vector<_LevelOutputToGoldInfo> getLevelOutputToGoldJsonInfoLaser(int mode, int stage);
std::vector<_LevelOutputToGoldInfo> getLevelOutputToGoldJsonInfoMeter(int mode, int stage);
// Goods of "configs/Database_Goods.json", kept once filled.
std::vector<_GoodsInfo> getGoodsInfo();
// Tasks of a task table, kept by file name once read.
std::vector<_DailyTaskInfo> getTaskInfo(const char* fileName);
// The push configuration, read at most once.
_PushConfigInfo getPushConfigInfo();
// Whether the stage's story file exists (nothing is cached).
bool isHaveDuihua(int stage);
// Story lines of a stage, kept by stage once read.
std::vector<_LevelJuqingDuihua> getJuqingDuihua(int stage);
// Loading tips of "configs/Tips_loading.json", kept once filled.
std::vector<_TipsLoadingInfo> getTipsLoadingInfo();
