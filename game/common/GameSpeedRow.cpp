/*
 * Maps the player's game mode and progress in that mode to a row id, then fetches that row from
 * the speed table. Campaign stage 0 gives row 10; laser-trap level 1 gives row 5.
 */
#include "common/GameSpeedRow.h"

#include "common/File/JsonReaderRows.h"
#include "common/UserInfo.h"

namespace gamespeed {

namespace {
constexpr int kCampaignRowBase = 10;
constexpr int kLaserTrapRowBase = 4;
constexpr int kMeteorShowerRowBase = 7;
}  // namespace

int rowIdForMode(const UserInfo* user) {
    switch (user->getGameMode()) {
        case 0: return user->curLevel + kCampaignRowBase;
        case 1: return user->challengeTier;
        case 2: return user->laserTrapLevel + kLaserTrapRowBase;
        case 3: return user->meteorShowerLevel + kMeteorShowerRowBase;
        default: return -1;
    }
}

const JsonReader::GameSpeedData* rowForMode(const UserInfo* user) {
    const int id = rowIdForMode(user);
    // Modes outside 0 to 3 stop here, so the table is not searched for -1.
    if (id < 0) return nullptr;
    return static_cast<const JsonReader::GameSpeedData*>(JsonReader::GetInstance()->getDataByFileNameAndId(kSpeedTable, id));
}

}  // namespace gamespeed
