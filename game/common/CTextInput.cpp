/*
 * Builds a node around one edit box child and passes the caller's look and limits on to it.
 * create() allocates the node and init() makes and configures the box, so a node obtained from
 * create() has its box in place.
 */
#include "common/CTextInput.h"

#include "engine/ui/EditBox.h"

namespace {

// Null texts from callers count as empty.
const char* orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

CTextInput* CTextInput::create(const engine::Size& size, const std::string& background,
                               const engine::Vec2& position, const char* fontName, int fontSize,
                               const engine::Color3B& textColor, const char* placeholder,
                               const engine::Color3B& placeholderColor, int maxLength) {
    auto* input = new CTextInput();
    if (input->init(size, background, position, fontName, fontSize, textColor, placeholder,
                    placeholderColor, maxLength)) {
        // From here the node belongs to the autorelease pool, so a caller that wants to keep it
        // must retain it or add it to a parent.
        input->autorelease();
        return input;
    }
    delete input;
    return nullptr;
}

bool CTextInput::init(const engine::Size& size, const std::string& background,
                      const engine::Vec2& position, const char* fontName, int fontSize,
                      const engine::Color3B& textColor, const char* placeholder,
                      const engine::Color3B& placeholderColor, int maxLength) {
    if (!engine::Node::init()) return false;
    // The edit box stretches its one background picture over its size, as a nine-slice would.
    editBox = engine::ui::EditBox::create(size, background);
    // Failing here makes create() delete the half-built node and return null.
    if (!editBox) return false;
    editBox->setPosition(position);
    editBox->setFontName(orEmpty(fontName));
    editBox->setFontSize(static_cast<float>(fontSize));
    editBox->setFontColor(textColor);
    editBox->setPlaceHolder(orEmpty(placeholder));
    editBox->setPlaceholderFontColor(placeholderColor);
    editBox->setMaxLength(maxLength);
    editBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    // As a child, the box is kept alive by this node; the editBox member is a plain pointer that
    // owns nothing.
    addChild(editBox);
    return true;
}

const char* CTextInput::getTextValue() const { return editBox ? editBox->getText().c_str() : ""; }
