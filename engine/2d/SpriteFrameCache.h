// The one cache of named sprite frames, filled from texture-atlas property lists or by hand.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/2d/SpriteFrame.h"
#include "engine/platform/Value.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Drops every frame and the instance (tests, director reset).
    static void destroyInstance();

    // Reads an atlas list: a root dictionary with "frames" (name -> frame dictionary in any of
    // the usual layouts) and "metadata". The texture is the metadata's file name, taken relative
    // to the list's folder, else the list's own name with ".png". A list already loaded is not
    // read again; frames already cached under a name are kept.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Caches a frame under a name, replacing any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (and one log line) when no frame has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    // Removing any frame of a list makes the list count as not loaded, so that adding it again
    // restores the missing frames.
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes every frame that shows that texture (null removes nothing); sprites showing one
    // keep it.
    void removeSpriteFramesFromTexture(const Texture2D* texture);
    // Removes the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

    ~SpriteFrameCache() = default;
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string plist;  // the list it came from; empty when added by hand
    };
    SpriteFrameCache() = default;
    void loadFrames(const std::string& plistFullPath, const ValueMap& frames, Texture2D* texture);
    void forgetFile(const std::string& plistFullPath);

    std::unordered_map<std::string, Entry> _frames;
    std::unordered_set<std::string> _loadedFiles;
};

}  // namespace engine
