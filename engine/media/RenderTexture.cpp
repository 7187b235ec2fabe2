/*
 * Stands in for an off-screen picture without drawing one: it keeps a size, a clear colour and
 * counts of what was visited. A successful init gives it a texture of that size, shown by a child
 * sprite. Between begin and end, visit walks node trees only to count their nodes. Saving encodes
 * the size and the clear colour alone, so the image is one flat colour whatever was visited.
 */
#include "engine/media/RenderTexture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/media/ImageWriter.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTextureKey = "render-texture";
constexpr float kChannelMax = 255.f;

// Out-of-range components are clamped before scaling, so the cast always fits a byte for ordinary
// numbers; 0.5 gives 127.5, which rounds to 128, and 1.7 gives 255.
uint8_t toByte(float component) {
    return static_cast<uint8_t>(std::lround(std::clamp(component, 0.f, 1.f) * kChannelMax));
}

bool endsWithPng(const std::string& name) {
    constexpr std::string_view kPng = ".png";
    if (name.size() < kPng.size()) return false;
    // Ignores case, so "shot.PNG" matches. The cast to unsigned char is needed because tolower is
    // undefined for negative char values.
    for (size_t i = 0; i < kPng.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - kPng.size() + i])) != kPng[i])
            return false;
    return true;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->init(width, height)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::init(int width, int height) {
    // The upper bound is the image writer's own limit on a side, checked here before anything is
    // built.
    if (width < 1 || height < 1 || width > image_writer::kMaxSide || height > image_writer::kMaxSide) {
        ENGINE_ASSERT(false, "RenderTexture: size out of range");
        return false;
    }
    if (!Node::init()) return false;
    _width = width;
    _height = height;
    _texture.reset(
        Texture2D::create(kTextureKey, Size{static_cast<float>(width), static_cast<float>(height)}));
    _sprite = Sprite::createWithTexture(_texture.get());
    _sprite->setFlippedY(true);
    addChild(_sprite);
    return true;
}

void RenderTexture::begin() {
    _recording = true;
    // Only the node count restarts with each recording; the draw count runs on across recordings.
    _visitedNodes = 0;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    _clearColor = Color4B{toByte(r), toByte(g), toByte(b), toByte(a)};
}

void RenderTexture::visit(Node* node) {
    if (!_recording) {
        ENGINE_ASSERT(false, "RenderTexture::visit outside begin/end");
        return;
    }
    if (!node) return;
    int visited = 0;
    // The visitor ignores the node and its transform and just counts how often it is called.
    node->visit([&visited](Node*, const AffineTransform&) { ++visited; });
    _visitedNodes += visited;
    ++_draws;
}

void RenderTexture::end() {
    if (!_recording) ENGINE_ASSERT(false, "RenderTexture::end without begin");
    _recording = false;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback) {
    return saveToFile(fileName, endsWithPng(fileName) ? ImageFormat::PNG : ImageFormat::JPG, isRGBA,
                      std::move(callback));
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format, bool isRGBA,
                               SaveCallback callback) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = FileUtils::safeJoin(files->getWritablePath(), fileName);
    if (fileName.empty() || full.empty()) {
        ENGINE_ASSERT(false, "RenderTexture::saveToFile: name refused");
        log("RenderTexture: refused to save \"%s\"", fileName.c_str());
        return false;
    }
    std::vector<unsigned char> bytes = format == ImageFormat::PNG
                                           ? image_writer::encodePng(_width, _height, _clearColor, isRGBA)
                                           : image_writer::encodeJpeg(_width, _height, _clearColor);
    const std::string folder = std::filesystem::path(full).parent_path().string();
    // The order matters: nothing touches the disk when encoding gave no bytes, and the folder must
    // exist before the write.
    if (bytes.empty() || (!files->isDirectoryExist(folder) && !files->createDirectory(folder)) ||
        !files->writeDataToFile(bytes, full)) {
        log("RenderTexture: could not save \"%s\"", full.c_str());
        return false;
    }
    if (callback) {
        // The callback runs later, from the scheduler, and only after a successful save; the
        // captured reference keeps this object alive until then.
        RefPtr<RenderTexture> keep(this);
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [keep, callback = std::move(callback), full] { callback(keep.get(), full); });
    }
    return true;
}

}  // namespace engine
