/*
 * Sets up a panel's anchor, records its background settings and copies them, with the clipping
 * flag, to clones.
 */
#include "engine/ui/Layout.h"

namespace engine::ui {

Layout* Layout::create() { return makeAutoreleased<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    // Comes after Widget::init(), so this anchor is the one that stays.
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    // Records name and type; the panel's size is left alone.
    _backGroundImage = name;
    _backGroundImageType = type;
}

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const Layout*>(model)) {
        _clippingEnabled = m->_clippingEnabled;
        _colorType = m->_colorType;
        _backGroundColor = m->_backGroundColor;
        _backGroundOpacity = m->_backGroundOpacity;
        _backGroundImage = m->_backGroundImage;
        _backGroundImageType = m->_backGroundImageType;
    }
}

}  // namespace engine::ui
