#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/File/JsonSave.h"
#include "common/UserInfo.h"
#include "engine/2d/Scene.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneManagerFixture.h"
#include "scene/ResourceLoading.h"

namespace {

using engine::ArmatureDataManager;

constexpr int kCampaign = 0;
constexpr int kLaserTrap = 2;
constexpr int kFramesPerSecond = 60;
constexpr int kMinimumFrames = 3 * kFramesPerSecond;
// A load that never completes is given up after 10 s.
constexpr int kLoadTimeoutFrames = 600;

const std::vector<std::string> kStage2Loads = {
    ResourceLoading::kFlyInFile,
    "enemyPlane/BYJY_2.ExportJson",
    "enemyPlane/PT_1_2.ExportJson",
    "enemyPlane/PT_1_1.ExportJson",
    // Every campaign stage also loads the portal and the treasure stage.
    "Braid/huanjing_rukou.ExportJson",
    "Braid/boss_4.ExportJson",
    "Braid/shandiandan.ExportJson",
    "Braid/huanjing_bossbaohuzhao.ExportJson",
    "Braid/hjzz_1.ExportJson",
    "Dreamland/Door/huanjing_men.ExportJson",
};

class ResourceLoadingTest : public scenetest::SceneFlowTest {
protected:
    // The loading screen as the stage map opens it, from the stage map.
    ResourceLoading* openLoading(int mode, int row) {
        UserInfo* user = UserInfo::getInstance();
        user->setGameMode(mode);
        user->curLevel = row;
        user->laserTrapLevel = row;
        manager()->runScene(SCENE_STAGE_SELECT, -1);
        manager()->runScene(SCENE_LOADING, -1);
        return screen();
    }
    static ResourceLoading* screen() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<ResourceLoading*>(scene->getChildAt(1)) : nullptr;
    }
    static int runningType() { return engine::Director::getInstance()->getRunningScene()->getTag(); }
    static size_t loadedCount(const std::vector<std::string>& files) {
        size_t n = 0;
        for (const std::string& f : files) n += ArmatureDataManager::getInstance()->isLoaded(f) ? 1 : 0;
        return n;
    }
    static std::string tipShown(ResourceLoading* loading) {
        if (loading == nullptr) return "<no loading screen>";
        auto* text = dynamic_cast<engine::ui::Text*>(loading->findDescendantByName("Text_1"));
        return text ? text->getString() : "<no text widget>";
    }
};

TEST_F(ResourceLoadingTest, LoadsOneFileAtATimeInListOrderEachTheFrameAfterThePrevious) {
    openLoading(kCampaign, 2);
    ASSERT_NE(screen(), nullptr);
    // Frame at which each file of the list became loaded.
    std::vector<int> loadedAt;
    for (int frame = 1; frame <= 24; ++frame) {
        step();
        const size_t loaded = loadedCount(kStage2Loads);
        ASSERT_LE(loaded, loadedAt.size() + 1) << "two loads finished in frame " << frame;
        if (loaded > loadedAt.size()) {
            // Always the next one in order: the loaded files are a prefix of the list.
            ASSERT_TRUE(ArmatureDataManager::getInstance()->isLoaded(kStage2Loads[loadedAt.size()]));
            loadedAt.push_back(frame);
        }
    }
    // Each load completes on the frame after it was asked for, and the next one is asked for on
    // the frame after that.
    EXPECT_EQ(loadedAt, (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getListPosition(), 9);
    EXPECT_TRUE(screen()->isAllLoaded());
}

TEST_F(ResourceLoadingTest, StartsTheBattleOnlyAfterThreeSeconds) {
    openLoading(kCampaign, 2);
    step(kMinimumFrames - 1);
    EXPECT_EQ(runningType(), SCENE_LOADING);
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(screen()->isMinimumTimeReached());
    step(2);
    step();
    EXPECT_EQ(runningType(), SCENE_MAIN_GAME);
    EXPECT_EQ(manager()->getCurScene(), SCENE_MAIN_GAME);
}

TEST_F(ResourceLoadingTest, EmptyListIsCompleteOnceTheFlyInIsLoaded) {
    openLoading(kLaserTrap, 2);
    step(2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(screen()->isAllLoaded());
    EXPECT_EQ(screen()->getListPosition(), 0);
    step(kMinimumFrames);
    EXPECT_EQ(runningType(), SCENE_MAIN_GAME);
}

TEST_F(ResourceLoadingTest, StageOutsideTheTablesLoadsNothingButStillStartsTheBattle) {
    const int asserts = engine::assertFailureCount();
    openLoading(kCampaign, UserInfo::kCampaignStages);
    step(2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(screen()->isAllLoaded());
    EXPECT_EQ(screen()->getListPosition(), 0);
    EXPECT_GT(engine::assertFailureCount(), asserts);
    step(kMinimumFrames);
    EXPECT_EQ(runningType(), SCENE_MAIN_GAME);
}

TEST_F(ResourceLoadingTest, LoadThatNeverCompletesIsCountedAsDoneAfterItsTimeOut) {
    openLoading(kCampaign, 2);
    // The pending load is lost with the store: its completion never arrives.
    ArmatureDataManager::destroyInstance();
    step(kLoadTimeoutFrames - 2);
    EXPECT_EQ(runningType(), SCENE_LOADING);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getListPosition(), 0);
    // Then the rest of the list loads as usual and the battle starts.
    step(2 + 20);
    EXPECT_EQ(runningType(), SCENE_MAIN_GAME);
    EXPECT_EQ(loadedCount({kStage2Loads.begin() + 1, kStage2Loads.end()}), kStage2Loads.size() - 1);
}

TEST_F(ResourceLoadingTest, ACompletionAfterItsTimeOutDoesNotMoveTheListOn) {
    openLoading(kCampaign, 2);
    step();
    ASSERT_NE(screen(), nullptr);
    ASSERT_TRUE(ArmatureDataManager::getInstance()->isLoaded(kStage2Loads[0]));
    // One long frame (the whole app stalled): the first list file is asked for and its time-out
    // passes within that frame, so its completion arrives a frame after it was counted as done.
    engine::Director::getInstance()->mainLoop(ResourceLoading::kLoadTimeoutSeconds + 1.f);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getListPosition(), 1);
    EXPECT_FALSE(ArmatureDataManager::getInstance()->isLoaded(kStage2Loads[1]));

    // From then on, one file at a time, and the list is complete only once every file is in.
    for (int frame = 1; frame <= 30; ++frame) {
        step();
        if (runningType() != SCENE_LOADING) break;
        ASSERT_NE(screen(), nullptr) << "frame " << frame;
        const size_t loaded = loadedCount(kStage2Loads);
        EXPECT_LE(static_cast<size_t>(screen()->getListPosition()), loaded) << "two loads in flight, frame " << frame;
        if (screen()->isAllLoaded()) {
            ASSERT_EQ(loaded, kStage2Loads.size()) << "complete before its last file, frame " << frame;
        }
    }
    EXPECT_EQ(runningType(), SCENE_MAIN_GAME);
    EXPECT_EQ(loadedCount(kStage2Loads), kStage2Loads.size());
}

TEST_F(ResourceLoadingTest, ShowsOneTipOfTheTable) {
    const std::vector<_TipsLoadingInfo> tips = getTipsLoadingInfo();
    ASSERT_FALSE(tips.empty());
    const std::string shown = tipShown(openLoading(kCampaign, 0));
    bool known = false;
    for (const _TipsLoadingInfo& tip : tips) known = known || tip.text == shown;
    EXPECT_TRUE(known) << shown;
}

TEST_F(ResourceLoadingTest, EmptyTipTableShowsNoTip) {
    // A package replaced the tips with a table that has only its header.
    tempDir().write("package/configs/Tips_loading.json", R"([["id","text"]])");
    engine::FileUtils::getInstance()->addSearchPath(writablePath() + "package", true);
    Singleton<JsonSave>::Ptr()->tipsLoadingInfo.clear();

    EXPECT_EQ(tipShown(openLoading(kCampaign, 0)), "");
    step(kMinimumFrames + 2);
    EXPECT_EQ(runningType(), SCENE_MAIN_GAME);
    // Later tests read the shipped tips again.
    Singleton<JsonSave>::Ptr()->tipsLoadingInfo.clear();
}

}  // namespace
