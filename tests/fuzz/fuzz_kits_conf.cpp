// The build settings file kits.conf in the data folder, as the launch reads it: the settings
// keep only values of their documented forms (else their defaults), the two kit secrets are
// never written to the log, and the kits and the configuration server's addresses are set up
// from what was read. The environment variables are cleared, so that only the file speaks.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "bridge/AttributionKit.h"
#include "bridge/CrashReport.h"
#include "common/BuildSettings.h"
#include "common/Upgrade.h"
#include "engine/base/Log.h"

namespace {

// The documented forms of the two kit secrets.
constexpr size_t kAppIdLength = 10;
constexpr size_t kDevKeyLength = 22;

std::vector<std::string> s_logged;

bool madeOf(const std::string& text, size_t length, int (*isChar)(int)) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!isChar(static_cast<unsigned char>(c))) return false;
    return true;
}

// A secret is logged when a line holds it; the server's address, which is logged, may hold the
// same characters.
bool logged(const std::string& secret, const std::string& server) {
    if (secret.empty() || server.find(secret) != std::string::npos) return false;
    for (const std::string& line : s_logged)
        if (line.find(secret) != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    for (const char* name : {BuildSettings::kCrashReportAppIdEnv, BuildSettings::kAttributionDevKeyEnv,
                             BuildSettings::kConfigServerEnv, BuildSettings::kVersionTimeoutEnv})
        ::unsetenv(name);
    engine::setLogSink([](const std::string& line) { s_logged.push_back(line); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    s_logged.clear();
    fuzz::write(BuildSettings::kFileName, data, size);
    BuildSettings settings;
    fuzz::timed("the read of kits.conf", [&settings] { settings = BuildSettings::load(); });
    fuzz::require(settings.crashReportAppId.empty() || madeOf(settings.crashReportAppId, kAppIdLength, ::isxdigit),
                  "a crash-report id not of ten hex digits was kept");
    fuzz::require(settings.attributionDevKey.empty() || madeOf(settings.attributionDevKey, kDevKeyLength, ::isalnum),
                  "an attribution key not of 22 letters and digits was kept");
    const std::string_view server = settings.configServer;
    fuzz::require(server.starts_with("http://") || server.starts_with("https://"), "a server address without http(s)");
    fuzz::require(!server.ends_with("/"), "a server address ending in /");
    fuzz::require(settings.versionTimeoutMs >= 1 && settings.versionTimeoutMs <= BuildSettings::kMaxVersionTimeoutMs,
                  "a version time-out out of its range");

    CrashReport::reset();
    CrashReport::setAppVersion("2.0");
    CrashReport::initCrashReport(settings.crashReportAppId, true);
    AttributionKit::setDevKey(settings.attributionDevKey);
    AttributionKit::trackAppLaunch();
    Upgrade::destroyInstance();
    Upgrade* upgrade = Upgrade::getInstance();
    fuzz::require(upgrade->getVersionFileUrl() == settings.configServer + Upgrade::kVersionFilePath,
                  "the version text's address is not the server's");

    fuzz::require(!logged(settings.crashReportAppId, settings.configServer), "the crash-report id was logged");
    fuzz::require(!logged(settings.attributionDevKey, settings.configServer), "the attribution key was logged");
    fuzz::endInput();
    return 0;
}
