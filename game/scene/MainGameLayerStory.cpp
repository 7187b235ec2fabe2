// The battle layer's story and tutorial hooks: the story overlay it keeps for the whole stage,
// what each story part leads to, and the holds the tutorial overlay switches.
#include "common/File/JsonSave.h"
#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerJuqing.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"

namespace {

constexpr int kPhaseOpening = 0;
constexpr int kPhaseBoss = 1;
constexpr int kPhaseEnd = 2;
constexpr int kSteeringLessonStep = -48;
constexpr int kLastBattleStep = -45;
constexpr int kAfterBattleStep = -44;
constexpr float kWinAfterStorySeconds = 1.f;

}  // namespace

void MainGameLayer::update(float) {
    if (juqingLayer != nullptr && juqingLayer->getIsOver()) juqingOverCallBack(juqingLayer->getJieduan());
}

void MainGameLayer::showJuqing() {
    if (!isHaveDuihua(UserInfo::getInstance()->curLevel + 1)) {
        continueAfterStory(juqingLayer != nullptr ? juqingLayer->getJieduan() : kPhaseBoss);
        return;
    }
    if (juqingLayer != nullptr) {
        juqingLayer->resumeDuihua();
        return;
    }
    juqingLayer = LayerJuqing::create();
    if (juqingLayer != nullptr) addChild(juqingLayer, kJuqingZOrder);
}

void MainGameLayer::juqingOverCallBack(int phase) {
    if (juqingLayer == nullptr || !juqingLayer->getIsOver()) return;
    juqingLayer->setIsOver(false);
    continueAfterStory(phase);
}

void MainGameLayer::continueAfterStory(int phase) {
    UserInfo* user = UserInfo::getInstance();
    switch (phase) {
        case kPhaseOpening:
            if (user->getJiaoxueJindu() == kSteeringLessonStep) {
                if (LayerJiaoXue* lesson = LayerJiaoXue::create()) addChild(lesson, lesson->getLocalZOrder(), kJiaoxueTag);
                isBgStopped = true;
                setPlaneMoveState(false);
                return;
            }
            getEnemyManager()->startUpdate();
            titleFinished();
            return;
        case kPhaseBoss:
            // Each boss kind resumes its own entry; the ultimate-strike introduction after the
            // first boss's story comes with the bosses.
            if (Enemy* boss = getEnemyManager()->getCurBoss()) boss->resumeMove();
            return;
        case kPhaseEnd:
            if (user->getJiaoxueJindu() == kLastBattleStep) user->setJiaoxueJindu(kAfterBattleStep);
            showWinAfterDelay(kWinAfterStorySeconds);
            return;
        default:
            return;
    }
}

EnemyManager* MainGameLayer::getEnemyManager() const { return EnemyManager::getInstance(); }
