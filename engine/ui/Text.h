// A text widget: a string in a font name and size, a colour, an optional fixed text area and
// the alignment inside it. Its size is the estimated size of the text (TextMetrics.h), or the
// text area when one is set, until a size is set by hand.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static constexpr float kDefaultFontSize = 20.f;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // In characters.
    size_t getStringLength() const;

    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    // A zero size means no fixed area.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _areaSize; }
    void setTextHorizontalAlignment(TextHAlignment a) { _hAlignment = a; }
    TextHAlignment getTextHorizontalAlignment() const { return _hAlignment; }
    void setTextVerticalAlignment(TextVAlignment a) { _vAlignment = a; }
    TextVAlignment getTextVerticalAlignment() const { return _vAlignment; }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void refreshSize();

    std::string _text;
    std::string _fontName;
    float _fontSize = kDefaultFontSize;
    Color4B _textColor = Color4B::WHITE;
    Size _areaSize;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
};

}  // namespace engine::ui
