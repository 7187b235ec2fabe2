// Refreshes the configuration tables from the configuration server: fetches the server's
// version text, and when it names another configuration version than the one held, lets the
// engine's package downloader fetch the tables' package and swap it in as the "download"
// folder of the writable path, which is searched before every other folder from launch on (so
// a package takes effect at the next launch; tables read before it arrived stay as read). The
// new version is stored only once the whole package is in place, so a failed update keeps the
// old tables and is tried again the next time the app version is reported.
#pragma once

#include <memory>
#include <string>

#include "common/BuildSettings.h"
#include "engine/network/PackageDownloader.h"

class Upgrade : public engine::PackageDownloaderDelegate {
public:
    static constexpr const char* kVersionFilePath = "/plane/verson.txt";
    static constexpr const char* kPackagePath = "/plane/configs.zip";
    static constexpr const char* kStorageFolder = "download";
    static constexpr long kConnectionTimeoutSeconds = 3;
    // The package comes on the downloader's worker and may take a while on a slow network.
    static constexpr long kPackageTimeoutSeconds = 120;
    // The shipped tables come to under 1 MB; a package far beyond that is refused.
    static constexpr uint64_t kMaxPackageBytes = 8ull * 1024 * 1024;

    // The one object, created and initialised on first use; never destroyed.
    static Upgrade* getInstance();
    // Tests only: waits for a running download and forgets the object.
    static void destroyInstance();

    ~Upgrade() override;

    // Takes back the last complete package when a swap was cut short, prepares the download
    // folder and puts it in front of the search paths. Returns true. Start-up creates the object
    // before it reads the first table.
    bool init();
    // Sets the storage path and creates the folder (owner-only) when it does not exist.
    void initDownloadDir();
    // The package downloader, created on first use with this object as its delegate.
    engine::PackageDownloader* getAssetManager();
    // The server's configuration version when it differs from the held one, else "" (also when
    // the fetch fails). Blocks until the version text is fetched or the fetch gives up.
    std::string checkServerVerson();
    // Deletes the download folder with everything in it (and, when asked, the downloader's
    // record of its installed version), then makes an empty folder again.
    void doReset(bool deleteVersion);
    // Starts fetching and unpacking the package on the downloader's worker.
    void doUpgrade();
    // The whole update, run when the Java side reports the app version: check, then download
    // the new version; the version is stored when the package has been swapped in.
    void updateConfiguration();

    // Replace an address when the argument is not empty.
    void setPackageUrl(std::string url);
    void setVersionFileUrl(std::string url);
    const std::string& getPackageUrl() const { return packageUrl; }
    const std::string& getVersionFileUrl() const { return versionFileUrl; }
    const std::string& getStoragePath() const { return storagePath; }

    void onError(int errorCode) override;
    void onProgress(int percent) override;
    void onSuccess() override;

private:
    Upgrade();

    std::string packageUrl;
    std::string versionFileUrl;
    std::string storagePath;
    // Overall time-out of the blocking version fetch (a build setting).
    long versionTimeoutMs = BuildSettings::kDefaultVersionTimeoutMs;
    // The version being downloaded; empty when no download runs.
    std::string pendingVersion;
    std::unique_ptr<engine::PackageDownloader> downloader;
};
