// One picture inside a texture: the rectangle it occupies, whether it is stored rotated, and
// the untrimmed size and centre offset it had before packing.
#pragma once

#include <string>

#include "engine/2d/Texture2D.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // A frame of `rect` in the texture of `filename` (loaded through the texture cache).
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture.reset(texture); }
    // The frame's rectangle in the texture, in points (the size is the unrotated one).
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    // Offset of the trimmed rectangle's centre from the untrimmed one's.
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    // The size before trimming; sprites showing this frame take it as their content size.
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
