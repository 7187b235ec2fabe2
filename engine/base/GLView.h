// The drawing surface as the game sees it: a frame size in pixels and a design resolution
// that is mapped onto it. Headless; nothing is drawn.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    static GLView* createWithRect(const std::string& name, const Rect& rect);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return _name; }
    void setFrameSize(float w, float h) { _frameSize = {w, h}; updateScale(); }
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // With an exact fit the whole design area is visible, starting at the origin. Worked out
    // whenever the sizes change: moves ask for it every frame.
    Size getVisibleSize() const { return _visibleSize; }
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

private:
    void updateScale();
    std::string _name;
    Size _frameSize{480.f, 854.f};
    Size _designSize{480.f, 854.f};
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
    float _scaleX = 1.f, _scaleY = 1.f;
    Size _visibleSize{480.f, 854.f};
};

}  // namespace engine
