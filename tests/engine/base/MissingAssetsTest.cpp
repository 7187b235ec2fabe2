/*
 * Checks that a lookup which finds nothing is reported one time under its asset kind, while one
 * that succeeds leaves no report. The fixture points file lookups at a temporary folder and
 * collects log lines; the tests write small files there, call engine entry points and then read
 * the MissingAssets singleton. A table of lookups drives the entry points with a present and an
 * absent name. The singletons keep state between calls, so the fixture resets them around a test
 * and the table loop resets the reports for each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/AssetManifest.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/media/ParticleSystemQuad.h"
#include "engine/media/Sprite3D.h"
#include "engine/media/VideoPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MissingAssetsTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Reports left by an earlier test would suppress or add to the ones counted here.
        MissingAssets::destroyInstance();
        SimpleAudioEngine::getInstance()->reset();
        FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
        // The sink captures this, so TearDown has to put the old one back before the fixture goes
        // away.
        previous = setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        setLogSink(previous);
        MissingAssets::destroyInstance();
        ArmatureDataManager::destroyInstance();
        SimpleAudioEngine::getInstance()->reset();
        EngineTest::TearDown();
    }
    MissingAssets* missing() { return MissingAssets::getInstance(); }

    std::vector<std::string> lines;
    LogSink previous;
};

TEST_F(MissingAssetsTest, EachAssetIsLoggedOnceAndCounted) {
    EXPECT_TRUE(missing()->report(AssetKind::FRAME, "a.png"));
    EXPECT_FALSE(missing()->report(AssetKind::FRAME, "a.png"));
    EXPECT_TRUE(missing()->report(AssetKind::PICTURE, "a.png")) << "another kind is another asset";
    EXPECT_EQ(missing()->count(), 2u);
    EXPECT_EQ(lines, (std::vector<std::string>{"missing asset: frame a.png", "missing asset: picture a.png"}));
    EXPECT_TRUE(missing()->wasReported(AssetKind::PICTURE, "a.png"));
    EXPECT_FALSE(missing()->wasReported(AssetKind::ATLAS, "a.png"));
    EXPECT_EQ(assertFailureCount(), 0);
}

// Each engine entry point asks for an asset that is absent, then for one the folder or the
// manifest supplies: only the absent one is reported, under its kind, however often it is asked.
struct Lookup {
    const char* label;
    AssetKind kind;
    const char* absentName;  // reported as this name
    // Wraps the entry point; some lambdas of the table capture local pointers by reference and so
    // are valid only inside that test.
    std::function<void(const char* name)> ask;
    const char* presentName;  // a file or manifest entry of the test folder
};

// These entries have no files behind them: the manifest alone makes the picture, video, sound and
// model count as present.
const char* const kManifest = R"({
    "textures": {"listed.png": [8, 8]},
    "videos": {"listed.3gp": 2},
    "sounds": {"audio/listed.ogg": 0.5},
    "models": {"3dmodel/listed.c3b": [100, 100]}})";

// An atlas with the single 8 by 8 frame here.png, so that name is found once the atlas is loaded.
const char* const kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>here.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>
</dict></dict></plist>
)";

TEST_F(MissingAssetsTest, EveryKindOfLookupReportsOnlyWhatIsAbsent) {
    tempDir().write(AssetManifest::kFileName, kManifest);
    tempDir().write("here.plist", kAtlas);
    tempDir().write("here.armature.json", R"({"name": "here"})");
    tempDir().write("here.csb.json", R"({"children": [{"type": "Button", "name": "Button_1"}]})");
    tempDir().write("particle/here.plist", "<plist><dict><key>maxParticles</key><integer>4</integer></dict></plist>");
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Loaded before the loop because the frame row asks for here.png by name and does not load an
    // atlas itself.
    frames->addSpriteFramesWithFile("here.plist");
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    // The absent name is the one in the report, which can differ from the file asked for: the
    // armature file row loads gone.ExportJson and is reported as gone.
    const std::vector<Lookup> lookups = {
        {"frame", AssetKind::FRAME, "gone.png", [&](const char* n) { frames->getSpriteFrameByName(n); }, "here.png"},
        {"atlas", AssetKind::ATLAS, "gone.plist", [&](const char* n) { frames->addSpriteFramesWithFile(n); },
         "here.plist"},
        {"picture", AssetKind::PICTURE, "gone.png", [](const char* n) { TextureCache::getInstance()->addImage(n); },
         "listed.png"},
        {"armature file", AssetKind::ARMATURE, "gone",
         [](const char* n) { ArmatureDataManager::getInstance()->addArmatureFileInfo(std::string(n) + ".ExportJson"); },
         "here"},
        {"armature name", AssetKind::ARMATURE, "unloaded", [](const char* n) { Armature::create(n); }, "here"},
        {"layout", AssetKind::LAYOUT, "gone.csb", [](const char* n) { LayoutReader::createNode(n); }, "here.csb"},
        {"effect", AssetKind::SOUND, "audio/gone.ogg", [&](const char* n) { audio->playEffect(n); },
         "audio/listed.ogg"},
        {"music", AssetKind::SOUND, "audio/gone.mp3", [&](const char* n) { audio->playBackgroundMusic(n, true); },
         "audio/listed.ogg"},
        {"video", AssetKind::VIDEO, "gone.3gp", [](const char* n) { VideoPlayer::create()->setFileName(n); },
         "listed.3gp"},
        {"particle", AssetKind::PARTICLE, "particle/gone.plist", [](const char* n) { ParticleSystemQuad::create(n); },
         "particle/here.plist"},
        {"model", AssetKind::MODEL, "3dmodel/gone.c3b", [](const char* n) { Sprite3D::create(n); },
         "3dmodel/listed.c3b"},
    };
    for (const Lookup& l : lookups) {
        // Starts each row from zero, so the counts 0 and 1 below belong to this row alone.
        MissingAssets::destroyInstance();
        // Armature::create looks up loaded data by name, so here must be loaded before the
        // armature name row asks for it.
        if (l.kind == AssetKind::ARMATURE) ArmatureDataManager::getInstance()->addArmatureFileInfo("here.ExportJson");
        l.ask(l.presentName);
        EXPECT_EQ(missing()->count(), 0u) << l.label << ": " << l.presentName;
        l.ask(l.absentName);
        l.ask(l.absentName);
        EXPECT_EQ(missing()->count(), 1u) << l.label;
        EXPECT_TRUE(missing()->wasReported(l.kind, l.absentName)) << l.label;
    }
    EXPECT_EQ(assertFailureCount(), 0) << "a missing asset is not a damaged one";
}

TEST_F(MissingAssetsTest, WidgetsALenientLayoutMakesAreNamedByLayoutAndPath) {
    tempDir().write("strict.csb.json", R"({"children": [{"type": "Button", "name": "Button_1"}]})");
    // The layout file does not exist, yet a node comes back, and seeking a path in it makes the
    // widgets on the way.
    Node* lenient = LayoutReader::createNode("absent.csb");
    ui::seek<ui::Button>(lenient, "Panel_1/Button_2");
    ui::seek<ui::Button>(lenient, "Panel_1/Button_2");
    Node* strict = LayoutReader::createNode("strict.csb");
    ui::seek<ui::Button>(strict, "Button_1");
    // Two seeks of the same path leave one entry per path step, Panel_1 and then Panel_1/Button_2,
    // each prefixed with the layout's name. The button found in strict.csb adds nothing.
    EXPECT_EQ(missing()->reported(),
              (std::set<std::pair<AssetKind, std::string>>{{AssetKind::LAYOUT, "absent.csb"},
                                                           {AssetKind::WIDGET, "absent.csb/Panel_1"},
                                                           {AssetKind::WIDGET, "absent.csb/Panel_1/Button_2"}}));
}

}  // namespace
