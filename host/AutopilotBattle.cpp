// The autopilot in and around a battle: the battle's own taps (story, tutorial prompts), the
// overlays pushed over it (revive panel by the policy, help boxes, introductions, offers), the
// treasure stage, the battle records, and the result screens that end a battle.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "Autopilot.h"
#include "NodeKind.h"
#include "Screens.h"
#include "Braid/BraidData.h"
#include "Braid/BraidGate.h"
#include "Braid/DuoBaoLayer.h"
#include "Braid/DuoBaoBigBall.h"
#include "Braid/DuoBaoBoard.h"
#include "Braid/DuoBaoBossMissile.h"
#include "Braid/DuoBaoLaserBall.h"
#include "Braid/QTE.h"
#include "common/UserInfo.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "scene/LayerJiaoXue.h"
#include "scene/LayerJuqing.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneJiangliWin.h"
#include "scene/WinLayer.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyLaser.h"
#include "enemyPlane/EnemyManager.h"

namespace host {

namespace {

constexpr int kModeCampaign = 0;
constexpr int kModeChallenge = 1;
constexpr int kModeLaserTrap = 2;
// Revive panel: its close (give up) and plain revive (diamonds) buttons.
constexpr const char* kReviveGiveUp = "Button_2";
constexpr const char* kRevivePay = "Button_3";
// Bonus-stage result: the back button after a win and after a failure.
constexpr const char* kBonusBackWon = "Button_1";
constexpr const char* kBonusBackLost = "Button_2";
// Stage result: to the map after a win (Button_1) or a failure (Button_2).
constexpr const char* kResultToMapWon = "Button_1";
constexpr const char* kResultToMapLost = "Button_2";
// A recorded run (--result) ends the battle once it has run this long.
constexpr double kRecordedBattleSeconds = 1.0;
// Where the fighter waits in the treasure stage, as shares of the screen.
constexpr float kTreasureHoldX = 0.5f;
constexpr float kTreasureHoldY = 1.f / 3.f;
// From the boss's last volley on the fighter waits low, this high, as far from the homing
// missiles as the closing walls allow.
constexpr float kTreasureLateHoldY = 180.f;
// The QTE's next button is tapped every this many frames.
constexpr unsigned kQteTapFrames = 6;

// The recorded run: a clean, fast stage.
struct RecordedRun {
    int enemyScore = 9000;
    int gemScore = 2500;
    int comboScore = 1200;
    int enemies = 40;
    int kills = 34;
    int gems = 20;
    int gemsTaken = 15;
    int comboHighest = 45;
    int seconds = 95;
};
constexpr RecordedRun kRun;

MainGameLayer* battleOf(const engine::Director* director) {
    engine::Scene* scene = director->getRunningScene();
    // Nothing derives from the battle layer: one type compare tells it.
    return scene != nullptr ? asExactly<MainGameLayer>(scene->getChildByTag(MainGameLayer::kLayerTag)) : nullptr;
}

long long totalScore() {
    LevelData* run = LevelData::getInstance();
    long long score = 0;
    for (int part : {run->getScoreEnemy(), run->getScoreGem(), run->getScoreCombo(), run->getScoreComboExtra(),
                     run->getScorePTDrive(), run->getScoreHuanjing()})
        score += part;
    return score;
}

std::string missionStars() {
    const LevelData* run = LevelData::getInstance();
    std::string stars;
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) stars += "|";
        stars += i < run->missionDone.size() ? run->missionDone[i] : "0";
    }
    return stars;
}

// The first button below the root that a touch would reach.
bool pressAnyButton(engine::Node* root) {
    for (engine::Node* child : root->getChildren()) {
        if (dynamic_cast<engine::ui::Button*>(child) != nullptr && pressShown(root, child->getName())) return true;
        if (pressAnyButton(child)) return true;
    }
    return false;
}

// Laser fences: their posts, and their beams as points every kBeamStep along to the next post.
constexpr float kPostRadius = 40.f;
constexpr float kBeamRadius = 34.f;
constexpr float kBeamStep = 30.f;

}  // namespace

void Autopilot::addFenceHazards() {
    // The fences are children of the battle's wave director, beside its enemies.
    EnemyManager* waves = EnemyManager::peekInstance();
    if (waves == nullptr) return;
    for (EnemyLaser* fence : _fences.of(waves)) {
        if (!fence->isVisible()) continue;
        const std::vector<engine::Node*>& posts = fence->getPosts();
        if (posts.empty()) continue;
        // The fence's world transform is read once for all its posts (nothing moves meanwhile),
        // and each post's point worked out once: it ends the beam before it and starts its own.
        uint64_t stamp = 0;
        const engine::AffineTransform& world = fence->getNodeToWorldTransform(stamp);
        engine::Vec2 at = world.apply(posts[0]->getPosition());
        for (size_t i = 0; i < posts.size(); ++i) {
            _pilot.addHazardAt(at, kPostRadius);
            const bool last = i + 1 >= posts.size();
            const engine::Vec2 to = last ? at : world.apply(posts[i + 1]->getPosition());
            const engine::Node* beam = posts[i]->getChildByTag(EnemyLaser::kBeamTag);
            if (beam != nullptr && beam->isVisible() && !last) {
                const float length = at.distance(to);
                for (float d = kBeamStep; d < length; d += kBeamStep)
                    _pilot.addHazardAt(at + (to - at) * (d / length), kBeamRadius);
            }
            at = to;
        }
    }
}

void Autopilot::beginBattle(engine::Director* director, const char* mode, int stage) {
    UserInfo* user = UserInfo::getInstance();
    _inBattle = true;
    _recordedEnd = false;
    _battleStart = director->getTotalTime();
    _battleWall = std::chrono::steady_clock::now();
    _treasureGameSeconds = 0.0;
    _treasureWallSeconds = 0.0;
    _battle = BattleRecord{};
    _battle.mode = mode;
    _battle.stage = stage;
    _battle.attempt = std::string(mode) == "campaign" ? _attempt : 1;
    _battleGivenUp = false;
    _goldBefore = user->getUserGold();
    _diamondsBefore = user->getUserDiamond();
    _pilot.reset();
}

void Autopilot::endBattle(engine::Director* director, bool won, const std::string& stars) {
    if (!_inBattle) return;
    UserInfo* user = UserInfo::getInstance();
    _inBattle = false;
    _battle.won = won;
    _battle.score = totalScore();
    _battle.stars = stars;
    _battle.gold = user->getUserGold() - _goldBefore;
    _battle.diamonds = user->getUserDiamond() - _diamondsBefore;
    _battle.pickups = _pilot.pickups();
    _battle.gems = _pilot.gems();
    // A treasure stage entered from the battle has a line of its own: its time is left out here.
    _battle.gameSeconds = director->getTotalTime() - _battleStart - _treasureGameSeconds;
    _battle.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _battleWall).count() - _treasureWallSeconds;
    _log.add(_battle);
}

void Autopilot::endRecordedBattle(MainGameLayer* battle) {
    _recordedEnd = true;
    LevelData* run = LevelData::getInstance();
    run->setScoreEnemy(kRun.enemyScore);
    run->setScoreGem(kRun.gemScore);
    run->setScoreCombo(kRun.comboScore);
    run->setEnemyCount(kRun.enemies);
    run->setEnemyKillCount(kRun.kills);
    run->setGemCount(kRun.gems);
    run->setGemGetCount(kRun.gemsTaken);
    run->setComboHighest(kRun.comboHighest);
    UserInfo::getInstance()->battleSeconds = kRun.seconds;
    // The battle's own ways out: the win, or giving up.
    _battleGivenUp = !*_options.result;
    if (*_options.result)
        battle->showWinAfterDelay(0.f);
    else
        battle->choiceGiveup();
}

void Autopilot::onBattle(engine::Director* director) {
    MainGameLayer* battle = battleOf(director);
    if (battle == nullptr) return;
    const double now = director->getTotalTime();
    if (_inTreasure) {
        // Back from the treasure stage: its record ends here.
        _inTreasure = false;
        _treasure.score = BraidData::getInstance()->getScore();
        _treasure.gameSeconds = now - _treasureStart;
        _treasure.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _treasureWall).count();
        _treasureGameSeconds += _treasure.gameSeconds;
        _treasureWallSeconds += _treasure.wallSeconds;
        _log.add(_treasure);
    }
    if (!_inBattle) {
        const int mode = UserInfo::getInstance()->getGameMode();
        if (mode == kModeCampaign)
            beginBattle(director, "campaign", UserInfo::getInstance()->curLevel + 1);
        else if (mode == kModeChallenge)
            beginBattle(director, "challenge", _options.challengeTier);
        else
            beginBattle(director, "bonus", mode == kModeLaserTrap ? 1 : 2);
    }
    if (_options.result) {
        // Once the fight has begun, as the battle's own win or give-up would come.
        if (battle->getCurState() != STATE_FIGHTING) _battleStart = now;
        if (!_recordedEnd && now - _battleStart + 1e-9 >= kRecordedBattleSeconds) endRecordedBattle(battle);
    }
    // A story waits for taps: the steering finger is lifted for them. A tutorial prompt of the
    // battle hears the steering finger's next touch (Pilot lifts it now and then).
    LayerJuqing* story = battle->getJuqingLayer();
    const bool storyShown = story != nullptr && story->isVisibleInTree() && !story->getIsOver();
    if (storyShown) {
        _pilot.lift(director);
        if (now >= _nextAct) {
            _nextAct = now + kActSeconds;
            tapCentre();
        }
        return;
    }
    _battleChildren.look(battle);
    // The laser seal's quick-time event, once it has pulled the fighter in: the battle's child of
    // its tag, when that is one (it cannot be while none is among the children).
    if (!_battleChildren.found<QTE>().empty() &&
        answerQte(director, asExactly<QTE>(battle->getChildByTag(Enemy::kSealQteTag))))
        return;
    addFenceHazards();
    _pilot.portalsAmong(_battleChildren.found<BraidGate>());
    _pilot.fly(director, battle, &battle->getPropList());
}

bool Autopilot::answerQte(engine::Director* director, QTE* qte) {
    if (qte == nullptr || !qte->isVisibleInTree() || qte->getNextNumber() >= qte->getBtnCount()) return false;
    // Its buttons in ascending order, the steering finger lifted meanwhile.
    _pilot.lift(director);
    if (director->getTotalFrames() % kQteTapFrames != 0) return true;
    engine::MenuItemSprite* button = qte->getButton(qte->getNextNumber());
    if (button != nullptr && button->isVisibleInTree()) {
        const engine::Size& size = button->getContentSize();
        tapAt(button->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
    }
    return true;
}

void Autopilot::onTreasure(engine::Director* director) {
    DuoBaoLayer* treasure = DuoBaoLayer::getRunningLayer();
    if (!_inTreasure) {
        _inTreasure = true;
        _treasure = BattleRecord{};
        _treasure.mode = "treasure";
        _treasure.stage = _battle.stage;
        _treasure.attempt = _battle.attempt;
        _treasureStart = director->getTotalTime();
        _treasureWall = std::chrono::steady_clock::now();
    }
    if (treasure == nullptr) return;
    _treasure.won = !treasure->getPlaneDead();
    if (answerQte(director, treasure->getQte())) return;
    // Once the board is up above the fighter, the fighter keeps still: the big ball was shot at
    // where it is and the board sends it back at the boss. Only the boss's last volley, which
    // comes after the ball broke its shield, is dodged.
    if (treasure->getBoard() != nullptr && treasure->getBigBall() != nullptr &&
        treasure->getCurState() != DuoBaoLayer::kStateBossShooting3) {
        _pilot.lift(director);
        return;
    }
    // The fight: its balls and missiles kept clear of, the boss's bullets as in a battle.
    const engine::Size screen = director->getVisibleSize();
    const bool late = treasure->getCurState() >= DuoBaoLayer::kStateBossShooting3;
    const engine::Vec2 hold{screen.width * kTreasureHoldX, late ? kTreasureLateHoldY : screen.height * kTreasureHoldY};
    _pilot.addHazard(treasure->getBigBall());
    for (const auto& ball : treasure->getLaserBalls()) _pilot.addHazard(ball.get());
    _pilot.addHazard(treasure->getLeftMissile());
    _pilot.addHazard(treasure->getRightMissile());
    // The closing walls meet half across and a third up the screen: the one place they spare.
    _pilot.holdAt(hold);
    _pilot.portalIs(treasure->getBraidGate());
    _pilot.fly(director, treasure, nullptr);
}

bool Autopilot::handleOverlay(engine::Scene* scene) {
    const std::string_view name = sceneName(scene);
    if (name == "Revive") {
        if (_options.revive == RevivePolicy::Pay && pressShown(scene, kRevivePay)) return true;
        _battleGivenUp = pressShown(scene, kReviveGiveUp) || _battleGivenUp;
        return true;
    }
    if (name == "HelpBox" || name == "Freeze") {
        tapCentre();
        return true;
    }
    if (name == "StrikeIntroduction" && pressAnyButton(scene)) return true;
    tapCentre();
    return true;
}

void Autopilot::onStageResult(engine::Director* director) {
    auto* screen = screenOf<WinLayer>(director);
    if (screen == nullptr || screen->getLayoutRoot() == nullptr) return;
    const bool won = screen->getResultType() == WinLayer::kWon;
    if (_inBattle) {
        endBattle(director, won, missionStars());
        afterCampaignBattle(won);
        if (_finished) return;
    }
    engine::Node* root = screen->getLayoutRoot();
    if (!won && _hangarDue && pressShown(root, WinLayer::kHangarButton)) return;
    pressShown(root, won ? kResultToMapWon : kResultToMapLost);
}

void Autopilot::onBonusResult(engine::Director* director) {
    auto* screen = screenOf<SceneJiangliWin>(director);
    if (screen == nullptr || screen->getLayoutRoot() == nullptr) return;
    if (_inBattle) {
        const bool won = screen->getResultType() == 0;
        endBattle(director, won, "0|0|0");
        if (_bonusKind >= 0) ++_bonusPlayed[_bonusKind];
        _bonusKind = -1;
    }
    engine::Node* root = screen->getLayoutRoot();
    if (!pressShown(root, kBonusBackWon)) pressShown(root, kBonusBackLost);
}

}  // namespace host
