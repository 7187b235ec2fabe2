/*
 * Starts the application the way the platform does and checks what the launch leaves behind: the
 * calls recorded by the two kits, the log lines, the view, the tables and the title scene. A test
 * first writes its settings file, environment or package folders, because launch() is what reads
 * them, and then compares the recorded state. Kit calls and environment variables are shared by
 * the whole process, so the fixture clears them before and after each test. Two parameterized
 * suites at the end load the build settings directly, without a launch, to pin down which values
 * are accepted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/AttributionKit.h"
#include "bridge/CrashReport.h"
#include "bridge/GameApplication.h"
#include "common/BuildSettings.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonSave.h"
#include "common/Upgrade.h"
#include "common/UserInfoKeys.h"
#include "engine/base/UserDefault.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "support/LocalHttpServer.h"
#include "support/ZipFiles.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/scene/SceneManagerFixture.h"

namespace {

using engine::Director;

// Well-formed values, which the tests expect to reach the kits unchanged. The second app id lets a
// test put different values in the file and in the environment.
constexpr const char* kAppId = "0a1b2c3d4e";
constexpr const char* kDevKey = "Abc123Def456Ghi789Jkl0";
constexpr const char* kOtherAppId = "fedcba9876";

// Drops the arguments, so that a test can compare the order of the calls as one list.
std::vector<std::string> methods(const KitCallLog& calls) {
    std::vector<std::string> names;
    for (const KitCall& call : calls) names.push_back(call.method);
    return names;
}

// Fixture with empty kit records and a log sink that collects each line in logLines.
class GameApplicationTest : public scenetest::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        CrashReport::reset();
        AttributionKit::reset();
        // The environment wins over the settings file, so a value left in the shell that runs the
        // tests would hide what writeKits() writes.
        unsetenv(BuildSettings::kCrashReportAppIdEnv);
        unsetenv(BuildSettings::kAttributionDevKeyEnv);
        previousSink = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's address, so it has to be replaced before the
        // fixture is gone.
        engine::setLogSink(previousSink);
        unsetenv(BuildSettings::kCrashReportAppIdEnv);
        unsetenv(BuildSettings::kAttributionDevKeyEnv);
        // The app-init entry creates the application on the heap, and nothing else in the fixture
        // deletes it.
        delete GameApplication::getInstance();
        CrashReport::reset();
        AttributionKit::reset();
        SceneFlowTest::TearDown();
    }

    // One setting has spaces around the equals sign and the other has none, and a comment line
    // comes first, so the reader has to cope with all three.
    void writeKits(const std::string& appId, const std::string& devKey) {
        tempDir().write(BuildSettings::kFileName, std::string("# kit settings of this build\n") +
                                                      BuildSettings::kCrashReportAppIdName + " = " + appId +
                                                      "\n" + BuildSettings::kAttributionDevKeyName + "=" +
                                                      devKey + "\n");
    }
    // The platform's start: the app-init entry, the GL attributes, the launch.
    GameApplication* launch() {
        // This call must come first, since it creates the instance that getInstance() returns on
        // the next line. The GL attributes follow before the launch, which may create the view.
        shmup_android_app_init(nullptr, nullptr);
        GameApplication* app = GameApplication::getInstance();
        app->initGLContextAttrs();
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        return app;
    }
    bool logMentions(const std::string& text) const {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> logLines;
    engine::LogSink previousSink;
};

TEST_F(GameApplicationTest, LaunchTalksToTheKitsInOrderWithTheBuildSettings) {
    writeKits(kAppId, kDevKey);
    launch();

    // The ASSERT stops the test here if calls are missing, as the lines below index into the list.
    ASSERT_EQ(CrashReport::calls().size(), 2u);
    EXPECT_EQ(CrashReport::calls()[0], (KitCall{"setAppVersion", {"2.0"}}));
    EXPECT_EQ(CrashReport::calls()[1].method, "initCrashReport");
    ASSERT_FALSE(CrashReport::calls()[1].args.empty());
    EXPECT_EQ(CrashReport::calls()[1].args[0], kAppId);

    // The whole list is compared, so an extra, missing or reordered call fails the test.
    std::vector<std::string> expected = {"stopTracking"};
#ifndef NDEBUG
    // The debug call is expected only in builds without NDEBUG, so the test and the application
    // must be built with the same setting.
    expected.push_back("setIsDebug");
#endif
    for (const char* m : {"setDevKey", "trackAppLaunch", "setOnConversionDataReceived",
                          "setOnConversionDataRequestFailure", "setOnAppOpenAttribution",
                          "setOnAppOpenAttributionFailure"})
        expected.push_back(m);
    // The title screen reports the very first launch.
    expected.push_back("trackEvent");
    EXPECT_EQ(methods(AttributionKit::calls()), expected);
    EXPECT_EQ(AttributionKit::calls()[0].args, std::vector<std::string>{"false"});
    // The calls are looked up by name because their positions shift: setDevKey is at index 1 in a
    // release build and at 2 in a debug build, after setIsDebug.
    for (const KitCall& call : AttributionKit::calls()) {
        if (call.method == "setIsDebug") {
            EXPECT_EQ(call.args, std::vector<std::string>{"true"});
        }
        if (call.method == "setDevKey") {
            EXPECT_EQ(call.args, std::vector<std::string>{kDevKey});
        }
    }
}

TEST_F(GameApplicationTest, KitSecretsAreNeverLogged) {
    // The file and the environment carry different app ids, so the test covers both the value that
    // is used and the one that is overridden.
    writeKits(kOtherAppId, kDevKey);
    setenv(BuildSettings::kCrashReportAppIdEnv, kAppId, 1);
    launch();
    // Conversion data makes the attribution callbacks log as well, so their lines are searched
    // along with those of the launch.
    ASSERT_TRUE(AttributionKit::deliverConversionData({{"af_status", engine::Value("Organic")}}));
    step(5);

    // The environment wins over the file.
    EXPECT_EQ(CrashReport::calls()[1].args[0], kAppId);
    // With an empty log the three checks below would pass without proving anything.
    EXPECT_FALSE(logLines.empty());
    EXPECT_FALSE(logMentions(kAppId));
    EXPECT_FALSE(logMentions(kOtherAppId));
    EXPECT_FALSE(logMentions(kDevKey));
}

TEST_F(GameApplicationTest, MalformedOrMissingKitSettingsAreNotUsedNorLogged) {
    // The key has 6 characters where the accepted one has 22. The app id in the next line has the
    // right length, 10, but letters and dashes outside hex, so it fails on its characters alone.
    const std::string shortKey = "abc123";
    writeKits("not-hex-at", shortKey);
    launch();
    // The kit is still started, with an empty id in place of the rejected one.
    EXPECT_EQ(CrashReport::calls()[1].args[0], "");
    for (const KitCall& call : AttributionKit::calls()) {
        if (call.method == "setDevKey") {
            EXPECT_EQ(call.args, std::vector<std::string>{""});
        }
    }
    EXPECT_FALSE(logMentions("not-hex-at"));
    EXPECT_FALSE(logMentions(shortKey));
    // The log names the setting that was rejected, which helps whoever set it, but not its value.
    EXPECT_TRUE(logMentions(BuildSettings::kCrashReportAppIdName));
}

TEST_F(GameApplicationTest, AppInitEntryLogsOneLineAndCreatesTheApplication) {
    shmup_android_app_init(nullptr, nullptr);
    EXPECT_NE(GameApplication::getInstance(), nullptr);
    // launch() is not called here, so the one line comes from the app-init entry alone.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("main"), std::string::npos);
}

TEST_F(GameApplicationTest, LaunchSetsUpTheViewTablesAndTitleScene) {
    Director* director = Director::getInstance();
    // Without a view the launch has to create its own. The statistics are switched on so that
    // finding them off afterwards shows that the launch did it.
    director->setOpenGLView(nullptr);
    director->setDisplayStats(true);
    launch();

    engine::GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), GameApplication::kViewName);
    EXPECT_EQ(view->getFrameSize().width, 480.f);
    EXPECT_EQ(view->getFrameSize().height, 854.f);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    for (const char* table : {"configs/template/Dail_all.json", "Dreamland/Door/SceneObj.json",
                              "configs/pk/pk_winOrLost_zhuanshi.json"})
        EXPECT_NE(JsonReader::GetInstance()->getJsonByFileName(table), nullptr) << table;

    ASSERT_NE(director->getRunningScene(), nullptr);
    // The director and the scene manager each keep the current scene, and the two must agree.
    EXPECT_EQ(director->getRunningScene()->getTag(), SCENE_LOGO);
    EXPECT_EQ(manager()->getCurScene(), SCENE_LOGO);

    // The two late search paths come last, in order.
    const std::vector<std::string>& paths = engine::FileUtils::getInstance()->getSearchPaths();
    // size() is unsigned, so with fewer than two paths the index below would wrap around.
    ASSERT_GE(paths.size(), 2u);
    EXPECT_TRUE(paths[paths.size() - 2].ends_with("assets/NewUI/"));
    EXPECT_TRUE(paths.back().ends_with("assets/NewUI/ShouYe/"));
}

// A new process as far as the tables go: no registry, record caches or player data yet, and
// only the search paths a new launch makes.
void forgetTablesAndPlayerData() {
    JsonReader::destroyInstance();
    Singleton<PlaneLevelUpLogicManager>::destroyForTests();  // it keeps rows of the registry
    Singleton<JsonSave>::destroyForTests();
    Upgrade::destroyInstance();
    UserInfo::destroyInstance();
    engine::UserDefault::destroyInstance();
    // With the list emptied, the first entry after the next launch is one that this launch added.
    engine::FileUtils::getInstance()->setSearchPaths({});
}

const std::string& goodsName(int id) {
    // The fallback is static because the function returns a reference. A name taken from a row is
    // valid only while the registry lives, so do not keep it across forgetTablesAndPlayerData().
    static const std::string none = "(no row)";
    // The cast is unchecked: the record type has to be the one the reader builds for this file.
    auto* row = static_cast<JsonReader::itemData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId("configs/Database_Goods.json", id));
    return row ? row->name : none;
}

std::string speedLabel(int id) {
    auto* row = static_cast<JsonReader::GameSpeedData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId("configs/gameData_speed.json", id));
    return row ? row->label : "(no row)";
}

constexpr const char* kShippedGoodsName = "Energy Pack";
// The first row holds the column header and the second the record: id 3 with the name in its third
// column. The shipped table has the same id under another name, so the name tells which file was
// read.
constexpr const char* kPackageGoods = R"([["id"],[3, 1, "Package Pack", "p.png", "", "", "", 1, 5]])";
constexpr const char* kShippedSpeedLabel = "challenge_0";
// Despite its name this is complete JSON. If a launch did read it, speed row 0 would show "half
// written" and not a parse failure, so the label check would catch it.
constexpr const char* kHalfWrittenSpeed = R"([["id"],[0, "half written", 1.0, 1.0, 1.0, 1.0]])";

TEST_F(GameApplicationTest, APackageSwappedInByOneRunIsWhatTheNextLaunchReads) {
    testkit::LocalHttpServer server;
    // The address has to be in the file before launch(), so that the version check goes to the
    // local server.
    tempDir().write(BuildSettings::kFileName, std::string(BuildSettings::kConfigServerName) + " = " + server.url("") + "\n");
    forgetTablesAndPlayerData();
    launch();
    // This check also makes the first run read the goods table before the package arrives, which
    // the same check after the download depends on.
    EXPECT_EQ(goodsName(3), kShippedGoodsName);

    // This run fetches a package; the tables it has read stay as they were read.
    server.serve(Upgrade::kVersionFilePath, "7");
    // The version and the package are both on the server before the player's version is set and
    // the worker is waited for, so the download finds them.
    server.serve(Upgrade::kPackagePath,
                 testkit::writeZip(writablePath() + "package.zip", {{"configs/Database_Goods.json", kPackageGoods}}));
    UserInfo::getInstance()->setGameVerson(GameApplication::kAppVersion);
    Upgrade::getInstance()->getAssetManager()->waitForWorker();
    step(2);
    // The rest of the test means nothing unless the package was taken, and the stored version 7
    // shows that it was.
    ASSERT_EQ(UserInfo::getInstance()->getStringKeyInfo(userkey::kGameVersion), "7");
    EXPECT_EQ(goodsName(3), kShippedGoodsName);

    // The next launch reads the package from its first table on; a second package that was cut
    // short while it was unpacked is not used, and goes.
    const std::string halfWritten = writablePath() + Upgrade::kStorageFolder + ".incoming";
    // The leftover is planted after the first run has finished its own update, so only the second
    // launch meets it.
    tempDir().write(std::string(Upgrade::kStorageFolder) + ".incoming/configs/gameData_speed.json", kHalfWrittenSpeed);
    // Ends the first run: the application goes, then the caches, and launch() creates both anew
    // from what is on disk.
    delete GameApplication::getInstance();
    forgetTablesAndPlayerData();
    launch();
    // The package folder must come before the shipped assets, since the first path that has a file
    // supplies it.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().front(),
              writablePath() + Upgrade::kStorageFolder + "/");
    EXPECT_EQ(goodsName(3), "Package Pack");
    // The finished package has no speed table, so the shipped label shows that the lookup went
    // past it and did not use the leftover folder.
    EXPECT_EQ(speedLabel(0), kShippedSpeedLabel);
    EXPECT_FALSE(std::filesystem::exists(halfWritten));
}

// Sets up the disk between the two renames: there is an ".old" and an ".incoming" folder but no
// package folder. "Package Pack" can then only come from ".old", and the shipped speed label shows
// that ".incoming" was passed over.
TEST_F(GameApplicationTest, ASwapCutShortBetweenItsRenamesFallsBackToThePreviousPackage) {
    // The previous package was moved aside and the new one never took its place.
    tempDir().write(std::string(Upgrade::kStorageFolder) + ".old/configs/Database_Goods.json", kPackageGoods);
    tempDir().write(std::string(Upgrade::kStorageFolder) + ".incoming/configs/gameData_speed.json", kHalfWrittenSpeed);
    forgetTablesAndPlayerData();
    launch();
    EXPECT_EQ(goodsName(3), "Package Pack");
    EXPECT_EQ(speedLabel(0), kShippedSpeedLabel);
    // The launch must also clear the ".old" name, so that the next swap can move a package there.
    EXPECT_FALSE(std::filesystem::exists(writablePath() + Upgrade::kStorageFolder + ".old"));
}

TEST_F(GameApplicationTest, ExistingViewKeepsItsFrameButTakesTheDesignSize) {
    engine::GLView* existing = Director::getInstance()->getOpenGLView();
    // Frame, design size and policy all differ from what a launch sets, so each check shows
    // whether the value was kept or replaced: the frame stays 1080 wide, while the design size
    // goes from 320 x 480 to 480 x 854.
    existing->setFrameSize(1080.f, 1920.f);
    existing->setDesignResolutionSize(320.f, 480.f, engine::ResolutionPolicy::SHOW_ALL);
    launch();
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), existing);
    EXPECT_EQ(existing->getFrameSize().width, 1080.f);
    EXPECT_EQ(existing->getDesignResolutionSize().width, 480.f);
    EXPECT_EQ(existing->getDesignResolutionSize().height, 854.f);
    EXPECT_EQ(existing->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
}

TEST_F(GameApplicationTest, BackgroundAndForegroundStopAndRestartDrawingAndReportLaunches) {
    GameApplication* app = launch();
    engine::Scene* title = Director::getInstance()->getRunningScene();
    // Forgets the calls made during the launch, so the list below holds only those of the two
    // rounds.
    AttributionKit::reset();
    // A second round shows that the pause can be repeated and that each return is reported as a
    // launch again.
    for (int round = 0; round < 2; ++round) {
        app->applicationDidEnterBackground();
        EXPECT_FALSE(Director::getInstance()->isAnimating());
        app->applicationWillEnterForeground();
        EXPECT_TRUE(Director::getInstance()->isAnimating());
    }
    EXPECT_EQ(methods(AttributionKit::calls()),
              (std::vector<std::string>{"didEnterBackground", "trackAppLaunch", "didEnterBackground",
                                        "trackAppLaunch"}));
    // Coming back resumes the same scene and does not start a new title screen.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), title);
}

TEST_F(GameApplicationTest, AttributionCallbacksOnlyLogWhatTheyGet) {
    launch();
    // Removes the launch's own lines, because the comparison below is exact.
    logLines.clear();
    ASSERT_TRUE(AttributionKit::deliverConversionData({{"media_source", engine::Value("store")}}));
    ASSERT_TRUE(AttributionKit::deliverAppOpenAttributionFailure({{"error", engine::Value("timeout")}}));
    // Conversion data logs a heading and then one "key - value" line per entry. The failure logs
    // its entry without a heading.
    EXPECT_EQ(logLines, (std::vector<std::string>{"appflyer------------------conversion data received",
                                                  "appflyer------------------media_source - store",
                                                  "appflyer------------------error - timeout"}));
}

// The text written after the equals sign, and the address that load() must return for it.
struct ServerCase {
    const char* setting;
    const char* expected;
};

// Takes the temporary folder from the scene fixture; no application is launched.
class BuildSettingsServerTest : public scenetest::SceneFlowTest,
                                public ::testing::WithParamInterface<ServerCase> {};

TEST_P(BuildSettingsServerTest, ServerAddressNeedsASchemeAHostAndAPort) {
    tempDir().write(BuildSettings::kFileName,
                    std::string(BuildSettings::kConfigServerName) + " = " + GetParam().setting + "\n");
    EXPECT_EQ(BuildSettings::load().configServer, GetParam().expected);
}

// A single trailing slash is accepted and dropped. A longer path, a missing port, a missing scheme
// or the ftp scheme rejects the whole value, and the default server is used.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BuildSettingsServerTest,
    ::testing::Values(ServerCase{"http://config.example:3001", "http://config.example:3001"},
                      ServerCase{"https://10.0.0.2:8443/", "https://10.0.0.2:8443"},
                      ServerCase{"", BuildSettings::kDefaultConfigServer},
                      ServerCase{"http://config.example", BuildSettings::kDefaultConfigServer},
                      ServerCase{"ftp://config.example:21", BuildSettings::kDefaultConfigServer},
                      ServerCase{"http://host:3001/plane", BuildSettings::kDefaultConfigServer},
                      ServerCase{"config.example:3001", BuildSettings::kDefaultConfigServer}));

// The setting is text, so that empty and malformed values can be tried too.
struct TimeoutCase {
    const char* setting;
    long expected;
};

class BuildSettingsTimeoutTest : public scenetest::SceneFlowTest,
                                 public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(BuildSettingsTimeoutTest, VersionTimeOutIsAWholeNumberOfMillisecondsInRange) {
    tempDir().write(BuildSettings::kFileName,
                    std::string(BuildSettings::kVersionTimeoutName) + " = " + GetParam().setting + "\n");
    EXPECT_EQ(BuildSettings::load().versionTimeoutMs, GetParam().expected);
}

// The upper limit is inclusive: 60000 is kept and 60001 is not. Bad values fall back to the
// default and are not clamped or cut, so "1.5" does not become 1 and "0" does not mean no limit.
INSTANTIATE_TEST_SUITE_P(
    Timeouts, BuildSettingsTimeoutTest,
    ::testing::Values(TimeoutCase{"250", 250}, TimeoutCase{"60000", 60000},
                      TimeoutCase{"", BuildSettings::kDefaultVersionTimeoutMs},
                      TimeoutCase{"0", BuildSettings::kDefaultVersionTimeoutMs},
                      TimeoutCase{"60001", BuildSettings::kDefaultVersionTimeoutMs},
                      TimeoutCase{"1.5", BuildSettings::kDefaultVersionTimeoutMs},
                      TimeoutCase{"-20", BuildSettings::kDefaultVersionTimeoutMs}));

}  // namespace
