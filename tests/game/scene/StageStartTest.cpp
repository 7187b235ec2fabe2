/*
 * Plays the start of a stage on the map screen: a stage is tapped, its pop-up opens, the start
 * handler runs, and the tests read which scene, dialog and recorded values come out. Stamina is
 * compared with the stage's cost and power with the recommended power, and the rewards of the run
 * are rolled into LevelData. The tests steer this by changing the player's values and the shared
 * tables held by JsonReader and JsonSave. Loops over cases return to the plane selection scene
 * before the map opens again, and altered stage rows are put back afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "common/File/JsonSave.h"
#include "common/quantitative/FightLogicManager.h"
#include "engine/base/Random.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/scene/StageMapFixture.h"
#include "scene/BagStorage.h"
#include "scene/GoodsInfoLayer.h"

namespace {

using stagetest::StageMapTest;

class StageStartTest : public StageMapTest {
protected:
    // The map with the stage's pop-up open, ready for the start button.
    StageSelectLayer* openStage(int index) {
        // The highest stage is set before the map opens, and the wait comes last: 0.05 s more than
        // kLockSeconds, so that the lock has run out when a test presses start.
        setHighest(index);
        StageSelectLayer* screen = open(index);
        tapStage(screen, index);
        step(2);
        stepSeconds(StageSelectLayer::kLockSeconds + 0.05f);
        return screen;
    }
    static FightLogicManager* fight() { return Singleton<FightLogicManager>::Ptr(); }
};

TEST_F(StageStartTest, StaminaEqualToTheCostStartsOneLessShowsTheMessage) {
    const int index = 0;
    const int cost = stageCost(index);
    struct Case {
        int stamina;
        bool starts;
    };
    // The cost itself and one below it pin the comparison: stamina passes when it is greater than
    // or equal to the cost, not only when it is greater.
    for (const Case& c : {Case{cost, true}, Case{cost - 1, false}}) {
        SCOPED_TRACE(c.stamina);
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        setStamina(c.stamina);
        // The first case leaves the cost recorded here, so without this zero the refused case
        // would find the old cost and not 0.
        user()->levelTiliCost = 0;
        StageSelectLayer* screen = openStage(index);
        bool leaving = false;
        bool asked = false;
        // The screen is read inside the frame and only the two flags are used afterwards, because
        // a start has by then replaced the map with the loading scene.
        inFrame([&] {
            screen->starTouchEvent(nullptr);
            leaving = screen->isLeaving();
            asked = dialog(screen) != nullptr;
        });
        EXPECT_EQ(manager()->getCurScene(), c.starts ? SCENE_LOADING : SCENE_STAGE_SELECT);
        EXPECT_EQ(asked, !c.starts);
        EXPECT_EQ(leaving, c.starts);
        EXPECT_EQ(user()->levelTiliCost, c.starts ? cost : 0);
        // Stamina is only recorded, never charged here.
        EXPECT_EQ(user()->getIntegerKeyInfo(userkey::kStaminaNum), c.stamina);
        step();
    }
}

TEST_F(StageStartTest, UnderPoweredFromStageThreeAsksToStartAnywayOrUpgrade) {
    setStamina(100);
    // Stages 0-2 never ask, whatever their power (stage 2 asks 150 of 120).
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        StageSelectLayer* screen = openStage(index);
        inFrame([screen] { screen->starTouchEvent(nullptr); });
        EXPECT_EQ(manager()->getCurScene(), SCENE_LOADING);
    }

    // Stage 3 asks 175 of 120: the dialog; nothing recorded; the map takes input again.
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    step();
    StageSelectLayer* screen = openStage(3);
    ASSERT_FALSE(screen->isFightEnough());
    screen->starTouchEvent(nullptr);
    TipsLayer* ask = dialog(screen);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(manager()->getCurScene(), SCENE_STAGE_SELECT);
    EXPECT_FALSE(screen->isLeaving());
    engine::ui::Button* attack = ask->getButton(TipsLayer::kOkButton);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getNormalPicture().name, "NewUI/Attack.png");
    EXPECT_FLOAT_EQ(attack->getPosition().y, ask->getButton(TipsLayer::kCancelButton)->getPosition().y + 15.f);

    // Start anyway: loading, marked under-powered with the row of a shortfall of 55 (50 to 150).
    inFrame([ask] { ask->OkClickEvent(nullptr); });
    EXPECT_EQ(manager()->getCurScene(), SCENE_LOADING);
    EXPECT_TRUE(fight()->getIsChangeFight());
    ASSERT_NE(fight()->getChangeFightObj(), nullptr);
    EXPECT_EQ(fight()->getChangeFightObj()->lowerBound, 50);
    EXPECT_EQ(user()->levelTiliCost, stageCost(3));
    step();

    // A shortfall beyond every row still marks the run; the chosen row stays as it was.
    auto* row = static_cast<JsonReader::stageAllData*>(
        JsonReader::getInstance()->getDataByFileNameAndId("configs/template/stage_stage.json", 4));
    // Row ids count from 1, so stage index 3 is row 4. The row is shared with the later parts of
    // the test, so its value is kept and written back once the run has started.
    const int recommended = row->recommendedPower;
    row->recommendedPower = 1000000;
    JsonReader::FightDeclineData* chosen = fight()->getChangeFightObj();
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    step();
    screen = openStage(3);
    screen->starTouchEvent(nullptr);
    ask = dialog(screen);
    ASSERT_NE(ask, nullptr);
    inFrame([ask] { ask->OkClickEvent(nullptr); });
    EXPECT_TRUE(fight()->getIsChangeFight());
    EXPECT_EQ(fight()->getChangeFightObj(), chosen);
    row->recommendedPower = recommended;
    step();

    // Go to the hangar, which will come back to the map.
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    step();
    screen = openStage(3);
    screen->starTouchEvent(nullptr);
    ask = dialog(screen);
    ASSERT_NE(ask, nullptr);
    inFrame([ask] { ask->CanelClickEvent(nullptr); });
    EXPECT_EQ(manager()->getCurScene(), SCENE_INTENSIFY);
    EXPECT_EQ(manager()->getProSceneType(), SCENE_STAGE_SELECT);
    // The previous start left the mark set, so false here means that it was cleared before the
    // hangar was reached and does not carry over from that run.
    EXPECT_FALSE(fight()->getIsChangeFight());
}

TEST_F(StageStartTest, CurrencyRowsGiveGoldEnergyAndAThirdOnlyWhenThereAreExactlyThree) {
    setStamina(100);
    using Gold = _LevelOutputToGoldInfo;
    // One set of currency rows and the exact outputs expected from it, in order. The first two
    // rows of every case carry 7 yet come out as items 0 and 1, so their ids follow the position
    // and not the row.
    struct Case {
        const char* name;
        std::vector<Gold> rows;
        std::vector<_LevelOutput> rolled;
    };
    // Minimum equal to maximum: that amount, whatever the draw.
    const Case cases[] = {
        {"two rows", {{7, 40, 40}, {7, 9, 9}}, {{0, 40}, {1, 9}}},
        {"three rows", {{7, 40, 40}, {7, 9, 9}, {2, 3, 3}}, {{0, 40}, {1, 9}, {2, 3}}},
        {"four rows", {{7, 40, 40}, {7, 9, 9}, {2, 3, 3}, {8, 1, 1}}, {{0, 40}, {1, 9}}},
        {"bounds at the ends of the int range", {{7, INT_MAX, INT_MAX}, {7, INT_MIN, INT_MIN}},
         {{0, INT_MAX}, {1, INT_MIN}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        StageSelectLayer* screen = openStage(0);
        // The tables are replaced with the pop-up already open, because the amounts are rolled at
        // the start. Empty props keep the prop list out of the result.
        Singleton<JsonSave>::Ptr()->levelOutputToGold[0][0] = c.rows;
        Singleton<JsonSave>::Ptr()->levelOutputToProps[0][0] = {};
        inFrame([screen] { screen->consumeTiLiJudge(); });
        ASSERT_EQ(manager()->getCurScene(), SCENE_LOADING);
        const std::vector<_LevelOutput>& rolled = LevelData::getInstance()->currencyOutputs;
        ASSERT_EQ(rolled.size(), c.rolled.size());
        for (size_t i = 0; i < rolled.size(); ++i) {
            EXPECT_EQ(rolled[i].itemId, c.rolled[i].itemId) << i;
            // The bounds must come through exactly. As a float INT_MAX would become 2147483648,
            // one too many for an int, so a fixed amount may not take the path of the scaled draw.
            EXPECT_EQ(rolled[i].amount, c.rolled[i].amount) << i;
        }
        EXPECT_TRUE(LevelData::getInstance()->propOutputs.empty());
        step();
    }
}

TEST_F(StageStartTest, EachRollTakesItsOwnDrawAndExcludedRowsDrawNothing) {
    setStamina(100);
    StageSelectLayer* screen = openStage(0);
    Singleton<JsonSave>::Ptr()->levelOutputToGold[0][0] = {{0, 0, 1000}, {1, 100, 200}};
    // Props: excluded (draws nothing); never (draws one number); always (draws two).
    Singleton<JsonSave>::Ptr()->levelOutputToProps[0][0] = {{5, 1, 1, 1, 1.f}, {6, 0, 1, 1, 0.f}, {8, 0, 10, 20, 1.f}};
    constexpr uint32_t kSeed = 4242;
    engine::Random::getInstance().seed(kSeed);
    // The two currency rows use draws 0 and 1, the excluded prop none, the prop with chance 0 uses
    // draw 2, and the prop with chance 1 uses draw 3 for its chance and draw 4 for its amount:
    // five in all.
    float draws[5];
    for (float& d : draws) d = engine::random01();
    // Seeded inside the frame, right before the start: nothing else draws in between.
    inFrame([screen] {
        engine::Random::getInstance().seed(kSeed);
        screen->consumeTiLiJudge();
    });
    ASSERT_EQ(manager()->getCurScene(), SCENE_LOADING);
    const LevelData* run = LevelData::getInstance();
    ASSERT_EQ(run->currencyOutputs.size(), 2u);
    // Single precision, cut toward zero.
    EXPECT_EQ(run->currencyOutputs[0].amount, static_cast<int>(draws[0] * 1000.f));
    // The draw is scaled by the width of the range and moved up by the minimum: a draw of 0.567
    // gives 56.7 + 100 = 156.7, cut to 156.
    EXPECT_EQ(run->currencyOutputs[1].amount, static_cast<int>(draws[1] * 100.f + 100.f));
    ASSERT_EQ(run->propOutputs.size(), 1u);
    EXPECT_EQ(run->propOutputs[0].itemId, 8);
    // Draw 4 belongs here only if the excluded row consumed nothing; one draw more or less before
    // it would shift the amount.
    EXPECT_EQ(run->propOutputs[0].amount, static_cast<int>(draws[4] * 10.f + 10.f));
}

TEST_F(StageStartTest, EachPanelFillsEveryTextAndItsPowerFromTheStageRow) {
    constexpr const char* kPlaceholder = "Text Label";  // what a text of the layouts starts with
    struct Case {
        int stage;
        bool boss;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {0, false, {"Text_1", "Text_2", "Text_3", "Text_55"}},
        {1, true, {"Text_1", "Text_2", "Text_3", "Text_3_Copy", "Text_3_Copy_Copy", "Text_7"}},
    };
    setStamina(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        StageSelectLayer* screen = openStage(c.stage);
        engine::Node* panel = c.boss ? screen->getBossPanel() : screen->getNormalPanel();
        ASSERT_TRUE(panel->isVisible());
        // Only a change from the placeholder is required, so the wording is free to change, but a
        // text that the screen leaves unfilled fails under its name.
        for (const char* name : c.texts) {
            auto* text = engine::ui::seek<engine::ui::Text>(panel, name);
            ASSERT_NE(text, nullptr) << name;
            EXPECT_NE(text->getString(), kPlaceholder) << name;
        }
        auto* power = engine::ui::seek<engine::ui::TextAtlas>(panel, "AtlasLabel_1");
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->getString(), std::to_string(screen->getRecommendedPower())) << "the recommended power";
    }
}

TEST_F(StageStartTest, TheBossPanelShowsMissionsStarsAndTheStartMovesTheTutorialOn) {
    setStamina(100);
    user()->setStringUserInfo("levelStar_New_1", "1|0");  // malformed
    // Opening the pop-up repairs the stored value: two fields where three are expected are
    // replaced as a whole by 0|0|0, so the 1 in the first field is lost too.
    StageSelectLayer* screen = openStage(1);
    ASSERT_TRUE(screen->getBossPanel()->isVisible());
    EXPECT_EQ(user()->getStringKeyInfo("levelStar_New_1"), "0|0|0");
    const LevelData* run = LevelData::getInstance();
    EXPECT_EQ(run->missionKinds, (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(run->missionDone, (std::vector<std::string>{"0", "0", "0"}));

    // Stage index 9: a clearance time of 171 s reads 2:51; an earned star shows its mark.
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    step();
    // Fields count from the left: the second being 1 shows x_boos_8, and the third being 0 keeps
    // x_boos_9 hidden.
    user()->setStringUserInfo("levelStar_New_9", "0|1|0");
    screen = openStage(9);
    auto* time = engine::ui::seek<engine::ui::Text>(screen->getBossPanel(), "Text_3");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getString(), "Clear the stage within 2:51");
    EXPECT_TRUE(engine::ui::seek<engine::Node>(screen->getBossPanel(), "x_boos_8")->isVisible());
    EXPECT_FALSE(engine::ui::seek<engine::Node>(screen->getBossPanel(), "x_boos_9")->isVisible());

    // The value is set right before the press, so the move from -37 to -36 comes from the start
    // and not from opening the map.
    user()->setJiaoxueJindu(-37);
    screen->starTouchEvent(nullptr);
    EXPECT_EQ(user()->getJiaoxueJindu(), -36);
}

TEST_F(StageStartTest, UpToThreePropButtonsShowTheirGoodsAndOpenItsDescription) {
    constexpr int kMissingGoods = 999;
    // Table rows by goods id, and which of the three buttons they should leave visible. A fourth
    // row has no button; unknown goods hide their own button without moving the next ones up.
    struct Case {
        const char* name;
        std::vector<int> goods;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"one row", {5}, {true, false, false}},
        {"four rows", {5, 6, 7, 8}, {true, true, true}},
        {"goods the catalogue lacks", {5, kMissingGoods, 6}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<_LevelOutputToPropsInfo> rows;
        for (int goods : c.goods) rows.push_back({goods, 0, 1, 1, 0.5f});
        // Here the rows must be in place before the map opens, because the buttons are filled from
        // them along with the pop-up.
        Singleton<JsonSave>::Ptr()->levelOutputToProps[0][0] = rows;
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        engine::resetAssertFailureCount();
        StageSelectLayer* screen = openStage(0);
        int missing = 0;
        for (int i = 0; i < 3; ++i) {
            auto* button = engine::ui::seek<engine::ui::Button>(screen->getNormalPanel(),
                                                                "itemBtn_" + std::to_string(i + 1));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isVisible(), c.shown[i]) << i;
            if (i < static_cast<int>(c.goods.size()) && c.goods[i] == kMissingGoods) ++missing;
            if (!c.shown[i]) continue;
            EXPECT_EQ(button->getTag(), i);
            EXPECT_EQ(button->getNormalPicture().name,
                      GoodsDatabase::getInstance()->getGoodsInfoByID(c.goods[i]).icon);
        }
        EXPECT_EQ(engine::assertFailureCount(), missing);

        screen->outputPropsClick(engine::ui::seek<engine::ui::Button>(screen->getNormalPanel(), "itemBtn_1"));
        GoodsInfoLayer* info = nullptr;
        for (engine::Node* child : screen->getChildren())
            if (auto* found = dynamic_cast<GoodsInfoLayer*>(child)) info = found;
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getGoodsId(), c.goods[0]);
    }
}

TEST_F(StageStartTest, PowerEqualToTheRecommendedPowerPasses) {
    auto* row = static_cast<JsonReader::stageAllData*>(
        JsonReader::getInstance()->getDataByFileNameAndId("configs/template/stage_stage.json", 4));
    ASSERT_NE(row, nullptr);
    const int recommended = row->recommendedPower;
    setStamina(100);
    // Power equal to the asked value passes and power one below it does not; the asked value is
    // moved while the player's power stays at kStartPower.
    for (int asked : {stagetest::kStartPower, stagetest::kStartPower + 1}) {
        SCOPED_TRACE(asked);
        row->recommendedPower = asked;
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        StageSelectLayer* screen = openStage(3);
        EXPECT_EQ(screen->isFightEnough(), asked == stagetest::kStartPower);
    }
    row->recommendedPower = recommended;
}

TEST_F(StageStartTest, AStageWithoutItsRowsOpensNoPopUp) {
    // The end-text table knows no kind 99: the pop-up stays shut and it is reported.
    auto* row = static_cast<JsonReader::stageAllData*>(
        JsonReader::getInstance()->getDataByFileNameAndId("configs/template/stage_stage.json", 1));
    ASSERT_NE(row, nullptr);
    const int endKind = row->endKind;
    row->endKind = 99;
    setHighest(0);
    StageSelectLayer* screen = open(0);
    // openStage() is not used, since it waits for a pop-up to become ready; here the tap must
    // leave the container hidden.
    tapStage(screen, 0);
    EXPECT_FALSE(screen->getPopupContainer()->isVisible());
    EXPECT_EQ(engine::assertFailureCount(), 1);
    row->endKind = endKind;
}

}  // namespace
