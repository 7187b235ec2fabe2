/*
 * Fills the record cache at start-up by calling the readers and ignoring the copies they return,
 * as the lists they keep are what counts. Wave files and stage stories are left out and read on
 * first request. The constructor and clear both leave the push configuration with its unread mark,
 * which its reader tests before opening the file.
 */
#include "common/File/JsonSave.h"

#include <string>

namespace {

constexpr int kFighters = 4;
constexpr int kEvolutionsOfOldTables = 2;
constexpr int kCampaignStages = 32;
constexpr int kCampaignMode = 0;
constexpr const char* kScoreFile = "configs/score.json";
constexpr const char* kTaskFiles[] = {"configs/task_daily.json", "configs/task_normal.json",
                                      "configs/task_achievement.json", "configs/task_event.json"};

std::string oldFighterTable(int plane, int evolution) {
    // Plane 3 with evolution 1 gives "configs/intensify_plane_3_evo_1.json".
    return "configs/intensify_plane_" + std::to_string(plane) + "_evo_" + std::to_string(evolution) + ".json";
}

}  // namespace

JsonSave::JsonSave() { pushConfigInfo.values[0] = kPushConfigUnread; }

void JsonSave::init() {
    // The challenge reader asks the player-data store for the tier, which creates the store:
    // its first-run values are written here, and the tier is 0 then.
    getChallengeEnemyHpInfo();
    getChallengeLevelFontInfo();
    for (int plane = 0; plane < kFighters; ++plane) {
        for (int evolution = 0; evolution < kEvolutionsOfOldTables; ++evolution)
            getIntensifyJsonInfo(oldFighterTable(plane, evolution));
    }
    getLevelInformationJsonInfo();
    for (int stage = 0; stage < kCampaignStages; ++stage) {
        getLevelOutputToPropsJsonInfo(kCampaignMode, stage);
        // The gold reader chooses its list by the player's current game mode, not by this
        // argument.
        getLevelOutputToGoldJsonInfo(kCampaignMode, stage);
    }
    getScoreJsonInfo(kScoreFile);
    getGoodsInfo();
    getTipsLoadingInfo();
    for (const char* file : kTaskFiles) getTaskInfo(file);
    getPushConfigInfo();
}

// A list added to the class must be emptied here too, or its reader goes on answering with the old
// rows.
void JsonSave::clear() {
    levelInfo.clear();
    challengeLevelFontInfo.clear();
    challengeEnemyHpInfo.clear();
    intensifyInfo.clear();
    scoreInfo.clear();
    levelInformation.clear();
    levelOutputToProps.clear();
    levelOutputToGold.clear();
    levelOutputToGoldMeter.clear();
    levelOutputToGoldLaser.clear();
    goodsInfo.clear();
    taskInfo.clear();
    juqingDuihua.clear();
    tipsLoadingInfo.clear();
    pushConfigInfo = _PushConfigInfo{};
    // The fresh record holds 0 here, which the reader takes for an already read configuration.
    pushConfigInfo.values[0] = kPushConfigUnread;
}
