// A char-map label: a string drawn from a character-map picture of itemWidth by itemHeight
// cells whose first cell shows the character code `startCharMap`. Its size is the string's
// character count times the cell width, by the cell height. Anchored at its bottom-left.
#pragma once

#include <string>

#include "engine/2d/Node.h"

namespace engine {

class LabelAtlas : public Node {
public:
    static LabelAtlas* create();
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int startCharMap);
    bool init() override { return true; }
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    const std::string& getCharMapFile() const { return _charMapFile; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartCharMap() const { return _startCharMap; }

protected:
    std::string _text;
    std::string _charMapFile;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startCharMap = 0;
};

}  // namespace engine
