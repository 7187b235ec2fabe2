// The treasure-stage portal: a treasure plane leaves one where it dies; flying into it saves the
// battle's place in the carried record and switches to the treasure stage. Back from there, the
// stage's score blinks beside the score display and is then added to the run.
#include <string>

#include "Braid/BraidData.h"
#include "Braid/BraidGate.h"
#include "common/PhysicsCategory.h"
#include "common/UserInfo.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/action/Blink.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "plane/Plane.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"

namespace {

constexpr int kGateZOrder = 1;
constexpr int kModeChallenge = 1;
constexpr int kNoArgument = -1;
constexpr float kScoreFontSize = 28.f;
const engine::Color3B kScoreGreen{0, 255, 0};
constexpr float kScoreGap = 30.f;
constexpr float kBlinkSeconds = 2.5f;
constexpr int kBlinks = 10;

}  // namespace

void MainGameLayer::showDuobaoGate(const engine::Vec2& point) {
    BraidGate* gate = BraidGate::create();
    if (gate == nullptr) return;
    gate->showGate();
    gate->setGateBitmask(CATEGORY_GATE, 0, CATEGORY_PLANE);
    gate->setPosition(point);
    addChild(gate, kGateZOrder);
}

void MainGameLayer::braidDuobaoGateOpenCallback() { enterBraid(0); }

// Saves what restoreCarriedState will need, then stops this layer's update, its triggers and the
// enemies before the scene is changed, so the battle does not move on past the saved point. A
// challenge run stores stage and seconds, a campaign run its level.
void MainGameLayer::enterBraid(int) {
    // Flying into the portal may be reported more than once; the flag lets only the first report
    // save and switch.
    if (isBraidEntered) return;
    isBraidEntered = true;
    BraidData* carried = BraidData::getInstance();
    // Cleared so that points from an earlier visit are not paid out again; at 0 showScoreFromBraid
    // does nothing.
    carried->setScore(0);
    UserInfo* user = UserInfo::getInstance();
    EnemyManager* waves = EnemyManager::peekInstance();
    Plane* plane = Plane::getCurInstance();
    if (user->getGameMode() == kModeChallenge) {
        carried->setChlgeLevel(user->challengeStage);
        carried->setChlgeSecond(challengeSeconds);
    } else {
        carried->setLevel(user->curLevel);
    }
    carried->setEnemyIndex(waves != nullptr ? waves->getCurGroupIndex() : 0);
    carried->setIntensifyCount(plane != nullptr ? plane->getIntensifyCount() : 0);
    unschedule(kLayerUpdateKey);
    eraseBattleTriggers();
    if (waves != nullptr) waves->idle();
    SceneManager::shareSceneManager()->runScene(SCENE_DUOBAO, kNoArgument);
}

// Adds the treasure score once the label has blinked for 2.5 seconds, so the total keeps its old
// value until then: 1200 with a score of 300 becomes 1500 only at the end. A score below 1 changes
// nothing.
void MainGameLayer::showScoreFromBraid() {
    const int score = BraidData::getInstance()->getScore();
    if (score < 1) return;
    auto addScore = [this, score] {
        LevelData* record = LevelData::getInstance();
        record->setScoreHuanjing(score);
        record->setScoreTotal(record->getScoreTotal() + score);
        updateCurScore();
    };
    engine::ui::Text* label = engine::ui::Text::create("+" + std::to_string(score), "", kScoreFontSize);
    // Without a score display the score is added at once.
    if (label == nullptr || scoreText == nullptr || scoreText->getParent() == nullptr) {
        addScore();
        return;
    }
    label->setColor(kScoreGreen);
    // Distance between the two centres: widths of 100 and 60 give 80 plus the gap of 30, so 110,
    // when both texts are anchored in the middle.
    const float dx = (scoreText->getContentSize().width + label->getContentSize().width) / 2.f + kScoreGap;
    label->setPosition(scoreText->getPosition() + engine::Vec2{dx, 0.f});
    scoreText->getParent()->addChild(label, scoreText->getLocalZOrder());
    // The removal has to come last, since removing the label also ends the sequence running on it.
    label->runAction(engine::Sequence::create(
        engine::Blink::create(kBlinkSeconds, kBlinks), engine::CallFunc::create(addScore), engine::RemoveSelf::create(), nullptr));
}
