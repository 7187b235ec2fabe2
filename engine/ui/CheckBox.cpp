/*
 * Implements a check box whose state flips on each release inside the tap handling and is then
 * reported to a listener. The short create() forwards to the long one, which loads five pictures,
 * with the background setting the size.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

CheckBox* CheckBox::create() { return makeAutoreleased<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross,
                           TextureResType type) {
    // The selected background and both disabled pictures get empty names.
    return create(backGround, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    CheckBox* box = create();
    if (box)
        box->loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, crossDisabled,
                          type);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    _backGround = loadPicture(backGround, type);
    _backGroundSelected = loadPicture(backGroundSelected, type);
    _cross = loadPicture(cross, type);
    _backGroundDisabled = loadPicture(backGroundDisabled, type);
    _crossDisabled = loadPicture(crossDisabled, type);
    adaptSizeTo(_backGround.size);
}

void CheckBox::releaseUpEvent() {
    // Listeners run below may drop the last outside reference to this box; holding one here keeps
    // its members valid until the method ends.
    RefPtr<Widget> keep(this);
    Widget::releaseUpEvent();
    // Flipped before the callback, so a listener calling isSelected() sees the new state: false
    // becomes true and SELECTED is reported.
    _selected = !_selected;
    if (_eventCallback) {
        // A listener may call addEventListener() and replace the stored function while it runs, so
        // a copy is called.
        Callback callback = _eventCallback;
        callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const CheckBox*>(model)) {
        _backGround = m->_backGround;
        _backGroundSelected = m->_backGroundSelected;
        _cross = m->_cross;
        _backGroundDisabled = m->_backGroundDisabled;
        _crossDisabled = m->_crossDisabled;
        _selected = m->_selected;
        // The clone starts with the model's state and reports to the same listener, with the clone
        // as sender.
        _eventCallback = m->_eventCallback;
    }
}

}  // namespace engine::ui
