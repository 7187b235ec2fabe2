/*
 * Fetches newer configuration tables as a package and lets them take precedence over the shipped
 * ones. getInstance runs init, which recovers the storage folder, creates it if missing and adds
 * it to the search paths. updateConfiguration asks for the server's version and, if it differs
 * from the held one, keeps it in pendingVersion and starts the download. The downloader reports
 * back through onSuccess, which stores that version, or onError, which drops it.
 */
#include "common/Upgrade.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/BuildSettings.h"
#include "common/TextHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/platform/JsonLimits.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTableFolder = "configs/";
constexpr std::string_view kTableSuffix = ".json";
constexpr const char* kVersionSeparator = "_";

// Only the configuration tables come from the package; everything else in it is skipped.
bool isTableEntry(const std::string& name) {
    // The name must be longer than both parts together: "configs/.json" has 8 + 5 = 13 characters
    // and is refused, as nothing stands between them.
    return name.size() > kTableFolder.size() + kTableSuffix.size() && name.starts_with(kTableFolder) &&
           name.ends_with(kTableSuffix);
}

// A table is a JSON array of rows; anything else refuses the whole package.
bool isTable(const std::string&, const std::string& contents) {
    rapidjson::Document document;
    return engine::parseJsonWithin(document, contents) == engine::JsonParse::Parsed && document.IsArray();
}

Upgrade* s_upgrade = nullptr;

}  // namespace

Upgrade* Upgrade::getInstance() {
    if (s_upgrade == nullptr) {
        s_upgrade = new Upgrade();
        s_upgrade->init();
    }
    return s_upgrade;
}

void Upgrade::destroyInstance() {
    delete s_upgrade;
    s_upgrade = nullptr;
}

Upgrade::Upgrade() {
    const BuildSettings settings = BuildSettings::load();
    packageUrl = settings.configServer + kPackagePath;
    versionFileUrl = settings.configServer + kVersionFilePath;
    versionTimeoutMs = settings.versionTimeoutMs;
}

Upgrade::~Upgrade() = default;

bool Upgrade::init() {
    // Runs before initDownloadDir creates a missing folder, so that recovery sees the storage as
    // the last run left it.
    engine::PackageDownloader::recoverStorage(engine::FileUtils::getInstance()->getWritablePath() + kStorageFolder);
    initDownloadDir();
    engine::FileUtils::getInstance()->addSearchPath(storagePath, true);
    return true;
}

void Upgrade::initDownloadDir() {
    storagePath = engine::FileUtils::getInstance()->getWritablePath() + kStorageFolder;
    engine::log("Upgrade::initDownloadDir: Path: %s", storagePath.c_str());
    std::error_code error;
    // An existing folder keeps its contents and permissions. The error_code overloads report a
    // failure instead of throwing, so it is only logged.
    if (!fs::is_directory(storagePath, error)) {
        fs::create_directories(storagePath, error);
        // Owner-only: the folder holds what the game reads before its shipped tables.
        fs::permissions(storagePath, fs::perms::owner_all, fs::perm_options::replace, error);
        if (error) engine::log("Upgrade: create file error!");
    }
    engine::log("Upgrade: initDownloadDir end");
}

engine::PackageDownloader* Upgrade::getAssetManager() {
    if (!downloader) {
        // Takes the addresses as they are now; once the downloader exists, setPackageUrl and
        // setVersionFileUrl must pass changes on to it.
        downloader = std::make_unique<engine::PackageDownloader>(packageUrl, versionFileUrl, storagePath);
        downloader->setDelegate(this);
        downloader->setConnectionTimeout(kConnectionTimeoutSeconds);
        downloader->setOverallTimeoutMs(versionTimeoutMs);
        downloader->setPackageTimeout(kPackageTimeoutSeconds);
        downloader->setMaxPackageBytes(kMaxPackageBytes);
        downloader->setEntryFilter(isTableEntry);
        downloader->setEntryCheck(isTable);
    }
    return downloader.get();
}

std::string Upgrade::checkServerVerson() {
    engine::PackageDownloader* manager = getAssetManager();
    // One update at a time: no new check while a package is coming in.
    if (manager->isUpdating()) return "";
    const std::string text = manager->getServerVerson();
    const std::string& held = UserInfo::getInstance()->gameVerson;
    engine::log("检查服务器和本地版本 (%s , %s)", text.c_str(), held.c_str());
    if (text.empty()) return "";
    const std::vector<std::string> pieces = split(text, kVersionSeparator);
    // Only the part before the first "_" counts: "12_3" gives "12", and a held "12" then means no
    // update. The test is for difference, not order, so a lower server version is returned too.
    if (pieces.empty() || pieces.front().empty() || pieces.front() == held) return "";
    return pieces.front();
}

void Upgrade::doReset(bool deleteVersion) {
    std::error_code error;
    fs::remove_all(storagePath, error);
    if (deleteVersion) getAssetManager()->deleteVersion();
    // Puts back, now empty, the folder that the search path entry still names.
    initDownloadDir();
}

void Upgrade::doUpgrade() {
    getAssetManager()->update();
}

void Upgrade::updateConfiguration() {
    const std::string version = checkServerVerson();
    if (version.empty()) return;
    // Nothing is deleted or stored before the package is in: the downloader unpacks into a
    // fresh folder and swaps it in only when the whole package unpacked.
    pendingVersion = version;
    // pendingVersion must be set before this call, or onSuccess would find it empty and store no
    // version.
    doUpgrade();
}

void Upgrade::setPackageUrl(std::string url) {
    if (url.empty()) return;
    packageUrl = std::move(url);
    if (downloader) downloader->setPackageUrl(packageUrl);
}

void Upgrade::setVersionFileUrl(std::string url) {
    if (url.empty()) return;
    versionFileUrl = std::move(url);
    if (downloader) downloader->setVersionFileUrl(versionFileUrl);
}

void Upgrade::onError(int errorCode) {
    // Any error drops the pending version and leaves gameVerson as it was, so a later check can
    // find the difference again.
    pendingVersion.clear();
    switch (errorCode) {
        case engine::PackageDownloader::kCreateFile: engine::log("Upgrade: create file error!"); break;
        case engine::PackageDownloader::kNetwork: engine::log("Upgrade: network error!"); break;
        case engine::PackageDownloader::kNoNewVersion: engine::log("Upgrade: no new version!"); break;
        default: break;
    }
}

void Upgrade::onProgress(int) {}

void Upgrade::onSuccess() {
    engine::log("Upgrade:: download success");
    // Empty when doUpgrade was called directly, without a check; the held version then stays
    // unchanged.
    if (pendingVersion.empty()) return;
    UserInfo* user = UserInfo::getInstance();
    user->gameVerson = pendingVersion;
    user->setStringUserInfo(userkey::kGameVersion, pendingVersion);
    pendingVersion.clear();
}
