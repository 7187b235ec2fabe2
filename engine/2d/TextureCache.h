// The one cache of textures, keyed by full path. A name that resolves to no file still gets a
// texture of Texture2D::kDefaultSize, keyed by the name itself, so callers never hold null.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/2d/Texture2D.h"
#include "engine/base/Ref.h"

namespace engine {

class TextureCache {
public:
    using AsyncCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Drops every cached texture and the instance (tests, director reset).
    static void destroyInstance();

    // Loads (or finds) the texture of `path`, resolved through FileUtils. A missing file logs
    // once and yields a default-size texture cached under `path`.
    Texture2D* addImage(const std::string& path);
    // Loads on a later frame, on the main thread, through the director's scheduler, then calls
    // `callback` with the texture; never within the frame (or between frames) that asked.
    void addImageAsync(const std::string& path, AsyncCallback callback);
    // Looks up without loading: by the key as given, then by its resolved full path.
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Removes the textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    ~TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture2D>>::const_iterator find(
        const std::string& key) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
