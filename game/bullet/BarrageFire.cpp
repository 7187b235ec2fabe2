/*
 * Plays one step of a barrage tick by tick and passes the bullets it makes to the parent node.
 * Each tick works out the mode multiplier and two fire points first, because the pattern body run
 * at the end reads them back through the player. The body fires through addSingleBulletWithType
 * and ends the step through checkBarrageVector; between ticks its progress lives in the player's
 * public counters. The owner may be missing, in which case a tick stops before any pattern runs.
 */
#include "bullet/BarrageFire.h"

#include "common/GameSpeedRow.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "bullet/Barrage.h"
#include "bullet/BarragePatterns.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

namespace {

constexpr int kChallengeMode = 1;
constexpr int kLastBoostedStage = 7;
// The boss of this type fires from below its bones.
constexpr int kLowFireEnemyType = 28;
constexpr float kLowFireDrop = 74.f;

// Cell 2 x cell 5 of the row; 1 (no change) when the row is missing.
float bulletSpeedFactorOf(const UserInfo* info) {
    const JsonReader::GameSpeedData* row = gamespeed::rowForMode(info);
    if (row == nullptr) return 1.f;
    // Both cells multiply, so 1.5 and 0.8 give bullets 1.2 times their pattern speed.
    return row->base * row->bullet;
}

// Logs the pattern of each tick between two runs of dashes, written out by hand: it is logged
// at every tick of every barrage.
void logTick(int pattern) {
    constexpr std::string_view kDashes = "-----------";
    constexpr std::string_view kTrail = "------------";
    // There is no room for a terminator, so the line must go out with its length. The longest int
    // is -2147483648, sign included, which is why the conversion always fits.
    char line[kDashes.size() + 11 + kTrail.size()];  // 11: the longest int
    char* at = line + kDashes.copy(line, kDashes.size());
    at = std::to_chars(at, line + sizeof line, pattern).ptr;
    at += kTrail.copy(at, kTrail.size());
    engine::logLine({line, static_cast<size_t>(at - line)});
}

}  // namespace

BarrageFire* BarrageFire::create(engine::Node* barrage, engine::Node* enemy, barrragePositionAndType step,
                                 std::vector<engine::Bone*> bones, int type) {
    auto* player = new BarrageFire();
    if (!player->init(barrage, enemy, step, std::move(bones), type)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

BarrageFire::~BarrageFire() = default;

bool BarrageFire::init(engine::Node* barrage, engine::Node* enemy, barrragePositionAndType step,
                       std::vector<engine::Bone*> bones, int type) {
    if (!engine::Node::init()) return false;
    fireEnemy = enemy;
    parentBarrage = barrage;
    positionAndType = step;
    fireBones.assign(bones.begin(), bones.end());
    fireCountdown = 0;
    shotCount = 0;
    isFinished = false;
    boneReported = false;
    finishCallback = nullptr;
    enemyType = type;
    savedAngle1 = 0.f;
    speedScale = 1.f;
    // Read once per step, so a later change of mode or row reaches only players created after it.
    bulletSpeedFactor = bulletSpeedFactorOf(UserInfo::getInstance());
    return true;
}

engine::Vec2 BarrageFire::bonePoint(const engine::Vec2& ownerPos, int index) const {
    if (index < 0 || index >= static_cast<int>(fireBones.size())) return ownerPos;
    const engine::BaseData* info = fireBones[static_cast<size_t>(index)]->getWorldInfo();
    engine::Vec2 offset(info->x, info->y);
    // With the owner at (100, 500) and a bone at (10, 20), this type fires from (110, 446) instead
    // of (110, 520).
    if (enemyType == kLowFireEnemyType) offset.y -= kLowFireDrop;
    return ownerPos + offset;
}

void BarrageFire::fireBarrage() {
    const UserInfo* info = UserInfo::getInstance();
    // Reset on every tick, so leaving the boosted range drops it back to 1. Level 0 gives 1.1,
    // level 7 gives 1.8 and level 8 gives 1.
    modeMultiplier = 1.f;
    if (info->getGameMode() == kChallengeMode && info->curLevel >= 0 && info->curLevel <= kLastBoostedStage)
        modeMultiplier = 1.1f + 0.1f * static_cast<float>(info->curLevel);
    if (fireEnemy == nullptr) return;
    barrageType = positionAndType.type;

    const engine::Vec2 ownerPos = fireEnemy->getPosition();
    auto* enemy = dynamic_cast<Enemy*>(fireEnemy);
    if (enemy != nullptr && enemy->getArmature() != nullptr) {
        // An index outside the bones (or no bones at all) fires from the owner's position,
        // reported once per step.
        const int count = static_cast<int>(fireBones.size());
        // One bad index is enough for the report, but bonePoint checks each index by itself, so
        // the valid one still fires from its bone.
        const bool inBones = positionAndType.firePositionA >= 0 && positionAndType.firePositionA < count &&
                             positionAndType.firePositionB >= 0 && positionAndType.firePositionB < count;
        if (!inBones && !boneReported) {
            boneReported = true;
            ENGINE_ASSERT(false, "barrage step names a fire bone the owner does not have");
        }
        firePointA = bonePoint(ownerPos, positionAndType.firePositionA);
        firePointB = bonePoint(ownerPos, positionAndType.firePositionB);
    } else {
        firePointA = ownerPos;
        // Without an armature only point A follows the owner; B is the origin.
        firePointB = engine::Vec2();
    }

    logTick(barrageType);
    if (PatternBody body = getPatternBody(barrageType)) body(*this);
}

void BarrageFire::addSingleBulletWithType(int bulletType, const engine::Vec2& position,
                                          const engine::Vec2& velocity) {
    auto* barrage = dynamic_cast<Barrage*>(getParent());
    if (barrage == nullptr) return;
    // The factor goes in before the launch works out its acceleration, so patterns whose
    // acceleration follows the velocity are scaled twice over: in speed and in push.
    barrage->addSingleBulletWithType(barrageType, bulletType, position, velocity * bulletSpeedFactor);
}

void BarrageFire::checkBarrageVector() {
    // Set before the callback runs, so the callback already sees the step as finished.
    isFinished = true;
    shotCount = 0;
    if (finishCallback) finishCallback(this);
}
