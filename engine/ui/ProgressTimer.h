// A progress timer: shows part of a sprite by a percentage, as a sweep around a midpoint
// (RADIAL, the default) or as a bar growing from the midpoint at the bar change rate (BAR).
// The percentage is kept between 0 and 100 (not-a-number counts as 0); progress actions
// drive it through ProgressTarget. Lives with the widgets; engine namespace like sprites.
#pragma once

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/action/ProgressTarget.h"

namespace engine {

class ProgressTimer : public Node, public ProgressTarget {
public:
    ProgressTarget* asProgressTarget() override { return this; }
    enum class Type { RADIAL = 0, BAR = 1 };
    static constexpr float kMinPercentage = 0.f;
    static constexpr float kMaxPercentage = 100.f;

    // A null sprite gives a timer with no sprite and a zero size.
    static ProgressTimer* create(Sprite* sprite);
    bool init() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }

    void setPercentage(float percentage) override;
    float getPercentage() const override { return _percentage; }

    // Sweeps counter-clockwise (radial) or shrinks the other way (bar).
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    // Kept inside 0..1 on both axes. (0.5, 0.5) unless set.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // How much each axis of a bar changes with the percentage; (1, 1) unless set.
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

private:
    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = kMinPercentage;
    bool _reverse = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.f, 1.f};
};

}  // namespace engine
