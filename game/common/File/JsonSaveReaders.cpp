// The record readers and their cache rules.
#include <string>

#include "common/File/JsonSave.h"
#include "common/File/JsonSaveRows.h"
#include "common/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kChallengeFontFile = "configs/challenge_fontInfo.json";
constexpr const char* kChallengeHpFilePrefix = "configs/challenge_level_hp_";
constexpr const char* kLevelInformationFile = "configs/level/Level_fontInfo.json";
constexpr const char* kPropsOutputPrefix = "configs/level/Output_props_";
constexpr const char* kGoldOutputPrefix = "configs/level/Output_gold_";
constexpr const char* kGoldOutputLaserPrefix = "configs/level/Output_gold_laser_";
constexpr const char* kGoldOutputMeterPrefix = "configs/level/Output_gold_meter_";
constexpr const char* kGoodsFile = "configs/Database_Goods.json";
constexpr const char* kPushConfigFile = "configs/push_config.json";
constexpr const char* kStoryFilePrefix = "configs/level/levelDuihua_";
constexpr const char* kTipsFile = "configs/Tips_loading.json";
constexpr const char* kJson = ".json";

// Compared with the player's current game mode, not with the mode argument of the reward readers.
constexpr int kGameModeLaser = 2;
constexpr int kGameModeMeteor = 3;
// The push configuration is the first row after the header.
constexpr rapidjson::SizeType kPushConfigRow = 1;

JsonSave* cache() { return Singleton<JsonSave>::Ptr(); }

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n) + kJson; }
// Prefix "configs/level/Output_gold_" with 0 and 5 gives "configs/level/Output_gold_0_5.json".
std::string numbered(const char* prefix, int a, int b) {
    return prefix + std::to_string(a) + "_" + std::to_string(b) + kJson;
}

bool fileExists(const std::string& fileName) { return engine::FileUtils::getInstance()->isFileExist(fileName); }

// One list, kept only once filled: an empty list is read again at the next call.
template <class Record>
std::vector<Record> keptOnceFilled(std::vector<Record>& list, const std::string& fileName) {
    // Emptiness is the only sign that nothing was read, so a table with just a header row is
    // loaded again at each call. Appending to an empty list only also keeps rows from doubling.
    if (list.empty()) appendRecords(fileName, list);
    return list;
}

// Kept by file name once read; a file that cannot be read adds nothing.
template <class Record>
std::vector<Record> keptWhenRead(JsonSave::ListByName<Record>& lists, const std::string& fileName,
                                 bool (*append)(const std::string&, std::vector<Record>&) = appendRecords<Record>) {
    auto it = lists.find(fileName);
    // Presence of the key decides, not the content: a parsed file without data rows is kept as an
    // empty list and not opened again.
    if (it != lists.end()) return it->second;
    // Rows collect in a local list first, so a failed read leaves no key behind and the next call
    // tries the file again.
    std::vector<Record> rows;
    if (!append(fileName, rows)) return {};
    return lists.emplace(fileName, std::move(rows)).first->second;
}

// Currency output: kept by mode and stage once the file exists, even when it does not parse.
std::vector<_LevelOutputToGoldInfo> goldOutput(JsonSave::ListByModeAndStage<_LevelOutputToGoldInfo>& lists,
                                               int mode, int stage, const std::string& fileName) {
    // This may create an empty inner map for a new mode; only a stage key inside it counts as
    // kept.
    auto& byStage = lists[mode];
    auto it = byStage.find(stage);
    if (it != byStage.end()) return it->second;
    // Tested before the stage key is made, so a stage whose file is absent is looked for again
    // next time.
    if (!fileExists(fileName)) return {};
    // The key exists from here on and the result of the append is not consulted. The rows go
    // straight into the cached list, and the caller gets a copy of it.
    std::vector<_LevelOutputToGoldInfo>& rows = byStage[stage];
    appendRecords(fileName, rows);
    return rows;
}

}  // namespace

std::vector<_LevelInfo> getLevelJsonInfo(std::string fileName) {
    // The wave appender replaces the default one, so rows that do not fit are dropped instead of
    // being kept with zeroed fields.
    return keptWhenRead(cache()->levelInfo, fileName, appendWaveRows);
}

std::vector<_ChallengeLevelFontInfo> getChallengeLevelFontInfo() {
    return keptOnceFilled(cache()->challengeLevelFontInfo, kChallengeFontFile);
}

std::vector<_challengeLevelConfig> getChallengeEnemyHpInfo() {
    JsonSave* save = cache();
    // Returning early keeps the player-data store out of the call once the list is filled. The
    // tier only selects the file for the first successful read; tier 0 reads
    // "configs/challenge_level_hp_0.json".
    if (!save->challengeEnemyHpInfo.empty()) return save->challengeEnemyHpInfo;
    return keptOnceFilled(save->challengeEnemyHpInfo,
                          numbered(kChallengeHpFilePrefix, UserInfo::getInstance()->challengeTier));
}

std::vector<_IntensifyInfo> getIntensifyJsonInfo(std::string fileName) {
    auto& lists = cache()->intensifyInfo;
    auto it = lists.find(fileName);
    if (it != lists.end()) return it->second;
    // Unlike keptWhenRead, the key is made before the file is opened, so a failed read is
    // remembered as an empty list and not repeated until clear.
    std::vector<_IntensifyInfo>& rows = lists[fileName];
    appendRecords(fileName, rows);
    return rows;
}

std::vector<_ScoreInfo> getScoreJsonInfo(std::string fileName) { return keptWhenRead(cache()->scoreInfo, fileName); }

std::vector<_LevelInformationConfig> getLevelInformationJsonInfo() {
    return keptOnceFilled(cache()->levelInformation, kLevelInformationFile);
}

std::vector<_LevelOutputToPropsInfo> getLevelOutputToPropsJsonInfo(int mode, int stage) {
    // Same rule as keptWhenRead, written out for the two-level key: the stage gets its entry only
    // after a successful read.
    auto& byStage = cache()->levelOutputToProps[mode];
    auto it = byStage.find(stage);
    if (it != byStage.end()) return it->second;
    std::vector<_LevelOutputToPropsInfo> rows;
    if (!appendRecords(numbered(kPropsOutputPrefix, mode, stage), rows)) return {};
    return byStage.emplace(stage, std::move(rows)).first->second;
}

std::vector<_LevelOutputToGoldInfo> getLevelOutputToGoldJsonInfo(int mode, int stage) {
    // The player's game mode picks the source, while the mode argument serves as cache key and as
    // part of the plain file name. For mode 0 and stage 5, game mode 2 reads
    // "Output_gold_laser_5.json", game mode 3 "Output_gold_meter_5.json" and the others
    // "Output_gold_0_5.json".
    int gameMode = UserInfo::getInstance()->getGameMode();
    if (gameMode == kGameModeLaser) return getLevelOutputToGoldJsonInfoLaser(mode, stage);
    if (gameMode == kGameModeMeteor) return getLevelOutputToGoldJsonInfoMeter(mode, stage);
    return goldOutput(cache()->levelOutputToGold, mode, stage, numbered(kGoldOutputPrefix, mode, stage));
}

std::vector<_LevelOutputToGoldInfo> getLevelOutputToGoldJsonInfoLaser(int mode, int stage) {
    // The file name holds the stage alone but the list is keyed by mode as well, so two modes
    // asking for one stage each keep their own copy of the same file.
    return goldOutput(cache()->levelOutputToGoldLaser, mode, stage, numbered(kGoldOutputLaserPrefix, stage));
}

std::vector<_LevelOutputToGoldInfo> getLevelOutputToGoldJsonInfoMeter(int mode, int stage) {
    return goldOutput(cache()->levelOutputToGoldMeter, mode, stage, numbered(kGoldOutputMeterPrefix, stage));
}

std::vector<_GoodsInfo> getGoodsInfo() { return keptOnceFilled(cache()->goodsInfo, kGoodsFile); }

std::vector<_DailyTaskInfo> getTaskInfo(const char* fileName) {
    // Must come before the call below, which builds a std::string from the pointer; doing that
    // with null is undefined behaviour.
    if (!fileName) return {};
    return keptWhenRead(cache()->taskInfo, fileName);
}

_PushConfigInfo getPushConfigInfo() {
    // A reference, so the changes below land in the cache itself; callers get a copy on return.
    _PushConfigInfo& config = cache()->pushConfigInfo;
    if (config.values[0] != JsonSave::kPushConfigUnread) return config;
    // Replaces the unread mark before loading, so a failed load also counts as the one read and
    // later calls get the zeroed values without touching the file.
    config.values[0] = 0;
    rapidjson::Document document;
    if (loadTableDocument(kPushConfigFile, document) != TableLoad::Parsed) return config;
    // Row 1 exists only from a size of 2 on; a file with just its header has size 1 and stops
    // here.
    if (document.Size() <= kPushConfigRow) {
        ENGINE_ASSERT(false, "configs/push_config.json: no data row; every offer switch stays off");
        return config;
    }
    TableCells cells(document[kPushConfigRow], kPushConfigFile, static_cast<int>(kPushConfigRow));
    readRecord(cells, config);
    return config;
}

// Tests existence only: a story file that is there but does not parse still gives true, while
// getJuqingDuihua then returns an empty list.
bool isHaveDuihua(int stage) { return fileExists(numbered(kStoryFilePrefix, stage)); }

std::vector<_LevelJuqingDuihua> getJuqingDuihua(int stage) {
    auto& lists = cache()->juqingDuihua;
    auto it = lists.find(stage);
    if (it != lists.end()) return it->second;
    std::vector<_LevelJuqingDuihua> rows;
    // A stage without a readable story is not remembered, so each request for it goes to the file
    // again.
    if (!appendRecords(numbered(kStoryFilePrefix, stage), rows)) return {};
    return lists.emplace(stage, std::move(rows)).first->second;
}

std::vector<_TipsLoadingInfo> getTipsLoadingInfo() { return keptOnceFilled(cache()->tipsLoadingInfo, kTipsFile); }
