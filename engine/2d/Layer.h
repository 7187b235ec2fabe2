// Layers: full-screen containers placed by their bottom-left corner, and a coloured one.
#pragma once

#include "engine/2d/Node.h"

namespace engine {

// init() makes the node ignore its anchor for placement, yet keeps the anchor in the middle.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// Colour and opacity live in Node; only the blend function is stored here.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    // Goes through setContentSize() so that the transform is marked stale; the height stays as it
    // is.
    void changeWidth(float w) { setContentSize({w, _contentSize.height}); }
    void changeHeight(float h) { setContentSize({_contentSize.width, h}); }
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }
    BlendFunc getBlendFunc() const { return _blendFunc; }
    // Only stores the value.
    void setBlendFunc(const BlendFunc& f) { _blendFunc = f; }

private:
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
