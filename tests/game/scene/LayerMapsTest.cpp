// The scrolling background: the map set each mode and stage gets, its speed from the speed
// row (1.0 without one), the parallax steps in numbers, the tile wrap (none for a flat tile),
// the easing back from the fly-in speed, and the decoration and model cycles.
#include <gtest/gtest.h>

#include "Braid/BraidData.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/media/Sprite3D.h"
#include "engine/platform/FileUtils.h"
#include "scene/LayerMaps.h"
#include "support/EngineFixture.h"

namespace {

// Passed as the table id when SetUp registers the speed file, so lookups by this id reach the
// sample rows.
constexpr int kSpeedTableId = 12;

// Each test starts from a new UserInfo and a reset BraidData, because both are singletons that
// would carry mode, stage and braid state from one test into the next. A test sets these before it
// calls make(), since the map set is already chosen when make() returns.
class LayerMapsTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UserInfo::destroyInstance();
        BraidData::getInstance()->resetData();
        // Registered before a LayerMaps exists, so that the speed row can be found when one is
        // made.
        JsonReader::GetInstance()->regisiterFile("configs/gameData_speed.json", kSpeedTableId);
        scene = engine::Scene::create();
        runScene(scene);
    }
    void TearDown() override {
        BraidData::getInstance()->resetData();
        EngineTest::TearDown();
    }
    static UserInfo* user() { return UserInfo::getInstance(); }
    LayerMaps* make() {
        LayerMaps* maps = LayerMaps::create();
        scene->addChild(maps);
        return maps;
    }
    // The layer list is indexed by layer tag. Layers move down, so a scrolled layer has a negative
    // y.
    static float layerY(LayerMaps* maps, size_t tag) { return maps->getMapLayers()[tag]->getPositionY(); }

    engine::Scene* scene = nullptr;
};

TEST_F(LayerMapsTest, EachModeAndStageGetsItsMapSet) {
    struct Case {
        int mode;
        int stage;
        int tier;
        // Cast to BRAID_STATE. With 1 instead of 0, stage 5 gets map set 9 rather than 12, as the
        // last case shows against the fifth.
        int identify;
        int mapId;
        size_t layers;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, 4},  {0, 1, 0, 0, 7, 1},  {0, 2, 0, 0, 2, 6},   {0, 3, 0, 0, 5, 1},
        {0, 5, 0, 0, 12, 1}, {0, 27, 0, 0, 12, 1}, {0, 31, 0, 0, 2, 6}, {0, 40, 0, 0, 1, 4},
        {1, 0, 0, 0, 1, 4},  {1, 0, 2, 0, 2, 6},  {2, 0, 0, 0, 1, 4},   {3, 0, 0, 0, 2, 6},
        {0, 5, 0, 1, 9, 1},
    };
    // Every case writes mode, stage, tier and braid state, even the ones it leaves at 0, because
    // the singletons keep what the previous case set.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " stage " << c.stage << " tier " << c.tier);
        user()->setGameMode(c.mode);
        user()->curLevel = c.stage;
        user()->challengeTier = c.tier;
        BraidData::getInstance()->setBraidIdentify(static_cast<BraidData::BRAID_STATE>(c.identify));
        LayerMaps* maps = make();
        EXPECT_EQ(user()->getCurMapID(), c.mapId);
        EXPECT_EQ(maps->getMapLayers().size(), c.layers);
        for (size_t t = 0; t < c.layers; ++t) {
            EXPECT_EQ(maps->getMapLayers()[t]->getTag(), static_cast<int>(t));
            // Layer 0 sits at z 0 and the others at 3, which leaves a place between them for the
            // models at z 2.
            EXPECT_EQ(maps->getMapLayers()[t]->getLocalZOrder(), t == 0 ? 0 : 3);
        }
        EXPECT_EQ(maps->getStar1() != nullptr, c.mapId == 7);
        EXPECT_EQ(maps->getIceberg1() != nullptr, c.mapId == 12);
        maps->removeFromParent();
    }
}

// Distance is layer speed x speed times x seconds. The laser trap moves its four layers alike,
// while the campaign layers spread out by tag: layer 3 goes 10 x 31 x 2 x 0.1 = 62 points down,
// layer 0 only 10 x 1 x 2 x 0.1 = 2.
TEST_F(LayerMapsTest, LayersScrollAtTheirParallaxSpeedTimesTheSpeedFactor) {
    // Laser trap difficulty 1: row 5, factor 1.0 x 1.2; every layer at 100 x 1.2.
    user()->setGameMode(2);
    user()->laserTrapLevel = 1;
    LayerMaps* maps = make();
    EXPECT_FLOAT_EQ(maps->getBgSpeedFactor(), 1.2f);
    EXPECT_FLOAT_EQ(maps->getBgSpeed(), 120.f);
    maps->setCanBgMove(true);
    maps->moveBackgroundShow(0.5f);
    for (size_t t = 0; t < 4; ++t) EXPECT_FLOAT_EQ(layerY(maps, t), -60.f) << t;
    maps->removeFromParent();

    // Campaign stage index 0 (row 10, factor 1): map set 1, 10 x (t x 10 + 1) points a second.
    user()->setGameMode(0);
    user()->curLevel = 0;
    maps = make();
    maps->setCanBgMove(true);
    maps->setSpeedTimes(2.f);
    maps->moveBackgroundShow(0.1f);
    const float expected[] = {-2.f, -22.f, -42.f, -62.f};
    for (size_t t = 0; t < 4; ++t) EXPECT_FLOAT_EQ(layerY(maps, t), expected[t]) << t;
}

// Campaign rows start at 10, so stage 40 looks for row 50. Without that row the factor falls back
// to 1, and map set 1 keeps its own 10 points a second.
TEST_F(LayerMapsTest, AMissingSpeedRowScrollsAtTheMapSetsOwnSpeed) {
    user()->setGameMode(0);
    user()->curLevel = 40;  // row 50: not in the sample table
    LayerMaps* maps = make();
    EXPECT_FLOAT_EQ(maps->getBgSpeedFactor(), 1.f);
    EXPECT_FLOAT_EQ(maps->getBgSpeed(), 10.f);
}

// The layer itself scrolls down without end, and a tile that has left the view is raised by two
// tile heights inside the layer. Tile 2 starts at h and ends at 3h, so the two tiles take turns on
// top.
TEST_F(LayerMapsTest, TheLowerTileLeapfrogsTheOtherAndStillTilesOnlyScroll) {
    user()->setGameMode(0);
    user()->curLevel = 1;  // map set 7: one layer, 20 points a second
    LayerMaps* maps = make();
    const float h = maps->getTileHeight();
    ASSERT_GT(h, 0.f);
    engine::Layer* layer = maps->getMapLayers()[0].get();
    engine::Node* tile1 = layer->getChildByTag(LayerMaps::kTile1);
    engine::Node* tile2 = layer->getChildByTag(LayerMaps::kTile2);
    EXPECT_FLOAT_EQ(tile2->getPositionY(), h);

    maps->moveBackgroundShow(10.f);
    EXPECT_FLOAT_EQ(layerY(maps, 0), 0.f) << "nothing moves before movement is switched on";
    maps->setCanBgMove(true);
    // Past one tile height: tile 1 goes on top of tile 2.
    const float seconds = (h + 1.f) / 20.f;
    maps->moveBackgroundShow(seconds);
    EXPECT_FLOAT_EQ(tile1->getPositionY(), 2.f * h);
    EXPECT_FLOAT_EQ(tile2->getPositionY(), h);
    // Past two: tile 2 goes on top again.
    maps->moveBackgroundShow(h / 20.f);
    EXPECT_FLOAT_EQ(tile2->getPositionY(), 3.f * h);
}

TEST_F(LayerMapsTest, AFlatTileScrollsWithoutWrapping) {
    // Half a point high: its height truncates to 0, which cannot be a wrap distance.
    tempDir().write("manifest.json", R"({"textures": {"bg/bg_7/map_7_0.jpg": [480, 0.5]}})");
    // The search path has to be in place before make(), which reads the tile size. The height
    // check below confirms that the half-point tile was really picked up.
    engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
    user()->setGameMode(0);
    user()->curLevel = 1;
    LayerMaps* maps = make();
    ASSERT_LT(maps->getTileHeight(), 1.f);
    maps->setCanBgMove(true);
    maps->moveBackgroundShow(1.f);
    maps->moveBackgroundShow(1.f);
    // Two moves of 1 s at 20 points a second add up, with no wrap in between.
    EXPECT_FLOAT_EQ(layerY(maps, 0), -40.f);
}

// Each tick of 0.05 s takes 0.45 off the speed times. From 1.2 a full step would give 0.75, so the
// fifth tick stops at 1, and the sixth entry checks that it stays there.
TEST_F(LayerMapsTest, TheFlyInSpeedEasesBackToOneInFiveTicks) {
    LayerMaps* maps = make();
    maps->returnNormalSpeedScale();
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(maps->getSpeedTimes(), 1.f) << "already normal: nothing scheduled";

    maps->setSpeedTimes(LayerMaps::kFlyInSpeedTimes);
    maps->returnNormalSpeedScale();
    const float ticks[] = {2.55f, 2.1f, 1.65f, 1.2f, 1.f, 1.f};
    for (float expected : ticks) {
        stepSeconds(0.05f);
        EXPECT_NEAR(maps->getSpeedTimes(), expected, 1e-5f);
    }
}

// The star and the models wait until doPartsFlutter(), then run on delays, so the test steps past
// the longest delay instead of expecting an exact moment.
TEST_F(LayerMapsTest, DecorationsAndModelsCycleOnceTheirFlutterStarts) {
    user()->setGameMode(0);
    user()->curLevel = 1;  // map set 7: the star and four models
    LayerMaps* maps = make();
    ASSERT_EQ(maps->getModels().size(), 4u);
    EXPECT_EQ(maps->getModels()[0].model->getLocalZOrder(), 2);
    EXPECT_FALSE(maps->getModels()[0].model->isVisible());
    stepSeconds(1.f);
    EXPECT_EQ(maps->getStar1State(), LayerMaps::kIdle) << "no cycle before the flutter";

    maps->doPartsFlutter();
    // A move of 0 s covers no distance, so the star can be seen armed before anything has shifted.
    maps->moveBackgroundShow(0.f);
    EXPECT_EQ(maps->getStar1State(), LayerMaps::kArmed);
    stepSeconds(6.1f);
    EXPECT_EQ(maps->getStar1State(), LayerMaps::kScrolling) << "at most 1 + 5 s later";
    const float top = maps->getStar1()->getPositionY();
    EXPECT_GT(top, engine::Director::getInstance()->getVisibleSize().height);
    // The star falls at 1.2 x bgSpeed even with the tiles held.
    maps->moveBackgroundShow(1.f);
    EXPECT_FLOAT_EQ(maps->getStar1()->getPositionY(), top - 1.2f * maps->getBgSpeed());
    EXPECT_FLOAT_EQ(maps->getMapLayers()[0]->getPositionY(), 0.f);

    stepSeconds(7.1f);
    // Which model is shown is not fixed here, so the check follows the current index instead of
    // naming one of the four.
    const _Model3DInfo& model = maps->getModels()[static_cast<size_t>(maps->getCurModelIndex())];
    EXPECT_EQ(model.state, LayerMaps::kScrolling);
    EXPECT_TRUE(model.model->isVisible());
}

}  // namespace
