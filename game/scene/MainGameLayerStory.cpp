// The battle layer's story and tutorial hooks: the story overlay it keeps for the whole stage,
// what each story part leads to, and the holds the tutorial overlay switches.
#include <algorithm>
#include <array>

#include "bridge/AttributionKit.h"
#include "common/File/JsonSave.h"
#include "common/TextHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "offers/PushScene.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerJuqing.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"

namespace {

// The story overlay reports these phases through getJieduan(), and continueAfterStory() chooses
// what happens next by them.
constexpr int kPhaseOpening = 0;
constexpr int kPhaseBoss = 1;
constexpr int kPhaseEnd = 2;
// Values of the saved tutorial progress. The opening compares against the first; the end of the
// stage moves the second on to the third.
constexpr int kSteeringLessonStep = -48;
constexpr int kLastBattleStep = -45;
constexpr int kAfterBattleStep = -44;
constexpr float kWinAfterStorySeconds = 1.f;

// The bosses that stop for their story part and resume when it ends; 28 is the first one, whose
// story is followed by the ultimate-strike introduction.
constexpr std::array<int, 9> kStoryBossTypes = {28, 29, 30, 31, 32, 33, 47, 48, 49};
// Must also be in the list above, because the introduction is scheduled only after the list check
// has passed.
constexpr int kFirstBossType = 28;
constexpr float kBombIntroDelay = 1.f;
constexpr const char* kBombIntroKey = "showBombJiaoXue";
constexpr int kBombCopyZOrder = 1;
constexpr const char* kBombIcon = "youxinei_bisha";
constexpr const char* kBombButton = "Button_1";
constexpr const char* kBombCount = "Text_1";
constexpr const char* kBombIntroEvent = "guide_7";
constexpr const char* kBombIntroEventValue = "1";

// A plain search, so the order of the list does not matter. Its declared size does: a size larger
// than the entries given would add zeros, and type 0 would then count as a story boss.
bool isStoryBoss(int type) {
    return std::find(kStoryBossTypes.begin(), kStoryBossTypes.end(), type) != kStoryBossTypes.end();
}

}  // namespace

// Polls the overlay each frame, so the overlay only has to set its flag and needs no callback into
// the battle.
void MainGameLayer::update(float) {
    if (juqingLayer != nullptr && juqingLayer->getIsOver()) juqingOverCallBack(juqingLayer->getJieduan());
}

// Plays the next story part. A level without dialogue goes straight on to what would follow the
// part.
void MainGameLayer::showJuqing() {
    if (!isHaveDuihua(UserInfo::getInstance()->curLevel + 1)) {
        // With no overlay there is no phase to ask for, so the boss phase is taken and a waiting
        // story boss moves on.
        StartWithoutJuQing(juqingLayer != nullptr ? juqingLayer->getJieduan() : kPhaseBoss);
        return;
    }
    if (juqingLayer != nullptr) {
        // The overlay is kept between parts and resumed, so it carries its own progress through
        // the stage.
        juqingLayer->resumeDuihua();
        return;
    }
    juqingLayer = LayerJuqing::create();
    if (juqingLayer != nullptr) addChild(juqingLayer, kJuqingZOrder);
}

void MainGameLayer::juqingOverCallBack(int phase) {
    if (juqingLayer == nullptr || !juqingLayer->getIsOver()) return;
    // Cleared before going on, otherwise update() would run the same step again in the next frame.
    juqingLayer->setIsOver(false);
    continueAfterStory(phase, true);
}

// Takes the same steps as after a story, except that the strike introduction is left out.
void MainGameLayer::StartWithoutJuQing(int phase) { continueAfterStory(phase, false); }

void MainGameLayer::continueAfterStory(int phase, bool afterStory) {
    UserInfo* user = UserInfo::getInstance();
    switch (phase) {
        case kPhaseOpening:
            // At this step the steering lesson replaces the start: the waves are not started, the
            // background stands still and the fighter cannot be moved. The early return keeps the
            // normal start below from running.
            if (user->getJiaoxueJindu() == kSteeringLessonStep) {
                if (LayerJiaoXue* lesson = LayerJiaoXue::create()) addChild(lesson, lesson->getLocalZOrder(), kJiaoxueTag);
                isBgStopped = true;
                setPlaneMoveState(false);
                return;
            }
            getEnemyManager()->startUpdate();
            titleFinished();
            return;
        case kPhaseBoss: {
            // Each boss kind resumes its own entry.
            Enemy* boss = getEnemyManager()->getCurBoss();
            // A boss of another kind did not stop for a story, so it is left alone.
            if (boss == nullptr || !isStoryBoss(boss->getEnemyType())) return;
            boss->resumeMove();
            // Only boss 28, and only after a story that really played, leads to the introduction
            // one second later.
            if (afterStory && boss->getEnemyType() == kFirstBossType)
                scheduleOnce([this](float dt) { showBombJiaoXue(dt); }, kBombIntroDelay, kBombIntroKey);
            return;
        }
        case kPhaseEnd:
            // Moves on from -45 to -44 only; a player at another step keeps their progress.
            if (user->getJiaoxueJindu() == kLastBattleStep) user->setJiaoxueJindu(kAfterBattleStep);
            showWinAfterDelay(kWinAfterStorySeconds);
            return;
        default:
            return;
    }
}

// Callers here use the result without a null check.
EnemyManager* MainGameLayer::getEnemyManager() const { return EnemyManager::getInstance(); }

// Builds the strike introduction on a pause scene and pushes that over the battle. Its button pops
// the scene again and fires the real strike.
void MainGameLayer::showBombJiaoXue(float) {
    UserInfo::getInstance()->setJiaoxueMode(JIAOXUE_MODE_INTRODUCTION);
    engine::Scene* pause = PushScene::getInstance()->pauseScene();
    LayerJiaoXue* guide = LayerJiaoXue::create();
    // Without both the scene and the guide nothing is pushed, so the battle simply goes on.
    if (pause == nullptr || guide == nullptr) return;
    guide->pushChufa(CHUFA_BOMB);
    pause->addChild(guide, guide->getLocalZOrder(), LayerJiaoXue::kChufaTag);
    if (bishaNode != nullptr) {
        // Copies of the strike button group, raised above the guide's mask.
        engine::Node* copy = engine::Node::create();
        // The copy stands where the group stands, so children placed at their old local positions
        // line up with the originals.
        copy->setPosition(bishaNode->getPosition());
        guide->addChild(copy, kBombCopyZOrder);
        // Children are looked up by name and type; a missing one is skipped and the rest of the
        // copy is still built.
        if (auto* icon = dynamic_cast<engine::Sprite*>(bishaNode->getChildByName(kBombIcon))) {
            if (engine::Sprite* shown = engine::Sprite::createWithSpriteFrame(icon->getSpriteFrame())) {
                shown->setPosition(icon->getPosition());
                copy->addChild(shown);
            }
        }
        if (auto* button = dynamic_cast<engine::ui::Button*>(bishaNode->getChildByName(kBombButton))) {
            // The clone gets its own listener. That listener uses the battle layer, which has to
            // stay alive beneath the pushed scene.
            engine::ui::Widget* clicked = button->clone();
            clicked->addClickEventListener([this](engine::Ref*) {
                AttributionKit::trackEvent(kBombIntroEvent, kBombIntroEventValue);
                // Leaves the guide before the strike, so the battle is the scene that comes back
                // to show it.
                engine::Director::getInstance()->popScene();
                // Goes through the normal button path, so the fight state, cooldown and charge
                // checks apply and a charge is spent.
                bishaBtnCallBack(nullptr);
                if (bishaNode != nullptr) bishaNode->setVisible(true);
                if (cibaoNode != nullptr) cibaoNode->setVisible(true);
                UserInfo* user = UserInfo::getInstance();
                // Records the introduction as done and returns the tutorial mode from introduction
                // to guided.
                user->setBoolUserInfo(userkey::kChufaBomb, true);
                user->setJiaoxueMode(JIAOXUE_MODE_GUIDED);
            });
            copy->addChild(clicked);
        }
        if (auto* count = dynamic_cast<engine::ui::Text*>(bishaNode->getChildByName(kBombCount))) {
            engine::ui::Widget* shown = count->clone();
            // The number is written from the player's current count and not taken from the cloned
            // text.
            if (auto* text = dynamic_cast<engine::ui::Text*>(shown)) text->setString(_IntToString(UserInfo::getInstance()->bishaNum));
            copy->addChild(shown);
        }
        // Handed over once the copy has all its children, and then shown.
        guide->addNeedShowNode(copy);
        guide->showNeedShowBtn();
    }
    // Pushed last, when the guide is complete. This also happens without a strike group, in which
    // case the guide has no copied button.
    engine::Director::getInstance()->pushScene(pause);
}

// Opens the help box only when a request is waiting, and clears the request so that it opens once.
void MainGameLayer::showPauseMask() {
    if (!needShowPauseMask) return;
    PushScene::getInstance()->doPauseScene([this] { jiaoxueChuFaCallBack(); }, PushScene::kModeHelpBox);
    needShowPauseMask = false;
}

// Passes the help box's callback on to the guide under this layer, found by its tag; if there is
// none, nothing happens.
void MainGameLayer::jiaoxueChuFaCallBack() {
    if (auto* guide = dynamic_cast<LayerJiaoXue*>(getChildByTag(LayerJiaoXue::kChufaTag))) guide->chufaBtnCallBack(nullptr);
}
