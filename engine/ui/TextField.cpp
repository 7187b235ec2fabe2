/*
 * Edits a text by simulated typing and reports each change to one listener. Text set or typed
 * passes through limited(), so the maximum length holds on both paths, and the size is then
 * measured from what the field shows, not from what it stores. A completed tap attaches the field,
 * and a typed newline detaches it.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

TextField* TextField::create() { return makeAutoreleased<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    TextField* f = create();
    if (!f) return nullptr;
    f->_fontName = fontName;
    f->_fontSize = fontSize;
    f->setPlaceHolder(placeholder);
    return f;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    setTouchEnabled(true);
    refreshSize();
    return true;
}

// Cuts by characters, not bytes, so a multi-byte character is kept whole or dropped whole.
std::string TextField::limited(const std::string& text) const {
    if (!_maxLengthEnabled) return text;
    return utf8::truncate(text, static_cast<size_t>(_maxLength));
}

void TextField::setString(const std::string& text) {
    _text = limited(text);
    refreshSize();
}

size_t TextField::getStringLength() const { return utf8::length(_text); }

// The empty check comes first, so an empty password field shows its placeholder. With style "*", a
// three-character password gives "***", whatever its byte length.
std::string TextField::getRenderedText() const {
    if (_text.empty()) return _placeholder;
    if (!_passwordEnabled) return _text;
    std::string shown;
    for (size_t i = 0, n = getStringLength(); i < n; ++i) shown += _passwordStyle;
    return shown;
}

void TextField::setMaxLengthEnabled(bool enabled) {
    _maxLengthEnabled = enabled;
    // Setting the present text again applies the limit to it and updates the size.
    setString(_text);
}

void TextField::setMaxLength(int length) {
    _maxLength = std::max(length, 0);
    setString(_text);
}

void TextField::insertText(const std::string& typed) {
    // Without a newline find() gives npos and substr() takes everything. "ab\ncd" gives "ab" and
    // sets `ends`.
    std::string part = typed.substr(0, typed.find('\n'));
    bool ends = part.size() != typed.size();
    std::string next = limited(_text + part);
    // At a limit of 3, typing "d" after "abc" leaves "abc": nothing grew, so nothing is reported.
    if (next.size() > _text.size()) {
        _text = std::move(next);
        refreshSize();
        report(EventType::INSERT_TEXT);
    }
    if (ends) detachWithIME();
}

void TextField::deleteBackward() {
    if (_text.empty()) return;
    utf8::popBack(_text);
    refreshSize();
    report(EventType::DELETE_BACKWARD);
}

void TextField::attachWithIME() {
    // Repeated calls are ignored, so the listener hears only real changes of state.
    if (_attached) return;
    _attached = true;
    report(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!_attached) return;
    _attached = false;
    report(EventType::DETACH_WITH_IME);
}

void TextField::report(EventType type) {
    if (!_eventCallback) return;
    // Runs a copy, because the listener may replace _eventCallback while it is being called.
    Callback callback = _eventCallback;
    callback(this, type);
}

void TextField::releaseUpEvent() {
    // The listeners run by the base method may release the field, which attachWithIME() still
    // uses.
    RefPtr<Widget> keep(this);
    Widget::releaseUpEvent();
    attachWithIME();
}

void TextField::refreshSize() { adaptSizeTo(measureText(getRenderedText(), _fontSize)); }

Widget* TextField::createCloneInstance() const { return TextField::create(); }

// _attached is not copied, so a clone starts detached.
void TextField::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const TextField*>(model)) {
        _text = m->_text;
        _placeholder = m->_placeholder;
        _placeholderColor = m->_placeholderColor;
        _textColor = m->_textColor;
        _fontName = m->_fontName;
        _fontSize = m->_fontSize;
        _maxLengthEnabled = m->_maxLengthEnabled;
        _maxLength = m->_maxLength;
        _passwordEnabled = m->_passwordEnabled;
        _passwordStyle = m->_passwordStyle;
        _eventCallback = m->_eventCallback;
    }
}

}  // namespace engine::ui
