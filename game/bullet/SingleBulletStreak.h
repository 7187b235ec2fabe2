// The homing missile of the wing planes (types 29 and 30): it leaves its escort's muzzle bone
// along a short curve, picks the nearest enemy on screen, registers in that enemy's track list
// and chases it while speeding up, drawing a motion streak. Made new for every shot.
#pragma once

#include "bullet/SingleBullet.h"

class Enemy;

class SingleBulletStreak : public SingleBullet {
public:
    static constexpr float kSpeedAcc = 40.f;

    static SingleBulletStreak* create(int type, float delay, bool reused, TEXTURE_TYPE texture);

    bool init(int type, float delay, bool reused, TEXTURE_TYPE texture) override;
    void doInit() override;
    void onExit() override;

    // The chase, every frame once launched.
    virtual void bulletMove(float dt);
    // Takes the missile out of its target's track list and forgets the target.
    void removeTargetEnemy();

    bool getIsGotTarget() const { return IsGotTarget; }
    // False also forgets the target, so that a missile never calls into an enemy that is gone.
    void setIsGotTarget(bool got);
    float getSpeedAcc() const { return SpeedAcc; }
    void setSpeedAcc(float acc) { SpeedAcc = acc; }
    Enemy* getTarget() const { return target; }

private:
    // The movement is bulletMove, scheduled by the launch, not the movement by type.
    SingleBulletStreak() { setFlag(kTypeMove, false); }
    // Move flag on, chase scheduled, target chosen.
    void launch();
    void adjustRotation();

    bool IsGotTarget = false;
    float SpeedAcc = kSpeedAcc;
    engine::Vec2 prePos;
    engine::Vec2 curPos;
    Enemy* target = nullptr;
};
