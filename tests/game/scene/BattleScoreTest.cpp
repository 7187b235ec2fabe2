// Combo milestones and the combo time-out, the battle clock's text, the boss bar's two halves
// and the life icons.
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/scene/BattleRulesFixture.h"
#include "scene/HitCombo.h"

namespace battletest {
namespace {

class BattleScoreTest : public BattleRulesTest {
protected:
    int popups() const {
        int n = 0;
        for (engine::Node* child : battle->getChildren()) n += dynamic_cast<HitComboExtraScore*>(child) != nullptr;
        return n;
    }
    HitCombo* comboDisplay() const {
        for (engine::Node* child : battle->getChildren())
            if (auto* combo = dynamic_cast<HitCombo*>(child)) return combo;
        return nullptr;
    }
};

TEST_F(BattleScoreTest, EveryTenthHitPaysItsMilestoneUpToFiveThousand) {
    struct Case {
        int combo;
        int bonus;
    };
    // A combo on a whole ten pays 100 for each hit of it, 10 giving 1000 and 40 giving 4000, up to
    // a top of 5000 from 50 on. A combo between two tens, such as 45, pays nothing.
    for (const Case& c : {Case{9, 0}, Case{10, 1000}, Case{20, 2000}, Case{30, 3000}, Case{40, 4000}, Case{45, 0},
                          Case{50, 5000}, Case{55, 0}, Case{60, 5000}, Case{120, 5000}})
        EXPECT_EQ(MainGameLayer::comboBonus(c.combo), c.bonus) << c.combo;

    engine::ui::TextAtlas* score = engine::ui::TextAtlas::create();
    battle->addChild(score);
    battle->setScoreText(score);
    for (int i = 0; i < 60; ++i) battle->addHitCombo();
    LevelData* record = LevelData::getInstance();
    // 1000, 2000, 3000 and 4000, then 5000 for both 50 and 60. No frame runs between the hits, so
    // all six popups are still children.
    EXPECT_EQ(record->getScoreComboExtra(), 20000);
    EXPECT_EQ(popups(), 6);
    EXPECT_EQ(record->getCurCombo(), 60);
    EXPECT_EQ(record->getComboHighest(), 60);
    EXPECT_EQ(score->getString(), std::to_string(record->getScoreTotal()));
    ASSERT_NE(comboDisplay(), nullptr);
    EXPECT_EQ(comboDisplay()->getLocalZOrder(), 18);
}

TEST_F(BattleScoreTest, EachMilestoneShowsTheRatingOfItsStep) {
    const std::pair<int, const char*> milestones[] = {{10, "cool.png"},    {20, "Good.png"},    {30, "nice.png"},
                                                      {40, "Great.png"},   {50, "perfect.png"}, {60, "perfect.png"},
                                                      {70, "perfect.png"}};
    // The rating pictures, cached by hand (the sample sheets do not hold them).
    for (const auto& [combo, picture] : milestones)
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, 100, 40)), picture);
    // One combo grows through the whole list, so hits carries over from one milestone to the next.
    int hits = 0;
    for (const auto& [combo, picture] : milestones) {
        while (hits < combo) {
            battle->addHitCombo();
            ++hits;
        }
        HitComboExtraScore* newest = nullptr;
        // Popups of earlier milestones are still among the children; the loop runs to the end and
        // keeps the last match.
        for (engine::Node* child : battle->getChildren())
            if (auto* popup = dynamic_cast<HitComboExtraScore*>(child)) newest = popup;
        ASSERT_NE(newest, nullptr) << combo;
        ASSERT_NE(newest->getLetter(), nullptr) << combo;
        engine::SpriteFrame* expected = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture);
        // Without this check a picture missing from the cache would give null, and a letter
        // without a frame would compare equal to it.
        ASSERT_NE(expected, nullptr) << picture;
        EXPECT_EQ(newest->getLetter()->getSpriteFrame(), expected) << combo << " hits: " << picture;
        EXPECT_EQ(newest->getLocalZOrder(), 15) << combo;
    }
}

// 8 seconds pass from the first hit, but no more than 4 without one, so the combo holds and grows
// to 7.
TEST_F(BattleScoreTest, AComboThatTimesOutPaysAHundredAHit) {
    for (int i = 0; i < 3; ++i) battle->addHitCombo();
    stepSeconds(4.f);
    for (int i = 0; i < 4; ++i) battle->addHitCombo();  // the window starts again
    stepSeconds(4.f);
    LevelData* record = LevelData::getInstance();
    EXPECT_EQ(record->getScoreCombo(), 0);
    EXPECT_NE(comboDisplay(), nullptr);

    // 5.2 seconds after the last hit the window has closed: 7 hits at 100 pay 700 and the running
    // count goes to 0. The highest combo stays at 7.
    stepSeconds(1.2f);
    EXPECT_EQ(record->getScoreCombo(), 700);
    EXPECT_EQ(record->getCurCombo(), 0);
    EXPECT_EQ(battle->getHitCombo(), 0);
    EXPECT_EQ(comboDisplay(), nullptr);
    EXPECT_EQ(record->getComboHighest(), 7);

    battle->addHitCombo();  // a new combo, a new display
    EXPECT_NE(comboDisplay(), nullptr);
    EXPECT_EQ(record->getCurCombo(), 1);
}

TEST_F(BattleScoreTest, TheClockShowsMinutesAndSeconds) {
    engine::ui::Text* clock = engine::ui::Text::create();
    battle->addChild(clock);
    battle->setChallengeTimeText(clock);
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes do not turn into hours: 3600 seconds read 60:00.
    for (const Case& c : {Case{59, "00:59"}, Case{60, "01:00"}, Case{3599, "59:59"}, Case{3600, "60:00"}}) {
        // Set one second short, so the tick brings it to the wanted value and writes the text.
        battle->setChallengeSeconds(c.seconds - 1);
        battle->ChallengeTimer(1.f);
        EXPECT_EQ(battle->getChallengeSeconds(), c.seconds);
        EXPECT_EQ(clock->getString(), c.text);
    }
}

TEST_F(BattleScoreTest, TheBossBarShowsTheUpperHalfInGoldThenTheLowerInRed) {
    auto* bar = engine::ui::LoadingBar::create();
    auto* back = engine::ui::LoadingBar::create();
    auto* bg = engine::Sprite::create();
    auto* light = engine::Sprite::create();
    for (engine::Node* n : {static_cast<engine::Node*>(bar), static_cast<engine::Node*>(back), static_cast<engine::Node*>(bg),
                            static_cast<engine::Node*>(light)}) {
        n->setVisible(false);
        battle->addChild(n);
    }
    battle->setBossHpWidgets(bar, back, bg, light);
    const engine::Color3B gold{242, 211, 0}, red{242, 0, 0};

    // Each half of the boss's hit points fills the whole bar. Exactly one half still belongs to
    // the lower part: red, and full.
    battle->bossDiffHp(0.5f);
    EXPECT_EQ(bar->getColor(), red);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.f);
    EXPECT_FALSE(back->isVisible());

    // 0.01 above the half is 2 percent of the upper part, shown in gold over a full red bar that
    // stands for the lower half.
    battle->bossDiffHp(0.51f);
    EXPECT_EQ(bar->getColor(), gold);
    EXPECT_NEAR(bar->getPercent(), 2.f, 1e-3);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->getColor(), red);
    EXPECT_FLOAT_EQ(back->getPercent(), 100.f);

    battle->bossDiffHp(0.f);  // a dead boss leaves the bar as it was
    EXPECT_EQ(bar->getColor(), gold);

    // Every frame the bar follows the wave director's boss, and hides without one.
    Enemy* boss = makeEnemy(kBossKind);
    // 0.25 lies in the lower half and is half of it, so the bar reads 50.
    boss->setHp(50);  // a quarter of 200
    // This local name hides the fixture's waves node until the end of the test.
    EnemyManager* waves = EnemyManager::getInstance();
    waves->setCurBoss(boss);
    waves->setAddBossShow(true);
    battle->bossHpShow();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bg->isVisible());
    EXPECT_FLOAT_EQ(bar->getPercent(), 50.f);
    EXPECT_EQ(bar->getColor(), red);
    // The boss is still the current one; clearing the flag alone is enough to hide all four
    // widgets.
    waves->setAddBossShow(false);
    battle->bossHpShow();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bg->isVisible());
    EXPECT_FALSE(light->isVisible());
    EXPECT_FALSE(back->isVisible());
}

TEST_F(BattleScoreTest, OneLifeIconPerLife) {
    user_()->lifeNum = 3;
    battle->updateLifeCount();
    // The second call must replace the icons and not add three more.
    battle->updateLifeCount();
    ASSERT_EQ(battle->getLifeSprites().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The icons stand 50 apart from 21: x is 21, 71 and 121.
        EXPECT_EQ(battle->getLifeSprites()[i]->getPosition(), (engine::Vec2{21.f + 50.f * static_cast<float>(i), 783.f}));
        EXPECT_EQ(battle->getLifeSprites()[i]->getParent(), battle);
    }
    user_()->lifeNum = 0;
    battle->updateLifeCount();
    EXPECT_TRUE(battle->getLifeSprites().empty());
}

}  // namespace
}  // namespace battletest
