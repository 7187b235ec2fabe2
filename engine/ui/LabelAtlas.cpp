/*
 * Stores the cell geometry of a character map and derives the label's content size from it
 * whenever the string is set.
 */
#include "engine/ui/LabelAtlas.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {

LabelAtlas* LabelAtlas::create() { return makeAutoreleased<LabelAtlas>(); }

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startCharMap) {
    LabelAtlas* l = create();
    if (l) l->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return l;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, int startCharMap) {
    _charMapFile = charMapFile;
    // Negative cell sides become 0, so the content size cannot turn negative.
    _itemWidth = std::max(itemWidth, 0);
    _itemHeight = std::max(itemHeight, 0);
    _startCharMap = startCharMap;
    // Must follow the cell sizes, which setString() multiplies.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    _text = text;
    // "12:30" with cells of 16 by 20 gives 80 by 20.
    setContentSize({static_cast<float>(_itemWidth) * static_cast<float>(ui::utf8::length(_text)),
                    static_cast<float>(_itemHeight)});
}

}  // namespace engine
