// The boss warning and the boss it leads to.
#include <array>

#include "boss/BossFactory.h"
#include "bullet/ArmatureNoLoop.h"
#include "common/AudioManager.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "scene/MainGameLayer.h"

namespace {

constexpr const char* kWarningArmature = "weixiantishi";
// The title preloads the same file; a battle started without it loads it here.
constexpr const char* kWarningFile = "particle/weixiantishi.ExportJson";
constexpr const char* kWarningMovement = "deformation";
constexpr const char* kWarningSound = "audio/eft_boss_jinggao.ogg";
constexpr const char* kBossMusic = "audio/bg_boss.mp3";
// The map whose background shows its face decoration with the warning.
constexpr int kFaceMap = 12;
// Challenge bosses take score rows 17-25 by their row's group id 1000-1008.
constexpr int kChallengeBossScoreBase = 17;

using B = BossClass;

// By challenge boss row, group id - 1000.
constexpr std::array<BossClass, 9> kChallengeBosses = {
    B::HuiMieShiZhe, B::Liemojuxie,    B::MachineBlade,  B::Jucuitufu,       B::AnYeShiZhe,
    B::JiSuMeiYing,  B::JinSeShanGuang, B::JianCiLiuXing, B::BYJinSeShanGuang,
};

// By campaign stage index 0-31.
constexpr std::array<BossClass, 32> kCampaignBosses = {
    B::None,          B::Liemojuxie,    B::None,          B::None,           B::MachineBlade,  // 0-4
    B::None,          B::None,          B::AnYeShiZhe,    B::None,           B::JiSuMeiYing,   // 5-9
    B::None,          B::None,          B::JinSeShanGuang, B::None,          B::None,          // 10-14
    B::HuiMieShiZhe,  B::None,          B::JianCiLiuXing, B::None,           B::None,          // 15-19
    B::BYJinSeShanGuang, B::None,       B::None,          B::JiSuMeiYing,    B::None,          // 20-24
    B::JianCiLiuXing, B::None,          B::None,          B::JianCiLiuXing,  B::None,          // 25-29
    B::None,          B::JianCiLiuXing,                                                        // 30-31
};

// By meteor-stage difficulty.
constexpr std::array<BossClass, 2> kMeteorBosses = {B::MachineBlade, B::AnYeShiZhe};

template <size_t N>
BossClass pick(const std::array<BossClass, N>& table, int index) {
    return (index >= 0 && static_cast<size_t>(index) < N) ? table[static_cast<size_t>(index)] : B::None;
}

}  // namespace

BossClass EnemyManager::chooseBossClass(int gameMode, int groupId, int stageIndex, int meteorDifficulty) {
    switch (gameMode) {
        case kModeChallenge: return pick(kChallengeBosses, groupId - kFirstChallengeBossRow);
        case kModeCampaign: return pick(kCampaignBosses, stageIndex);
        case kModeMeteor: return pick(kMeteorBosses, meteorDifficulty);
        default: return B::None;
    }
}

engine::Vec2 EnemyManager::bossWarningPosition() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float third = visible.height / 3.f;
    return {visible.width / 2.f, third + third};
}

void EnemyManager::raiseBossWarning(float startDelay) {
    // The row the warning stands for decides the boss, whatever the index is when it ends.
    warningGroupId = waveList[static_cast<size_t>(curGroupIndex)].formationId;
    ++liveCount;
    ++curGroupIndex;
    ArmatureNoLoop* warning = ArmatureNoLoop::createFromFile(kWarningFile, kWarningArmature, kWarningMovement, startDelay);
    if (warning != nullptr) {
        warning->setPosition(bossWarningPosition());
        warning->setAudioEffectName(kWarningSound);
        addChild(warning);
        warning->setFinishCallback([this](engine::Node*) { addBoss(); });
    } else {
        // Without its animation the warning could never end: the boss comes after the delay.
        ENGINE_ASSERT(false, "Boss warning armature missing");
        runAction(engine::Sequence::create(engine::DelayTime::create(startDelay),
                                           engine::CallFunc::create([this] { addBoss(); })));
    }
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    battle->stopPlaneFire();
    if (UserInfo::getInstance()->getGameMode() != kModeChallenge && UserInfo::getInstance()->getCurMapID() == kFaceMap)
        battle->showMapFace1();
}

void EnemyManager::addBoss() {
    AudioManager::getInstance()->playBackgroundMusic(kBossMusic, true);
    UserInfo* user = UserInfo::getInstance();
    const int mode = user->getGameMode();
    Enemy* boss = BossFactory::createBoss(chooseBossClass(mode, warningGroupId, user->curLevel, user->meteorShowerLevel));
    if (boss == nullptr) {
        // No boss will come to take back what the warning counted: the stage goes on without one.
        engine::log("no boss for row %d in game mode %d", warningGroupId, mode);
        if (liveCount > 0) --liveCount;
        addBossShow = false;
        return;
    }
    if (mode == kModeChallenge) boss->setScoreId(kChallengeBossScoreBase + (warningGroupId - kFirstChallengeBossRow));
    addChild(boss);
    listEnemy(boss);
    addEnemyAppearScore(boss->getScoreId());
    curBoss = boss;
    addBossShow = true;
}
