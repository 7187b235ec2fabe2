#include "engine/base/UserDefault.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Durability: write-ahead log with synchronous=NORMAL, as phones' own databases run. Every set
// runs in autocommit mode, so it is one transaction whose log record has been handed to the file
// system when sqlite3_step returns: a crash or SIGKILL at any point leaves either the old or the
// new value, and the next open replays the log. The log is synced to the disk at checkpoints and
// at the commit of a power-safe batch (synchronous=FULL for that one transaction). Where the file
// system cannot hold a write-ahead log SQLite stays in its rollback-journal mode, which keeps the
// same guarantee against a crash of the process.
constexpr const char* kOpenSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
constexpr const char* kSyncEveryCommitSql = "PRAGMA synchronous=FULL";
constexpr const char* kSyncAtCheckpointsSql = "PRAGMA synchronous=NORMAL";
constexpr const char* kBeginSql = "BEGIN IMMEDIATE";
constexpr const char* kCommitSql = "COMMIT";
constexpr const char* kRollbackSql = "ROLLBACK";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key=?1";
// How long a set waits for another connection's lock before it fails.
constexpr int kBusyTimeoutMs = 5000;
// Enough for any float or double in shortest round-trip form.
constexpr size_t kNumberTextBytes = 32;

UserDefault* s_instance = nullptr;

template <class T>
bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

template <class T>
std::string_view formatNumber(T value, char (&buffer)[kNumberTextBytes]) {
    auto [end, ec] = std::to_chars(buffer, buffer + kNumberTextBytes, value);
    return ec == std::errc() ? std::string_view(buffer, static_cast<size_t>(end - buffer))
                             : std::string_view("0");
}

void reportSqlite(sqlite3* db, const char* what) {
    log("UserDefault: %s: %s", what, db ? sqlite3_errmsg(db) : "no database");
    ENGINE_ASSERT(false, "settings store failure");
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!s_instance) {
        FileUtils* files = FileUtils::getInstance();
        std::string folder = files->getWritablePath();
        s_instance = new UserDefault(folder + kFileName);
    }
    return s_instance;
}

void UserDefault::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

UserDefault::UserDefault(std::string path) : _path(std::move(path)) {
    if (reportNotAFile()) return;
    reportEmptyFile();
    int rc = canWrite() ? open() : SQLITE_READONLY;
    if (rc == SQLITE_OK) rc = checkStore();
    if (rc == SQLITE_OK) return;
    close();
    if (isDamage(rc)) {
        startAfresh(rc);
        return;
    }
    if (openReadOnly()) {
        log("UserDefault: %s cannot be written (%s); the saved values are read, nothing will be saved",
            _path.c_str(), sqlite3_errstr(rc));
        ENGINE_ASSERT(false, "settings store is read-only");
        return;
    }
    // Unreachable or locked: the file is left alone; reads give their defaults.
    log("UserDefault: cannot open %s (%s)", _path.c_str(), sqlite3_errstr(rc));
    ENGINE_ASSERT(false, "settings store unavailable");
}

UserDefault::~UserDefault() { close(); }

int UserDefault::open() {
    int rc =
        sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    rc = sqlite3_exec(_db, kOpenSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(_db, kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &_select, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(_db, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(_db, kDeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &_delete, nullptr);
    return rc;
}

void UserDefault::close() {
    _remembered.clear();
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _select = _upsert = _delete = nullptr;
    sqlite3_close(_db);
    _db = nullptr;
}

bool UserDefault::readText(const char* key, std::string& out) {
    if (!key || !_select) return false;
    const std::string_view name(key);
    if (auto it = _remembered.find(name); it != _remembered.end()) {
        if (it->second.found) out.assign(it->second.text);
        return it->second.found;
    }
    const Stored stored = readStored(key, out);
    if (stored == Stored::Failed) return false;
    const bool found = stored == Stored::Found;
    _remembered.emplace(std::string(name), Remembered{found, found ? out : std::string()});
    return found;
}

UserDefault::Stored UserDefault::readStored(const char* key, std::string& out) {
    sqlite3_bind_text(_select, 1, key, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(_select);
    Stored stored = Stored::Absent;
    if (rc == SQLITE_ROW) {
        stored = Stored::Found;
        const unsigned char* text = sqlite3_column_text(_select, 0);
        out.assign(text ? reinterpret_cast<const char*>(text) : "",
                   static_cast<size_t>(sqlite3_column_bytes(_select, 0)));
    } else if (rc != SQLITE_DONE) {
        stored = Stored::Failed;
        reportSqlite(_db, "read failed");
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return stored;
}

void UserDefault::writeText(const char* key, std::string_view value) {
    if (!key) {
        ENGINE_ASSERT(false, "settings key is null");
        return;
    }
    if (_readOnly || !_db) return;  // reported once, at open
    if (!_upsert) {
        reportSqlite(_db, "write to a closed store");
        return;
    }
    sqlite3_bind_text(_upsert, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(_upsert) == SQLITE_DONE) {
        // The file now holds the value as given: the next read need not ask it (a batch that
        // fails to commit forgets everything).
        remember(key, value);
    } else {
        // A failed write may have undone a whole batch: every read asks the file again.
        _remembered.clear();
        reportSqlite(_db, "write failed");
    }
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
}

void UserDefault::remember(const char* key, std::string_view value) {
    const std::string_view name(key);
    auto it = _remembered.find(name);
    if (it == _remembered.end()) it = _remembered.emplace(std::string(name), Remembered{}).first;
    it->second.found = true;
    it->second.text.assign(value);
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    if (!readText(key, _scratch)) return defaultValue;
    if (_scratch == "true") return true;
    if (_scratch == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    int v = 0;
    return readText(key, _scratch) && parseWhole(_scratch, v) ? v : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    float v = 0.f;
    return readText(key, _scratch) && parseWhole(_scratch, v) ? v : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    double v = 0.0;
    return readText(key, _scratch) && parseWhole(_scratch, v) ? v : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::string v;
    return readText(key, v) ? v : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    writeText(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    char buffer[kNumberTextBytes];
    writeText(key, formatNumber(value, buffer));
}

void UserDefault::setFloatForKey(const char* key, float value) {
    char buffer[kNumberTextBytes];
    writeText(key, formatNumber(value, buffer));
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    char buffer[kNumberTextBytes];
    writeText(key, formatNumber(value, buffer));
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    writeText(key, value);
}

bool UserDefault::hasKey(const char* key) { return readText(key, _scratch); }

void UserDefault::deleteValueForKey(const char* key) {
    if (!key || !_delete || _readOnly) return;
    forget(key);
    sqlite3_bind_text(_delete, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(_delete) != SQLITE_DONE) {
        _remembered.clear();
        reportSqlite(_db, "delete failed");
    }
    sqlite3_reset(_delete);
    sqlite3_clear_bindings(_delete);
}

void UserDefault::flush() {}

void UserDefault::forget(const char* key) {
    if (auto it = _remembered.find(std::string_view(key)); it != _remembered.end()) _remembered.erase(it);
}

bool UserDefault::exec(const char* sql, const char* what) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    reportSqlite(_db, what);
    return false;
}

UserDefault::Batch::Batch(Durability durability) : _store(getInstance()) { _store->beginBatch(durability); }

UserDefault::Batch::~Batch() { _store->endBatch(); }

void UserDefault::beginBatch(Batch::Durability durability) {
    const bool powerSafe = durability == Batch::Durability::PowerSafe;
    if (_batchDepth++ > 0) {
        _syncWanted = _syncWanted || powerSafe;
        return;
    }
    _batchSyncs = false;
    _syncWanted = powerSafe;
    if (!_db || _readOnly) return;  // a read-only store drops its sets, reported at open
    // The level cannot change inside a transaction: it is set for this one before it begins.
    if (powerSafe) _batchSyncs = exec(kSyncEveryCommitSql, "power-safe batch");
    if (!exec(kBeginSql, "batch begin") && _batchSyncs) {
        exec(kSyncAtCheckpointsSql, "batch end");
        _batchSyncs = false;
    }
}

void UserDefault::endBatch() {
    if (_batchDepth == 0 || --_batchDepth > 0 || !_db || _readOnly) return;
    if (sqlite3_get_autocommit(_db) == 0 && !exec(kCommitSql, "batch commit")) {
        // What the batch set is not in the file.
        _remembered.clear();
        exec(kRollbackSql, "batch rollback");
    }
    if (_batchSyncs) {
        exec(kSyncAtCheckpointsSql, "batch end");
    } else if (_syncWanted) {
        // An inner batch asked for power safety: the checkpoint syncs the log and the file.
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    }
    _batchSyncs = _syncWanted = false;
}

}  // namespace engine
