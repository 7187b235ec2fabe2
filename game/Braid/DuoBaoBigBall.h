// The treasure boss's lightning ball: it gathers under the boss, is fired at the plane, is sent
// straight up once the rebound board has turned it, and breaks the boss's shield. Its actions and
// animation run on its own clock so the stage can freeze it.
#pragma once

#include <string>

#include "common/OwnClock.h"
#include "engine/2d/Node.h"

namespace engine {
class Armature;
class PhysicsBody;
enum class MovementEventType : int;
}  // namespace engine

class DuoBaoBigBall : public engine::Node {
public:
    static constexpr float kRadius = 60.f;
    // Masks before the board turned it (the board and the plane) and after (the boss's shield).
    static constexpr int kCategory = 1024;
    static constexpr int kCollision = 2048;
    static constexpr int kContactTest = 2049;
    static constexpr int kTurnedContactTest = 128;
    static constexpr float kSpeed = 1000.f;
    static constexpr float kDirectionCheckInterval = 0.05f;

    ENGINE_CREATE_FUNC(DuoBaoBigBall)
    bool init() override;

    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    void showGather(float);
    // Fires the ball at the plane and starts the upward-turn check.
    void shoot();
    // The ball's body; reported when missing.
    engine::PhysicsBody* getBigBallPhysicsBody();
    void setBitmask(int category, int collision, int contact);
    void dieOut();
    // The clock's time scale and the animation's speed, and the velocity of `shoot` times it.
    void setNodeSchedulerTimeScale(float scale);
    void directionCheckTimer(float dt);

    engine::Armature* getArmature() const { return armature; }
    const engine::Vec2& getLaunchVelocity() const { return launchVelocity; }

private:
    engine::Armature* armature = nullptr;  // a child
    engine::Vec2 launchVelocity;
    OwnClock clock;
};
