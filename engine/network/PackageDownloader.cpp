/*
 * Installs a zip package into a storage folder. update() starts work() on a worker thread, which
 * downloads beside the storage folder, unpacks into a second folder there and swaps that in by
 * renaming. The worker does not call the delegate itself; its notices go through post() to the
 * main thread, guarded by the shared _alive flag. checkUpdate() or getServerVerson() should run
 * before update(), since the version text they fetch is what a successful install records.
 * recoverStorage() repairs what an interrupted run left on disk.
 */
#include "engine/network/PackageDownloader.h"

#include <curl/curl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr unsigned long kUnixLinkMode = 0120000;  // S_IFLNK in a zip entry's external attributes
constexpr unsigned long kUnixTypeMask = 0170000;
constexpr int kZipMadeOnUnix = 3;
constexpr size_t kReadChunk = 64 * 1024;
constexpr uLong kMaxEntryName = 1024;
constexpr long kMillisecondsPerSecond = 1000;

// curl's global set-up must not run twice at the same time, so all downloaders share this one
// call.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where one transfer's body goes, either text or file, and how many bytes it may bring. overflow
// records that the limit ended the transfer.
struct Sink {
    std::string* text = nullptr;
    FILE* file = nullptr;
    uint64_t written = 0;
    uint64_t limit = 0;
    bool overflow = false;
};

size_t writeSink(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // The chunk is tested before any of it is stored: with a limit of 4096 and 4000 written, a
    // chunk of 200 is refused whole. Returning fewer bytes than were offered makes curl fail the
    // transfer.
    if (sink->written + n > sink->limit) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    if (sink->text) sink->text->append(data, n);
    if (sink->file && std::fwrite(data, 1, n, sink->file) != n) return 0;
    sink->written += n;
    return n;
}

struct ProgressState {
    const std::function<void(int)>* report = nullptr;
    const std::atomic<bool>* alive = nullptr;
    // Starts at -1 so that 0 percent counts as a change and is reported.
    int last = -1;
};

int progressSink(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* p = static_cast<ProgressState*>(user);
    if (p->alive && !p->alive->load()) return 1;  // the downloader is going: abort the transfer
    // total is 0 while the length is unknown, and then nothing is reported. Otherwise 512 of 2048
    // bytes gives 25, and further calls that still give 25 are dropped, which keeps the main
    // thread's queue short.
    if (p->report && *p->report && total > 0) {
        int percent = static_cast<int>(now * 100 / total);
        if (percent != p->last) {
            p->last = percent;
            (*p->report)(percent);
        }
    }
    return 0;
}

// Only plain relative names inside the folder: no absolute paths, drive letters, backslashes
// or ".." segments.
bool isSafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    if (name.size() > 1 && name[1] == ':') return false;
    size_t start = 0;
    // Whole segments are compared, so "a/../b" is refused while "a..b" passes. The <= lets a
    // directory name such as "dir/" end with an empty last segment.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string seg = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Plain HTTP(S) only, no redirects, failure on HTTP errors, both time-outs.
void setCommonOptions(CURL* curl, const std::string& url, long connectTimeout, long overallTimeoutMs) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for time-outs, which would not suit transfers on a worker
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, overallTimeoutMs);
}

}  // namespace

PackageDownloader::PackageDownloader(std::string packageUrl, std::string versionFileUrl,
                                     std::string storagePath)
    : _packageUrl(std::move(packageUrl)),
      _versionFileUrl(std::move(versionFileUrl)),
      _storagePath(std::move(storagePath)),
      _alive(std::make_shared<std::atomic<bool>>(true)) {
    while (_storagePath.size() > 1 && _storagePath.back() == '/') _storagePath.pop_back();
    // Trailing slashes are gone by now because the side names are made by appending: "data/" plus
    // ".old" would lie inside the storage folder instead of beside it.
    initCurlOnce();
}

PackageDownloader::~PackageDownloader() {
    // The flag must fall before the join: progressSink() sees it and aborts a running download,
    // and notices still queued on the main thread return without touching this object.
    _alive->store(false);
    waitForWorker();
}

void PackageDownloader::waitForWorker() {
    if (_worker.joinable()) _worker.join();
}

// Appends to `out`, which may hold part of the text after a failure, so callers must go by the
// result.
bool PackageDownloader::fetchToString(const std::string& url, std::string& out, uint64_t limit) const {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    Sink sink;
    sink.text = &out;
    sink.limit = limit;
    setCommonOptions(curl, url, _connectTimeout, _overallTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeSink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK && !sink.overflow;
}

bool PackageDownloader::fetchToFile(const std::string& url, const std::string& path,
                                    const std::function<void(int)>& progress) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::fclose(f);
        return false;
    }
    Sink sink;
    sink.file = f;
    sink.limit = _maxPackageBytes;
    ProgressState ps;
    ps.report = &progress;
    ps.alive = _alive.get();
    setCommonOptions(curl, url, _connectTimeout, _packageTimeout * kMillisecondsPerSecond);
    // Refuses a package at once when the server announces too great a length; the sink's limit
    // catches one whose length is not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxPackageBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeSink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressSink);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &ps);
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Closing flushes buffered bytes, so a full disk may show only here.
    bool closed = std::fclose(f) == 0;
    return rc == CURLE_OK && !sink.overflow && closed;
}

std::string PackageDownloader::getServerVerson() {
    std::string text;
    if (!fetchToString(_versionFileUrl, text, kMaxVersionBytes)) {
        log("PackageDownloader: version fetch failed: %s", _versionFileUrl.c_str());
        // Forgets an earlier text, so a later update() does not record a version that this fetch
        // could not confirm.
        _fetchedVersion.clear();
        return "";
    }
    _fetchedVersion = text;
    return text;
}

bool PackageDownloader::checkUpdate() {
    // post() needs the scheduler, and update() may not have run yet.
    _mainScheduler.reset(Director::getInstance()->getScheduler());
    std::string v = getServerVerson();
    if (v.empty()) {
        post([](PackageDownloaderDelegate* d) { d->onError(kNetwork); });
        return false;
    }
    // Any difference in the text counts as an update; there is no ordering of older and newer.
    if (v == getVersion()) {
        post([](PackageDownloaderDelegate* d) { d->onError(kNoNewVersion); });
        return false;
    }
    return true;
}

std::string PackageDownloader::getVersion() const {
    return UserDefault::getInstance()->getStringForKey(kInstalledVersionKey);
}

void PackageDownloader::deleteVersion() {
    UserDefault::getInstance()->deleteValueForKey(kInstalledVersionKey);
}

// The lambda holds its own share of the flag and tests it before using `self`, which may be gone
// by then. The delegate is read when the notice runs, so one set or cleared in the meantime is
// respected.
void PackageDownloader::post(std::function<void(PackageDownloaderDelegate*)> notice) {
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    PackageDownloader* self = this;
    _mainScheduler->performFunctionInMainThread(
        [alive, self, notice = std::move(notice)] {
            if (!alive->load() || !self->_delegate) return;
            notice(self->_delegate);
        });
}

bool PackageDownloader::update() {
    if (_running.load()) return false;
    // A finished worker is still joinable, and assigning a new thread over a joinable one would
    // terminate the program.
    waitForWorker();
    // Taken here on the main thread; the worker only posts to it.
    _mainScheduler.reset(Director::getInstance()->getScheduler());
    // Set before the thread starts; otherwise a quick worker could clear it first and leave it
    // stuck at true.
    _running.store(true);
    std::string version = _fetchedVersion;
    _worker = std::thread([this, version] { work(version); });
    return true;
}

namespace {
// Beside the storage folder: the download, the package being unpacked, and the previous folder
// while the new one is swapped in.
constexpr const char* kPackageFileSuffix = ".package.zip";
constexpr const char* kIncomingSuffix = ".incoming";
constexpr const char* kPreviousSuffix = ".old";
}  // namespace

void PackageDownloader::recoverStorage(const std::string& storagePath) {
    std::string storage = storagePath;
    while (storage.size() > 1 && storage.back() == '/') storage.pop_back();
    std::error_code ec;
    fs::remove(storage + kPackageFileSuffix, ec);
    fs::remove_all(storage + kIncomingSuffix, ec);
    const std::string previous = storage + kPreviousSuffix;
    // The previous folder exists only around a swap. If the storage folder is there too, just the
    // last clean-up was missed; if it is not, the run stopped between the two renames.
    if (!fs::exists(previous, ec)) return;
    if (fs::exists(storage, ec)) {
        fs::remove_all(previous, ec);  // the swap was complete
    } else {
        fs::rename(previous, storage, ec);
        FileUtils::getInstance()->forgetFoundFiles();
        log("PackageDownloader: an interrupted swap left %s; taken back", previous.c_str());
    }
}

void PackageDownloader::work(std::string version) {
    std::error_code ec;
    const std::string packageFile = _storagePath + kPackageFileSuffix;
    const std::string incoming = _storagePath + kIncomingSuffix;
    // Shared exit for failures: removes the download and the incoming folder, posts the code, and
    // clears _running last so that no new update starts during the clean-up.
    auto fail = [&](int code) {
        fs::remove(packageFile, ec);
        fs::remove_all(incoming, ec);
        post([code](PackageDownloaderDelegate* d) { d->onError(code); });
        _running.store(false);
    };

    fs::path parent = fs::path(_storagePath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::function<void(int)> progress = [this](int percent) {
        post([percent](PackageDownloaderDelegate* d) { d->onProgress(percent); });
    };
    if (!fetchToFile(_packageUrl, packageFile, progress)) {
        fail(kNetwork);
        return;
    }
    int rc = unpack(packageFile, incoming);
    fs::remove(packageFile, ec);
    // Error codes begin at 0 (kCreateFile), so 0 is a failure here and only -1 means success.
    if (rc >= 0) {
        fail(rc);
        return;
    }
    // Swap the complete new folder in; the old one stays until the new one is in place.
    const std::string old = _storagePath + kPreviousSuffix;
    // A leftover previous folder would make the rename below fail, as a directory cannot be
    // renamed onto one that is not empty.
    fs::remove_all(old, ec);
    bool hadOld = fs::exists(_storagePath, ec);
    if (hadOld) {
        fs::rename(_storagePath, old, ec);
        if (ec) {
            fail(kCreateFile);
            return;
        }
    }
    fs::rename(incoming, _storagePath, ec);
    if (ec) {
        // Puts the previous folder back, so a failed swap leaves the earlier install in use.
        if (hadOld) fs::rename(old, _storagePath, ec);
        fail(kCreateFile);
        return;
    }
    fs::remove_all(old, ec);
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    // The version is recorded only after the swap, and on the main thread. An empty version leaves
    // the earlier record unchanged.
    _mainScheduler->performFunctionInMainThread([alive, this, version] {
        if (!alive->load()) return;
        if (!version.empty()) UserDefault::getInstance()->setStringForKey(kInstalledVersionKey, version);
        // The package's files are in place: names are looked up through the search paths anew.
        FileUtils::getInstance()->forgetFoundFiles();
        if (_delegate) _delegate->onSuccess();
    });
    _running.store(false);
}

int PackageDownloader::unpack(const std::string& zipPath, const std::string& destFolder) const {
    std::error_code ec;
    fs::remove_all(destFolder, ec);
    // create_directories() also returns false when the folder already exists, so only a set error
    // code counts as failure.
    if (!fs::create_directories(destFolder, ec) && ec) return kCreateFile;
    fs::permissions(destFolder, fs::perms::owner_all, fs::perm_options::replace, ec);

    unzFile zip = unzOpen(zipPath.c_str());
    if (!zip) return kUncompress;
    // Closes the archive and deletes all that was unpacked so far, so a refused package leaves no
    // partial folder.
    auto failWith = [&](int code) {
        unzClose(zip);
        fs::remove_all(destFolder, ec);
        return code;
    };

    unz_global_info global{};
    if (unzGetGlobalInfo(zip, &global) != UNZ_OK || global.number_entry > static_cast<uLong>(kMaxEntries))
        return failWith(kUncompress);

    uint64_t total = 0;
    std::string buffer(kReadChunk, '\0');
    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        unz_file_info info{};
        char nameBuf[kMaxEntryName + 1];
        if (unzGetCurrentFileInfo(zip, &info, nameBuf, sizeof nameBuf, nullptr, 0, nullptr, 0) != UNZ_OK)
            return failWith(kUncompress);
        // A name that fills the buffer is not terminated: refuse it rather than read past it.
        if (info.size_filename == 0 || info.size_filename > kMaxEntryName) return failWith(kUncompress);
        std::string name(nameBuf, info.size_filename);
        if (name.find('\0') != std::string::npos) return failWith(kUncompress);
        // The high byte of the version field names the system that made the entry, and for Unix
        // the upper 16 bits of the attributes hold the file mode. A mode of 0120777 masked with
        // 0170000 gives 0120000, a link.
        bool isLink = (info.version >> 8) == kZipMadeOnUnix &&
                      ((info.external_fa >> 16) & kUnixTypeMask) == kUnixLinkMode;
        if (!isSafeEntryName(name) || isLink) {
            log("PackageDownloader: refused entry \"%s\"", name.c_str());
            return failWith(kUncompress);
        }
        // Sums the declared sizes of all entries, filtered ones included, before each is unpacked.
        // At a limit of 32 MiB, entries of 20 and 13 MiB are refused at the second.
        total += info.uncompressed_size;
        if (total > _maxPackageBytes) return failWith(kUncompress);

        bool isDir = name.back() == '/';
        bool keep = isDir || !_filter || _filter(name);
        std::string target = FileUtils::safeJoin(destFolder, name);
        if (target.empty()) return failWith(kUncompress);
        if (isDir) {
            fs::create_directories(target, ec);
        } else if (keep) {
            if (unzOpenCurrentFile(zip) != UNZ_OK) return failWith(kUncompress);
            // The entry is gathered in memory first, so that the check sees it whole before
            // anything is written to disk.
            std::string contents;
            uint64_t entryBytes = 0;
            int n;
            while ((n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
                entryBytes += static_cast<uint64_t>(n);
                // The header's size is not trusted: count what really comes out.
                if (entryBytes > info.uncompressed_size || entryBytes > _maxPackageBytes) {
                    unzCloseCurrentFile(zip);
                    return failWith(kUncompress);
                }
                contents.append(buffer.data(), static_cast<size_t>(n));
            }
            // Closing a fully read entry is also where minizip reports a wrong checksum, so its
            // result matters.
            if (n < 0 || unzCloseCurrentFile(zip) != UNZ_OK) return failWith(kUncompress);
            if (_check && !_check(name, contents)) {
                log("PackageDownloader: entry \"%s\" failed its check", name.c_str());
                return failWith(kUncompress);
            }
            // An archive need not list its folders, so the parent is made for each file.
            fs::create_directories(fs::path(target).parent_path(), ec);
            FILE* out = std::fopen(target.c_str(), "wb");
            if (!out) return failWith(kCreateFile);
            bool ok = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
            ok = std::fclose(out) == 0 && ok;
            if (!ok) return failWith(kCreateFile);
        }
        status = unzGoToNextFile(zip);
    }
    // Only the end of the list is a regular way out of the loop; another status means the archive
    // could not be walked to its end.
    if (status != UNZ_END_OF_LIST_OF_FILE) return failWith(kUncompress);
    unzClose(zip);
    return -1;
}

}  // namespace engine
