/*
 * Runs whole package updates against a local server and looks at the folder left behind. A test
 * serves a zip, calls update, and lets finish wait for the worker and step the engine so that the
 * notices reach the recorder. A good package replaces the download folder entirely, while a
 * refused one must leave the old table in place and no staging folder beside it. The fixture's
 * old.json is the witness in both directions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Director.h"
#include "engine/network/PackageDownloader.h"
#include "engine/platform/FileUtils.h"
#include "engine/network/DownloadFixture.h"
#include "support/ZipFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Entry = testkit::ZipEntry;
using testkit::readWholeFile;

std::string makeZip(const std::string& path, const std::vector<Entry>& entries) {
    return testkit::writeZip(path, entries);
}

// The name goes into the XML unescaped, so it must not contain markup characters such as < or &.
std::string list(const std::string& name) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>name</key><string>" + name +
           "</string></dict></plist>";
}

using downloadtest::Recorder;

class PackageDownloaderTest : public downloadtest::DownloadTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the folder and sets the paths the tests
        // build on. The version text is then the default answer, which a test can override, as the
        // stalled one does.
        downloadtest::DownloadTest::SetUp();
        server.serve("/plane/verson.txt", "7_beta");
    }
    // This overload hides the base make(Recorder&), so the call has to name the base class.
    std::unique_ptr<PackageDownloader> make() { return DownloadTest::make(recorder); }
    Recorder recorder;
};

TEST_F(PackageDownloaderTest, GoodPackageReplacesTheFolderWhole) {
    // The zip also carries a bare folder entry, listed after a file inside that folder; it must
    // not make the update fail.
    server.serve("/plane/configs.zip",
                 makeZip(root + "good.zip", {{"configs/a.json", "[[\"id\"],[1]]"}, {"configs/", ""}}));
    auto d = make();
    EXPECT_EQ(d->getServerVerson(), "7_beta");
    ASSERT_TRUE(d->update());
    finish(*d);
    EXPECT_EQ(recorder.successes, 1);
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_EQ(readWholeFile(storage + "/configs/a.json"), "[[\"id\"],[1]]");
    // The package has no old.json, so its absence shows that the folder was replaced and not
    // merged.
    EXPECT_FALSE(fs::exists(storage + "/old.json"));
    EXPECT_EQ(d->getVersion(), "7_beta");
    EXPECT_FALSE(fs::exists(storage + ".incoming"));
}

TEST_F(PackageDownloaderTest, APropertyListThePackageBringsIsFoundOnceItIsIn) {
    FileUtils* files = FileUtils::getInstance();
    // FileUtils is a shared instance, so the paths are kept here and put back at the end for later
    // tests.
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    const std::string shipped = root + "shipped/";
    fs::create_directories(shipped);
    std::ofstream(shipped + "fx.plist") << list("shipped");
    // The download folder comes before the shipped one, so a file from the package wins as soon as
    // it exists.
    files->setSearchPaths({storage, shipped});
    auto nameNow = [files] {
        auto map = files->getSharedValueMapFromFile("fx.plist");
        auto it = map->find("name");
        return it == map->end() ? std::string() : it->second.asString();
    };
    // This lookup before the update matters: an answer remembered from it must not outlive the
    // installation.
    EXPECT_EQ(nameNow(), "shipped");
    server.serve("/plane/configs.zip", makeZip(root + "fx.zip", {{"fx.plist", list("package")}}));
    auto d = make();
    EXPECT_EQ(d->getServerVerson(), "7_beta");
    ASSERT_TRUE(d->update());
    finish(*d);
    EXPECT_EQ(recorder.successes, 1);
    EXPECT_EQ(nameNow(), "package");
    files->setSearchPaths(searchPaths);
}

TEST_F(PackageDownloaderTest, FailedOrRefusedPackagesKeepTheOldFolder) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;  // empty: the package is missing on the server
        int error;
    } cases[] = {
        {"missing package", {}, PackageDownloader::kNetwork},
        {"parent escape", {{"configs/a.json", "[]"}, {"../evil.json", "[]"}}, PackageDownloader::kUncompress},
        {"nested escape", {{"configs/../../evil.json", "[]"}}, PackageDownloader::kUncompress},
        {"absolute", {{"/tmp/evil.json", "[]"}}, PackageDownloader::kUncompress},
        {"link", {{"configs/link.json", "/etc/passwd", true}}, PackageDownloader::kUncompress},
    };
    for (const Case& c : cases) {
        // Assigned in place, so notices from the previous case don't count in this one.
        recorder = Recorder{};
        // A missing package is asked for at a path the server answers with 404.
        auto d = std::make_unique<PackageDownloader>(
            server.url(c.entries.empty() ? "/plane/absent.zip" : "/plane/configs.zip"),
            server.url("/plane/verson.txt"), storage);
        d->setDelegate(&recorder);
        if (!c.entries.empty()) server.serve("/plane/configs.zip", makeZip(root + "bad.zip", c.entries));
        ASSERT_TRUE(d->update()) << c.what;
        finish(*d);
        // Comparing the whole list also rules out a second error for the same failure.
        EXPECT_EQ(recorder.errors, std::vector<int>{c.error}) << c.what;
        EXPECT_EQ(recorder.successes, 0) << c.what;
        EXPECT_TRUE(fs::exists(storage + "/old.json")) << c.what;
        // Both relative escapes resolve to this path: one ".." leaves the download folder
        // directly, and "configs/../.." enters a folder and climbs two.
        EXPECT_FALSE(fs::exists(root + "evil.json")) << c.what;
        // The parent escape case lists this good entry before the bad one, so one bad entry has to
        // reject the package as a whole.
        EXPECT_FALSE(fs::exists(storage + "/configs/a.json")) << c.what;
        EXPECT_FALSE(fs::exists(storage + ".incoming")) << c.what;
        EXPECT_EQ(d->getVersion(), "") << c.what;
    }
}

TEST_F(PackageDownloaderTest, OversizedPackageIsRefused) {
    // The entry unpacks to 200000 bytes, twice the limit set below. The test asks for one error
    // without fixing its code.
    server.serve("/plane/configs.zip",
                 makeZip(root + "big.zip", {{"configs/big.json", std::string(200000, ' ')}}));
    auto d = make();
    d->setMaxPackageBytes(100000);
    ASSERT_TRUE(d->update());
    finish(*d);
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_TRUE(fs::exists(storage + "/old.json"));
}

TEST_F(PackageDownloaderTest, AStalledVersionFetchGivesUpAfterTheOverallTimeOut) {
    server.stall("/plane/verson.txt");
    auto d = make();
    // Replaces the fixture's 5000 ms, so that the test waits briefly for a server that doesn't
    // answer.
    d->setOverallTimeoutMs(200);
    EXPECT_EQ(d->getServerVerson(), "");
    EXPECT_FALSE(d->checkUpdate());
    step(1);
    // The two calls above together must produce exactly one error, delivered by the step.
    EXPECT_EQ(recorder.errors, std::vector<int>{PackageDownloader::kNetwork});
}

TEST_F(PackageDownloaderTest, EntryFilterAndCheckDecideWhatIsKept) {
    server.serve("/plane/configs.zip",
                 makeZip(root + "mixed.zip", {{"configs/a.json", "[]"}, {"readme.txt", "hi"}}));
    auto d = make();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "configs/a.json" gives 0 and "readme.txt" gives npos.
    d->setEntryFilter([](const std::string& n) { return n.rfind("configs/", 0) == 0; });
    d->setEntryCheck([](const std::string&, const std::string& body) { return body == "[]"; });
    ASSERT_TRUE(d->update());
    finish(*d);
    EXPECT_EQ(recorder.successes, 1);
    EXPECT_TRUE(fs::exists(storage + "/configs/a.json"));
    // An entry the filter turns down is left out and the update still succeeds, whereas a failed
    // check, as in the second package, refuses everything.
    EXPECT_FALSE(fs::exists(storage + "/readme.txt"));

    server.serve("/plane/configs.zip", makeZip(root + "badjson.zip", {{"configs/a.json", "{"}}));
    ASSERT_TRUE(d->update());
    finish(*d);
    // The recorder is not reset between the two updates, so this also shows that the first one
    // reported no error.
    EXPECT_EQ(recorder.errors, std::vector<int>{PackageDownloader::kUncompress});
    EXPECT_TRUE(fs::exists(storage + "/configs/a.json"));  // the previous package stays
}

}  // namespace
