// Texture-atlas lists: the sprite frames they describe.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"

namespace {

constexpr const char* kAtlas = "ui/fuzz.plist";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write(kAtlas, data, size);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kAtlas);
    frames->removeSpriteFramesFromFile(kAtlas);
    // Frames hold textures: frames go first.
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    fuzz::endInput();
    return 0;
}
