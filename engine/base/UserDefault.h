// The engine's persistent key-value settings store, one SQLite file in the writable folder.
// Every set is one transaction that a crash or kill of the process cannot lose once it returns
// (the file system holds it). A power cut can lose the last sets unless they ran in a
// power-safe Batch, whose commit waits until its sets are on the disk.
//
// The store's file is written only through this instance while it is open, so a value once read
// is answered from memory until it is set or deleted here (or a batch fails): reads in a battle
// frame take no lock of the file.
//
// Opening checks the file (UserDefaultRecovery.cpp): a damaged store (cut short, pages that do
// not read, or not a store at all) is kept aside under a name of its own ("<file>.unreadable",
// then ".unreadable.1", ...), reported, and a new empty store starts. A zero-byte file is
// reported and starts as a new store. A store that can be read but not written (a read-only
// data folder) is read as it stands; that nothing will be saved is reported once, and sets are
// then dropped. A folder (or anything else but a file) in the store's place is reported as what
// it is and left alone; like a file that cannot be opened at all, the store is then closed:
// reads give their defaults and sets are dropped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.sqlite";

    // Groups the sets made while it lives into one transaction of the store: stored together or
    // not at all, for the price of one commit. Batches nest; the outermost one commits.
    class Batch {
    public:
        enum class Durability {
            ProcessSafe,  // like every set: survives a crash or kill of the process
            PowerSafe,    // also survives a power cut: one sync of the log at the commit
        };
        explicit Batch(Durability durability = Durability::ProcessSafe);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UserDefault* _store;
    };

    static UserDefault* getInstance();
    // Closes the store; the next getInstance() reopens it (under the current writable path).
    static void destroyInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key);
    void deleteValueForKey(const char* key);
    // Every set is already durable; kept for callers that flush after writing.
    void flush();

    const std::string& getFilePath() const { return _path; }
    // True when the store was opened for reading only: sets are not kept.
    bool isReadOnly() const { return _readOnly; }
    // False when no store could be opened (reported at open): nothing is read or kept.
    bool isOpen() const { return _db != nullptr; }

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;
    ~UserDefault();

private:
    static constexpr const char* kSelectSql = "SELECT value FROM settings WHERE key=?1";

    explicit UserDefault(std::string path);
    // Opens the file and prepares the statements; returns the SQLite result code.
    int open();
    void close();
    // Open-time checks and recovery (UserDefaultRecovery.cpp).
    // Reports a zero-byte file; SQLite then starts it as a new store.
    void reportEmptyFile() const;
    // True (reported) when something other than a file, such as a folder, is at the path.
    bool reportNotAFile() const;
    // SQLITE_OK when the file is whole (not cut short) and passes SQLite's quick check; else
    // the result code that says why.
    int checkStore();
    // True when a failed open or check means the file itself is damaged.
    static bool isDamage(int rc);
    // Moves the damaged file (and its log) aside under a free name, reports it and opens a new
    // empty store.
    void startAfresh(int rc);
    // Opens the existing file for reading only; false when it cannot be read either.
    bool openReadOnly();
    // True when the folder (and the file, when it exists) can be written.
    bool canWrite() const;
    bool readText(const char* key, std::string& out);
    // What the file holds under a key, read with SQLite; `failed` when it could not be read.
    enum class Stored { Found, Absent, Failed };
    Stored readStored(const char* key, std::string& out);
    void writeText(const char* key, std::string_view value);
    // The next read of the key asks the file.
    void forget(const char* key);
    // The next read of the key gives `value` without asking the file.
    void remember(const char* key, std::string_view value);
    void beginBatch(Batch::Durability durability);
    void endBatch();
    bool exec(const char* sql, const char* what);

    // Values read from the file, found or absent, by key.
    struct Remembered {
        bool found = false;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Remembered, KeyHash, std::equal_to<>> _remembered;

    std::string _path;
    // Reused by the typed getters so that reading a number allocates nothing.
    std::string _scratch;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _readOnly = false;
    // Open batches, and whether the outermost one commits with a sync / an inner one asked for it.
    int _batchDepth = 0;
    bool _batchSyncs = false;
    bool _syncWanted = false;
};

}  // namespace engine
