/*
 * Implements a text field that holds its text, edits it and reports to an optional delegate. A tap
 * opens an editing session, and closeKeyboard ends it; typed text and deletions arrive through
 * insertText and deleteBackward. Text set or typed passes through limited(), which applies the
 * maximum length.
 */
#include "engine/ui/EditBox.h"

#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {
constexpr const char* kPasswordGlyph = "*";
}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalBackground,
                         TextureResType type) {
    EditBox* box = makeAutoreleased<EditBox>();
    if (!box) return nullptr;
    box->_background = loadPicture(normalBackground, type);
    box->setContentSize(size);
    return box;
}

bool EditBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

std::string EditBox::limited(const std::string& text) const {
    if (_maxLength <= 0) return text;
    return utf8::truncate(text, static_cast<size_t>(_maxLength));
}

// Changes the text without telling the delegate, unlike typing.
void EditBox::setText(const std::string& text) { _text = limited(text); }

std::string EditBox::getRenderedText() const {
    // Tested before the password case, so the placeholder is shown unmasked.
    if (_text.empty()) return _placeholder;
    if (!isPassword()) return _text;
    std::string shown;
    // Adds one glyph per unit counted by utf8::length, not per byte; "abc" shows as "***".
    for (size_t i = 0, n = utf8::length(_text); i < n; ++i) shown += kPasswordGlyph;
    return shown;
}

void EditBox::setMaxLength(int length) {
    _maxLength = length > 0 ? length : kNoMaxLength;
    // Text already present is cut at once, with no change report.
    _text = limited(_text);
}

void EditBox::openKeyboard() {
    if (_editing) return;
    // Set before the delegate is called, so a nested openKeyboard() returns early instead of
    // reporting a second start.
    _editing = true;
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::insertText(const std::string& typed) {
    // The limit applies to the joined text: with a maximum of 5, "abc" plus "defg" becomes
    // "abcde".
    std::string next = limited(_text + typed);
    // Nothing fitted or nothing was typed, so no change is reported.
    if (next.size() <= _text.size()) return;
    _text = std::move(next);
    textChanged();
}

void EditBox::deleteBackward() {
    if (_text.empty()) return;
    utf8::popBack(_text);
    textChanged();
}

void EditBox::textChanged() {
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::closeKeyboard() {
    if (!_editing) return;
    _editing = false;
    if (_delegate) {
        // The return report comes before the end report, and both see the session as already
        // closed.
        _delegate->editBoxReturn(this);
        _delegate->editBoxEditingDidEnd(this);
    }
}

void EditBox::releaseUpEvent() {
    // Listeners may release the box during the base call, and openKeyboard() still needs its
    // members.
    RefPtr<Widget> keep(this);
    Widget::releaseUpEvent();
    openKeyboard();
}

Widget* EditBox::createCloneInstance() const { return makeAutoreleased<EditBox>(); }

void EditBox::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const EditBox*>(model)) {
        _text = m->_text;
        _placeholder = m->_placeholder;
        _placeholderColor = m->_placeholderColor;
        _fontName = m->_fontName;
        _fontSize = m->_fontSize;
        _fontColor = m->_fontColor;
        _maxLength = m->_maxLength;
        _inputMode = m->_inputMode;
        _inputFlag = m->_inputFlag;
        _returnType = m->_returnType;
        _background = m->_background;
        // The clone shares the delegate, but an open editing session is not carried over.
        _delegate = m->_delegate;
    }
}

}  // namespace engine::ui
