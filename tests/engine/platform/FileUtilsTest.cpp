/*
 * Runs the asset look-up, file reading and writing, and property-list cache of the FileUtils
 * singleton against real files in a scratch folder. One file name sits in the root, in two search
 * folders and in an absolute folder, each copy with its own text, so what is read back tells which
 * folder won. The tests set search paths on a new instance and compare the full paths or contents
 * returned. Later ones also change files directly through the filesystem, which tells what the
 * utilities notice by themselves from what they must be told.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "support/TempDir.h"
#include "support/ZipFiles.h"

namespace {

using engine::FileUtils;
using servicetest::LogCapture;
using testkit::TempDir;

// The singleton is replaced before each test and destroyed after it, while the scratch folder
// lasts as long as the fixture object. TearDown runs before the members are destroyed, so the
// instance is gone before `dir` is.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running. With an empty path the folders
        // below would be relative to the working directory.
        ASSERT_FALSE(dir.path().empty());
        // An instance left by another test in this process would bring its search paths and kept
        // look-ups along.
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        // Ends in a slash because it is compared with the normalised form and joined to names
        // without a separator.
        root = dir.path() + "root/";
        dir.write("root/only-root.txt", "root");
        dir.write("root/p1/shared.txt", "p1");
        dir.write("root/p2/shared.txt", "p2");
        dir.write("root/p2/sub/deep.txt", "deep");
        dir.write("root/shared.txt", "root-shared");
        absFolder = dir.path() + "abs/";
        dir.write("abs/shared.txt", "abs");
        // Given without the closing slash on purpose: the first test expects it back as `root`,
        // slash included.
        files->setDefaultResourceRootPath(dir.path() + "root");
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    TempDir dir;
    // Not owned; the pointer holds only until destroyInstance().
    FileUtils* files = nullptr;
    std::string root;
    std::string absFolder;
};

// The second argument `true` puts a path in front, so p2 comes before p1 although it was added
// later. The repeats of both change nothing: p2 is not moved to the back by being added again
// without the flag.
TEST_F(FileUtilsTest, SearchPathsAreNormalisedOrderedAndUnique) {
    EXPECT_EQ(files->getDefaultResourceRootPath(), root);
    files->addSearchPath("p1");
    files->addSearchPath("p2/", true);
    files->addSearchPath("./p1/");                                    // same folder as "p1"
    files->addSearchPath("p2//");                                     // same folder as "p2/"
    files->addSearchPath(absFolder.substr(0, absFolder.size() - 1));  // absolute, kept as it is
    const std::vector<std::string> expected = {root + "p2/", root + "p1/", absFolder};
    EXPECT_EQ(files->getSearchPaths(), expected);

    // Setting replaces the whole list, and a repeat within it folds into its first place: three
    // entries become two.
    files->setSearchPaths({"p1", absFolder, "p1/"});
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{root + "p1/", absFolder}));
}

TEST_F(FileUtilsTest, ARelativeRootIsHeldAbsoluteSoCopiedListsSetBackUnchanged) {
    files->setDefaultResourceRootPath("assets");
    const std::string& held = files->getDefaultResourceRootPath();
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), '/');
    // 7 is the length of "assets/"; the rest of the path depends on where the test is run.
    EXPECT_EQ(held.substr(held.size() - 7), "assets/");
    files->setSearchPaths({"NewUI", "NewUI/ShouYe"});
    const std::vector<std::string> before = files->getSearchPaths();
    // The list read back is already joined to the root. Were the root held as "assets/", an entry
    // such as "assets/NewUI/" would look relative and be joined a second time, giving
    // "assets/assets/NewUI/".
    files->setSearchPaths(before);
    EXPECT_EQ(files->getSearchPaths(), before);
}

// Each row replaces the search paths of the row before. The two rows with p1 and p2 swapped show
// that order decides, and "only-root.txt" shows the root being tried after the listed paths
// although it is not among them.
TEST_F(FileUtilsTest, NamesResolveThroughTheFirstSearchPathThenTheRoot) {
    struct Case {
        std::vector<std::string> searchPaths;
        std::string name;
        std::string expected;  // relative to the scratch folder; "" for no hit
    };
    const std::vector<Case> cases = {
        {{}, "shared.txt", "root/shared.txt"},
        {{"p1", "p2"}, "shared.txt", "root/p1/shared.txt"},
        {{"p2", "p1"}, "shared.txt", "root/p2/shared.txt"},
        {{"p1"}, "only-root.txt", "root/only-root.txt"},
        {{"p1", "p2"}, "sub/deep.txt", "root/p2/sub/deep.txt"},
        {{"p1", "p2"}, "sub/./deep.txt", "root/p2/sub/deep.txt"},
        {{"p1", "p2"}, "sub//deep.txt", "root/p2/sub/deep.txt"},
        {{"p1", "p2"}, "sub/deep.txt/", "root/p2/sub/deep.txt"},
        {{"p1"}, "./shared.txt", "root/p1/shared.txt"},
        {{"p1", "p2"}, "missing.txt", ""},
        {{"p1"}, "p1", ""},  // a folder is not a file
        {{"p1"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files->setSearchPaths(c.searchPaths);
        std::string want = c.expected.empty() ? "" : dir.path() + c.expected;
        EXPECT_EQ(files->fullPathForFilename(c.name), want);
        // Existence and look-up have to agree: a name exists exactly when it resolves to a path.
        EXPECT_EQ(files->isFileExist(c.name), !want.empty());
        // Reading opens the same file the look-up names.
        EXPECT_EQ(files->getStringFromFile(c.name), want.empty() ? "" : testkit::readWholeFile(want));
    }
    // Absolute names are checked as they are.
    EXPECT_EQ(files->fullPathForFilename(absFolder + "shared.txt"), absFolder + "shared.txt");
    // An absolute name that is missing gives an empty path; the name itself is not handed back.
    EXPECT_EQ(files->fullPathForFilename(absFolder + "missing.txt"), "");
    // The last row left only p1 as a search path, and p1 has no such folder, so this hit comes
    // from the root.
    EXPECT_TRUE(files->isDirectoryExist("p2/sub"));
    EXPECT_FALSE(files->isDirectoryExist("only-root.txt"));
}

// A name with a ".." part is refused even where the result would stay inside, as with "a/../b",
// and so is a name that leaves nothing after cleaning, such as "./". Plain "." parts and doubled
// slashes are dropped instead.
TEST_F(FileUtilsTest, NamesFromOutsideInputCannotLeaveTheirFolder) {
    struct Case {
        const char* name;
        const char* joined;  // "" when refused
    };
    const Case cases[] = {
        {"a/./b", "base/a/b"},
        {"a//b/", "base/a/b"},
        {"file.txt", "base/file.txt"},
        {"../x", ""},
        {"/abs", ""},
        {"a/../../x", ""},
        {"a/../b", ""},
        {"..", ""},
        {"", ""},
        {".", ""},
        {"./", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows leave out the leading "/srv/", so "base/a/b" stands for "/srv/base/a/b".
        EXPECT_EQ(FileUtils::safeJoin("/srv/base", c.name),
                  *c.joined ? std::string("/srv/") + c.joined : "");
    }
    // The explicit length of 10 carries the zero byte and the text behind it into the string.
    // Without it the string would end at "a", which is an acceptable name.
    EXPECT_EQ(FileUtils::safeJoin("/srv/base", std::string("a\0/../../x", 10)), "");

    // The asset lookup uses the same rule: a table naming "../secret" finds nothing.
    dir.write("secret.txt", "secret");
    // From root/p1/ the name "../../secret.txt" points at the file just written, so the empty
    // results below come from the refusal and not from a missing file.
    files->setSearchPaths({"p1"});
    LogCapture capture;
    EXPECT_EQ(files->fullPathForFilename("../../secret.txt"), "");
    EXPECT_EQ(files->getStringFromFile("../../secret.txt"), "");
    // The capture started the count at zero, so the two refused calls account for both assertions.
    EXPECT_EQ(capture.assertions(), 2);
}

TEST_F(FileUtilsTest, ReadsWritesAndFolders) {
    EXPECT_EQ(files->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files->getDataFromFile("missing.txt").empty());
    EXPECT_EQ(files->getStringFromFile("only-root.txt"), "root");

    // None of the three folders exists yet; one call has to make the parents too.
    const std::string folder = dir.path() + "made/a/b/";
    EXPECT_TRUE(files->createDirectory(folder));
    const std::string target = folder + "out.bin";
    // Seven bytes with a zero in the middle: a write or read that stopped at the zero would return
    // only "bin".
    const std::string payload("bin\0ary", 7);
    EXPECT_TRUE(files->writeStringToFile("old", target));
    // Writes over "old", so the content is replaced and not appended to.
    EXPECT_TRUE(files->writeStringToFile(payload, target));
    EXPECT_EQ(files->getStringFromFile(target), payload);
    EXPECT_TRUE(files->writeDataToFile({1, 2, 3}, target));
    EXPECT_EQ(files->getDataFromFile(target), (std::vector<unsigned char>{1, 2, 3}));
    // Nothing but the target is left beside it.
    int entries = 0;
    // The target adds 1 and any other entry 100, so a total of 1 can only mean the target alone,
    // with no temporary file left over.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        entries += e.path() == target ? 1 : 100;
    EXPECT_EQ(entries, 1);
    // Writing does not make missing folders, unlike createDirectory().
    EXPECT_FALSE(files->writeStringToFile("x", dir.path() + "no/such/folder/file.txt"));

    EXPECT_TRUE(files->removeFile(target));
    // The file is already gone, and removing nothing counts as failure.
    EXPECT_FALSE(files->removeFile(target));
    EXPECT_TRUE(files->removeDirectory(dir.path() + "made"));
    EXPECT_FALSE(files->isDirectoryExist(dir.path() + "made"));
    // The filesystem root and an empty path are refused outright.
    EXPECT_FALSE(files->removeDirectory("/"));
    EXPECT_FALSE(files->removeDirectory(""));
}

// Reading opens candidates without looking them up first: what is not a regular file is passed
// over (a FIFO without waiting for a writer), and the size the system gives is read whole.
TEST_F(FileUtilsTest, ReadingPassesOverWhatIsNotAFileAndReadsWholeFiles) {
    // A folder bearing the file's name stands in the earlier search path, so the read has to go on
    // to p2 instead of giving up at the first match.
    std::filesystem::create_directories(root + "p1/folder.txt");
    dir.write("root/p2/folder.txt", "p2 file");
    ASSERT_EQ(::mkfifo((root + "p1/fifo.txt").c_str(), 0600), 0);
    dir.write("root/p2/fifo.txt", "p2 fifo");
    files->setSearchPaths({"p1", "p2"});
    EXPECT_EQ(files->getStringFromFile("folder.txt"), "p2 file");
    EXPECT_EQ(files->getStringFromFile("fifo.txt"), "p2 fifo");
    // The full path names the FIFO itself, which leaves no later candidate to fall back on.
    EXPECT_EQ(files->getStringFromFile(root + "p1/fifo.txt"), "");

    // 307,207 bytes, not a whole number of kilobytes, with a last byte unlike the rest, so a lost
    // tail or a wrong length shows up in the comparison.
    std::string big(300 * 1024 + 7, 'x');
    big.back() = 'y';
    dir.write("root/big.bin", big);
    EXPECT_EQ(files->getStringFromFile("big.bin"), big);
    EXPECT_EQ(files->getDataFromFile("big.bin").size(), big.size());
    dir.write("root/empty.txt", "");
    EXPECT_EQ(files->getStringFromFile("empty.txt"), "");
    // A file whose size the system does not give is read to its end.
    const std::string status = files->getStringFromFile("/proc/self/status");
    EXPECT_NE(status.find("Name:"), std::string::npos);
    EXPECT_EQ(status.back(), '\n');
}

// A shared dictionary is parsed once per version of its file: a list rewritten, or replaced by
// a rename as a new package is, is read anew, and a search path put in front finds its own.
TEST_F(FileUtilsTest, SharedPropertyListsAreReadOncePerVersionOfTheirFile) {
    auto list = [](const std::string& value) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>name</key><string>" + value +
               "</string></dict></plist>";
    };
    // Takes a non-null map and gives "" when the key is absent, so an empty map and a wrong one
    // both fail the comparison.
    auto nameIn = [](const std::shared_ptr<const engine::ValueMap>& map) {
        auto it = map->find("name");
        return it == map->end() ? std::string() : it->second.asString();
    };
    dir.write("root/fx.plist", list("first"));
    auto first = files->getSharedValueMapFromFile("fx.plist");
    EXPECT_EQ(nameIn(first), "first");
    // This compares the shared pointers, not their contents: a second parse would give an equal
    // map at another address.
    EXPECT_EQ(files->getSharedValueMapFromFile("fx.plist"), first) << "the same version is not read again";
    EXPECT_EQ(files->getSharedValueMapFromFile(root + "fx.plist"), first) << "kept under the full path";

    // The new text differs in length too, so the file's size changes even if both writes fall
    // within one clock tick.
    dir.write("root/fx.plist", list("second, longer"));
    EXPECT_EQ(nameIn(files->getSharedValueMapFromFile("fx.plist")), "second, longer");

    dir.write("root/incoming.plist", list("third"));
    std::filesystem::rename(root + "incoming.plist", root + "fx.plist");
    EXPECT_EQ(nameIn(files->getSharedValueMapFromFile("fx.plist")), "third");

    dir.write("root/p1/fx.plist", list("package"));
    // The same name now resolves to another full path, so the list kept for the root's file no
    // longer answers for it.
    files->addSearchPath("p1", true);
    EXPECT_EQ(nameIn(files->getSharedValueMapFromFile("fx.plist")), "package");
    EXPECT_EQ(nameIn(first), "first") << "a holder keeps the version it was given";

    std::string found;
    files->getSharedValueMapFromFile("fx.plist", &found);
    EXPECT_EQ(found, root + "p1/fx.plist") << "the path the look-up found is told";
    // Removed without telling the utilities; the next look-up has to notice and fall back to the
    // root's file, which still says "third".
    std::filesystem::remove(root + "p1/fx.plist");
    EXPECT_EQ(nameIn(files->getSharedValueMapFromFile("fx.plist", &found)), "third");
    EXPECT_EQ(found, root + "fx.plist");
    std::filesystem::remove(root + "fx.plist");
    auto gone = files->getSharedValueMapFromFile("fx.plist", &found);
    // A list that is not found comes back as an empty map, not as null, so callers can search it
    // without a check. The path is cleared as well: `found` held the root's file until this call.
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(gone->empty());
    EXPECT_EQ(found, "");
}

TEST_F(FileUtilsTest, ASharedListIsLookedUpThroughEverySearchPathAgainOnceFilesOrPathsChange) {
    auto list = [](const std::string& value) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>name</key><string>" + value +
               "</string></dict></plist>";
    };
    auto nameNow = [this] {
        auto map = files->getSharedValueMapFromFile("fx.plist");
        auto it = map->find("name");
        return it == map->end() ? std::string() : it->second.asString();
    };
    files->setSearchPaths({"p1", "p2"});
    dir.write("root/fx.plist", list("root"));
    EXPECT_EQ(nameNow(), "root");

    // A file put into an earlier search path behind the utilities' back waits for a change
    // they see; each of these makes the next look-up go through every search path again.
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The rows run in order and lean on each other: the file removed and the folder removed are
    // those made by the rows before them. Adding "p3" counts although no such folder exists, and
    // so does setting the root it already has.
    const std::vector<Case> changes = {
        {"told", [this] { files->forgetFoundFiles(); }},
        {"a file written", [this] { files->writeStringToFile("x", root + "other.txt"); }},
        {"a file removed", [this] { files->removeFile(root + "other.txt"); }},
        {"a folder made", [this] { files->createDirectory(root + "made"); }},
        {"a folder removed", [this] { files->removeDirectory(root + "made"); }},
        {"a search path added", [this] { files->addSearchPath("p3"); }},
        {"the search paths set", [this] { files->setSearchPaths({"p1", "p2"}); }},
        {"the root set", [this] { files->setDefaultResourceRootPath(dir.path() + "root"); }},
    };
    for (const Case& c : changes) {
        SCOPED_TRACE(c.change);
        // Each round starts with p1's copy gone and the look-up cleared, so the root's path
        // becomes the kept one again. The copy then written holds the name of the change, so text
        // left from an earlier round cannot pass for this one.
        std::filesystem::remove(root + "p1/fx.plist");
        files->forgetFoundFiles();
        EXPECT_EQ(nameNow(), "root");
        dir.write("root/p1/fx.plist", list(c.change));
        EXPECT_EQ(nameNow(), "root") << "the kept path is checked alone";
        c.apply();
        EXPECT_EQ(nameNow(), c.change);
    }
    // A kept file that is gone sends the look-up through the search paths at once.
    std::filesystem::remove(root + "p1/fx.plist");
    EXPECT_EQ(nameNow(), "root");
    std::filesystem::remove(root + "fx.plist");
    EXPECT_EQ(nameNow(), "");
    // Written behind the utilities' back with no change announced, yet found at once, because a
    // miss is not kept the way a hit is.
    dir.write("root/p2/fx.plist", list("p2"));
    EXPECT_EQ(nameNow(), "p2") << "a name not found is looked up anew each time";
}

TEST_F(FileUtilsTest, WritablePathIsTheHostsChoiceOrUnderHome) {
    // The folder is made by the call and the closing slash added.
    files->setWritablePath(dir.path() + "w");
    EXPECT_EQ(files->getWritablePath(), dir.path() + "w/");
    EXPECT_TRUE(files->isDirectoryExist(dir.path() + "w"));

    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned; afterwards `oldHome` is only
    // compared with null.
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", (dir.path() + "home").c_str(), 1);
    // An empty choice falls back to a folder under HOME.
    files->setWritablePath("");
    const std::string path = files->getWritablePath();
    // HOME is put back before the checks, and unset if it was unset before, so a failing check
    // leaves the environment as it was.
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
    EXPECT_EQ(path, dir.path() + "home/.local/share/shmup/");
    EXPECT_TRUE(files->isDirectoryExist(path));
}

}  // namespace
