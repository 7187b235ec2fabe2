// A homing missile of the treasure boss: it fades in, is launched at the plane after a delay and
// re-aims at its target every 0.1 s, the plane or (once the stage turns it) the boss. The stage
// freezes it with a time scale of 0.
#pragma once

#include "common/OwnClock.h"
#include "engine/2d/Sprite.h"

class DuoBaoBossMissile : public engine::Sprite {
public:
    enum TRACK_TARGET { TRACK_PLANE = 0, TRACK_BOSS = 1 };

    // A dynamic body reporting the plane's hit body; the stage turns it on the boss (130).
    static constexpr int kCategory = 4096;
    static constexpr int kCollision = 0;
    static constexpr int kContactTest = 1;
    static constexpr int kBossContactTest = 130;
    static constexpr float kRetargetSeconds = 0.1f;
    static constexpr float kFadeInSeconds = 1.f;

    ENGINE_CREATE_FUNC(DuoBaoBossMissile)
    bool init() override;

    // Launches the missile at the plane after `delay` seconds.
    void shoot(float delay);
    void missileUpdate(float dt);
    // Turns the sprite to face the velocity; a zero velocity keeps the heading.
    void adjustRotation();
    void setBitmask(int category, int collision, int contact);
    // The clock's time scale; 0 also stops the missile's motion.
    void setNodeSchedulerTimeScale(float scale);

    virtual TRACK_TARGET getTrackTarget() const { return trackTarget; }
    virtual void setTrackTarget(TRACK_TARGET target) { trackTarget = target; }
    virtual float getMissileSpeed() const { return missileSpeed; }
    virtual void setMissileSpeed(float speed) { missileSpeed = speed; }
    virtual const engine::Vec2& getMissileSpeedVec2() const { return missileSpeedVec2; }
    virtual void setMissileSpeedVec2(const engine::Vec2& velocity) { missileSpeedVec2 = velocity; }

private:
    void launch();
    // Aims the velocity at the point at the current speed; a target on the missile keeps it.
    void aimAt(const engine::Vec2& target);

    TRACK_TARGET trackTarget = TRACK_PLANE;
    float missileSpeed = 100.f;
    engine::Vec2 missileSpeedVec2{0.f, -100.f};
    float retargetTimer = 0.f;
    float timeScale = 1.f;
    OwnClock clock;
};
