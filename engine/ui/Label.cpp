/*
 * Keeps a label's content size in step with its text. Changes to the string, the font size or the
 * dimensions end in refreshSize(), which measures again with all three. Font name and alignment
 * are not measured, so their setters only store.
 */
#include "engine/ui/Label.h"

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {

Label* Label::create() { return makeAutoreleased<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    Label* l = create();
    if (!l) return nullptr;
    // The fields are written directly and setString() comes last, so its measurement already sees
    // the font size and dimensions.
    l->_fontName = font;
    l->_fontSize = fontSize;
    l->_dimensions = dimensions;
    l->_hAlignment = hAlignment;
    l->_vAlignment = vAlignment;
    l->setString(text);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    refreshSize();
    return true;
}

void Label::setString(const std::string& text) {
    _text = text;
    refreshSize();
}

// Counts UTF-8 characters, so the result can be smaller than the byte length of the string.
size_t Label::getStringLength() const { return ui::utf8::length(_text); }

void Label::setSystemFontSize(float size) {
    _fontSize = size;
    refreshSize();
}

void Label::setDimensions(float width, float height) {
    _dimensions = {width, height};
    refreshSize();
}

void Label::refreshSize() { setContentSize(ui::measureText(_text, _fontSize, _dimensions)); }

}  // namespace engine
