// The data an enemy-fire benchmark's battle reads: the fighter's level table, the speed table,
// the fighter's and the enemy bullets' frames, fighter 0's armature and the 0.1 s barrage tick.
#pragma once

#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "scene/PlaneLevelUpLogicManager.h"

namespace benchsetup {

inline void loadEnemyFireData() {
    JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile, 8);
    JsonReader::GetInstance()->regisiterFile("configs/gameData_speed.json", 12);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plane/player_frames.plist");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bullet/enemy_bullet_frames.plist");
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("plane/plane0.ExportJson");
    UserInfo::getInstance()->barrageInterval = 0.1f;
}

}  // namespace benchsetup
