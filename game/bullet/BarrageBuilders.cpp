// The builders that fill a barrage's step list from the step tables.
#include "bullet/Barrage.h"
#include "bullet/BarrageFire.h"
#include "bullet/BarrageStepTables.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "engine/base/Log.h"

namespace {

constexpr int kChapterThreeFirstStage = 24;
constexpr int kChapterThreeLastStage = 31;

// Mode and level are read at each call, so a boss phase gets the list that fits the game's state
// at that moment.
const char* listFor(StepTable table, int type) {
    const UserInfo* info = UserInfo::getInstance();
    return findStepList(table, type, info->getGameMode(), info->curLevel);
}

}  // namespace

// The owner must be set before this runs, because its aim setting is handed to appendSteps. An
// owner that is not an Enemy counts as not aiming.
void Barrage::fillSteps(const char* list) {
    stepIndex = 0;
    steps.clear();
    auto* enemy = dynamic_cast<Enemy*>(owner);
    appendSteps(list, enemy != nullptr && enemy->getAimPlane(), steps);
}

void Barrage::restartWalk(engine::Node* newOwner, int type, const char* list) {
    owner = newOwner;
    stepIndex = 0;
    // Only the ticks stop here: checkBarrageVector below already starts the first step or its
    // delay, but its player does not fire until setFireState(true).
    setFireState(false);
    bulletSpeedScale = 1.f;
    enemyType = type;
    fillSteps(list);
    checkBarrageVector();
}

void Barrage::barrageInit(engine::Node* newOwner, int type) {
    const UserInfo* info = UserInfo::getInstance();
    // Both bounds are included and only mode 0 is concerned: levels 24 and 31 take the
    // chapter-three list, while 23, 32 and every level of another mode take the main one.
    if (info->getGameMode() == 0 && info->curLevel >= kChapterThreeFirstStage &&
        info->curLevel <= kChapterThreeLastStage) {
        barrageInitWhenChapterThree(newOwner, type);
        return;
    }
    restartWalk(newOwner, type, listFor(StepTable::Main, type));
}

void Barrage::barrageInitWhenChapterThree(engine::Node* newOwner, int type) {
    restartWalk(newOwner, type, listFor(StepTable::ChapterThree, type));
}

// Does not look at the list itself. The index is back at 0, so the next checkBarrageVector, made
// by barrageFire once the current players finish, begins with the new list's first step.
void Barrage::initBossBarrageWhenHalfLifeLeft(int bossType) { fillSteps(listFor(StepTable::HalfLife, bossType)); }

// Unlike restartWalk, keeps the owner, enemy type, fire state and bullet speed scale, so a boss
// that is firing goes on firing with the new list.
void Barrage::replaceForPhase(const char* list) {
    fillSteps(list);
    // Dropped from the list only: they stay children and are never ticked again.
    activePlayers.clear();
    checkBarrageVector();
}

void Barrage::initBossBarrageWhenLessLifeLeft(int bossType) {
    replaceForPhase(listFor(StepTable::LessLife, bossType));
}

void Barrage::initBossBarrageWhenSevenFiveLifeLeft(int bossType) {
    replaceForPhase(listFor(StepTable::SevenFive, bossType));
}

void Barrage::initBossBarrageWhenSixPerLifeLeft(int bossType) {
    replaceForPhase(listFor(StepTable::SixPer, bossType));
}

void Barrage::initBossBarrageWhenFourPerLifeLeft(int bossType) {
    replaceForPhase(listFor(StepTable::FourPer, bossType));
}

void Barrage::initBossBarrageWhenThreePerLifeLeft(int bossType) {
    if (bossType == 30) engine::log("----------------------444");
    replaceForPhase(listFor(StepTable::ThreePer, bossType));
}
