// The wave file of each game mode and the dispatch of a wave row to its kind of enemy group.
#include <string>

#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "common/File/JsonSave.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyFormations.h"
#include "enemyPlane/EnemyLaser.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/base/Log.h"

namespace {

// The four wave names are prefixes that waveFile() completes with a number and the extension; the
// formation table is a whole file name.
constexpr const char* kCampaignWaves = "configs/level/EnemyData_level_";
constexpr const char* kChallengeWaves = "configs/challenge_enemy_info_";
constexpr const char* kLaserWaves = "configs/level/EnemyData_laser_";
constexpr const char* kMeteorWaves = "configs/level/EnemyData_meter_";
constexpr const char* kFormationTable = "configs/enemyGroup_Data.json";
constexpr int kFormationTableId = 14;
// What a table formation's member may name: enemy types 0-61 and flight paths 1-379.
constexpr int kLastEnemyType = 61;
constexpr int kFirstPath = 1;
constexpr int kLastPath = 379;
constexpr int kEmptySlot = -1;

// For example, kCampaignWaves with 3 gives "configs/level/EnemyData_level_3.json".
std::string waveFile(const char* prefix, int number) { return prefix + std::to_string(number) + ".json"; }

}  // namespace

void EnemyManager::initEnemyGroupWithLevelNum() {
    UserInfo* user = UserInfo::getInstance();
    switch (user->getGameMode()) {
        case kModeChallenge:
            // The tier is used as it stands, while the other modes add 1 because their level
            // counts from 0: curLevel 0 reads the file numbered 1.
            waveList = getLevelJsonInfo(waveFile(kChallengeWaves, user->challengeTier));
            break;
        case kModeCampaign:
            waveList = getLevelJsonInfo(waveFile(kCampaignWaves, user->curLevel + 1));
            // Only campaign mode registers the formation table here; launchTableFormation() looks
            // its formations up under the same file name.
            JsonReader::GetInstance()->regisiterFile(kFormationTable, kFormationTableId);
            break;
        case kModeLaser:
            waveList = getLevelJsonInfo(waveFile(kLaserWaves, user->laserTrapLevel + 1));
            break;
        // Every mode not named above reads the meteor waves.
        default:
            waveList = getLevelJsonInfo(waveFile(kMeteorWaves, user->meteorShowerLevel + 1));
            break;
    }
}

// The id alone chooses the kind of group: coded formations come first, then those of the table,
// and any higher id becomes a laser fence. A row that launches nothing leaves liveCount as it was,
// so it does not hold back the row after it.
void EnemyManager::addEnemyGroup(_LevelInfo row) {
    engine::log("---enemygroup------%d--------", row.formationId);
    if (row.formationId >= 1 && row.formationId <= kLastCodedFormation) {
        // An id whose formation is not in the catalogue launches nothing.
        runCodedFormation(row.formationId, row, *this);
        return;
    }
    if (row.formationId <= kLastTableFormation) {
        launchTableFormation(row);
        return;
    }
    addnewLaserEnemy(row.formationId, row.delay);
}

// Launches one enemy for each usable member slot. Table entries count from 0, so the row with id
// kFirstTableFormation reads entry 0.
void EnemyManager::launchTableFormation(const _LevelInfo& row) {
    const auto* formation = static_cast<const JsonReader::enemyGroupData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(kFormationTable, row.formationId - kFirstTableFormation));
    if (formation == nullptr) return;
    for (int i = 0; i < JsonReader::enemyGroupData::kMembers; ++i) {
        const int kind = formation->types[i];
        const int path = formation->paths[i];
        if (kind == kEmptySlot) continue;
        // A member outside the ranges is left out on its own; the rest of the formation still
        // flies.
        if (kind < 0 || kind > kLastEnemyType || path < kFirstPath || path > kLastPath) {
            ENGINE_ASSERT(false, "Formation member kind or path out of range");
            continue;
        }
        // The member's delay comes on top of the row's: 0.5 and 2 give 2.5. The row's memberFlag
        // is passed as the aim argument for all members alike.
        Enemy* enemy = addEnemy(kind, path, formation->delays[i] + row.delay, row.memberFlag, 0.f);
        if (enemy == nullptr) continue;
        // The indexes count slots, empty ones included.
        if (row.mustDrop && row.mustDropMember == i) enemy->setDropMustInfo(true, row.mustDropItem);
        // Tested apart from the certain drop, so one member can carry both. If the named slot is
        // empty or was skipped, no other member takes over its drop.
        if (row.randomDrop && row.randomDropMember == i)
            enemy->setDropRandomInfo(true, row.randomDropItem, row.randomDropChance);
    }
}

// The fence becomes a child node but does not join enemyList, so effects that walk the live
// enemies pass it by. Its count holds back the next row until enemyLaserDead() is called.
EnemyLaser* EnemyManager::addnewLaserEnemy(int groupId, float delay) {
    EnemyLaser* fence = EnemyLaser::create(groupId, delay);
    if (fence == nullptr) return nullptr;
    addChild(fence);
    ++liveCount;
    return fence;
}
