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
//
// The laser fighter's continuous weapons are children by tag: 0-7 the beams of evolve stage 0,
// 8-19 those of stage 1, 20-23 the whips of stage 2 (one tag per weapon level), 24 its rage
// beam. Whips belong to their pool: they are given back, reset and detached without cleanup,
// also when the controller leaves the screen.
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
    // Gives the whips still in use back to their pool.
    void onExit() override;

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
    // Seconds since the last volley of the fighter and of the wing planes.
    double getPlaneRate() const { return PlaneRate; }
    void setPlaneRate(double v) { PlaneRate = v; }
    double getWingRate() const { return WingRate; }
    void setWingRate(double v) { WingRate = v; }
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
    // Not called: fighter type 3 fires the same pattern at every evolve stage.
    void bulletFireOfPlane3_Evolve1() {}
    void fireOfWingPlane0_Evolve0();
    void fireOfWingPlane0_Evolve1();
    void fireOfWingPlane1_Evolve0();
    void fireOfWingPlane1_Evolve1();
    void fireOfWingPlane2_Evolve0();
    void fireOfWingPlane2_Evolve1();
    void fireOfWingPlane3_Evolve0();
    // Takes away the laser fighter's beams and whips; the next pattern call rebuilds them.
    void removeAllLaser();
    // Brings the beams of evolve stage 0 (1 for _Evo) in line with the current bullet level.
    void clearOrAddLaserByLevelChange();
    void clearOrAddLaserByLevelChange_Evo();

private:
    // The front bullet of the type's free list, set up for a launch and held by the caller; null
    // when there is none.
    engine::RefPtr<SingleBullet> takePooled(int type, float delay);
    void firePlane(float dt);
    void fireWings(float dt);
    // The weave volley of the evolved fighter 1 in rage.
    void fireWeaveVolley(int type);
    void playShot(const char* sound) const;
    // Records a new weapon level; true once per change (the beams are then brought in line).
    bool takeLevelChange(int level);
    // Removes every child with the tag: whips back to their pool, anything else with cleanup.
    void removeLaserChildren(int tag);
    void removeWhip(engine::Node* child);
    // Evolve stage 2: the whips or the rage beam of the weapon level.
    void keepWhipsForLevel(int level, float attack);

    int LaserNum = 1;
    bool IsFireBullet = false;
    bool IsPlaneFire = true;
    bool IsWingPlaneFire = true;
    double PlaneRate = 1.0;
    double WingRate = 1.0;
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
