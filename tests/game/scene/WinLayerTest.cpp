/*
 * Checks what the result screen does when a stage ends in a win or a loss: it charges stamina,
 * raises the highest stage, merges boss stars, pays rewards, unlocks planes, shows offers, moves
 * the tutorial on and leads to the next scene. A test first writes the user's stored state, then
 * describes a finished run through the shared run and user objects, and last builds the screen,
 * which applies the effects while it is created and shown. Because that state is shared, loops
 * over cases set the values they depend on again before each screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/scene/ResultFixture.h"
#include "offers/PushManager.h"
#include "scene/LayerJiaoXue.h"
#include "scene/WinLayer.h"

namespace {

// The tutorial overlay among the node's children, or null.
LayerJiaoXue* overlayOn(engine::Node* node) {
    // Looks at direct children only, so the overlay has to be attached to the node itself to be
    // found.
    for (engine::Node* child : node->getChildren())
        if (auto* overlay = dynamic_cast<LayerJiaoXue*>(child)) return overlay;
    return nullptr;
}

using userkey::kHighestLevel;

// Stage indexes of the shipped stage table used here.
constexpr int kNormalStage = 0;  // survive; kills 60 %; gems 50 %; end: survive
constexpr int kBossStage = 1;    // kill the boss; score 16500; time 179 s; end: kill the boss

// `playStage` and, for boss stages, `startBossStage` must run before `showResult`, since the
// screen reads the run when it is built. Extra run data such as reward lists or enemy counts goes
// in after `playStage`, which resets the run.
class WinLayerTest : public resulttest::ResultTest {
protected:
    // Builds the result screen for the current stage and makes it the running scene.
    WinLayer* showResult(int result) {
        engine::Scene* scene = WinLayer::scene(result);
        runScene(scene);
        step();
        // The layer is the scene's child 1; the cast gives null if something else sits there.
        return dynamic_cast<WinLayer*>(scene->getChildAt(1));
    }
    // A finished run of `stage` whose total score is `score`.
    static void playStage(int stage, int score, int seconds = 0) {
        // `stage` is a zero-based index. Score and seconds are written after the reset, so the
        // reset cannot undo them.
        user()->curLevel = stage;
        run()->resetData();
        run()->setScoreEnemy(score);
        user()->battleSeconds = seconds;
    }
    // The stars the stage-information pop-up records for a boss stage before it starts.
    static void startBossStage(int stage) {
        run()->missionKinds.clear();
        run()->missionValues.clear();
        run()->missionDone.clear();
        // Stars are stored as three flags with separators, such as "1|1|0": five characters with
        // the flags at positions 0, 2 and 4, hence `2 * i` below. A text of another length, as
        // when nothing is stored yet, starts all three missions at "0".
        const std::string stored = user()->getStringKeyInfo(numbered(userkey::kLevelStar, stage).c_str());
        // Row ids start at 1 while stage indexes start at 0, so stage 1 reads id 2. The row is
        // used directly, so this helper needs a stage that has one.
        const auto* row = static_cast<const JsonReader::stageAllData*>(
            JsonReader::GetInstance()->getDataByFileNameAndId(resulttest::kStageTable, stage + 1));
        for (int i = 0; i < 3; ++i) {
            run()->missionKinds.push_back(row->missionKinds[i]);
            run()->missionDone.push_back(stored.size() == 5 ? std::string(1, stored[2 * i]) : "0");
        }
    }
    // A node that does not exist counts as not visible, so an expected false passes for a hidden
    // node and for an absent one alike.
    static bool visible(engine::Node* root, const char* name) {
        auto* node = root->findDescendantByName(name);
        return node != nullptr && node->isVisible();
    }
    static std::string atlas(engine::Node* root, const char* name) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(root->findDescendantByName(name));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(WinLayerTest, StaminaIsChargedOnAWinNeverBelowZeroAndUntouchedOnALoss) {
    struct Case {
        int stamina, cost, result, expected;
    };
    // 30 - 5 leaves 25, while 3 - 5 would be -2 and is held at 0. 5 - 5 tests the exact boundary,
    // and the losses keep their stamina even when it is below the cost.
    const Case cases[] = {{30, 5, WinLayer::kWon, 25}, {3, 5, WinLayer::kWon, 0}, {5, 5, WinLayer::kWon, 0},
                          {3, 5, WinLayer::kLost, 3}, {0, 7, WinLayer::kLost, 0}};
    for (const Case& c : cases) {
        setIntKey(userkey::kStaminaNum, c.stamina);
        user()->levelTiliCost = c.cost;
        playStage(kNormalStage, 100);
        showResult(c.result);
        EXPECT_EQ(stamina(), c.expected) << c.stamina << " - " << c.cost << " result " << c.result;
        // The cost is kept for the next start to overwrite.
        EXPECT_EQ(user()->levelTiliCost, c.cost);
    }
}

TEST_F(WinLayerTest, OnlyAWinOfTheNewestStageRaisesTheHighestStage) {
    struct Case {
        int stage, highest, result;
        int expectedHighest, expectedCurrent;
        bool victoryEvent;
    };
    // A win of the newest stage moves both numbers on, 30 to 31, but 31 is the last value and
    // stays. Winning stage 5 with 9 reached leaves the highest at 9 and moves the current stage
    // there too, whereas losing stage 3 keeps the current stage at 3.
    const Case cases[] = {
        {0, 0, WinLayer::kWon, 1, 1, true},      {30, 30, WinLayer::kWon, 31, 31, true},
        {31, 31, WinLayer::kWon, 31, 31, false}, {5, 9, WinLayer::kWon, 9, 9, false},
        {9, 9, WinLayer::kLost, 9, 9, false},    {3, 9, WinLayer::kLost, 9, 3, false},
    };
    for (const Case& c : cases) {
        // Recorded events would otherwise add up over the cases and spoil the exact counts below.
        AttributionKit::reset();
        setIntKey(kHighestLevel, c.highest);
        playStage(c.stage, 100);
        showResult(c.result);
        EXPECT_EQ(highest(), c.expectedHighest) << "stage " << c.stage;
        EXPECT_EQ(user()->curLevel, c.expectedCurrent) << "stage " << c.stage;
        // The event number is one above the highest stage before the win: stage 30 won with
        // highest 30 reports number 31. At 31 the name would carry 32, and no such event is
        // expected.
        const std::string event = numbered(userkey::kMessionVictory, c.highest + 1);
        EXPECT_EQ(eventsNamed(event), c.victoryEvent ? 1 : 0) << "stage " << c.stage;
    }
}

TEST_F(WinLayerTest, BossStarsMergeAcrossWinsAndShowTheirSpritesAndEffects) {
    // First win: the boss and the score (20000 >= 16500), not the time (200 > 179).
    startBossStage(kBossStage);
    playStage(kBossStage, 20000, 200);
    WinLayer* first = showResult(WinLayer::kWon);
    const std::string key = numbered(userkey::kLevelStar, kBossStage);
    EXPECT_EQ(user()->getStringKeyInfo(key.c_str()), "1|1|0");
    engine::Node* root = first->getLayoutRoot();
    EXPECT_TRUE(visible(root, WinLayer::kStarSprites[0]));
    EXPECT_TRUE(visible(root, WinLayer::kStarSprites[1]));
    EXPECT_FALSE(visible(root, WinLayer::kStarSprites[2]));
    EXPECT_TRUE(visible(root, WinLayer::kStarEffects[0]));
    EXPECT_TRUE(visible(root, WinLayer::kStarEffects[1]));
    EXPECT_FALSE(visible(root, WinLayer::kStarEffects[2]));

    // Second win: a low score but a fast time; the score star stays.
    startBossStage(kBossStage);
    // `startBossStage` has just read the stored "1|1|0" back into the run. That is why the score
    // star survives a score of 100, far below 16500, while 179 s adds the third star.
    playStage(kBossStage, 100, 179);
    WinLayer* second = showResult(WinLayer::kWon);
    EXPECT_EQ(user()->getStringKeyInfo(key.c_str()), "1|1|1");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(visible(second->getLayoutRoot(), WinLayer::kStarSprites[i])) << i;
        EXPECT_TRUE(visible(second->getLayoutRoot(), WinLayer::kStarEffects[i])) << i;
    }
    // The time equal to its target earns the star while its bar shows 0; met missions hide
    // their progress text.
    auto* timeBar = dynamic_cast<engine::ui::LoadingBar*>(
        second->getLayoutRoot()->getChildByName("Node_2")->getChildByName("LoadingBar_2"));
    ASSERT_NE(timeBar, nullptr);
    EXPECT_EQ(timeBar->getPercent(), 0.f);
    EXPECT_FALSE(visible(second->getLayoutRoot(), "Text_7_Copy_Copy"));
    EXPECT_EQ(atlas(second->getLayoutRoot(), WinLayer::kScoreLabel), "100");
}

// The star sprites follow which missions are met, the effects how many. Here the boss and the time
// are met but not the score, so sprites 0 and 2 show, while two stars light effects 0 and 1.
TEST_F(WinLayerTest, MissionsOneAndThreeShowTheirSpritesAndTheFirstTwoEffects) {
    startBossStage(kBossStage);
    playStage(kBossStage, 100, 100);
    engine::Node* root = showResult(WinLayer::kWon)->getLayoutRoot();
    EXPECT_EQ(user()->getStringKeyInfo(numbered(userkey::kLevelStar, kBossStage).c_str()), "1|0|1");
    EXPECT_TRUE(visible(root, WinLayer::kStarSprites[0]));
    EXPECT_FALSE(visible(root, WinLayer::kStarSprites[1]));
    EXPECT_TRUE(visible(root, WinLayer::kStarSprites[2]));
    EXPECT_TRUE(visible(root, WinLayer::kStarEffects[0]));
    EXPECT_TRUE(visible(root, WinLayer::kStarEffects[1]));
    EXPECT_FALSE(visible(root, WinLayer::kStarEffects[2]));
}

// With 20 of 20 enemies killed, the share comes to 95 and not 100: the boss is taken out of the
// kills but stays in the total, so 19 * 100 / 20 = 95. That equals the target, which is enough to
// meet the mission.
TEST_F(WinLayerTest, AWonBossStageCountsTheBossOutOfTheKillShare) {
    // Stage 1's third mission turned into a kill share of 95 %.
    auto* row = static_cast<JsonReader::stageAllData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(resulttest::kStageTable, kBossStage + 1));
    ASSERT_NE(row, nullptr);
    // The row belongs to the table that the reader shares with other tests. This copy is put back
    // right after the screen is built and before the expectations, so a failing check cannot leave
    // the edited mission behind.
    const JsonReader::stageAllData saved = *row;
    row->missionKinds[2] = 5;
    row->missionTargets[2] = 95;
    startBossStage(kBossStage);
    playStage(kBossStage, 0);
    run()->setEnemyCount(20);
    run()->setEnemyKillCount(20);
    showResult(WinLayer::kWon);
    *row = saved;
    EXPECT_EQ(run()->missionValues[2], 95);
    EXPECT_EQ(run()->missionDone[2], "1");
}

// `playStage` sets no enemy or gem counts, so both shares have a total of zero and must come out
// as 0 instead of dividing by it. A share of 0 also has to leave its mission unmet.
TEST_F(WinLayerTest, NothingCountedGivesZeroSharesAndEmptyBars) {
    playStage(kNormalStage, 0);
    engine::Node* root = showResult(WinLayer::kLost)->getLayoutRoot();
    // Three missions plus the end condition of the stage. The check is fatal because the lines
    // below index into the list.
    ASSERT_EQ(run()->missionValues.size(), 4u);
    EXPECT_EQ(run()->missionValues[1], 0);  // kills of no enemies
    EXPECT_EQ(run()->missionValues[2], 0);  // gems of none appeared
    EXPECT_EQ(run()->missionDone[1], "0");
    EXPECT_EQ(run()->missionDone[2], "0");
    auto* endText = dynamic_cast<engine::ui::Text*>(root->findDescendantByName("Text_1"));
    ASSERT_NE(endText, nullptr);
    EXPECT_EQ(endText->getString(), "Hold on till the last minute.");
    auto* endBar = dynamic_cast<engine::ui::LoadingBar*>(root->findDescendantByName("LoadingBar_1"));
    ASSERT_NE(endBar, nullptr);
    EXPECT_EQ(endBar->getPercent(), 0.f);
}

TEST_F(WinLayerTest, PlanesAndWingPlanesUnlockAtTheirStages) {
    struct Case {
        int stage;
        std::vector<std::string> owned;   // owned before
        std::vector<std::string> unlocked;
    };
    const std::string p1 = numbered(userkey::kPlaneState, 1), p2 = numbered(userkey::kPlaneState, 2),
                      p3 = numbered(userkey::kPlaneState, 3), w1 = numbered(userkey::kWingState, 1),
                      w2 = numbered(userkey::kWingState, 2), w3 = numbered(userkey::kWingState, 3);
    // Each case gives the stage index, what is owned before and what the win must add. Stage 7
    // appears twice: with nothing owned it adds p2 and w1, with p2 already owned only w1. Stage 5
    // is a win that unlocks nothing.
    const Case cases[] = {{4, {}, {p1}},       {7, {}, {p2, w1}}, {7, {p2}, {w1}},
                          {12, {}, {p3, w2}},  {15, {}, {w3}},    {5, {}, {}}};
    for (const Case& c : cases) {
        // All six flags are cleared for each case, since an unlock from the case before would
        // otherwise look like ownership.
        for (const std::string& key : {p1, p2, p3, w1, w2, w3}) user()->setBoolUserInfo(key.c_str(), false);
        for (int i = 1; i <= 3; ++i) {
            // The evolution levels start at 4, a value other than 0, so that a reset to 0 can be
            // told from a level that was left alone.
            setIntKey(numbered(userkey::kPlaneEvolveLevel, i), 4);
            setIntKey(numbered(userkey::kWingEvolveLevel, i), 4);
        }
        for (const std::string& key : c.owned) user()->setBoolUserInfo(key.c_str(), true);
        playStage(c.stage, 100);
        showResult(WinLayer::kWon);
        for (const std::string& key : {p1, p2, p3, w1, w2, w3}) {
            // Owned and newly unlocked are kept apart because the flag is true for both, but the
            // evolution level drops to 0 for an unlock alone. In the second stage 7 case p2 keeps
            // its 4 while w1 goes to 0.
            const bool wasOwned = std::find(c.owned.begin(), c.owned.end(), key) != c.owned.end();
            const bool unlocked = std::find(c.unlocked.begin(), c.unlocked.end(), key) != c.unlocked.end();
            EXPECT_EQ(flag(key), wasOwned || unlocked) << "stage " << c.stage << " " << key;
            // The evolution key is reset with an unlock only.
            const std::string evolve = key[0] == 'p' ? numbered(userkey::kPlaneEvolveLevel, key.back() - '0')
                                                     : numbered(userkey::kWingEvolveLevel, key.back() - '0');
            // The name in `evolve` is built from the first letter and last character of the key,
            // which works while plane keys start with 'p', wing keys do not, and numbers have one
            // digit.
            EXPECT_EQ(intKey(evolve), unlocked ? 0 : 4) << "stage " << c.stage << " " << evolve;
        }
    }
    // A lost stage 4 unlocks nothing.
    user()->setBoolUserInfo(p1.c_str(), false);
    playStage(4, 100);
    showResult(WinLayer::kLost);
    EXPECT_FALSE(flag(p1));
}

TEST_F(WinLayerTest, TheFirstLossOfAStageIsReportedOnceAndItsBestScoreStored) {
    // The loss event carries the stage index itself, 3 for stage 3, unlike the victory event,
    // which is numbered one higher. The check on number 4 below guards this difference.
    const std::string event = numbered(userkey::kMessionLose, 3);
    playStage(3, 900);
    showResult(WinLayer::kLost);
    // The second loss scores less on purpose: the stored best must stay at 900, and the event,
    // whose name doubles as the key of its stored flag, must not be sent again.
    playStage(3, 400);
    showResult(WinLayer::kLost);
    EXPECT_EQ(eventsNamed(event), 1);
    EXPECT_TRUE(flag(event));
    EXPECT_EQ(eventsNamed(numbered(userkey::kMessionLose, 4)), 0);
    EXPECT_EQ(intKey(numbered(userkey::kLevelHighest, 3)), 900);
}

TEST_F(WinLayerTest, AWinPaysTheCurrencyListIntoBalancesAndTheBag) {
    setIntKey(userkey::kBagSize, 10);
    setSlots({});
    // Balances are read before the screen is built, as the payment happens while it comes up; the
    // checks compare differences, so the starting amounts do not matter.
    const int gold = user()->getUserGold(), energy = user()->getUserEnergy(),
              diamonds = user()->getUserDiamond();
    playStage(kBossStage, 100);
    // Entries are pairs of id and amount. Ids 0, 1 and 2 go to gold, energy and diamonds, and
    // other ids are goods for the bag. The same goods id is listed twice to show that equal
    // rewards are not merged into one stack of 5.
    run()->currencyOutputs = {{0, 100}, {1, 50}, {2, 5}, {bagtest::kChip, 3}, {bagtest::kChip, 2}};
    engine::Node* root = showResult(WinLayer::kWon)->getLayoutRoot();
    EXPECT_EQ(user()->getUserGold(), gold + 100);
    EXPECT_EQ(user()->getUserEnergy(), energy + 50);
    EXPECT_EQ(user()->getUserDiamond(), diamonds + 5);
    // Each goods reward takes a slot of its own.
    EXPECT_EQ(slots(), (std::vector<bag::Slot>{{bagtest::kChip, 3}, {bagtest::kChip, 2}}));
    engine::Node* rewards = root->findDescendantByName(WinLayer::kBossRewardNode);
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(atlas(rewards, WinLayer::kGoldLabel), "100");
    EXPECT_EQ(atlas(rewards, WinLayer::kEnergyLabel), "5");
    engine::Node* holder = rewards->findDescendantByName(WinLayer::kGoodsNode);
    ASSERT_NE(holder, nullptr);
    int sprites = 0;
    // The holder may have children of other types, so the sprites are picked out by cast; one is
    // expected for each of the two goods entries.
    for (engine::Node* child : holder->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            ++sprites;
            EXPECT_FLOAT_EQ(sprite->getScale(), 0.6f);
        }
    }
    EXPECT_EQ(sprites, 2);
}

TEST_F(WinLayerTest, AWinPaysTheRolledPropListIntoTheBagAndShowsIt) {
    setIntKey(userkey::kBagSize, 10);
    setSlots({{bagtest::kPlate, 1}});
    const int gold = user()->getUserGold();
    playStage(kNormalStage, 100);
    run()->currencyOutputs = {{0, 40}};
    // The prop list mixes goods with a currency. Its entry {0, 5} adds to the {0, 40} of the
    // currency list, which makes the 45 gold below, and it gets no sprite, so one sprite is left.
    run()->propOutputs = {{bagtest::kChip, 2}, {0, 5}};
    engine::Node* root = showResult(WinLayer::kWon)->getLayoutRoot();
    EXPECT_EQ(slots(), (std::vector<bag::Slot>{{bagtest::kPlate, 1}, {bagtest::kChip, 2}}));
    EXPECT_EQ(user()->getUserGold(), gold + 45) << "a currency among the props is paid as one";
    engine::Node* holder = root->findDescendantByName(WinLayer::kGoodsNode);
    ASSERT_NE(holder, nullptr);
    int sprites = 0;
    for (engine::Node* child : holder->getChildren()) sprites += dynamic_cast<engine::Sprite*>(child) != nullptr;
    EXPECT_EQ(sprites, 1) << "the goods shown";

    // A loss pays neither list.
    playStage(kNormalStage, 100);
    run()->propOutputs = {{bagtest::kChip, 2}};
    showResult(WinLayer::kLost);
    // Two slots are what the win above left: the plate and the chips. A third would mean that the
    // loss had paid its props.
    EXPECT_EQ(slots().size(), 2u);
}

TEST_F(WinLayerTest, AFullBagTakesNoGoodsButCurrenciesArePaid) {
    setIntKey(userkey::kBagSize, 1);
    setSlots({{bagtest::kPlate, 1}});
    const int gold = user()->getUserGold();
    playStage(kNormalStage, 100);
    // The goods entry comes first so that the test also shows that a full bag does not stop the
    // loop: the gold after it must still arrive.
    run()->currencyOutputs = {{bagtest::kChip, 3}, {0, 70}};
    showResult(WinLayer::kWon);
    EXPECT_EQ(slots(), (std::vector<bag::Slot>{{bagtest::kPlate, 1}}));
    EXPECT_EQ(user()->getUserGold(), gold + 70);
}

TEST_F(WinLayerTest, MissingRowsAreReportedAndSkipped) {
    // A stage without a row (index 32 has no id 33) and a goods id without a goods row.
    setIntKey(userkey::kStaminaNum, 20);
    user()->levelTiliCost = 5;
    playStage(32, 100);
    run()->currencyOutputs = {{999, 4}, {0, 10}};
    // The screen must keep working past both missing rows: stamina still falls from 20 to 15 and
    // the gold entry after the unknown goods is still paid. With no stage row there are no
    // missions to evaluate, so the value list stays empty.
    const int gold = user()->getUserGold();
    WinLayer* screen = showResult(WinLayer::kWon);
    ASSERT_NE(screen, nullptr);
    // One report for the stage row and one for the goods row. The check is a lower bound, so
    // further reports of the same gaps do not fail it.
    EXPECT_GE(engine::assertFailureCount(), 2);
    EXPECT_EQ(stamina(), 15);
    EXPECT_EQ(user()->getUserGold(), gold + 10);
    EXPECT_TRUE(run()->missionValues.empty());
}

TEST_F(WinLayerTest, OffersWaitForTheSwitchAndThenFollowTheInterval) {
    setPushConfig(1, 0, 1);
    setIntKey(kHighestLevel, 5);
    setIntKey(userkey::kStaminaNum, 100);
    user()->setGonsumerGroups(0);
    user()->setTuhaoPushInterval(0);
    PushManager* offers = PushManager::getInstance();

    // The result that turns the switch on shows nothing.
    playStage(2, 100);
    WinLayer* screen = showResult(WinLayer::kWon);
    EXPECT_TRUE(user()->getIsLevelAllow());
    // An offer left open on some other screen is allowed here; what counts is that none hangs on
    // this one. Without a popup the comparison is null against the screen, which also passes.
    EXPECT_NE(offers->getOpenPopup() ? offers->getOpenPopup()->getParent() : nullptr, screen);
    EXPECT_EQ(user()->getTuhaoPushInterval(), 0);

    struct Step {
        int result;
        int kind;  // the offer kind shown on this screen; 0: none
        int interval;
    };
    // An interval of 0 shows the first kind of offer and sets 2. The next win shows nothing and
    // counts down to 1; the one after shows the across-level offer and reaches 0, and then the
    // cycle starts again. `interval` is the value after the screen, not before it.
    const Step steps[] = {{WinLayer::kWon, PushManager::OFFER_TUHAO, 2},
                          {WinLayer::kWon, 0, 1},
                          {WinLayer::kWon, PushManager::OFFER_ACROSS_LEVEL, 0},
                          {WinLayer::kWon, PushManager::OFFER_TUHAO, 2}};
    for (const Step& s : steps) {
        playStage(2, 100);
        screen = showResult(s.result);
        engine::Node* popup = offers->getOpenPopup();
        const bool onThisScreen = popup != nullptr && popup->getParent() == screen;
        EXPECT_EQ(onThisScreen, s.kind != 0) << s.interval;
        if (s.kind != 0 && onThisScreen) {
            EXPECT_EQ(offers->getOfferKind(), s.kind);
            EXPECT_EQ(popup->getLocalZOrder(), 2);
        }
        EXPECT_EQ(user()->getTuhaoPushInterval(), s.interval);
    }
    // Failures never move the interval.
    for (int i = 0; i < 3; ++i) {
        playStage(2, 100);
        showResult(WinLayer::kLost);
        // 2 is what the last step of the cycle left behind, so three losses in a row must neither
        // count it down nor restart it.
        EXPECT_EQ(user()->getTuhaoPushInterval(), 2);
    }
}

TEST_F(WinLayerTest, WithThePhoenixSwitchOffNothingShowsButTheIntervalStillMoves) {
    setPushConfig(0, 0, 0);
    // The flag is set by hand, so this first win already takes part in the cycle. The interval
    // goes from 0 to 2 just as it does when an offer is shown.
    user()->setIsLevelAllow(true);
    user()->setTuhaoPushInterval(0);
    setIntKey(kHighestLevel, 5);
    playStage(2, 100);
    WinLayer* screen = showResult(WinLayer::kWon);
    engine::Node* popup = PushManager::getInstance()->getOpenPopup();
    EXPECT_FALSE(popup != nullptr && popup->getParent() == screen);
    EXPECT_EQ(user()->getTuhaoPushInterval(), 2);
}

TEST_F(WinLayerTest, EachResultLayoutShowsItsCounterAndFillsItsMissionAndMessageTexts) {
    constexpr const char* kPlaceholder = "Text Label";  // what a text of the layouts starts with
    struct Case {
        int stage;
        int result;
        const char* counter;
        const char* message;  // the text that gets the words of comfort, if any
        std::vector<const char*> filled;
    };
    // All cases play a score of 700. The winning layouts are expected to show it, the losing ones
    // read 500 and 288, and only the losing ones name a text for the message. The text names
    // differ because each pairing of stage kind and result has its own layout.
    const Case cases[] = {
        {kNormalStage, WinLayer::kWon, "700", nullptr, {"Text_1", "Text_2"}},
        {kBossStage, WinLayer::kWon, "700", nullptr,
         {"Text_1", "Text_2", "Text_3", "Text_4", "Text_4_Copy", "Text_4_Copy_Copy", "Text_7", "Text_7_Copy"}},
        {kNormalStage, WinLayer::kLost, "500", "Text_3", {"Text_1", "Text_2"}},
        {kBossStage, WinLayer::kLost, "288", "Text_9",
         {"Text_1", "Text_2", "Text_3", "Text_3_Copy", "Text_3_Copy_Copy", "Text_6", "Text_6_Copy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.result == WinLayer::kWon ? " won" : " lost"));
        // Dropping the manager between cases keeps the scene state of one result from reaching the
        // next.
        SceneManager::destroyInstance();
        playStage(c.stage, 700);
        if (c.stage == kBossStage) startBossStage(c.stage);
        engine::Node* root = showResult(c.result)->getLayoutRoot();
        EXPECT_EQ(atlas(root, WinLayer::kScoreLabel), c.counter);
        for (const char* name : c.filled) {
            auto* text = dynamic_cast<engine::ui::Text*>(root->findDescendantByName(name));
            ASSERT_NE(text, nullptr) << name;
            // This proves that some text was written over the placeholder, not which one; a widget
            // that the screen forgot to fill would still hold it.
            EXPECT_NE(text->getString(), kPlaceholder) << name;
        }
        if (c.message != nullptr) {
            auto* text = dynamic_cast<engine::ui::Text*>(root->findDescendantByName(c.message));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getString(), WinLayer::kFailMessage);
        }
    }
}

TEST_F(WinLayerTest, AWinLeadsToTheStageMap) {
    playStage(kNormalStage, 100);
    WinLayer* screen = showResult(WinLayer::kWon);
    engine::Node* root = screen->getLayoutRoot();
    EXPECT_FALSE(visible(root, "Button_2"));
    EXPECT_FALSE(visible(root, "Button_3"));
    // On a win the hangar button is not created at all, which is stricter than being hidden, so
    // the child is looked up directly instead of through `visible`.
    EXPECT_EQ(root->getChildByName(WinLayer::kHangarButton), nullptr);
    EXPECT_TRUE(clickWidget("Button_1", root));
    EXPECT_EQ(scenes()->getCurScene(), SCENE_STAGE_SELECT);
}

TEST_F(WinLayerTest, AFailureLeadsToTheMapOrToTheHangarWhichReturnsToTheHub) {
    struct Case {
        int step;
        int memoryAfter;
        int storedAfter;
    };
    // `memoryAfter` is the step held by the user object, `storedAfter` the saved key. From -44 the
    // screen moves both to -25; from -36 only the one in memory becomes -35. At -30 neither moves.
    const Case cases[] = {{-44, -25, -25}, {-36, -35, 0}, {-30, -30, 0}};
    for (const Case& c : cases) {
        SceneManager::destroyInstance();
        // The saved step is cleared for each case, so a 0 afterwards means that nothing was
        // written.
        setIntKey(userkey::kTutorialStep, 0);
        user()->setJiaoxueJindu(c.step);
        playStage(kBossStage, 100);
        engine::Node* root = showResult(WinLayer::kLost)->getLayoutRoot();
        EXPECT_FALSE(visible(root, "Button_1"));
        auto* second = dynamic_cast<engine::ui::Button*>(root->findDescendantByName("Button_2"));
        auto* hangar = dynamic_cast<engine::ui::Button*>(root->getChildByName(WinLayer::kHangarButton));
        ASSERT_NE(second, nullptr);
        ASSERT_NE(hangar, nullptr);
        // The hangar button mirrors the second button about x = 0 of the layout: same height,
        // opposite sign. A button at x = 120 would put it at -120.
        EXPECT_FLOAT_EQ(hangar->getPositionX(), -second->getPositionX());
        EXPECT_FLOAT_EQ(hangar->getPositionY(), second->getPositionY());
        EXPECT_TRUE(clickWidget(WinLayer::kHangarButton, root));
        EXPECT_EQ(scenes()->getCurScene(), SCENE_INTENSIFY);
        // The previous scene is recorded as the plane-select scene, not the result, and that is
        // where leaving the hangar leads.
        EXPECT_EQ(scenes()->getProSceneType(), SCENE_PLANE_SELECT);
        EXPECT_EQ(user()->getJiaoxueJindu(), c.memoryAfter);
        EXPECT_EQ(intKey(userkey::kTutorialStep), c.storedAfter);
    }
    playStage(kNormalStage, 100);
    EXPECT_TRUE(clickWidget("Button_2", showResult(WinLayer::kLost)->getLayoutRoot()));
    EXPECT_EQ(scenes()->getCurScene(), SCENE_STAGE_SELECT);
}

TEST_F(WinLayerTest, WinsAdvanceTheTutorialByStageKind) {
    struct Case {
        int stage, step, memoryAfter, storedAfter;
        bool overlay;
    };
    // The step moves only when it fits the kind of stage: -36 with a boss stage, -44 with a normal
    // one. The boss win saves -35 but leaves -36 in memory while the overlay is up; the normal win
    // sets both to -25 at once. Crossed pairs change nothing and bring no overlay.
    const Case cases[] = {{kBossStage, -36, -36, -35, true}, {kNormalStage, -44, -25, -25, false},
                          {kNormalStage, -36, -36, 0, false}, {kBossStage, -44, -44, 0, false}};
    for (const Case& c : cases) {
        setIntKey(userkey::kTutorialStep, 0);
        user()->setJiaoxueJindu(c.step);
        playStage(c.stage, 100);
        WinLayer* screen = showResult(WinLayer::kWon);
        EXPECT_EQ(user()->getJiaoxueJindu(), c.memoryAfter) << c.stage << " " << c.step;
        EXPECT_EQ(intKey(userkey::kTutorialStep), c.storedAfter) << c.stage << " " << c.step;
        EXPECT_EQ(overlayOn(screen->getLayoutRoot()) != nullptr, c.overlay) << c.stage << " " << c.step;
    }
}

TEST_F(WinLayerTest, TheFirstBossWinCoversTheScreenWithTheQuestDialogThatLeadsToTheHub) {
    user()->setJiaoxueMode(JIAOXUE_MODE_GUIDED);  // as every launch sets it
    user()->setJiaoxueJindu(-36);
    playStage(kBossStage, 100);
    // The reference keeps the screen alive while the quest handler asks for another scene, because
    // `overlay` and `quest` are plain pointers into its tree.
    engine::RefPtr<WinLayer> screen(showResult(WinLayer::kWon));
    LayerJiaoXue* overlay = overlayOn(screen->getLayoutRoot());
    ASSERT_NE(overlay, nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The overlay is moved back by half the visible size, so it covers the screen although the
    // layout has its origin in the centre. A view of 800 x 480 gives (-400, -240).
    EXPECT_EQ(overlay->getPosition(), (engine::Vec2{-visible.width / 2.f, -visible.height / 2.f}));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text and leaves its ending open.
    EXPECT_EQ(overlay->getText()->getString().rfind("Complete the beginner's quest", 0), 0u);
    engine::ui::Button* quest = overlay->getButton(2);
    ASSERT_NE(quest, nullptr);
    EXPECT_TRUE(quest->isVisible());
    // The handler is called directly with the button as its sender. It is what brings the step in
    // memory from -36 to -35, the value the win had already saved.
    overlay->jieduan1Duihua(quest);
    EXPECT_EQ(user()->getJiaoxueJindu(), -35);
    EXPECT_EQ(scenes()->getCurScene(), SCENE_PLANE_SELECT);
}

TEST_F(WinLayerTest, ResultTasksFollowTheHighestStageBeforeTheWin) {
    // Stage 7 is also the highest one reached, so this win raises the stored value. The tasks must
    // be judged by the 7 from before that, not by the new number.
    setIntKey(kHighestLevel, 7);
    playStage(7, 100);
    showResult(WinLayer::kWon);
    EXPECT_EQ(taskProgress(TASK_ACHIEVEMENT, 28), 1);
    EXPECT_EQ(taskProgress(TASK_NORMAL, 14), 1);
    EXPECT_EQ(taskProgress(TASK_ACHIEVEMENT, 16), 1);
    // A loss feeds only the tasks of every result.
    playStage(2, 100);
    showResult(WinLayer::kLost);
    // Achievement 16 counts wins and losses alike, so the loss takes it from 1 to 2.
    EXPECT_EQ(taskProgress(TASK_ACHIEVEMENT, 16), 2);
    EXPECT_EQ(taskProgress(TASK_NORMAL, 4), 0);
}

}  // namespace
