/*
 * Answers queries for the size or length of an asset from a JSON manifest held in memory as one
 * map per section. Every query first goes through refresh(), which finds the file again and calls
 * load() only when its path, time stamp or byte count differs from the recorded ones. load()
 * empties the maps and refills them through readSection(), with a reader that checks each value.
 * Lookups then try the name as given and, for a full path, with a known folder cut off the front.
 */
#include "engine/platform/JsonLimits.h"
#include "engine/2d/AssetManifest.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Made on the first getInstance() and null again after destroyInstance(), so a later call starts
// with empty maps and reads the manifest anew.
AssetManifest* s_instance = nullptr;

constexpr const char* kTexturesKey = "textures";
constexpr const char* kSpriteFramesKey = "spriteFrames";
constexpr const char* kVideosKey = "videos";
constexpr const char* kSoundsKey = "sounds";
constexpr const char* kModelsKey = "models";

// [w, h] with both numbers positive.
bool readSize(const rapidjson::Value& v, Size& out) {
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) return false;
    float w = v[0].GetFloat(), h = v[1].GetFloat();
    // Written as a negated "greater than" so that a NaN fails as well as zero and negative
    // numbers. `out` is written only after every check has passed.
    if (!(w > 0.f) || !(h > 0.f)) return false;
    out = Size{w, h};
    return true;
}

// Zero is a valid length here, unlike a zero width or height in readSize().
bool readSeconds(const rapidjson::Value& v, float& out) {
    if (!v.IsNumber()) return false;
    float s = v.GetFloat();
    if (!(s >= 0.f)) return false;
    out = s;
    return true;
}

// The map's value type decides what `read` has to fill in: a Size or a float.
template <class Map, class Reader>
void readSection(const rapidjson::Document& doc, const char* key, Map& into, Reader read) {
    auto it = doc.FindMember(key);
    // An absent section is normal and leaves its map empty.
    if (it == doc.MemberEnd()) return;
    if (!it->value.IsObject()) {
        ENGINE_ASSERT(false, "asset manifest: a section is not an object");
        return;
    }
    for (auto m = it->value.MemberBegin(); m != it->value.MemberEnd(); ++m) {
        typename Map::mapped_type value{};
        if (!read(m->value, value)) {
            ENGINE_ASSERT(false, "asset manifest: malformed entry left out");
            log("asset manifest: entry \"%s\" of \"%s\" is malformed", m->name.GetString(), key);
            // One bad entry costs only itself; the rest of the section is still read.
            continue;
        }
        // Assignment rather than insertion: when a name occurs twice in a section, the later value
        // wins.
        into[m->name.GetString()] = value;
    }
}

}  // namespace

AssetManifest* AssetManifest::getInstance() {
    if (!s_instance) s_instance = new AssetManifest();
    return s_instance;
}

void AssetManifest::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// With no manifest found the three values are "", -1 and 0, the same as the initial fields, so the
// first query returns without calling load().
void AssetManifest::refresh() {
    std::string full = FileUtils::getInstance()->fullPathForFilename(kFileName);
    int64_t stamp = -1;
    uintmax_t bytes = 0;
    if (!full.empty()) {
        std::error_code ec;
        auto time = std::filesystem::last_write_time(full, ec);
        if (!ec) stamp = static_cast<int64_t>(time.time_since_epoch().count());
        bytes = std::filesystem::file_size(full, ec);
        if (ec) bytes = 0;
    }
    if (full == _loadedPath && stamp == _loadedStamp && bytes == _loadedBytes) return;
    // Recorded before loading, so a malformed file is reported once and not parsed again on each
    // query until it changes.
    _loadedPath = full;
    _loadedStamp = stamp;
    _loadedBytes = bytes;
    load(full);
}

void AssetManifest::load(const std::string& fullPath) {
    // Cleared before any early return: a manifest that has vanished or turned malformed must not
    // go on answering with old entries.
    _textures.clear();
    _frames.clear();
    _videos.clear();
    _sounds.clear();
    _models.clear();
    if (fullPath.empty()) return;
    std::string text = FileUtils::getInstance()->getStringFromFile(fullPath);
    rapidjson::Document doc;
    const bool shallow = jsonNestingWithin(text);
    if (shallow) doc.Parse(text.c_str(), text.size());
    // When the nesting check fails, nothing was parsed; testing `shallow` first settles the case
    // without asking the document.
    if (!shallow || doc.HasParseError() || !doc.IsObject()) {
        ENGINE_ASSERT(false, "asset manifest: not a JSON object; ignored");
        log("asset manifest: \"%s\" is not a JSON object", fullPath.c_str());
        return;
    }
    readSection(doc, kTexturesKey, _textures, readSize);
    readSection(doc, kSpriteFramesKey, _frames, readSize);
    readSection(doc, kVideosKey, _videos, readSeconds);
    readSection(doc, kSoundsKey, _sounds, readSeconds);
    readSection(doc, kModelsKey, _models, readSize);
}

template <class Map>
const typename Map::mapped_type* AssetManifest::findAsset(const Map& map, const std::string& name) const {
    if (map.empty() || name.empty()) return nullptr;
    auto it = map.find(name);
    if (it != map.end()) return &it->second;
    if (name.front() != '/') return nullptr;
    // A full path: try it relative to each folder the name could have been resolved in.
    FileUtils* files = FileUtils::getInstance();
    auto tryPrefix = [&](std::string folder) -> const typename Map::mapped_type* {
        if (folder.empty()) return nullptr;
        if (folder.back() != '/') folder.push_back('/');
        // With folder "/data/res/", the name "/data/res/bullet/fire.png" is looked up as
        // "bullet/fire.png". A name no longer than the folder would leave an empty key.
        if (name.size() <= folder.size() || name.compare(0, folder.size(), folder) != 0) return nullptr;
        auto hit = map.find(name.substr(folder.size()));
        return hit != map.end() ? &hit->second : nullptr;
    };
    for (const std::string& folder : files->getSearchPaths())
        if (auto* v = tryPrefix(folder)) return v;
    return tryPrefix(files->getDefaultResourceRootPath());
}

template <class Map, class T>
bool AssetManifest::lookup(const Map& map, const std::string& nameOrFullPath, T& out) {
    refresh();
    const T* value = findAsset(map, nameOrFullPath);
    if (!value) return false;
    // Copied out at once, because the pointer leads into a map that the next refresh() may clear.
    out = *value;
    return true;
}

bool AssetManifest::textureSize(const std::string& nameOrFullPath, Size& out) {
    return lookup(_textures, nameOrFullPath, out);
}

bool AssetManifest::spriteFrameSize(const std::string& frameName, Size& out) {
    refresh();
    // Frame names are plain keys, so no folder prefix is tried.
    auto it = _frames.find(frameName);
    if (it == _frames.end()) return false;
    out = it->second;
    return true;
}

bool AssetManifest::videoSeconds(const std::string& nameOrFullPath, float& out) {
    return lookup(_videos, nameOrFullPath, out);
}

bool AssetManifest::soundSeconds(const std::string& nameOrFullPath, float& out) {
    return lookup(_sounds, nameOrFullPath, out);
}

bool AssetManifest::modelSize(const std::string& nameOrFullPath, Size& out) {
    return lookup(_models, nameOrFullPath, out);
}

float AssetManifest::videoSecondsOrDefault(const std::string& nameOrFullPath) {
    // Relies on videoSeconds() leaving its output untouched when there is no entry.
    float s = kDefaultVideoSeconds;
    videoSeconds(nameOrFullPath, s);
    return s;
}

}  // namespace engine
