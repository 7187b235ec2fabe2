// The settings store's open-time checks: a damaged file is kept aside and a new store starts,
// a file that cannot be written is read as it stands.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A damaged file is kept under this suffix, then with ".1", ".2", ... added.
constexpr const char* kUnreadableSuffix = ".unreadable";
// Enough names for every damaged start a device will see.
constexpr int kMaxAsideCopies = 1000;
constexpr const char* kWalSuffix = "-wal";
constexpr const char* kShmSuffix = "-shm";

// The database header (SQLite file format): page size at 16 (2 bytes, 1 meaning 65536), change
// counter at 24, page count at 28, and at 92 the change counter for which that count is valid.
constexpr size_t kHeaderBytes = 100;
constexpr size_t kPageSizeAt = 16;
constexpr size_t kChangeCounterAt = 24;
constexpr size_t kPageCountAt = 28;
constexpr size_t kValidForAt = 92;
constexpr uint32_t kPageSizeOfOne = 65536;

uint32_t bigEndian(const unsigned char* p, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

uintmax_t sizeOf(const std::string& path) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// False when the file is shorter than its own header says, or not whole pages: it was cut
// short. Only a file without a pending log is judged, since a checkpoint the log would finish
// may have left it mid-way.
bool fileIsWhole(const std::string& path) {
    if (sizeOf(path + kWalSuffix) > 0) return true;
    std::ifstream in(path, std::ios::binary);
    unsigned char header[kHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return true;  // SQLite judges
    uint32_t pageSize = bigEndian(header + kPageSizeAt, 2);
    if (pageSize == 1) pageSize = kPageSizeOfOne;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return true;  // not a store: SQLite says so
    const uintmax_t size = sizeOf(path);
    if (size % pageSize != 0) return false;
    const uint32_t pages = bigEndian(header + kPageCountAt, 4);
    const bool countValid = pages != 0 && bigEndian(header + kChangeCounterAt, 4) == bigEndian(header + kValidForAt, 4);
    return !countValid || size >= static_cast<uintmax_t>(pages) * pageSize;
}

// "file:" URI of a path, for the open flags only a URI can carry.
std::string fileUri(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

}  // namespace

bool UserDefault::reportNotAFile() const {
    std::error_code error;
    const fs::file_status status = fs::status(_path, error);
    if (error || !fs::exists(status) || fs::is_regular_file(status)) return false;
    log("UserDefault: %s is a %s, not a settings file; it is left alone and nothing will be saved", _path.c_str(),
        fs::is_directory(status) ? "folder" : "special file");
    ENGINE_ASSERT(false, "settings store path is not a file");
    return true;
}

void UserDefault::reportEmptyFile() const {
    if (!exists(_path) || sizeOf(_path) != 0) return;
    log("UserDefault: %s is an empty file; a new store starts in it", _path.c_str());
    ENGINE_ASSERT(false, "settings store file is empty");
}

int UserDefault::checkStore() {
    if (!fileIsWhole(_path)) return SQLITE_CORRUPT;
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* verdict = sqlite3_column_text(check, 0);
            rc = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    sqlite3_finalize(check);
    return rc;
}

bool UserDefault::isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || rc == SQLITE_IOERR_SHORT_READ;
}

void UserDefault::startAfresh(int rc) {
    std::string aside = _path + kUnreadableSuffix;
    for (int n = 1; exists(aside) && n <= kMaxAsideCopies; ++n)
        aside = _path + kUnreadableSuffix + "." + std::to_string(n);
    // Past the last name the oldest copies stay and this one is replaced; nothing else is lost.
    std::error_code error;
    fs::rename(_path, aside, error);
    if (exists(_path + kWalSuffix)) fs::rename(_path + kWalSuffix, aside + kWalSuffix, error);
    fs::remove(_path + kShmSuffix, error);
    log("UserDefault: %s is damaged (%s); kept as %s, a new store starts", _path.c_str(), sqlite3_errstr(rc),
        aside.c_str());
    ENGINE_ASSERT(false, "settings store unreadable");
    const int reopened = open();
    if (reopened != SQLITE_OK) {
        log("UserDefault: cannot create %s (%s)", _path.c_str(), sqlite3_errstr(reopened));
        ENGINE_ASSERT(false, "settings store unavailable");
        close();
    }
}

bool UserDefault::openReadOnly() {
    if (!exists(_path) || sizeOf(_path) == 0) return false;
    // A store in write-ahead mode is read through its shared-memory file, which a folder that
    // cannot be written cannot hold: then it is read as an unchanging file.
    const std::string names[] = {_path, fileUri(_path) + "?immutable=1"};
    for (const std::string& name : names) {
        int rc = sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(_db, kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &_select, nullptr);
        if (rc == SQLITE_OK) rc = checkStore();
        if (rc == SQLITE_OK) {
            _readOnly = true;
            return true;
        }
        close();
    }
    return false;
}

bool UserDefault::canWrite() const {
    const std::string folder = fs::path(_path).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return false;
    return !exists(_path) || ::access(_path.c_str(), W_OK) == 0;
}

}  // namespace engine
