// A text-entry field: the engine's edit box with a background picture, font, colours,
// placeholder and length limit set in one go, the return key ending the entry, and the typed
// text read back.
#pragma once

#include <string>

#include "engine/2d/Node.h"

namespace engine::ui {
class EditBox;
}

class CTextInput : public engine::Node {
public:
    // Null when the set-up fails.
    static CTextInput* create(const engine::Size& size, const std::string& background,
                              const engine::Vec2& position, const char* fontName, int fontSize,
                              const engine::Color3B& textColor, const char* placeholder,
                              const engine::Color3B& placeholderColor, int maxLength);
    bool init(const engine::Size& size, const std::string& background, const engine::Vec2& position,
              const char* fontName, int fontSize, const engine::Color3B& textColor,
              const char* placeholder, const engine::Color3B& placeholderColor, int maxLength);
    using engine::Node::init;

    // The text now in the box ("" before anything was typed); valid until the text changes.
    const char* getTextValue() const;
    engine::ui::EditBox* getEditBox() const { return editBox; }

private:
    engine::ui::EditBox* editBox = nullptr;
};
