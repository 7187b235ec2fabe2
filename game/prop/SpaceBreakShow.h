// The space tear: two halves of a rift that fly apart at 300 points a second each, their box
// bodies hurting every enemy and ball they cross, while the battle zooms in and out and the
// enemies' speed comes back from slow motion.
//
// Timing: one tick every 0.016 s. Ticks 0-9 zoom the battle from 1.0 to 1.45; from tick 10 the
// zoom falls back by 0.45/77 a tick (1.0 at tick 77) while the enemies' speed factor rises by as
// much (from about 0.61 to 1). A white flash fades from opacity 50 by 3 a tick. At the first tick
// from 86 on with the halves more than 1600 apart the tear ends the zoom and the slow motion and
// removes itself. Zoom, speed and end reach the battle only on a battle-layer parent.
#pragma once

#include "engine/2d/Node.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class SpaceBreakShow : public engine::Node {
public:
    static constexpr int kZOrder = 4;
    static constexpr float kTickSeconds = 0.016f;
    static constexpr float kHalfSpeed = 300.f;
    static constexpr float kEndDistance = 1600.f;
    static constexpr int kLastZoomInTick = 9;
    // 0.45 / 77, as single precision.
    static constexpr float kZoomOutStep = 0.0058441563f;
    static constexpr int kFlashOpacity = 50;
    static constexpr int kFadePerTick = 3;

    static SpaceBreakShow* create(const engine::Vec2& at) { return engine::makeAutoreleased<SpaceBreakShow>(at); }
    virtual bool init(const engine::Vec2& at);
    using engine::Node::init;
    // The tick.
    void createLayer(float dt);

    engine::Sprite* getHalfA() const { return halfA; }
    engine::Sprite* getHalfB() const { return halfB; }
    int getTearAngle() const { return tearAngle; }
    engine::LayerColor* getFlashLayer() const { return flashLayer; }
    int getTickCount() const { return tickCount; }

private:
    engine::Sprite* halfA = nullptr;  // children
    engine::Sprite* halfB = nullptr;
    int tearAngle = 0;
    engine::LayerColor* flashLayer = nullptr;  // a child from the first tick
    int tickCount = 0;
};
