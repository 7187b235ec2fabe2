// Opacity changes of the node (0 transparent .. 255 opaque).
#pragma once

#include <cstdint>

#include "engine/action/Action.h"

namespace engine {

// The starting opacity is unknown until the action runs, so a plain FadeTo cannot offer a reverse.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }

protected:
    uint8_t _toOpacity = 255;
    uint8_t _fromOpacity = 255;
};

// Fades up from the node's current opacity, not from 0; a node already at 255 shows no change.
class FadeIn : public FadeTo {
public:
    static constexpr uint8_t kOpaque = 255;
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut
};

// Likewise starts from the current opacity, and changes opacity alone: the node's visible flag is
// not touched.
class FadeOut : public FadeTo {
public:
    static constexpr uint8_t kTransparent = 0;
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn
};

}  // namespace engine
