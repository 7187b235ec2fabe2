// The battle layer, which runs one stage in every game mode inside a physics scene. So far it
// holds only what the scene flow and the player's side need of it: its physics scene with the
// screen-edge box, the screen shake and switching the player's fire on and off.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class PhysicsWorld;
class Scene;
}  // namespace engine

class PlaneBullet;

class MainGameLayer : public LayerBase {
public:
    // The battle layer's tag in its scene.
    static constexpr int kLayerTag = 1;

    // A new physics scene (no gravity, an edge box around the visible area) holding a new
    // battle layer.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(MainGameLayer)

    bool init() override;

    // Moves the layer by (12, 10) x strength and back, 0.03 s each way, `count` times; nothing
    // while a shake runs.
    void showShakeScreen(int count, float strength);
    // Fire on (unless the fighter is dead or the laser bonus stage runs) and the fighter's buff
    // timers running; fire off and the timers paused.
    void startPlaneFire();
    void stopPlaneFire();
    // The fire controller the battle built (null before).
    PlaneBullet* getPlaneBullet() const { return planeBullet; }
    void setPlaneBullet(PlaneBullet* controller) { planeBullet = controller; }

    // What the enemy-bullet hit test asks of the battle (least stand-ins until the battle layer
    // is built): the automatic magnetic storm, the plane's death and the graze score.
    virtual void userCiBao() { ciBaoRunning = true; }
    bool getIsCiBaoRunning() const { return ciBaoRunning; }
    void setIsCiBaoRunning(bool running) { ciBaoRunning = running; }
    virtual void planeDieCallback() {}
    virtual void planeDieDropOut() {}
    virtual void setPlaneMoveState(bool on) { planeMoveState = on; }
    bool getPlaneMoveState() const { return planeMoveState; }
    virtual void showPlaneDieShakeScreen() {}
    virtual void updateCurScore() {}
    virtual void showScoreEffect(int, const engine::Vec2&) {}

    engine::PhysicsWorld* getphysicsWorld() const { return physicsWorld; }
    void setphysicsWorld(engine::PhysicsWorld* world) { physicsWorld = world; }

private:
    engine::PhysicsWorld* physicsWorld = nullptr;
    PlaneBullet* planeBullet = nullptr;
    bool ciBaoRunning = false;
    bool planeMoveState = true;
};
