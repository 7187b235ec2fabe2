/*
 * Builds sprites and keeps the texture, the shown rectangle, the offset and the cached frame in
 * step. Each create call goes through build, and an init that succeeds has passed through
 * initWithTexture with a rectangle, which sets up the node before the picture. Later changes come
 * through setSpriteFrame, setTexture and setTextureRect. A new texture or rectangle drops the
 * cached frame, and getSpriteFrame makes another when next asked.
 */
#include "engine/2d/Sprite.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"

namespace engine {

namespace {

// No texture gives the zero rectangle, so the sprite's content size becomes zero as well.
Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect{Vec2::ZERO, texture->getContentSize()} : Rect::ZERO;
}

}  // namespace

// An object whose init fails is deleted directly, as it has not been given to the autorelease pool
// yet.
template <class Init>
Sprite* Sprite::build(Init&& init) {
    auto* s = new Sprite();
    if (init(s)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite::Sprite() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Sprite* Sprite::create() {
    return build([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return build([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return build([&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return build([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return build([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return build([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return build([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO); }

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    if (filename.empty()) return false;
    return initWithTexture(TextureCache::getInstance()->addImage(filename), rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    _offset = Vec2::ZERO;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture has set a zero offset and the trimmed size; this replaces them with the
    // frame's own offset and untrimmed size, and keeps the frame.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    RefPtr<SpriteFrame> keep = frame;  // the frame may be the one we hold
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    _offset = frame->getOffset();
    // Must come last: setTexture and setTextureRect both clear _frame.
    _frame = keep;
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // Made on the first request and kept until the texture or rectangle changes. The content size
    // stands in for the untrimmed size, which setTextureRect stored there.
    if (!_frame && _texture)
        _frame = SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _offset,
                                                _contentSize);
    return _frame.get();
}

Color4B Sprite::getQuadColor() const {
    const Color3B& c = getDisplayedColor();
    const uint8_t a = getDisplayedOpacity();
    if (!_opacityModifyRGB) return {c.r, c.g, c.b, a};
    // The product is an int, so it does not wrap at 255: 200 at opacity 128 gives 25600 / 255 =
    // 100, rounded down.
    auto scaled = [a](uint8_t v) { return static_cast<uint8_t>(v * a / 255); };
    return {scaled(c.r), scaled(c.g), scaled(c.b), a};
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    setTexture(texture);
    // The whole picture is untrimmed, so an offset left by an earlier frame has to go;
    // setTextureRect does not touch it.
    _offset = Vec2::ZERO;
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(Texture2D* texture) {
    // With the same texture the cached frame still describes the sprite, so it stays.
    if (_texture.get() == texture) return;
    _texture.reset(texture);
    _frame.reset();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    _frame.reset();
    setContentSize(untrimmedSize);
}

}  // namespace engine
