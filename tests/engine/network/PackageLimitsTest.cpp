// The package limits at their edges: the bytes downloaded (with a length, or chunked without
// one), the sum of the unpacked entries (each of which may be under the limit on its own), and
// the number of entries.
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

// Reduces a limit test to entries, a byte limit and an expected outcome. Both helpers write their
// zips to the root folder, beside the download folder, so the swap doesn't touch them.
class PackageLimitsTest : public downloadtest::DownloadTest {
protected:
    // Serves the entries as the package, downloads it with the given limit and reports whether
    // it was swapped in; `error` gets the error code otherwise.
    bool install(const std::vector<testkit::ZipEntry>& entries, uint64_t limit, int* error = nullptr,
                 bool chunked = false) {
        std::string package = testkit::writeZip(root + "package.zip", entries);
        if (chunked)
            server.serveChunked("/plane/configs.zip", std::move(package));
        else
            server.serve("/plane/configs.zip", std::move(package));
        // Declared before the downloader, and so destroyed after it, because the downloader is
        // given its address as delegate.
        Recorder recorder;
        std::unique_ptr<PackageDownloader> d = make(recorder);
        d->setMaxPackageBytes(limit);
        EXPECT_TRUE(d->update());
        finish(*d);
        // -1 stands for no error, so a caller can tell a success from a reported code.
        if (error != nullptr) *error = recorder.errors.empty() ? -1 : recorder.errors.front();
        // An update must end in exactly one notice: a success or a single error, not both and not
        // neither.
        EXPECT_EQ(recorder.successes + static_cast<int>(recorder.errors.size()), 1);
        return recorder.successes == 1;
    }
    uint64_t zipSize(const std::vector<testkit::ZipEntry>& entries) {
        // Packs the entries the same way as install does, so the size found here can serve as an
        // exact limit there.
        return testkit::writeZip(root + "measure.zip", entries).size();
    }
};

TEST_F(PackageLimitsTest, TheUnpackedEntriesTogetherMustFitTheLimit) {
    constexpr uint64_t kLimit = 100000;
    // Blank text packs to almost nothing: only the unpacked sizes come near the limit.
    auto blank = [](uint64_t bytes) { return std::string(static_cast<size_t>(bytes), ' '); };
    // The sums against 100000 are 80000 in, 120000 out, 100000 in, 100001 out, and a single entry
    // of 100000 in. The limit itself is therefore allowed, and in the refused cases no entry
    // exceeds it alone.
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
        // A successful case removes old.json and leaves a.json behind, so each case needs a fresh
        // folder for the checks below to mean anything.
        fs::remove_all(storage);
        fs::create_directories(storage);
        std::ofstream(storage + "/old.json") << "[]";
        // The zip itself is under the limit, so a refusal must come from the unpacked sizes, as
        // the kUncompress code below confirms.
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

// Chunked, without a length, the size is known only from the bytes as they arrive.
TEST_F(PackageLimitsTest, ADownloadOfTheLimitPlusOneByteIsRefusedWithOrWithoutALength) {
    const std::vector<testkit::ZipEntry> entries = {{"configs/a.json", "[[\"id\"],[1]]"}};
    // The one entry unpacks to 12 bytes, far less than the zip with its headers, so in this test
    // the download size alone decides.
    const uint64_t size = zipSize(entries);
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with its length");
        // The chunked round follows a successful installation, so the old table has to be put back
        // first.
        fs::remove_all(storage);
        fs::create_directories(storage);
        std::ofstream(storage + "/old.json") << "[]";
        int error = -1;
        EXPECT_FALSE(install(entries, size - 1, &error, chunked)) << "a package one byte over the limit";
        // The network code, not the unpacking one, shows that the download was cut off before the
        // package was opened.
        EXPECT_EQ(error, PackageDownloader::kNetwork);
        EXPECT_TRUE(fs::exists(storage + "/old.json"));
        EXPECT_FALSE(fs::exists(storage + ".package.zip")) << "the partial download is removed";

        // Runs in the folder the refused attempt left, so it also shows that a refusal doesn't
        // block the next try.
        EXPECT_TRUE(install(entries, size, nullptr, chunked)) << "a package of exactly the limit";
        EXPECT_TRUE(fs::exists(storage + "/configs/a.json"));
    }
}

TEST_F(PackageLimitsTest, APackageOfOneEntryMoreThanTheEntryLimitIsRefused) {
    auto entries = [](int count) {
        std::vector<testkit::ZipEntry> list;
        for (int i = 0; i < count; ++i) list.push_back({"configs/t" + std::to_string(i) + ".json", "[]"});
        return list;
    };
    int error = -1;
    // Each entry holds 2 bytes and the byte limit is the default, which leaves the number of
    // entries as the reason for refusal.
    EXPECT_FALSE(install(entries(PackageDownloader::kMaxEntries + 1), PackageDownloader::kDefaultMaxPackageBytes,
                         &error));
    EXPECT_EQ(error, PackageDownloader::kUncompress);
    EXPECT_TRUE(fs::exists(storage + "/old.json"));
    // The first entry is within the count, yet it must not be left behind when the package is
    // refused.
    EXPECT_FALSE(fs::exists(storage + "/configs/t0.json"));

    EXPECT_TRUE(install(entries(PackageDownloader::kMaxEntries), PackageDownloader::kDefaultMaxPackageBytes))
        << "a package of exactly the entry limit";
    // Names count from 0, so t4095 is the 4096th entry. The number is written out, so it has to
    // change if kMaxEntries drops below 4096.
    EXPECT_TRUE(fs::exists(storage + "/configs/t4095.json"));
}

}  // namespace
