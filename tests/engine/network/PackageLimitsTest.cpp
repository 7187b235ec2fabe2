// The package size limit at its edges: on the bytes downloaded, and on the sum of the unpacked
// entries (each of which may be under the limit on its own).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/PackageDownloader.h"
#include "engine/platform/FileUtils.h"
#include "engine/network/DownloadFixture.h"
#include "support/ZipFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using downloadtest::Recorder;

class PackageLimitsTest : public downloadtest::DownloadTest {
protected:
    // Serves the entries as the package, downloads it with the given limit and reports whether
    // it was swapped in; `error` gets the error code otherwise.
    bool install(const std::vector<testkit::ZipEntry>& entries, uint64_t limit, int* error = nullptr) {
        server.serve("/plane/configs.zip", testkit::writeZip(root + "package.zip", entries));
        Recorder recorder;
        std::unique_ptr<PackageDownloader> d = make(recorder);
        d->setMaxPackageBytes(limit);
        EXPECT_TRUE(d->update());
        finish(*d);
        if (error != nullptr) *error = recorder.errors.empty() ? -1 : recorder.errors.front();
        EXPECT_EQ(recorder.successes + static_cast<int>(recorder.errors.size()), 1);
        return recorder.successes == 1;
    }
    uint64_t zipSize(const std::vector<testkit::ZipEntry>& entries) {
        return testkit::writeZip(root + "measure.zip", entries).size();
    }
};

TEST_F(PackageLimitsTest, TheUnpackedEntriesTogetherMustFitTheLimit) {
    constexpr uint64_t kLimit = 100000;
    // Blank text packs to almost nothing: only the unpacked sizes come near the limit.
    auto blank = [](uint64_t bytes) { return std::string(static_cast<size_t>(bytes), ' '); };
    struct Case {
        const char* what;
        std::vector<testkit::ZipEntry> entries;
        bool installed;
    } cases[] = {
        {"two entries under the limit together", {{"a.json", blank(40000)}, {"b.json", blank(40000)}}, true},
        {"three entries, each under, over together",
         {{"a.json", blank(40000)}, {"b.json", blank(40000)}, {"c.json", blank(40000)}},
         false},
        {"exactly the limit together", {{"a.json", blank(60000)}, {"b.json", blank(40000)}}, true},
        {"one byte over together", {{"a.json", blank(60000)}, {"b.json", blank(40001)}}, false},
        {"one entry of the limit", {{"a.json", blank(kLimit)}}, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(storage);
        fs::create_directories(storage);
        std::ofstream(storage + "/old.json") << "[]";
        ASSERT_LT(zipSize(c.entries), kLimit) << c.what;
        int error = -1;
        EXPECT_EQ(install(c.entries, kLimit, &error), c.installed) << c.what;
        if (!c.installed) {
            EXPECT_EQ(error, PackageDownloader::kUncompress) << c.what;
            EXPECT_TRUE(fs::exists(storage + "/old.json")) << c.what << ": the old folder stays";
            EXPECT_FALSE(fs::exists(storage + "/a.json")) << c.what;
        } else {
            EXPECT_TRUE(fs::exists(storage + "/a.json")) << c.what;
        }
    }
}

TEST_F(PackageLimitsTest, ADownloadOfTheLimitPlusOneByteIsRefused) {
    const std::vector<testkit::ZipEntry> entries = {{"configs/a.json", "[[\"id\"],[1]]"}};
    const uint64_t size = zipSize(entries);
    int error = -1;
    EXPECT_FALSE(install(entries, size - 1, &error)) << "a package one byte over the limit";
    EXPECT_EQ(error, PackageDownloader::kNetwork);
    EXPECT_TRUE(fs::exists(storage + "/old.json"));
    EXPECT_FALSE(fs::exists(storage + ".package.zip")) << "the partial download is removed";

    EXPECT_TRUE(install(entries, size)) << "a package of exactly the limit";
    EXPECT_TRUE(fs::exists(storage + "/configs/a.json"));
}

}  // namespace
