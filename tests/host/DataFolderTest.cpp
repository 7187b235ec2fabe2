/*
 * Runs host::prepareDataFolder against real folders on disk and checks both its answer and its
 * error text. Work happens below a scratch root that SetUp empties and makes anew and TearDown
 * deletes, so no test sees what another left.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DataFolder.h"

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("shmup-data-folder-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights come back first, as entries of a folder without write permission cannot be
        // deleted. The error code absorbs the failure in tests that made no such folder.
        fs::permissions(root / "locked", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(DataFolderTest, MakesAMissingFolderAndTakesAnExistingOne) {
    std::string error;
    EXPECT_TRUE(host::prepareDataFolder((root / "a" / "b").string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    EXPECT_TRUE(host::prepareDataFolder((root / "a" / "b").string(), error)) << error;
    // The write test leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(root / "a" / "b"));
}

TEST_F(DataFolderTest, RefusesAFileAndAFolderUnderAFile) {
    std::ofstream(root / "file") << "x";
    for (const fs::path& path : {root / "file", root / "file" / "below"}) {
        std::string error;
        EXPECT_FALSE(host::prepareDataFolder(path.string(), error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
}

TEST_F(DataFolderTest, RefusesAFolderThatCannotBeWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    fs::create_directories(root / "locked");
    // Reading and entering stay allowed, so that writing is what fails.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(host::prepareDataFolder((root / "locked").string(), error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

}  // namespace
