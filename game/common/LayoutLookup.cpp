#include "common/LayoutLookup.h"

#include "engine/2d/AssetManifest.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"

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

engine::LayerColor* addDimLayer(engine::Node* parent, uint8_t opacity, int zOrder) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, opacity}, visible.width,
                                           visible.height);
    dim->setPosition(0.f, 0.f);
    parent->addChild(dim, zOrder);
    return dim;
}

engine::Node* addCentredLayout(engine::Node* parent, const std::string& file, int zOrder) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Node* root = engine::LayoutReader::createNode(file);
    root->setPosition(visible.width / 2.f, visible.height / 2.f);
    parent->addChild(root, zOrder);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(file);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    return root;
}

}  // namespace layout
