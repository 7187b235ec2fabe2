// Small pieces that screens built from layout files share: a named node anywhere below a
// layout (or, in a lenient layout, created on demand), sprites from named sprite frames that
// may not be cached, and the dimmed backdrop and centred layout of a pop-up.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/layout/Seek.h"

namespace engine {
class Sprite;
class LayerColor;
}

namespace layout {

// The node of type T named `name` anywhere below `root` (a real layout may nest it), else the
// direct child that seek finds or, in a lenient layout, makes. Null when root is null.
template <class T>
T* find(engine::Node* root, const char* name) {
    if (root == nullptr) return nullptr;
    if (auto* found = dynamic_cast<T*>(root->findDescendantByName(name))) return found;
    return engine::ui::seek<T>(root, name);
}

// Sets the text of the text widget named `name` below `root`; nothing when there is none.
void setText(engine::Node* root, const char* name, const std::string& value);
// The same for a digit-atlas label.
void setAtlasText(engine::Node* root, const char* name, const std::string& value);

// A sprite showing the cached sprite frame; an empty sprite of the default frame size when no
// frame has that name.
engine::Sprite* frameSprite(const std::string& frameName);
// The size of a cached sprite frame; the default frame size when it is not cached.
engine::Size frameSize(const std::string& frameName);

// Adds a black layer of the visible size at (0, 0) with the opacity to the parent.
engine::LayerColor* addDimLayer(engine::Node* parent, uint8_t opacity, int zOrder);
// Adds the layout file at the position (the parent's origin unless given) and plays its
// timeline from frame 0, once unless asked to loop. Never null.
engine::Node* addLayout(engine::Node* parent, const std::string& file, int zOrder,
                        bool loop = false, const engine::Vec2& position = engine::Vec2{});
// Adds the layout file at the centre of the visible size to the parent and plays its timeline
// once from frame 0. Never null.
engine::Node* addCentredLayout(engine::Node* parent, const std::string& file, int zOrder);
// Makes the node claim every touch: a swallowing one-by-one listener whose touch began answers
// true, so that nothing below a modal pop-up receives touches.
void swallowTouches(engine::Node* node);

}  // namespace layout
