// A push button: three pictures (normal, pressed, disabled) from files or sprite frames, an
// optional title, and the click and touch listeners of every widget. Touch-enabled from the
// start. Its size follows the normal picture until a size is set by hand.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static constexpr float kDefaultTitleFontSize = 14.f;
    // How much a pressed button grows when the pressed action is on.
    static constexpr float kDefaultZoomScale = 0.1f;

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const Picture& getNormalPicture() const { return _normal; }
    const Picture& getPressedPicture() const { return _pressed; }
    const Picture& getDisabledPicture() const { return _disabled; }
    Size getNormalTextureSize() const { return _normal.size; }
    // The picture the current state shows: disabled (when loaded) while disabled, pressed (when
    // loaded) while highlighted, else normal.
    const Picture& getShownPicture() const;

    void setTitleText(const std::string& text) { _titleText = text; }
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontSize(float size) { _titleFontSize = size; }
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleFontName(const std::string& name) { _titleFontName = name; }
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    const Color3B& getTitleColor() const { return _titleColor; }

    // The button zooms by the zoom scale while pressed (its pictures, not the node's scale).
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    Picture _normal, _pressed, _disabled;
    std::string _titleText;
    std::string _titleFontName;
    float _titleFontSize = kDefaultTitleFontSize;
    Color3B _titleColor = Color3B::WHITE;
    bool _pressedActionEnabled = false;
    float _zoomScale = kDefaultZoomScale;
    bool _scale9Enabled = false;
};

}  // namespace engine::ui
