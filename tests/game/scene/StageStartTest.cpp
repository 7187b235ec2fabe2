#include <gtest/gtest.h>

#include <vector>

#include "common/File/JsonSave.h"
#include "common/quantitative/FightLogicManager.h"
#include "engine/base/Random.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scene/StageMapFixture.h"
#include "scene/BagStorage.h"

namespace {

using stagetest::StageMapTest;

class StageStartTest : public StageMapTest {
protected:
    // The map with the stage's pop-up open, ready for the start button.
    StageSelectLayer* openStage(int index) {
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
    for (const Case& c : {Case{cost, true}, Case{cost - 1, false}}) {
        SCOPED_TRACE(c.stamina);
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        setStamina(c.stamina);
        user()->levelTiliCost = 0;
        StageSelectLayer* screen = openStage(index);
        screen->starTouchEvent(nullptr);
        EXPECT_EQ(manager()->getCurScene(), c.starts ? SCENE_LOADING : SCENE_STAGE_SELECT);
        EXPECT_EQ(dialog(screen) != nullptr, !c.starts);
        EXPECT_EQ(screen->isLeaving(), c.starts);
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
        screen->starTouchEvent(nullptr);
        EXPECT_EQ(manager()->getCurScene(), SCENE_LOADING);
        step();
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
    ask->OkClickEvent(nullptr);
    EXPECT_EQ(manager()->getCurScene(), SCENE_LOADING);
    EXPECT_TRUE(fight()->getIsChangeFight());
    ASSERT_NE(fight()->getChangeFightObj(), nullptr);
    EXPECT_EQ(fight()->getChangeFightObj()->lowerBound, 50);
    EXPECT_EQ(user()->levelTiliCost, stageCost(3));
    step();

    // Go to the hangar, which will come back to the map.
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    step();
    screen = openStage(3);
    screen->starTouchEvent(nullptr);
    ask = dialog(screen);
    ASSERT_NE(ask, nullptr);
    ask->CanelClickEvent(nullptr);
    EXPECT_EQ(manager()->getCurScene(), SCENE_INTENSIFY);
    EXPECT_EQ(manager()->getProSceneType(), SCENE_STAGE_SELECT);
    EXPECT_FALSE(fight()->getIsChangeFight());
}

TEST_F(StageStartTest, RewardsAreRolledRowByRowFromTheEngineRandomSource) {
    setStamina(100);
    for (int index : {0, 1}) {  // a normal stage (two gold rows), a boss stage (three)
        SCOPED_TRACE(index);
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
        StageSelectLayer* screen = openStage(index);
        const auto gold = getLevelOutputToGoldJsonInfo(0, index);
        const auto props = getLevelOutputToPropsJsonInfo(0, index);
        const uint32_t seed = 777u + static_cast<uint32_t>(index);

        // The expected draws: one a currency row; one a prop row of flag 0, a second when it hits.
        engine::Random::getInstance().seed(seed);
        std::vector<_LevelOutput> currencies;
        const int ids[] = {0, 1, gold.size() == 3 ? gold[2].item : -1};
        for (size_t i = 0; i < gold.size() && i < 3; ++i) {
            if (ids[i] < 0) break;
            const float r = engine::random01();
            currencies.push_back({ids[i], static_cast<int>(r * float(gold[i].maximum - gold[i].minimum) +
                                                           float(gold[i].minimum))});
        }
        std::vector<_LevelOutput> won;
        for (const auto& row : props) {
            if (row.rollMark != 0) continue;
            if (engine::random01() < row.chance) {
                const float r = engine::random01();
                won.push_back({row.item, static_cast<int>(r * float(row.maximum - row.minimum) + float(row.minimum))});
            }
        }

        engine::Random::getInstance().seed(seed);
        screen->consumeTiLiJudge();
        ASSERT_EQ(manager()->getCurScene(), SCENE_LOADING);
        const LevelData* run = LevelData::getInstance();
        ASSERT_EQ(run->currencyOutputs.size(), index == 1 ? 3u : 2u);
        for (size_t i = 0; i < currencies.size(); ++i) {
            EXPECT_EQ(run->currencyOutputs[i].itemId, currencies[i].itemId) << i;
            EXPECT_EQ(run->currencyOutputs[i].amount, currencies[i].amount) << i;
            EXPECT_GE(run->currencyOutputs[i].amount, gold[i].minimum);
            EXPECT_LE(run->currencyOutputs[i].amount, gold[i].maximum);
        }
        // The sample's last prop row (flag 1, chance 1) would always win had it been rolled.
        ASSERT_EQ(run->propOutputs.size(), won.size());
        for (size_t i = 0; i < won.size(); ++i) {
            EXPECT_EQ(run->propOutputs[i].itemId, won[i].itemId) << i;
            EXPECT_EQ(run->propOutputs[i].amount, won[i].amount) << i;
        }
        EXPECT_EQ(user()->getGameMode(), 0);
        step();
    }
}

TEST_F(StageStartTest, TheBossPanelShowsMissionsStarsAndTheStartMovesTheTutorialOn) {
    setStamina(100);
    user()->setStringUserInfo("levelStar_New_1", "1|0");  // malformed
    StageSelectLayer* screen = openStage(1);
    ASSERT_TRUE(screen->getBossPanel()->isVisible());
    EXPECT_EQ(user()->getStringKeyInfo("levelStar_New_1"), "0|0|0");
    const LevelData* run = LevelData::getInstance();
    EXPECT_EQ(run->missionKinds, (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(run->missionDone, (std::vector<std::string>{"0", "0", "0"}));

    // Stage index 9: a clearance time of 171 s reads 2:51; an earned star shows its mark.
    manager()->runScene(SCENE_PLANE_SELECT, -1);
    step();
    user()->setStringUserInfo("levelStar_New_9", "0|1|0");
    screen = openStage(9);
    auto* time = engine::ui::seek<engine::ui::Text>(screen->getBossPanel(), "Text_3");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getString(), "Clear the stage within 2:51");
    EXPECT_TRUE(engine::ui::seek<engine::Node>(screen->getBossPanel(), "x_boos_8")->isVisible());
    EXPECT_FALSE(engine::ui::seek<engine::Node>(screen->getBossPanel(), "x_boos_9")->isVisible());

    user()->setJiaoxueJindu(-37);
    screen->starTouchEvent(nullptr);
    EXPECT_EQ(user()->getJiaoxueJindu(), -36);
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
    tapStage(screen, 0);
    EXPECT_FALSE(screen->getPopupContainer()->isVisible());
    EXPECT_EQ(engine::assertFailureCount(), 1);
    row->endKind = endKind;
}

}  // namespace
