#include "plane/PlaneBullet.h"

void PlaneBullet::StartFireBullet(bool planeFire, bool wingFire, bool) {
    IsFireBullet = true;
    IsPlaneFire = planeFire;
    IsWingPlaneFire = wingFire;
}

void PlaneBullet::StopFireBullet() {
    IsFireBullet = false;
    IsPlaneFire = false;
    IsWingPlaneFire = false;
}
