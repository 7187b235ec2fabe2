// Fetches a version text and a zip package over HTTP(S) and unpacks the package into a
// storage folder on a worker thread. Notices reach the delegate on the main thread (through
// the director's scheduler). The package is unpacked into a fresh folder and swapped in only
// when every entry unpacked; entries that are absolute, contain "..", are links, or make the
// archive larger than the limit refuse the whole package.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"

namespace engine {

class PackageDownloaderDelegate {
public:
    virtual ~PackageDownloaderDelegate() = default;
    virtual void onError(int errorCode) = 0;
    virtual void onProgress(int percent) = 0;
    virtual void onSuccess() = 0;
};

class PackageDownloader {
public:
    enum ErrorCode { kCreateFile = 0, kNetwork = 1, kNoNewVersion = 2, kUncompress = 3 };

    static constexpr long kDefaultConnectionTimeoutSeconds = 3;
    static constexpr long kDefaultOverallTimeoutMs = 30000;
    static constexpr long kDefaultPackageTimeoutSeconds = 120;
    static constexpr uint64_t kDefaultMaxPackageBytes = 32ull * 1024 * 1024;
    static constexpr uint64_t kMaxVersionBytes = 4096;
    static constexpr int kMaxEntries = 4096;
    // Settings key under which the downloader records the version it last installed.
    static constexpr const char* kInstalledVersionKey = "package_downloader_installed_version";

    PackageDownloader(std::string packageUrl, std::string versionFileUrl, std::string storagePath);
    ~PackageDownloader();
    PackageDownloader(const PackageDownloader&) = delete;
    PackageDownloader& operator=(const PackageDownloader&) = delete;

    void setDelegate(PackageDownloaderDelegate* delegate) { _delegate = delegate; }
    void setConnectionTimeout(long seconds) { _connectTimeout = seconds; }
    long getConnectionTimeout() const { return _connectTimeout; }
    // Overall time-out of the version fetch, in milliseconds.
    void setOverallTimeoutMs(long milliseconds) { _overallTimeoutMs = milliseconds; }
    // Overall time-out of the package download (set it before update()).
    void setPackageTimeout(long seconds) { _packageTimeout = seconds; }
    void setMaxPackageBytes(uint64_t bytes) { _maxPackageBytes = bytes; }
    void setPackageUrl(const std::string& url) { _packageUrl = url; }
    void setVersionFileUrl(const std::string& url) { _versionFileUrl = url; }
    const std::string& getStoragePath() const { return _storagePath; }
    // Decides which archive entries are kept (others are skipped, not refused); a kept entry
    // whose contents the check refuses fails the package. Default: keep everything.
    using EntryFilter = std::function<bool(const std::string& name)>;
    using EntryCheck = std::function<bool(const std::string& name, const std::string& contents)>;
    void setEntryFilter(EntryFilter filter) { _filter = std::move(filter); }
    void setEntryCheck(EntryCheck check) { _check = std::move(check); }

    // Blocking fetch of the version text (connection and overall time-outs); "" on failure.
    std::string getServerVerson();
    // True when the server's version differs from the installed record; reports kNetwork or
    // kNoNewVersion to the delegate otherwise.
    bool checkUpdate();
    // Starts the download and unpacking on the worker thread; false when one is running.
    bool update();
    bool isUpdating() const { return _running.load(); }
    // Waits for a running update to finish (its notices still arrive on the main thread).
    void waitForWorker();
    void deleteVersion();
    std::string getVersion() const;

    // Before the storage folder is used (no update running): a package left half unpacked is
    // deleted, and when a swap was cut short between its two renames the previous complete
    // folder takes its place again.
    static void recoverStorage(const std::string& storagePath);

    // Unpacks a zip file into `destFolder` (created fresh) with the rules above. Returns an
    // error code or -1 on success. Exposed for tests.
    int unpack(const std::string& zipPath, const std::string& destFolder) const;

private:
    struct Fetch;
    bool fetchToString(const std::string& url, std::string& out, uint64_t limit) const;
    bool fetchToFile(const std::string& url, const std::string& path,
                     const std::function<void(int)>& progress) const;
    void work(std::string version);
    void post(std::function<void(PackageDownloaderDelegate*)> notice);

    std::string _packageUrl;
    std::string _versionFileUrl;
    std::string _storagePath;
    std::string _fetchedVersion;
    PackageDownloaderDelegate* _delegate = nullptr;
    long _connectTimeout = kDefaultConnectionTimeoutSeconds;
    long _overallTimeoutMs = kDefaultOverallTimeoutMs;
    long _packageTimeout = kDefaultPackageTimeoutSeconds;
    uint64_t _maxPackageBytes = kDefaultMaxPackageBytes;
    EntryFilter _filter;
    EntryCheck _check;
    std::thread _worker;
    std::atomic<bool> _running{false};
    // Lets notices posted by a worker outlive this object safely.
    std::shared_ptr<std::atomic<bool>> _alive;
    // The main thread's scheduler, kept while notices may still be posted to it.
    RefPtr<Scheduler> _mainScheduler;
};

}  // namespace engine
