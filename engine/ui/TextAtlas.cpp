/*
 * Sizes a fixed-cell text from its character count. The cell size and the string both feed
 * refreshSize(), which offers the new size through adaptSizeTo(), so a size set by hand is kept.
 */
#include "engine/ui/TextAtlas.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() { return makeAutoreleased<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
    TextAtlas* t = create();
    if (t) t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return t;
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
    _charMapFile = charMapFile;
    // Negative cell sizes become 0, so the computed size is never negative. The cell is stored
    // before setString(), which needs it to work out the size.
    _itemWidth = std::max(itemWidth, 0);
    _itemHeight = std::max(itemHeight, 0);
    _startCharMap = startCharMap;
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    refreshSize();
}

size_t TextAtlas::getStringLength() const { return utf8::length(_text); }

// One row of cells: "1234" with 14 by 18 cells gives 56 by 18. An empty string has width 0 but
// keeps the cell height.
void TextAtlas::refreshSize() {
    adaptSizeTo({static_cast<float>(_itemWidth) * static_cast<float>(getStringLength()),
                 static_cast<float>(_itemHeight)});
}

Widget* TextAtlas::createCloneInstance() const { return TextAtlas::create(); }

void TextAtlas::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const TextAtlas*>(model)) {
        _text = m->_text;
        _charMapFile = m->_charMapFile;
        _itemWidth = m->_itemWidth;
        _itemHeight = m->_itemHeight;
        _startCharMap = m->_startCharMap;
    }
}

}  // namespace engine::ui
