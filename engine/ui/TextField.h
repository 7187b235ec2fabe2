// A one-line text entry widget. Typing is simulated: insertText() adds what the keyboard would
// send, deleteBackward() removes the last character. With the maximum length on, the text
// never holds more than that many characters (UTF-8 characters, whichever way it is set);
// a password field shows the style text once per character. A tap attaches the field to the
// (imaginary) keyboard.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class TextField : public Widget {
public:
    enum class EventType {
        ATTACH_WITH_IME = 0,
        DETACH_WITH_IME = 1,
        INSERT_TEXT = 2,
        DELETE_BACKWARD = 3
    };
    using Callback = std::function<void(Ref*, EventType)>;
    static constexpr float kDefaultFontSize = 20.f;
    static constexpr int kDefaultMaxLength = 10;
    static constexpr const char* kDefaultPasswordStyleText = "*";

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    bool init() override;

    // Cut to the maximum length when it is on.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const;
    // What the field shows: the placeholder while empty, the password style per character for
    // a password field, else the text.
    std::string getRenderedText() const;

    void setPlaceHolder(const std::string& text) {
        _placeholder = text;
        refreshSize();
    }
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color4B& color) { _placeholderColor = color; }
    const Color4B& getPlaceHolderColor() const { return _placeholderColor; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size) {
        _fontSize = size;
        refreshSize();
    }
    float getFontSize() const { return _fontSize; }

    // Turning the limit on (or lowering it) cuts the present text.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    // Negative values count as 0.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setPasswordEnabled(bool enabled) { _passwordEnabled = enabled; }
    bool isPasswordEnabled() const { return _passwordEnabled; }
    void setPasswordStyleText(const std::string& style) { _passwordStyle = style; }
    const std::string& getPasswordStyleText() const { return _passwordStyle; }

    // Keyboard simulation. Typed text is cut at the first newline (which ends the entry) and at
    // the maximum length; INSERT_TEXT is reported when something was added.
    void insertText(const std::string& typed);
    // Reports DELETE_BACKWARD when a character was removed.
    void deleteBackward();
    void attachWithIME();
    void detachWithIME();
    bool getAttachWithIME() const { return _attached; }
    void addEventListener(Callback callback) { _eventCallback = std::move(callback); }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;
    void report(EventType type);
    void refreshSize();
    std::string limited(const std::string& text) const;

    std::string _text;
    std::string _placeholder;
    Color4B _placeholderColor = Color4B::WHITE;
    Color4B _textColor = Color4B::WHITE;
    std::string _fontName;
    float _fontSize = kDefaultFontSize;
    bool _maxLengthEnabled = false;
    int _maxLength = kDefaultMaxLength;
    bool _passwordEnabled = false;
    std::string _passwordStyle = kDefaultPasswordStyleText;
    bool _attached = false;
    Callback _eventCallback;
};

}  // namespace engine::ui
