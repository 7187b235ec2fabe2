/*
 * Loads atlas files into a table of named sprite frames and hands the frames out by name. Loading
 * resolves the atlas path, picks a texture, then reads each frame with the layout its keys reveal.
 * Each entry remembers the full path of its atlas, and a second set holds the atlases counted as
 * loaded. The two must change together: taking out or replacing a frame also forgets its atlas, so
 * that a later load can fill the gap.
 */
#include "engine/2d/SpriteFrameCache.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// A local static is built on first use, so the slot is ready even if another global's constructor
// asks for it.
std::unique_ptr<SpriteFrameCache>& instanceSlot() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

// Reads exactly `count` numbers out of a brace string such as "{{1,2},{3,4}}".
template <size_t N>
bool parseNumbers(const std::string& text, std::array<float, N>& out) {
    // Braces and commas only separate numbers; their nesting is not checked. For two numbers,
    // "{3,4}" passes, while "{3}" and "{3,4,5}" fail. A failure may leave out partly filled, so
    // callers read into a temporary array first.
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        char c = *p;
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot looks like the start of a number but converts to nothing; without
            // this check p would never move on.
            if (end == p) return false;
            if (found == N) return false;
            out[found++] = v;
            p = end;
        } else if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            ++p;
        } else {
            return false;
        }
    }
    return found == N;
}

// The result points into dict, so it is valid only while that map lives unchanged.
const Value* field(const ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

bool readRect(const ValueMap& dict, const char* key, Rect& out) {
    const Value* v = field(dict, key);
    std::array<float, 4> n{};
    if (!v || v->getType() != Value::Type::STRING || !parseNumbers(v->asString(), n)) return false;
    out = Rect{n[0], n[1], n[2], n[3]};
    return true;
}

// On failure a and b keep their values. The layout readers rely on this: they store a fallback
// first, then let an optional key overwrite it.
bool readPair(const ValueMap& dict, const char* key, float& a, float& b) {
    const Value* v = field(dict, key);
    std::array<float, 2> n{};
    if (!v || v->getType() != Value::Type::STRING || !parseNumbers(v->asString(), n)) return false;
    a = n[0];
    b = n[1];
    return true;
}

// Numbers written as strings are accepted too; a missing key or another type leaves out as it was.
bool readNumber(const ValueMap& dict, const char* key, float& out) {
    const Value* v = field(dict, key);
    if (!v) return false;
    Value::Type t = v->getType();
    if (t != Value::Type::INTEGER && t != Value::Type::DOUBLE && t != Value::Type::STRING)
        return false;
    out = v->asFloat();
    return true;
}

bool readFlag(const ValueMap& dict, const char* key) {
    const Value* v = field(dict, key);
    return v && v->asBool();
}

struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Oldest layout: numbers "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
// "originalHeight".
bool readNumericLayout(const ValueMap& d, FrameData& f) {
    float x, y, w, h;
    if (!readNumber(d, "x", x) || !readNumber(d, "y", y) || !readNumber(d, "width", w) ||
        !readNumber(d, "height", h))
        return false;
    f.rect = Rect{x, y, w, h};
    readNumber(d, "offsetX", f.offset.x);
    readNumber(d, "offsetY", f.offset.y);
    f.originalSize = Size{w, h};
    readNumber(d, "originalWidth", f.originalSize.width);
    readNumber(d, "originalHeight", f.originalSize.height);
    // The original size may be stored with a negative sign: -64 by 32 becomes 64 by 32.
    f.originalSize = Size{std::fabs(f.originalSize.width), std::fabs(f.originalSize.height)};
    return true;
}

// Brace-string layout: "frame", "offset", "rotated", "sourceSize".
bool readFrameLayout(const ValueMap& d, FrameData& f) {
    if (!readRect(d, "frame", f.rect)) return false;
    readPair(d, "offset", f.offset.x, f.offset.y);
    f.rotated = readFlag(d, "rotated");
    // Without a readable "sourceSize" the frame counts as untrimmed.
    f.originalSize = f.rect.size;
    readPair(d, "sourceSize", f.originalSize.width, f.originalSize.height);
    return true;
}

// Newest layout: "textureRect" (its origin) with "spriteSize", "spriteOffset",
// "spriteSourceSize" and "textureRotated".
bool readTextureRectLayout(const ValueMap& d, FrameData& f) {
    if (!readRect(d, "textureRect", f.rect)) return false;
    readPair(d, "spriteSize", f.rect.size.width, f.rect.size.height);
    readPair(d, "spriteOffset", f.offset.x, f.offset.y);
    f.rotated = readFlag(d, "textureRotated");
    // Has to follow the "spriteSize" read, which may have replaced the rectangle's size. This is
    // the last fallback, after "spriteSourceSize" and "sourceSize".
    f.originalSize = f.rect.size;
    if (!readPair(d, "spriteSourceSize", f.originalSize.width, f.originalSize.height))
        readPair(d, "sourceSize", f.originalSize.width, f.originalSize.height);
    return true;
}

struct FrameLayout {
    const char* markerKey;  // the key that tells the layout apart
    bool (*read)(const ValueMap&, FrameData&);
};
// Searched in order, and the first marker found decides: a frame with both "textureRect" and
// "frame" is read by the first reader. If that reader fails, the others are not tried.
constexpr std::array<FrameLayout, 3> kFrameLayouts{{
    {"textureRect", readTextureRectLayout},
    {"frame", readFrameLayout},
    {"x", readNumericLayout},
}};

// The cache's key of an atlas: its full path, or the name as given once the file is gone.
std::string atlasKey(const std::string& plist) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

// Keeps the slash: "ui/hero.plist" gives "ui/", and a bare file name gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "v1.2/hero" becomes "v1.2/hero.png" and
    // not "v1.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

// The texture an atlas names in its metadata, relative to the atlas's folder; else the atlas's
// own name with ".png".
std::string textureFileFor(const std::string& plistFullPath, const ValueMap& root) {
    std::string fallback = withPngExtension(plistFullPath);
    const Value* meta = field(root, "metadata");
    if (!meta || meta->getType() != Value::Type::MAP) return fallback;
    std::string name;
    for (const char* key : {"textureFileName", "realTextureFileName"}) {
        const Value* v = field(meta->asValueMap(), key);
        if (v && v->getType() == Value::Type::STRING && !v->asString().empty()) {
            name = v->asString();
            break;
        }
    }
    if (name.empty()) return fallback;
    // An empty result means the name was refused, and the atlas's own picture name is used
    // instead.
    std::string joined = FileUtils::safeJoin(folderOf(plistFullPath), name);
    if (joined.empty()) {
        ENGINE_ASSERT(false, "SpriteFrameCache: atlas texture name leaves the atlas folder");
        return fallback;
    }
    return joined;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new SpriteFrameCache());
    return slot.get();
}

// Moving the pointer out empties the slot before the cache is destroyed at the end of the scope.
// The next getInstance makes a new cache; pointers to the old one are no longer valid.
void SpriteFrameCache::destroyInstance() {
    std::unique_ptr<SpriteFrameCache> old = std::move(instanceSlot());
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addSpriteFramesWithFile(plist, static_cast<Texture2D*>(nullptr));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFileName) {
    addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImage(textureFileName));
}

// A null texture means the atlas decides which picture to load.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    if (full.empty()) {
        reportMissingAsset(AssetKind::ATLAS, plist);
        return;
    }
    // An atlas that is already loaded is left alone, even if this call brings a different texture.
    if (_loadedFiles.count(full)) return;
    ValueMap root = files->getValueMapFromFile(full);
    const Value* frames = field(root, "frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        ENGINE_ASSERT(false, ("SpriteFrameCache: atlas has no frames: " + plist).c_str());
        return;
    }
    // Holds the texture until the frames have taken their own references.
    RefPtr<Texture2D> tex = texture;
    if (!tex) tex = TextureCache::getInstance()->addImage(textureFileFor(full, root));
    loadFrames(full, frames->asValueMap(), tex.get());
    _loadedFiles.insert(full);
}

void SpriteFrameCache::loadFrames(const std::string& plistFullPath, const ValueMap& frames,
                                  Texture2D* texture) {
    for (const auto& [name, value] : frames) {
        // The first frame to take a name keeps it, along with its recorded atlas. Loading an atlas
        // again therefore adds just the names that are absent.
        if (_frames.count(name)) continue;
        const FrameLayout* layout = nullptr;
        if (value.getType() == Value::Type::MAP) {
            for (const FrameLayout& l : kFrameLayouts) {
                if (field(value.asValueMap(), l.markerKey)) {
                    layout = &l;
                    break;
                }
            }
        }
        // Fresh for each frame, so optional keys missing here cannot pick up values from the
        // previous one.
        FrameData data;
        if (!layout || !layout->read(value.asValueMap(), data)) {
            ENGINE_ASSERT(false, ("SpriteFrameCache: unreadable frame \"" + name + "\" in " +
                                  plistFullPath).c_str());
            // One bad frame is skipped; the rest still load, and the atlas is counted as loaded.
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, data.rect, data.rotated,
                                                            data.offset, data.originalSize);
        _frames[name] = Entry{frame, plistFullPath};
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedFiles.count(atlasKey(plist)) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        ENGINE_ASSERT(false, "SpriteFrameCache::addSpriteFrame: null frame");
        return;
    }
    auto it = _frames.find(name);
    // The atlas has lost this frame, so it may be loaded again; that load would still keep the
    // frame added here, as its name is taken.
    if (it != _frames.end()) forgetFile(it->second.plist);
    _frames[name] = Entry{frame, std::string()};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        reportMissingAsset(AssetKind::FRAME, name);
        return nullptr;
    }
    // The cache keeps its own reference; a caller that holds on to the frame needs one too, since
    // the remove calls may drop the cache's.
    return it->second.frame.get();
}

// Frames added by hand have an empty path and no atlas to forget.
void SpriteFrameCache::forgetFile(const std::string& plistFullPath) {
    if (!plistFullPath.empty()) _loadedFiles.erase(plistFullPath);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    // Goes before the erase, as the path passed here lives inside the entry.
    forgetFile(it->second.plist);
    _frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string full = atlasKey(plist);
    // A name that another atlas supplied first carries that atlas's path, so it stays.
    std::erase_if(_frames, [&full](const auto& kv) { return kv.second.plist == full; });
    _loadedFiles.erase(full);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture) {
    if (!texture) return;
    std::erase_if(_frames, [this, texture](const auto& kv) {
        if (kv.second.frame->getTexture() != texture) return false;
        // Changes only _loadedFiles, so it does not disturb the walk over _frames.
        forgetFile(kv.second.plist);
        return true;
    });
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(_frames, [this](const auto& kv) {
        // A count of 1 is the cache's own reference. A sprite showing the frame holds another, but
        // a plain pointer from getSpriteFrameByName does not protect it.
        if (kv.second.frame->getReferenceCount() != 1) return false;
        forgetFile(kv.second.plist);
        return true;
    });
}

// Sprites keep the frames they show through their own references; clearing both tables lets every
// atlas load afresh.
void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _loadedFiles.clear();
}

}  // namespace engine
