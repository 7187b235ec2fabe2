// The engine's persistent key-value settings store. Every set is durable when it returns:
// one SQLite transaction each, in the writable folder, so a crash loses no completed set.
//
// Opening checks the file (UserDefaultRecovery.cpp): a damaged store (cut short, pages that do
// not read, or not a store at all) is kept aside under a name of its own ("<file>.unreadable",
// then ".unreadable.1", ...), reported, and a new empty store starts. A zero-byte file is
// reported and starts as a new store. A store that can be read but not written (a read-only
// data folder) is read as it stands; that nothing will be saved is reported once, and sets are
// then dropped.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.sqlite";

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
    void writeText(const char* key, std::string_view value);

    std::string _path;
    // Reused by the typed getters so that reading a number allocates nothing.
    std::string _scratch;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _readOnly = false;
};

}  // namespace engine
