/*
 * Keeps one texture per resolved path, or per plain name when no file is found. addImage is the
 * only place that makes entries; asynchronous requests pass through the director's scheduler and
 * end in the same call. Each entry holds a reference, so removing one gives up the cache's hold
 * but leaves a texture alive while others retain it.
 */
#include "engine/2d/TextureCache.h"

#include <memory>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Returns the slot by reference, so that getInstance can fill it and destroyInstance can empty it;
// a later getInstance then builds a fresh cache.
std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new TextureCache());
    return slot.get();
}

void TextureCache::destroyInstance() {
    // Move out first: a texture's destructor must not find a half-destroyed cache.
    std::unique_ptr<TextureCache> old = std::move(instanceSlot());
}

std::unordered_map<std::string, RefPtr<Texture2D>>::const_iterator TextureCache::find(
    const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) return it;
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    // An unresolved name, or one that is already the full path, would only repeat the lookup that
    // just missed.
    if (full.empty() || full == key) return _textures.end();
    return _textures.find(full);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        ENGINE_ASSERT(false, "TextureCache::addImage: empty path");
        return nullptr;
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    const std::string& key = full.empty() ? path : full;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second.get();

    Size size = Texture2D::kDefaultSize;
    // Reported only when there is neither a size nor a file: a manifest size keeps a missing file
    // quiet, and an existing file with an unreadable header silently gets the default size. The
    // entry stored below stops later calls from reporting again while it stays cached.
    if (!Texture2D::lookupSize(key, size) && full.empty()) reportMissingAsset(AssetKind::PICTURE, path);
    Texture2D* texture = Texture2D::create(key, size);
    _textures.emplace(key, texture);
    return texture;
}

namespace {

struct AsyncRequest {
    std::string path;
    TextureCache::AsyncCallback callback;
    bool askedInFrame;
    uint64_t askedFrame;
};

// Posts itself again until the frame has changed: a request made in frame 10 that runs while the
// counter is still 10 waits, and completes once it reads 11. The request is shared, so posting
// again copies neither path nor callback.
void runAsyncRequest(const std::shared_ptr<AsyncRequest>& request) {
    Director* director = Director::getInstance();
    // Functions posted during a frame may still run in that frame's scheduler update; such a
    // request waits for the frame counter to move on before it completes.
    if (request->askedInFrame && director->getTotalFrames() == request->askedFrame) {
        director->getScheduler()->performFunctionInMainThread(
            [request] { runAsyncRequest(request); });
        return;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(request->path);
    if (request->callback) request->callback(texture);
}

}  // namespace

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback) {
    Director* director = Director::getInstance();
    // The frame state is taken now, at the time of asking, because runAsyncRequest compares it
    // with the counter later.
    auto request = std::make_shared<AsyncRequest>(
        AsyncRequest{path, std::move(callback), director->isInFrame(), director->getTotalFrames()});
    director->getScheduler()->performFunctionInMainThread([request] { runAsyncRequest(request); });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

// Matches by pointer over the whole map, since the caller need not know the key; null does
// nothing.
void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    std::erase_if(_textures, [texture](const auto& kv) { return kv.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = find(key);
    if (it != _textures.end()) _textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference.
    std::erase_if(_textures, [](const auto& kv) { return kv.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
