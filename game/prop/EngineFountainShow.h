// The engine fountain: eight rays that shoot out of the collection point at 400 points a second
// in the eight compass directions, spinning, their box bodies hurting enemies and balls and
// destroying enemy bullets. It removes itself once every ray is outside the circle round the
// screen; the core sprite above them hides on the first tick.
#pragma once

#include <array>

#include "engine/2d/Node.h"

namespace engine {
class Sprite;
}

class EngineFountainShow : public engine::Node {
public:
    static constexpr int kZOrder = 6;
    static constexpr int kRayCount = 8;
    static constexpr float kTickSeconds = 0.043f;
    static constexpr float kRaySpeed = 400.f;
    static constexpr float kRaySpin = 20.f;  // radians a second
    static constexpr float kRayScale = 1.33f;

    static EngineFountainShow* create(const engine::Vec2& at) {
        return engine::makeAutoreleased<EngineFountainShow>(at);
    }
    virtual bool init(const engine::Vec2& at);
    using engine::Node::init;
    // The tick.
    void refresh(float dt);

    engine::Sprite* getRay(int i) const { return rays[static_cast<size_t>(i)]; }
    engine::Sprite* getCore() const { return core; }

private:
    std::array<engine::Sprite*, kRayCount> rays{};  // children
    engine::Sprite* core = nullptr;                 // a child
};
