// A native-style edit box: a sized box with a background picture, a text with its font and
// colour, a placeholder, a maximum length, an input mode and flag (PASSWORD hides the text)
// and the keyboard's return key. Typing is simulated as for TextField: openKeyboard(),
// insertText(), deleteBackward() and closeKeyboard() (the return key), reported to a delegate.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
};

class EditBox : public Widget {
public:
    enum class InputMode {
        ANY = 0,
        EMAIL_ADDRESS,
        NUMERIC,
        PHONE_NUMBER,
        URL,
        DECIMAL,
        SINGLE_LINE
    };
    enum class InputFlag {
        PASSWORD = 0,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT = 0, DONE, SEND, SEARCH, GO, NEXT };
    // No limit.
    static constexpr int kNoMaxLength = -1;
    static constexpr float kDefaultFontSize = 20.f;

    static EditBox* create(const Size& size, const std::string& normalBackground,
                           TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Cut to the maximum length when there is one.
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    // The placeholder while empty, one '*' per character in password mode, else the text.
    std::string getRenderedText() const;

    void setPlaceHolder(const std::string& text) { _placeholder = text; }
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceholderFontColor(const Color3B& color) { _placeholderColor = color; }
    const Color3B& getPlaceholderFontColor() const { return _placeholderColor; }
    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size) { _fontSize = size; }
    float getFontSize() const { return _fontSize; }
    void setFontColor(const Color3B& color) { _fontColor = color; }
    const Color3B& getFontColor() const { return _fontColor; }

    // A value of 0 or below means no limit; a lower limit cuts the present text.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag) { _inputFlag = flag; }
    InputFlag getInputFlag() const { return _inputFlag; }
    bool isPassword() const { return _inputFlag == InputFlag::PASSWORD; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    const Picture& getBackgroundPicture() const { return _background; }

    // Not retained.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    void openKeyboard();
    bool isEditing() const { return _editing; }
    // Typed text (cut at the maximum length); reports the change when something was added.
    void insertText(const std::string& typed);
    void deleteBackward();
    // The return key: reports return, then the end of the editing.
    void closeKeyboard();

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;
    std::string limited(const std::string& text) const;
    void textChanged();

    std::string _text;
    std::string _placeholder;
    Color3B _placeholderColor = Color3B::GRAY;
    std::string _fontName;
    float _fontSize = kDefaultFontSize;
    Color3B _fontColor = Color3B::WHITE;
    int _maxLength = kNoMaxLength;
    InputMode _inputMode = InputMode::SINGLE_LINE;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    Picture _background;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;
};

}  // namespace engine::ui
