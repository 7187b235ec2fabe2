/*
 * Hands out a pooled whip with its offset and damage set, or null when the pool gives none.
 */
#include "bullet/WeaponBulletManager.h"

WeaponWhipBullet* WeaponBulletManager::getWeaponBullet(const engine::Vec2& offset, int damage) {
    WeaponWhipBullet* whip = pool.NewObj();
    if (whip == nullptr) return nullptr;
    whip->setOffsetPos(offset);
    whip->setHurt(damage);
    return whip;
}
