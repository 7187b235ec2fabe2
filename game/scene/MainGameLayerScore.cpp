// The battle's score display, combo, clock, boss bar and life icons, kept in step with the run
// record.
#include <cstdio>
#include <string>

#include "common/UserInfo.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Director.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "scene/HitCombo.h"
#include "scene/MainGameLayer.h"

namespace {

// The combo display sits above the bonus popup, 18 against 15, so the popup does not cover the
// running count.
constexpr int kComboZOrder = 18;
constexpr int kComboBonusZOrder = 15;
// A bonus falls due at each multiple of 10 hits and grows by 1000 per step up to 5000. The 100
// points per hit are separate and are paid once, when the combo times out.
constexpr int kComboStep = 10;
constexpr int kComboBonusPerStep = 1000;
constexpr int kComboBonusMax = 5000;
constexpr int kComboHitScore = 100;

constexpr const char* kScoreDigitsFile = "particle/tongyong_feijisiwang_jiafen.png";
constexpr int kScoreDigitWidth = 12;
constexpr int kScoreDigitHeight = 19;
constexpr int kScoreEffectZOrder = 13;
constexpr float kScoreRiseSeconds = 0.4f;
constexpr float kScoreRise = 30.f;
constexpr float kScoreHoldSeconds = 0.5f;

// Gold marks the upper half of the boss's health. Red marks the lower half and also fills the
// backing bar behind the gold.
const engine::Color3B kBossGold{242, 211, 0};
const engine::Color3B kBossRed{242, 0, 0};
constexpr float kFullPercent = 100.f;

constexpr const char* kLifeTexture = "plane/life.png";
constexpr float kLifeX = 21.f;
constexpr float kLifeStep = 50.f;
constexpr float kLifeY = 783.f;
constexpr int kLifeZOrder = 0;

constexpr int kDieShakeCount = 6;
constexpr float kDieShakeStrength = 0.8f;

}  // namespace


// Gives 0 unless the count is a positive multiple of ten: 9 and 25 give 0, 10 gives 1000, 30 gives
// 3000, and 70 is cut from 7000 to 5000.
int MainGameLayer::comboBonus(int combo) {
    if (combo < kComboStep || combo % kComboStep != 0) return 0;
    return std::min(combo / kComboStep * kComboBonusPerStep, kComboBonusMax);
}

// Counts one hit. The first hit of a combo creates the display and later hits refresh it; if
// creation fails, the field stays null and the next hit tries again.
void MainGameLayer::addHitCombo() {
    ++comboCount;
    if (hitCombo != nullptr) {
        hitCombo->reshowComboAction(comboCount, false);
    } else if ((hitCombo = HitCombo::create(comboCount)) != nullptr) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        hitCombo->setPosition(visible.width / 11.f * 9.f, visible.height / 10.f * 7.f);
        // The display's timeout is what ends the combo and pays for its hits.
        hitCombo->setTimeOutCallback([this] { comboHitTimeoutCallback(); });
        addChild(hitCombo, kComboZOrder);
    }
    LevelData* record = LevelData::getInstance();
    // The record must hold the same count as the layer, because the timeout pays from the record
    // after the layer's own counter is already zero.
    record->setCurCombo(comboCount);
    if (comboCount > record->getComboHighest()) record->setComboHighest(comboCount);
    if (const int bonus = comboBonus(comboCount); bonus > 0) {
        record->addScoreComboExtra(bonus);
        updateCurScore();
        // Turns the bonus into a zero-based popup type: 1000 becomes 0, 3000 becomes 2. The cap in
        // comboBonus() keeps the result at 4 or below.
        const auto type = static_cast<HitComboExtraScoreType>(bonus / kComboBonusPerStep - 1);
        if (HitComboExtraScore* popup = HitComboExtraScore::create(type, bonus)) addChild(popup, kComboBonusZOrder);
    }
}

void MainGameLayer::comboHitTimeoutCallback() {
    comboCount = 0;
    if (hitCombo != nullptr) {
        // The display calls this from its own timer: it stays alive until the frame ends.
        hitCombo->retain();
        // Hands back the reference taken by retain(), so the display is released once the callback
        // has returned.
        hitCombo->autorelease();
        hitCombo->removeFromParentAndCleanup(true);
        // A null field makes the next hit build a new display instead of touching the removed one.
        hitCombo = nullptr;
    }
    LevelData* record = LevelData::getInstance();
    // Pays 100 points per hit, so a combo of 23 adds 2300. This has to come before the record's
    // combo is set to 0, or the product would be 0.
    record->addScoreCombo(record->getCurCombo() * kComboHitScore);
    updateCurScore();
    record->setCurCombo(0);
}

// Shows the points gained at a position. The colon follows "9" in ASCII, so with "0" as the first
// character it picks the eleventh glyph of the strip.
void MainGameLayer::showScoreEffect(int points, const engine::Vec2& position) {
    // The glyph after "9" draws the plus sign.
    engine::LabelAtlas* label = engine::LabelAtlas::create(":" + std::to_string(points), kScoreDigitsFile,
                                                           kScoreDigitWidth, kScoreDigitHeight, '0');
    if (label == nullptr) return;
    label->setPosition(position);
    // Starts invisible so that the fade-in has something to do.
    label->setOpacity(0);
    addChild(label, kScoreEffectZOrder);
    // Fading in and rising 30 units run together for 0.4 s, the label then holds for 0.5 s and
    // removes itself, so nobody has to keep a pointer to it.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(kScoreRiseSeconds),
                              engine::MoveBy::create(kScoreRiseSeconds, engine::Vec2{0.f, kScoreRise}), nullptr),
        engine::DelayTime::create(kScoreHoldSeconds), engine::RemoveSelf::create(), nullptr));
}

// Reads the total from the record, so a score change has to be written there first and this called
// afterwards.
void MainGameLayer::updateCurScore() {
    if (scoreText != nullptr) scoreText->setString(std::to_string(LevelData::getInstance()->getScoreTotal()));
}

void MainGameLayer::ChallengeTimer(float) {
    // Counts before the widget check, so the time keeps running without a text. Each call adds one
    // second whatever the frame delta was.
    ++challengeSeconds;
    if (challengeTimeText == nullptr) return;
    char text[16];
    // 125 seconds give "02:05". The two digits are a minimum width, so 6000 seconds give "100:00".
    std::snprintf(text, sizeof text, "%02d:%02d", challengeSeconds / 60, challengeSeconds % 60);
    challengeTimeText->setString(text);
}

void MainGameLayer::setBossHpWidgets(engine::ui::LoadingBar* bar, engine::ui::LoadingBar* back, engine::Sprite* bg,
                                     engine::Sprite* light) {
    bossHpBar = bar;
    bossHpBarBack = back;
    bossHpBg = bg;
    bossHpLight = light;
}

// Brings the bar in line with the wave manager's boss flag. Widgets are switched only when the
// visibility changes, while the fill is refreshed on each call with a living boss record.
void MainGameLayer::bossHpShow() {
    if (bossHpBar == nullptr) return;
    EnemyManager* waves = EnemyManager::peekInstance();
    if (waves != nullptr && waves->getAddBossShow()) {
        if (!bossHpBar->isVisible()) {
            bossHpBar->setVisible(true);
            if (bossHpBg != nullptr) bossHpBg->setVisible(true);
            if (bossHpBarBack != nullptr) bossHpBarBack->setVisible(true);
        }
        const Enemy* boss = waves->getCurBoss();
        // The check on the maximum prevents a division by zero, and the cast keeps the fraction
        // from being cut to a whole number.
        if (boss != nullptr && boss->getMaxHp() > 0.f) bossDiffHp(static_cast<float>(boss->getHp()) / boss->getMaxHp());
        return;
    }
    if (bossHpBar->isVisible()) {
        bossHpBar->setVisible(false);
        if (bossHpBg != nullptr) bossHpBg->setVisible(false);
        if (bossHpLight != nullptr) bossHpLight->setVisible(false);
        if (bossHpBarBack != nullptr) bossHpBarBack->setVisible(false);
    }
}

// Draws one health value as two stacked bars, each covering half. At 0.75 the gold bar stands at
// 50 over a full red one; at 0.25 the red bar alone stands at 50. Zero or less leaves the last
// drawing in place.
void MainGameLayer::bossDiffHp(float fraction) {
    if (fraction <= 0.f || bossHpBar == nullptr) return;
    if (fraction * 100.f > 50.f) {
        bossHpBar->setColor(kBossGold);
        bossHpBar->setPercent((1.f - (1.f - fraction) * 2.f) * 100.f);
        if (bossHpBarBack != nullptr) {
            bossHpBarBack->setColor(kBossRed);
            bossHpBarBack->setVisible(true);
            bossHpBarBack->setPercent(kFullPercent);
        }
        return;
    }
    // Exactly 0.5 lands here and gives a full red bar, which matches the full red backing shown
    // until then.
    bossHpBar->setColor(kBossRed);
    bossHpBar->setPercent((1.f - (0.5f - fraction) * 2.f) * 100.f);
    if (bossHpBarBack != nullptr) bossHpBarBack->setVisible(false);
}

// Rebuilds the whole row from the current life count. The list is cleared with the removal, so no
// pointer to a removed icon stays behind.
void MainGameLayer::updateLifeCount() {
    for (engine::Sprite* icon : lifeSprites) icon->removeFromParentAndCleanup(true);
    lifeSprites.clear();
    engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(kLifeTexture);
    const int lives = UserInfo::getInstance()->lifeNum;
    for (int i = 0; i < lives; ++i) {
        engine::Sprite* icon = texture != nullptr ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create();
        if (icon == nullptr) continue;
        // Icons run to the right in steps of 50: x is 21, 71 and 121 for the first three.
        icon->setPosition(kLifeX + kLifeStep * static_cast<float>(i), kLifeY);
        addChild(icon, kLifeZOrder);
        lifeSprites.push_back(icon);
    }
}

void MainGameLayer::showPlaneDieShakeScreen() { showShakeScreen(kDieShakeCount, kDieShakeStrength); }
