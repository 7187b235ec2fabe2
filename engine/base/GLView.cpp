/*
 * Maps a design resolution onto the frame and keeps the scales and visible size up to date; both
 * size setters go through updateScale, so the getters only read stored values.
 */
#include "engine/base/GLView.h"

namespace engine {

namespace {
GLContextAttrs g_contextAttrs;
}

GLView* GLView::create(const std::string& name) {
    auto* v = new GLView();
    v->_name = name;
    v->autorelease();
    return v;
}

GLView* GLView::createWithRect(const std::string& name, const Rect& rect) {
    GLView* v = create(name);
    v->setFrameSize(rect.size.width, rect.size.height);
    return v;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    // Keeps zero out of the divisions in updateScale; the earlier settings stay in force.
    if (w <= 0.f || h <= 0.f) return;
    _designSize = {w, h};
    _policy = policy;
    updateScale();
}

void GLView::updateScale() {
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    if (_policy == ResolutionPolicy::NO_BORDER) {
        // The larger scale fills the frame and crops the other axis: a 960x854 frame over a
        // 480x854 design gives scale 2 and shows 480x427.
        const float s = _scaleX > _scaleY ? _scaleX : _scaleY;
        _visibleSize = {_frameSize.width / s, _frameSize.height / s};
    } else {
        _visibleSize = _designSize;
    }
}

Vec2 GLView::getVisibleOrigin() const {
    Size v = getVisibleSize();
    // Centres the visible area: 427 of 854 starts at 213.5.
    return {(_designSize.width - v.width) / 2.f, (_designSize.height - v.height) / 2.f};
}

}  // namespace engine
