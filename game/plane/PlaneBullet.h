// The player's fire controller: the parent of every bullet the fighter and its wing planes fire.
// It pools bullet types 1-28 per type, recycles handed-back bullets once per frame and times the
// fighter's and the wing planes' volleys, each drawn by the fire pattern of its type, weapon
// level and evolve stage.
//
// One update, in this order:
//   1. the frame counter grows by one;
//   2. every bullet queued with RemoveBullet since the last update is parked and returned to the
//      free list of the type it was launched as (missiles 29 and 30 are dropped);
//   3. with fire on: the fighter's accumulator, then its volley when due;
//   4. then the wing planes' accumulator and volley (not before the tutorial allows them).
#pragma once

#include <array>
#include <vector>

#include "bullet/BulletFifo.h"
#include "bullet/SingleBullet.h"
#include "engine/2d/Node.h"

class PlaneBullet : public engine::Node {
public:
    // The wing planes fire only from this tutorial progress on.
    static constexpr int kWingTutorialProgress = -45;

    ENGINE_CREATE_FUNC(PlaneBullet)
    bool init() override;
    void update(float dt) override;

    void StartFireBullet(bool planeFire, bool wingFire, bool withSound);
    void StopFireBullet();

    // Launches one bullet at `position` (the controller's space) heading `angleDegrees` clockwise
    // from straight up; the last two arguments are not used.
    SingleBullet* AddSingleBullet(int type, const engine::Vec2& position, float angleDegrees, float speed,
                                  float attack, float delay, bool applyForm, int zOrder, float unused1,
                                  float unused2);
    // A ready bullet of the type (pooled or new), not yet placed or added.
    SingleBullet* getCanUsedBulletByType(int type, float delay);
    // Queues a bullet for the next recycling pass (the queue holds a reference).
    void RemoveBullet(SingleBullet* bullet);
    void BulletMove(float dt);
    void idleBullet(SingleBullet* bullet);

    int getLaserNum() const { return LaserNum; }
    void setLaserNum(int v) { LaserNum = v; }
    bool getIsFireBullet() const { return IsFireBullet; }
    void setIsFireBullet(bool v) { IsFireBullet = v; }
    bool getIsPlaneFire() const { return IsPlaneFire; }
    void setIsPlaneFire(bool v) { IsPlaneFire = v; }
    bool getIsWingPlaneFire() const { return IsWingPlaneFire; }
    void setIsWingPlaneFire(bool v) { IsWingPlaneFire = v; }
    float getPlaneRate() const { return PlaneRate; }
    void setPlaneRate(float v) { PlaneRate = v; }
    float getWingRate() const { return WingRate; }
    void setWingRate(float v) { WingRate = v; }
    int getCurrentBulletLevel() const { return CurrentBulletLevel; }
    void setCurrentBulletLevel(int v) { CurrentBulletLevel = v; }
    bool getIsAudio() const { return IsAudio; }
    void setIsAudio(bool v) { IsAudio = v; }

    int getFrameCounter() const { return frameCounter; }
    int getVolleyCounter() const { return volleyCounter; }
    bool getRageAlternation() const { return rageAlternation; }
    size_t getFreeCount(int type) const;
    size_t getQueuedCount() const { return removalQueue.size(); }

    // Fire patterns, one volley each.
    void bulletFireOfPlane0_Evolve0();
    void bulletFireOfPlane0_Evolve1();
    void bulletFireOfPlane1_Evolve0();
    void bulletFireOfPlane1_Evolve1();
    void bulletFireOfPlane2_Evolve0();
    void bulletFireOfPlane2_Evolve1();
    void bulletFireOfPlane3_Evolve0();
    void fireOfWingPlane0_Evolve0();
    void fireOfWingPlane0_Evolve1();
    void fireOfWingPlane1_Evolve0();
    void fireOfWingPlane1_Evolve1();
    void fireOfWingPlane2_Evolve0();
    void fireOfWingPlane2_Evolve1();
    void fireOfWingPlane3_Evolve0();
    // Takes away the laser fighter's beams and whips.
    void removeAllLaser();

private:
    void firePlane(float dt);
    void fireWings(float dt);
    // The weave volley of the evolved fighter 1 in rage.
    void fireWeaveVolley(int type);

    int LaserNum = 1;
    bool IsFireBullet = false;
    bool IsPlaneFire = true;
    bool IsWingPlaneFire = true;
    float PlaneRate = 1.f;
    float WingRate = 1.f;
    int CurrentBulletLevel = -1;
    bool IsAudio = false;
    std::vector<engine::RefPtr<SingleBullet>> removalQueue;
    std::vector<engine::RefPtr<SingleBullet>> recycling;  // the queue being filed
    std::array<BulletFifo<SingleBullet>, SingleBullet::kLastPlayerType> freeLists;
    bool levelChanged = false;
    bool rageAlternation = false;
    int frameCounter = 0;
    int volleyCounter = 0;
};
