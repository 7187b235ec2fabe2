// A laser ball of the treasure boss: it grows in under the boss, tells the stage when it is
// full grown, is fired at the plane, bounces off the screen edges for five seconds, then flies
// off and is removed by the stage. While it flies it can call back when it comes near the plane.
#pragma once

#include <functional>

#include "engine/2d/Node.h"

namespace engine {
class Sprite;
}

class DuoBaoLaserBall : public engine::Node {
public:
    // Physics: a bouncing circle touching the screen edge and reporting the edge and the plane.
    static constexpr float kRadius = 30.f;
    static constexpr int kCategory = 512;
    static constexpr int kCollision = 16;
    static constexpr int kContactTest = 17;
    // The growth timer's interval and the tick at which the ball is full grown.
    static constexpr float kGrowInterval = 0.032f;
    static constexpr int kGrownTick = 30;
    static constexpr float kLaunchSpeed = 1000.f;
    static constexpr float kFlySeconds = 5.f;
    static constexpr float kMoveCheckInterval = 0.1f;
    static constexpr float kOffScreenMargin = 100.f;
    static constexpr float kQteMargin = 50.f;

    ENGINE_CREATE_FUNC(DuoBaoLaserBall)
    bool init() override;

    void refresh(float dt);
    // Fires the ball at the plane after `delay` seconds; five seconds later it stops touching
    // anything and leaves the screen.
    void doMove(float delay);
    void moveTimer(float dt);
    // Stores the callback; `on` starts the per-frame distance check, false stops it.
    void checkDisToShowQTE(bool on, std::function<void()> callback);
    void checkDisToShowQTETimer(float dt);
    // Stops the growth for good and sets the velocity to the launch velocity times `scale`.
    void setNodeSchedulerTimeScale(float scale);

    const engine::Vec2& getLaunchVelocity() const { return launchVelocity; }
    int getGrowTick() const { return growTick; }

private:
    void launch();

    engine::Vec2 launchVelocity;
    std::function<void()> qteCallback;
    int growTick = 0;
    engine::Sprite* ballSprite = nullptr;  // a child
};
