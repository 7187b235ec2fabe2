// The blast column: ten explosions from the bottom of the screen up (y = 80, 160, ... 800),
// zig-zagging up to 50 points either side of the collection point's x, one started every
// 0.05 s, each with a circle body that hurts enemies and balls until its animation loops once.
// The node removes itself at the first tick after the tenth start at which none is playing.
#pragma once

#include <array>
#include <string>

#include "engine/2d/Node.h"

namespace engine {
class Armature;
enum class MovementEventType : int;
}  // namespace engine

class BlastBoobShow : public engine::Node {
public:
    static constexpr int kZOrder = 5;
    static constexpr int kBlastCount = 10;
    static constexpr float kTickSeconds = 0.05f;
    static constexpr float kBlastRadius = 58.f;
    static constexpr float kRowStep = 80.f;
    static constexpr float kMaxSway = 50.f;

    static BlastBoobShow* create(const engine::Vec2& at) { return engine::makeAutoreleased<BlastBoobShow>(at); }
    virtual bool init(const engine::Vec2& at);
    using engine::Node::init;
    // The tick: builds the explosions on the first, then starts one a tick.
    void update(float dt) override;
    // A looped-once explosion stops and leaves the physics world.
    void aniEvent(engine::Armature* blast, engine::MovementEventType type, const std::string& movement);

    int getBlastIndex() const { return blastIndex; }
    float getOriginX() const { return originX; }
    engine::Armature* getBlast(int i) const { return blasts[static_cast<size_t>(i)]; }

private:
    void startBlast(int i);

    int blastIndex = 0;
    float originX = 0.f;
    std::array<engine::Armature*, kBlastCount> blasts{};  // children
};
