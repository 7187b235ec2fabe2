/*
 * Checks the update of the configuration tables against a local HTTP server. Every test starts
 * with version 5 and an old table in the storage folder, then serves a version text and usually a
 * package. Reporting the app version makes the game compare versions, download the package when
 * the server's differs, and swap its tables in. The tests then read the table on disk, the stored
 * version and the number of package requests: a refused or failed package must leave table and
 * version as they were, so that a later report can try again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/BuildSettings.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/Upgrade.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/ZipFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeldVersion = "5";
// Tables are lists of rows, the first holding the column names. Old and new differ in one cell, so
// comparing the file's text tells which one is in place.
constexpr const char* kOldTable = R"([["id","name"],[1,"old"]])";
constexpr const char* kNewTable = R"([["id","name"],[1,"new"]])";
constexpr const char* kTableName = "configs/Database_Goods.json";
constexpr long kTestVersionTimeoutMs = 200;

using Entry = testkit::ZipEntry;

std::string readFile(const std::string& path) { return testkit::readWholeFile(path); }

class UpgradeTest : public testkit::EngineTest {
protected:
    // The singletons go first, so nothing is carried over from an earlier test, and they are next
    // asked for once the settings file has been written.
    void SetUp() override {
        testkit::EngineTest::SetUp();
        Upgrade::destroyInstance();
        UserInfo::destroyInstance();
        // The build's settings point the game at the test's server and keep a stalled version
        // fetch short.
        tempDir().write(BuildSettings::kFileName,
                        std::string(BuildSettings::kConfigServerName) + " = " + server.url("") + "\n" +
                            BuildSettings::kVersionTimeoutName + " = " + std::to_string(kTestVersionTimeoutMs) +
                            "\n");
        // A previous update left version 5 and its tables.
        storage = writablePath() + Upgrade::kStorageFolder;
        tempDir().write(std::string(Upgrade::kStorageFolder) + "/" + kTableName, kOldTable);
        holdVersion(kHeldVersion);
    }
    void TearDown() override {
        Upgrade::destroyInstance();
        UserInfo::destroyInstance();
        testkit::EngineTest::TearDown();
    }

    // Sets the version in memory and in the store, since the tests check both. It does not go
    // through setGameVerson, which would start an update.
    static void holdVersion(const std::string& version) {
        UserInfo* user = UserInfo::getInstance();
        user->gameVerson = version;
        user->setStringUserInfo(userkey::kGameVersion, version);
    }
    static std::string storedVersion() { return UserInfo::getInstance()->getStringKeyInfo(userkey::kGameVersion); }

    // Serves a zip of the entries; no entries serves a body that is not a zip at all.
    void servePackage(const std::vector<Entry>& entries) {
        if (entries.empty()) {
            server.serve(Upgrade::kPackagePath, "this is not a zip file");
            return;
        }
        server.serve(Upgrade::kPackagePath, testkit::writeZip(writablePath() + "package.zip", entries));
    }

    // Runs the update as the app-version report does and lets its notices arrive.
    void runUpdate() {
        // This call checks the server's version and may start the download. The worker must end
        // before the steps, or its notices could still be missing when the test looks.
        UserInfo::getInstance()->setGameVerson("2.0");  // the app's version text is not used
        Upgrade::getInstance()->getAssetManager()->waitForWorker();
        step(2);
    }
    std::string tableText() const { return readFile(storage + "/" + kTableName); }
    int packageRequests() const { return server.requestCount(Upgrade::kPackagePath); }

    // A member, so it runs before SetUp needs its address and until TearDown has destroyed the
    // updater.
    testkit::LocalHttpServer server;
    std::string storage;
};

TEST_F(UpgradeTest, UsesTheConfiguredServerAndAnOwnerOnlyFolderSearchedFirst) {
    // Without the folder left by SetUp, the permissions checked below are those the updater itself
    // gives. 0700 lets the owner alone read, write and enter it.
    fs::remove_all(storage);
    Upgrade* upgrade = Upgrade::getInstance();
    EXPECT_EQ(upgrade->getVersionFileUrl(), server.url("/plane/verson.txt"));
    EXPECT_EQ(upgrade->getPackageUrl(), server.url("/plane/configs.zip"));
    EXPECT_EQ(upgrade->getStoragePath(), storage);
    struct stat info {};
    ASSERT_EQ(::stat(storage.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().front(), storage + "/");
}

TEST_F(UpgradeTest, NewVersionSwapsTheTablesInAndThenStoresTheVersion) {
    // Only the part before the underscore counts: "7_2024" is stored as "7".
    server.serve(Upgrade::kVersionFilePath, "7_2024");
    servePackage({{kTableName, kNewTable}, {"configs/level/Level_fontInfo.json", "[]"}});
    runUpdate();

    EXPECT_EQ(tableText(), kNewTable);
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename(kTableName), storage + "/" + kTableName);
    EXPECT_TRUE(fs::exists(storage + "/configs/level/Level_fontInfo.json"));
    EXPECT_EQ(storedVersion(), "7");
    EXPECT_EQ(UserInfo::getInstance()->gameVerson, "7");
}

TEST_F(UpgradeTest, OnlyTheConfigurationTablesOfAPackageAreTaken) {
    server.serve(Upgrade::kVersionFilePath, "7");
    // Entries that are not JSON tables under configs are left out, yet the rest of the package is
    // still taken. The refused packages further down are dropped whole.
    servePackage({{kTableName, kNewTable},
                  {"libgame.so", "binary"},
                  {"configs/readme.txt", "notes"},
                  {"NewUI/loading.csb.json", "{}"}});
    runUpdate();

    EXPECT_EQ(tableText(), kNewTable);
    EXPECT_FALSE(fs::exists(storage + "/libgame.so"));
    EXPECT_FALSE(fs::exists(storage + "/configs/readme.txt"));
    EXPECT_FALSE(fs::exists(storage + "/NewUI"));
    EXPECT_EQ(storedVersion(), "7");
}

struct BadPackage {
    const char* what;
    std::vector<Entry> entries;
};

// Runs the test below once for each bad package, each time with its own server and a fresh version
// 5.
class UpgradeRefusedTest : public UpgradeTest, public ::testing::WithParamInterface<BadPackage> {};

TEST_P(UpgradeRefusedTest, KeepsTheOldTablesAndVersionAndTriesAgainLater) {
    server.serve(Upgrade::kVersionFilePath, "7_2024");
    servePackage(GetParam().entries);
    runUpdate();
    // Most of these packages also carry a good new table; it must not arrive either, since a
    // package is taken whole or not at all.
    EXPECT_EQ(tableText(), kOldTable);
    EXPECT_EQ(storedVersion(), kHeldVersion);
    EXPECT_EQ(UserInfo::getInstance()->gameVerson, kHeldVersion);
    // Two steps up from configs is the folder that holds the storage folder, where
    // "configs/../../evil.json" would land.
    EXPECT_FALSE(fs::exists(writablePath() + "evil.json"));

    // The next report of the app version tries again and takes a good package.
    servePackage({{kTableName, kNewTable}});
    runUpdate();
    EXPECT_EQ(tableText(), kNewTable);
    EXPECT_EQ(storedVersion(), "7");
}

INSTANTIATE_TEST_SUITE_P(
    Packages, UpgradeRefusedTest,
    ::testing::Values(BadPackage{"bad JSON", {{kTableName, kNewTable}, {"configs/broken.json", "[[1,"}}},
                      BadPackage{"not a table", {{kTableName, R"({"id":1})"}}},
                      BadPackage{"parent folder", {{kTableName, kNewTable}, {"configs/../../evil.json", "[]"}}},
                      BadPackage{"absolute path", {{"/tmp/evil.json", "[]"}, {kTableName, kNewTable}}},
                      BadPackage{"link", {{"configs/link.json", "/etc/passwd", true}, {kTableName, kNewTable}}},
                      BadPackage{"not a zip", {}}),
    [](const ::testing::TestParamInfo<BadPackage>& package) {
        // Test names may hold only letters, digits and underscores, so "bad JSON" becomes
        // "bad_JSON".
        std::string name = package.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(UpgradeTest, MissingPackageKeepsTheOldTablesAndVersion) {
    server.serve(Upgrade::kVersionFilePath, "7");
    runUpdate();
    // One request shows that the new version was noticed and the download tried, so the old table
    // stayed because the download failed.
    EXPECT_EQ(packageRequests(), 1);
    EXPECT_EQ(tableText(), kOldTable);
    EXPECT_EQ(storedVersion(), kHeldVersion);
}

TEST_F(UpgradeTest, OversizedPackageIsRefused) {
    server.serve(Upgrade::kVersionFilePath, "7");
    // Spaces between the brackets keep this a valid empty list, like the "[]" accepted above, so
    // its size is the only thing against it.
    servePackage({{kTableName, "[" + std::string(Upgrade::kMaxPackageBytes, ' ') + "]"}});
    runUpdate();
    EXPECT_EQ(tableText(), kOldTable);
    EXPECT_EQ(storedVersion(), kHeldVersion);
}

TEST_F(UpgradeTest, SameVersionBeforeTheUnderscoreStartsNothing) {
    server.serve(Upgrade::kVersionFilePath, std::string(kHeldVersion) + "_anything");
    // A good package is on offer, so zero requests can only come from the equal versions.
    servePackage({{kTableName, kNewTable}});
    EXPECT_EQ(Upgrade::getInstance()->checkServerVerson(), "");
    runUpdate();
    EXPECT_EQ(packageRequests(), 0);
    EXPECT_EQ(tableText(), kOldTable);
}

TEST_F(UpgradeTest, EmptyOrMissingVersionTextWritesNothing) {
    servePackage({{kTableName, kNewTable}});
    runUpdate();  // no version file on the server
    // The first run finds no version file, the second an empty one; both must count as no new
    // version.
    server.serve(Upgrade::kVersionFilePath, "");
    runUpdate();
    EXPECT_EQ(packageRequests(), 0);
    EXPECT_EQ(storedVersion(), kHeldVersion);
    EXPECT_EQ(UserInfo::getInstance()->gameVerson, kHeldVersion);
}

TEST_F(UpgradeTest, FirstLaunchDownloadsAnyVersion) {
    // An empty held version stands for a game that has never updated, so even "1", lower than the
    // usual 5, is downloaded.
    holdVersion("");
    server.serve(Upgrade::kVersionFilePath, "1");
    servePackage({{kTableName, kNewTable}});
    runUpdate();
    EXPECT_EQ(storedVersion(), "1");
}

// A version fetch that gets no answer gives up within its overall time-out instead of holding
// the main thread.
TEST_F(UpgradeTest, StalledVersionFetchGivesUp) {
    server.stall(Upgrade::kVersionFilePath);
    // The settings from SetUp limit this wait to 200 ms; giving up returns the same empty text as
    // finding nothing new.
    EXPECT_EQ(Upgrade::getInstance()->checkServerVerson(), "");
    EXPECT_EQ(storedVersion(), kHeldVersion);
}

}  // namespace
