// The settings a build is given from outside the code: the crash-reporting application id, the
// install-attribution developer key, the configuration server's address and how long the
// blocking fetch of its version text may take. Each comes from an
// environment variable or, failing that, from the file "kits.conf" in the writable data folder
// (lines "name = value", '#' starts a comment). The two kit values are secrets: they are never
// written to the log, and none is committed with the project.
#pragma once

#include <string>

struct BuildSettings {
    // Environment variables, and the names of the same settings in kits.conf.
    static constexpr const char* kCrashReportAppIdEnv = "SHMUP_CRASHREPORT_APP_ID";
    static constexpr const char* kAttributionDevKeyEnv = "SHMUP_ATTRIBUTION_DEV_KEY";
    static constexpr const char* kConfigServerEnv = "SHMUP_CONFIG_SERVER";
    static constexpr const char* kVersionTimeoutEnv = "SHMUP_VERSION_TIMEOUT_MS";
    static constexpr const char* kCrashReportAppIdName = "crashreport_app_id";
    static constexpr const char* kAttributionDevKeyName = "attribution_dev_key";
    static constexpr const char* kConfigServerName = "config_server";
    static constexpr const char* kVersionTimeoutName = "version_timeout_ms";
    static constexpr const char* kFileName = "kits.conf";
    // A configuration server on the developer's own machine; real builds set their own.
    static constexpr const char* kDefaultConfigServer = "http://127.0.0.1:3001";
    // The version fetch holds the main thread, so it gives up soon; at most a minute.
    static constexpr long kDefaultVersionTimeoutMs = 5000;
    static constexpr long kMaxVersionTimeoutMs = 60000;

    // Ten hexadecimal characters; empty when not set or malformed.
    std::string crashReportAppId;
    // Twenty-two letters and digits; empty when not set or malformed.
    std::string attributionDevKey;
    // "http://host:port" or "https://host:port" without a trailing "/"; the default when not
    // set or malformed.
    std::string configServer = kDefaultConfigServer;
    // Overall time-out of the version fetch in milliseconds (1 to the maximum); the default
    // when not set or malformed.
    long versionTimeoutMs = kDefaultVersionTimeoutMs;

    // Reads the settings now (environment first, then kits.conf); a missing or malformed value
    // is logged by name only.
    static BuildSettings load();
};
