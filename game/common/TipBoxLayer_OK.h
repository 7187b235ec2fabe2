// A one-button notice box of its own layout ("tongyongtankuang.csb"): a dimmed screen that takes
// every touch, the panel with the message laid out in a 350 by 130 area, and an OK button that
// runs the callback and closes the box. It plays no sound and handles no keys.
#pragma once

#include <functional>
#include <string>

#include "common/LayerBase.h"

namespace engine::ui {
class Text;
}

class TipBoxLayer_OK : public LayerBase {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kLayoutFile = "tongyongtankuang.csb";
    static constexpr const char* kOkButton = "Button_1";
    static constexpr const char* kRemovedText = "Text_1";
    static constexpr const char* kPanelName = "tytk1_0001_-----87-----";
    static constexpr float kFontSize = 22.f;
    // The message area in the panel's space: the rectangle (35, 50) to (385, 180).
    static constexpr float kTextCentreX = 210.f;
    static constexpr float kTextCentreY = 115.f;
    static constexpr float kTextAreaWidth = 350.f;
    static constexpr float kTextAreaHeight = 130.f;

    // `text` may be null (shown as empty), `callback` empty. Null when the set-up fails. The
    // caller adds the box to its screen.
    static TipBoxLayer_OK* create(const char* text, Callback callback);

    virtual bool init(const char* text, Callback callback);
    using LayerBase::init;

    void okClickEvent(engine::Ref* sender);

    engine::Node* getLayoutNode() const { return layoutNode; }
    engine::ui::Text* getMessage() const { return messageText; }

private:
    engine::Node* layoutNode = nullptr;
    engine::ui::Text* messageText = nullptr;
    Callback okCallback;
};
