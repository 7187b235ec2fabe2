// The enemy-bullet manager of a battle screen: the one node that owns everything the enemies
// fire. It pools enemy bullets per type (31-67) and the disappear effect, makes and drives the
// barrages, and tests enemy bullets by hand against the plane.
//
// Frame step (update):
//   1. Every live barrage's updateBarrage, in creation order (ticks, hand-backs, removal asks).
//   2. The hit and graze pass (collisionDetection, BarrageCollision.cpp).
//   3. Only when the pass returned false: the barrages that asked to go hand back their bullets
//      and are removed; otherwise they wait for a later frame.
#pragma once

#include <array>
#include <vector>

#include "bullet/BulletFifo.h"
#include "bullet/SpriteFrameNoLoop.h"
#include "engine/2d/Node.h"

class Barrage;
class GrazeSpark;
class SingleBullet;

class BarrageManager : public engine::Node {
public:
    static constexpr int kFirstEnemyType = 31;
    static constexpr int kLastEnemyType = 67;
    static constexpr int kPoolCount = kLastEnemyType - kFirstEnemyType + 1;
    // Bullets of each pre-built type made by the constructor.
    static constexpr int kStockPerType = 40;

    // Builds the stock, then init(); null when init fails.
    static BarrageManager* create();
    ~BarrageManager() override;
    bool init() override;

    // The manager of the running battle screen; null (reported) when none is set. Callers test
    // it. A manager clears the pointer in its destructor when it still names it.
    static BarrageManager* getCurInstance();
    static void setCurInstance(BarrageManager* manager) { s_barrage = manager; }
    static bool hasCurInstance() { return s_barrage != nullptr; }

    // A new barrage, a child of the manager and live from now on.
    Barrage* getNewBarrage();
    // Queues a barrage for removal at the end of a frame step.
    void removeBarrage(Barrage* barrage);

    // A re-initialised enemy bullet of a served type (31-60, 62-67), without a parent; null
    // (reported) for any other type.
    virtual SingleBullet* getCanUsedBulletByType(int type, float delay);
    // Takes a bullet back into its type's free list; a bullet already at rest is ignored.
    virtual void idleBullet(SingleBullet* bullet);
    // Only the disappear effect (type 11) is pooled; null for another type.
    SpriteFrameNoLoop* getCanUsedDisapear(SpriteFrameType type);
    void idleDisapear(SpriteFrameNoLoop* effect);
    // The graze spark of the hit pass, from the free list when one has finished; null when its
    // list cannot be loaded.
    GrazeSpark* getGrazeSpark();
    // Takes a spark back as it leaves the screen (one in the free list already is ignored).
    void idleGrazeSpark(GrazeSpark* spark);
    size_t getGrazeSparkFreeCount() const { return sparkPool.size(); }

    // Hands every enemy bullet back.
    virtual void clearAllBullet();
    // A new list of every live bullet of every live barrage, in barrage order.
    std::vector<SingleBullet*> getAllEnemyBullet() const;
    // Scales every bullet of the barrages alive now (not those made later).
    void setBulletSpeedScaleBuff(float factor);
    float getBulletSpeedScaleBuff() const { return bulletSpeedScaleBuff; }

    void update(float dt) override;
    // The hit and graze pass; true keeps the removal queue for a later frame.
    bool collisionDetection();
    // The turned-edge (or, for types 38, 50, 55 and 56, circle) test of a bullet rectangle
    // against the plane's square; `type` 0 is the graze test.
    static bool isCollide(const engine::Rect& bullet, const engine::Rect& plane, float heading, int type);
    // The same with the heading's cosine and sine.
    static bool collideTurned(const engine::Rect& bullet, const engine::Rect& plane, float cosA, float sinA, int type);
    // The hand-made hit rectangle of a bullet type; false for a type without one (the lasers,
    // 61 and any other).
    static bool bulletRect(int type, const engine::Vec2& pos, const engine::Size& size, float usedTime,
                           engine::Rect& out);

    const std::vector<Barrage*>& getBarrages() const { return barrageList; }
    size_t getRemovalCount() const { return removeBarrages.size(); }
    size_t getFreeCount(int type) const;
    size_t getDisapearFreeCount() const { return disapearPool.size(); }

protected:
    BarrageManager();

private:
    static inline BarrageManager* s_barrage = nullptr;

    std::array<BulletFifo<SingleBullet>, kPoolCount> bulletPools;
    BulletFifo<SpriteFrameNoLoop> disapearPool;
    BulletFifo<GrazeSpark> sparkPool;
    engine::RefVector<Barrage> barrages;
    // The same barrages without references, for callers that read the list.
    std::vector<Barrage*> barrageList;
    engine::RefVector<Barrage> removeBarrages;
    float bulletSpeedScaleBuff = 1.f;
    // The pass's list of live bullets, kept so that a frame allocates nothing.
    std::vector<SingleBullet*> passBullets;
};
