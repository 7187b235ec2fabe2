#include "common/LayoutLookup.h"

#include "engine/2d/AssetManifest.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"

namespace layout {

engine::Sprite* frameSprite(const std::string& frameName) {
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName) != nullptr)
        return engine::Sprite::createWithSpriteFrameName(frameName);
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize(frameSize(frameName));
    return sprite;
}

engine::Size frameSize(const std::string& frameName) {
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName))
        return frame->getOriginalSize();
    engine::Size size = engine::AssetManifest::kDefaultSpriteFrameSize;
    engine::AssetManifest::getInstance()->spriteFrameSize(frameName, size);
    return size;
}

}  // namespace layout
