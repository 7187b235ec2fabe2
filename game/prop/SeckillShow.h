// The ultimate strike's flash: four frames of muzzle fire at the fighter (0.16 s each), then
// the strike animation 300 points above it, which removes itself when it has looped once. The
// node stays on the battle layer, hidden and empty; the strike's damage comes from its creator.
#pragma once

#include <string>

#include "engine/2d/Node.h"

namespace engine {
class Armature;
class Sprite;
enum class MovementEventType : int;
}  // namespace engine

class SeckillShow : public engine::Node {
public:
    static constexpr int kZOrder = 14;
    static constexpr float kFrameSeconds = 0.16f;
    static constexpr float kStrikeAbove = 300.f;

    ENGINE_CREATE_FUNC(SeckillShow)
    bool init() override;
    void aniEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    engine::Sprite* getFlashSprite() const { return flashSprite; }

private:
    void showStrike();

    engine::Sprite* flashSprite = nullptr;  // a child
};
