/*
 * Fills the settings by passing each value through a look-up, environment before file, and then
 * through a check of its form. load() drives it all: it parses the file once into a map, asks
 * lookUp() for each setting and hands the text to the checker for that kind of value. A rejected
 * text is logged and the field keeps its default or stays empty. No state outlives a call.
 */
#include "common/BuildSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <string_view>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr size_t kCrashReportAppIdLength = 10;
constexpr size_t kAttributionDevKeyLength = 22;

std::string trim(std::string_view text) {
    // The two bounds close in and stop at each other, so a text of blanks only gives an empty
    // string. The casts matter because isspace() is undefined for negative char values.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// "name = value" lines of kits.conf; later lines win.
std::map<std::string, std::string> readSettingsFile() {
    std::map<std::string, std::string> values;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The folder and file name are joined as they stand, with no separator added. An empty text
    // skips the loop and gives an empty map.
    const std::string text = files->getStringFromFile(files->getWritablePath() + BuildSettings::kFileName);
    size_t start = 0;
    while (start < text.size()) {
        size_t newline = text.find('\n', start);
        // A last line without a newline ends at the end of the text; start then passes the size
        // and the loop stops.
        if (newline == std::string::npos) newline = text.size();
        std::string_view line(text.data() + start, newline - start);
        start = newline + 1;
        // The comment is cut before '=' is sought, so "a = b # c" gives "b" and "# a = b" is
        // skipped for want of an '='.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // The first '=' splits the line, so a value may contain more of them: "a = b=c" gives
        // "b=c".
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string name = trim(line.substr(0, equals));
        if (!name.empty()) values[name] = trim(line.substr(equals + 1));
    }
    return values;
}

std::string lookUp(const char* env, const char* name, const std::map<std::string, std::string>& file) {
    // An empty variable counts as unset and falls through to the file.
    if (const char* value = std::getenv(env); value != nullptr && *value != '\0') return trim(value);
    auto it = file.find(name);
    return it == file.end() ? std::string() : it->second;
}

using CharTest = bool (*)(unsigned char);

bool isMadeOf(const std::string& text, size_t length, CharTest isChar) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [&](char c) { return isChar(static_cast<unsigned char>(c)); });
}

bool isHexDigit(unsigned char c) { return std::isxdigit(c) != 0; }
bool isLetterOrDigit(unsigned char c) { return std::isalnum(c) != 0; }

// A web address with a host and an explicit port, and nothing after the port but a "/".
bool isServerAddress(std::string& text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    // Trailing slashes are already gone from the caller's own string, so load() stores the
    // shortened text.
    size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = text.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    const std::string rest = text.substr(schemeEnd + 3);
    size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string host = rest.substr(0, colon), port = rest.substr(colon + 1);
    if (host.find_first_of("/?#@ ") != std::string::npos) return false;
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Keeps a kit secret only in its documented form; logs the setting's name, never its value.
std::string checkedSecret(std::string value, size_t length, CharTest isChar, const char* name) {
    if (value.empty()) {
        engine::log("BuildSettings: %s is not set", name);
        return {};
    }
    if (!isMadeOf(value, length, isChar)) {
        engine::log("BuildSettings: %s is malformed and is not used", name);
        return {};
    }
    return value;
}

// A whole decimal number of milliseconds within the range, else nothing.
bool parseMilliseconds(const std::string& text, long& out) {
    long value = 0;
    const char* end = text.data() + text.size();
    // from_chars() stops at the first character it cannot use, so "5000ms" fails on ptr != end,
    // and a number too large for long fails on ec. `out` is written only on success, which lets
    // load() pass the field with its default already in it.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > BuildSettings::kMaxVersionTimeoutMs)
        return false;
    out = value;
    return true;
}

}  // namespace

BuildSettings BuildSettings::load() {
    const std::map<std::string, std::string> file = readSettingsFile();
    BuildSettings settings;
    settings.crashReportAppId = checkedSecret(lookUp(kCrashReportAppIdEnv, kCrashReportAppIdName, file),
                                              kCrashReportAppIdLength, isHexDigit, kCrashReportAppIdName);
    settings.attributionDevKey = checkedSecret(lookUp(kAttributionDevKeyEnv, kAttributionDevKeyName, file),
                                               kAttributionDevKeyLength, isLetterOrDigit, kAttributionDevKeyName);
    std::string server = lookUp(kConfigServerEnv, kConfigServerName, file);
    if (!server.empty()) {
        if (isServerAddress(server))
            settings.configServer = server;
        else
            engine::log("BuildSettings: %s is not an address with a port; using %s", kConfigServerName,
                        kDefaultConfigServer);
    }
    const std::string timeout = lookUp(kVersionTimeoutEnv, kVersionTimeoutName, file);
    if (!timeout.empty() && !parseMilliseconds(timeout, settings.versionTimeoutMs))
        engine::log("BuildSettings: %s is not a number of milliseconds from 1 to %ld; using %ld",
                    kVersionTimeoutName, kMaxVersionTimeoutMs, kDefaultVersionTimeoutMs);
    return settings;
}
