/*
 * Checks a key-value settings store kept in an SQLite file: what it reads back, how it starts on
 * damaged or unwritable files, and what survives a killed process. The fixture gives each test its
 * own folder, and destroying the singleton closes the store, so the next getInstance opens the
 * file afresh. Results are read through the store and also through a separate SQLite connection,
 * which sees committed data alone. The crash tests fork a writer that acknowledges finished work
 * over a pipe, kill it, then compare the acknowledgements with what the reopened file holds.
 */
#include "engine/base/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "../platform/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;
using engine::UserDefault;
using servicetest::LogCapture;
using testkit::TempDir;

// The unprivileged user a root test drops to.
constexpr uid_t kNobody = 65534;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        // An instance left by an earlier test would go on using that test's folder, so it is
        // closed before the writable path changes.
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }
    // Closes and reopens the store, as a new process would.
    UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string storePath() const { return dir.path() + UserDefault::kFileName; }
    // The text stored under a key, read past the store with SQLite itself.
    std::string rawText(const char* key) const {
        // A second, read-only connection sees what has been committed, so sets of a batch still
        // running are reported as missing, as is the value when the file cannot be opened.
        sqlite3* db = nullptr;
        std::string out = "<missing>";
        if (sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key=?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        // SQLite can hand out a handle even when the open fails, so the close stands outside the
        // if; the statement is finalized before it because close refuses while one is open.
        sqlite3_close(db);
        return out;
    }
    std::string integrityCheck() const {
        sqlite3* db = nullptr;
        std::string out = "cannot open";
        if (sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
            out = sqlite3_step(st) == SQLITE_ROW
                      ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                      : sqlite3_errmsg(db);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    TempDir dir;
};

TEST_F(UserDefaultTest, TypedValuesRoundTripThroughReopen) {
    const int ints[] = {0, 1, -1, 42, INT_MAX, INT_MIN};
    // The list runs from the smallest denormal (1e-45f) to FLT_MAX, so the stored text needs
    // enough digits and range to give back the exact value.
    const float floats[] = {0.f, 0.1f, -2.5f, FLT_MIN, FLT_MAX, 1e-45f};
    const double doubles[] = {0.0, 0.1, -1e-300, DBL_MAX, 3.141592653589793};
    // Quotes and SQL text must be stored as data, and the last string passes its length, 10, so
    // that the null and what follows it are kept.
    const std::string strings[] = {"", "plain", "quote ' and \" and ; DROP TABLE settings",
                                   "\xe4\xb8\xad\xe6\x96\x87", std::string("nul\0inside", 10)};
    UserDefault* ud = UserDefault::getInstance();
    // Builds keys such as i3 for ints[3], which is why i3 is expected to hold 42 and d1 to hold
    // 0.1 in the raw checks.
    auto key = [](const char* kind, size_t i) { return std::string(kind) + std::to_string(i); };
    for (size_t i = 0; i < std::size(ints); ++i) ud->setIntegerForKey(key("i", i).c_str(), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        ud->setFloatForKey(key("f", i).c_str(), floats[i]);
    for (size_t i = 0; i < std::size(doubles); ++i)
        ud->setDoubleForKey(key("d", i).c_str(), doubles[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        ud->setStringForKey(key("s", i).c_str(), strings[i]);
    ud->setBoolForKey("yes", true);
    ud->setBoolForKey("no", false);

    ud = reopen();
    // The defaults passed here (7, 7.f, 7.0 and "x") are not in the lists, so a value that failed
    // to load would show up.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(ud->getIntegerForKey(key("i", i).c_str(), 7), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(ud->getFloatForKey(key("f", i).c_str(), 7.f), floats[i]);
    for (size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_EQ(ud->getDoubleForKey(key("d", i).c_str(), 7.0), doubles[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(ud->getStringForKey(key("s", i).c_str(), "x"), strings[i]);
    EXPECT_TRUE(ud->getBoolForKey("yes", false));
    EXPECT_FALSE(ud->getBoolForKey("no", true));

    // Values are kept as text.
    EXPECT_EQ(rawText("yes"), "true");
    EXPECT_EQ(rawText("no"), "false");
    EXPECT_EQ(rawText("i3"), "42");
    EXPECT_EQ(rawText("d1"), "0.1");
}

TEST_F(UserDefaultTest, AbsentOrUnparsableValuesGiveTheDefault) {
    struct Case {
        const char* stored;  // nullptr: the key is absent
        bool boolValue;      // with default false
        int intValue;        // with default -7
        double doubleValue;  // with default -7.5
    };
    // A number must take up the whole text: "12abc" and " 12" give the default. 2147483648 is one
    // past INT_MAX, so it fails as an int but reads as a double, while -2147483648 just fits both.
    const Case cases[] = {
        {nullptr, false, -7, -7.5},
        {"", false, -7, -7.5},
        {"true", true, -7, -7.5},
        {"false", false, -7, -7.5},
        {"1", false, 1, 1.0},  // a bool is only "true" or "false"
        {"12abc", false, -7, -7.5},
        {" 12", false, -7, -7.5},
        {"2147483648", false, -7, 2147483648.0},
        {"-2147483648", false, INT_MIN, -2147483648.0},
        {"3.5", false, -7, 3.5},
        {"1e3", false, -7, 1000.0},
        {"abc", false, -7, -7.5},
    };
    UserDefault* ud = UserDefault::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        ud->deleteValueForKey("k");
        if (c.stored) ud->setStringForKey("k", c.stored);
        EXPECT_EQ(ud->hasKey("k"), c.stored != nullptr);
        EXPECT_EQ(ud->getBoolForKey("k", false), c.boolValue);
        EXPECT_EQ(ud->getIntegerForKey("k", -7), c.intValue);
        EXPECT_EQ(ud->getDoubleForKey("k", -7.5), c.doubleValue);
        EXPECT_EQ(ud->getFloatForKey("k", -7.5f), static_cast<float>(c.doubleValue));
        // An empty stored string is a value and comes back as itself; the default is for an absent
        // key.
        EXPECT_EQ(ud->getStringForKey("k", "dflt"), c.stored ? c.stored : "dflt");
    }
    // The store's own defaults.
    EXPECT_FALSE(ud->getBoolForKey("never"));
    EXPECT_EQ(ud->getIntegerForKey("never"), 0);
    EXPECT_EQ(ud->getFloatForKey("never"), 0.f);
    EXPECT_EQ(ud->getStringForKey("never"), "");
}

TEST_F(UserDefaultTest, DeleteIsDurableAndNullKeysAreRefused) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("gone", 5);
    ud->deleteValueForKey("gone");
    ud->setIntegerForKey("kept", 6);
    ud = reopen();
    EXPECT_FALSE(ud->hasKey("gone"));
    EXPECT_EQ(ud->getIntegerForKey("kept"), 6);
    EXPECT_EQ(ud->getFilePath(), storePath());

    LogCapture capture;
    ud->setIntegerForKey(nullptr, 1);
    EXPECT_EQ(ud->getIntegerForKey(nullptr, 9), 9);
    EXPECT_EQ(capture.assertions(), 1);
}

// Reads are answered from memory once a key has been read: every set and delete of the key (of
// any type, in or out of a batch) is what the next read gives, and what the file holds.
TEST_F(UserDefaultTest, ReadsGiveTheLatestSetOrDeleteOfTheirKey) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("level", 7), 7);  // absent, remembered as absent
    ud->setIntegerForKey("level", 3);
    EXPECT_EQ(ud->getIntegerForKey("level", 7), 3);
    EXPECT_EQ(ud->getIntegerForKey("level", 7), 3);
    ud->setStringForKey("level", "x");
    EXPECT_EQ(ud->getIntegerForKey("level", 7), 7) << "no longer a whole number";
    EXPECT_EQ(ud->getStringForKey("level"), "x");
    ud->deleteValueForKey("level");
    EXPECT_FALSE(ud->hasKey("level"));
    {
        UserDefault::Batch batch;
        ud->setBoolForKey("level", true);
        EXPECT_TRUE(ud->getBoolForKey("level"));
    }
    EXPECT_TRUE(ud->getBoolForKey("level"));
    EXPECT_EQ(rawText("level"), "true");
    EXPECT_TRUE(reopen()->getBoolForKey("level"));
}

// A store of a few pages written through the store itself, closed; its bytes.
std::string savedStoreBytes(const std::string& path) {
    // 300 values of 40 characters need at least 12000 bytes, enough for several 4096-byte pages.
    // The store is closed before the file is read, so that no data is still held by the
    // connection.
    UserDefault* ud = UserDefault::getInstance();
    for (int i = 0; i < 300; ++i)
        ud->setStringForKey(("key" + std::to_string(i)).c_str(), std::string(40, 'v'));
    UserDefault::destroyInstance();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
}

TEST_F(UserDefaultTest, ADamagedFileIsKeptAsideAndANewStoreStarts) {
    const std::string saved = savedStoreBytes(storePath());
    // The third case keeps the first 4096 bytes and overwrites the rest, so the file has to be
    // well past that size for the damage to matter.
    ASSERT_GT(saved.size(), 3u * 4096);
    struct Case {
        const char* why;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a store", std::string(4096, 'x')},
        {"one byte short", saved.substr(0, saved.size() - 1)},
        {"pages after the first are garbage", saved.substr(0, 4096) + std::string(saved.size() - 4096, '\xaa')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The store is closed before its file is replaced, and the copy of the previous case is
        // removed so that this case's copy gets the plain .unreadable name rather than a numbered
        // one.
        UserDefault::destroyInstance();
        std::remove((storePath() + ".unreadable").c_str());
        dir.write(UserDefault::kFileName, c.bytes);
        LogCapture capture;
        UserDefault* ud = UserDefault::getInstance();
        EXPECT_EQ(capture.assertions(), 1);
        EXPECT_FALSE(ud->hasKey("key1"));
        ud->setIntegerForKey("after", 3);
        EXPECT_EQ(reopen()->getIntegerForKey("after"), 3);
        EXPECT_EQ(fileBytes(storePath() + ".unreadable"), c.bytes);
        EXPECT_EQ(capture.assertions(), 1);
        UserDefault::destroyInstance();
        EXPECT_EQ(integrityCheck(), "ok");
    }
}

TEST_F(UserDefaultTest, EveryDamagedStartKeepsItsOwnCopy) {
    const std::string copies[] = {std::string(4096, 'a'), std::string(4096, 'b'), std::string(4096, 'c')};
    LogCapture capture;
    // Each later round damages the store the round before had just made. The copies get the
    // suffixes .unreadable, .unreadable.1 and .unreadable.2 in order, and their different fill
    // letters show that none was overwritten.
    for (const std::string& damaged : copies) {
        UserDefault::destroyInstance();
        dir.write(UserDefault::kFileName, damaged);
        UserDefault::getInstance()->setIntegerForKey("after", 1);
    }
    EXPECT_EQ(capture.assertions(), 3);
    EXPECT_EQ(fileBytes(storePath() + ".unreadable"), copies[0]);
    EXPECT_EQ(fileBytes(storePath() + ".unreadable.1"), copies[1]);
    EXPECT_EQ(fileBytes(storePath() + ".unreadable.2"), copies[2]);
}

TEST_F(UserDefaultTest, AZeroByteFileIsReportedAndStartsANewStore) {
    dir.write(UserDefault::kFileName, "");
    LogCapture capture;
    UserDefault* ud = UserDefault::getInstance();
    // SQLite itself would take an empty file as a fresh database without complaint, so the report
    // has to come from the store.
    EXPECT_EQ(capture.assertions(), 1);
    ud->setIntegerForKey("after", 4);
    EXPECT_EQ(reopen()->getIntegerForKey("after"), 4);
    EXPECT_EQ(capture.assertions(), 1);
}

TEST_F(UserDefaultTest, AFolderInPlaceOfTheFileIsReportedAsOneAndLeftAlone) {
    ASSERT_EQ(::mkdir(storePath().c_str(), 0700), 0);
    LogCapture capture;
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_FALSE(ud->isOpen());
    // With no open store the set is dropped, so the read gives its default of -1, and neither call
    // adds to the one report.
    ud->setIntegerForKey("gold", 10);
    EXPECT_EQ(ud->getIntegerForKey("gold", -1), -1);
    EXPECT_EQ(capture.assertions(), 1) << "reported once, at open";
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_NE(capture.lines()[0].find("is a folder, not a settings file"), std::string::npos) << capture.lines()[0];
    struct stat info {};
    ASSERT_EQ(::stat(storePath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(reopen()->getFilePath() == storePath());
}

// Child of the read-only test: exits 0 when the saved value reads, sets are dropped and the
// state was reported once; any other code names the first check that failed.
[[noreturn]] void readFromUnwritableFolder() {
    // Root ignores the permission bits, so a root run gives up its rights first. The group goes
    // before the user, since after setuid the process could no longer change its group. _exit ends
    // the child without running the test framework's cleanup.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(10);
    LogCapture capture;
    UserDefault* ud = UserDefault::getInstance();
    if (!ud->isReadOnly() || !ud->isOpen()) ::_exit(11);
    if (ud->getIntegerForKey("gold", -1) != 5000) ::_exit(12);
    ud->setIntegerForKey("gold", 10);
    ud->setIntegerForKey("other", 10);
    if (ud->getIntegerForKey("gold", -1) != 5000 || ud->hasKey("other")) ::_exit(13);
    if (capture.assertions() != 1) ::_exit(14);
    UserDefault::destroyInstance();
    ::_exit(0);
}

TEST_F(UserDefaultTest, AFolderThatCannotBeWrittenStillReadsTheSavedValues) {
    UserDefault::getInstance()->setIntegerForKey("gold", 5000);
    // The value is saved and the store closed while the folder can still be written, and the child
    // then opens its own connection.
    UserDefault::destroyInstance();
    // The folder and the file become read-only; a root test reads them as an unprivileged user.
    ASSERT_EQ(::chmod(storePath().c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) readFromUnwritableFolder();
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::chmod(dir.path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 privileges, 11 not read-only, 12 value, 13 a set landed, 14 reports";
    EXPECT_EQ(rawText("gold"), "5000");
}

// Writer in a forked child: only system calls and the store, never back into the test framework.
[[noreturn]] void writeUntilKilled(int ackFd, int first) {
    UserDefault* ud = UserDefault::getInstance();
    // Numbers go up without a gap, and "last" is set after its key, so at a kill it names a key
    // already stored. The loop ends by a signal or a failed write.
    for (int i = first;; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "k%d", i);
        ud->setIntegerForKey(key, i);
        ud->setIntegerForKey("last", i);
        // i is acknowledged only once both sets have returned.
        if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(1);
    }
}

bool readAck(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        // A read may return part of the value, so the loop goes on at out + got until it is whole;
        // an interrupted read is tried again, and end of file or an error ends the sequence.
        ssize_t n = ::read(fd, out + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// Runs `writer` in a forked child with the write end of a pipe, kills the child with SIGKILL once
// `killAfter` acknowledgements have come, and returns every acknowledgement read (those already
// in the pipe when the kill lands count as well). `killed` tells whether SIGKILL ended the child.
template <class Writer>
std::vector<int> acksUntilKilled(Writer writer, int killAfter, bool& killed) {
    // Stays false when the pipe or the fork fails, so the caller's check on killed stops the test.
    killed = false;
    std::vector<int> acks;
    // An open connection must not be carried across fork.
    UserDefault::destroyInstance();
    int fds[2];
    if (::pipe(fds) != 0) return acks;
    pid_t pid = ::fork();
    if (pid < 0) return acks;
    if (pid == 0) {
        ::close(fds[0]);
        // The writer must not return, or the child would go on as a second parent; the writers
        // here end in _exit or by the kill.
        writer(fds[1]);
    }
    ::close(fds[1]);
    int value = 0;
    // The loop runs past the kill until the pipe is drained. It ends because the parent has closed
    // its own write end, so the child's death closes the last one. Comparing for equality sends
    // the signal once.
    while (readAck(fds[0], value)) {
        acks.push_back(value);
        if (static_cast<int>(acks.size()) == killAfter) ::kill(pid, SIGKILL);
    }
    ::close(fds[0]);
    int status = 0;
    killed = ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return acks;
}

TEST_F(UserDefaultTest, EveryAcknowledgedSetSurvivesSigkill) {
    constexpr int kRounds = 3;
    constexpr int kAcksBeforeKill = 200;
    // The first number of a round; it carries on after the last acknowledged one, so later rounds
    // add to the store the earlier kills left behind.
    int next = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        bool killed = false;
        const std::vector<int> acks =
            acksUntilKilled([next](int fd) { writeUntilKilled(fd, next); }, kAcksBeforeKill, killed);
        ASSERT_TRUE(killed) << "writer ended on its own";
        ASSERT_GE(static_cast<int>(acks.size()), kAcksBeforeKill);
        for (size_t a = 0; a < acks.size(); ++a) EXPECT_EQ(acks[a], next + static_cast<int>(a));
        const int lastAck = acks.back();

        LogCapture capture;
        UserDefault* ud = UserDefault::getInstance();
        int missing = 0;
        // Starts from 0 and not from next, so keys of the earlier rounds are checked again after
        // each further kill.
        for (int i = 0; i <= lastAck; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "k%d", i);
            if (ud->getIntegerForKey(key, -1) != i) ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << lastAck + 1 << " acknowledged sets";
        // The set after the last ack may have landed too, but nothing older is left.
        EXPECT_GE(ud->getIntegerForKey("last", -1), lastAck);
        // The child writes the acknowledgement of one number before setting the following one, so
        // at most one set can be ahead of the acknowledgements.
        EXPECT_LE(ud->getIntegerForKey("last", -1), lastAck + 1);
        EXPECT_EQ(capture.assertions(), 0);
        next = lastAck + 1;
    }
    UserDefault::destroyInstance();
    EXPECT_EQ(integrityCheck(), "ok");
}

using Durability = UserDefault::Batch::Durability;

// Another connection sees a batch's sets only once the outermost batch has ended.
TEST_F(UserDefaultTest, NestedBatchesCommitOnceWhenTheOutermostEnds) {
    UserDefault* ud = UserDefault::getInstance();
    {
        UserDefault::Batch outer;
        ud->setIntegerForKey("a", 1);
        {
            // The inner batch asks for the stronger durability, but its end commits nothing while
            // the outer one is open, which the raw reads below confirm.
            UserDefault::Batch inner(Durability::PowerSafe);
            ud->setIntegerForKey("b", 2);
        }
        EXPECT_EQ(ud->getIntegerForKey("b"), 2);  // this connection reads its own sets
        EXPECT_EQ(rawText("a"), "<missing>");
        EXPECT_EQ(rawText("b"), "<missing>");
    }
    EXPECT_EQ(rawText("a"), "1");
    EXPECT_EQ(rawText("b"), "2");
    {
        UserDefault::Batch paid(Durability::PowerSafe);
        ud->setStringForKey("c", "x");
    }
    // Sets after a power-safe batch are plain sets again.
    ud->setIntegerForKey("d", 4);
    EXPECT_EQ(rawText("c"), "x");
    EXPECT_EQ(reopen()->getIntegerForKey("d"), 4);
}

// Child writer of batches of two sets, plain and power-safe in turn; batch i is acknowledged once
// it has ended.
[[noreturn]] void writeBatchesUntilKilled(int ackFd) {
    UserDefault* ud = UserDefault::getInstance();
    for (int i = 0;; ++i) {
        {
            // Even numbers give a process-safe batch and odd ones a power-safe batch. The block
            // closes before the acknowledgement is written, so a number in the pipe stands for a
            // batch that has ended.
            UserDefault::Batch batch(i % 2 == 0 ? Durability::ProcessSafe : Durability::PowerSafe);
            char key[32];
            std::snprintf(key, sizeof key, "first%d", i);
            ud->setIntegerForKey(key, i);
            std::snprintf(key, sizeof key, "second%d", i);
            ud->setIntegerForKey(key, i);
        }
        if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(1);
    }
}

TEST_F(UserDefaultTest, ABatchKilledMidwayLeavesNoneOfItsSetsAndEveryEndedOneAll) {
    constexpr int kAcksBeforeKill = 60;
    bool killed = false;
    const std::vector<int> acks = acksUntilKilled(writeBatchesUntilKilled, kAcksBeforeKill, killed);
    ASSERT_TRUE(killed) << "writer ended on its own";
    ASSERT_GE(static_cast<int>(acks.size()), kAcksBeforeKill);
    const int lastAck = acks.back();

    UserDefault* ud = UserDefault::getInstance();
    // Goes one past the last acknowledgement: that batch may have been cut off or may have ended
    // unreported, so both of its keys or neither may be there, while earlier ones must have both.
    for (int i = 0; i <= lastAck + 1; ++i) {
        char first[32], second[32];
        std::snprintf(first, sizeof first, "first%d", i);
        std::snprintf(second, sizeof second, "second%d", i);
        const bool hasFirst = ud->hasKey(first), hasSecond = ud->hasKey(second);
        EXPECT_EQ(hasFirst, hasSecond) << "batch " << i << " is stored in part";
        if (i <= lastAck) {
            EXPECT_TRUE(hasFirst && hasSecond) << "ended batch " << i << " is lost";
        }
    }
    UserDefault::destroyInstance();
    EXPECT_EQ(integrityCheck(), "ok");
}

}  // namespace
