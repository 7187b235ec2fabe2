/*
 * Keeps a text widget's size in step with its string, font size and area. The setters here store a
 * value and call refreshSize(), which measures the text and passes the result to adaptSizeTo(),
 * where it takes effect only while _ignoreSize is set.
 */
#include "engine/ui/Text.h"

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

Text* Text::create() { return makeAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    t->_fontName = fontName;
    t->_fontSize = fontSize;
    t->setString(text);
    return t;
}

bool Text::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    refreshSize();
    return true;
}

void Text::setString(const std::string& text) {
    _text = text;
    refreshSize();
}

size_t Text::getStringLength() const { return utf8::length(_text); }

void Text::setFontSize(float size) {
    _fontSize = size;
    refreshSize();
}

void Text::setTextAreaSize(const Size& size) {
    _areaSize = size;
    refreshSize();
}

// For example, "ab" at font size 20 with no area measures 20 by 24.
void Text::refreshSize() { adaptSizeTo(measureText(_text, _fontSize, _areaSize)); }

Widget* Text::createCloneInstance() const { return Text::create(); }

// Fields are assigned directly, without measuring: copyProperties() has already copied the model's
// size.
void Text::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const Text*>(model)) {
        _text = m->_text;
        _fontName = m->_fontName;
        _fontSize = m->_fontSize;
        _textColor = m->_textColor;
        _areaSize = m->_areaSize;
        _hAlignment = m->_hAlignment;
        _vAlignment = m->_vAlignment;
    }
}

}  // namespace engine::ui
