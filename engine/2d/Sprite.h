// A node that shows a rectangle of a texture, or a sprite frame; its content size is the
// shown rectangle's untrimmed size. Anchored at its centre.
//
// Missing pictures follow the usual engine behaviour: create(file) with a missing file gives a
// sprite of the placeholder texture the texture cache hands out (Texture2D::kDefaultSize), while
// createWithSpriteFrameName with an unknown frame logs and returns null.
#pragma once

#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/action/FrameTarget.h"

namespace engine {

class Sprite : public Node, public FrameTarget {
public:
    FrameTarget* asFrameTarget() override { return this; }
    // A sprite with no texture and a zero size.
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    // A null texture gives a sprite with no texture (as create()).
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    // Null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (after one log line from the frame cache) for an unknown name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // False for an empty name only; a missing file shows the placeholder texture.
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    // The whole texture.
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Shows the frame: its texture, rectangle, rotation and offset; the content size becomes
    // the frame's original size. A null frame (or an unknown name) changes nothing.
    void setSpriteFrame(SpriteFrame* frame) override;
    void setSpriteFrame(const std::string& name);
    // The frame being shown; for a sprite built from a texture, a frame describing it.
    // Null while the sprite has no texture.
    SpriteFrame* getSpriteFrame() const override;

    // Loads the file and shows all of it.
    void setTexture(const std::string& filename);
    // Swaps the texture and keeps the rectangle; null leaves the sprite without a texture.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }

    // Shows `rect` of the texture; the content size becomes the rectangle's (or the untrimmed)
    // size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Offset of the shown rectangle from the centre of the untrimmed one.
    const Vec2& getOffsetPosition() const { return _offset; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // Whether the opacity also darkens the colour, as premultiplied pictures need. On by
    // default, as the default blending is the premultiplied one.
    void setOpacityModifyRGB(bool modify) { _opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const { return _opacityModifyRGB; }
    // The colour the sprite is drawn with: its displayed colour and opacity, the colour scaled
    // by the opacity when the opacity modifies it.
    Color4B getQuadColor() const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

protected:
    Sprite();

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _offset;
    // The frame shown, or one made on request to describe the texture and rectangle.
    mutable RefPtr<SpriteFrame> _frame;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _opacityModifyRGB = true;
    bool _flippedX = false;
    bool _flippedY = false;

private:
    // new, init, autorelease; null when init fails.
    template <class Init>
    static Sprite* build(Init&& init);
};

}  // namespace engine
