// A bar filled to a percentage, from the left or from the right. The percent is kept between
// 0 and 100 (a value that is not a number counts as 0).
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT = 0, RIGHT = 1 };
    static constexpr float kMinPercent = 0.f;
    static constexpr float kMaxPercent = 100.f;
    static constexpr float kDefaultPercent = 100.f;

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percent = kDefaultPercent);
    static LoadingBar* create(const std::string& textureName, TextureResType type,
                              float percent = kDefaultPercent);
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const Picture& getPicture() const { return _picture; }

    void setPercent(float percent);
    float getPercent() const { return _percent; }
    // LEFT fills from the left edge, RIGHT from the right edge.
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    // The filled part's width: percent of the content width.
    float getFilledWidth() const;

    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    Picture _picture;
    float _percent = kDefaultPercent;
    Direction _direction = Direction::LEFT;
    bool _scale9Enabled = false;
};

}  // namespace engine::ui
