// A check box: a tap toggles the selected state and reports SELECTED or UNSELECTED after the
// usual touch and click reports. setSelected() changes the state without an event.
// Touch-enabled from the start; its size follows the background picture.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using Callback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& crossDisabled,
                            TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    const Picture& getBackGroundPicture() const { return _backGround; }
    const Picture& getCrossPicture() const { return _cross; }

    void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    void addEventListener(Callback callback) { _eventCallback = std::move(callback); }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;

    Picture _backGround, _backGroundSelected, _cross, _backGroundDisabled, _crossDisabled;
    bool _selected = false;
    Callback _eventCallback;
};

}  // namespace engine::ui
