// Sizes and lengths of assets that the headless engine cannot read from the assets themselves
// (packed or missing pictures, videos): one JSON file, "manifest.json", found through the
// asset search paths like any other asset.
//
//   {
//     "textures":     { "bullet/fire.png": [64, 64] },        // pixel width, height
//     "spriteFrames": { "zidan0_shouji1.png": [32, 48] },     // point width, height
//     "videos":       { "viedo_test1.3gp": 12.5 },            // seconds
//     "sounds":       { "audio/eft_click.ogg": 0.3 },         // seconds
//     "models":       { "3dmodel/tai2.c3b": [300, 300] }      // point width, height
//   }
//
// Every section is optional. Texture, video, sound and model keys are names relative to a
// search path (a full path under a search path or the resource root finds the same entry);
// sprite-frame keys are frame names. A malformed file or entry is reported through ENGINE_ASSERT and left out.
// A query without an entry answers false and the caller takes its own documented default
// (textures: Texture2D::kDefaultSize; sprite frames: kDefaultSpriteFrameSize; videos:
// kDefaultVideoSeconds).
//
// The file is looked up again on every query and re-read when a different file is found or the
// file changed, so changing search paths (tests, hot update) needs no reset.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/Types.h"

namespace engine {

class AssetManifest {
public:
    static constexpr const char* kFileName = "manifest.json";
    static constexpr Size kDefaultSpriteFrameSize{64.f, 64.f};
    static constexpr float kDefaultVideoSeconds = 5.f;

    static AssetManifest* getInstance();
    static void destroyInstance();

    bool textureSize(const std::string& nameOrFullPath, Size& out);
    bool spriteFrameSize(const std::string& frameName, Size& out);
    bool videoSeconds(const std::string& nameOrFullPath, float& out);
    bool soundSeconds(const std::string& nameOrFullPath, float& out);
    bool modelSize(const std::string& nameOrFullPath, Size& out);
    // The manifest's length, else kDefaultVideoSeconds.
    float videoSecondsOrDefault(const std::string& nameOrFullPath);

    AssetManifest(const AssetManifest&) = delete;
    AssetManifest& operator=(const AssetManifest&) = delete;

private:
    AssetManifest() = default;
    void refresh();
    void load(const std::string& fullPath);
    // The entry for `name`, also trying it with a search-path or resource-root prefix removed.
    template <class Map>
    const typename Map::mapped_type* findAsset(const Map& map, const std::string& name) const;
    // The entry for `name` into `out`, after a refresh; false when there is none.
    template <class Map, class T>
    bool lookup(const Map& map, const std::string& nameOrFullPath, T& out);

    std::string _loadedPath;
    int64_t _loadedStamp = -1;
    uintmax_t _loadedBytes = 0;
    std::unordered_map<std::string, Size> _textures;
    std::unordered_map<std::string, Size> _frames;
    std::unordered_map<std::string, float> _videos;
    std::unordered_map<std::string, float> _sounds;
    std::unordered_map<std::string, Size> _models;
};

}  // namespace engine
