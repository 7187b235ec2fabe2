// The modal text dialog: a dimmed screen, the framed panel "tongyongkuang.csb" with a message and
// up to three buttons (OK "Button_1", cancel "Button_2", challenge "Button_7"), each with an
// optional callback, and a close button. Which buttons show follows from the callbacks given;
// every button closes the dialog, the three named ones after running their callback. A
// full-screen transparent button takes every touch below the dialog.
#pragma once

#include <functional>
#include <string>

#include "common/LayerBase.h"

class TextBuf;

namespace engine::ui {
class Button;
}

class TipsLayer : public LayerBase {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kLayoutFile = "tongyongkuang.csb";
    static constexpr const char* kLayoutName = "csb";
    static constexpr const char* kPanelName = "tongyongkuang";
    static constexpr const char* kOkButton = "Button_1";
    static constexpr const char* kCancelButton = "Button_2";
    static constexpr const char* kChallengeButton = "Button_7";
    static constexpr const char* kCloseButton = "TipsLayer_close";
    static constexpr const char* kCoverButton = "TipsLayer_cover";
    static constexpr const char* kClickSound = "audio/eft_click.ogg";

    // Null when the set-up fails. The caller adds the dialog to its screen.
    static TipsLayer* create(const std::string& text, Callback ok, Callback cancel,
                             Callback challenge);

    // LayerBase's set-up, then the build.
    bool init() override;
    // Builds the dim layer, the layout with its close button and opening timeline, binds the
    // buttons, shows the message and picks the buttons to show.
    void loadFinishCallBack() override;

    void setString(const std::string& text);
    // Shows the challenge button and hides cancel, or the other way round.
    void setShowChuangGuan(bool show);

    void OkClickEvent(engine::Ref* sender);
    void CanelClickEvent(engine::Ref* sender);
    void ChuangGuangClickEvent(engine::Ref* sender);
    void CloseClickEvent(engine::Ref* sender);

    engine::Node* getLayout() const { return layout; }
    TextBuf* getTextBuf() const { return textBuf; }
    engine::ui::Button* getButton(const char* name) const;

private:
    // Plays the click, runs the callback when set, then removes the dialog.
    void closeWith(const Callback& callback);

    TextBuf* textBuf = nullptr;
    engine::Node* layout = nullptr;
    std::string message;
    Callback challengeCallback;
    Callback okCallback;
    Callback cancelCallback;
};
