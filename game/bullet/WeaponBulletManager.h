// The one holder of the laser fighter's whips: two built when it is first used, two more
// whenever all are in use. Callers take a whip, start it and hang it on the fire controller;
// to end it they give it back here, reset it and detach it without cleanup.
#pragma once

#include "bullet/Pool.h"
#include "bullet/WeaponWhipBullet.h"
#include "common/Singleton.h"

class WeaponBulletManager : public Singleton<WeaponBulletManager> {
public:
    static constexpr int kInitialWhips = 2;
    static constexpr int kWhipGrowStep = 2;

    WeaponBulletManager() { init(); }
    void init() { pool.Init(kInitialWhips, kWhipGrowStep); }

    // A whip with the offset from the fighter and the damage of one touch.
    WeaponWhipBullet* getWeaponBullet(const engine::Vec2& offset, int damage);
    void releaseObj(WeaponWhipBullet* whip) { pool.ReleaseObj(whip); }
    const Pool<WeaponWhipBullet>& getPool() const { return pool; }

private:
    Pool<WeaponWhipBullet> pool;
};
