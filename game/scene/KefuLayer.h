// The feedback box: a text field with a submit and a close button. A submit with text clears the
// field and starts a 30 s cool-down; the text is sent nowhere.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Ref;
namespace ui {
class TextField;
}
}  // namespace engine

class KefuLayer : public LayerBase {
public:
    static constexpr const char* kFolder = "NewUI/KeFu";
    static constexpr const char* kPictureFile = "NewUI/KeFu/kefu_hetu.png";
    static constexpr const char* kLayoutFile = "kefu.csb";
    static constexpr const char* kSubmitButton = "Button_1";
    static constexpr const char* kCloseButton = "Button_2";
    static constexpr const char* kTextField = "TextField_1";
    static constexpr float kCooldownSeconds = 30.f;
    static constexpr const char* kTooFrequentToast = "Operations are too frequent.";
    static constexpr const char* kEmptyToast = "Please enter the words.";

    ENGINE_CREATE_FUNC(KefuLayer)
    // The base's set-up, the box's folder in the search paths (which builds the box) and its
    // picture registered for release.
    bool init() override;
    void loadFinishCallBack() override;

    void okClickEvent(engine::Ref* sender);
    // Plays the click and removes the box.
    void closeClickEvent(engine::Ref* sender);
    // Ends the cool-down.
    void tijiaoCD(float dt);

    engine::ui::TextField* getTextField() const { return textField; }
    bool isCoolingDown() const { return coolingDown; }

private:
    engine::ui::TextField* textField = nullptr;
    bool coolingDown = false;
};
