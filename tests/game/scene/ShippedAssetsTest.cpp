// The game as it starts in play, with the shipped assets: from the launch through the title's
// preloading, the main screens and pop-ups, and a battle of each game mode, nothing it asks for
// is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bridge/GameApplication.h"
#include "common/UserInfo.h"
#include "common/quantitative/LevelData.h"
#include "engine/2d/Scene.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureDescription.h"
#include "engine/base/Director.h"
#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"
#include "plane/Plane.h"
#include "prop/SpritePickups.h"
#include "scene/BagLayer.h"
#include "scene/LayerDengLuJiangLi.h"
#include "scene/LayerMall.h"
#include "scene/LogoLayer.h"
#include "scene/ResourceLoading.h"
#include "scene/ResourceLoadingLists.h"
#include "scene/SetLayer.h"
#include "scene/TaskLayer.h"
#include "scene/TitleResourceLists.h"
#include "game/scene/SceneManagerFixture.h"

namespace {


// The mode numbers serve two callers: setGameMode gets them before a battle, and loadingListEntry
// takes them as its first argument, so both must agree on the numbering.
constexpr int kCampaign = 0;
constexpr int kChallenge = 1;
constexpr int kLaserTrap = 2;
constexpr int kMeteorShower = 3;
constexpr int kBonusDifficulties = 3;
constexpr int kPopupZOrder = 100;
constexpr int kBattleSeconds = 40;
const engine::Vec2 kTapAt{240.f, 200.f};
constexpr float kLoadingLimitSeconds = 30.f;

class ShippedAssetsTest : public scenetest::SceneFlowTest {
protected:
    // The record of missing assets is dropped before the launch, not after it. So whatever the
    // launch and the preloading fail to find is already counted, and nothing left by an earlier
    // test is.
    void SetUp() override {
        SceneFlowTest::SetUp();
        engine::MissingAssets::destroyInstance();
        shmup_android_app_init(nullptr, nullptr);
        GameApplication* app = GameApplication::getInstance();
        app->initGLContextAttrs();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_TRUE(runUntil([] {
            // The title may not exist yet in the first frames, so a null instance means "keep
            // waiting".
            const LogoLayer* title = LogoLayer::getCurInstance();
            return title != nullptr && title->isLoadingDone();
        }, kLoadingLimitSeconds)) << "the title's preloading ends";
        // A player past the tutorial.
        UserInfo::getInstance()->setJiaoxueJindu(0);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: first the application, then the record, then the
        // base fixture.
        delete GameApplication::getInstance();
        engine::MissingAssets::destroyInstance();
        SceneFlowTest::TearDown();
    }

    // Asks before each frame, so a condition that already holds costs no frame. The limit is
    // counted in frames, 60 to the second: 30 seconds are at most 1800 steps.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
            if (done()) return true;
            step();
        }
        // One more look, for a condition that the last step made true.
        return done();
    }
    // Relies on a scene's tag being its SceneType; -1 stands for no running scene.
    static int runningType() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? scene->getTag() : -1;
    }
    // The switch must be done after a single frame. The further second lets the screen ask for
    // what it loads late, so that those requests reach the record as well.
    void show(SceneType type, int argument = -1) {
        manager()->runScene(type, argument);
        step();
        EXPECT_EQ(runningType(), type);
        stepSeconds(1.f);
    }
    // A pop-up over the running scene, shown for a second and closed.
    void popUp(engine::Node* layer) {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on with its
        // next screen.
        ASSERT_NE(layer, nullptr);
        engine::Director::getInstance()->getRunningScene()->addChild(layer, kPopupZOrder);
        stepSeconds(1.f);
        layer->removeFromParent();
        step();
    }
    // The mode's battle through the loading screen.
    void enterBattle(int mode) {
        // Set before the loading scene is shown, so the mode is in place when that scene starts.
        UserInfo::getInstance()->setGameMode(mode);
        show(SCENE_LOADING);
        ASSERT_TRUE(runUntil([] { return runningType() == SCENE_MAIN_GAME; }, kLoadingLimitSeconds))
            << "mode " << mode << " reaches its battle";
    }
    // The same, played for a while.
    void battle(int mode) {
        enterBattle(mode);
        // A tap a second, which also moves a story on.
        for (int second = 0; second < kBattleSeconds; ++second) {
            stepSeconds(1.f);
            tap(kTapAt);
            // Sampled once a second, after the tap. A pickup that comes and goes between two
            // samples is not seen, so the maximum is a lower bound.
            const int upgrades = countOf<WeaponUpgrades>(engine::Director::getInstance()->getRunningScene());
            weaponUpgradesSeen = std::max(weaponUpgradesSeen, upgrades);
            // There may be no fighter at the moment of the sample; the highest level then stays as
            // it was.
            if (const Plane* plane = Plane::getCurInstance())
                highestWeaponLevel = std::max(highestWeaponLevel, plane->getIntensifyCount());
        }
    }

    template <class T>
    static int countOf(const engine::Node* node) {
        // A null root counts as zero, which also covers the case of no running scene. The cast
        // counts objects of classes derived from T too.
        if (node == nullptr) return 0;
        int n = dynamic_cast<const T*>(node) != nullptr ? 1 : 0;
        for (const engine::Node* child : node->getChildren()) n += countOf<T>(child);
        return n;
    }

    // The most weapon-upgrade pickups on screen at once, and the fighter's highest weapon level.
    int weaponUpgradesSeen = 0;
    // Neither maximum is reset between battles, so a test must read them before it plays another
    // mode.
    int highestWeaponLevel = 0;

    // The missing assets that count, one a line.
    static std::string countedMissing() {
        // An empty string means nothing is missing. Tests compare it with "" so that a failure
        // prints the missing names themselves.
        std::string list;
        for (const auto& [kind, name] : engine::MissingAssets::getInstance()->reported()) {
            list += std::string(engine::MissingAssets::kindName(kind)) + " " + name + "\n";
        }
        return list;
    }
};

// Checks the lists themselves rather than what a run happens to request, so an entry that no
// played battle reaches is still checked.
TEST_F(ShippedAssetsTest, EveryFileThePreloadingAndTheLoadingListsNameShips) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    auto described = [files](const char* animation) {
        return files->isFileExist(engine::armature_description::descriptionFileFor(animation));
    };
    for (const char* animation : reloadExportJsons) EXPECT_TRUE(described(animation)) << animation;
    // Sheets are listed without an ending; the suffix gives the name of the file that must exist.
    for (const char* sheet : reloadPlists)
        EXPECT_TRUE(files->isFileExist(std::string(sheet) + kSheetFramesSuffix)) << sheet;
    for (const char* sheet : reloadPvrPlists)
        EXPECT_TRUE(files->isFileExist(std::string(sheet) + kSheetFramesSuffix)) << sheet;
    EXPECT_TRUE(described(ResourceLoading::kFlyInFile));
    // Rows of the loading lists by mode: one for each campaign stage, a single one for the
    // challenge, and one for each of the three difficulties of the two bonus modes.
    const struct {
        int mode;
        int rows;
    } kModes[] = {{kCampaign, UserInfo::kCampaignStages}, {kChallenge, 1},
                  {kLaserTrap, kBonusDifficulties}, {kMeteorShower, kBonusDifficulties}};
    for (const auto& [mode, rows] : kModes) {
        for (int row = 0; row < rows; ++row) {
            // A row ends at the first null entry, so its length is not needed here. A row with no
            // entries passes without a check.
            for (int position = 0; const char* animation = loadingListEntry(mode, row, position); ++position)
                EXPECT_TRUE(described(animation)) << "mode " << mode << " row " << row << ": " << animation;
        }
    }
}

TEST_F(ShippedAssetsTest, TheMainScreensFindEverythingTheyAskFor) {
    show(SCENE_PLANE_SELECT);
    popUp(LayerMall::create());
    popUp(TaskLayer::create());
    popUp(BagLayer::create());
    popUp(SetLayer::create());
    popUp(LayerDengLuJiangLi::create());
    show(SCENE_STAGE_SELECT);
    show(SCENE_INTENSIFY);
    show(SCENE_DIAL_PANEL);
    show(SCENE_JIANGLI_GUAN);
    show(SCENE_CHALLENGE_MAIN);
    show(SCENE_CHALLENGE);
    show(SCENE_WIN, 0);
    show(SCENE_WIN, 1);
    show(SCENE_CHALLENGE_WIN);
    show(SCENE_JIANGLI_WIN, 0);
    // One check at the end is enough: the record has been growing since SetUp, so it covers the
    // launch, the preloading and the screens above.
    EXPECT_EQ(countedMissing(), "");
}

TEST_F(ShippedAssetsTest, ABattleOfEachModeFindsEverythingAndTheCampaignDropsPickupsAndGems) {
    show(SCENE_PLANE_SELECT);
    // Stage index 0 goes with row 0 of the campaign's loading list, which is checked further down.
    UserInfo::getInstance()->curLevel = 0;
    battle(kCampaign);
    // The three drop checks stand before the other modes are played, so what they read comes from
    // the campaign battle.
    EXPECT_GT(weaponUpgradesSeen, 0) << "weapon upgrades drop";
    EXPECT_GT(highestWeaponLevel, 0) << "the fighter picks them up";
    EXPECT_GT(LevelData::getInstance()->getGemCount(), 0) << "gems drop";
    // Into the treasure stage from a running battle, as its portal goes, and back: the battle goes
    // on with what its loading loaded.
    enterBattle(kCampaign);
    show(SCENE_DUOBAO);
    stepSeconds(static_cast<float>(kBattleSeconds));
    // Asked while the treasure stage is still running, before the way back could load anything
    // again.
    for (int position = 0; const char* file = loadingListEntry(kCampaign, 0, position); ++position)
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isLoaded(file)) << file;
    show(SCENE_MAIN_GAME);
    UserInfo::getInstance()->laserTrapLevel = 0;
    battle(kLaserTrap);
    UserInfo::getInstance()->meteorShowerLevel = 0;
    battle(kMeteorShower);
    battle(kChallenge);
    EXPECT_EQ(countedMissing(), "");
}

}  // namespace
