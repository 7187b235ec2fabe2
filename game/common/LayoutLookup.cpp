/*
 * Helpers that fill in, place and play layouts and build the parts of a pop-up. The text setters
 * go through find and do nothing when it gives null. Sprites and sizes come from the frame cache
 * first, with a fallback that keeps a missing picture from stopping the screen. addCentredLayout
 * only works out a position and leaves the rest to addLayout.
 */
#include "common/LayoutLookup.h"

#include "engine/2d/AssetManifest.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace layout {

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* text = find<engine::ui::Text>(root, name)) text->setString(value);
}

void setAtlasText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* label = find<engine::ui::TextAtlas>(root, name)) label->setString(value);
}

engine::Sprite* frameSprite(const std::string& frameName) {
    // The name is looked up first so that a sprite is created by frame name only when the frame is
    // cached.
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName) != nullptr)
        return engine::Sprite::createWithSpriteFrameName(frameName);
    engine::Sprite* sprite = engine::Sprite::create();
    // The empty sprite still gets a size, so code that places things by its content size has one
    // to work with.
    sprite->setContentSize(frameSize(frameName));
    return sprite;
}

engine::Size frameSize(const std::string& frameName) {
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName))
        return frame->getOriginalSize();
    // The default is set before the manifest is asked and the call's result is ignored, so the
    // default stands unless the manifest writes another size.
    engine::Size size = engine::AssetManifest::kDefaultSpriteFrameSize;
    engine::AssetManifest::getInstance()->spriteFrameSize(frameName, size);
    return size;
}

engine::LayerColor* addDimLayer(engine::Node* parent, uint8_t opacity, int zOrder) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // This only darkens what is behind it; no touch listener is added here, so a modal pop-up also
    // needs swallowTouches.
    auto* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, opacity}, visible.width,
                                           visible.height);
    dim->setPosition(0.f, 0.f);
    parent->addChild(dim, zOrder);
    return dim;
}

engine::Node* addLayout(engine::Node* parent, const std::string& file, int zOrder, bool loop,
                        const engine::Vec2& position) {
    engine::Node* root = engine::LayoutReader::createNode(file);
    root->setPosition(position);
    parent->addChild(root, zOrder);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(file);
    // The timeline is attached to the root before it is started, so that it plays on this layout's
    // own nodes.
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, loop);
    return root;
}

engine::Node* addCentredLayout(engine::Node* parent, const std::string& file, int zOrder) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A visible size of 640 by 960 gives (320, 480), counted in the parent's coordinates.
    return addLayout(parent, file, zOrder, false,
                     engine::Vec2{visible.width / 2.f, visible.height / 2.f});
}

void swallowTouches(engine::Node* node) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The touch's position is not checked, so touches outside the node's bounds are claimed too.
    // Listeners on nodes drawn in front of this one are asked earlier and still get theirs.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

}  // namespace layout
