/*
 * Finds a picture's size by its name, in the sprite frame cache or the texture cache depending on
 * the type, and uses a default size when the lookup gives nothing.
 */
#include "engine/ui/Picture.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"

namespace engine::ui {

Picture loadPicture(const std::string& name, TextureResType type) {
    Picture p;
    p.name = name;
    p.type = type;
    if (name.empty()) return p;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        p.size = frame ? frame->getOriginalSize() : Texture2D::kDefaultSize;
    } else {
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        p.size = texture ? texture->getContentSize() : Texture2D::kDefaultSize;
    }
    return p;
}

}  // namespace engine::ui
