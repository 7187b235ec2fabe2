// The engine's persistent key-value settings store. Every set is durable when it returns:
// one SQLite transaction each, in the writable folder, so a crash loses no completed set.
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

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;
    ~UserDefault();

private:
    explicit UserDefault(std::string path);
    // Opens the file and prepares the statements; returns the SQLite result code.
    int open();
    void close();
    bool readText(const char* key, std::string& out);
    void writeText(const char* key, std::string_view value);

    std::string _path;
    // Reused by the typed getters so that reading a number allocates nothing.
    std::string _scratch;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

}  // namespace engine
