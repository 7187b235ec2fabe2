// The nickname pop-up: the player types or draws the name the friends and ranking server knows
// them by; the Java side accepts or refuses it. It stays open until a name is accepted or the
// player closes it with its close button (the Java side may never answer); closing stores no
// name. A name holding the profile separator "|" is refused before it is sent.
#pragma once

#include <string>

#include "engine/2d/Layer.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Touch;
class Event;
namespace ui {
class TextField;
}
}  // namespace engine

class LayerNickNameEdit : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "jiesuan_nicheng.csb";
    static constexpr const char* kOkButton = "Button_1";
    static constexpr const char* kRandomButton = "Button_2";
    static constexpr const char* kTextField = "TextField_1";
    // Not in the layout: made here, in the top-right corner of the screen.
    static constexpr const char* kCloseButton = "LayerNickNameEdit_close";
    static constexpr const char* kBlankToast = "Nickname can't be blank.";
    static constexpr const char* kSeparatorToast = "Nickname can't contain \"|\".";
    // Evolved planes are shown 30 levels higher in the uploaded profile text.
    static constexpr int kEvolvedLevelOffset = 30;
    // Separates the fields of the uploaded profile text.
    static constexpr char kProfileSeparator = '|';

    // Builds the pop-up and publishes it as the open one; null on failure.
    static LayerNickNameEdit* create();
    ~LayerNickNameEdit() override;
    bool init() override;

    // The open pop-up, else null.
    static LayerNickNameEdit* getCurInstance() { return s_instance; }

    // OK (on touch ended): toasts for an empty name or one holding "|", else asks the server to
    // change the name; the pop-up stays open until the answer.
    void okBtnCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Random name (on touch ended): asks the server for a suggestion.
    void nameRankBtnCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Close button: removes the pop-up; "userName" stays as it is.
    void closeBtnCallBack(engine::Ref* sender);
    // A suggested name replaces the text field's text.
    void setNickNameWithRandName(const char* name);
    // The server's answer to a name change. Refused: the field is emptied. Accepted: the
    // profile text is uploaded, the name stored under "userName" and the pop-up removed.
    void updateNickNameCallBack(std::string name, bool refused);

    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }

    engine::ui::TextField* getTextField() const { return textField; }
    // The profile text uploaded on an accepted name: previous name (or "0"), fighter number
    // and level, wing plane number and level, best power, joined by "|".
    static std::string profileText();

private:
    LayerNickNameEdit() = default;

    static LayerNickNameEdit* s_instance;

    engine::ui::TextField* textField = nullptr;
};
