// The fire controller of the player's fighter and wing planes. So far only what the hangar's
// previews need of it: whether the fighter, the wing planes or both are firing.
#pragma once

#include "engine/2d/Node.h"

class PlaneBullet : public engine::Node {
public:
    ENGINE_CREATE_FUNC(PlaneBullet)

    // Starts firing for the fighter and / or the wing planes, with or without the fire sound.
    void StartFireBullet(bool planeFire, bool wingFire, bool withSound);
    void StopFireBullet();

    bool getIsFireBullet() const { return IsFireBullet; }
    bool getIsPlaneFire() const { return IsPlaneFire; }
    bool getIsWingPlaneFire() const { return IsWingPlaneFire; }

private:
    bool IsFireBullet = false;
    bool IsPlaneFire = false;
    bool IsWingPlaneFire = false;
};
