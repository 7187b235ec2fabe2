/*
 * Implements a push button that keeps one picture per state and picks the one to show from the
 * enabled and highlighted flags. Loading the pictures goes through loadPicture, and the normal one
 * also drives the button's size. Cloning makes a blank button and then copies the button-specific
 * fields into it.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button* Button::create() { return makeAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    _normal = loadPicture(name, type);
    // The other two loaders leave the size alone, so changing state does not resize the button.
    adaptSizeTo(_normal.size);
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    _pressed = loadPicture(name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    _disabled = loadPicture(name, type);
}

const Picture& Button::getShownPicture() const {
    // A disabled button without a disabled picture falls through and can still show the pressed
    // one if it is highlighted.
    if (!_enabled && !_disabled.empty()) return _disabled;
    if (_highlighted && !_pressed.empty()) return _pressed;
    return _normal;
}

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget* model) {
    // A model of another type copies nothing.
    if (auto* m = dynamic_cast<const Button*>(model)) {
        // Pictures are copied as already loaded, without another loadPicture call or size
        // adaptation.
        _normal = m->_normal;
        _pressed = m->_pressed;
        _disabled = m->_disabled;
        _titleText = m->_titleText;
        _titleFontName = m->_titleFontName;
        _titleFontSize = m->_titleFontSize;
        _titleColor = m->_titleColor;
        _pressedActionEnabled = m->_pressedActionEnabled;
        _zoomScale = m->_zoomScale;
        _scale9Enabled = m->_scale9Enabled;
    }
}

}  // namespace engine::ui
